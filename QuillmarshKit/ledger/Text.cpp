/*
 * Classifies code points, trims and walks text by grapheme, and compares text regardless of how
 * its accents are encoded. Both trims share trimmedBy, which receives the character class as a
 * function; Graphemes does the stepping for the counting and listing functions. Trimmed and walked
 * pieces are views into the caller's text, which has to outlive them. ICU supplies the character
 * properties and the normalization, Qt the grapheme boundaries.
 */
#include "QuillmarshKit/ledger/Text.h"

#include "QuillmarshKit/ledger/Icu.h"

#include <QList>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace Text {

bool isSpaceOrTab(char32_t c)
{
    // Tab is a control character, not a space separator, so it needs its own test. The category
    // does include the no-break space.
    return c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isWhiteSpaceOrLineBreak(char32_t c)
{
    switch (c) {
    case U'\n': case U'\v': case U'\f': case U'\r': case U'\u0085': case U'\u2028': case U'\u2029':
        return true;
    default:
        return isSpaceOrTab(c);
    }
}

namespace {

// True only when the whole grapheme is in the class. A space carrying a combining accent is one
// grapheme but not all blank, so trimming keeps it.
bool allOf(QStringView character, bool (*inClass)(char32_t))
{
    for (char32_t c : character.toUcs4())
        if (!inClass(c))
            return false;
    return !character.isEmpty();
}

// The text must not be empty; trimmedBy checks that before calling.
char32_t lastCodePoint(QStringView text)
{
    const qsizetype n = text.size();
    if (n >= 2 && text[n - 1].isLowSurrogate() && text[n - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[n - 2], text[n - 1]);
    return text[n - 1].unicode();
}

} // namespace

char32_t firstCodePoint(QStringView text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text[0].unicode();
}

bool isAlphabetic(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC); }

bool isNumeric(char32_t c)
{
    // Wider than the digits 0 to 9: anything with a Unicode numeric type counts, such as ½ or a
    // Roman numeral character.
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

namespace {

QStringView trimmedBy(QStringView text, bool (*inClass)(char32_t))
{
    // Most fields have no blank at either edge; skip the boundary search then.
    const bool leading = !text.isEmpty() && inClass(firstCodePoint(text));
    const bool trailing = !text.isEmpty() && inClass(lastCodePoint(text));
    if (!leading && !trailing)
        return text;

    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype begin = 0;
    if (leading) {
        // The finder returns -1 once past the end, which ends the loop for text that is blank
        // throughout.
        for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
            if (!allOf(text.sliced(begin, end - begin), inClass))
                break;
            begin = end;
        }
    }
    qsizetype end = text.size();
    if (trailing) {
        finder.toEnd();
        // Stops at `begin`, so the two trims cannot overlap. For " a " the leading pass sets begin
        // to 1, this one sets end to 2, and "a" remains. For two spaces begin is already 2, the
        // loop does not run, and the result is an empty view.
        for (qsizetype start = finder.toPreviousBoundary(); start >= begin; start = finder.toPreviousBoundary()) {
            if (!allOf(text.sliced(start, end - start), inClass))
                break;
            end = start;
            if (start == begin)
                break;
        }
    }
    return end > begin ? text.sliced(begin, end - begin) : QStringView();
}

} // namespace

QStringView trimSpacesAndTabs(QStringView text) { return trimmedBy(text, isSpaceOrTab); }

QStringView trimWhiteSpace(QStringView text) { return trimmedBy(text, isWhiteSpaceOrLineBreak); }

QStringView Graphemes::next()
{
    const qsizetype size = m_text.size();
    if (m_position >= size)
        return {};
    const qsizetype start = m_position;
    const char16_t c = m_text[start].unicode();
    qsizetype end;
    // An ASCII character followed by another ASCII one, or by nothing, is a grapheme by itself,
    // except for CR LF. Before a non-ASCII character the finder has to decide, as that may be a
    // combining mark.
    if (c < 0x80 && (start + 1 == size || (m_text[start + 1].unicode() < 0x80 && !(c == u'\r' && m_text[start + 1] == u'\n')))) {
        end = start + 1;
    } else {
        if (!m_finder)
            m_finder.emplace(QTextBoundaryFinder::Grapheme, m_text.data(), size);
        // The ASCII path advances without the finder, so its position may be stale and is set each
        // time.
        m_finder->setPosition(start);
        end = m_finder->toNextBoundary();
        // With no further boundary the rest is taken as one piece, so each step advances and the
        // loops over the text end.
        if (end <= start)
            end = size;
    }
    m_position = end;
    return m_text.sliced(start, end - start);
}

qsizetype graphemeCount(QStringView text)
{
    Graphemes graphemes(text);
    qsizetype count = 0;
    while (!graphemes.atEnd()) {
        graphemes.next();
        ++count;
    }
    return count;
}

QList<QStringView> graphemes(QStringView text)
{
    QList<QStringView> result;
    Graphemes walker(text);
    while (!walker.atEnd())
        result.append(walker.next());
    return result;
}

QStringView firstGrapheme(QStringView text) { return Graphemes(text).next(); }

bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

namespace {

const icu::Normalizer2& nfc()
{
    // Looked up once and kept; ICU owns the instance, so it must not be deleted.
    static const icu::Normalizer2* instance = [] {
        UErrorCode status = U_ZERO_ERROR;
        return icu::Normalizer2::getNFCInstance(status);
    }();
    return *instance;
}

} // namespace

icu::UnicodeString composed(QStringView text)
{
    const icu::UnicodeString alias = Icu::alias(text);
    UErrorCode status = U_ZERO_ERROR;
    if (nfc().quickCheck(alias, status) == UNORM_YES && U_SUCCESS(status))
        return alias;
    // ICU functions do nothing when handed a failed status, so it is cleared before the second
    // call.
    status = U_ZERO_ERROR;
    icu::UnicodeString result = nfc().normalize(alias, status);
    return U_SUCCESS(status) ? result : alias;
}

bool canonicallyEqual(QStringView a, QStringView b)
{
    if (a == b)
        return true;
    // Normalization leaves ASCII unchanged, so two differing ASCII texts cannot match. Both sides
    // must be ASCII for this shortcut: the Kelvin sign U+212A normalizes to a plain "K".
    if (isAscii(a) && isAscii(b))
        return false;
    return composed(a) == composed(b);
}

} // namespace Text
