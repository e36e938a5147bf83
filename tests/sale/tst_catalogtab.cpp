/*
 * Drives the catalog tab of a sale with key presses, clicks and triggered actions, and checks the
 * table, the inspector and the model behind them. Each test builds its own SaleScreen, puts lots
 * into the library, shows the screen and reads the widgets. Search text, selection, open tab and
 * sheet are held by the model, so a test can set them there and look for them in the widgets, or
 * the other way round. Model values are read straight after a change, while the table's rows are
 * mostly read after SaleScreen::settle().
 */
#include "testsupport/widgets/SaleTestSupport.h"

#include "Quillmarsh/lots/LotInspector.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

namespace {

// Tests compare this list in order and click the first, second or last button by position, so the
// order of the child buttons matters.
QStringList buttonTexts(QWidget* widget)
{
    QStringList texts;
    for (const QPushButton* button : widget->findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

// A separator becomes a dash, so a stray one shows up in the comparison instead of passing as an
// empty text.
QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("—") : action->text());
    return texts;
}

// Accepts null and gives an empty string for it, as for a widget with no StyledText below it. A
// missing message then fails as a text mismatch, not as a crash.
QString firstText(QWidget* widget)
{
    const auto* text = widget ? widget->findChild<StyledText*>() : nullptr;
    return text ? text->text() : QString();
}

} // namespace

// Qt Test runs the private slots as separate tests in the order declared here. They share no
// members, so one can be changed or run alone without the others.
class CatalogTabTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsInLotNumberOrderWithTheirCells();
    void columnsHaveTheirWidths();
    void saleWithoutLotsShowsItsFirstSteps();
    void searchKeepsMatchingLotsAndNamesAMiss();
    void noKeystrokeRebuildsTheTable();
    void selectionIsTheModels();
    void selectionOutlivesSearchesTabsAndScreens();
    void insertAfterNeedsOneLotOfASale();
    void deleteKeysDeleteTheSelection();
    void moreMenuHoldsTheRestOfTheWays();
    void inspectorTogglesAndCollapses();
};

// Uses four lots whose gaps differ, so that the full texts, the fallback texts and the colours can
// be read from one table.
void CatalogTabTest::rowsInLotNumberOrderWithTheirCells()
{
    SaleScreen screen;
    LibraryBuilder& books = screen.rig.books();
    const QUuid sale = screen.sale.id;
    const Consignor ann = books.consignor("Ann Lee", "A1");
    const Lot ten = books.lot(sale, "10", LotStatus::sold, Decimal(1250), ann.id, [](Lot& l) {
        l.title = QStringLiteral("Mantel clock");
        l.condition = QStringLiteral("Chip to rim");
        l.lowEstimate = Decimal(300);
        l.highEstimate = Decimal(500);
        l.reserve = Decimal(250);
    });
    // With no number, title, consignor or reserve, this lot brings out the fallback texts of row
    // 3.
    const Lot unnumbered = books.lot(sale, "", LotStatus::pending, std::nullopt, std::nullopt,
                                     [](Lot& l) { l.highEstimate = Decimal(500); });
    // The random consignor id matches nobody in the library. A hammer price of 80 against a
    // reserve of 100 is what makes this sold lot count as under reserve.
    const Lot twoA = books.lot(sale, "2A", LotStatus::sold, Decimal(80), QUuid::createUuid(), [](Lot& l) {
        l.reserve = Decimal(100);
        l.lowEstimate = Decimal(40);
    });
    const Lot two = books.lot(sale, "2", LotStatus::boughtBack, Decimal(60), ann.id);
    books.lot(std::nullopt, "1"); // intake: not this sale's
    screen.show();

    // Added as 10, unnumbered, 2A, 2, the lots must show as 2, 2A, 10, unnumbered: numbers compare
    // by value, a suffix follows its plain number and a missing number goes last. The row numbers
    // below rest on this order.
    QCOMPARE(screen.shownIDs(), (QList<QUuid>{two.id, twoA.id, ten.id, unnumbered.id}));
    using M = LotTableModel;
    const QAbstractItemModel* rows = screen.table()->model();
    QStringList headers;
    for (int column = 0; column < rows->columnCount(); ++column)
        headers << rows->headerData(column, Qt::Horizontal).toString();
    // The whole list is compared, so a column added, dropped or moved has to be changed here too.
    QCOMPARE(headers, (QStringList{"", "Lot", "Title", "Consignor", "Estimate", "Reserve", "Result"}));

    QCOMPARE(screen.cell(2, M::lotColumn), "10");
    QCOMPARE(screen.cell(2, M::titleColumn), "Mantel clock");
    // The condition isn't part of the title's display text; it has a role of its own.
    QCOMPARE(rows->index(2, M::titleColumn).data(M::ConditionRole).toString(), "Chip to rim");
    QCOMPARE(screen.cell(2, M::consignorColumn), "Ann Lee");
    QCOMPARE(screen.cell(2, M::estimateColumn), "$300.00–$500.00");
    QCOMPARE(screen.cell(2, M::reserveColumn), "$250.00");
    QCOMPARE(screen.cell(2, M::resultColumn), "Sold $1,250.00");

    QCOMPARE(screen.cell(3, M::lotColumn), "—");
    QCOMPARE(screen.cell(3, M::titleColumn), "Untitled lot");
    // When one end of the estimate is missing, the other stands alone without a dash: the high 500
    // here, the low 40 in row 1.
    QCOMPARE(screen.cell(3, M::estimateColumn), "$500.00");
    QCOMPARE(screen.cell(3, M::reserveColumn), QString());
    QCOMPARE(screen.cell(3, M::resultColumn), "No result");
    // No consignor at all: amber. A consignor that is gone: the plain colour.
    QCOMPARE(screen.cell(3, M::consignorColumn), "None");
    QCOMPARE(rows->index(3, M::consignorColumn).data(Qt::ForegroundRole).value<QColor>(), Palette::amber());
    QCOMPARE(screen.cell(1, M::consignorColumn), "None");
    // An invalid variant lets the view use its own text colour. Both cells read None, so the
    // colour is the one thing that tells the two cases apart.
    QVERIFY(!rows->index(1, M::consignorColumn).data(Qt::ForegroundRole).isValid());

    QCOMPARE(screen.cell(1, M::estimateColumn), "$40.00");
    // The chip comes as a value through its own role, so text, symbol and tint can be checked
    // without painting the cell.
    const auto chip = rows->index(1, M::resultColumn).data(M::ChipRole).value<ResultChip::Content>();
    QCOMPARE(chip.text, "Under reserve");
    QCOMPARE(chip.symbol, "arrow.down.to.line");
    QCOMPARE(chip.tint, Palette::amber());
    QCOMPARE(screen.cell(0, M::resultColumn), "Bought back $60.00");
}

// Widths depend on the room left for the table, so the window's width and the inspector are set
// together: 1600 without the inspector, then 700 with it.
void CatalogTabTest::columnsHaveTheirWidths()
{
    SaleScreen screen;
    screen.rig.books().lot(screen.sale.id, "1");
    screen.show();
    LotTable* table = screen.table();
    QHeaderView* header = table->horizontalHeader();
    using M = LotTableModel;
    QCOMPARE(table->rowHeight(0), table->verticalHeader()->defaultSectionSize());
    QCOMPARE(header->sectionResizeMode(M::titleColumn), QHeaderView::Stretch);
    QCOMPARE(header->sectionSize(M::thumbnailColumn), 40);

    // Wide: every column at its ideal width, the title taking the rest.
    screen.catalog()->setInspectorShown(false);
    screen.view->resize(1600, 760);
    // Column widths follow from the laid-out size, so the layout has to settle between resizing
    // and reading.
    SaleScreen::settle();
    QCOMPARE(header->sectionSize(M::lotColumn), 54);
    QCOMPARE(header->sectionSize(M::consignorColumn), 150);
    QCOMPARE(header->sectionSize(M::resultColumn), 130);
    QVERIFY(header->sectionSize(M::titleColumn) > 280);

    // Narrow: down to the least widths, never below.
    screen.view->resize(700, 760);
    // The inspector takes at least 320 of the 700, which leaves too little for the ideal widths
    // and pushes the columns to their lower limits.
    screen.catalog()->setInspectorShown(true);
    SaleScreen::settle();
    QCOMPARE(header->sectionSize(M::lotColumn), 44);
    QCOMPARE(header->sectionSize(M::estimateColumn), 90);
    QVERIFY(header->sectionSize(M::titleColumn) >= 160);

    // A lot column dragged wider stops at its greatest width.
    header->resizeSection(M::lotColumn, 200);
    // The limits hold for a resized section as well as for the automatic layout: 200 is cut to 80,
    // and 10 below is raised to 60.
    QCOMPARE(header->sectionSize(M::lotColumn), 80);
    header->resizeSection(M::reserveColumn, 10);
    QCOMPARE(header->sectionSize(M::reserveColumn), 60);
}

// One long story in which each step starts from the state the last one left: an empty sale, lots
// moved from intake, undo, a new lot, and an empty sale again.
void CatalogTabTest::saleWithoutLotsShowsItsFirstSteps()
{
    SaleScreen screen;
    // A search is already set, to show that a sale without lots offers its first steps and not the
    // message for a search without matches.
    screen.model.setLotSearch(QStringLiteral("clock"));
    screen.show();
    EmptyState* empty = screen.catalog()->emptyState();
    QVERIFY(empty);
    QCOMPARE(firstText(empty), "No lots in this sale yet");
    QCOMPARE(buttonTexts(empty), (QStringList{"New Lot", "Import Catalog…"}));

    // With lots in intake the state offers them; the newest takes the lowest number.
    LibraryBuilder& books = screen.rig.books();
    // Neither lot has a number, and the older is added first. Numbering by order of adding would
    // give it 1, so the check below proves that the creation time decides.
    const Lot older = books.lot(std::nullopt, "", LotStatus::pending, std::nullopt, std::nullopt,
                                [](Lot& l) { l.created = at(2026, 1, 1); });
    const Lot newer = books.lot(std::nullopt, "", LotStatus::pending, std::nullopt, std::nullopt,
                                [](Lot& l) { l.created = at(2026, 2, 1); });
    SaleScreen::settle();
    // Fetched again after settling, since the earlier pointer may belong to a widget that has been
    // replaced.
    empty = screen.catalog()->emptyState();
    QCOMPARE(buttonTexts(empty), (QStringList{"New Lot", "Import Catalog…", "Move All from Intake"}));
    const int steps = screen.rig.undo.count();
    empty->findChildren<QPushButton*>().last()->click();
    // Both lots move in one step, so the single undo further down sends them both back to intake.
    QCOMPARE(screen.rig.undo.count(), steps + 1);
    QCOMPARE(screen.rig.undo.undoText(), "Move Lots");
    QCOMPARE(screen.model.library().lot(newer.id)->lotNumber, "1");
    QCOMPARE(screen.model.library().lot(older.id)->lotNumber, "2");
    QCOMPARE(screen.model.toast(), std::optional<QString>("2 lots moved to Spring Estates"));
    SaleScreen::settle();
    QVERIFY(!screen.catalog()->emptyState());

    // Back to an empty sale, then New Lot from the state: selected at once.
    screen.rig.undo.undo();
    SaleScreen::settle();
    empty = screen.catalog()->emptyState();
    QVERIFY(empty);
    // The first button is New Lot, as in the list compared above. The two lots in intake stay
    // there, so the sale ends up with one lot.
    empty->findChildren<QPushButton*>().first()->click();
    SaleScreen::settle();
    const QList<Lot> lots = screen.model.library().lotsInSale(screen.sale.id, screen.model.locale());
    QCOMPARE(lots.size(), 1);
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{lots[0].id});
    QCOMPARE(screen.rig.undo.undoText(), "New Lot");

    // Import Catalog asks for a file.
    screen.model.mutate("setup", [&](Library& l) { l.deleteLots({lots[0].id}); });
    SaleScreen::settle();
    // Position 1 is Import Catalog. The message is recorded by the rig, which shows that the
    // button got as far as asking for a file.
    screen.catalog()->emptyState()->findChildren<QPushButton*>().value(1)->click();
    QCOMPARE(screen.rig.ui.panelMessages, QList<QString>{"Choose a catalog spreadsheet saved as CSV."});
}

// The three lots carry their search words in different fields: the first in the title, the second
// in title and notes, the third in the category.
void CatalogTabTest::searchKeepsMatchingLotsAndNamesAMiss()
{
    SaleScreen screen;
    LibraryBuilder& books = screen.rig.books();
    const Lot cafe = books.lot(screen.sale.id, "1", LotStatus::pending, std::nullopt, std::nullopt,
                               [](Lot& l) { l.title = QStringLiteral("Café table"); });
    const Lot rug = books.lot(screen.sale.id, "2", LotStatus::pending, std::nullopt, std::nullopt, [](Lot& l) {
        l.title = QStringLiteral("Wool rug");
        l.notes = QStringLiteral("from the cafe");
    });
    books.lot(screen.sale.id, "3", LotStatus::pending, std::nullopt, std::nullopt,
              [](Lot& l) { l.category = QStringLiteral("Lighting"); });
    screen.show();
    QLineEdit* search = screen.catalog()->searchField();
    QCOMPARE(search->placeholderText(), "Search lots");

    search->setFocus();
    QTest::keyClicks(search, "CAFÉ");
    // The model has the text as soon as it is typed; the rows are compared after settling.
    QCOMPARE(screen.model.lotSearch(), "CAFÉ");
    SaleScreen::settle();
    // The capital É finds both Café and cafe, so neither case nor accent counts, and the second
    // hit shows that notes are searched.
    QCOMPARE(screen.shownIDs(), (QList<QUuid>{cafe.id, rug.id}));
    QTest::keyClicks(search, " rug");
    SaleScreen::settle();
    // The field now holds two words and both must match, though not in the same field: this lot
    // has rug in its title and cafe in its notes.
    QCOMPARE(screen.shownIDs(), QList<QUuid>{rug.id});
    QVERIFY(!screen.catalog()->noResults());

    // No match: the headers stay, with the miss named over the empty table.
    QTest::keyClicks(search, "zz");
    SaleScreen::settle();
    QCOMPARE(screen.table()->model()->rowCount(), 0);
    // The sale does have lots, so the first steps stay away. The two messages stand for different
    // cases and must not appear together.
    QVERIFY(!screen.catalog()->emptyState());
    EmptyState* miss = screen.catalog()->noResults();
    QVERIFY(miss);
    QCOMPARE(firstText(miss), "No Results for “CAFÉ rugzz”");
    QVERIFY(screen.table()->horizontalHeader()->isVisible());

    // The search is the model's: another tab's change shows here too.
    screen.model.setLotSearch(QStringLiteral("lighting"));
    SaleScreen::settle();
    QCOMPARE(search->text(), "lighting");
    QCOMPARE(screen.shownIDs().size(), 1);
    QVERIFY(!screen.catalog()->noResults());
    search->clear();
    SaleScreen::settle();
    QCOMPARE(screen.model.lotSearch(), QString());
    QCOMPARE(screen.shownIDs().size(), 3);
}

// Counts the row model's signals to show that searching and editing change the rows in place. A
// reset would make the view drop its selection and its scroll position.
void CatalogTabTest::noKeystrokeRebuildsTheTable()
{
    SaleScreen screen;
    QList<Lot> lots;
    // Titles alternate, so 15 of the 30 lots match the search for odd.
    for (int i = 1; i <= 30; ++i)
        lots << screen.rig.books().lot(screen.sale.id, QString::number(i), LotStatus::pending, std::nullopt,
                                       std::nullopt, [i](Lot& l) { l.title = i % 2 ? QStringLiteral("Odd") : QStringLiteral("Even"); });
    screen.show();
    QAbstractItemModel* rows = screen.table()->model();
    // Draw every row once, as a user scrolling through would.
    for (int row = 0; row < rows->rowCount(); ++row)
        rows->index(row, LotTableModel::titleColumn).data();
    // The spies start after the rows were filled and read, so they count just what the search and
    // the edits cause.
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);

    QTest::keyClicks(screen.catalog()->searchField(), "odd");
    SaleScreen::settle();
    QCOMPARE(rows->rowCount(), 15);
    QVERIFY(removed.count() > 0);
    // Lots that don't match are removed as rows. Zero changes means that the 15 rows left standing
    // weren't redrawn.
    QCOMPARE(changed.count(), 0);
    // Three presses, one for each letter of odd, empty the search again.
    QTest::keyClick(screen.catalog()->searchField(), Qt::Key_Backspace);
    QTest::keyClick(screen.catalog()->searchField(), Qt::Key_Backspace);
    QTest::keyClick(screen.catalog()->searchField(), Qt::Key_Backspace);
    SaleScreen::settle();
    QCOMPARE(rows->rowCount(), 30);

    // Typing into one lot redraws its row and no other.
    SaleActions(screen.model).updateLot(lots[4].id, [](Lot& l) { l.title = QStringLiteral("Odd, renamed"); });
    SaleScreen::settle();
    // The count has run since before the search and was still 0 then, so this one signal is the
    // edit's. Its first two arguments are the top left and bottom right index.
    QCOMPARE(changed.count(), 1);
    const QModelIndex from = changed[0][0].value<QModelIndex>();
    const QModelIndex to = changed[0][1].value<QModelIndex>();
    QCOMPARE(from.row(), 4);
    QCOMPARE(to.row(), 4);
    QCOMPARE(screen.cell(4, LotTableModel::titleColumn), "Odd, renamed");
    // A renumbered lot moves to its place.
    QSignalSpy moved(rows, &QAbstractItemModel::layoutChanged);
    // Number 99 sorts after 30, so the lot goes from the first row to the last. The move must
    // arrive as a changed layout, with no reset.
    SaleActions(screen.model).updateLot(lots[0].id, [](Lot& l) { l.lotNumber = QStringLiteral("99"); });
    SaleScreen::settle();
    QCOMPARE(moved.count(), 1);
    QCOMPARE(screen.shownIDs().last(), lots[0].id);
    QCOMPARE(resets.count(), 0);

    // Only a library replaced whole starts the rows afresh.
    Library restored = screen.model.library();
    restored.house.name = QStringLiteral("Restored");
    screen.model.replaceLibrary(QStringLiteral("Restore"), restored);
    SaleScreen::settle();
    // Replacing the library is the one step here that may reset the rows, and it does so once.
    QCOMPARE(resets.count(), 1);
}

// Checks the link between table and model both ways: clicks must reach the model at once, and a
// selection set in the model must show in the table after settling.
void CatalogTabTest::selectionIsTheModels()
{
    SaleScreen screen;
    const QList<Lot> lots = screen.numberedLots({"1", "2", "3", "4"});
    screen.show();
    LotTable* table = screen.table();
    // Sorted, so that the comparison doesn't depend on the order in which the rows were selected.
    const auto selectedRows = [&] {
        QList<int> rows;
        for (const QModelIndex& index : table->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };

    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, screen.rowPoint(1));
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{lots[1].id});
    // Shift extends from the last plain click, row 1, to row 3. Control then takes row 2 out again
    // and leaves 1 and 3.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier, screen.rowPoint(3));
    QCOMPARE(screen.model.selectedLots(), (QSet<QUuid>{lots[1].id, lots[2].id, lots[3].id}));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, screen.rowPoint(2));
    QCOMPARE(screen.model.selectedLots(), (QSet<QUuid>{lots[1].id, lots[3].id}));

    // A selection made elsewhere (a new lot) shows as selected rows.
    SaleActions(screen.model).newLot(screen.sale.id);
    SaleScreen::settle();
    QCOMPARE(screen.model.selectedLots().size(), 1);
    // The new lot follows the four numbered ones, so it lands in row 4.
    QCOMPARE(selectedRows(), QList<int>{4});
    screen.model.setSelectedLots({lots[0].id, lots[2].id});
    SaleScreen::settle();
    QCOMPARE(selectedRows(), (QList<int>{0, 2}));

    // A double-click makes the clicked row the selection.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, screen.rowPoint(3));
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{lots[3].id});
}

// The model's selection may hold lots that the table doesn't show. The table must not write its
// smaller selection back when a search hides rows.
void CatalogTabTest::selectionOutlivesSearchesTabsAndScreens()
{
    SaleScreen screen;
    LibraryBuilder& books = screen.rig.books();
    const Lot clock = books.lot(screen.sale.id, "1", LotStatus::pending, std::nullopt, std::nullopt,
                                [](Lot& l) { l.title = QStringLiteral("Clock"); });
    const Lot rug = books.lot(screen.sale.id, "2", LotStatus::pending, std::nullopt, std::nullopt,
                              [](Lot& l) { l.title = QStringLiteral("Rug"); });
    const Lot lamp = books.lot(screen.sale.id, "3", LotStatus::pending, std::nullopt, std::nullopt,
                               [](Lot& l) { l.title = QStringLiteral("Lamp"); });
    screen.show();
    screen.model.setSelectedLots({clock.id});
    SaleScreen::settle();
    QCOMPARE(screen.catalog()->inspector()->editedLot(), std::optional(clock.id));

    // Hidden by the search, the lot stays selected and in the inspector.
    QTest::keyClicks(screen.catalog()->searchField(), "r");
    SaleScreen::settle();
    QCOMPARE(screen.shownIDs(), QList<QUuid>{rug.id});
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{clock.id});
    QCOMPARE(screen.catalog()->inspector()->editedLot(), std::optional(clock.id));
    // The table has no selected row while the model still has one lot: the case that would lose
    // the selection if the two were simply kept equal.
    QVERIFY(screen.table()->selectionModel()->selectedRows().isEmpty());

    // Extending the selection keeps the hidden lot; a plain click doesn't.
    LotTable* table = screen.table();
    // Row 0 is the rug while the search is on. Control adds it to the hidden clock instead of
    // replacing it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, screen.rowPoint(0));
    QCOMPARE(screen.model.selectedLots(), (QSet<QUuid>{clock.id, rug.id}));
    QTest::keyClick(screen.catalog()->searchField(), Qt::Key_Backspace);
    SaleScreen::settle();
    QCOMPARE(table->selectionModel()->selectedRows().size(), 2);
    // With the search empty again, row 2 is the lamp.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, screen.rowPoint(2));
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{lamp.id});

    // Another tab and back, and the screen built anew: still selected.
    screen.model.setSaleTab(SaleTab::results);
    screen.model.setSaleTab(SaleTab::catalog);
    SaleScreen::settle();
    // value(0) gives an invalid index with row -1 when nothing is selected, so the test fails here
    // without reading past the end.
    QCOMPARE(screen.table()->selectionModel()->selectedRows().value(0).row(), 2);
    screen.model.setScreen(Screen::overview());
    screen.model.setScreen(Screen::sale(screen.sale.id));
    screen.show();
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{lamp.id});
    QCOMPARE(screen.table()->selectionModel()->selectedRows().value(0).row(), 2);
    QCOMPARE(screen.catalog()->inspector()->editedLot(), std::optional(lamp.id));
}

// Insert After works for exactly one selected lot, which must exist and belong to a sale. The
// table of cases breaks one of these conditions at a time.
void CatalogTabTest::insertAfterNeedsOneLotOfASale()
{
    SaleScreen screen;
    LibraryBuilder& books = screen.rig.books();
    const Lot lot27 = books.lot(screen.sale.id, "27");
    const Lot lot28 = books.lot(screen.sale.id, "28");
    const Lot intake = books.lot(std::nullopt, "");
    screen.show();
    QAction* insert = screen.catalog()->insertAfterAction();
    QCOMPARE(insert->text(), "Insert After");
    QCOMPARE(insert->toolTip(), "Slip a lot in after the selected one (27 → 27A)");

    const std::pair<QSet<QUuid>, bool> cases[] = {
        {{}, false},
        {{lot27.id}, true},
        {{lot27.id, lot28.id}, false},
        {{QUuid::createUuid()}, false}, // a lot that isn't there
        {{intake.id}, false},           // a lot without a sale
    };
    for (const auto& [selection, enabled] : cases) {
        screen.model.setSelectedLots(selection);
        // Read without settling: the action has to follow the selection at once, or a quick click
        // could act on an old state.
        QCOMPARE(insert->isEnabled(), enabled);
    }

    screen.model.setSelectedLots({lot27.id});
    insert->trigger();
    QCOMPARE(screen.rig.undo.undoText(), "Insert Lot");
    // The inserted lot becomes the whole selection, which is how the test learns its id.
    const QUuid made = *screen.model.selectedLots().begin();
    // The suffix lets the lot fit between 27 and 28 without renumbering, and so it appears in row
    // 1.
    QCOMPARE(screen.model.library().lot(made)->lotNumber, "27A");
    SaleScreen::settle();
    QCOMPARE(screen.shownIDs().value(1), made);
    QCOMPARE(screen.catalog()->inspector()->editedLot(), std::optional(made));

    // The lot is undone away while selected: nothing to insert after.
    screen.rig.undo.undo();
    // The id is set again by hand, so the selection names a lot that undo has removed.
    screen.model.setSelectedLots({made});
    SaleScreen::settle();
    QVERIFY(!insert->isEnabled());

    screen.catalog()->newLotAction()->trigger();
    QCOMPARE(screen.rig.undo.undoText(), "New Lot");
    // After the undo the last number in the sale is 28, so a new lot gets 29.
    QCOMPARE(screen.model.library().lot(*screen.model.selectedLots().begin())->lotNumber, "29");
    QCOMPARE(screen.catalog()->newLotAction()->toolTip(), "Add a lot numbered after the last one (Ctrl+N)");
    // The tooltip names a key, but the action must carry no shortcut itself. In Qt, two active
    // actions with the same key make it ambiguous, and neither is triggered.
    QVERIFY(screen.catalog()->newLotAction()->shortcut().isEmpty());
}

// Delete and Backspace both remove the selected lots when the table has the focus. The undo text
// tells one lot from several.
void CatalogTabTest::deleteKeysDeleteTheSelection()
{
    SaleScreen screen;
    const QList<Lot> lots = screen.numberedLots({"1", "2", "3", "4"});
    screen.show();
    LotTable* table = screen.table();
    table->setFocus();

    screen.model.setSelectedLots({lots[0].id, lots[1].id, lots[3].id});
    const int steps = screen.rig.undo.count();
    QTest::keyClick(table, Qt::Key_Delete);
    // Three lots go in one step, so one undo brings all four rows back.
    QCOMPARE(screen.rig.undo.count(), steps + 1);
    QCOMPARE(screen.rig.undo.undoText(), "Delete Lots");
    QCOMPARE(screen.model.library().lots.size(), 1);
    // Deleted lots must leave the selection too, or later actions would work on ids that lead
    // nowhere.
    QVERIFY(screen.model.selectedLots().isEmpty());
    SaleScreen::settle();
    QCOMPARE(screen.shownIDs(), QList<QUuid>{lots[2].id});

    screen.rig.undo.undo();
    SaleScreen::settle();
    QCOMPARE(screen.shownIDs().size(), 4);

    screen.model.setSelectedLots({lots[2].id});
    QTest::keyClick(table, Qt::Key_Backspace);
    QCOMPARE(screen.rig.undo.undoText(), "Delete Lot");
    QVERIFY(!screen.model.library().lot(lots[2].id));

    // The keys belong to the table: typing in the search deletes nothing.
    screen.model.setSelectedLots({lots[0].id});
    QLineEdit* search = screen.catalog()->searchField();
    search->setFocus();
    QTest::keyClicks(search, "x");
    QTest::keyClick(search, Qt::Key_Backspace);
    QVERIFY(screen.model.library().lot(lots[0].id));
}

// The entry for intake appears just when there are lots to move, and its text carries their
// number.
void CatalogTabTest::moreMenuHoldsTheRestOfTheWays()
{
    SaleScreen screen;
    screen.rig.books().lot(screen.sale.id, "1");
    screen.show();
    CatalogTab* catalog = screen.catalog();
    QCOMPARE(catalog->moreButton()->text(), "More");
    QCOMPARE(catalog->moreButton()->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(actionTexts(catalog->moreMenu()), (QStringList{"Import Catalog…", "Renumber Lots…"}));

    for (int i = 0; i < 3; ++i)
        screen.rig.books().lot(std::nullopt, "");
    // The menu is read without settling, so its entries must be up to date whenever it is asked
    // for.
    QCOMPARE(actionTexts(catalog->moreMenu()),
             (QStringList{"Import Catalog…", "Renumber Lots…", "Move All from Intake (3)"}));

    // Entries are picked by position: 0 imports, 1 renumbers, 2 moves from intake. A new entry in
    // between would shift them.
    catalog->moreMenu()->actions()[1]->trigger();
    QVERIFY(screen.model.sheet());
    QCOMPARE(screen.model.sheet()->id(), Sheet::renumber(screen.sale.id).id());
    screen.model.setSheet(std::nullopt);
    catalog->moreMenu()->actions()[2]->trigger();
    QCOMPARE(screen.model.library().intakeLots().size(), 0);
    // One lot was in the sale and three came from intake, which makes 4.
    QCOMPARE(screen.model.library().lotsInSale(screen.sale.id, screen.model.locale()).size(), 4);
    catalog->moreMenu()->actions()[0]->trigger();
    QCOMPARE(screen.rig.ui.panelMessages, QList<QString>{"Choose a catalog spreadsheet saved as CSV."});
}

// The inspector can be hidden by its action or by dragging the splitter. The action's check mark
// and the shown state must agree either way.
void CatalogTabTest::inspectorTogglesAndCollapses()
{
    SaleScreen screen;
    screen.rig.books().lot(screen.sale.id, "1");
    screen.show();
    CatalogTab* catalog = screen.catalog();
    LotInspector* inspector = catalog->inspector();
    QCOMPARE(inspector->width(), LotInspector::idealWidth);
    QCOMPARE(inspector->minimumWidth(), 320);
    QCOMPARE(inspector->maximumWidth(), 520);
    QCOMPARE(catalog->lotDetailsAction()->toolTip(), "Show or hide the lot details");

    catalog->lotDetailsAction()->trigger();
    QVERIFY(!catalog->inspectorShown());
    QVERIFY(!inspector->isVisible());
    catalog->lotDetailsAction()->trigger();
    QVERIFY(catalog->inspectorShown());
    QVERIFY(inspector->isVisible());

    // Dragging the pane shut turns it off; the button brings it back.
    QSplitter* splitter = catalog->splitter();
    // Handle 0 of a QSplitter is always hidden; handle 1 lies between the first two panes.
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // Moving 400 to the right pushes the handle into the inspector, far enough past its minimum
    // width of 320 for the splitter to snap it shut.
    QTest::mouseMove(handle, grip + QPoint(400, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(400, 0));
    SaleScreen::settle();
    QVERIFY(!catalog->inspectorShown());
    QVERIFY(!catalog->lotDetailsAction()->isChecked());
    catalog->lotDetailsAction()->trigger();
    SaleScreen::settle();
    QVERIFY(catalog->inspectorShown());
    // Coming back from a collapse, the pane must regain a usable width and not stay at zero.
    QVERIFY(inspector->width() >= 320);
}

// The test class is declared in this source file with Q_OBJECT, so the moc output has to be
// included here, after the class.
SCREENS_TEST_MAIN(CatalogTabTest)
#include "tst_catalogtab.moc"
