/*
 * Turns a record into one hash: fields() passes each value to its overload of `of` and folds the
 * results into a seed with combine. Nested records join in through their own hash(), lists and
 * optionals through their elements. Equal records hash alike only as long as nothing that their ==
 * ignores is passed to fields().
 */
#pragma once

#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>

// Field-wise hashing for the records, consistent with their field-wise ==.
// Hash values live only in memory.
namespace Hashing {

inline void combine(std::size_t& seed, std::size_t value)
{
    // The seed so far is mixed in again, so the same values in another order generally give
    // another result.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

inline std::size_t of(const QString& v) { return qHash(v); }
inline std::size_t of(const QUuid& v) { return qHash(v); }
inline std::size_t of(const Decimal& v) { return v.hash(); }
inline std::size_t of(Instant v) { return std::hash<double>{}(v.seconds); }
inline std::size_t of(bool v) { return v ? 1 : 0; }
inline std::size_t of(long long v) { return std::hash<long long>{}(v); }

template <typename E>
    requires std::is_enum_v<E>
std::size_t of(E v)
{
    return std::hash<std::underlying_type_t<E>>{}(static_cast<std::underlying_type_t<E>>(v));
}

// Records provide a member hash().
template <typename T>
    requires requires(const T& t) { { t.hash() } -> std::convertible_to<std::size_t>; }
std::size_t of(const T& v)
{
    return v.hash();
}

template <typename T>
std::size_t of(const std::optional<T>& v)
{
    // The added 1 tells a held value that hashes to 0 from an empty optional: for a bool, none
    // gives 0, false 1 and true 32.
    return v ? of(*v) * 31 + 1 : 0;
}

template <typename T>
std::size_t of(const QList<T>& list)
{
    std::size_t seed = std::size_t(list.size());
    for (const T& item : list)
        combine(seed, of(item));
    return seed;
}

template <typename... Fields>
std::size_t fields(const Fields&... values)
{
    std::size_t seed = 0;
    (combine(seed, of(values)), ...);
    return seed;
}

} // namespace Hashing
