// Decimal.h before any Qt header, in a file moc reads: the order a sorter
// gives. This file building at all is most of the test.
#include "QuillmarshKit/ledger/Decimal.h"

#include <QObject>

#include <gtest/gtest.h>

#include <optional>

namespace {

class AmountSource : public QObject
{
    Q_OBJECT

signals:
    void amountChanged(const std::optional<Decimal>& amount);
};

TEST(MocOrder, ClassAfterDecimalHasItsMetaObject)
{
    AmountSource source;
    EXPECT_STREQ(source.metaObject()->className(), "AmountSource");
    std::optional<Decimal> received;
    QObject::connect(&source, &AmountSource::amountChanged, [&](const std::optional<Decimal>& amount) { received = amount; });
    emit source.amountChanged(Decimal::fromText("12.50"));
    EXPECT_EQ(received, Decimal::fromText("12.50"));
}

} // namespace

#include "MocOrderTest.moc"
