// Exact decimal money against plain int64 cents, on the work a sale's
// settlement does most: a percent of each amount, a rounding, and totals.

#include "QuillmarshKit/ledger/Money.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

namespace {

// Allocations are counted only while `counting` is set.
bool counting = false;
std::size_t allocations = 0;

} // namespace

// Replaces the global operator new for the whole program, so allocations made inside the decimal
// code and the standard containers are counted too, not just those written here.
void* operator new(std::size_t size)
{
    if (counting)
        ++allocations;
    // malloc(0) may return null, which would look like exhausted memory, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// Memory from the replaced operator new comes from malloc, so each form of delete must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr std::size_t count = 1'000'000;
constexpr int repetitions = 9;

struct Input {
    std::vector<std::int64_t> cents;
    // Holds the same rate as the entry of equal index in rates, as an integer, so both runs
    // compute from identical figures.
    std::vector<std::int64_t> rateTenths; // 12.5 % is 125
    std::vector<Decimal> amounts;
    std::vector<Decimal> rates;
};

Input generate(std::uint64_t seed)
{
    struct Rate { const char* text; std::int64_t tenths; };
    const Rate rates[] = {{"12.5", 125}, {"25", 250}, {"3", 30}, {"20", 200}, {"17.5", 175}, {"10", 100}};
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int64_t> cents(0, 10'000'000);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(rates) - 1);
    std::uniform_int_distribution<int> sign(0, 9);
    Input in;
    for (std::size_t i = 0; i < count; ++i) {
        std::int64_t c = cents(random);
        // sign is drawn from 0 to 9, so about one amount in ten turns negative and rounding is
        // exercised on both sides of zero.
        if (sign(random) == 0) // some refunds and charges back
            c = -c;
        const Rate& r = rates[pick(random)];
        in.cents.push_back(c);
        in.rateTenths.push_back(r.tenths);
        in.amounts.push_back(Decimal::fromParts(c, -2));
        in.rates.push_back(*Decimal::fromText(r.text));
    }
    return in;
}

// Rounds to the nearest integer, ties away from zero; divisor must be positive. Division truncates
// toward zero and the remainder takes the sign of value: -25 by 10 gives q = -2 and r = -5, twice
// 5 reaches 10, so the result is -3. 24 by 10 stays 2.
std::int64_t divideHalfAway(std::int64_t value, std::int64_t divisor)
{
    std::int64_t q = value / divisor;
    const std::int64_t r = value % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor)
        q += value < 0 ? -1 : 1;
    return q;
}

struct Totals { Decimal fees, tenths; };

// Both output vectors must already hold count elements; they are overwritten in place, so the loop
// never grows them.
Totals decimalRun(const Input& in, std::vector<Decimal>& fees, std::vector<Decimal>& tenths)
{
    for (std::size_t i = 0; i < count; ++i) {
        fees[i] = Money::percent(in.amounts[i], in.rates[i]);
        tenths[i] = Money::round(in.amounts[i].shifted(-1)); // a tenth, to the cent
    }
    return {Money::sum(fees), Money::sum(tenths)};
}

struct IntTotals { std::int64_t fees, tenths; };

IntTotals intRun(const Input& in, std::vector<std::int64_t>& fees, std::vector<std::int64_t>& tenths)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Tenths of a percent make the divisor 1000: 12.5 % of 200 cents is 200 * 125 / 1000 = 25.
        // The largest product, 10,000,000 * 250, needs more than 32 bits.
        fees[i] = divideHalfAway(in.cents[i] * in.rateTenths[i], 1000);
        tenths[i] = divideHalfAway(in.cents[i], 10);
    }
    IntTotals t{0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        t.fees += fees[i];
        t.tenths += tenths[i];
    }
    return t;
}

template <typename F>
double seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, leaving the caller's order alone. v must not be empty; nine times give index
// 4, the true middle.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    volatile std::uint64_t seed = 20'240'601; // read at run time: nothing folds
    const Input in = generate(seed);
    std::vector<Decimal> fees(count), tenths(count);
    std::vector<std::int64_t> intFees(count), intTenths(count);

    Totals decimal;
    IntTotals integer{};
    decimal = decimalRun(in, fees, tenths); // warm-up
    integer = intRun(in, intFees, intTenths);

    std::vector<double> decimalTimes, intTimes;
    std::size_t decimalAllocations = 0;
    for (int rep = 0; rep < repetitions; ++rep) {
        allocations = 0;
        counting = true;
        const double decimalTime = seconds([&] { decimal = decimalRun(in, fees, tenths); });
        // Counting stops before the time is stored, so growth of decimalTimes is not charged to
        // the decimal run.
        counting = false;
        decimalTimes.push_back(decimalTime);
        decimalAllocations += allocations;
        intTimes.push_back(seconds([&] { integer = intRun(in, intFees, intTenths); }));
    }

    // Compares the last repetition's totals exactly; one cent of difference in rounding ends the
    // program with 1 before any ratio is printed.
    if (decimal.fees != Decimal::fromParts(integer.fees, -2)
        || decimal.tenths != Decimal::fromParts(integer.tenths, -2)) {
        std::fprintf(stderr, "totals differ: %s/%s against %lld/%lld cents\n", decimal.fees.toPlain().c_str(),
                     decimal.tenths.toPlain().c_str(), static_cast<long long>(integer.fees),
                     static_cast<long long>(integer.tenths));
        return 1;
    }

    // One operation: a percent, a rounding, and both additions into the totals.
    const double perOperation = double(decimalAllocations) / (double(repetitions) * double(count));
    std::printf("decimal vs int64 cents: %.1f\u00D7 (target \u2264 10\u00D7)\n", median(decimalTimes) / median(intTimes));
    std::printf("decimal allocations per operation: %g (target 0)\n", perOperation);
    return 0;
}
