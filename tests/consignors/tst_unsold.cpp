/*
 * Drives the screen of unsold lots over a small library held in memory. A test shows the view
 * through the screen helper, acts through the model, the mouse, a menu or a button, and then reads
 * the rows, the library, the toast and the undo stack. The model works on its own copy, so the
 * fixture's library stays as it was and serves as the expected state after an undo. Row numbers,
 * counts and new lot numbers follow from the fixture's lots, so a lot added there changes what
 * several tests expect.
 */
#include "testsupport/widgets/LotListTestSupport.h"

#include "Quillmarsh/consignors/UnsoldView.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/EmptyState.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Unsold lots in two closed sales: in March a lot sold under its reserve
// (a pass), a withdrawn one and a pass without a bid; in January a pass
// with a bid and without a reserve. Sold, pending and decided lots don't
// wait; a live sale whose highest number is 12 takes relisted lots.
struct Books
{
    // The builder writes into this library. The members below are filled once in the constructor
    // and serve mainly for their ids; a later updateSale() on the library isn't carried over to
    // them.
    Library library;
    Consignor ada;
    Sale january, march, live, closed;
    Lot underReserve, withdrawn, noBid, noReserve, sold, pending, returned;

    Books()
    {
        LibraryBuilder books(library);
        ada = books.consignor(QStringLiteral("Ada Marsh"));
        // March is added before January, yet the list is expected to start with January's lot, so
        // the rows can't simply follow the order of insertion.
        march = books.sale(QStringLiteral("March Miscellany"), at(2026, 3, 1), Sale::Status::closed);
        january = books.sale(QStringLiteral("January Books"), at(2026, 1, 10), Sale::Status::settled);
        live = books.sale(QStringLiteral("May Live"), at(2026, 5, 20), Sale::Status::live);
        closed = books.sale(QStringLiteral("Closed"), at(2026, 6, 1), Sale::Status::closed);
        // Relisting counts on from this number: two lots moved here get 13 and 14.
        books.lot(live.id, QStringLiteral("12"));
        // The lots go in as 9, 4, 10 and are expected as 4, 9, 10. Insertion order would fail, and
        // so would sorting the numbers as text, which puts 10 first.
        withdrawn = books.lot(march.id, QStringLiteral("9"), LotStatus::withdrawn, std::nullopt, ada.id,
                              [](Lot& lot) {
                                  lot.title = QStringLiteral("Lamp");
                                  lot.reserve = Decimal(80);
                              });
        // The status says sold, but the bid of 150 is below the reserve of 200, so this lot waits
        // like a pass and its result reads "Under reserve".
        underReserve = books.lot(march.id, QStringLiteral("4"), LotStatus::sold, Decimal(150), ada.id, [](Lot& lot) {
            lot.title = QStringLiteral("Vase");
            lot.reserve = Decimal(200);
        });
        noBid = books.lot(march.id, QStringLiteral("10"), LotStatus::passed, std::nullopt, std::nullopt,
                          [](Lot& lot) {
                              lot.title = QStringLiteral("Rug");
                              lot.reserve = Decimal(50);
                          });
        noReserve = books.lot(january.id, QStringLiteral("2"), LotStatus::passed, Decimal(30), ada.id,
                              titled("Atlas"));
        sold = books.lot(march.id, QStringLiteral("1"), LotStatus::sold, Decimal(500), ada.id, titled("Chair"));
        pending = books.lot(march.id, QStringLiteral("3"), LotStatus::pending, std::nullopt, ada.id, titled("Clock"));
        // Passed like the rug, and kept off the list only by the decision already recorded on it.
        returned = books.lot(march.id, QStringLiteral("5"), LotStatus::passed, std::nullopt, ada.id, [](Lot& lot) {
            lot.title = QStringLiteral("Stool");
            lot.unsoldAction = UnsoldAction::returnedToConsignor;
        });
    }
};

using Screen_ = LotListScreen<UnsoldView>;

bool barEnabled(const UnsoldView& view)
{
    return view.relistButton()->isEnabled() && view.returnedButton()->isEnabled() && view.disposedButton()->isEnabled();
}
// Not the negation of barEnabled(): with only some of the buttons enabled both return false, so a
// bar that is half updated fails either check.
bool barDisabled(const UnsoldView& view)
{
    return !view.relistButton()->isEnabled() && !view.returnedButton()->isEnabled()
        && !view.disposedButton()->isEnabled();
}

} // namespace

class UnsoldTest : public QObject
{
    Q_OBJECT

private slots:
    void listsTheLotsWaitingForADecision();
    void noUnsoldLotShowsTheEmptyStateOnly();
    void actionBarNeedsSelectedUnsoldLots();
    void relistTargetsAreCatalogingAndLiveSales();
    void relistTakesTheSalesNextNumbers();
    void relistIntoTheirOwnSaleChangesNothing();
    void decisionsAreOneUndoableStep_data();
    void decisionsAreOneUndoableStep();
    void textsAreInTheTable();
};

void UnsoldTest::listsTheLotsWaitingForADecision()
{
    Screen_ screen;
    const Books books;
    UnsoldView& view = screen.showOn(books.library);

    QCOMPARE(view.windowTitle(), QStringLiteral("Unsold Lots"));
    QCOMPARE(screen.headers(),
             (QStringList{"", "Sale", "Lot", "Title", "Consignor", "Result", "High bid", "Reserve"}));
    // This gives the row numbers that the mouse clicks count on: 0 is Atlas, 1 Vase, 2 Lamp, 3
    // Rug. The columns below are compared in the same order.
    QCOMPARE(screen.shownIDs(),
             (QList<QUuid>{books.noReserve.id, books.underReserve.id, books.withdrawn.id, books.noBid.id}));
    QCOMPARE(screen.column(LotTableModel::saleColumn),
             (QStringList{"January Books", "March Miscellany", "March Miscellany", "March Miscellany"}));
    QCOMPARE(screen.column(LotTableModel::lotColumn), (QStringList{"2", "4", "9", "10"}));
    // The rug was built without a consignor, which shows as an empty cell.
    QCOMPARE(screen.column(LotTableModel::consignorColumn), (QStringList{"Ada Marsh", "Ada Marsh", "Ada Marsh", ""}));
    QCOMPARE(screen.column(LotTableModel::resultColumn), (QStringList{"Passed", "Under reserve", "Withdrawn", "Passed"}));
    QCOMPARE(screen.column(LotTableModel::highBidColumn), (QStringList{"$30.00", "$150.00", "", ""}));
    QCOMPARE(screen.column(LotTableModel::reserveColumn), (QStringList{"", "$200.00", "$80.00", "$50.00"}));
    QCOMPARE(screen.table()->contextMenuPolicy(), Qt::DefaultContextMenu);
    QCOMPARE(screen.table()->minimumHeight(), 120);
    QCOMPARE(view.footer()->note()->text(), QStringLiteral("Choose lots, then what happens to them."));

    // A result recorded as sold takes a lot off; its undo brings it back.
    SaleActions(screen.model).recordLotResult(books.noBid.id, LotStatus::sold, Decimal(60));
    screen.settle();
    // The 60 recorded for the rug is above its reserve of 50. A bid under the reserve would leave
    // it waiting, as the vase does.
    QCOMPARE(screen.shownIDs().size(), 3);
    screen.rig.undo.undo();
    screen.settle();
    QCOMPARE(screen.shownIDs().size(), 4);

    // A double-click selects nothing of its own.
    QTest::mouseDClick(screen.table()->viewport(), Qt::LeftButton, {}, screen.rowPoint(1));
    // Row 1 is the vase, so the double-click leaves the same selection as a single click there.
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{books.underReserve.id});
}

// The library has a sale and a lot here, but the lot is sold: the empty state depends on waiting
// lots, not on an empty library.
void UnsoldTest::noUnsoldLotShowsTheEmptyStateOnly()
{
    Screen_ screen;
    LibraryBuilder books;
    const Sale sale = books.sale(QStringLiteral("March"), at(2026, 3, 1));
    books.lot(sale.id, QStringLiteral("1"), LotStatus::sold, Decimal(10));
    UnsoldView& view = screen.showOn(books);

    // The pointer is null while the list has rows, as checked further down, so it is tested before
    // it is used.
    EmptyState* empty = view.emptyState();
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(textsOf<StyledText>(empty),
             (QStringList{"No unsold lots waiting", "Lots that pass or are withdrawn show up here until you relist "
                                                    "them, return them or dispose of them."}));
    // QAbstractButton is the base of both push buttons and tool buttons, so neither kind may
    // appear.
    QVERIFY(empty->findChildren<QAbstractButton*>().isEmpty());
    QVERIFY(!screen.table()->isVisible());
    QVERIFY(!view.footer()->isVisible());

    // A pass recorded elsewhere brings the list.
    SaleActions(screen.model).recordLotResult(screen.model.library().lots[0].id, LotStatus::passed, std::nullopt);
    screen.settle();
    // The sale's only lot has gone from sold to passed, so the empty state gives way to a list of
    // one row.
    QVERIFY(!view.emptyState());
    QVERIFY(screen.table()->isVisible());
    QCOMPARE(screen.shownIDs().size(), 1);
}

void UnsoldTest::actionBarNeedsSelectedUnsoldLots()
{
    Screen_ screen;
    const Books books;
    UnsoldView& view = screen.showOn(books.library);
    QVERIFY(barDisabled(view));
    QVERIFY(!view.footer()->row()->isEnabled());

    // The selection belongs to the model and can hold lots this view doesn't list. Sold, pending
    // and already decided lots must not enable the bar, even though the selection isn't empty.
    screen.model.setSelectedLots({books.sold.id, books.pending.id, books.returned.id});
    QVERIFY(barDisabled(view));
    QTest::mouseClick(screen.table()->viewport(), Qt::LeftButton, {}, screen.rowPoint(2));
    // The click on row 2 replaces the three lots selected before instead of adding to them.
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{books.withdrawn.id});
    QVERIFY(barEnabled(view));
}

void UnsoldTest::relistTargetsAreCatalogingAndLiveSales()
{
    Screen_ screen;
    Books books;
    UnsoldView& view = screen.showOn(books.library);
    // The other three sales are closed or settled, which leaves one target.
    QCOMPARE(itemsOf(view.relistMenu()), QStringList{"May Live"});

    // A builder over a filled library adds to what is there. The sale gets no status here, and the
    // menu offers it as one still cataloging.
    LibraryBuilder more(books.library);
    more.sale(QStringLiteral("Summer & Garden"), at(2026, 7, 1));
    // The screen has its own copy, so edits to the test's library count only once they are handed
    // over. The menu is then asked for again.
    screen.rig.setLibrary(books.library);
    // Qt takes a single & in an action's text as the mark of a shortcut key, so a literal one has
    // to be doubled. The new sale comes first although its date is later than the live one's.
    QCOMPARE(itemsOf(view.relistMenu()), (QStringList{"Summer && Garden", "May Live"}));

    // Only closed or settled sales: one line that says why.
    books.library.updateSale(books.live.id, [](Sale& sale) { sale.status = Sale::Status::closed; });
    books.library.sales.removeIf([](const Sale& sale) { return sale.name.startsWith("Summer"); });
    screen.rig.setLibrary(books.library);
    QMenu* menu = view.relistMenu();
    QCOMPARE(itemsOf(menu), QStringList{"No sale is cataloging; add one first."});
    // The line is only a message, so it must not be possible to choose it.
    QVERIFY(!menu->actions().first()->isEnabled());
}

void UnsoldTest::relistTakesTheSalesNextNumbers()
{
    Screen_ screen;
    const Books books;
    UnsoldView& view = screen.showOn(books.library);
    // A QSet has no order of its own, so the new numbers can't be taken from the selection; they
    // have to follow the rows of the list.
    screen.model.setSelectedLots({books.withdrawn.id, books.underReserve.id});
    screen.settle();

    itemNamed(view.relistMenu(), QStringLiteral("May Live"))->trigger();
    screen.settle();
    const Library& library = screen.model.library();
    const QList<Lot> inLive = library.lotsInSale(books.live.id, QLocale(QLocale::English));
    // Lot 12 was there before and stays at index 0, so the relisted ones are at 1 and 2.
    QCOMPARE(inLive.size(), 3);
    // In the list's order: the lot numbered 4 first.
    QCOMPARE(inLive[1].lotNumber, QStringLiteral("13"));
    QCOMPARE(inLive[1].relistedFrom, std::optional<QUuid>(books.underReserve.id));
    QCOMPARE(inLive[2].lotNumber, QStringLiteral("14"));
    QCOMPARE(inLive[2].relistedFrom, std::optional<QUuid>(books.withdrawn.id));
    QCOMPARE(inLive[1].status, LotStatus::pending);
    // Relisting adds a new pending lot that points back to the old one. The old lot stays in its
    // sale with its result and is only marked as relisted, which takes it off the list.
    QCOMPARE(library.lot(books.withdrawn.id)->unsoldAction, UnsoldAction::relisted);
    QCOMPARE(library.lot(books.withdrawn.id)->status, LotStatus::withdrawn);
    QCOMPARE(screen.model.toast(), std::optional<QString>("2 lots relisted in May Live"));
    QVERIFY(screen.model.selectedLots().isEmpty());
    QCOMPARE(screen.shownIDs(), (QList<QUuid>{books.noReserve.id, books.noBid.id}));

    // Two lots added and two marked make one step on the undo stack.
    QCOMPARE(screen.rig.undo.count(), 1);
    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("Relist Lots"));
    screen.rig.undo.undo();
    screen.settle();
    // Comparing whole libraries shows that the undo both removes the new lots and clears the marks
    // on the old ones.
    QCOMPARE(screen.model.library(), books.library);
    QCOMPARE(screen.shownIDs().size(), 4);
}

void UnsoldTest::relistIntoTheirOwnSaleChangesNothing()
{
    Screen_ screen;
    Books books;
    // March has to be live to be offered in the menu, and both lots selected below already belong
    // to it.
    books.library.updateSale(books.march.id, [](Sale& sale) { sale.status = Sale::Status::live; });
    UnsoldView& view = screen.showOn(books.library);
    screen.model.setSelectedLots({books.withdrawn.id, books.noBid.id});
    screen.settle();

    itemNamed(view.relistMenu(), QStringLiteral("March Miscellany"))->trigger();
    screen.settle();
    QCOMPARE(screen.model.library(), books.library);
    // An action that changes nothing must not leave an empty step to undo.
    QCOMPARE(screen.rig.undo.count(), 0);
    QCOMPARE(screen.model.toast(), std::optional<QString>("0 lots relisted in March Miscellany"));
    QVERIFY(screen.model.selectedLots().isEmpty());
    // The lots stay listed although their sale is live now, so waiting doesn't depend on the sale
    // being closed.
    QCOMPARE(screen.shownIDs().size(), 4);
}

void UnsoldTest::decisionsAreOneUndoableStep_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("action");
    // The text is what the test looks the button up by, so it must match the label. The action
    // travels as an int and is cast back in the test.
    QTest::newRow("returned") << "Returned to Consignor" << int(UnsoldAction::returnedToConsignor);
    QTest::newRow("disposed") << "Disposed Of" << int(UnsoldAction::disposed);
}

void UnsoldTest::decisionsAreOneUndoableStep()
{
    QFETCH(QString, button);
    QFETCH(int, action);
    Screen_ screen;
    const Books books;
    UnsoldView& view = screen.showOn(books.library);
    // Rows 0, 2 and 3, from both sales: the selection has a gap, and the vase is the one row that
    // must remain.
    const QList<QUuid> three{books.noReserve.id, books.withdrawn.id, books.noBid.id};
    screen.model.setSelectedLots(QSet<QUuid>(three.begin(), three.end()));
    screen.settle();

    buttonNamed(view.footer(), button)->click();
    screen.settle();
    for (const QUuid& id : three)
        QCOMPARE(screen.model.library().lot(id)->unsoldAction, UnsoldAction(action));
    QCOMPARE(screen.shownIDs(), QList<QUuid>{books.underReserve.id});
    // Unlike relisting, a decision shows no toast.
    QCOMPARE(screen.model.toast(), std::nullopt);
    QVERIFY(screen.model.selectedLots().isEmpty());
    QVERIFY(barDisabled(view));

    QCOMPARE(screen.rig.undo.count(), 1);
    // Both decisions share this undo text, so it can be checked without a column in the data.
    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("Unsold Lots"));
    screen.rig.undo.undo();
    screen.settle();
    QCOMPARE(screen.model.library(), books.library);
    QCOMPARE(screen.shownIDs().size(), 4);
    screen.rig.undo.redo();
    screen.settle();
    QCOMPARE(screen.shownIDs().size(), 1);
}

void UnsoldTest::textsAreInTheTable()
{
    // The lambda takes the screen through states that have texts of their own: the full list, a
    // decision, the menu without a target and the empty state. A text that appears only in some
    // other state needs a step here to be covered.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        Screen_ screen;
        Books books;
        UnsoldView& view = screen.showOn(books.library);
        screen.model.setSelectedLots({books.noBid.id});
        view.decide(UnsoldAction::disposed);
        // Without the live sale only closed and settled ones remain, so the menu has to fall back
        // on its explaining line.
        books.library.sales.removeIf([](const Sale& sale) { return sale.status == Sale::Status::live; });
        screen.rig.setLibrary(books.library);
        view.relistMenu();
        screen.rig.setLibrary(Library());
        screen.settle();
    });
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

SCREENS_TEST_MAIN(UnsoldTest)
#include "tst_unsold.moc"
