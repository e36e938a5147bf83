/*
 * One test, balance below zero, settles the colour and wording here, so a caption and tint made
 * from the same balance cannot disagree.
 */
#include "Quillmarsh/consignors/ConsignorBalance.h"

#include "Quillmarsh/shell/Palette.h"

#include "QuillmarshKit/ledger/Money.h"

#include <QCoreApplication>

namespace ConsignorBalance {

// Strictly below zero: a balance of exactly 0 counts as due to the consignor and gets blue.
bool owesHouse(const Decimal& balance) { return balance < Decimal(); }

QColor tint(const Decimal& balance) { return tint(owesHouse(balance)); }

QColor tint(bool owesHouse) { return owesHouse ? Palette::red() : Palette::blue(); }

QString caption(const Decimal& balance)
{
    return owesHouse(balance) ? QCoreApplication::translate("ConsignorBalance", "Owes the house")
                              : QCoreApplication::translate("ConsignorBalance", "Balance due");
}

QString amountText(const Decimal& balance, const QString& currency, const QLocale& locale)
{
    // A balance of -25 is negated and formatted as 25, so the caption or tint beside it must tell
    // the direction.
    return Money::format(owesHouse(balance) ? -balance : balance, currency, locale);
}

QString badgeText(const Decimal& balance, const QString& currency, const QLocale& locale)
{
    return Money::format(balance, currency, locale);
}

QString badgeDescription(const Decimal& balance, const QString& amount)
{
    return owesHouse(balance) ? QCoreApplication::translate("ConsignorBalance", "Owes %1").arg(amount)
                              : QCoreApplication::translate("ConsignorBalance", "Due %1").arg(amount);
}

} // namespace ConsignorBalance
