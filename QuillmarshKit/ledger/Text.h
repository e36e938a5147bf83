#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <unicode/unistr.h>

#include <optional>

// Text as user-perceived characters (extended grapheme clusters, CR LF being
// one), and the two classes of characters that fields are trimmed of.
namespace Text {

// TAB and every space separator (general category Zs).
bool isSpaceOrTab(char32_t c);
// Those plus LF, VT, FF, CR, U+0085, U+2028 and U+2029.
bool isWhiteSpaceOrLineBreak(char32_t c);

// Trims whole characters only: a space carrying a combining mark is no space.
QStringView trimSpacesAndTabs(QStringView text);
QStringView trimWhiteSpace(QStringView text);

// Walks a text one character at a time; the text must outlive the walker.
class Graphemes
{
public:
    explicit Graphemes(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_position >= m_text.size(); }
    // The next character; empty at the end.
    QStringView next();

private:
    QStringView m_text;
    qsizetype m_position = 0;
    // Built only when the text leaves ASCII, where every unit but CR LF is a character.
    std::optional<QTextBoundaryFinder> m_finder;
};

qsizetype graphemeCount(QStringView text);
QList<QStringView> graphemes(QStringView text);
// Empty for the empty text.
QStringView firstGrapheme(QStringView text);

bool isAscii(QStringView text);

// The first code point of a text; 0 for an empty text.
char32_t firstCodePoint(QStringView text);

// The Alphabetic property, and a numeric type other than none (digits of any
// script, and numerals such as U+4E09).
bool isAlphabetic(char32_t c);
bool isNumeric(char32_t c);

// The canonical composition (NFC) of a text. A text already composed is
// returned as an alias of itself, so the text must outlive the result.
icu::UnicodeString composed(QStringView text);

// Canonical equivalence: a precomposed é equals e followed by U+0301.
bool canonicallyEqual(QStringView a, QStringView b);

} // namespace Text
