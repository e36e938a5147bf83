/*
 * Finds text by words, so that "cafe" finds "Café". A query is split into words, each word and the
 * searched text are brought to the same comparison form, and each word is then looked for as a
 * plain substring. matches() runs that whole path, while containsAll() is its last step for
 * callers that already hold folded strings. It compares without folding, so an unfolded argument
 * can miss.
 */
#include "QuillmarshKit/ledger/WordSearch.h"

#include "QuillmarshKit/ledger/Icu.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

namespace WordSearch {

QStringList words(QStringView query)
{
    QStringList result;
    qsizetype start = -1;
    // Runs one step past the end, which counts as a space and closes the last word: "a bc" yields
    // "bc" at i = 4.
    for (qsizetype i = 0; i <= query.size(); ++i) {
        const bool space = i == query.size() || query[i].isSpace();
        if (space && start >= 0) {
            result.append(query.mid(start, i - start).toString());
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return result;
}

QString fold(QStringView text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text.toString().toCaseFolded();
    const icu::UnicodeString source = Icu::alias(text);
    const icu::UnicodeString decomposed = nfd->normalize(source, status);
    icu::UnicodeString stripped;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        // Only after decomposition is é an e plus a separate mark that can be dropped.
        if (u_charType(c) != U_NON_SPACING_MARK)
            stripped.append(c);
        i += U16_LENGTH(c);
    }
    stripped.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString composed = nfc->normalize(stripped, status);
    if (U_FAILURE(status))
        return text.toString().toCaseFolded();
    return Icu::toQString(composed);
}

QStringList foldedWords(QStringView query)
{
    QStringList result = words(query);
    for (QString& word : result)
        word = fold(word);
    return result;
}

bool containsAll(const QStringList& foldedWords, QStringView foldedText)
{
    for (const QString& word : foldedWords)
        if (!foldedText.contains(word))
            return false;
    return true;
}

bool matches(QStringView query, QStringView searchedText)
{
    const QStringList folded = foldedWords(query);
    // A blank query matches everything, and the text need not be folded.
    if (folded.isEmpty())
        return true;
    return containsAll(folded, fold(searchedText));
}

} // namespace WordSearch
