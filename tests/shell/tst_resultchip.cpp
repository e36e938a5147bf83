/*
 * Checks the small label that tells how a lot ended: its words, its symbol and its tint.
 * ResultChip::content works these out from a lot and a wording, and the tests compare that result
 * first on its own and then as the widget shows it. The outcome's words come from the wording's
 * callback, while the chip adds the price in the wording's currency and locale. The last test
 * compares the widget with the same content painted directly into an image, pixel by pixel.
 */
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/ResultChip.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/Symbols.h"

#include <QPainter>
#include <QtTest>

namespace {

// Stands in for the application's wording, which lives above the shell.
QString label(const Outcome& outcome)
{
    // Has no default case, so a compiler can point out a kind that is added to Outcome but not
    // given words here.
    switch (outcome.kind) {
    case Outcome::Kind::sold: return QStringLiteral("Sold");
    // A lot marked sold for less than its reserve arrives here too, as passed with belowReserve
    // set.
    case Outcome::Kind::passed: return outcome.belowReserve ? QStringLiteral("Under reserve") : QStringLiteral("Passed");
    case Outcome::Kind::boughtBack: return QStringLiteral("Bought back");
    case Outcome::Kind::pending: return QStringLiteral("No result");
    case Outcome::Kind::withdrawn: return QStringLiteral("Withdrawn");
    }
    return {};
}

// Members in order: the words for an outcome, the currency code and the locale that formats the
// price.
const ResultChip::Wording dollars{label, QStringLiteral("USD"), QLocale(QLocale::English, QLocale::UnitedStates)};

// Sets just the members these tests vary and leaves the rest of the lot at its defaults.
Lot lotWith(LotStatus status, std::optional<Decimal> hammer, std::optional<Decimal> reserve = std::nullopt)
{
    Lot lot;
    lot.status = status;
    lot.hammer = hammer;
    lot.reserve = reserve;
    return lot;
}

} // namespace

// Lets a Lot travel in a QVariant, which a test data column needs.
Q_DECLARE_METATYPE(Lot)

class ResultChipTest : public QObject
{
    Q_OBJECT

private slots:
    void eachOutcomeHasItsWordsSymbolAndTint_data();
    void eachOutcomeHasItsWordsSymbolAndTint();
    void followsTheLotAndTheCurrency();
    void paintsTheSameInACellAsAWidget();
};

void ResultChipTest::eachOutcomeHasItsWordsSymbolAndTint_data()
{
    QTest::addColumn<Lot>("lot");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QColor>("tint");

    const QColor secondary = Style::secondary();
    QTest::newRow("sold") << lotWith(LotStatus::sold, Decimal(1250)) << "Sold $1,250.00" << "checkmark.circle.fill"
                          << Palette::green();
    // A price equal to the reserve meets it: 300 against 300 is sold, while 250 in the next row is
    // not.
    QTest::newRow("sold at the reserve") << lotWith(LotStatus::sold, Decimal(300), Decimal(300)) << "Sold $300.00"
                                         << "checkmark.circle.fill" << Palette::green();
    QTest::newRow("sold below the reserve") << lotWith(LotStatus::sold, Decimal(250), Decimal(300)) << "Under reserve"
                                            << "arrow.down.to.line" << Palette::amber();
    // A sale needs a price to count, so the status alone gives "No result".
    QTest::newRow("sold without a price") << lotWith(LotStatus::sold, std::nullopt) << "No result" << "clock"
                                          << secondary;
    // Zero is treated like a missing price.
    QTest::newRow("sold at 0") << lotWith(LotStatus::sold, Decimal(0)) << "No result" << "clock" << secondary;
    // 4005 with exponent -1 is 400.5, and the chip fills it up to two decimals.
    QTest::newRow("bought back") << lotWith(LotStatus::boughtBack, Decimal::fromParts(4005, -1)) << "Bought back $400.50"
                                 << "arrow.uturn.backward.circle" << Palette::blue();
    // The high bid is never shown.
    QTest::newRow("passed with a high bid") << lotWith(LotStatus::passed, Decimal(180)) << "Passed" << "minus.circle"
                                            << Palette::amber();
    QTest::newRow("passed under the reserve") << lotWith(LotStatus::passed, Decimal(180), Decimal(200))
                                              << "Under reserve" << "arrow.down.to.line" << Palette::amber();
    // The 99 already entered has no effect while the lot is pending.
    QTest::newRow("pending") << lotWith(LotStatus::pending, Decimal(99)) << "No result" << "clock" << secondary;
    QTest::newRow("withdrawn") << lotWith(LotStatus::withdrawn, std::nullopt) << "Withdrawn" << "xmark.circle"
                               << Palette::amber();
}

void ResultChipTest::eachOutcomeHasItsWordsSymbolAndTint()
{
    QFETCH(Lot, lot);
    QFETCH(QString, text);
    QFETCH(QString, symbol);
    QFETCH(QColor, tint);

    const ResultChip::Content content = ResultChip::content(lot, dollars);
    QCOMPARE(content.text, text);
    QCOMPARE(content.symbol, symbol);
    QCOMPARE(content.tint, tint);
    // Two equal names could still both be unknown to the symbol set, and then nothing would be
    // drawn.
    QVERIFY(Symbols::has(symbol));

    ResultChip chip(lot, dollars);
    QCOMPARE(chip.shown(), content);
    QCOMPARE(chip.text(), text);
    QCOMPARE(chip.symbol(), std::optional(symbol));
    // A screen reader has to hear the same words that are shown.
    QCOMPARE(chip.accessibleName(), text);
}

void ResultChipTest::followsTheLotAndTheCurrency()
{
    Lot lot = lotWith(LotStatus::pending, std::nullopt);
    ResultChip chip(lot, dollars);
    // Taken before the lot changes, to be compared with the size of the longer text.
    const QSize pendingSize = chip.sizeHint();

    lot.status = LotStatus::sold;
    lot.hammer = Decimal::fromParts(12345, -1);
    chip.setLot(lot);
    QCOMPARE(chip.text(), "Sold $1,234.50");
    QCOMPARE(chip.tint(), Palette::green());
    // A size hint left at the old text would make a layout cut off the price.
    QVERIFY(chip.sizeHint().width() > pendingSize.width());

    // Changes just the currency: the chip must rebuild its text from the lot it already holds, and
    // the locale keeps the English separators.
    chip.setWording({label, QStringLiteral("EUR"), QLocale(QLocale::English, QLocale::UnitedStates)});
    QCOMPARE(chip.text(), "Sold €1,234.50");

    // The price is still set on the lot, so this also shows that a withdrawn lot does not display
    // it.
    lot.status = LotStatus::withdrawn;
    chip.setLot(lot);
    QCOMPARE(chip.text(), "Withdrawn");
    QCOMPARE(chip.symbol(), std::optional<QString>("xmark.circle"));
}

void ResultChipTest::paintsTheSameInACellAsAWidget()
{
    const Lot lot = lotWith(LotStatus::boughtBack, Decimal(400));
    ResultChip chip(lot, dollars);
    chip.resize(chip.sizeHint());
    // A table cell has no widget to ask, so the size computed from the text alone must agree with
    // the widget's.
    QCOMPARE(Chip::sizeFor(chip.text(), true), chip.sizeHint());

    QImage widget(chip.size(), QImage::Format_ARGB32_Premultiplied);
    widget.fill(Qt::white);
    // DrawChildren without DrawWindowBackground leaves the white fill behind the chip, as it is in
    // the cell image.
    chip.render(&widget, {}, {}, QWidget::DrawChildren);

    // Larger than the chip, which is then painted away from the corner, so painting that ignores
    // the rectangle's origin would show.
    QImage cell(chip.size() + QSize(20, 10), QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&cell);
        const ResultChip::Content content = chip.shown();
        Chip::paint(painter, QRect(QPoint(20, 10), chip.size()), content.text, content.symbol, content.tint, 1);
    }
    QCOMPARE(cell.copy(QRect(QPoint(20, 10), chip.size())), widget);
}

QTEST_MAIN(ResultChipTest)
#include "tst_resultchip.moc"
