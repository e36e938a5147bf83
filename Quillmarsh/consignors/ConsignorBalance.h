#pragma once

#include "QuillmarshKit/ledger/Decimal.h"

#include <QColor>
#include <QLocale>
#include <QString>

// How the consignor screens show a balance, an account's net less what was
// paid over all sales. Above 0 the house owes the consignor (blue, "Balance
// due"); below 0 the consignor owes the house (red, "Owes the house"), shown
// as its magnitude wherever it is worded and with its sign only in the
// list's badge. Amounts are currency text in `currency` for `locale`.
namespace ConsignorBalance {

bool owesHouse(const Decimal& balance);
QColor tint(const Decimal& balance);
// The same for a balance already judged with owesHouse.
QColor tint(bool owesHouse);
// "Owes the house" below 0, else "Balance due".
QString caption(const Decimal& balance);
// The magnitude, never negative.
QString amountText(const Decimal& balance, const QString& currency, const QLocale& locale);

// The list's badge: the balance with its sign, and what a screen reader
// says instead ("Owes $25.00", "Due $25.00") given the amountText.
QString badgeText(const Decimal& balance, const QString& currency, const QLocale& locale);
QString badgeDescription(const Decimal& balance, const QString& amountText);

} // namespace ConsignorBalance
