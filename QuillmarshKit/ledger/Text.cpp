#include "QuillmarshKit/ledger/Text.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <memory>

namespace Text {

bool isSpaceOrTab(char32_t c)
{
    return c == u'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

QStringView trimSpacesAndTabs(QStringView text)
{
    // Every Zs character is in the BMP, so code units suffice.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text[begin].unicode()))
        ++begin;
    while (end > begin && isSpaceOrTab(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

bool isAlphabetic(char32_t c)
{
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool isNumeric(char32_t c)
{
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

char32_t firstCodePoint(QStringView text)
{
    if (text.isEmpty())
        return 0;
    if (text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text[0].unicode();
}

namespace {

// Only when ICU has no break rules: one code point per character.
QList<QStringView> codePoints(QStringView text)
{
    QList<QStringView> result;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        result.append(text.sliced(i, n));
        i += n;
    }
    return result;
}

} // namespace

QList<QStringView> graphemes(QStringView text)
{
    QList<QStringView> result;
    if (text.isEmpty())
        return result;
    // Creating an iterator loads rule data; keep one per thread.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            it.reset();
        return it;
    }();
    if (!iterator)
        return codePoints(text);
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUChars(nullptr, reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
    iterator->setText(ut, status);
    if (U_FAILURE(status)) {
        utext_close(ut);
        return codePoints(text);
    }
    qsizetype start = iterator->first();
    for (qsizetype end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next()) {
        result.append(text.sliced(start, end - start));
        start = end;
    }
    utext_close(ut);
    return result;
}

} // namespace Text
