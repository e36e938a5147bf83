#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// An exact decimal number: coefficient × 10^exponent, with at most 38
// significant digits. Money never goes through floating point.
//
// The coefficient lives in 128 bits, so the common operations stay on the
// stack; only intermediates that would exceed 38 digits take a wider path,
// and that path uses fixed-size integers too.
class Decimal
{
public:
    using Coefficient = __int128;

    static constexpr int maxDigits = 38;
    // Texts whose value needs an exponent beyond this are refused.
    static constexpr int maxExponent = 128;

    constexpr Decimal() = default;
    constexpr Decimal(long long value) : m_coefficient(value) {}
    constexpr Decimal(int value) : m_coefficient(value) {}

    // coefficient × 10^exponent, rounded to 38 digits when it holds more.
    static Decimal fromParts(Coefficient coefficient, int exponent)
    {
        if (coefficient > -coefficientLimit && coefficient < coefficientLimit)
            return Decimal(coefficient, exponent);
        return fromLongParts(coefficient, exponent);
    }

    // Plain or exponent notation ("12.50", "-0.5", ".5", "1E3"); the one
    // text-to-decimal routine everywhere. More than 38 significant digits are
    // rounded half away from zero; an exponent out of range gives nothing.
    static std::optional<Decimal> fromText(std::string_view text);

    // Plain notation with the value's own digits: no exponent, no grouping,
    // "-" for negatives, never "-0". 12.50 stays "12.50".
    std::string toPlain() const;

    Coefficient coefficient() const { return m_coefficient; }
    int exponent() const { return m_exponent; }

    bool isZero() const { return m_coefficient == 0; }
    bool isNegative() const { return m_coefficient < 0; }
    int signum() const { return m_coefficient < 0 ? -1 : (m_coefficient > 0 ? 1 : 0); }

    // Rounded to `places` decimal places, halves away from zero. A value
    // with that many decimals or fewer is returned unchanged.
    Decimal rounded(int places) const
    {
        if (m_exponent >= -places)
            return *this;
        return roundedAt(places);
    }

    // × factor, rounded once to `places` decimal places, halves away from
    // zero: the exact product is rounded, never a 38-digit intermediate.
    Decimal timesRounded(const Decimal& factor, int places) const;

    // × 10^power, exact (dividing by 100 is shifted(-2)).
    Decimal shifted(int power) const;

    Decimal operator-() const;
    // The inline parts are the common cases (same scale, 64-bit factors);
    // the rest is out of line.
    friend Decimal operator+(const Decimal& a, const Decimal& b)
    {
        Coefficient sum;
        if (a.m_exponent == b.m_exponent && !__builtin_add_overflow(a.m_coefficient, b.m_coefficient, &sum))
            return fromParts(sum, a.m_exponent);
        return add(a, b);
    }
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }
    friend Decimal operator*(const Decimal& a, const Decimal& b)
    {
        if (fitsInt64(a.m_coefficient) && fitsInt64(b.m_coefficient)) // the product fits 128 bits
            return fromParts(Coefficient(static_cast<std::int64_t>(a.m_coefficient))
                                 * static_cast<std::int64_t>(b.m_coefficient),
                             a.m_exponent + b.m_exponent);
        return multiply(a, b);
    }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    // By value: 2.5 == 2.50.
    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
    {
        return compare(a, b) <=> 0;
    }

    // Consistent with ==: equal values hash alike whatever their scale.
    std::size_t hash() const;

    // A coefficient within 64 bits: the product of two such stays within 128.
    static bool fitsInt64(Coefficient c) { return c == static_cast<std::int64_t>(c); }

private:
    constexpr Decimal(Coefficient coefficient, int exponent)
        : m_coefficient(coefficient), m_exponent(exponent) {}

    // 10^38: coefficients stay below it in magnitude.
    static constexpr Coefficient coefficientLimit = Coefficient(10'000'000'000'000'000'000ULL) * 10'000'000'000'000'000'000ULL;

    static Decimal fromLongParts(Coefficient coefficient, int exponent);
    static Decimal add(const Decimal& a, const Decimal& b);
    static Decimal multiply(const Decimal& a, const Decimal& b);
    Decimal roundedAt(int places) const;
    static int compare(const Decimal& a, const Decimal& b);

    Coefficient m_coefficient = 0;
    std::int32_t m_exponent = 0;
};

template <>
struct std::hash<Decimal>
{
    std::size_t operator()(const Decimal& value) const noexcept { return value.hash(); }
};
