/*
 * Checks how the decimal type reads text, compares, calculates and rounds. The printed form keeps
 * trailing zeros and so shows the scale, while equality looks at the value alone; each test uses
 * the one that matters to it. Results carry at most 38 significant digits, with what lies beyond
 * rounded half away from zero.
 */
#include "QuillmarshKit/ledger/Decimal.h"

#include "testsupport/KitTestSupport.h"

#include <gtest/gtest.h>

namespace {

using KitTest::d;

TEST(Decimal, ReadsAndWritesPlainText)
{
    struct Case { const char* in; const char* plain; };
    // Trailing zeros survive reading, but zero has no sign, so -0.0 prints as 0.0. The 40-digit
    // entry ends in 7895 and prints 7900, because its last two digits are rounded away.
    const Case cases[] = {
        {"12.50", "12.50"}, {"0", "0"}, {"-0.0", "0.0"}, {"1E3", "1000"}, {"1e-3", "0.001"},
        {".5", "0.5"}, {"5.", "5"}, {"-12", "-12"}, {"+7", "7"}, {"0.000", "0.000"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        // more than 38 significant digits round half away from zero
        {"1234567890123456789012345678901234567895", "1234567890123456789012345678901234567900"},
        {"-0.99999999999999999999999999999999999999", "-0.99999999999999999999999999999999999999"},
        {"0.999999999999999999999999999999999999995", "1.0000000000000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        const auto value = Decimal::fromText(c.in);
        ASSERT_TRUE(value) << c.in;
        EXPECT_EQ(value->toPlain(), c.plain) << c.in;
    }
}

TEST(Decimal, RefusesTextThatIsNoNumber)
{
    // 1e200 and 1e-200 are well formed and are refused for their size. A leading space is not
    // skipped.
    for (const char* text : {"", "-", ".", "1e", "1e+", "12a", "1.2.3", "--1", "1e200", "1e-200", " 1"})
        EXPECT_FALSE(Decimal::fromText(text)) << text;
}

TEST(Decimal, ComparesByValue)
{
    EXPECT_EQ(d("2.5"), d("2.50"));
    EXPECT_EQ(d("2.5").hash(), d("2.50").hash());
    EXPECT_EQ(d("0"), d("-0.00"));
    EXPECT_EQ(d("0").hash(), d("0.000").hash());
    EXPECT_EQ(d("1000"), d("1e3"));
    EXPECT_EQ(d("1000").hash(), d("1e3").hash());
    EXPECT_LT(d("-3"), d("2"));
    EXPECT_LT(d("1.999"), d("2"));
    // The right side is the largest 38-digit integer, so comparing coefficients without their
    // exponents would get this wrong.
    EXPECT_GT(d("1e40"), d("99999999999999999999999999999999999999"));
    EXPECT_LT(d("-1e40"), d("-1"));
    EXPECT_LT(d("1e-100"), d("1e-99"));
}

TEST(Decimal, ArithmeticIsExact)
{
    EXPECT_EQ((d("0.1") + d("0.2")).toPlain(), "0.3");
    EXPECT_EQ((d("12.50") - d("0.5")).toPlain(), "12.00");
    EXPECT_EQ((d("333.33") * d("12.5")).toPlain(), "4166.625");
    // Shifting by -2 divides by 100 without rounding, which turns an amount times a rate into a
    // percentage: 12.5 percent of 333.33 is 41.66625.
    EXPECT_EQ(d("4166.625").shifted(-2).toPlain(), "41.66625");
    EXPECT_EQ((d("1") - d("1")).toPlain(), "0");
    EXPECT_EQ((-d("0")).toPlain(), "0");
    // beyond 64 bits, still within 38 digits
    EXPECT_EQ((d("9999999999999999999") * d("9999999999999999999")).toPlain(),
              "99999999999999999980000000000000000001");
    // 40 digits round to 38
    EXPECT_EQ((d("99999999999999999999") * d("99999999999999999999")).toPlain(),
              "9999999999999999999800000000000000000000");
}

TEST(Decimal, WideResultsKeep38Digits)
{
    // 10^38 + 1 needs 39 digits: the 1 is under half a unit and rounds away.
    EXPECT_EQ(d("1e38") + d("1"), d("1e38"));
    // The two terms lie 120 powers of ten apart, so the small one falls outside the digits kept.
    EXPECT_EQ((d("1e60") + d("1e-60")).toPlain(), "1" + std::string(60, '0'));
    const Decimal big = d("12345678901234567890123456789012345678");
    EXPECT_EQ((big * d("10")).toPlain(), "123456789012345678901234567890123456780");
    EXPECT_EQ((big * big).coefficient() > 0, true);
    EXPECT_EQ((big * big).toPlain().substr(0, 10), "1524157875");
}

TEST(Decimal, RoundsHalvesAwayFromZero)
{
    struct Case { const char* in; int places; const char* out; };
    // Rounding cuts digits and does not pad them: 12.5 to two places stays 12.5. A negative value
    // that rounds to zero loses its sign.
    const Case cases[] = {
        {"2.345", 2, "2.35"}, {"2.344", 2, "2.34"}, {"-2.345", 2, "-2.35"}, {"0.005", 2, "0.01"},
        {"-0.004", 2, "0.00"}, {"12.5", 0, "13"}, {"-12.5", 0, "-13"}, {"12.5", 2, "12.5"},
        {"1e-50", 2, "0.00"}, {"0.99999999999999999999999999999999999999", 2, "1.00"},
        {"123456789012345678901234567890123.45678", 2, "123456789012345678901234567890123.46"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d(c.in).rounded(c.places).toPlain(), c.out) << c.in;
}

} // namespace
