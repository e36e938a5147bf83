/*
 * Checks two tabs of a consignor's detail pane: the list of lots and the contract terms. The row
 * order is tested first on ConsignorLots::rows alone, without a widget; the other tests show a
 * tab, change the library or the selection through the model, settle, and read the cells, screens
 * and sheets that follow. Both tabs work on the shared model, so the tests also watch what they
 * must leave alone: other consignors' lots, the default terms and the undo history.
 */
#include "testsupport/widgets/LotListTestSupport.h"

#include "Quillmarsh/consignors/ConsignorLots.h"
#include "Quillmarsh/consignors/ConsignorTabs.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/TermsEditor.h"
#include "Quillmarsh/shell/ZeroAsEmptyRow.h"
#include "testsupport/widgets/Typing.h"

#include <QPushButton>

namespace {

// Ada's lots in three sales and in intake: a sold and a pending lot in May,
// a passed and a withdrawn one in March (both unsold), a sold lot in a
// sale on the same May date, and one waiting in intake. Bo has a lot in
// May too, which must not show.
struct Books
{
    // The builder writes into this member, so the library is complete once the constructor ends.
    // The other fields are copies made while building: good for their ids, but they don't follow
    // later changes, which is why the tests look records up again in the model.
    Library library;
    Consignor ada, bo;
    Sale may, march, mayToo;
    Lot intake, may2, may10, may7A, march7, march8, boLot;

    Books()
    {
        LibraryBuilder books(library);
        march = books.sale(QStringLiteral("March Miscellany"), at(2026, 3, 1), Sale::Status::closed);
        may = books.sale(QStringLiteral("May Estates"), at(2026, 5, 1), Sale::Status::closed);
        mayToo = books.sale(QStringLiteral("May Books"), at(2026, 5, 1), Sale::Status::closed);
        ada = books.consignor(QStringLiteral("Ada Marsh"), QStringLiteral("C-7"));
        bo = books.consignor(QStringLiteral("Bo Reed"), QStringLiteral("C-8"));
        // Stored before lot 2 of the same sale, so that the expected order cannot come from
        // storage.
        may10 = books.lot(may.id, QStringLiteral("10"), LotStatus::pending, std::nullopt, ada.id, titled("Clock"));
        march7 = books.lot(march.id, QStringLiteral("7"), LotStatus::passed, std::nullopt, ada.id, titled("Vase"));
        may2 = books.lot(may.id, QStringLiteral("2"), LotStatus::sold, Decimal(250), ada.id, titled("Chair"));
        boLot = books.lot(may.id, QStringLiteral("3"), LotStatus::sold, Decimal(90), bo.id, titled("Bo's desk"));
        intake = books.lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, ada.id, titled("Quilt"));
        // Shares its date with May Estates, so 7A must be placed between that sale's lots 2 and
        // 10.
        may7A = books.lot(mayToo.id, QStringLiteral("7A"), LotStatus::sold, Decimal(40), ada.id, titled("Atlas"));
        march8 = books.lot(march.id, QStringLiteral("8"), LotStatus::withdrawn, std::nullopt, ada.id, titled("Lamp"));
    }
};

// Titles are unique in these tests' lists, so they identify the lots in a failed comparison better
// than ids would.
QStringList titlesOf(const QList<Lot>& lots)
{
    QStringList titles;
    for (const Lot& lot : lots)
        titles << lot.title;
    return titles;
}

} // namespace

// Each test sets up its own screen and its own Books, because several of them change the library.
// Only rowOrder runs more than once, with the rows from its data slot.
class ConsignorLotsTest : public QObject
{
    Q_OBJECT

private slots:
    void rowOrder_data();
    void rowOrder();
    void lotsTabShowsEveryLotWithItsSaleAndResult();
    void lotsTabFollowsTheLibrary();
    void doubleClickOpensWhereTheLotIsEdited();
    void receiptTakesOnlyThisConsignorsLots();
    void emptyTabAddsALotInIntake();
    void lotsTabDeletesNothing();
    void contractTabEditsWithoutUndo();
    void useDefaultTermsIsOneStep();
    void textsAreInTheTable();
};

void ConsignorLotsTest::rowOrder_data()
{
    QTest::addColumn<QStringList>("numbers"); // "sale:number", sales a (May 1), b (March 1), c (May 1), i intake
    QTest::addColumn<QStringList>("expected");
    // Intake leads, then the May sale before the March one. Within May, 2 comes before 10, so
    // numbers are not compared as plain text.
    QTest::newRow("intake first, then newest sale") << QStringList{"a:10", "b:7", "a:2", "i:"}
                                                    << QStringList{"i:", "a:2", "a:10", "b:7"};
    // A letter follows its bare number, giving 27, 27A, 100, and a lot without a number goes last
    // in its sale.
    QTest::newRow("lot-number order in a sale") << QStringList{"a:100", "a:27A", "a:", "a:27"}
                                                << QStringList{"a:27", "a:27A", "a:100", "a:"};
    // Sales a and c fall on the same day, so their lots are not grouped by sale but run together:
    // 1, 3, 4, 5.
    QTest::newRow("same date merged by number") << QStringList{"a:5", "c:3", "a:1", "c:4"}
                                                << QStringList{"a:1", "c:3", "c:4", "a:5"};
    // The two intake lots and the one from the missing sale have no number to sort by, and a:2 and
    // c:2 agree in both date and number. Such lots must stay in stored order, so the sort has to
    // be stable.
    QTest::newRow("ties keep the library's order") << QStringList{"i:", "a:2", "i:x", "c:2", "x:9"}
                                                   << QStringList{"i:", "i:x", "x:9", "a:2", "c:2"};
}

void ConsignorLotsTest::rowOrder()
{
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, expected);
    LibraryBuilder books;
    const Consignor ada = books.consignor(QStringLiteral("Ada"));
    // Turns the letter in an entry into a sale id. No id at all means intake, while x has an id
    // that no sale in the library owns.
    const QHash<QString, std::optional<QUuid>> sales{
        {"a", books.sale(QStringLiteral("A"), at(2026, 5, 1)).id},
        {"b", books.sale(QStringLiteral("B"), at(2026, 3, 1)).id},
        {"c", books.sale(QStringLiteral("C"), at(2026, 5, 1)).id},
        {"i", std::nullopt},
        {"x", QUuid::createUuid()}, // a sale that is gone counts as intake
    };
    for (const QString& entry : numbers) {
        // The text before the colon picks the sale and the rest is the lot number: "a:27A" gives
        // sale a and number 27A. The whole entry becomes the title, which is what the result is
        // compared by.
        const QString sale = entry.section(u':', 0, 0);
        const QString number = entry.section(u':', 1);
        // Intake lots are told apart by title; the gone sale's too.
        books.lot(sales.value(sale), sale == "i" || sale == "x" ? QString() : number, LotStatus::pending,
                  std::nullopt, ada.id, titled(entry));
    }
    // A lot without a consignor, which must be filtered out; it would otherwise add a row to every
    // case.
    books.lot(sales.value("a"), QStringLiteral("1"), LotStatus::pending, std::nullopt, std::nullopt);
    QCOMPARE(titlesOf(ConsignorLots::rows(books.library(), ada.id, QLocale(QLocale::English))), expected);
}

void ConsignorLotsTest::lotsTabShowsEveryLotWithItsSaleAndResult()
{
    LotListScreen<ConsignorLots> screen;
    const Books books;
    screen.rig.setLibrary(books.library);
    screen.show(books.ada.id);

    QCOMPARE(screen.headers(), (QStringList{"", "Sale", "Lot", "Title", "Result"}));
    // Intake first, then the May date with 2, 7A and 10 from two sales, then March with 7 and 8.
    // Bo's lot 3 would stand right after the Chair if it were let through.
    QCOMPARE(screen.column(LotTableModel::titleColumn),
             (QStringList{"Quilt", "Chair", "Atlas", "Clock", "Vase", "Lamp"}));
    QCOMPARE(screen.column(LotTableModel::saleColumn),
             (QStringList{"Intake", "May Estates", "May Books", "May Estates", "March Miscellany",
                          "March Miscellany"}));
    QCOMPARE(screen.column(LotTableModel::lotColumn), (QStringList{"", "2", "7A", "10", "7", "8"}));
    // Pending lots read "No result" wherever they are, in intake or in a closed sale, and only
    // sold ones show a price.
    QCOMPARE(screen.column(LotTableModel::resultColumn),
             (QStringList{"No result", "Sold $250.00", "Sold $40.00", "No result", "Passed", "Withdrawn"}));
    // The header counts the same lots.
    QVERIFY(!screen.view->emptyState());
    QCOMPARE(screen.table()->minimumHeight(), 120);
    QCOMPARE(screen.view->findChild<LotListFooter*>()->note()->text(), QStringLiteral("Double-click a lot to open it."));
    QVERIFY(screen.view->receiptButton()->isEnabled());
    QCOMPARE(screen.view->receiptButton()->toolTip(),
             QStringLiteral("For the selected lots, or every lot without a result when none are selected"));
}

// Makes three kinds of change while the tab is open and expects the rows to be sorted, filtered
// and labelled anew without showing it again.
void ConsignorLotsTest::lotsTabFollowsTheLibrary()
{
    LotListScreen<ConsignorLots> screen;
    const Books books;
    screen.rig.setLibrary(books.library);
    screen.show(books.ada.id);

    // Moved to another sale: its place follows the sale's date; given to
    // Bo: it leaves; a sale renamed: its cells follow.
    SaleActions(screen.model).moveLots({books.intake.id}, books.march.id);
    screen.model.mutate(QStringLiteral("Change Consignor"), [&](Library& library) {
        library.updateLot(books.may2.id, at(2026, 5, 2), [&](Lot& lot) { lot.consignorID = books.bo.id; });
    });
    SaleActions(screen.model).updateSale(books.mayToo.id, [](Sale& sale) { sale.name = QStringLiteral("Early May Books"); });
    screen.settle();
    // Quilt is now in March behind lots 7 and 8, and Chair has gone to Bo. Atlas, as 7A, still
    // comes before Clock, which is 10.
    QCOMPARE(screen.column(LotTableModel::titleColumn), (QStringList{"Atlas", "Clock", "Vase", "Lamp", "Quilt"}));
    QCOMPARE(screen.cell(0, LotTableModel::saleColumn), QStringLiteral("Early May Books"));
    // The lot had no number in intake; the move gave it the next free one in March, after 7 and 8.
    QCOMPARE(screen.cell(4, LotTableModel::lotColumn), QStringLiteral("9"));

    // Two undos are enough to bring back the first list after three edits, so renaming the sale
    // makes no step of its own. If it did, Quilt would still be in March here.
    screen.rig.undo.undo();
    screen.rig.undo.undo();
    screen.settle();
    QCOMPARE(screen.column(LotTableModel::titleColumn),
             (QStringList{"Quilt", "Chair", "Atlas", "Clock", "Vase", "Lamp"}));
}

void ConsignorLotsTest::doubleClickOpensWhereTheLotIsEdited()
{
    LotListScreen<ConsignorLots> screen;
    const Books books;
    screen.rig.setLibrary(books.library);
    screen.model.setScreen(Screen::consignors());
    screen.show(books.ada.id);
    // Selects other lots beforehand, so the checks below show that opening a lot replaces the
    // selection instead of adding to it.
    screen.model.setSelectedLots({books.boLot.id, books.may10.id});

    // Row 0 is Quilt, which has no sale and is therefore edited on the intake screen.
    QTest::mouseDClick(screen.table()->viewport(), Qt::LeftButton, {}, screen.rowPoint(0));
    QCOMPARE(screen.model.screen(), Screen::intake());
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{books.intake.id});

    screen.model.setScreen(Screen::consignors());
    // Leaves another tab open, so that the change to the catalog is visible when a lot in a sale
    // is opened.
    screen.model.setSaleTab(SaleTab::settlement);
    screen.settle();
    // Row 3 is Clock, lot 10 of May Estates.
    QTest::mouseDClick(screen.table()->viewport(), Qt::LeftButton, {}, screen.rowPoint(3));
    QCOMPARE(screen.model.screen(), Screen::sale(books.may.id));
    QCOMPARE(screen.model.saleTab(), SaleTab::catalog);
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{books.may10.id});

    // A lot that is gone, or nothing: nothing happens.
    screen.model.setScreen(Screen::consignors());
    screen.view->open({QUuid::createUuid()});
    screen.view->open({});
    // Neither call may change the screen or the selection, so the lot opened last is still the
    // selected one.
    QCOMPARE(screen.model.screen(), Screen::consignors());
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{books.may10.id});
}

// The receipt takes the selected lots that belong to this consignor. If none do, it falls back to
// the consignor's lots without a result, and if there are none of those either, it reports a
// problem.
void ConsignorLotsTest::receiptTakesOnlyThisConsignorsLots()
{
    LotListScreen<ConsignorLots> screen;
    const Books books;
    screen.rig.setLibrary(books.library);
    screen.show(books.ada.id);

    // Lots of Ada and Bo chosen on a catalog: only Ada's reach the receipt.
    screen.model.setSelectedLots({books.may2.id, books.boLot.id, books.march7.id});
    screen.view->receiptButton()->click();
    QCOMPARE(sheetTitle(screen.model), QStringLiteral("Consignment Receipt · Ada Marsh"));
    QString text = sheetPDFText(screen.model);
    QVERIFY(text.contains("Chair") && text.contains("Vase"));
    QVERIFY(!text.contains("Bo's desk") && !text.contains("Clock"));

    // Only Bo's lot chosen: every lot of Ada without a result.
    screen.model.setSheet(std::nullopt);
    screen.model.setSelectedLots({books.boLot.id});
    screen.view->receiptButton()->click();
    text = sheetPDFText(screen.model);
    // Quilt and Clock are the two pending lots. Vase is left out because a passed lot already has
    // a result.
    QVERIFY(text.contains("Quilt") && text.contains("Clock"));
    QVERIFY(!text.contains("Chair") && !text.contains("Bo's desk") && !text.contains("Vase"));

    // No lot of Ada without a result: the model's alert, no sheet.
    screen.model.setSheet(std::nullopt);
    screen.model.mutate(QStringLiteral("Results"), [&](Library& library) {
        // Withdrawing counts as a result, so this empties the fallback. Bo's lot is still the one
        // selected, and it doesn't count for Ada.
        for (const QUuid& id : {books.intake.id, books.may10.id})
            library.updateLot(id, at(2026, 5, 2), [](Lot& lot) { lot.status = LotStatus::withdrawn; });
    });
    screen.view->receiptButton()->click();
    QCOMPARE(screen.model.sheet(), std::nullopt);
    QCOMPARE(screen.model.problem(),
             std::optional<QString>("Choose the lots to list on the receipt (lots without a result are listed when "
                                    "none are selected)."));
}

void ConsignorLotsTest::emptyTabAddsALotInIntake()
{
    LotListScreen<ConsignorLots> screen;
    const Books books;
    screen.rig.setLibrary(books.library);
    const Consignor cy = screen.rig.books().consignor(QStringLiteral("Cy Lane"));
    // Adding Cy was itself an undoable step; clearing it leaves the new lot as the only thing to
    // undo.
    screen.rig.undo.clear();
    screen.model.setScreen(Screen::consignors());
    screen.show(cy.id);

    EmptyState* empty = screen.view->emptyState();
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(textsOf<StyledText>(empty), (QStringList{"No lots yet", "Add this consignor’s items in Intake or straight "
                                                      "into a sale."}));
    QVERIFY(!screen.table()->isVisible());
    // The button both creates the lot and leads to it: the lot belongs to Cy, has no sale, is
    // selected, and the screen changes to intake.
    buttonNamed(empty, QStringLiteral("New Lot in Intake"))->click();
    screen.settle();

    const QList<Lot> lots = screen.model.library().lotsOfConsignor(cy.id);
    QCOMPARE(lots.size(), 1);
    QCOMPARE(lots.first().saleID, std::nullopt);
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{lots.first().id});
    QCOMPARE(screen.model.screen(), Screen::intake());
    // The tab follows the library although another screen is now current, so the empty state gives
    // way to the new row.
    QVERIFY(!screen.view->emptyState());
    QCOMPARE(screen.shownIDs(), QList<QUuid>{lots.first().id});

    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("New Lot"));
    screen.rig.undo.undo();
    screen.settle();
    QVERIFY(screen.model.library().lotsOfConsignor(cy.id).isEmpty());
    // The undo removes the only lot, and the empty state has to come back by itself.
    QVERIFY(screen.view->emptyState());
}

void ConsignorLotsTest::lotsTabDeletesNothing()
{
    LotListScreen<ConsignorLots> screen;
    const Books books;
    screen.rig.setLibrary(books.library);
    screen.show(books.ada.id);
    // Without an active window and focus, the keys might not reach the table and the test would
    // prove nothing.
    screen.view->activateWindow();
    screen.table()->setFocus();
    // Gives the keys a lot they could act on.
    screen.model.setSelectedLots({books.may2.id});
    screen.settle();

    QTest::keyClick(screen.table(), Qt::Key_Delete);
    QTest::keyClick(screen.table(), Qt::Key_Backspace);
    QVERIFY(!screen.table()->deleteAction());
    // Compares whole libraries, so a change to any record would show, not just a missing lot.
    QCOMPARE(screen.model.library(), books.library);
    QCOMPARE(screen.rig.undo.count(), 0);
}

// Edits of the terms go straight into the consignor's record without an undo step. The second half
// opens the same editor for an id that has no record.
void ConsignorLotsTest::contractTabEditsWithoutUndo()
{
    ConsignorsScreen screen;
    const Books books;
    screen.showOn(books.library, books.ada.id, ConsignorTab::contract);
    auto* editor = qobject_cast<TermsEditor*>(screen.detail()->tab(ConsignorTab::contract));
    QVERIFY(editor);
    QVERIFY(textsOf<StyledText>(editor).contains(
        "These terms apply to every lot this consignor sends. A lot can have its own commission rate in its details."));
    screen.view->activateWindow();
    // Typing needs the keyboard focus, which a window gets only once it is active.
    QVERIFY(QTest::qWaitForWindowActive(screen.view.get()));

    QLineEdit* rate = editor->findChild<ZeroAsEmptyRow*>(QStringLiteral("commission.rate"))->field();
    retype(rate, QStringLiteral("17.5"));
    screen.settle();
    // Compared as exact decimals. The dereference is needed because fromText() can fail and so
    // returns an optional.
    QCOMPARE(screen.model().library().consignor(books.ada.id)->terms.commission.rate, *Decimal::fromText("17.5"));
    // The consignor has terms of their own, so the shared defaults must stay as they were.
    QCOMPARE(screen.model().library().defaultTerms, books.library.defaultTerms);
    QCOMPARE(screen.rig.undo.count(), 0);
    // The header's summary follows.
    QCOMPARE(screen.detail()->header().commission, QStringLiteral("17.5% · min. $10.00"));

    // A consignor that is gone reads as the standard terms and takes no
    // writes, nor does Use My Default Terms make a step.
    std::unique_ptr<QWidget> gone(ConsignorTabs::contract(screen.model(), QUuid::createUuid()));
    gone->show();
    gone->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(gone.get()));
    QLineEdit* goneRate = gone->findChild<ZeroAsEmptyRow*>(QStringLiteral("commission.rate"))->field();
    QCOMPARE(goneRate->text(), QStringLiteral("25"));
    // Copied before the edits; the comparison below then covers every record, including Ada's and
    // the defaults.
    const Library before = screen.model().library();
    retype(goneRate, QStringLiteral("30"));
    gone->findChild<QPushButton*>(QStringLiteral("useDefaultTerms"))->click();
    screen.settle();
    QCOMPARE(screen.model().library(), before);
    QCOMPARE(screen.rig.undo.count(), 0);
}

void ConsignorLotsTest::useDefaultTermsIsOneStep()
{
    ConsignorsScreen screen;
    Books books;
    // Three different rates keep the stages apart: 30 for the defaults here, 12 typed below, and
    // 40 set later.
    books.library.defaultTerms.commission.rate = 30;
    screen.showOn(books.library, books.ada.id, ConsignorTab::contract);
    auto* editor = qobject_cast<TermsEditor*>(screen.detail()->tab(ConsignorTab::contract));
    auto* useDefaults = editor->findChild<QPushButton*>(QStringLiteral("useDefaultTerms"));
    QCOMPARE(useDefaults->text(), QStringLiteral("Use My Default Terms"));
    screen.view->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.view.get()));

    // An edit of the rate, then the defaults twice: one step, and its undo
    // brings back the edited terms.
    retype(editor->findChild<ZeroAsEmptyRow*>(QStringLiteral("commission.rate"))->field(), QStringLiteral("12"));
    screen.settle();
    const ContractTerms edited = screen.model().library().consignor(books.ada.id)->terms;
    QCOMPARE(edited.commission.rate, Decimal(12));
    // The second click finds the terms already equal to the defaults and must not make another
    // step. With the typed rate making none either, the count stays at 1.
    QTest::mouseClick(useDefaults, Qt::LeftButton);
    QTest::mouseClick(useDefaults, Qt::LeftButton);
    screen.settle();
    QCOMPARE(screen.rig.undo.count(), 1);
    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("Use Default Terms"));
    QCOMPARE(screen.model().library().consignor(books.ada.id)->terms, books.library.defaultTerms);
    // The field has to show the new rate too, or the user would go on editing from an outdated 12.
    QCOMPARE(editor->findChild<ZeroAsEmptyRow*>(QStringLiteral("commission.rate"))->field()->text(), QStringLiteral("30"));

    // A copy: changing the defaults later leaves the consignor alone (the
    // undo below takes that change back too, as every undo does).
    screen.model().editWithoutUndo([](Library& library) { library.defaultTerms.commission.rate = 40; });
    QCOMPARE(screen.model().library().consignor(books.ada.id)->terms.commission.rate, Decimal(30));
    QCOMPARE(screen.model().library().defaultTerms.commission.rate, Decimal(40));

    screen.rig.undo.undo();
    screen.settle();
    // Back to the typed 12 and not to the terms before it: the edit made no step, but the undo
    // still keeps it.
    QCOMPARE(screen.model().library().consignor(books.ada.id)->terms, edited);

    // Another consignor keeps the tab.
    screen.model().setSelectedConsignor(books.bo.id);
    screen.settle();
    QCOMPARE(screen.model().consignorTab(), ConsignorTab::contract);
    QVERIFY(qobject_cast<TermsEditor*>(screen.detail()->tab(ConsignorTab::contract)));
}

void ConsignorLotsTest::textsAreInTheTable()
{
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        ConsignorsScreen screen;
        const Books books;
        screen.showOn(books.library, books.ada.id, ConsignorTab::contract);
        screen.model().setConsignorTab(ConsignorTab::lots);
        screen.settle();
        // Ada has lots, so a second screen with a consignor who has none is needed to bring up the
        // texts of the empty state.
        LotListScreen<ConsignorLots> lots;
        const Consignor cy = lots.rig.books().consignor(QStringLiteral("Cy"));
        lots.show(cy.id);
    });
    // Joins the missing texts into the failure message, so a failed run names them.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

SCREENS_TEST_MAIN(ConsignorLotsTest)
#include "tst_consignorlots.moc"
