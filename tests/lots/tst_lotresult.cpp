/*
 * Drives the result section of the lot editor through its real widgets and compares what it shows
 * with what the model stores and what the undo stack counts. Each test builds its own rig, whose
 * callback sets up the lot, then opens the editor, and only after that reads or works the widgets.
 * Changes come either from the widgets, as a user makes them, or straight from the model. After a
 * change of the model, settle() has to run before the widgets are read again.
 */
#include "testsupport/widgets/EditorRig.h"

#include "Quillmarsh/lots/LotResultSection.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/ResultChip.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QComboBox>
#include <QLabel>

// The test table carries its values as QVariants, so a column of LotStatus needs the type known to
// Qt's meta-type system. The macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(LotStatus)

namespace {

// A plain 20 % commission and no fees; a buy-back pays 10 flat.
ContractTerms plainTerms()
{
    ContractTerms terms;
    // In percent: a hammer of 500 gives a commission of 100.
    terms.commission.rate = 20;
    // Flat means the 10 does not grow with the hammer; a lot bought back at 500 still costs the
    // consignor 10.
    terms.buyBack = BuyBackRule{BuyBackRule::Basis::flat, Decimal(10)};
    return terms;
}

// A lot of a consignor on plain terms in a sale with a 25 % buyer's premium.
struct ResultRig : EditorRig
{
    // The base is built first, so model, lot and sale are there when the body ties them to the new
    // consignor and the premium.
    explicit ResultRig(const std::function<void(Lot&)>& edit = {})
        : EditorRig(edit)
    {
        const Consignor consignor = books().consignor(QStringLiteral("Ann Lee"), QStringLiteral("A1"),
                                                      [](Consignor& c) { c.terms = plainTerms(); });
        SaleActions(model).updateLot(lot.id, [&](Lot& l) { l.consignorID = consignor.id; });
        model.editWithoutUndo([&](Library& library) {
            // The premium comes on top of the hammer and is paid by the buyer: 125 on 500, without
            // touching what the consignor nets.
            library.updateSale(sale.id, [](Sale& s) { s.premiumRate = 25; });
        });
    }

    // Looked up afresh on each call, as are the widgets below, so a test works with the widgets
    // present at that moment. The editor has to be open.
    LotResultSection* section() const { return editor->findChild<LotResultSection*>(); }
    QComboBox* status() const { return input<QComboBox>(QStringLiteral("Result")); }
    QComboBox* unsold() const { return input<QComboBox>(QStringLiteral("Unsold lot")); }
    MoneyField* price() const { return input<MoneyField>(QStringLiteral("Hammer price")); }
    // Found through the buddy and not through the text, because the text changes with the status:
    // "Hammer price" for a sold lot, "High bid (if any)" for a passed one. Without such a label
    // the result is an empty string.
    QString priceLabel() const
    {
        QLabel* label = nullptr;
        for (QLabel* candidate : section()->findChildren<QLabel*>())
            if (candidate->buddy() == price())
                label = candidate;
        return label ? label->text() : QString();
    }
    QString chip() const { return section()->findChild<ResultChip*>()->text(); }
    bool saysUnderReserve() const { return shows(caption(QStringLiteral("The high bid was under the reserve"))); }
    // Matches by prefix, so a test can give either the whole sentence or just its start; the first
    // match wins and null means none. Being found does not mean being visible, which is why
    // callers pass the result on to shows().
    StyledText* caption(const QString& start) const
    {
        for (StyledText* text : section()->findChildren<StyledText*>())
            if (text->text().startsWith(start))
                return text;
        return nullptr;
    }

    // Picked from the list, as the user does.
    void choose(QComboBox* picker, const QString& item)
    {
        const int index = picker->findText(item);
        // A missing item fails the test with its name as the message, but the macro returns from
        // this helper only; the calling test goes on.
        QVERIFY2(index >= 0, qPrintable(item));
        picker->setCurrentIndex(index);
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the
        // user, so it is sent by hand. Without it, a slot connected to that signal would not run.
        emit picker->activated(index);
        settle();
    }
};

// Flattens each row to one string so that a whole breakdown compares as a list and a failure names
// the differing line. The kind becomes a suffix: a net row of $400.00 reads "Consignor nets
// $400.00 (bold)", while a kind other than net or premium gets none.
QStringList linesOf(const QList<BreakdownRow>& rows)
{
    QStringList lines;
    for (const BreakdownRow& row : rows) {
        const char* kind = row.kind == BreakdownRow::Kind::net ? " (bold)"
                           : row.kind == BreakdownRow::Kind::premium ? " (secondary)"
                                                                       : "";
        lines << row.label + u' ' + row.amount + QString::fromLatin1(kind);
    }
    return lines;
}

} // namespace

class LotResultTest : public QObject
{
    Q_OBJECT

private slots:
    void breakdownLines_data();
    void breakdownLines();
    void breakdownIsShownAsListed();
    void recordingAResultIsOneStepOfTheModel();
    void typedHammerIsStoredToTheCent();
    void unsoldPickerAndRelistLines();
    void relistLineComesBackWithItsLot();
};

// Values are streamed in the order of the columns. An empty hammer or reserve stands for one that
// is not set, which is not the same as zero.
void LotResultTest::breakdownLines_data()
{
    QTest::addColumn<LotStatus>("status");
    QTest::addColumn<QString>("hammer");
    QTest::addColumn<QString>("reserve");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<bool>("underReserve");
    QTest::addColumn<bool>("unsold");

    // 20 % of 500 is 100, which leaves 400 for the consignor; the premium is 25 % of 500.
    QTest::newRow("sold")
        << LotStatus::sold << "500" << ""
        << QStringList{"Hammer $500.00", "Commission -$100.00", "Consignor nets $400.00 (bold)",
                       "Buyer’s premium (paid by the buyer) $125.00 (secondary)"}
        << "Sold $500.00" << false << false;
    // 500 is below the reserve of 800, so the lot counts as unsold although its status is sold: no
    // commission, no premium, a net of zero, and the unsold picker is shown.
    QTest::newRow("sold under the reserve")
        << LotStatus::sold << "500" << "800" << QStringList{"Consignor nets $0.00 (bold)"} << "Under reserve" << true
        << true;
    QTest::newRow("passed with a high bid under the reserve")
        << LotStatus::passed << "500" << "800" << QStringList{"Consignor nets $0.00 (bold)"} << "Under reserve"
        << true << true;
    // With no bid there is nothing to hold against the reserve, so the chip falls back to the
    // plain status.
    QTest::newRow("passed without a high bid")
        << LotStatus::passed << "" << "800" << QStringList{"Consignor nets $0.00 (bold)"} << "Passed" << false << true;
    QTest::newRow("passed without a reserve")
        << LotStatus::passed << "500" << "" << QStringList{"Consignor nets $0.00 (bold)"} << "Passed" << false << true;
    // The flat fee of 10 takes the place of the commission and turns the net negative, 0 - 10. The
    // premium is still listed, at 25 % of 500.
    QTest::newRow("bought back")
        << LotStatus::boughtBack << "500" << ""
        << QStringList{"Buy-back fee -$10.00", "Consignor nets -$10.00 (bold)",
                       "Buyer’s premium (paid by the buyer) $125.00 (secondary)"}
        << "Bought back $500.00" << false << false;
    QTest::newRow("no result") << LotStatus::pending << "" << "" << QStringList{"Consignor nets $0.00 (bold)"}
                               << "No result" << false << false;
    // Withdrawn offers the unsold picker like passed does, whereas a lot with no result yet does
    // not.
    QTest::newRow("withdrawn") << LotStatus::withdrawn << "" << "" << QStringList{"Consignor nets $0.00 (bold)"}
                               << "Withdrawn" << false << true;
}

void LotResultTest::breakdownLines()
{
    QFETCH(LotStatus, status);
    QFETCH(QString, hammer);
    QFETCH(QString, reserve);
    QFETCH(QStringList, lines);
    QFETCH(QString, chip);
    QFETCH(bool, underReserve);
    QFETCH(bool, unsold);

    ResultRig rig([&](Lot& lot) {
        lot.status = status;
        // Left alone when empty, so the lot keeps an unset hammer instead of one of zero.
        if (!hammer.isEmpty())
            lot.hammer = Decimal::fromText(hammer.toStdString());
        if (!reserve.isEmpty())
            lot.reserve = Decimal::fromText(reserve.toStdString());
    });
    QVERIFY(rig.open());
    QCOMPARE(linesOf(rig.section()->shownBreakdown()), lines);
    QCOMPARE(rig.chip(), chip);
    QCOMPARE(rig.saysUnderReserve(), underReserve);
    QCOMPARE(rig.shows(rig.unsold()), unsold);
    // Worked out from the status and not kept as a column: only pending and withdrawn lots hide
    // the price field.
    const bool priced = status == LotStatus::sold || status == LotStatus::boughtBack || status == LotStatus::passed;
    QCOMPARE(rig.shows(rig.price()), priced);
}

void LotResultTest::breakdownIsShownAsListed()
{
    // 500 less 100 commission, 20 shipping and 15 other charges nets 365.
    ResultRig rig([](Lot& lot) {
        lot.status = LotStatus::sold;
        lot.hammer = Decimal(500);
        lot.shippingCharge = Decimal(20);
        lot.otherCharge = Decimal(15);
    });
    QVERIFY(rig.open());
    QStringList shown;
    // Reads the texts on screen instead of asking shownBreakdown(). Texts placed directly in the
    // section, such as captions, are skipped by their parent; the rest must come in reading order,
    // label before amount.
    for (StyledText* text : rig.section()->findChildren<StyledText*>())
        if (rig.shows(text) && text->parentWidget() != rig.section())
            shown << text->text();
    // The inner parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE(shown, (QStringList{"Hammer", "$500.00", "Commission", "-$100.00", "Shipping", "-$20.00",
                                 "Other charges", "-$15.00", "Consignor nets", "$365.00",
                                 "Buyer’s premium (paid by the buyer)", "$125.00"}));

    // An other charge goes by its own label once it has one; a sale that is
    // gone prices the lot without a buyer's premium.
    SaleActions(rig.model).updateLot(rig.lot.id, [](Lot& lot) { lot.otherChargeLabel = QStringLiteral("Restoration"); });
    rig.model.editWithoutUndo([&](Library& library) { library.sales = {}; });
    rig.settle();
    QCOMPARE(linesOf(rig.section()->shownBreakdown()),
             (QStringList{"Hammer $500.00", "Commission -$100.00", "Shipping -$20.00", "Restoration -$15.00",
                          "Consignor nets $365.00 (bold)"}));
}

void LotResultTest::recordingAResultIsOneStepOfTheModel()
{
    ResultRig rig;
    QVERIFY(rig.open());
    QCOMPARE(itemsOf(rig.status()), (QStringList{"No result", "Sold", "Passed", "Bought back", "Withdrawn"}));
    QCOMPARE(rig.status()->currentText(), QStringLiteral("No result"));
    QVERIFY(!rig.shows(rig.price()));
    // Later counts are relative to this, so steps left by setting up the rig do not matter.
    const int steps = rig.undo.index();

    rig.choose(rig.status(), QStringLiteral("Sold"));
    QCOMPARE(rig.stored()->status, LotStatus::sold);
    QCOMPARE(rig.undo.index(), steps + 1);
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Record Result"));
    QVERIFY(rig.shows(rig.price()));
    QCOMPARE(rig.priceLabel(), QStringLiteral("Hammer price"));
    QCOMPARE(rig.chip(), QStringLiteral("No result")); // sold without a price

    // Typing the price is no step.
    typeOver(rig.price(), QStringLiteral("800"));
    QCOMPARE(rig.stored()->hammer, Decimal(800));
    QCOMPARE(rig.undo.index(), steps + 1);
    QCOMPARE(rig.chip(), QStringLiteral("Sold $800.00"));
    // The second row is the commission, 20 % of 800. value() gives an empty string if the row is
    // missing, so the comparison fails instead of the program stopping.
    QCOMPARE(linesOf(rig.section()->shownBreakdown()).value(1), QStringLiteral("Commission -$160.00"));

    // Passed keeps the amount as the high bid; withdrawn drops it.
    rig.choose(rig.status(), QStringLiteral("Passed"));
    QCOMPARE(rig.stored()->hammer, Decimal(800));
    QCOMPARE(rig.priceLabel(), QStringLiteral("High bid (if any)"));
    QCOMPARE(rig.price()->text(), QStringLiteral("800"));
    rig.choose(rig.status(), QStringLiteral("Withdrawn"));
    QCOMPARE(rig.stored()->hammer, std::nullopt);
    QVERIFY(!rig.shows(rig.price()));
    rig.choose(rig.status(), QStringLiteral("Sold"));
    // Withdrawn dropped the 800, so going back to sold starts with a blank price.
    QCOMPARE(rig.price()->text(), QString());
    // Four choices so far: sold, passed, withdrawn, sold. The typed price is not among them.
    QCOMPARE(rig.undo.index(), steps + 4);

    // The status the lot has already records nothing.
    rig.choose(rig.status(), QStringLiteral("Sold"));
    QCOMPARE(rig.undo.index(), steps + 4);

    // Undo brings back the status and hammer before the step.
    rig.undo.undo();
    rig.settle();
    QCOMPARE(rig.stored()->status, LotStatus::withdrawn);
    QCOMPARE(rig.status()->currentText(), QStringLiteral("Withdrawn"));
    // These take back withdrawn and passed, which leads to the first sold. The 800 returns with
    // it, although it was typed after that step and was no step itself.
    rig.undo.undo();
    rig.undo.undo();
    rig.settle();
    QCOMPARE(rig.stored()->status, LotStatus::sold);
    QCOMPARE(rig.stored()->hammer, Decimal(800));
    QCOMPARE(rig.price()->text(), QStringLiteral("800"));
}

void LotResultTest::typedHammerIsStoredToTheCent()
{
    ResultRig rig([](Lot& lot) { lot.status = LotStatus::sold; });
    QVERIFY(rig.open());
    const int steps = rig.undo.index();
    typeOver(rig.price(), QStringLiteral("1234.565"));
    // The half cent goes up; rounding half to even would give 1234.56.
    QCOMPARE(rig.stored()->hammer, Decimal::fromText("1234.57"));
    // The field keeps what was typed until it is left.
    QCOMPARE(rig.price()->text(), QStringLiteral("1234.565"));
    // Moving the focus away is what makes the field show the stored amount, rounded and with its
    // thousands separator.
    rig.status()->setFocus();
    rig.settle();
    QCOMPARE(rig.price()->text(), QStringLiteral("1,234.57"));
    typeOver(rig.price(), QString());
    // An emptied field clears the hammer and does not store zero.
    QCOMPARE(rig.stored()->hammer, std::nullopt);
    typeOver(rig.price(), QStringLiteral("ten"));
    // Text that is no number leaves the hammer unset too.
    QCOMPARE(rig.stored()->hammer, std::nullopt);
    QCOMPARE(rig.undo.index(), steps);
}

void LotResultTest::unsoldPickerAndRelistLines()
{
    ResultRig rig([](Lot& lot) { lot.status = LotStatus::passed; });
    // Lot 7 lies in another sale and lot 3 in the lot's own, so the lines below must name the sale
    // of the linked lot.
    const Sale autumn = rig.books().sale(QStringLiteral("Autumn Sale"));
    const Lot relisted = rig.books().lot(autumn.id, QStringLiteral("7"));
    const Lot earlier = rig.books().lot(rig.sale.id, QStringLiteral("3"));
    QVERIFY(rig.open());
    // "Relisted" is not on offer here; it joins the list further down, once it is the stored
    // decision.
    QCOMPARE(itemsOf(rig.unsold()), (QStringList{"Not decided", "Returned to consignor", "Disposed of"}));
    QCOMPARE(rig.unsold()->currentText(), QStringLiteral("Not decided"));
    QVERIFY(!rig.shows(rig.caption(QStringLiteral("Relisted"))));
    const int steps = rig.undo.index();
    rig.choose(rig.unsold(), QStringLiteral("Returned to consignor"));
    QCOMPARE(rig.stored()->unsoldAction, UnsoldAction::returnedToConsignor);
    // Unlike the status, this choice is stored without a step of its own.
    QCOMPARE(rig.undo.index(), steps);

    // Relisted elsewhere and, before, from another lot.
    SaleActions(rig.model).updateLot(rig.lot.id, [&](Lot& lot) {
        lot.unsoldAction = UnsoldAction::relisted;
        lot.relistedTo = relisted.id;
        lot.relistedFrom = earlier.id;
    });
    rig.settle();
    QCOMPARE(itemsOf(rig.unsold()), (QStringList{"Not decided", "Relisted", "Returned to consignor", "Disposed of"}));
    QCOMPARE(rig.unsold()->currentText(), QStringLiteral("Relisted"));
    QVERIFY(rig.shows(rig.caption(QStringLiteral("Relisted as lot 7 in Autumn Sale."))));
    QVERIFY(rig.shows(rig.caption(QStringLiteral("Relisted from lot 3 in Spring Sale."))));
    // The lines follow the linked lot.
    SaleActions(rig.model).updateLot(relisted.id, [](Lot& lot) { lot.lotNumber = QStringLiteral("7A"); });
    rig.settle();
    QVERIFY(rig.shows(rig.caption(QStringLiteral("Relisted as lot 7A in Autumn Sale."))));

    // A link whose lot is gone shows nothing (deleting the relisted lot
    // leaves the decision open again); "relisted" without its link shows
    // blank and stays stored.
    SaleActions(rig.model).deleteLots({relisted.id});
    rig.settle();
    QVERIFY(!rig.shows(rig.caption(QStringLiteral("Relisted as"))));
    QCOMPARE(rig.unsold()->currentText(), QStringLiteral("Not decided"));
    SaleActions(rig.model).updateLot(rig.lot.id, [](Lot& lot) { lot.unsoldAction = UnsoldAction::relisted; });
    rig.settle();
    // Qt's index for no current item.
    QCOMPARE(rig.unsold()->currentIndex(), -1);
    QCOMPARE(rig.stored()->unsoldAction, UnsoldAction::relisted);

    // Sold, the lot has no unsold group; the line it came from stays.
    rig.choose(rig.status(), QStringLiteral("Sold"));
    QVERIFY(!rig.shows(rig.unsold()));
    QVERIFY(rig.shows(rig.caption(QStringLiteral("Relisted from lot 3 in Spring Sale."))));
}

// A line whose lot was gone when the editor opened shows again once the
// lot is back (the undo of its deletion), with nothing else changed.
void LotResultTest::relistLineComesBackWithItsLot()
{
    ResultRig rig([](Lot& lot) { lot.status = LotStatus::passed; });
    const Lot earlier = rig.books().lot(rig.sale.id, QStringLiteral("3"));
    SaleActions(rig.model).updateLot(rig.lot.id, [&](Lot& lot) { lot.relistedFrom = earlier.id; });
    // The deletion must be the last step before the editor opens, because the single undo below
    // has to take back exactly this.
    SaleActions(rig.model).deleteLots({earlier.id});
    QVERIFY(rig.open());
    QVERIFY(!rig.shows(rig.caption(QStringLiteral("Relisted from"))));

    rig.undo.undo();
    rig.settle();
    QVERIFY(rig.shows(rig.caption(QStringLiteral("Relisted from lot 3 in Spring Sale."))));
}

SCREENS_TEST_MAIN(LotResultTest)
#include "tst_lotresult.moc"
