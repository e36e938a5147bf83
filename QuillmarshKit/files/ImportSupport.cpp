/*
 * Gives imports text matching, header keys and consignor code numbering. Equality and the position
 * index both compare through foldCase, so they agree on which texts match, while header keys are
 * lowercased and filtered instead. GeneratedCodes parses its starting number once and then counts
 * in its digit string, so each take changes what the next returns.
 */
#include "QuillmarshKit/files/ImportSupport.h"

#include "QuillmarshKit/ledger/Text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <limits>

namespace ImportSupport {

QString foldCase(QStringView text)
{
    // ASCII folds to its lower case; most codes and names are ASCII.
    if (Text::isAscii(text)) {
        QString folded = text.toString();
        for (QChar& c : folded)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + 32);
        return folded;
    }
    const auto* source = reinterpret_cast<const UChar*>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    // Full folding grows a text at most threefold.
    QString folded(text.size() * 3 + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written = u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()),
                                          source, length, U_FOLD_CASE_DEFAULT, &status);
    // On overflow ICU still reports the length needed, so the second call fits; the status is
    // cleared first because ICU does nothing when handed a failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        folded.resize(written);
        status = U_ZERO_ERROR;
        u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()), source, length,
                      U_FOLD_CASE_DEFAULT, &status);
    }
    if (U_FAILURE(status))
        return text.toString();
    folded.resize(written);
    return folded;
}

bool equalIgnoringCase(QStringView a, QStringView b) { return foldCase(a) == foldCase(b); }

QString headerKey(QStringView cell, bool numbersAndHash)
{
    const QString lowered = cell.toString().toLower();
    QString key;
    key.reserve(lowered.size());
    Text::Graphemes characters(lowered);
    while (!characters.atEnd()) {
        const QStringView c = characters.next();
        const char32_t first = Text::firstCodePoint(c);
        // The whole grapheme is kept or dropped, so accents stay with their letter: "Lot #2" gives
        // "lot", or "lot#2" with numbersAndHash.
        if (Text::isAlphabetic(first) || (numbersAndHash && (Text::isNumeric(first) || c == u"#")))
            key.append(c);
    }
    return key;
}

GeneratedCodes::GeneratedCodes(QStringView nextConsignorCode)
{
    qint64 number = 0;
    bool any = false;
    bool usable = true;
    for (char32_t c : nextConsignorCode.toUcs4()) {
        if (!Text::isNumeric(c))
            continue;
        any = true;
        if (c < U'0' || c > U'9') {
            usable = false;
            break;
        }
        const int digit = int(c - U'0');
        // Tested before multiplying, since signed overflow is undefined: after 922337203685477580
        // a 7 still fits, an 8 does not.
        if (number > (std::numeric_limits<qint64>::max() - digit) / 10) {
            usable = false;
            break;
        }
        number = number * 10 + digit;
    }
    m_digits = QString::number(any && usable ? number : 101);
}

QString GeneratedCodes::take()
{
    QString code = QStringLiteral("C-") + m_digits;
    qsizetype i = m_digits.size() - 1;
    // Trailing nines turn to zero and the digit before them goes up: 199 becomes 200, and 999 runs
    // out of digits and becomes 1000.
    for (; i >= 0 && m_digits[i] == u'9'; --i)
        m_digits[i] = u'0';
    if (i >= 0)
        m_digits[i] = QChar(m_digits[i].unicode() + 1);
    else
        m_digits.prepend(u'1');
    return code;
}

void FirstByFoldedText::add(QStringView text, qsizetype position)
{
    QString key = foldCase(text);
    // Checked first because QHash::insert would overwrite the earlier position.
    if (!m_first.contains(key))
        m_first.insert(std::move(key), position);
}

std::optional<qsizetype> FirstByFoldedText::find(QStringView text) const
{
    const auto it = m_first.constFind(foldCase(text));
    if (it == m_first.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace ImportSupport
