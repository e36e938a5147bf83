/*
 * Pins down the CSV reader and writer, mostly with tables of inputs and expected results. Reading
 * goes from bytes through decode to text and through parse to rows, with the delimiter either
 * given or detected. Writing turns a row into a comma line, which must read back unchanged, or
 * into a tab line, which gives up tabs and line breaks. Further tests check that oversized text is
 * refused and that randomly altered bytes still decode and parse.
 */
#include "QuillmarshKit/files/CSV.h"

#include "testsupport/KitTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using KitTest::table;

using Rows = QList<QStringList>;

// Not fromUtf16, which would take a leading U+FEFF for a byte-order mark.
QString q(const char16_t* text) { return QStringView(text).toString(); }

// Marks out each cell and row for failure messages, so that empty cells and blanks at the edges
// can be seen: a row of "a" and an empty cell prints as [<a><>].
std::string shown(const Rows& rows)
{
    std::string out;
    for (const QStringList& row : rows) {
        out += "[";
        for (const QString& cell : row) {
            out += '<';
            out += cell.toStdString();
            out += '>';
        }
        out += "]";
    }
    return out;
}

TEST(CSV, Parses)
{
    struct Case { const char* name; const char16_t* text; std::optional<QString> delimiter; Rows expected; };
    const std::optional<QString> detect;
    const std::optional<QString> comma = QStringLiteral(",");
    // Blanks before an opening quote go, but text after the closing quote is added untrimmed, so a
    // quoted x followed by a space gives "x ". A row that ends up as one empty cell is dropped,
    // while a lone delimiter makes two cells and stays. When a closing quote is missing, the rest
    // of the text plus a line feed becomes that cell, unless it is the row's first cell, in which
    // case that row is lost.
    const Case cases[] = {
        {"empty", u"", detect, {}},
        {"blank lines", u"\n\n\r\n  \u00A0 \n\r", detect, {}},
        {"single cell", u"a", detect, table({{u"a"}})},
        {"blank line dropped, short row kept short", u"a,b\n\nc", detect, table({{u"a", u"b"}, {u"c"}})},
        {"rows as wide as they are", u"a\nb,c,d", detect, table({{u"a"}, {u"b", u"c", u"d"}})},
        {"unquoted cells trimmed", u"  a  ,\tb ", comma, table({{u"a", u"b"}})},
        {"unicode blanks trimmed", u"\u00A0a\u3000,\u2000b\u202F", comma, table({{u"a", u"b"}})},
        {"blanks before quote dropped", u"  \"x\" ", detect, table({{u"x "}})},
        {"space after closing quote stays", u"a\n  \"\"  ", detect, table({{u"a"}, {u"  "}})},
        {"quote after blanks opens", u"a, \"b,c\"", detect, table({{u"a", u"b,c"}})},
        {"doubled quote", u"\"a\"\"b\"", detect, table({{u"a\"b"}})},
        {"quote inside unquoted field", u"a\"b\"", detect, table({{u"a\"b\""}})},
        {"text after closing quote", u"\"a\"b,c", detect, table({{u"ab", u"c"}})},
        {"quoted delimiter and line break", u"\"x,y\nz\"", detect, table({{u"x,y\nz"}})},
        {"quoted CR LF kept", u"\"a\r\nb\",c", detect, table({{u"a\r\nb", u"c"}})},
        {"lone CR ends a row", u"a\rb", detect, table({{u"a"}, {u"b"}})},
        {"CR LF ends one row", u"a\r\nb\r\n", detect, table({{u"a"}, {u"b"}})},
        {"other newlines are characters", u"a\u2028b\u000Bc\u0085d,e", detect, table({{u"a\u2028b\u000Bc\u0085d", u"e"}})},
        {"empty quoted field leaves no row", u"\"\"\nx", detect, table({{u"x"}})},
        {"quoted space is a cell", u"\" \"", detect, table({{u" "}})},
        {"lone delimiter is two cells", u",\n", detect, table({{u"", u""}})},
        {"rows of blanks and empty quotes dropped", u"a\n \t \n\"\"\n  \"\"\nb", detect, table({{u"a"}, {u"b"}})},
        {"byte-order mark removed once", u"\uFEFFa,b", detect, table({{u"a", u"b"}})},
        {"second byte-order mark stays", u"\uFEFF\uFEFFa,b", detect, table({{u"\uFEFFa", u"b"}})},
        {"unterminated after first field", u"a,\"bc", detect, table({{u"a", u"bc\n"}})},
        {"unterminated keeps the rest", u"a,\"b\"\"c\nd, e", detect, table({{u"a", u"b\"c\nd, e\n"}})},
        {"unterminated first field dropped", u"\"bc", detect, {}},
        {"unterminated first field drops the rest", u"x\n\"bc\nd,e", detect, table({{u"x"}})},
        {"semicolons detected", u"a;b;c,d\n1;2;3", detect, table({{u"a", u"b", u"c,d"}, {u"1", u"2", u"3"}})},
        {"tab detected", u"a\tb,c;d", detect, table({{u"a", u"b,c;d"}})},
        {"detection would pick TAB", u"  a  ,\tb ", detect, table({{u"a  ,", u"b"}})},
        {"detection sees only the first line", u"a\u2028b;c;d", detect, table({{u"a\u2028b;c;d"}})},
        {"line breaks other than CR and LF are no blanks", u"\u2028a\u000B,\u0085b", comma, table({{u"\u2028a\u000B", u"\u0085b"}})},
        {"any delimiter", u"a|b|\"c|d\"", QStringLiteral("|"), table({{u"a", u"b", u"c|d"}})},
        // characters as a whole: a mark on a comma or quote makes another character
        {"comma with a mark", u"a,\u0301b", comma, table({{u"a,\u0301b"}})},
        {"quote with a mark", u"\"\u0301a,b", comma, table({{u"\"\u0301a", u"b"}})},
        {"canonically equal delimiter", u"a\u037Eb", QStringLiteral(";"), table({{u"a", u"b"}})},
        {"decomposed delimiter", u"1e\u0301" "2", q(u"\u00E9"), table({{u"1", u"2"}})},
        {"byte-order mark is no blank", u"\uFEFF \uFEFF", detect, table({{u"\uFEFF"}})},
    };
    for (const Case& c : cases) {
        const Rows got = CSV::parse(q(c.text), c.delimiter);
        EXPECT_EQ(got, c.expected) << c.name << ": " << shown(got);
    }
}

// Rows stay as wide as they are: one wide row among many short ones costs
// no more than its own cells.
TEST(CSV, AWideRowLeavesTheOtherRowsAlone)
{
    const std::optional<QString> text = CSV::decode(KitTest::testData("wide-row.csv"));
    ASSERT_TRUE(text);
    const Rows rows = CSV::parse(*text);
    ASSERT_EQ(rows.size(), 11001);
    EXPECT_EQ(rows.front().size(), 1000);
    EXPECT_EQ(rows.front().back(), QStringLiteral("Column 1000"));
    // The first row has 1,000 cells and the other 11,000 have one each, 12,000 in all. Padding
    // each row to the widest would make 11,001,000.
    qsizetype cells = 0;
    for (const QStringList& row : rows)
        cells += row.size();
    EXPECT_EQ(cells, 1000 + 11000);
}

// Beyond what a catalog needs, a clear error instead of exhausted memory.
TEST(CSV, RefusesTextBeyondItsLimits)
{
    using Case = CSVLimitError::Case;
    const std::optional<QString> tooWide = CSV::decode(KitTest::testData("too-wide.csv"));
    ASSERT_TRUE(tooWide);
    // Each text refused under these limits breaks just one of them, so the expected kind is
    // unambiguous. The one with a cell too many has 3 rows, 3 columns and 13 characters but 7
    // cells; the two ten-letter cells and their comma make 21 characters.
    const CSV::Limits small{.columns = 3, .cells = 6, .characters = 20, .rows = 3};
    const struct
    {
        const char* name;
        QString text;
        CSV::Limits limits;
        std::optional<Case> refused;
    } cases[] = {
        {"a row of 30,000 columns", *tooWide, {}, Case::tooManyColumns},
        {"as many columns as allowed", QStringLiteral("a,b,c\n1,2,3"), small, std::nullopt},
        {"one column more", QStringLiteral("a,b,c,d"), small, Case::tooManyColumns},
        {"a quoted delimiter is no column", QStringLiteral("a,\"b,c\",d"), small, std::nullopt},
        {"one cell more", QStringLiteral("a,b,c\n1,2,3\n4"), small, Case::tooManyCells},
        {"dropped blank rows are no cells", QStringLiteral("a,b,c\n\n\n1,2,3"), small, std::nullopt},
        {"one character more", QStringLiteral("abcdefghij,klmnopqrst"), small, Case::tooLarge},
        {"as many rows as allowed", QStringLiteral("a\nb\n\n\nc\n"), small, std::nullopt},
        {"one row more", QStringLiteral("a\nb\nc\nd"), small, Case::tooManyRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            CSV::parse(c.text, std::nullopt, c.limits);
            EXPECT_FALSE(c.refused) << "read";
        } catch (const CSVLimitError& error) {
            ASSERT_TRUE(c.refused) << "refused";
            EXPECT_EQ(error.kind(), *c.refused);
        }
    }
}

TEST(CSV, DetectsDelimiter)
{
    struct Case { const char16_t* text; QChar delimiter; };
    // A tab wins even against two commas or semicolons. Otherwise semicolons must outnumber
    // commas, so 1 to 1 and 2 to 2 give a comma. Quotes are not looked at: the two semicolons
    // inside them outvote the comma after. The line counted is the first that isn't empty, even if
    // it holds only spaces, and U+2028 ends it here although parse keeps that character inside a
    // cell.
    const Case cases[] = {
        {u"a;b;c,d", u';'},
        {u"a;b,c", u','},
        {u"a;b,c;d,e", u','},
        {u"\"a;b;c\",d", u';'},
        {u"x,y,z\ta", u'\t'},
        {u"a;b;c\ta", u'\t'},
        {u"", u','},
        {u"plain", u','},
        {u"\n\r\n\u2029a;b\nc,d,e", u';'},
        {u"   \na;b", u','},
        {u"a\u2028b;c;d", u','},
        {u"a\u037Eb", u';'},
        {u"a,\u0301b;c", u';'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSV::detectDelimiter(q(c.text)), c.delimiter) << q(c.text).toStdString();
}

TEST(CSV, Decodes)
{
    struct Case { const char* name; QByteArray bytes; std::optional<QString> text; };
    // Bytes are read as UTF-8 if wholly valid, else as Windows-1252, else as Latin-1, and the
    // choice holds for the whole input. So 0x80 is the euro sign in 1252 text but U+0080 when a
    // byte unassigned there, such as 0x90, stands beside it. Literals are split after a byte-order
    // mark because a following "a" would be read as another hex digit.
    const Case cases[] = {
        {"ascii", "a,b", QStringLiteral("a,b")},
        {"empty", "", QString()},
        {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC", q(u"caf\u00E9 \u20AC")},
        {"utf-8 byte-order mark kept", "\xEF\xBB\xBF" "a", q(u"\uFEFFa")},
        {"two byte-order marks kept", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", q(u"\uFEFF\uFEFFa")},
        {"NUL is a character", QByteArray("a\0b", 3), QStringView(u"a\0b", 3).toString()},
        {"windows-1252", "\x80\x93x\x94 \xE9t\xE9", q(u"\u20AC\u201Cx\u201D \u00E9t\u00E9")},
        {"truncated utf-8", "\xC3", q(u"\u00C3")},
        {"encoded surrogate", "\xED\xA0\x80", q(u"\u00ED\u00A0\u20AC")},
        {"overlong form", "\xC0\xAF", q(u"\u00C0\u00AF")},
        {"unassigned in 1252", "\x81", q(u"\u0081")},
        {"each unassigned byte falls to latin-1", "\x80\x8D\x8F\x90\x9D", q(u"\u0080\u008D\u008F\u0090\u009D")},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", q(u"\u00F4\u0090\u0080\u0080")},
        // not recognised: a UTF-16 file becomes unusable text
        {"utf-16", QByteArray("\xFF\xFE" "a\0", 4), QStringView(u"\u00FF\u00FEa\0", 4).toString()},
    };
    for (const Case& c : cases) {
        const auto text = CSV::decode(c.bytes);
        ASSERT_EQ(text.has_value(), c.text.has_value()) << c.name;
        EXPECT_EQ(*text, *c.text) << c.name;
    }
}

TEST(CSV, DecodedByteOrderMarkIsRemovedOnceByParse)
{
    EXPECT_EQ(CSV::parse(*CSV::decode("\xEF\xBB\xBF" "a;b\r\n1;2")), table({{u"a", u"b"}, {u"1", u"2"}}));
    EXPECT_EQ(CSV::parse(*CSV::decode("\xEF\xBB\xBF\xEF\xBB\xBF" "a,b")), table({{u"\uFEFFa", u"b"}}));
}

TEST(CSV, EscapesCommaCells)
{
    struct Case { const char16_t* cell; const char16_t* written; };
    // A cell starting with =, @, +, -, tab or a lone CR gets an apostrophe, unless it is a signed
    // number as a whole, hex, infinity and nan included. Quotes come after that, for a comma,
    // quote, line break or space at either end: -12,50 is no number, becomes '-12,50 and then
    // needs quotes for its comma. Characters count as a whole, so CR LF, or = with a combining
    // mark, is not guarded.
    const Case cases[] = {
        {u"", u""},
        {u"plain", u"plain"},
        {u"=SUM(A1)", u"'=SUM(A1)"},
        {u"@x", u"'@x"},
        {u"=", u"'="},
        {u"+", u"'+"},
        {u"-", u"'-"},
        {u"- 5", u"'- 5"},
        {u"-1e", u"'-1e"},
        {u"-12.50", u"-12.50"},
        {u"+3", u"+3"},
        {u"-.5", u"-.5"},
        {u"-1e999", u"-1e999"},
        {u"+0x1A", u"+0x1A"},
        {u"-0x1p3", u"-0x1p3"},
        {u"-Infinity", u"-Infinity"},
        {u"-nan", u"-nan"},
        {u"-12,50", u"\"'-12,50\""},
        {u"-5 ", u"\"'-5 \""},
        {u"\tx", u"'\tx"},
        {u"\rx", u"\"'\rx\""},
        {u"\r\nx", u"\"\r\nx\""},
        {u"=\u0301", u"=\u0301"},
        {u" a", u"\" a\""},
        {u"a ", u"\"a \""},
        {u"a\"b", u"\"a\"\"b\""},
        {u"a\nb", u"\"a\nb\""},
        {u"a,b", u"\"a,b\""},
        {u"a;b", u"a;b"},
        {u"\u00A0a\t", u"\u00A0a\t"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSV::escape(q(c.cell)), q(c.written)) << q(c.cell).toStdString();

    // q would stop at the NUL, so the text is built with its length. A C number parser would stop
    // there too and see just -5; the whole cell has to be a number, so this one is guarded.
    const QString withNul = QStringView(u"-5\0", 3).toString();
    EXPECT_EQ(CSV::escape(withNul), u'\'' + withNul);
}

TEST(CSV, NumberTestIgnoresProcessLocale)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5); // the trap is armed
    // With a decimal comma in force, a locale-dependent test would take -12,50 for a number and
    // leave it unguarded. Both results are taken first, so the checks run after the former locale
    // is back.
    const QString guarded = CSV::escape(u"-12,50");
    const QString plain = CSV::escape(u"-12.50");
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(guarded, QStringLiteral("\"'-12,50\""));
    EXPECT_EQ(plain, QStringLiteral("-12.50"));
}

TEST(CSV, WritesLines)
{
    struct Case { QStringList cells; QString comma; QString tab; };
    // A tab line uses no quotes: each tab or line break becomes one space, with CR LF as a single
    // break, so CR, CR LF, LF gives three. The guard comes after that, so a tab before =1 is
    // already a space and needs no apostrophe, while the comma line keeps the tab and guards it.
    const Case cases[] = {
        {{}, "", ""},
        {{""}, "", ""},
        {{"", ""}, ",", "\t"},
        {{"a", "b c", " d", "=x", "-5"}, "a,b c,\" d\",'=x,-5", "a\tb c\t d\t'=x\t-5"},
        {{"x\r\ny", "a\tb"}, "\"x\r\ny\",a\tb", "x y\ta b"},
        {{"\r\r\n\n"}, "\"'\r\r\n\n\"", "   "},
        {{"a,b", "\"q\"", "=1+1", "-12,50"}, "\"a,b\",\"\"\"q\"\"\",'=1+1,\"'-12,50\"", "a,b\t\"q\"\t'=1+1\t'-12,50"},
        {{"\t=1"}, "'\t=1", " =1"},
        {{"@home"}, "'@home", "'@home"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSV::commaLine(c.cells), c.comma) << c.cells.join('|').toStdString();
        EXPECT_EQ(CSV::tabLine(c.cells), c.tab) << c.cells.join('|').toStdString();
    }
}

// Mutated byte strings through decode and parse: no crash, never a row of
// one empty cell; and written rows read back as they were.
TEST(CSV, SurvivesMutatedInput)
{
    const std::vector<QByteArray> seeds = {
        "a,b,c\r\n1,2,3\r\n",
        "\xEF\xBB\xBF" "name;email\n\"Smith, J\";j@x\n",
        "x\t\"y\"\"z\"\n\n  \"q\" r\n",
        "\"open,\nline\r\nmore",
        "caf\xC3\xA9,\xE9t\xE9,\x80\x9D\n",
        "e\xCC\x81,\xE2\x80\xA8,\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\r",
    };
    const QByteArray alphabet("\",;\t\r\n \xEF\xBB\xBF\xC3\xA9\x80\x81\xCC\x81\xE2\x80\xA8\xF0\x9F\x91\x8D" "ab0=-", 33);
    // A fixed seed gives the same inputs on repeated runs of one build, so a failure can be
    // reproduced.
    std::mt19937 random(20260307);
    // Draws from 0 to n - 1, so n must be at least 1. Positions are drawn from the size plus one,
    // which works for an empty array and lets an insertion land at the end.
    auto below = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random)); };

    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = seeds[below(qsizetype(seeds.size()))];
        for (int edits = int(below(6)) + 1; edits > 0; --edits) {
            const qsizetype at = below(bytes.size() + 1);
            switch (below(4)) {
            case 0: bytes.insert(at, alphabet[below(alphabet.size())]); break;
            case 1: if (at < bytes.size()) bytes.remove(at, 1 + below(3)); break;
            case 2: if (at < bytes.size()) bytes[at] = char(below(256)); break;
            default: bytes.insert(at, bytes.mid(below(bytes.size() + 1), below(8))); break;
            }
        }
        const auto text = CSV::decode(bytes);
        // Odd bytes are no reason to fail, since Latin-1 has a character for any of them.
        ASSERT_TRUE(text) << bytes.toHex().toStdString();
        for (const std::optional<QString>& delimiter : {std::optional<QString>(), std::optional<QString>(";")}) {
            const Rows got = CSV::parse(*text, delimiter);
            for (const QStringList& row : got)
                ASSERT_FALSE(row.isEmpty() || (row.size() == 1 && row.front().isEmpty())) << bytes.toHex().toStdString();
        }
    }

    // Cells without guard characters and without edge blanks other than a space.
    const QStringList pieces = {"a", "b", "0", ",", ";", "\"", " ", "\t", "\r", "\n", "\r\n", u"\u00E9"_qs, u"\U0001F44D"_qs, u"\u2028"_qs};
    for (int round = 0; round < 2000; ++round) {
        QStringList row;
        for (qsizetype n = below(4) + 1; n > 0; --n) {
            QString cell;
            // One cell in four, on average, stays empty. In the others the first character is
            // never one the writer guards, and the last is never a tab, which the writer would
            // leave unquoted and parse would trim.
            if (below(4)) {
                cell = QStringList{"x", " ", "\"", ","}[below(4)];
                for (qsizetype k = below(6); k > 0; --k)
                    cell += pieces[below(pieces.size())];
                cell += QStringList{"y", " ", "\""}[below(3)];
            }
            row.append(cell);
        }
        // One empty cell is written as an empty line, which parse drops, so this row can't come
        // back.
        if (row.size() == 1 && row.front().isEmpty())
            continue;
        const QString line = CSV::commaLine(row);
        // The delimiter is given because semicolons or tabs inside the cells could mislead
        // detection.
        ASSERT_EQ(CSV::parse(line, QStringLiteral(",")), Rows{row}) << line.toStdString();
        // A tab line can't always be read back to the same cells, so only its shape is checked: n
        // cells must give n - 1 tabs and no line break.
        const QString tab = CSV::tabLine(row);
        ASSERT_FALSE(tab.contains(u'\r') || tab.contains(u'\n')) << tab.toStdString();
        ASSERT_EQ(tab.count(u'\t'), row.size() - 1) << tab.toStdString();
    }
}

} // namespace
