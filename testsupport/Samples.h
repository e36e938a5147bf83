#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// The middle of a benchmark's samples, so one busy moment of the machine
// does not move the figure.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// How long `work` takes, in milliseconds of the steady clock.
template <typename Work>
double millisecondsOf(Work&& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}
