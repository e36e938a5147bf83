/*
 * Fixes the rules for money: how typed amounts are read, how halves are rounded, how percentages
 * and sums are worked out, and how amounts are written for files and for people. Expected values
 * are mostly compared as exact text, so lost digits or a changed scale show up. One table of typed
 * inputs serves twice: once against its expected results, and again under German conventions,
 * where a fixture compares it with results gathered before the switch.
 */
#include "QuillmarshKit/ledger/Money.h"

#include "testsupport/KitTestSupport.h"

#include <QList>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <ranges>
#include <string>
#include <vector>

namespace {

using KitTest::d;

// Exact text, so that scale shows: "12.50" is not "12.5".
std::string shown(const std::optional<Decimal>& value) { return value ? value->toPlain() : "nothing"; }

// The text is UTF-16 so that it can be viewed directly as a QStringView, and a result is plain
// text so that trailing zeros count.
struct ParseCase {
    const char16_t* text;
    const char* result; // nullptr: reads as nothing
};

// A lone comma before exactly three digits groups thousands, so 1,234 is 1234, but before one or
// two digits it marks decimals, so 1,23 is 1.23. A lone dot marks decimals even before three
// digits. With one of each the later one marks the decimals, and a separator that repeats on its
// own is grouping. Parentheses and each leading minus flip the sign, which makes (-12) and --5
// positive.
const ParseCase parseCases[] = {
    {u"12", "12"},
    {u"  12.50  ", "12.50"},
    {u"1,234", "1234"},
    {u"1.234", "1.234"},
    {u"1,23", "1.23"},
    {u"1,5", "1.5"},
    {u"12,3456", "123456"},
    {u"1,", "1"},
    {u"1.234,56", "1234.56"},
    {u"1,234.56", "1234.56"},
    {u"1.234.567", "1234567"},
    {u"1,234,567", "1234567"},
    {u"1.2.3", "123"},
    {u"1 234,56", "1234.56"},
    {u"1'234.50", "1234.50"},
    {u"1,234.5.6", "1234.5"},
    {u"(12)", "-12"},
    {u"( 12 )", "-12"},
    {u"-12", "-12"},
    {u"- 12", "-12"},
    {u"(-12)", "12"},
    {u"--5", "5"},
    {u"$-5", "-5"},
    {u"-$5", "-5"},
    {u"USD -5", "-5"},
    {u"(USD 5)", "-5"},
    {u"USD 5", "5"},
    {u"5 usd", "5"},
    {u"Eur5", "5"},
    {u"€5", "5"},
    {u"5 €", "5"},
    {u"£5", "5"},
    {u"¥5", "5"},
    {u"12-", nullptr},
    {u"+5", nullptr},
    {u"-(5)", nullptr},
    {u"CHF 5", nullptr},
    {u"5k", nullptr},
    {u"US$5", nullptr},
    {u"", nullptr},
    {u"   ", nullptr},
    {u"-", nullptr},
    {u"$", nullptr},
    {u"USD", nullptr},
    {u"()", nullptr},
    {u".", nullptr},

    // Only the listed characters are removed; look-alikes fail.
    {u"\u22125", nullptr},              // minus sign
    {u"\u0661\u0662", nullptr},         // Arabic-Indic digits
    {u"\uFF15", nullptr},               // full-width digit
    {u"1\u2009234", nullptr},           // thin space
    {u"1\u2019234", nullptr},           // typographic apostrophe
    {u"1\t234", nullptr},               // tab inside
    {u"1\u3000234", nullptr},           // ideographic space inside
    {u"5\U0001F4B0", nullptr},          // character outside the BMP
    {u"1\u00A0234,56", "1234.56"},      // no-break space
    {u"1\u202F234,56", "1234.56"},      // narrow no-break space
    {u"\t\u00A012\u3000\r\n", "12"},    // the ends are trimmed of all white space
    // Codes count only at the start or the end, every occurrence then goes.
    {u"5 USD 5", nullptr},
    {u"USD5USD", "5"},
    {u"$1,234.56 usd", "1234.56"},
    {u"5 JPY", nullptr},
    {u"(12", nullptr},
    {u"12)", nullptr},
    {u"(", nullptr},
    {u"1e3", nullptr},
    {u"-0", "0"},
    {u"(0.00)", "0.00"},
    {u".5", "0.5"},
    // More than 38 digits round half away from zero; beyond the exponent range, nothing.
    {u"1234567890123456789012345678901234567895", "1234567890123456789012345678901234567900"},
};

// Results keep the order of the table, so two runs under different locales can be compared as
// whole lists.
std::vector<std::string> parseAll()
{
    std::vector<std::string> results;
    for (const ParseCase& c : parseCases)
        results.push_back(shown(Money::parse(QStringView(c.text))));
    return results;
}

TEST(Money, ParseReadsWhatPeopleType)
{
    for (const ParseCase& c : parseCases) {
        const std::string expected = c.result ? c.result : "nothing";
        EXPECT_EQ(shown(Money::parse(QStringView(c.text))), expected)
            << QString::fromUtf16(c.text).toStdString();
    }
    // A one with 200 zeros is too large and reads as nothing, whereas the 40-digit entry in the
    // table is only rounded to 38 digits: its ending 7895 becomes 7900.
    EXPECT_FALSE(Money::parse(QString(u'1') + QString(200, u'0')));
}

TEST(Money, RoundsHalvesAwayFromZero)
{
    struct Case { const char* amount; const char* rounded; };
    // Amounts with fewer than two decimals are not padded: 12.5 stays 12.5 and 7 stays 7. A
    // negative amount that rounds away to zero loses its minus, so -0.004 gives 0.00, while -0.005
    // is a half and goes to -0.01.
    const Case cases[] = {
        {"2.345", "2.35"}, {"2.344", "2.34"}, {"-2.345", "-2.35"}, {"0.005", "0.01"},
        {"-0.005", "-0.01"}, {"-0.004", "0.00"}, {"12.5", "12.5"}, {"7", "7"}, {"1E3", "1000"},
        // many decimals, 64-bit and wider coefficients
        {"0.00500000", "0.01"}, {"-0.0049999999", "0.00"}, {"2.3449999999999", "2.34"},
        {"-2.345000000000000000001", "-2.35"}, {"0.99999999999999999999999999999999999999", "1.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::round(d(c.amount)).toPlain(), c.rounded) << c.amount;
}

TEST(Money, PercentRoundsOnceAfterDividing)
{
    struct Case { const char* amount; const char* rate; const char* result; };
    // 12.5 percent of 333.33 is 41.66625, which rounds to 41.67. The half rule applies to the
    // quotient, so 10 percent of 0.05 is 0.005 and gives 0.01.
    const Case cases[] = {
        {"333.33", "12.5", "41.67"},
        {"-333.33", "12.5", "-41.67"},
        {"44.49", "1", "0.44"}, // 0.4449: rounding at three places first would give 0.45
        {"0.05", "10", "0.01"},
        {"100.01", "12.345", "12.35"},
        {"100", "25", "25"},
        {"19.99", "0", "0"},
        {"0.001", "0.001", "0"},
        {"-0.01", "10", "0"},
        {"12345678901234567890.13", "12.5", "1543209862654320986.27"}, // beyond 64 bits
        // The exact product has 39 digits; rounding it to 38 first would give .61.
        {"71482208143083902673574229815634290.51", "99", "70767386061653063646838487517477947.60"},
        {"-71482208143083902673574229815634290.51", "99", "-70767386061653063646838487517477947.60"},
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999",
         "99999999999999999999999999999999999998000000000000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        const Decimal result = Money::percent(d(c.amount), d(c.rate));
        EXPECT_TRUE(result == d(c.result)) << c.amount << " at " << c.rate << ": " << result.toPlain();
        // An exponent of -2 means hundredths, so this limits the result to two decimals, while a
        // whole result may have fewer.
        EXPECT_GE(result.exponent(), -2) << c.amount << " at " << c.rate;
    }
}

TEST(Money, SumAddsInOrderWithoutRounding)
{
    // An empty list sums to a plain 0. The next sum shows that terms are not rounded first: two
    // times 0.004 would otherwise give 0 and not 0.008.
    EXPECT_EQ(Money::sum(std::vector<Decimal>{}).toPlain(), "0");
    EXPECT_EQ(Money::sum({d("0.004"), d("0.004")}).toPlain(), "0.008");
    EXPECT_EQ(Money::sum(QList<Decimal>{d("12.50"), d("-0.25"), d("7")}).toPlain(), "19.25");

    struct Line { Decimal amount; };
    // The amounts reach sum through a lazy view, so it must accept ranges that are not containers.
    // 1.10 and 2.205 make 3.305, with all three decimals kept.
    const std::vector<Line> lines = {{d("1.10")}, {d("2.205")}};
    EXPECT_EQ(Money::sum(lines | std::views::transform(&Line::amount)).toPlain(), "3.305");
}

TEST(Money, PlainIsFileText)
{
    struct Case { const char* amount; const char* plain; };
    // The amount is rounded to cents first and then written with either no decimals or exactly
    // two: 12.999 becomes 13, and 12.5 becomes 12.50. That order matters, since 12.999 is whole
    // only after rounding. Amounts that round to zero give 0 without a minus.
    const Case cases[] = {
        {"12", "12"}, {"12.00", "12"}, {"12.5", "12.50"}, {"12.345", "12.35"}, {"12.999", "13"},
        {"1234567.8", "1234567.80"}, {"-3.1", "-3.10"}, {"-0.25", "-0.25"}, {"0.004", "0"},
        {"-0.004", "0"}, {"-7", "-7"}, {"-12.995", "-13"}, {"1E3", "1000"}, {"0.5", "0.50"},
        {"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::plain(d(c.amount)).toStdString(), c.plain) << c.amount;
}

TEST(Money, FormatUsesTheLocaleAndTheExactValue)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    struct Case { const char* amount; const char* code; QLocale locale; const char16_t* text; };
    // The currency sets the number of decimals and the locale sets separators and the place of the
    // symbol: yen have none, so 1234.5 gives 1,235. An empty code gives dollars in the US locale.
    // In 1234567890123456.785 a double could step only by quarters, so the cents .79 come out
    // right only if the decimal digits are used directly.
    const Case cases[] = {
        {"1234.5", "USD", us, u"$1,234.50"},
        {"-1234.5", "USD", us, u"-$1,234.50"},
        {"1234.5", "", us, u"$1,234.50"},
        {"12", "USD", us, u"$12.00"},
        {"1234.5", "EUR", de, u"1.234,50\u00A0€"},
        {"-1234.5", "EUR", de, u"-1.234,50\u00A0€"},
        {"1234.5", "USD", de, u"1.234,50\u00A0$"},
        {"1234.5", "JPY", us, u"¥1,235"},
        {"-1234.5", "JPY", us, u"-¥1,235"},
        // Values a double would misround.
        {"0.125", "USD", us, u"$0.13"},
        {"2.345", "USD", us, u"$2.35"},
        {"1234567890123456.785", "USD", us, u"$1,234,567,890,123,456.79"},
        // Negative amounts that round to zero carry no minus.
        {"-0.004", "USD", us, u"$0.00"},
        {"-0.004", "EUR", de, u"0,00\u00A0€"},
        {"-0.005", "USD", us, u"-$0.01"},
        // A C or C.UTF-8 session writes money the US English way, as it writes dates.
        {"0", "USD", QLocale::c(), u"$0.00"},
        {"-1234.5", "USD", QLocale::c(), u"-$1,234.50"},
        {"1234.5", "EUR", QLocale::c(), u"€1,234.50"},
    };
    for (const Case& c : cases) {
        const QString text = Money::format(d(c.amount), QString::fromLatin1(c.code), c.locale);
        EXPECT_EQ(text, QString::fromUtf16(c.text))
            << c.amount << " " << c.code << " " << c.locale.name().toStdString() << ": " << text.toStdString();
    }
}

// Puts the process and Qt into German number conventions and restores both.
class GermanLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Copied into a string at once, because a later setlocale call may overwrite the text that
        // the pointer refers to.
        m_savedC = std::setlocale(LC_ALL, nullptr);
        m_savedQt = QLocale();
        // Has to run before the switch below, as these results are what the German run is measured
        // against.
        m_cResults = parseAll();
        const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
        // A failure here skips the test body, but TearDown still runs, so both saved values must
        // be set before this point.
        ASSERT_NE(set, nullptr) << "de_DE.UTF-8 is not available (LOCPATH must point at the compiled locale)";
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Makes sure that the C library now really uses a decimal comma; otherwise the test would
        // pass without having tried anything.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override
    {
        // Both settings are process-wide and independent of each other, so each must be put back
        // or later tests would run with German conventions.
        std::setlocale(LC_ALL, m_savedC.c_str());
        QLocale::setDefault(m_savedQt);
    }

    std::string m_savedC;
    QLocale m_savedQt;
    std::vector<std::string> m_cResults;
};

TEST_F(GermanLocale, ReadingAndPlainTextIgnoreTheLocale)
{
    // The whole table is read again with the comma as the system's decimal mark and must match the
    // earlier results entry by entry.
    EXPECT_EQ(parseAll(), m_cResults);
    for (const char* text : {"1234.5", "-0.5", "0.004", "1234567.891", "12345678901234567890.12"}) {
        // Both ways of writing plain text are searched for a comma, which would appear if either
        // followed the C or the Qt locale.
        EXPECT_EQ(Money::plain(d(text)).indexOf(u','), -1) << text;
        EXPECT_EQ(d(text).toPlain().find(','), std::string::npos) << text;
    }
    EXPECT_EQ(Money::plain(d("1234.5")), QStringLiteral("1234.50"));
    EXPECT_EQ(d("-0.5").toPlain(), "-0.5");
}

} // namespace
