#pragma once

#include <algorithm>
#include <chrono>
#include <utility>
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

// Two works taken in turns, so that a busy moment of the machine falls on
// both: the median of the first's time over the second's.
template <typename A, typename B>
double medianRatio(int samples, A&& a, B&& b)
{
    std::vector<double> ratios;
    for (int i = 0; i < samples; ++i) {
        const double first = millisecondsOf(a);
        ratios.push_back(first / millisecondsOf(b));
    }
    return median(std::move(ratios));
}

// The same, with `prepare` run untimed before each turn of the two.
template <typename Prepare, typename A, typename B>
double medianRatio(int samples, Prepare&& prepare, A&& a, B&& b)
{
    std::vector<double> ratios;
    for (int i = 0; i < samples; ++i) {
        prepare();
        const double first = millisecondsOf(a);
        ratios.push_back(first / millisecondsOf(b));
    }
    return median(std::move(ratios));
}
