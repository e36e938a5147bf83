/*
 * Pins down how lot numbers typed by people are turned into keys, split into number and suffix,
 * ordered, continued and made fit for file names. Tables of worked cases come first, and most
 * compare through a helper that makes invisible characters readable. Seeded random texts then
 * check rules that no table can cover: that the order is consistent, that sorting agrees with
 * comparing pairs, and that a suggested number is free by key.
 */
#include "QuillmarshKit/ledger/LotNumbers.h"

#include "QuillmarshKit/ledger/Records.h"
#include "QuillmarshKit/ledger/Text.h"
#include "testsupport/KitTestSupport.h"

#include <gtest/gtest.h>

#include <QSet>

#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

// Spells text out in printable ASCII, so that a failure shows characters that are otherwise
// invisible: a no-break space prints as <U+00A0>. It walks whole code points, so a surrogate pair
// prints as one entry.
std::string show(const QString& text)
{
    std::string out;
    for (char32_t c : text.toUcs4()) {
        if (c >= 0x20 && c < 0x7f)
            out += char(c);
        else
            out += QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QChar(u'0')).toUpper().toStdString();
    }
    return out;
}

TEST(LotNumbers, NormalizeGivesTheMatchingKey)
{
    struct Case { QString in; QString key; };
    // "lot no. 0027b" loses its prefix and both leading zeros and is put in upper case, giving
    // 27B. Only one # is taken off, "No" counts as a prefix only with its dot, while "Lot" goes
    // even at the start of a longer word, so "Lotus 5" gives US5. Zeros with no other digit after
    // them stay, as in 000 and 0A.
    const Case cases[] = {
        {u"27"_s, u"27"_s},
        {u" 27a "_s, u"27A"_s},
        {u"Lot 27"_s, u"27"_s},
        {u"lot no. 0027b"_s, u"27B"_s},
        {u"LOT# 5"_s, u"5"_s},
        {u"No.12"_s, u"12"_s},
        {u"#027"_s, u"27"_s},
        {u"##27"_s, u"#27"_s},
        {u"1 000"_s, u"1000"_s},
        {u"007A"_s, u"7A"_s},
        {u"000"_s, u"000"_s},
        {u"0A"_s, u"0A"_s},
        {u"Lotus 5"_s, u"US5"_s},
        {u"No 5"_s, u"NO5"_s},
        {u"Lot"_s, u""_s},
        {u"#"_s, u""_s},
        // ends trimmed of every white space and line break; inside only U+0020 goes
        {u"\u00A0\u3000\t27\r\n\u2029\u0085"_s, u"27"_s},
        {u"2\t7"_s, u"2\t7"_s},
        {u"2\u00A07"_s, u"2\u00A07"_s},
        // a no-break space carrying a combining mark is no white space
        {u"\u00A0\u03015"_s, u"\u00A0\u03015"_s},
        // after the prefix only spaces and tabs are trimmed
        {u"Lot\t\u00A05"_s, u"5"_s},
        {u"Lot\n5"_s, u"\n5"_s},
        {u"0 7"_s, u"7"_s},
        {u"stra\u00DFe"_s, u"STRASSE"_s},
        // leading zeros go before a digit of any script, not before other characters
        {u"0\u0667"_s, u"\u0667"_s},
        {u"00-1"_s, u"00-1"_s},
        // a zero carrying a combining mark is not a "0"
        {u"0\u03017"_s, u"0\u03017"_s},
        {u"00\u03017"_s, u"0\u03017"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(LotNumbers::normalize(c.in)), show(c.key)) << show(c.in);
}

TEST(LotNumbers, ParseSplitsNumberAndSuffix)
{
    struct Case { QString in; std::optional<int> number; QString suffix; };
    // Only ASCII digits make a number, and at most nine of them after leading zeros; further
    // digits are dropped and do not join the suffix, so 1234567890X splits into 123456789 and X. A
    // digit carrying a combining mark ends the number: the 7 in the last case belongs to the
    // suffix. Without leading digits the number is absent, which differs from 0.
    const Case cases[] = {
        {u"27"_s, 27, u""_s},
        {u"27A"_s, 27, u"A"_s},
        {u"Lot 27-b"_s, 27, u"-B"_s},
        {u"0"_s, 0, u""_s},
        {u"A12"_s, std::nullopt, u"A12"_s},
        {u""_s, std::nullopt, u""_s},
        {u"1234567890X"_s, 123456789, u"X"_s},
        {u"999999999"_s, 999999999, u""_s},
        {u"00001234567890"_s, 123456789, u""_s},
        {u"\u0662\u0667"_s, std::nullopt, u"\u0662\u0667"_s},
        {u"2\u0667"_s, 2, u"\u0667"_s},
        {u"27\u0301"_s, 2, u"7\u0301"_s},
    };
    for (const Case& c : cases) {
        const LotNumbers::Parsed parsed = LotNumbers::parse(c.in);
        EXPECT_EQ(parsed.number, c.number) << show(c.in);
        EXPECT_EQ(show(parsed.suffix), show(c.suffix)) << show(c.in);
    }
}

// Each list is in lot-number order, strictly: every earlier entry precedes every later one.
TEST(LotNumbers, PrecedesFollowsLotNumberOrder)
{
    // Numbers compare by value, so 2 comes before 10, and texts without a number follow all
    // numbered ones, the empty text first among them. Digits inside a suffix also compare by
    // value, which puts 27A2 before 27A10. The text as entered decides only when all else is
    // equal, as with 027 and 27.
    const QList<QStringList> orders = {
        {u"1"_s, u"2"_s, u"10"_s, u"027"_s, u"27"_s, u"27A"_s, u"27B"_s, u"100"_s, u""_s, u"A"_s, u"B"_s},
        {u"27"_s, u"27-B"_s, u"27A2"_s, u"27A10"_s, u"27B"_s},
        // case and width are ignored before the final tie-break
        {u"27B"_s, u"27b"_s, u"27C"_s},
        {u"5A"_s, u"5\uFF21"_s, u"5B"_s},
        // ten digits count as nine
        {u"123456789"_s, u"1234567890"_s, u"123456789A"_s, u"123456790"_s},
        // digits of other scripts never make a number
        {u"999999999Z"_s, u"\u0662"_s},
        // collation-equal suffixes fall through to the text as entered
        {u"027A"_s, u"27A"_s, u"27A\u200B"_s},
        {u"027"_s, u"27"_s, u"027\u200B"_s, u"27\u200B"_s},
        // compared after canonical composition
        {u"27\u00C9"_s, u"27E\u0301\u200B"_s},
        // in code point order, not UTF-16 order
        {u"5\uFEFF"_s, u"5\U000E0001"_s},
    };
    for (const QStringList& order : orders) {
        // Every pair is tried in both directions, not just neighbours, so a list also fails if the
        // order does not carry over from one entry to those further on. An entry must never
        // precede itself, as the standard sorts require.
        for (qsizetype i = 0; i < order.size(); ++i) {
            EXPECT_FALSE(LotNumbers::precedes(order[i], order[i], english)) << show(order[i]);
            for (qsizetype j = i + 1; j < order.size(); ++j) {
                EXPECT_TRUE(LotNumbers::precedes(order[i], order[j], english)) << show(order[i]) << " < " << show(order[j]);
                EXPECT_FALSE(LotNumbers::precedes(order[j], order[i], english)) << show(order[j]) << " < " << show(order[i]);
            }
        }
    }
}

TEST(LotNumbers, CanonicallyEquivalentTextsAreTied)
{
    // The same letter as one code point and as a base letter with a combining accent. Neither may
    // precede the other, so a stable sort leaves such texts in the order they were entered.
    const QString composed = u"27\u00C9"_s;
    const QString decomposed = u"27E\u0301"_s;
    EXPECT_FALSE(LotNumbers::precedes(composed, decomposed, english));
    EXPECT_FALSE(LotNumbers::precedes(decomposed, composed, english));
}

TEST(LotNumbers, SuffixOrderFollowsTheLocale)
{
    // German sorts Ä along with A, ahead of Z, while Swedish treats it as a separate letter after
    // Z. The same pair must therefore swap places with the locale.
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    EXPECT_TRUE(LotNumbers::precedes(u"1\u00C4"_s, u"1Z"_s, german));
    EXPECT_TRUE(LotNumbers::precedes(u"1Z"_s, u"1\u00C4"_s, swedish));
}

// The tag holds the position before sorting. As equality compares it too, a sort that swaps two
// equal lot numbers is caught.
struct Tagged
{
    QString lotNumber;
    int tag = 0;
    bool operator==(const Tagged&) const = default;
};

TEST(LotNumbers, SortLotsIsStable)
{
    // 27 occurs with tags 1, 3 and 7 and the empty text with 4 and 9; both groups must keep those
    // sequences. 027 entered after the first 27 still goes ahead of it, because the two are not
    // tied.
    std::vector<Tagged> lots = {
        {u"B"_s, 0}, {u"27"_s, 1}, {u"10"_s, 2}, {u"27"_s, 3}, {u""_s, 4},
        {u"027"_s, 5}, {u"27A"_s, 6}, {u"27"_s, 7}, {u"27\u200B"_s, 8}, {u""_s, 9},
    };
    LotNumbers::sortLots(lots, english);
    const std::vector<Tagged> expected = {
        {u"10"_s, 2}, {u"027"_s, 5}, {u"27"_s, 1}, {u"27"_s, 3}, {u"27"_s, 7},
        {u"27\u200B"_s, 8}, {u"27A"_s, 6}, {u""_s, 4}, {u""_s, 9}, {u"B"_s, 0},
    };
    EXPECT_EQ(lots, expected);

    // The same sort on a Qt list of full records. Two of them are numbered 1, and the id tells
    // whether the one entered first is still in front.
    QList<Lot> records;
    for (const char16_t* number : {u"3", u"1", u"2", u"1"}) {
        Lot lot;
        lot.lotNumber = QString::fromUtf16(number);
        records.append(lot);
    }
    const QUuid firstOne = records[1].id;
    LotNumbers::sortLots(records, english);
    EXPECT_EQ(KitTest::lotNumbers(records), QStringList({u"1"_s, u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(records[0].id, firstOne);
}

TEST(LotNumbers, NextNumber)
{
    struct Case { QStringList existing; qint64 start; QString next; };
    // The result is the highest number found plus one, whatever its suffix: 27A leads to 28. The
    // start value is the answer when none of the texts has a number, as with A and B and a start
    // of 101. Ten digits are read as nine, so 1234567890 leads to 123456790, yet the result itself
    // may grow to ten digits.
    const Case cases[] = {
        {{}, 1, u"1"_s},
        {{u"1"_s, u"2"_s, u"27A"_s}, 1, u"28"_s},
        {{u"Lot 30"_s, u"A"_s}, 1, u"31"_s},
        {{u"A"_s, u"B"_s}, 101, u"101"_s},
        {{u""_s, u"Lot"_s, u"\u0665"_s}, 7, u"7"_s},
        {{u"007"_s, u"3"_s}, 1, u"8"_s},
        {{u"1234567890"_s}, 1, u"123456790"_s},
        {{u"999999999"_s}, 1, u"1000000000"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LotNumbers::next(c.existing, c.start), c.next) << c.existing.join(u',').toStdString();
}

// Both ends are included, so A to Z gives 26 entries.
QStringList lettered(const QString& number, char16_t from, char16_t to)
{
    QStringList result;
    for (char16_t letter = from; letter <= to; ++letter)
        result.append(number + QChar(letter));
    return result;
}

TEST(LotNumbers, InsertAfter)
{
    struct Case { QString base; QStringList taken; QString result; };
    // The search starts at the letter after the base's own and takes the first free one, going on
    // to Z2, Z3 and so forth once Z is used up. A suffix of several letters starts again at A, so
    // 27AB gives 27A. A base without a number gets -2, -3 and keeps its own spelling, though the
    // comparison ignores case: "a" with A-2 taken gives a-3. The new number is built from the
    // parsed value, which is why "Lot 027" gives 27A.
    const Case cases[] = {
        {u"27"_s, {u"27"_s}, u"27A"_s},
        {u"27"_s, {u"27"_s, u"27A"_s}, u"27B"_s},
        {u"27A"_s, {u"27"_s, u"27A"_s}, u"27B"_s},
        {u"27B"_s, {u"27"_s, u"27B"_s}, u"27C"_s},
        {u"27b"_s, {u"27"_s, u"27B"_s, u"27C"_s}, u"27D"_s},
        {u"27Z"_s, {u"27"_s, u"27Z"_s}, u"27Z2"_s},
        {u"27Z"_s, {u"27"_s}, u"27Z"_s},
        {u"27Y"_s, {u"27"_s, u"27Y"_s}, u"27Z"_s},
        {u"27"_s, QStringList{u"27"_s} + lettered(u"27"_s, u'A', u'Z'), u"27Z2"_s},
        {u"27"_s, QStringList{u"27"_s} + lettered(u"27"_s, u'A', u'Z') + QStringList{u"27Z2"_s}, u"27Z3"_s},
        {u"27AB"_s, {u"27"_s, u"27AB"_s}, u"27A"_s},
        {u"A"_s, {u"A"_s}, u"A-2"_s},
        {u"A"_s, {u"A"_s, u"A-2"_s}, u"A-3"_s},
        {u"a"_s, {u"a"_s, u"A-2"_s}, u"a-3"_s},
        {u""_s, {u""_s}, u"-2"_s},
        {u"Lot 027"_s, {u"Lot 027"_s}, u"27A"_s},
        // taken is compared by key
        {u"27"_s, {u"27"_s, u"Lot 27a"_s, u"027 B"_s}, u"27C"_s},
        {u"0"_s, {u"0"_s}, u"0A"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LotNumbers::insertAfter(c.base, c.taken), c.result) << c.base.toStdString();
}

TEST(LotNumbers, Sequence)
{
    struct Case { qint64 count, start, step; QString prefix; QStringList result; };
    // A step of zero or less counts as 1, so 10 with step 0 runs 10, 11, 12, and a count of zero
    // or less gives an empty list. The last case adds the largest 64-bit value to itself, and the
    // sum must come out in full instead of wrapping round.
    const Case cases[] = {
        {3, 10, 5, u"A-"_s, {u"A-10"_s, u"A-15"_s, u"A-20"_s}},
        {3, 10, 0, u"A-"_s, {u"A-10"_s, u"A-11"_s, u"A-12"_s}},
        {2, 1, -4, u""_s, {u"1"_s, u"2"_s}},
        {3, -1, 1, u""_s, {u"-1"_s, u"0"_s, u"1"_s}},
        {0, 1, 1, u"X"_s, {}},
        {-2, 1, 1, u"X"_s, {}},
        {2, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), u""_s,
         {u"9223372036854775807"_s, u"18446744073709551614"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LotNumbers::sequence(c.count, c.start, c.step, c.prefix), c.result) << c.count << " " << c.start;
}

TEST(LotNumbers, FileSafe)
{
    struct Case { QString in; QString out; };
    // Each character that is not allowed becomes its own hyphen and runs are not merged, so "27 /
    // A" gets three. A carriage return with its line feed is one character here and gives one
    // hyphen. Text of nothing but white space gives "lot", so a name is never empty. Letters and
    // digits of other scripts stay, along with their combining marks.
    const Case cases[] = {
        {u"27A"_s, u"27A"_s},
        {u"27 / A"_s, u"27---A"_s},
        {u"Lot #5"_s, u"Lot--5"_s},
        {u""_s, u"lot"_s},
        {u"   "_s, u"lot"_s},
        {u"\t\u00A0\u3000"_s, u"lot"_s},
        {u"27\n"_s, u"27-"_s},
        {u"27\r\n"_s, u"27-"_s},
        {u"a_b-c..d"_s, u"a_b-c--d"_s},
        {u"../x"_s, u"---x"_s},
        {u"\u00C5s e\u0301\u0663\u4E09"_s, u"\u00C5s-e\u0301\u0663\u4E09"_s},
        {u"-\u0301"_s, u"-"_s},
        {u"\U0001F600"_s, u"-"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(LotNumbers::fileSafe(c.in)), show(c.out)) << show(c.in);
}

TEST(LotNumbers, Duplicates)
{
    struct Case { QStringList in; QStringList out; };
    // A repeat is reported once, spelled as it was at its second appearance: among 1, 01 and "1 "
    // the answer is 01, and the third adds nothing. Texts whose key is empty are not duplicates of
    // each other.
    const Case cases[] = {
        {{u"1"_s, u"2"_s, u"01"_s, u"2"_s, u"1 "_s}, {u"01"_s, u"2"_s}},
        {{u""_s, u"Lot"_s, u" "_s, u"#"_s}, {}},
        {{u"Lot 5"_s, u"5"_s, u"#5"_s, u"005"_s}, {u"5"_s}},
        {{u"5a"_s, u"5A"_s, u"5B"_s}, {u"5A"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LotNumbers::duplicates(c.in), c.out) << c.in.join(u',').toStdString();
}

// Random lot numbers from pieces that trip up orders and keys: zero-width and
// combining characters, full-width forms, canonically equivalent spellings.
class RandomLotNumbers
{
public:
    // A fixed seed repeats the same texts on each run, so a failure can be reproduced.
    explicit RandomLotNumbers(unsigned seed) : m_random(seed) {}

    QString operator()()
    {
        static const QStringList pieces = {
            u"0"_s, u"1"_s, u"2"_s, u"27"_s, u"10"_s, u"A"_s, u"a"_s, u"B"_s, u"Z"_s, u"\uFF21"_s, u"\uFF12"_s,
            u"\u200B"_s, u"\u200D"_s, u"\u0301"_s, u"\u00E9"_s, u"e\u0301"_s, u"\u00C5"_s, u"A\u030A"_s,
            u"\u212B"_s, u"\u00DF"_s, u"SS"_s, u"Lot "_s, u"#"_s, u"-"_s, u" "_s, u"\t"_s, u"\n"_s,
            u"\u0662"_s, u"\uE000"_s, u"\U00010400"_s, u"/"_s, u"."_s,
        };
        // Up to four pieces are joined, and zero is included so that the empty text turns up as
        // well.
        std::uniform_int_distribution<int> length(0, 4);
        std::uniform_int_distribution<qsizetype> piece(0, pieces.size() - 1);
        QString text;
        for (int n = length(m_random); n > 0; --n)
            text += pieces[piece(m_random)];
        return text;
    }

    // A near neighbour of the text, so that triples often land on ties.
    QString variant(const QString& text)
    {
        std::uniform_int_distribution<int> kind(0, 5);
        // The first five kinds keep the text equal or nearly equal under the order; the last one
        // appends random pieces, so that real differences occur too.
        switch (kind(m_random)) {
        case 0: return text.normalized(QString::NormalizationForm_D);
        case 1: return text.normalized(QString::NormalizationForm_C);
        case 2: return u"0"_s + text;
        case 3: return text.toLower();
        case 4: {
            // The upper bound is the size itself, which allows insertion at the very end.
            // Positions count UTF-16 units, so one may fall between the halves of a surrogate
            // pair, and the order has to hold for such broken text as well.
            std::uniform_int_distribution<qsizetype> at(0, text.size());
            return QString(text).insert(at(m_random), u"\u200B"_s);
        }
        default: return text + (*this)();
        }
    }

    // Handed out by reference so that a test's own distributions draw from the same seeded
    // sequence.
    std::mt19937& engine() { return m_random; }

private:
    std::mt19937 m_random;
};

TEST(LotNumbers, OrderIsStrictWeakOnRandomTriples)
{
    RandomLotNumbers random(20240611);
    const auto less = [](const QString& x, const QString& y) { return LotNumbers::precedes(x, y, english); };
    // Tied means that neither precedes the other, which is how the standard sorts see equality.
    const auto tied = [&](const QString& x, const QString& y) { return !less(x, y) && !less(y, x); };
    for (int round = 0; round < 20000; ++round) {
        const QString a = random();
        const QString b = random.variant(a);
        // Odd rounds derive c from b, which makes three-way ties common; even rounds take an
        // unrelated text.
        const QString c = round % 2 ? random.variant(b) : random();
        const std::string where = show(a) + " | " + show(b) + " | " + show(c);
        ASSERT_FALSE(less(a, a)) << where;
        if (less(a, b)) {
            ASSERT_FALSE(less(b, a)) << where;
        }
        if (less(a, b) && less(b, c)) {
            ASSERT_TRUE(less(a, c)) << where;
        }
        // Ties have to carry over as well. If a tied with b and b with c but a preceded c, the
        // sorted result would depend on the order of the input.
        if (tied(a, b) && tied(b, c)) {
            ASSERT_TRUE(tied(a, c)) << where;
        }
    }
}

TEST(LotNumbers, DecoratedSortEqualsPairwiseSort)
{
    RandomLotNumbers random(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<Tagged> lots;
        for (int i = 0; i < 120; ++i)
            lots.push_back({random(), i});
        // The copy is sorted by calling precedes for each comparison and serves as the reference.
        // Because the tags are compared too, sortLots must agree even on the order of tied
        // entries.
        std::vector<Tagged> pairwise = lots;
        std::stable_sort(pairwise.begin(), pairwise.end(), [](const Tagged& x, const Tagged& y) {
            return LotNumbers::precedes(x.lotNumber, y.lotNumber, english);
        });
        LotNumbers::sortLots(lots, english);
        ASSERT_EQ(lots, pairwise) << "round " << round;
    }
}

TEST(LotNumbers, InsertAfterAndFileSafeOnRandomInput)
{
    RandomLotNumbers random(99);
    std::uniform_int_distribution<int> count(0, 12);
    for (int round = 0; round < 3000; ++round) {
        const QString base = random();
        QStringList existing{base};
        for (int n = count(random.engine()); n > 0; --n)
            existing.append(random());
        // crowd the base's own letters so the later steps are reached too
        if (const auto number = LotNumbers::parse(base).number; number && round % 3 == 0)
            existing += lettered(QString::number(*number), u'A', u'Z');
        // The suggestion has to be free by key, not by spelling: 27a would clash with an existing
        // "Lot 27A".
        QSet<QString> taken;
        for (const QString& lotNumber : existing)
            taken.insert(LotNumbers::normalize(lotNumber));
        const QString inserted = LotNumbers::insertAfter(base, existing);
        ASSERT_FALSE(taken.contains(LotNumbers::normalize(inserted))) << show(base) << " -> " << show(inserted);
        // The suggestion stays with the base's number, and a base without one must lead to a
        // suggestion without one.
        ASSERT_EQ(LotNumbers::parse(inserted).number, LotNumbers::parse(base).number) << show(base);

        const QString safe = LotNumbers::fileSafe(base);
        ASSERT_FALSE(safe.isEmpty());
        // Checked by whole visible character, looking only at the first code point, because a
        // letter may carry combining marks that are not letters themselves. A hyphen or underscore
        // must stand alone, without a mark.
        for (QStringView character : Text::graphemes(safe)) {
            const char32_t first = Text::firstCodePoint(character);
            ASSERT_TRUE(character == u"-" || character == u"_" || Text::isAlphabetic(first) || Text::isNumeric(first))
                << show(base) << " -> " << show(safe);
        }
    }
}

} // namespace
