#pragma once

#include <span>

#include <sys/uio.h>

// For a file system that writes only part of what it is given: the first
// half of the first piece, as one piece.
inline std::span<const iovec> halfOfTheFirst(std::span<const iovec> pieces)
{
    static thread_local iovec half;
    half = pieces.front();
    half.iov_len /= 2;
    return std::span<const iovec>(&half, 1);
}
