#include "QuillmarshKit/ledger/Money.h"

#include "QuillmarshKit/ledger/Icu.h"
#include "QuillmarshKit/ledger/Text.h"

#include <unicode/currunit.h>
#include <unicode/numberformatter.h>

#include <array>
#include <string>

namespace Money {

Decimal round(const Decimal& amount) { return amount.rounded(2); }

// Rounded once, from the exact product: a 38-digit intermediate would round twice.
Decimal percent(const Decimal& amount, const Decimal& rate) { return amount.shifted(-2).timesRounded(rate, 2); }

QString format(const Decimal& amount, const QString& currencyCode, const QLocale& locale)
{
    const QString code = currencyCode.isEmpty() ? QStringLiteral("USD") : currencyCode;
    // Building a formatter costs far more than using one; screens format
    // many amounts in a row with the same locale and currency.
    struct Cached {
        QString key;
        std::optional<icu::number::LocalizedNumberFormatter> formatter;
    };
    thread_local Cached cache;
    const QString key = locale.name() + u'|' + code;
    if (!cache.formatter || cache.key != key) {
        UErrorCode status = U_ZERO_ERROR;
        icu::CurrencyUnit unit(reinterpret_cast<const char16_t*>(code.utf16()), status);
        if (U_FAILURE(status) || code.size() != 3) {
            // Not a currency code ICU can take: the amount with the code beside it.
            return plain(amount) + u' ' + code;
        }
        cache.formatter = icu::number::NumberFormatter::withLocale(Icu::locale(locale))
                              .unit(unit)
                              .roundingMode(UNUM_ROUND_HALFUP)
                              .sign(UNUM_SIGN_NEGATIVE);
        cache.key = key;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::string digits = amount.toPlain();
    const auto formatted = cache.formatter->formatDecimal(icu::StringPiece(digits), status);
    const icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status))
        return plain(amount) + u' ' + code;
    return Icu::toQString(text);
}

QString plain(const Decimal& amount)
{
    const Decimal cents = round(amount);
    const Decimal whole = cents.rounded(0);
    if (whole == cents)
        return QString::fromStdString(whole.toPlain());
    std::string text = cents.toPlain();
    const auto point = text.find('.');
    if (point != std::string::npos && text.size() - point == 2)
        text.push_back('0');
    return QString::fromStdString(text);
}

std::optional<Decimal> parse(QStringView input)
{
    // 1. Trim white space and line breaks.
    QString text = Text::trimWhiteSpace(input).toString();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;

    // 2. Parentheses mean negative.
    if (text.size() >= 2 && text.startsWith(u'(') && text.endsWith(u')')) {
        text = text.mid(1, text.size() - 2);
        negative = true;
    }
    // 3. A leading minus flips the sign.
    if (text.startsWith(u'-')) {
        text.remove(0, 1);
        negative = !negative;
    }
    // 4. Currency signs, spaces and apostrophes used as grouping.
    static constexpr std::array<char16_t, 8> removed = {
        u'$', u'\u20AC', u'\u00A3', u'\u00A5', u' ', u'\u00A0', u'\u202F', u'\''};
    text.removeIf([](QChar c) {
        for (char16_t r : removed)
            if (c.unicode() == r)
                return true;
        return false;
    });
    // 5. Currency codes, only at the start or the end.
    static const std::array<QString, 6> codes = {
        QStringLiteral("USD"), QStringLiteral("CAD"), QStringLiteral("EUR"),
        QStringLiteral("GBP"), QStringLiteral("AUD"), QStringLiteral("MXN")};
    for (const QString& code : codes) {
        const QString upper = text.toUpper();
        if (upper.startsWith(code) || upper.endsWith(code))
            text = QString(upper).remove(code);
    }
    // 6. A minus may also stand after a sign or a code.
    if (text.startsWith(u'-')) {
        text.remove(0, 1);
        negative = !negative;
    }
    // 7.
    if (text.isEmpty())
        return std::nullopt;

    // 8. Which mark is the decimal mark.
    const qsizetype commas = text.count(u',');
    const qsizetype dots = text.count(u'.');
    if (commas >= 1 && dots >= 1) {
        if (text.lastIndexOf(u'.') > text.lastIndexOf(u',')) {
            text.remove(u',');
        } else {
            text.remove(u'.');
            text.replace(u',', u'.');
        }
    } else if (commas == 1) {
        const qsizetype after = text.size() - 1 - text.indexOf(u',');
        if (after == 1 || after == 2)
            text.replace(u',', u'.');
        else
            text.remove(u',');
    } else if (commas >= 2) {
        text.remove(u',');
    } else if (dots >= 2) {
        text.remove(u'.');
    }

    // 9. Only ASCII digits and dots may remain, with at least one digit.
    bool anyDigit = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            anyDigit = true;
        else if (u != u'.')
            return std::nullopt;
    }
    if (!anyDigit)
        return std::nullopt;

    // 10. The longest leading number, read with "." as the decimal mark.
    std::string number;
    bool seenPoint = false;
    for (QChar c : text) {
        if (c == u'.') {
            if (seenPoint)
                break;
            seenPoint = true;
        }
        number.push_back(char(c.unicode()));
    }
    std::optional<Decimal> value = Decimal::fromText(number);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

} // namespace Money
