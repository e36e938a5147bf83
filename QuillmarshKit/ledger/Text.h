#pragma once

#include <QList>
#include <QStringView>

// Small Unicode helpers shared by the ledger and the file formats.
namespace Text {

// The tab and every space separator (general category Zs).
bool isSpaceOrTab(char32_t c);

// Trims only spaces and tabs; line breaks stay.
QStringView trimSpacesAndTabs(QStringView text);

// The Alphabetic property and a numeric type other than none (digits of any
// script, and also numerals such as U+4E09).
bool isAlphabetic(char32_t c);
bool isNumeric(char32_t c);

// The first code point of a text; 0 for an empty text.
char32_t firstCodePoint(QStringView text);

// User-perceived characters (extended grapheme clusters; CR LF is one).
QList<QStringView> graphemes(QStringView text);

} // namespace Text
