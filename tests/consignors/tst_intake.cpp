/*
 * Exercises the screen that lists lots without a sale: its table, search, footer count, empty
 * state, move menu, receipt, inspector and translated texts. Each test fills a library, shows it
 * through Screen_, then drives the view's widgets or the model and reads the result back.
 * Selection and search live in the model and undo in the rig, so a test can set them from outside
 * and still expect the view to follow. A call to settle() stands between a change and a look at
 * the table's rows, which are expected to be current only after it.
 */
#include "testsupport/widgets/LotListTestSupport.h"

#include "Quillmarsh/consignors/IntakeView.h"
#include "Quillmarsh/lots/LotInspector.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/EmptyState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

namespace {

// Three lots waiting in intake (two of Ada's, one without a consignor),
// newest first by their created dates, and a sale whose highest number is
// 27A.
struct Books
{
    Library library;
    Consignor ada, bo;
    Sale spring;
    // Copies of the lots as built. What a test does to them later has to be looked up by id in the
    // model's library.
    Lot quilt, clock, lamp, sold;

    Books()
    {
        LibraryBuilder books(library);
        ada = books.consignor(QStringLiteral("Ada Marsh"), QStringLiteral("C-7"));
        bo = books.consignor(QStringLiteral("Bo Reed"), QStringLiteral("C-8"));
        spring = books.sale(QStringLiteral("Spring Estates"), at(2026, 5, 20));
        // Despite its name this lot is pending; what matters is that it belongs to Spring, so it
        // is never intake's. Its number 27A makes the next free number there 28.
        sold = books.lot(spring.id, QStringLiteral("27A"), LotStatus::pending, std::nullopt, bo.id, titled("Desk"));
        // The three intake lots are built out of date order: clock (2 April), quilt (3 April),
        // lamp (1 April). The expected order quilt, clock, lamp therefore can't come from the
        // order of insertion or its reverse.
        clock = books.lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, ada.id, [](Lot& lot) {
            lot.title = QStringLiteral("Mantel clock");
            lot.created = at(2026, 4, 2);
        });
        quilt = books.lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, ada.id, [](Lot& lot) {
            lot.title = QStringLiteral("Quilt");
            // Only the condition holds this word, so a search for it that finds the quilt must
            // look beyond titles.
            lot.condition = QStringLiteral("Faded");
            lot.created = at(2026, 4, 3);
        });
        lamp = books.lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, std::nullopt, [](Lot& lot) {
            lot.title = QStringLiteral("Brass lamp");
            lot.created = at(2026, 4, 1);
        });
    }
};

using Screen_ = LotListScreen<IntakeView>;

QString countText(const Screen_& screen) { return screen.view->footer()->note()->text(); }

} // namespace

// Every test builds its own screen and library, so none depends on what another left behind or on
// the order they run in.
class IntakeTest : public QObject
{
    Q_OBJECT

private slots:
    void listsIntakeNewestFirstAndSearches();
    void emptyIntakeShowsItsFirstSteps();
    void actionsNeedSelectedIntakeLots();
    void moveMenuListsEverySale();
    void moveIntoANewSaleNumbersFromOne();
    void moveIntoASaleTakesItsNextNumbers();
    void receiptForOneConsignor_data();
    void receiptForOneConsignor();
    void newLotWhileSearching();
    void lotDetailsTogglesTheInspector();
    void textsAreInTheTable();
};

void IntakeTest::listsIntakeNewestFirstAndSearches()
{
    Screen_ screen;
    const Books books;
    IntakeView& view = screen.showOn(books.library);

    QCOMPARE(view.windowTitle(), QStringLiteral("Intake"));
    QCOMPARE(screen.shownIDs(), (QList<QUuid>{books.quilt.id, books.clock.id, books.lamp.id}));
    // A lot without a number shows a dash and one without a consignor shows None, so neither cell
    // is blank.
    QCOMPARE(screen.column(LotTableModel::lotColumn), (QStringList{"—", "—", "—"}));
    QCOMPARE(screen.column(LotTableModel::consignorColumn), (QStringList{"Ada Marsh", "Ada Marsh", "None"}));
    QCOMPARE(countText(screen), QStringLiteral("3 lots waiting for a sale"));
    QCOMPARE(view.searchField()->placeholderText(), QStringLiteral("Search lots"));
    QCOMPARE(screen.table()->minimumHeight(), 120);

    // The search is the model's, shared with the catalog; a search that
    // keeps nothing leaves an empty table, not the empty state.
    view.searchField()->setFocus();
    // Lower case on purpose: it must still match the quilt's "Faded". The model has the text right
    // after the keystrokes, while the table is read only after settling.
    QTest::keyClicks(view.searchField(), QStringLiteral("faded"));
    QCOMPARE(screen.model.lotSearch(), QStringLiteral("faded"));
    screen.settle();
    QCOMPARE(screen.shownIDs(), QList<QUuid>{books.quilt.id});
    QCOMPARE(countText(screen), QStringLiteral("1 lot waiting for a sale"));
    // The other direction: a search set on the model must also appear in the field, as it would
    // when typed on another screen.
    screen.model.setLotSearch(QStringLiteral("nothing like it"));
    screen.settle();
    QCOMPARE(view.searchField()->text(), QStringLiteral("nothing like it"));
    QVERIFY(screen.shownIDs().isEmpty());
    QCOMPARE(countText(screen), QStringLiteral("0 lots waiting for a sale"));
    QVERIFY(!view.emptyState());
    QVERIFY(screen.table()->isVisible());

    // An undo puts a moved lot back at its place by date.
    screen.model.setLotSearch(QString());
    // The clock is dated 2 April, so after the undo it belongs between the quilt (3 April) and the
    // lamp (1 April), not at either end.
    SaleActions(screen.model).moveLots({books.clock.id}, books.spring.id);
    screen.settle();
    QCOMPARE(screen.shownIDs(), (QList<QUuid>{books.quilt.id, books.lamp.id}));
    screen.rig.undo.undo();
    screen.settle();
    QCOMPARE(screen.shownIDs(), (QList<QUuid>{books.quilt.id, books.clock.id, books.lamp.id}));
}

void IntakeTest::emptyIntakeShowsItsFirstSteps()
{
    Screen_ screen;
    LibraryBuilder books;
    // The library has a sale but no lots, so the empty state must depend on intake being empty and
    // not on the whole library being so.
    books.sale(QStringLiteral("Spring Estates"), at(2026, 5, 20));
    IntakeView& view = screen.showOn(books);

    EmptyState* empty = view.emptyState();
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(textsOf<StyledText>(empty),
             (QStringList{"Nothing in intake", "Lots you receive before you know their sale wait here. Add them, then "
                                               "move them into a sale when you build the catalog."}));
    QVERIFY(!screen.table()->isVisible());
    QVERIFY(view.toolbar()->isVisible());
    QVERIFY(view.searchField()->isVisible());

    // With no file to pick, the import gets no further than its panel message. The count of one
    // intake lot after New Lot below also shows that this click added nothing.
    screen.rig.ui.files.clear();
    buttonNamed(empty, QStringLiteral("Import Catalog…"))->click();
    QCOMPARE(screen.rig.ui.panelMessages, QStringList{"Choose a catalog spreadsheet saved as CSV."});

    // The cast is needed for isDefault(), which belongs to QPushButton and not to the general
    // button class.
    auto* newLot = qobject_cast<QPushButton*>(buttonNamed(empty, QStringLiteral("New Lot")));
    QVERIFY(newLot->isDefault());
    newLot->click();
    screen.settle();
    QCOMPARE(screen.model.library().intakeLots().size(), 1);
    const Lot added = screen.model.library().intakeLots().first();
    QCOMPARE(added.lotNumber, QString());
    QCOMPARE(added.consignorID, std::nullopt);
    // Adding a lot also selects it, which opens it in the inspector, and its arrival replaces the
    // empty state with the table.
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{added.id});
    QVERIFY(!view.emptyState());
    QCOMPARE(screen.shownIDs(), QList<QUuid>{added.id});
    QCOMPARE(view.inspector()->editedLot(), std::optional<QUuid>(added.id));
}

void IntakeTest::actionsNeedSelectedIntakeLots()
{
    Screen_ screen;
    const Books books;
    IntakeView& view = screen.showOn(books.library);

    QVERIFY(!view.moveButton()->isEnabled());
    QVERIFY(!view.receiptButton()->isEnabled());
    QCOMPARE(view.inspector()->currentWidget()->objectName(), QStringLiteral("noLotSelected"));

    // A selection is not enough by itself: this lot is already in Spring, so neither button has
    // anything to act on.
    screen.model.setSelectedLots({books.sold.id});
    QVERIFY(!view.moveButton()->isEnabled());
    QVERIFY(!view.receiptButton()->isEnabled());

    // Rows count from zero, so row 1 is the clock, after the quilt. The click goes to the viewport
    // because that is the widget in which an item view receives its mouse events.
    QTest::mouseClick(screen.table()->viewport(), Qt::LeftButton, {}, screen.rowPoint(1));
    screen.settle();
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{books.clock.id});
    QVERIFY(view.moveButton()->isEnabled());
    QVERIFY(view.receiptButton()->isEnabled());
    QCOMPARE(view.inspector()->editedLot(), std::optional<QUuid>(books.clock.id));
    QCOMPARE(view.receiptButton()->toolTip(),
             QStringLiteral("A receipt for the selected lots of one consignor, with signature lines"));
}

void IntakeTest::moveMenuListsEverySale()
{
    Screen_ screen;
    Books books;
    IntakeView& view = screen.showOn(books.library);
    QCOMPARE(itemsOf(view.moveMenu()), (QStringList{"Spring Estates", "-", "New Sale…"}));

    LibraryBuilder more(books.library);
    // A settled and a closed sale are both offered, so status does not keep a sale out of the
    // menu. The ampersand is doubled in the expected text because Qt reads a single one in an
    // action's text as a shortcut mark.
    more.sale(QStringLiteral("Closed & Done"), at(2026, 6, 1), Sale::Status::settled);
    more.sale(QStringLiteral("Winter"), at(2026, 1, 1), Sale::Status::closed);
    screen.rig.setLibrary(books.library);
    QCOMPARE(itemsOf(view.moveMenu()), (QStringList{"Closed && Done", "Spring Estates", "Winter", "-", "New Sale…"}));

    LibraryBuilder none;
    // One intake lot and no sale at all: the separator and New Sale remain.
    none.lot(std::nullopt, QString());
    screen.rig.setLibrary(none);
    QCOMPARE(itemsOf(view.moveMenu()), (QStringList{"-", "New Sale…"}));
}

void IntakeTest::moveIntoANewSaleNumbersFromOne()
{
    Screen_ screen;
    const Books books;
    IntakeView& view = screen.showOn(books.library);
    // Starts the model on intake, so that being on a sale afterwards is the doing of the menu
    // item.
    screen.model.setScreen(Screen::intake());
    // The selection is a QSet and has no order, so the numbers checked below can't come from the
    // order written here.
    screen.model.setSelectedLots({books.quilt.id, books.clock.id, books.lamp.id});
    screen.settle();

    itemNamed(view.moveMenu(), QStringLiteral("New Sale…"))->trigger();
    QVERIFY(screen.model.screen().isSale());
    const Sale* sale = screen.model.library().sale(screen.model.screen().saleID);
    QVERIFY(sale);
    QCOMPARE(sale->name, QStringLiteral("New Sale"));
    QCOMPARE(sale->date, at(2026, 5, 23, 15));
    QCOMPARE(sale->status, Sale::Status::cataloging);
    QCOMPARE(screen.model.saleTab(), SaleTab::catalog);
    // Moving into a new sale empties the selection, unlike a move into an existing sale, which
    // keeps it.
    QVERIFY(screen.model.selectedLots().isEmpty());
    // Numbered in the list's order, newest first.
    const Library& library = screen.model.library();
    QCOMPARE(library.lot(books.quilt.id)->lotNumber, QStringLiteral("1"));
    QCOMPARE(library.lot(books.clock.id)->lotNumber, QStringLiteral("2"));
    QCOMPARE(library.lot(books.lamp.id)->lotNumber, QStringLiteral("3"));
    QVERIFY(library.intakeLots().isEmpty());
    QCOMPARE(screen.model.toast(), std::optional<QString>("3 lots moved to New Sale"));

    // Creating the sale and moving the lots are two undo steps. The first undo returns the three
    // lots and leaves the sale in place; the second removes the sale.
    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("Move Lots"));
    screen.rig.undo.undo();
    QCOMPARE(screen.model.library().intakeLots().size(), 3);
    QVERIFY(screen.model.library().sale(sale->id));
    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("New Sale"));
    screen.rig.undo.undo();
    // Compares the whole library, so a lot number or any other trace left by the two undos would
    // fail here.
    QCOMPARE(screen.model.library(), books.library);
}

void IntakeTest::moveIntoASaleTakesItsNextNumbers()
{
    Screen_ screen;
    const Books books;
    IntakeView& view = screen.showOn(books.library);
    screen.model.setSelectedLots({books.quilt.id, books.lamp.id});
    screen.settle();

    itemNamed(view.moveMenu(), QStringLiteral("Spring Estates"))->trigger();
    screen.settle();
    const Library& library = screen.model.library();
    // Spring's highest number is 27A; its letter is dropped and counting goes on at 28. The quilt
    // (3 April) comes before the lamp (1 April), and the unselected clock uses up no number.
    QCOMPARE(library.lot(books.quilt.id)->lotNumber, QStringLiteral("28"));
    QCOMPARE(library.lot(books.lamp.id)->lotNumber, QStringLiteral("29"));
    QCOMPARE(library.lot(books.quilt.id)->saleID, std::optional<QUuid>(books.spring.id));
    QCOMPARE(screen.model.toast(), std::optional<QString>("2 lots moved to Spring Estates"));
    // Still selected and in the inspector, but no longer intake's to move.
    QCOMPARE(screen.model.selectedLots(), (QSet<QUuid>{books.quilt.id, books.lamp.id}));
    QCOMPARE(view.inspector()->currentWidget()->objectName(), QStringLiteral("lotsSelected"));
    QCOMPARE(screen.shownIDs(), QList<QUuid>{books.clock.id});
    QVERIFY(!view.moveButton()->isEnabled());
    QVERIFY(!view.receiptButton()->isEnabled());
    // Both lots move in a single undo step.
    QCOMPARE(screen.rig.undo.count(), 1);
}

void IntakeTest::receiptForOneConsignor_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("title"); // empty: the alert
    QTest::newRow("two of Ada's") << QStringList{"quilt", "clock"} << "Consignment Receipt · Ada Marsh";
    // "search" is not a lot but a marker that turns on a search for the quilt. The clock is then
    // hidden yet still selected, and must still be on the receipt.
    QTest::newRow("hidden by the search") << QStringList{"quilt", "clock", "search"} << "Consignment Receipt · Ada Marsh";
    QTest::newRow("Ada's and Bo's") << QStringList{"quilt", "bo"} << "";
    // A single lot can fail too: without a consignor there is nobody to make the receipt out to.
    QTest::newRow("one without a consignor") << QStringList{"lamp"} << "";
    QTest::newRow("with one without a consignor") << QStringList{"quilt", "lamp"} << "";
    // Only selected intake lots count, so Bo's lot in Spring neither adds a second consignor nor
    // appears on Ada's receipt.
    QTest::newRow("a sale lot of Bo's besides") << QStringList{"quilt", "sold"} << "Consignment Receipt · Ada Marsh";
}

void IntakeTest::receiptForOneConsignor()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, title);
    Screen_ screen;
    Books books;
    // Books gives Bo no lot in intake, and the row with two consignors needs one. It is added
    // before the library is shown.
    const Lot bosIntake = LibraryBuilder(books.library)
                              .lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, books.bo.id,
                                   titled("Bo's chair"));
    IntakeView& view = screen.showOn(books.library);
    const QHash<QString, QUuid> ids{{"quilt", books.quilt.id}, {"clock", books.clock.id}, {"lamp", books.lamp.id},
                                    {"bo", bosIntake.id},      {"sold", books.sold.id}};
    QSet<QUuid> chosen;
    // The marker is skipped because value() returns a null id for an unknown name, which would
    // then end up in the selection.
    for (const QString& name : selected)
        if (name != "search")
            chosen.insert(ids.value(name));
    screen.model.setSelectedLots(chosen);
    if (selected.contains("search"))
        screen.model.setLotSearch(QStringLiteral("quilt"));
    screen.settle();

    view.receiptButton()->click();
    if (title.isEmpty()) {
        // A refusal reports a problem and opens no sheet.
        QCOMPARE(screen.model.sheet(), std::nullopt);
        QCOMPARE(screen.model.problem(),
                 std::optional<QString>("Choose lots of one consignor (and give each lot a consignor) to make a "
                                        "receipt."));
    } else {
        QCOMPARE(sheetTitle(screen.model), title);
        const QString text = sheetPDFText(screen.model);
        QVERIFY(text.contains("Quilt"));
        // Checks both ways: the clock is on the receipt exactly when it was chosen. Desk is the
        // title of the lot in Spring, so it must be absent.
        QCOMPARE(text.contains("Mantel clock"), selected.contains("clock"));
        QVERIFY(!text.contains("Desk"));
    }
    // Making a receipt, or failing to, edits nothing and leaves the selection alone.
    QCOMPARE(screen.rig.undo.count(), 0);
    QCOMPARE(screen.model.selectedLots(), chosen);
}

void IntakeTest::newLotWhileSearching()
{
    Screen_ screen;
    const Books books;
    IntakeView& view = screen.showOn(books.library);
    screen.model.setLotSearch(QStringLiteral("quilt"));
    screen.settle();

    // Found by object name, which does not change with the language as the visible text does.
    for (QAction* action : view.toolbar()->actions())
        if (action->objectName() == QStringLiteral("newLot"))
            action->trigger();
    screen.settle();
    // Relies on intakeLots() putting the new lot ahead of the three from Books.
    const Lot added = screen.model.library().intakeLots().first();
    QCOMPARE(added.consignorID, std::nullopt);
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{added.id});
    QCOMPARE(view.inspector()->editedLot(), std::optional<QUuid>(added.id));
    // The new lot doesn't match the search, so the table keeps showing only the quilt, yet the lot
    // is selected and open for editing. The footer counts shown lots: 1 here, 4 once the search is
    // cleared.
    QCOMPARE(screen.shownIDs(), QList<QUuid>{books.quilt.id});
    QCOMPARE(countText(screen), QStringLiteral("1 lot waiting for a sale"));
    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("New Lot"));

    screen.model.setLotSearch(QString());
    screen.settle();
    QCOMPARE(screen.shownIDs().first(), added.id);
    QCOMPARE(countText(screen), QStringLiteral("4 lots waiting for a sale"));
}

void IntakeTest::lotDetailsTogglesTheInspector()
{
    Screen_ screen;
    const Books books;
    IntakeView& view = screen.showOn(books.library);
    QVERIFY(view.inspectorShown());
    QVERIFY(view.inspector()->isVisible());
    QVERIFY(view.inspector()->width() >= LotInspector::leastWidth);
    QVERIFY(view.inspector()->width() <= LotInspector::mostWidth);

    view.lotDetailsAction()->trigger();
    QVERIFY(!view.inspectorShown());
    QVERIFY(!view.inspector()->isVisible());
    QVERIFY(!view.lotDetailsAction()->isChecked());
    view.lotDetailsAction()->trigger();
    QVERIFY(view.inspectorShown());
    QVERIFY(view.inspector()->isVisible());

    // Hiding the inspector is not remembered: after the screen is shown again it is back. The
    // checks read screen.view afresh instead of using the earlier reference.
    view.lotDetailsAction()->trigger();
    screen.show(); // left and come back to
    QVERIFY(screen.view->inspectorShown());
    QVERIFY(screen.view->inspector()->isVisible());
}

void IntakeTest::textsAreInTheTable()
{
    // The lambda walks through the screen's states so that their texts are asked for; the helper
    // returns those the translation source lacks.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        Screen_ screen;
        const Books books;
        IntakeView& view = screen.showOn(books.library);
        view.moveMenu();
        // The quilt is Ada's and the lamp has no consignor, so the receipt is refused and the
        // alert's text is covered as well.
        screen.model.setSelectedLots({books.quilt.id, books.lamp.id});
        view.showReceipt();
        // An empty library brings up the empty state and with it the texts of its first steps.
        screen.rig.setLibrary(Library());
        screen.settle();
    });
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
}

// The class above uses Q_OBJECT inside a .cpp, so moc's output has to be included at the end;
// without it the test would not link.
SCREENS_TEST_MAIN(IntakeTest)
#include "tst_intake.moc"
