/*
 * Implements decimal arithmetic, comparison, hashing and text conversion on a whole coefficient of
 * up to 38 digits times a power of ten. Addition and multiplication first try 128-bit arithmetic
 * with overflow checks and turn to 512-bit integers only when that fails; reduceWide then brings
 * the result back to 38 digits. Rounding takes halves away from zero throughout. Values keep their
 * trailing zeros, so 2.5 and 2.50 differ in form, and compare and hash are written to treat them
 * as equal.
 */
#include "QuillmarshKit/ledger/Decimal.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

using Coefficient = Decimal::Coefficient;
using Unsigned = unsigned __int128;
// Wide enough for a 38-digit coefficient scaled by 10^76, so exact sums and
// products of any two in-range values fit. Fixed size: it does not allocate.
using Wide = boost::multiprecision::int512_t;

constexpr std::array<Unsigned, 39> makePowers()
{
    std::array<Unsigned, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}
// Indexes run from 0 to 38. The last entry, 10^38, is still below 2^127, so each entry can also be
// cast to the signed coefficient type.
constexpr std::array<Unsigned, 39> pow10 = makePowers();
constexpr Unsigned limit = pow10[Decimal::maxDigits]; // coefficients stay below this

// Negating in unsigned arithmetic also works for the lowest signed value, whose positive
// counterpart does not fit the signed type.
Unsigned magnitude(Coefficient c) { return c < 0 ? Unsigned(0) - Unsigned(c) : Unsigned(c); }

// Zero counts as one digit. For 1000 the loop passes 10, 100 and 1000 and stops at 10000 with n at
// 4; the size check ends it at 39, the most digits 128 bits can hold.
int digitCount(Unsigned v)
{
    int n = 1;
    while (n < int(pow10.size()) && v >= pow10[n])
        ++n;
    return n;
}

Wide toWide(Coefficient c)
{
    // The magnitude is assembled from two 64-bit halves and the sign is applied last, so the shift
    // and the OR work on a non-negative number.
    const Unsigned m = magnitude(c);
    Wide w = static_cast<std::uint64_t>(m >> 64);
    w <<= 64;
    w |= static_cast<std::uint64_t>(m);
    return c < 0 ? Wide(-w) : w;
}

// Only called with |w| < 10^38.
Coefficient fromWide(const Wide& w)
{
    const bool negative = w < 0;
    const Wide m = negative ? Wide(-w) : w;
    const auto low = static_cast<std::uint64_t>(m & Wide(std::numeric_limits<std::uint64_t>::max()));
    const auto high = static_cast<std::uint64_t>(m >> 64);
    const Unsigned u = (Unsigned(high) << 64) | low;
    return negative ? -Coefficient(u) : Coefficient(u);
}

// Halves away from zero. Inlined where the divisor is a constant, so the
// compiler replaces the division by a multiplication.
[[gnu::always_inline]] inline std::int64_t divideRounded64(std::int64_t v, std::int64_t divisor)
{
    // Division truncates toward zero and the remainder takes the sign of v. For -25 by 10, q is -2
    // and r is -5; twice 5 reaches 10, so q becomes -3.
    std::int64_t q = v / divisor;
    const std::int64_t r = v % divisor;
    // The direction comes from v and not from q, which may be 0: -7 by 10 gives q 0 and must
    // become -1.
    if (2 * static_cast<std::uint64_t>(r < 0 ? -r : r) >= static_cast<std::uint64_t>(divisor))
        q += v < 0 ? -1 : 1;
    return q;
}

// Divides by 10^k (k <= 38), halves away from zero.
Coefficient divideRounded(Coefficient c, int k)
{
    if (Decimal::fitsInt64(c)) {
        const auto v = static_cast<std::int64_t>(c);
        switch (k) {
        case 0: return c;
        case 1: return divideRounded64(v, 10);
        case 2: return divideRounded64(v, 100);
        case 3: return divideRounded64(v, 1'000);
        case 4: return divideRounded64(v, 10'000);
        case 5: return divideRounded64(v, 100'000);
        case 6: return divideRounded64(v, 1'000'000);
        case 7: return divideRounded64(v, 10'000'000);
        case 8: return divideRounded64(v, 100'000'000);
        default:
            // 10^18 is the largest power of ten that fits 64 signed bits; a larger k goes on to
            // the 128-bit division below.
            if (k <= 18)
                return divideRounded64(v, static_cast<std::int64_t>(pow10[k]));
        }
    }
    if (k == 0)
        return c;
    const Unsigned m = magnitude(c);
    Unsigned q = m / pow10[k];
    const Unsigned r = m % pow10[k];
    // The same test as twice r reaching the divisor, written without doubling r.
    if (r >= pow10[k] - r)
        ++q;
    return c < 0 ? -Coefficient(q) : Coefficient(q);
}

} // namespace

Decimal Decimal::fromLongParts(Coefficient coefficient, int exponent)
{
    const Unsigned m = magnitude(coefficient);
    if (m < limit)
        return Decimal(coefficient, exponent);
    // A signed 128-bit magnitude is at most 2^127, about 1.7 × 10^38, so a coefficient past the
    // limit has 39 digits and drop is 1. Raising the exponent by the same number keeps the value,
    // apart from the rounded digit.
    const int drop = digitCount(m) - maxDigits;
    Coefficient c = divideRounded(coefficient, drop);
    exponent += drop;
    if (magnitude(c) >= limit) { // 99…9 rounded up to 10^38
        c /= 10;
        ++exponent;
    }
    return Decimal(c, exponent);
}

namespace {

// w / divisor, halves away from zero.
Wide divideRoundedWide(const Wide& w, const Wide& divisor)
{
    // Rounding is done on the magnitude, so adding one moves away from zero for both signs.
    const bool negative = w < 0;
    const Wide m = negative ? Wide(-w) : w;
    Wide q = m / divisor;
    if ((m % divisor) * 2 >= divisor)
        ++q;
    return negative ? Wide(-q) : q;
}

Decimal reduceWide(const Wide& w, int exponent)
{
    const Wide m = w < 0 ? Wide(-w) : w;
    const Wide wideLimit = toWide(Coefficient(limit));
    if (m < wideLimit)
        return Decimal::fromParts(fromWide(w), exponent);
    int drop = 0;
    Wide divisor = 1;
    // The loop only finds how many digits must go; the rounding is then done once, on the full
    // number. Rounding digit by digit could go wrong: 1449 cut by two digits is 14, but by way of
    // 145 it would become 15.
    while (m / divisor >= wideLimit) {
        divisor *= 10;
        ++drop;
    }
    return Decimal::fromParts(fromWide(divideRoundedWide(w, divisor)), exponent + drop);
}

} // namespace

Decimal Decimal::operator-() const { return Decimal(-m_coefficient, m_exponent); }

// Brings both terms to the smaller exponent and adds the coefficients. For 1.5 + 0.25, 15 is
// scaled to 150 and added to 25, giving 175 with exponent -2, or 1.75.
Decimal Decimal::add(const Decimal& a, const Decimal& b)
{
    if (a.m_exponent == b.m_exponent) {
        Coefficient sum;
        // Two coefficients below 10^38 can add up to nearly 2 × 10^38, which is more than the
        // signed type holds.
        if (!__builtin_add_overflow(a.m_coefficient, b.m_coefficient, &sum))
            return Decimal::fromParts(sum, a.m_exponent);
        return reduceWide(toWide(a.m_coefficient) + toWide(b.m_coefficient), a.m_exponent);
    }
    const Decimal& big = a.m_exponent > b.m_exponent ? a : b;   // larger exponent
    const Decimal& small = a.m_exponent > b.m_exponent ? b : a;
    const long long diff = static_cast<long long>(big.m_exponent) - small.m_exponent;
    // A zero with a far larger exponent adds nothing. Returning here also keeps it out of the
    // scaling loop below, which the later distance check limits to 76 turns only for a nonzero
    // term.
    if (big.isZero() && diff > Decimal::maxDigits)
        return small;
    // This bound also keeps diff inside the table of powers.
    if (diff <= Decimal::maxDigits) {
        Coefficient scaled, sum;
        if (!__builtin_mul_overflow(big.m_coefficient, Coefficient(pow10[diff]), &scaled)
            && !__builtin_add_overflow(scaled, small.m_coefficient, &sum))
            return Decimal::fromParts(sum, small.m_exponent);
    }
    // Beyond 76 digits apart the smaller term is under half a unit in the
    // last of the larger one's 38 digits, so it cannot change the result.
    if (diff > 2 * Decimal::maxDigits && !big.isZero())
        return big;
    Wide scaled = toWide(big.m_coefficient);
    for (long long i = 0; i < diff; ++i)
        scaled *= 10;
    return reduceWide(scaled + toWide(small.m_coefficient), small.m_exponent);
}

// Coefficients multiply and exponents add: 12.50 × 0.2 is 1250 × 2 with exponent -3, or 2.500.
// Trailing zeros are not removed.
Decimal Decimal::multiply(const Decimal& a, const Decimal& b)
{
    const int exponent = a.m_exponent + b.m_exponent;
    Coefficient product;
    if (!__builtin_mul_overflow(a.m_coefficient, b.m_coefficient, &product))
        return Decimal::fromParts(product, exponent);
    return reduceWide(toWide(a.m_coefficient) * toWide(b.m_coefficient), exponent);
}

Decimal Decimal::roundedAt(int places) const
{
    // The number of digits to cut, which must not be negative because it indexes the table of
    // powers. For 2.345 at 2 places it is 1, and 2345 becomes 235, or 2.35.
    const long long drop = -static_cast<long long>(places) - m_exponent;
    if (drop > maxDigits) // |coefficient| < 10^38 is under half of 10^39
        return Decimal(Coefficient(0), -places);
    return fromParts(divideRounded(m_coefficient, int(drop)), -places);
}

// Rounds the full product instead of one already shortened to 38 digits. For 19.99 × 0.075 at 2
// places, 1999 × 75 is 149925 with exponent -5; cutting 3 digits gives 150, or 1.50.
Decimal Decimal::timesRounded(const Decimal& factor, int places) const
{
    const long long exponent = static_cast<long long>(m_exponent) + factor.m_exponent;
    // The product has no digits beyond `places`, so nothing is rounded or padded: 2 × 3 at 2
    // places is 6, not 6.00.
    if (exponent >= -places)
        return *this * factor;
    const long long drop = -static_cast<long long>(places) - exponent;
    Coefficient product;
    const bool narrow = fitsInt64(m_coefficient) && fitsInt64(factor.m_coefficient);
    if (narrow) // the product fits 128 bits; no overflow check needed
        product = Coefficient(static_cast<std::int64_t>(m_coefficient)) * static_cast<std::int64_t>(factor.m_coefficient);
    if (narrow || !__builtin_mul_overflow(m_coefficient, factor.m_coefficient, &product)) {
        if (drop > maxDigits) // |product| < 2^127 is under half of 10^39
            return Decimal(Coefficient(0), -places);
        return fromParts(divideRounded(product, int(drop)), -places);
    }
    // The exact product of two 38-digit coefficients stays below 10^76.
    if (drop > 2 * maxDigits)
        return Decimal(Coefficient(0), -places);
    Wide divisor = 1;
    for (long long i = 0; i < drop; ++i)
        divisor *= 10;
    // The rounded quotient can still have more than 38 digits; reduceWide then cuts it further and
    // raises the exponent above -places.
    return reduceWide(divideRoundedWide(toWide(m_coefficient) * toWide(factor.m_coefficient), divisor), -places);
}

Decimal Decimal::shifted(int power) const { return Decimal(m_coefficient, m_exponent + power); }

// Gives -1, 0 or 1 by value, whatever the exponents: for 1.5 and 1.50, 15 is scaled to 150 and the
// result is 0.
int Decimal::compare(const Decimal& a, const Decimal& b)
{
    if (a.m_exponent == b.m_exponent)
        return a.m_coefficient < b.m_coefficient ? -1 : (a.m_coefficient > b.m_coefficient ? 1 : 0);
    const int sa = a.signum();
    const int sb = b.signum();
    // Different signs settle the order without scaling. Past this point both are zero or both are
    // nonzero with the same sign.
    if (sa != sb)
        return sa < sb ? -1 : 1;
    if (sa == 0)
        return 0;
    const bool aBig = a.m_exponent > b.m_exponent;
    const Decimal& big = aBig ? a : b;
    const Decimal& small = aBig ? b : a;
    const long long diff = static_cast<long long>(big.m_exponent) - small.m_exponent;
    int magnitudeOrder; // of |big| against |small|
    if (diff >= maxDigits) {
        magnitudeOrder = 1; // |big| >= 10^e, |small| < 10^(e-diff+38)
    } else {
        const Wide scaled = toWide(big.m_coefficient) * toWide(Coefficient(pow10[diff]));
        const Wide other = toWide(small.m_coefficient);
        const Wide sm = scaled < 0 ? Wide(-scaled) : scaled;
        const Wide om = other < 0 ? Wide(-other) : other;
        magnitudeOrder = sm < om ? -1 : (sm > om ? 1 : 0);
    }
    // Among negatives the larger magnitude is the smaller number, hence the factor. The order so
    // far is that of big against small, so it is turned round when a is the small one: for 1.5
    // against 2, big is 2, and 1 becomes -1.
    const int order = magnitudeOrder * sa; // signs are equal
    return aBig ? order : -order;
}

std::size_t Decimal::hash() const
{
    Coefficient c = m_coefficient;
    long long e = m_exponent;
    // Zeros of every exponent compare equal and so need one hash. The loop below would also never
    // end on 0.
    if (c == 0)
        return 0;
    // Trailing zeros move into the exponent so that equal values hash alike: 2.50 and 2.5 both
    // arrive at 25 with exponent -1.
    while (c % 10 == 0) {
        c /= 10;
        ++e;
    }
    const Unsigned m = Unsigned(c);
    std::size_t h = std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(m));
    h ^= std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(m >> 64)) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= std::hash<long long>{}(e) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

std::string Decimal::toPlain() const
{
    // A 128-bit magnitude has at most 39 digits, so 40 characters are enough.
    char buffer[40];
    int length = 0;
    Unsigned m = magnitude(m_coefficient);
    if (m <= std::numeric_limits<std::uint64_t>::max()) {
        // Nearly every amount: one machine word, done without 128-bit division.
        length = int(std::to_chars(buffer, buffer + sizeof buffer, std::uint64_t(m)).ptr - buffer);
    } else {
        do {
            buffer[length++] = char('0' + int(m % 10));
            m /= 10;
        } while (m != 0);
        // The division yields the lowest digit first.
        std::reverse(buffer, buffer + length);
    }
    const std::string_view digits(buffer, std::size_t(length));

    std::string out;
    if (m_coefficient < 0)
        out.push_back('-');
    if (m_exponent >= 0) {
        out += digits;
        // 5 with exponent 3 prints as 5000, but a zero stays a single 0 whatever its exponent.
        if (m_coefficient != 0)
            out.append(std::size_t(m_exponent), '0');
        return out;
    }
    const std::size_t places = std::size_t(-static_cast<long long>(m_exponent));
    // Equal lengths belong here too, so that a digit stands before the point: 25 at 2 places is
    // 0.25, and 5 at 3 places gets two zeros to become 0.005.
    if (digits.size() <= places) {
        out += "0.";
        out.append(places - digits.size(), '0');
        out += digits;
    } else {
        out += digits.substr(0, digits.size() - places);
        out.push_back('.');
        out += digits.substr(digits.size() - places);
    }
    return out;
}

// Takes an optional sign, digits with at most one point, and an optional exponent. Empty text, a
// lone sign, stray characters or a nonzero value with its exponent out of range give nullopt.
std::optional<Decimal> Decimal::fromText(std::string_view text)
{
    // The common form, a short plain number ("-12.50"), in one machine word;
    // anything else by the full reading below, which gives it the same value.
    if (!text.empty() && text.size() <= 19) {
        std::size_t at = text[0] == '-' ? 1 : 0;
        std::uint64_t digits = 0;
        int places = -1; // digits after the point, once one was met
        bool any = false;
        for (; at < text.size(); ++at) {
            const char ch = text[at];
            if (ch >= '0' && ch <= '9') {
                // At most 19 digits get here, and the largest such number is below 2^64, so this
                // cannot overflow.
                digits = digits * 10 + std::uint64_t(ch - '0');
                any = true;
                if (places >= 0)
                    ++places;
            } else if (ch == '.' && places < 0 && any) {
                places = 0;
            } else {
                break;
            }
        }
        // A leading plus, a leading point, a point with nothing after it or an exponent fails this
        // test and goes to the full reading, which accepts them.
        if (at == text.size() && any && places != 0) {
            const Coefficient c = Coefficient(digits);
            return Decimal(text[0] == '-' ? -c : c, places > 0 ? -places : 0);
        }
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    Unsigned coefficient = 0;
    int kept = 0;           // significant digits kept
    long long exponent = 0; // of the kept digits
    bool anyDigit = false;
    bool roundUp = false;   // the first dropped digit was 5 or more
    bool dropping = false;
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (ch < '0' || ch > '9')
            break;
        anyDigit = true;
        const int digit = ch - '0';
        // In 0.005 the two zeros after the point lower the exponent to -2 and the 5 takes it to
        // -3, leaving coefficient 5. Zeros before the point change nothing.
        if (kept == 0 && digit == 0) { // leading zeros carry only scale
            if (afterPoint)
                --exponent;
            continue;
        }
        if (kept < maxDigits) {
            coefficient = coefficient * 10 + Unsigned(digit);
            ++kept;
            if (afterPoint)
                --exponent;
        } else {
            // Only the first dropped digit matters, since 5 or more there means at least half a
            // unit.
            if (!dropping) {
                roundUp = digit >= 5;
                dropping = true;
            }
            // A dropped digit before the point still counts as a place, so the exponent makes up
            // for it; one after the point needs no correction.
            if (!afterPoint)
                ++exponent;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            expNegative = text[i] == '-';
            ++i;
        }
        if (i == text.size())
            return std::nullopt;
        long long value = 0;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            // The cap keeps a long run of exponent digits from overflowing.
            value = std::min<long long>(value * 10 + (text[i] - '0'), 1'000'000'000LL);
        }
        exponent += expNegative ? -value : value;
    }
    if (i != text.size())
        return std::nullopt;
    if (roundUp)
        ++coefficient;
    // Rounding up 38 nines gives exactly 10^38, one digit too many; dividing it by 10 loses
    // nothing.
    if (coefficient >= limit) {
        coefficient /= 10;
        ++exponent;
    }
    // A zero keeps its value at any scale, so its exponent is brought into range instead of the
    // text being refused.
    if (coefficient == 0)
        exponent = std::clamp<long long>(exponent, -maxExponent, maxExponent);
    if (exponent < -maxExponent || exponent > maxExponent)
        return std::nullopt;
    const Coefficient c = negative ? -Coefficient(coefficient) : Coefficient(coefficient);
    return Decimal(c, int(exponent));
}
