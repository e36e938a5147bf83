#pragma once

#include "QuillmarshKit/ledger/Decimal.h"

#include <QLocale>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>

// The money rules. Amounts are exact decimals in the house currency; rates
// are percent numbers (25 means 25 %). Every computed amount is rounded once,
// to the cent, where it is worked out.
namespace Money {

// 0 plus every element in order; never rounded.
template <typename Range>
Decimal sum(const Range& amounts)
{
    Decimal total;
    for (const Decimal& amount : amounts)
        total += amount;
    return total;
}
inline Decimal sum(std::initializer_list<Decimal> amounts) { return sum<std::initializer_list<Decimal>>(amounts); }

// To the cent, halves away from zero.
Decimal round(const Decimal& amount);

// amount × rate ÷ 100, rounded once.
Decimal percent(const Decimal& amount, const Decimal& rate);

// Currency text for display: symbol, grouping and decimals from the locale
// and the currency code ("USD" when empty). The exact value goes to the
// formatter; no floating point.
QString format(const Decimal& amount, const QString& currencyCode, const QLocale& locale);

// File text: rounded to the cent, no decimals when whole, else exactly two.
QString plain(const Decimal& amount);

// Lenient reading of typed or imported money; nothing when it cannot be read.
// Independent of the process and user locale.
std::optional<Decimal> parse(QStringView text);

} // namespace Money
