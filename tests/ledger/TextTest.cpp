/*
 * Checks that trimming and counting work on user-perceived characters rather than UTF-16 units,
 * and that comparison takes canonically equivalent spellings as equal. Each test walks its own
 * table and prints the input of a failing row.
 */
#include "QuillmarshKit/ledger/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Text, TrimsEachClassOfWholeCharacters)
{
    struct Case { const char16_t* in; const char16_t* spacesAndTabs; const char16_t* whiteSpace; };
    // The two trims differ on line breaks. In "\r\n a \r\n" the outermost characters are line
    // breaks, so trimming spaces and tabs stops at once and changes nothing, while trimming white
    // space leaves "a".
    const Case cases[] = {
        {u" a ", u"a", u"a"},
        {u"\u00A0\u3000a b\t\u202F", u"a b", u"a b"},
        {u"\na\n", u"\na\n", u"a"},
        {u"\r\n a \r\n", u"\r\n a \r\n", u"a"},
        {u"\u0085\u2028a\u2029\v\f", u"\u0085\u2028a\u2029\v\f", u"a"},
        {u"  \t ", u"", u""},
        {u"", u"", u""},
        // a space carrying a combining mark is one character and not a space
        {u" \u0301a \u0301", u" \u0301a \u0301", u" \u0301a \u0301"},
        {u"  \u0301a", u" \u0301a", u" \u0301a"},
        // zero-width space and the byte-order mark are no space separators
        {u"\u200Ba\uFEFF", u"\u200Ba\uFEFF", u"\u200Ba\uFEFF"},
    };
    for (const Case& c : cases) {
        const QString in = QStringView(c.in).toString();
        EXPECT_EQ(Text::trimSpacesAndTabs(in).toString(), QStringView(c.spacesAndTabs).toString()) << in.toStdString();
        EXPECT_EQ(Text::trimWhiteSpace(in).toString(), QStringView(c.whiteSpace).toString()) << in.toStdString();
    }
}

TEST(Text, CountsUserPerceivedCharacters)
{
    struct Case { const char16_t* in; qsizetype count; const char16_t* first; };
    // CR then LF is one character, but LF then CR is two, so "\r\r\n" counts 2 and begins with a
    // lone "\r". Four regional indicators pair up into 2 flags.
    const Case cases[] = {
        {u"", 0, u""},
        {u"abc", 3, u"a"},
        {u"e\u0301x", 2, u"e\u0301"},
        {u"\r\n", 1, u"\r\n"},
        {u"\n\r", 2, u"\n"},
        {u"\r\r\n", 2, u"\r"},
        {u"a\U0001F44D\U0001F3FDb", 3, u"a"},
        {u"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1, u"\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {u"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 2, u"\U0001F1E9\U0001F1EA"},
        {u"=\u0301", 1, u"=\u0301"},
    };
    for (const Case& c : cases) {
        const QString in = QStringView(c.in).toString();
        EXPECT_EQ(Text::graphemeCount(in), c.count) << in.toStdString();
        EXPECT_EQ(Text::firstGrapheme(in).toString(), QStringView(c.first).toString()) << in.toStdString();
    }
}

TEST(Text, ComparesByCanonicalEquivalence)
{
    struct Case { const char16_t* a; const char16_t* b; bool equal; };
    // U+037E and U+212B normalise to the semicolon and to U+00C5, so these rows are equal with no
    // combining mark involved.
    const Case cases[] = {
        {u"\u00E9", u"e\u0301", true},
        {u";", u"\u037E", true},
        {u"\u212B", u"\u00C5", true},
        {u"e", u"\u00E9", false},
        {u",", u";", false},
        {u"", u"", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text::canonicallyEqual(QStringView(c.a), QStringView(c.b)), c.equal)
            << QStringView(c.a).toString().toStdString();
}

} // namespace
