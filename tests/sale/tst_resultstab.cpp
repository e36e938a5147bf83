/*
 * Enters auction results through the Results tab and checks that the stored lots, the undo stack,
 * the summary cards and the table agree. The quick-entry row finds a lot by its number and stores
 * a result in one undo step; the table edits the clicked lot directly, keeping prices as they are
 * typed. Both write to the same library, from which the summary and the rows are then updated.
 * ResultsScreen is the shared fixture: its show() has to succeed before the tab, the table or the
 * row model is used.
 */
#include "testsupport/widgets/SaleTestSupport.h"

#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/sale/ResultsSummary.h"
#include "Quillmarsh/sale/ResultsTab.h"
#include "Quillmarsh/sale/ResultsTable.h"
#include "Quillmarsh/sale/ResultsTableModel.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SummaryCard.h"

#include "testsupport/widgets/Items.h"
#include "testsupport/widgets/Typing.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// An amount as stored, "" for none.
QString plain(const std::optional<Decimal>& amount)
{
    // No currency sign or grouping, so 1200 is compared as "1200" while the tab's own line says
    // $1,200.00.
    return amount ? QString::fromStdString(amount->toPlain()) : QString();
}

// The text must be a readable amount, as the parsed value is taken without a check.
Decimal amount(const char* text) { return *Decimal::fromText(text); }

// The sale on its Results tab, in an active window so the focus can be read.
struct ResultsScreen : SaleScreen
{
    using SaleScreen::SaleScreen;

    // Hides the base show(): the Results tab is chosen first, so the view comes up on it. Returns
    // null when the window does not become active in time, and callers stop there, because focus
    // checks would fail for the wrong reason.
    ResultsTab* show()
    {
        model.setSaleTab(SaleTab::results);
        SaleScreen::show();
        view->activateWindow();
        if (!QTest::qWaitForWindowActive(view.get()))
            return nullptr;
        settle();
        return tab();
    }
    // Null while another tab is showing; results(), rows() and the entry helpers go through it and
    // need the Results tab up.
    ResultsTab* tab() const { return qobject_cast<ResultsTab*>(view->tab()); }
    ResultsTable* results() const { return tab()->table(); }
    ResultsTableModel* rows() const { return results()->resultsModel(); }

    Lot stored(const QUuid& id) const { return *model.library().lot(id); }

    // The quick-entry row filled in as a user would: the number, the result,
    // then the price.
    void fill(const QString& number, LotStatus status, const QString& hammer)
    {
        ResultsTab* entry = tab();
        retype(entry->numberField(), number);
        QComboBox* picker = entry->resultPicker();
        // Found by the status kept as item data. The picker has no entry for pending, so that
        // status cannot be used here.
        const int chosen = picker->findData(int(status));
        if (status == LotStatus::withdrawn) {
            // Typed first: the field is disabled once withdrawn is chosen.
            retype(entry->hammerField(), hammer);
            picker->setCurrentIndex(chosen);
            return;
        }
        picker->setCurrentIndex(chosen);
        retype(entry->hammerField(), hammer);
    }

    // The editor a click opens on a lot's cell.
    QWidget* clickCell(int row, int column)
    {
        QTableView* table = results();
        // visualRect is in viewport coordinates, so the click goes to the viewport. The result is
        // null when the click opened no editor.
        const QRect cell = table->visualRect(rows()->index(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        return table->indexWidget(rows()->index(row, column));
    }

    QString cell(int row, int column) const { return rows()->index(row, column).data().toString(); }
};

} // namespace

// Qt Test calls a _data function first and then runs the test of the same name once for each of
// its rows, with a new screen or library every time.
class ResultsTabTest : public QObject
{
    Q_OBJECT

private slots:
    void quickEntryRecordsByLotNumber_data();
    void quickEntryRecordsByLotNumber();
    void recordFollowsTheEntryRow();
    void sameResultTwiceIsOneStepAndUndoKeepsTheLine();
    void summaryCardsShowTheSale_data();
    void summaryCardsShowTheSale();
    void summaryCardsFollowTheLibrary();
    void tableRowsShowEachLotsFigures();
    void tableChangesALotInPlace();
    void hammerFieldsThatTakeNoPriceLookDisabled();
    void saleWithoutLotsSendsToTheCatalog();
    void importResultsOpensTheSheet();
};

void ResultsTabTest::quickEntryRecordsByLotNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("hammer");
    QTest::addColumn<QString>("recorded"); // the stored number of the lot changed; empty: none
    QTest::addColumn<QString>("storedHammer"); // "" for none
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("line");

    const auto sold = int(LotStatus::sold);
    const auto passed = int(LotStatus::passed);
    const auto boughtBack = int(LotStatus::boughtBack);
    const auto withdrawn = int(LotStatus::withdrawn);
    const QString none;
    QTest::newRow("sold") << "1" << sold << "250" << "1" << "250" << "" << "Lot 1: Sold $250.00";
    // Sold needs a price, and 0 counts as none; bought back needs one too. A refused entry stores
    // nothing.
    QTest::newRow("sold without a price") << "1" << sold << "" << "" << none
                                          << "Enter the hammer price for lot 1." << "";
    QTest::newRow("sold at 0") << "1" << sold << "0" << "" << none << "Enter the hammer price for lot 1." << "";
    QTest::newRow("bought back without a price") << "2" << boughtBack << "" << "" << none
                                                 << "Enter the hammer price for lot 2." << "";
    QTest::newRow("bought back") << "2" << boughtBack << "90" << "2" << "90" << ""
                                 << "Lot 2: Bought back $90.00";
    QTest::newRow("passed") << "2" << passed << "" << "2" << none << "" << "Lot 2: Passed";
    // A high bid is optional for a passed lot: 40 is stored, but the line leaves it out.
    QTest::newRow("passed with a high bid") << "2" << passed << "40" << "2" << "40" << ""
                                            << "Lot 2: Passed";
    QTest::newRow("withdrawn drops a typed price") << "1" << withdrawn << "300" << "1" << none << ""
                                                   << "Lot 1: Withdrawn";
    QTest::newRow("unknown number") << "99" << sold << "10" << "" << none << "No lot numbered “99” in this sale."
                                    << "";
    // Lot 7 exists, though in the other sale, so the search has to stay within this one.
    QTest::newRow("another sale's number") << "7" << sold << "10" << "" << none
                                           << "No lot numbered “7” in this sale." << "";
    // The typed text is trimmed and matched without regard to case, and the line shows the stored
    // form 27A.
    QTest::newRow("spaces and case") << " \t27a " << sold << "1200" << "27A" << "1200" << ""
                                     << "Lot 27A: Sold $1,200.00";
    // 400 is short of the reserve of 500. The lot is still stored as sold at 400; the line says
    // what that means.
    QTest::newRow("below the reserve") << "5" << sold << "400" << "5" << "400" << ""
                                       << "Lot 5: Under reserve";
    // Half a cent goes up: 10.005 is stored as 10.01.
    QTest::newRow("rounded to the cent") << "1" << sold << "10.005" << "1" << "10.01"
                                         << "" << "Lot 1: Sold $10.01";
}

void ResultsTabTest::quickEntryRecordsByLotNumber()
{
    QFETCH(QString, number);
    QFETCH(int, status);
    QFETCH(QString, hammer);
    QFETCH(QString, recorded);
    QFETCH(QString, storedHammer);
    QFETCH(QString, problem);
    QFETCH(QString, line);

    ResultsScreen screen;
    screen.numberedLots({"1", "2", "27A"});
    screen.rig.books().lot(screen.sale.id, "5", LotStatus::pending, std::nullopt, std::nullopt,
                           [](Lot& l) { l.reserve = Decimal(500); });
    const Sale other = screen.rig.books().sale(QStringLiteral("Autumn"));
    screen.rig.books().lot(other.id, "7");
    // Drops the steps of the setup, so the count below is exactly 0 or 1.
    screen.rig.undo.clear();
    ResultsTab* tab = screen.show();
    QVERIFY(tab);
    QVERIFY(tab->numberField()->hasFocus());
    // The whole library before the entry, for showing that a refused entry changes nothing and an
    // accepted one touches one lot.
    const Library before = screen.model.library();

    // For withdrawn this leaves the hammer field disabled, where it would not take a key, so
    // Return then goes to the number field.
    screen.fill(number, LotStatus(status), hammer);
    // Return in the last field typed in, as a user would press it.
    QTest::keyClick(LotStatus(status) == LotStatus::withdrawn ? tab->numberField() : tab->hammerField(),
                    Qt::Key_Return);

    QCOMPARE(screen.model.problem().value_or(QString()), problem);
    QVERIFY(tab->numberField()->hasFocus());
    if (recorded.isEmpty()) {
        QVERIFY(screen.model.library() == before);
        QCOMPARE(screen.rig.undo.count(), 0);
        QCOMPARE(tab->lastRecorded(), QString());
        // Kept, to be put right.
        QCOMPARE(tab->numberField()->text(), number);
        QCOMPARE(tab->resultPicker()->currentData().toInt(), status);
        QCOMPARE(tab->hammerField()->text(), hammer);

        // Closing the alert leaves the focus in the lot number too, its
        // text selected, so the correction replaces it.
        tab->hammerField()->setFocus();
        // The focus was moved away on purpose just before; otherwise the check after the alert
        // closes would pass without anything being done.
        screen.model.setProblem(std::nullopt);
        QVERIFY(tab->numberField()->hasFocus());
        QCOMPARE(tab->numberField()->selectedText(), number);
        // With 99 selected, typing 27 gives 27; without the selection it would be added to the old
        // text.
        QTest::keyClicks(tab->numberField(), QStringLiteral("27"));
        QCOMPARE(tab->numberField()->text(), QStringLiteral("27"));
        return;
    }
    QCOMPARE(screen.rig.undo.count(), 1);
    QCOMPARE(screen.rig.undo.undoText(), "Record Result");
    for (const Lot& lot : screen.model.library().lots) {
        if (lot.lotNumber != recorded) {
            // The other lots must be equal in all they hold, and none may be new.
            QVERIFY(before.lot(lot.id) && lot == *before.lot(lot.id));
            continue;
        }
        QCOMPARE(int(lot.status), status);
        QCOMPARE(plain(lot.hammer), storedHammer);
        // The rig's clock stands still, so the stamp can be compared exactly.
        QCOMPARE(lot.modified, *screen.rig.fixedNow);
    }
    QCOMPARE(tab->lastRecorded(), line);
    QCOMPARE(tab->numberField()->text(), QString());
    QCOMPARE(tab->hammerField()->text(), QString());
    // Checked beside the text, since the field holds an amount of its own that could outlast it.
    QCOMPARE(tab->hammerField()->value(), std::nullopt);
    // Back to Sold for the next lot, which also makes the hammer field usable again after a
    // withdrawn one.
    QCOMPARE(tab->resultPicker()->currentData().toInt(), int(LotStatus::sold));
    QVERIFY(tab->hammerField()->isEnabled());
}

void ResultsTabTest::recordFollowsTheEntryRow()
{
    ResultsScreen screen;
    screen.numberedLots({"1"});
    ResultsTab* tab = screen.show();
    QVERIFY(tab);
    QPushButton* record = tab->recordButton();
    MoneyField* hammer = tab->hammerField();
    QComboBox* picker = tab->resultPicker();
    const int steps = screen.rig.undo.count();

    // Exactly four results, "no result" not among them.
    QCOMPARE(itemsOf(picker), QStringList({"Sold", "Passed", "Bought back", "Withdrawn"}));

    QVERIFY(!record->isEnabled());
    // Spaces and tabs alone are no number, as the text is trimmed.
    retype(tab->numberField(), " \t ");
    QVERIFY(!record->isEnabled());
    retype(tab->numberField(), "1");
    // The number is enough to enable the button, even for Sold with no price; the missing price is
    // reported on recording.
    QVERIFY(record->isEnabled());

    // Text the field cannot read would record its earlier amount.
    retype(hammer, "250");
    retype(hammer, "-5");
    QVERIFY(!record->isEnabled());
    retype(hammer, "abc");
    QVERIFY(!record->isEnabled());
    // Return follows the same rule as the button: with "abc" it neither records nor raises a
    // problem.
    QTest::keyClick(hammer, Qt::Key_Return);
    QCOMPARE(screen.rig.undo.count(), steps);
    QCOMPARE(screen.model.problem(), std::nullopt);
    retype(hammer, "250");
    QVERIFY(record->isEnabled());

    QCOMPARE(hammer->placeholderText(), "Hammer price");
    // Passed alone has an optional price; the hint under Sold and Bought back matches the price
    // they require.
    picker->setCurrentIndex(picker->findData(int(LotStatus::passed)));
    QCOMPARE(hammer->placeholderText(), "High bid (optional)");
    picker->setCurrentIndex(picker->findData(int(LotStatus::boughtBack)));
    QCOMPARE(hammer->placeholderText(), "Hammer price");
    picker->setCurrentIndex(picker->findData(int(LotStatus::withdrawn)));
    QVERIFY(!hammer->isEnabled());
    retype(tab->numberField(), "1");
    QVERIFY(record->isEnabled());

    // Return records only inside the card, never from the table below it.
    picker->setCurrentIndex(picker->findData(int(LotStatus::sold)));
    screen.results()->setFocus();
    QTest::keyClick(screen.results(), Qt::Key_Return);
    QCOMPARE(screen.rig.undo.count(), steps);
    // The 250 typed earlier is still in the field after Passed, Bought back and Withdrawn were
    // chosen in turn, and is what gets recorded.
    record->click();
    QCOMPARE(screen.rig.undo.count(), steps + 1);
    QCOMPARE(tab->lastRecorded(), "Lot 1: Sold $250.00");
    QVERIFY(tab->numberField()->hasFocus());
}

void ResultsTabTest::sameResultTwiceIsOneStepAndUndoKeepsTheLine()
{
    ResultsScreen screen;
    const Lot one = screen.numberedLots({"1"}).first();
    screen.rig.undo.clear();
    ResultsTab* tab = screen.show();
    QVERIFY(tab);
    for (int time = 0; time < 2; ++time) {
        // The second time the lot already is sold at 250, so no step is added, yet the line is
        // written and the row cleared as for a real change.
        screen.fill("1", LotStatus::sold, "250");
        QTest::keyClick(tab->hammerField(), Qt::Key_Return);
        QCOMPARE(tab->lastRecorded(), "Lot 1: Sold $250.00");
        QCOMPARE(tab->numberField()->text(), QString());
    }
    QCOMPARE(screen.rig.undo.count(), 1);

    screen.rig.undo.undo();
    QCOMPARE(screen.stored(one.id).status, LotStatus::pending);
    QCOMPARE(screen.stored(one.id).hammer, std::nullopt);
    // The line tells what was last entered, not what is stored now, so undo leaves it alone.
    QCOMPARE(tab->lastRecorded(), "Lot 1: Sold $250.00");
    SaleScreen::settle();
    QCOMPARE(screen.cell(0, ResultsTableModel::resultColumn), "No result");
}

void ResultsTabTest::summaryCardsShowTheSale_data()
{
    QTest::addColumn<QList<int>>("statuses"); // with a hammer of 100 each
    QTest::addColumn<QString>("sold");
    QTest::addColumn<QString>("sellThrough");
    QTest::addColumn<QString>("hammerTotal");
    QTest::addColumn<QString>("premiumTotal");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<bool>("anyPending");

    const int sold = int(LotStatus::sold), pending = int(LotStatus::pending), passed = int(LotStatus::passed),
              boughtBack = int(LotStatus::boughtBack);
    // Eight lots have a result and six are sold: 6 / 8 is 75%, while the card counts all ten.
    // Hammer takes in the bought-back lot, 7 × 100 = 700, and 20% of that is 140.
    QTest::newRow("six of eight with a result")
        << QList<int>{sold, sold, sold, sold, sold, sold, boughtBack, passed, pending, pending} << "6 / 10"
        << "Sell-through 75%" << "$700.00" << "$140.00" << "2" << true;
    // 2 / 3 rounds to 67%. The passed lot's 100 is a bid, not a sale, so the total is 200 and the
    // premium 40.
    QTest::newRow("two of three") << QList<int>{sold, sold, passed} << "2 / 3" << "Sell-through 67%" << "$200.00"
                                  << "$40.00" << "0" << false;
    // With no results the rate has nothing to divide by and reads 0%; the same holds for a sale
    // without lots.
    QTest::newRow("no result yet") << QList<int>{pending, pending, pending} << "0 / 3" << "Sell-through 0%" << "$0.00"
                                   << "$0.00" << "3" << true;
    QTest::newRow("no lots") << QList<int>{} << "0 / 0" << "Sell-through 0%" << "$0.00" << "$0.00" << "0" << false;
}

void ResultsTabTest::summaryCardsShowTheSale()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QString, sold);
    QFETCH(QString, sellThrough);
    QFETCH(QString, hammerTotal);
    QFETCH(QString, premiumTotal);
    QFETCH(QString, pending);
    QFETCH(bool, anyPending);

    LibraryBuilder books;
    const Sale sale = books.sale(QStringLiteral("Spring"), {}, Sale::Status::cataloging,
                                 [](Sale& s) { s.premiumRate = Decimal(20); });
    for (int i = 0; i < statuses.size(); ++i) {
        const auto status = LotStatus(statuses[i]);
        books.lot(sale.id, QString::number(i + 1), status,
                  status == LotStatus::pending ? std::nullopt : std::optional(Decimal(100)));
    }
    books.lot(books.sale(QStringLiteral("Other")).id, "1", LotStatus::sold, Decimal(1000)); // not this sale's
    // Currency and locale are passed in, so the texts do not depend on the machine's settings.
    const ResultsSummary summary = ResultsSummary::make(books, sale.id, QStringLiteral("USD"), QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(summary.sold, sold);
    QCOMPARE(summary.sellThrough, sellThrough);
    QCOMPARE(summary.hammerTotal, hammerTotal);
    QCOMPARE(summary.premiumTotal, premiumTotal);
    QCOMPARE(summary.pending, pending);
    QCOMPARE(summary.anyPending, anyPending);
}

void ResultsTabTest::summaryCardsFollowTheLibrary()
{
    ResultsScreen screen;
    screen.numberedLots({"1", "2"});
    ResultsTab* tab = screen.show();
    QVERIFY(tab);
    // A card's accessible name joins its value, label and any detail, so one string covers the
    // texts checked here.
    const auto cards = [&] {
        QStringList names;
        for (const SummaryCard* card : tab->summary()->findChildren<SummaryCard*>())
            names << card->accessibleName();
        return names;
    };
    QCOMPARE(cards(), QStringList({"0 / 2, Sold, Sell-through 0%", "$0.00, Hammer total",
                                   "$0.00, Buyer’s premium (paid by buyers)", "2, No result yet"}));
    // The last card counts lots without a result: amber while there are some, green at 0.
    SummaryCard* pending = tab->summary()->findChildren<SummaryCard*>().last();
    QCOMPARE(pending->tint(), Palette::amber());
    screen.fill("1", LotStatus::sold, "1000");
    QTest::keyClick(tab->hammerField(), Qt::Key_Return);
    screen.fill("2", LotStatus::passed, "");
    QTest::keyClick(tab->hammerField(), Qt::Key_Return);
    // The rate changes after lot 1 was recorded and still applies to it: 25% of 1,000 is 250.
    SaleActions(screen.model).updateSale(screen.sale.id, [](Sale& s) { s.premiumRate = Decimal(25); });
    SaleScreen::settle();
    QCOMPARE(cards(), QStringList({"1 / 2, Sold, Sell-through 50%", "$1,000.00, Hammer total",
                                   "$250.00, Buyer’s premium (paid by buyers)", "0, No result yet"}));
    QCOMPARE(pending->tint(), Palette::green());
    QCOMPARE(tab->summary()->findChildren<SummaryCard*>().last(), pending); // updated, not made anew
}

void ResultsTabTest::tableRowsShowEachLotsFigures()
{
    ResultsScreen screen;
    LibraryBuilder& books = screen.rig.books();
    const QUuid sale = screen.sale.id;
    SaleActions(screen.model).updateSale(sale, [](Sale& s) { s.premiumRate = Decimal(20); });
    const Consignor ann = books.consignor("Ann Lee", "A1");
    const Consignor gone = books.consignor("Gone", "G1", [](Consignor& c) { c.terms.passedFee = FeeAmount::zero(); });
    // Added out of order, to show that rows sort by number as a value, 2 before 10, with the
    // unnumbered lot last.
    books.lot(sale, "10", LotStatus::sold, Decimal(1250), ann.id, [](Lot& l) {
        l.title = QStringLiteral("Mantel clock");
        l.reserve = Decimal(250);
    });
    books.lot(sale, "2", LotStatus::sold, Decimal(80), ann.id, [](Lot& l) { l.reserve = Decimal(100); });
    books.lot(sale, "3", LotStatus::passed, Decimal(70), std::nullopt, [](Lot& l) { l.reserve = Decimal(60); });
    books.lot(sale, "4", LotStatus::boughtBack, Decimal(300), gone.id);
    books.lot(sale, "", LotStatus::withdrawn);
    // Its consignor's terms would charge nothing for a passed lot; the
    // default terms charge 5.
    screen.model.mutate("setup", [&](Library& l) { l.consignors.removeIf([&](const Consignor& c) { return c.id == gone.id; }); });
    ResultsTab* tab = screen.show();
    QVERIFY(tab);

    const int columns = ResultsTableModel::columnCount;
    QStringList headers;
    for (int column = 0; column < columns; ++column)
        headers << screen.rows()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"Lot", "Title", "Result", "Hammer", "Means", "Premium", "Consignor nets"}));

    const auto row = [&](int index) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells << screen.cell(index, column);
        return cells;
    };
    QCOMPARE(screen.rows()->rowCount(), 5);
    // 80 is under the reserve of 100, so a lot marked sold counts as unsold: no premium, and the
    // consignor owes the fee of 5.
    QCOMPARE(row(0), QStringList({"2", "Untitled lot", "Sold", "80", "Under reserve", "", "-$5.00"}));
    // 70 is over the reserve of 60, but the recorded result decides, and it says passed.
    QCOMPARE(row(1), QStringList({"3", "Untitled lot", "Passed", "70", "Passed", "", "-$5.00"}));
    // A bought-back lot is charged on its price though nothing is paid out: the premium is 20% of
    // 300, or 60, and the consignor owes 75, a quarter of 300.
    QCOMPARE(row(2), QStringList({"4", "Untitled lot", "Bought back", "300", "Bought back", "$60.00", "-$75.00"}));
    // Premium is 20% of 1,250, or 250, and is not taken from the consignor, whose net is 1,250
    // less 312.50, again a quarter.
    QCOMPARE(row(3), QStringList({"10", "Mantel clock", "Sold", "1,250", "Sold", "$250.00", "$937.50"}));
    QCOMPARE(row(4), QStringList({"—", "Untitled lot", "Withdrawn", "", "Withdrawn", "", "$0.00"}));

    const auto caption = [&](int index) {
        return screen.rows()->index(index, ResultsTableModel::titleColumn).data(ResultsTableModel::CaptionRole);
    };
    // Consignor and reserve are joined by a dot when both are there; row 1 has no consignor, and
    // row 2 has no reserve and a consignor no longer in the library.
    QCOMPARE(caption(0).toString(), "Ann Lee · Reserve $100.00");
    QCOMPARE(caption(1).toString(), "Reserve $60.00");
    QCOMPARE(caption(2).toString(), QString());

    const auto chip = [&](int index) {
        return screen.rows()->index(index, ResultsTableModel::meansColumn).data(ResultsTableModel::ChipRole)
            .value<ResultChip::Content>();
    };
    QCOMPARE(chip(0), (ResultChip::Content{"Under reserve", "arrow.down.to.line", Palette::amber()}));
    QCOMPARE(chip(1), (ResultChip::Content{"Passed", "minus.circle", Palette::amber()}));
    QCOMPARE(chip(2), (ResultChip::Content{"Bought back", "arrow.uturn.backward.circle", Palette::blue()}));
    QCOMPARE(chip(3), (ResultChip::Content{"Sold", "checkmark.circle.fill", Palette::green()}));
    QCOMPARE(chip(4), (ResultChip::Content{"Withdrawn", "xmark.circle", Palette::amber()}));

    const auto colour = [&](int index) {
        return screen.rows()->index(index, ResultsTableModel::netsColumn).data(Qt::ForegroundRole);
    };
    // Red marks a negative net. A positive one gives no colour at all, which leaves the choice to
    // the table's palette.
    QCOMPARE(colour(0).value<QColor>(), Palette::red());
    QVERIFY(!colour(3).isValid());

    // No price is taken for a lot without a result or withdrawn.
    const auto editable = [&](int index, int column) {
        return bool(screen.rows()->flags(screen.rows()->index(index, column)) & Qt::ItemIsEditable);
    };
    QVERIFY(editable(0, ResultsTableModel::hammerColumn));
    QVERIFY(!editable(4, ResultsTableModel::hammerColumn));
    QVERIFY(editable(4, ResultsTableModel::resultColumn));
    QVERIFY(!editable(0, ResultsTableModel::meansColumn));

    // The sale's premium rate is in every row.
    SaleActions(screen.model).updateSale(sale, [](Sale& s) { s.premiumRate = Decimal(10); });
    SaleScreen::settle();
    // Row 3 is lot 10: 10% of 1,250 is 125.
    QCOMPARE(screen.cell(3, ResultsTableModel::premiumColumn), "$125.00");

    // The search the Catalog tab shares.
    screen.model.setLotSearch(QStringLiteral("mantel"));
    SaleScreen::settle();
    QCOMPARE(screen.rows()->rowCount(), 1);
    // The search was set on the model, not typed, so the tab's field has to pick it up.
    QCOMPARE(tab->searchField()->text(), "mantel");
    screen.model.setLotSearch(QStringLiteral("nothing like it"));
    SaleScreen::settle();
    QCOMPARE(screen.rows()->rowCount(), 0);
    // A search that matches nothing keeps the empty table; the empty state is for a sale without
    // lots.
    QVERIFY(!tab->emptyState());
    QVERIFY(tab->table()->isVisible());
}

void ResultsTabTest::tableChangesALotInPlace()
{
    ResultsScreen screen;
    screen.numberedLots({"1", "2"});
    const QUuid three = screen.rig.books().lot(screen.sale.id, "3", LotStatus::sold, Decimal(500)).id;
    screen.rig.undo.clear();
    ResultsTab* tab = screen.show();
    QVERIFY(tab);
    // Watched to the end of the test: a reset of the model would close the open editor, so edits
    // have to reach the table in another way.
    QSignalSpy resets(screen.rows(), &QAbstractItemModel::modelReset);

    // A price typed in the table: stored rounded at once, without a step,
    // and the field stays open under the user's hands.
    QVERIFY(!screen.clickCell(0, ResultsTableModel::hammerColumn)); // no result yet: no price
    auto* field = qobject_cast<MoneyField*>(screen.clickCell(2, ResultsTableModel::hammerColumn));
    QVERIFY(field);
    QCOMPARE(field->accessibleName(), "Hammer price for lot 3");
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>({three}));
    QVERIFY(field->hasFocus());
    // Selects the 500 in the field, so the typed digits replace it.
    field->selectAll();
    QTest::keyClicks(field, "1234.567");
    // Stored while the field is still open: 1234.567 becomes 1234.57 in the library and stays as
    // typed in the field.
    QCOMPARE(screen.stored(three).hammer, std::optional(amount("1234.57")));
    SaleScreen::settle();
    // The very same widget, so the change coming back from the model neither closed nor replaced
    // the editor.
    QCOMPARE(screen.results()->indexWidget(screen.rows()->index(2, ResultsTableModel::hammerColumn)), field);
    QCOMPARE(field->text(), "1234.567");
    QCOMPARE(screen.rig.undo.count(), 0);
    // Return in the table records nothing from the quick entry.
    QTest::keyClick(field, Qt::Key_Return);
    SaleScreen::settle();
    QCOMPARE(tab->lastRecorded(), QString());
    QCOMPARE(screen.cell(2, ResultsTableModel::hammerColumn), "1,234.57");
    QCOMPARE(screen.cell(2, ResultsTableModel::meansColumn), "Sold");

    // A result chosen in the table: one step each, the price kept or
    // dropped as the result says, and none asked for.
    auto* picker = qobject_cast<QComboBox*>(screen.clickCell(2, ResultsTableModel::resultColumn));
    QVERIFY(picker);
    // A click opens the list straight away; it is hidden below so that the arrow key goes to the
    // closed box and moves Sold to Passed.
    QVERIFY(picker->view()->isVisible());
    QCOMPARE(picker->accessibleName(), "Result for lot 3");
    QCOMPARE(itemsOf(picker), QStringList({"No result", "Sold", "Passed", "Bought back", "Withdrawn"}));
    QCOMPARE(picker->currentText(), "Sold");
    picker->hidePopup();
    QTest::keyClick(picker, Qt::Key_Down);
    QCOMPARE(screen.rig.undo.count(), 1);
    QCOMPARE(screen.rig.undo.undoText(), "Record Result");
    QCOMPARE(screen.stored(three).status, LotStatus::passed);
    // A passed lot keeps its price, as a high bid.
    QCOMPARE(screen.stored(three).hammer, std::optional(amount("1234.57")));
    SaleScreen::settle();
    QCOMPARE(screen.cell(2, ResultsTableModel::meansColumn), "Passed");

    // The keyboard's way in: no list opens by itself.
    const QModelIndex result = screen.rows()->index(2, ResultsTableModel::resultColumn);
    screen.results()->edit(result);
    picker = qobject_cast<QComboBox*>(screen.results()->indexWidget(result));
    QVERIFY(picker);
    // End picks the last entry, Withdrawn, which drops the price and with it the right to edit
    // one.
    QTest::keyClick(picker, Qt::Key_End);
    QCOMPARE(screen.stored(three).status, LotStatus::withdrawn);
    QCOMPARE(screen.stored(three).hammer, std::nullopt);
    SaleScreen::settle();
    QVERIFY(!(screen.rows()->flags(screen.rows()->index(2, ResultsTableModel::hammerColumn)) & Qt::ItemIsEditable));

    screen.results()->edit(result);
    picker = qobject_cast<QComboBox*>(screen.results()->indexWidget(result));
    QVERIFY(picker);
    QTest::keyClicks(picker, "S"); // sold
    QCOMPARE(screen.rig.undo.count(), 3);
    QCOMPARE(screen.stored(three).status, LotStatus::sold);
    // The price dropped by Withdrawn does not come back. Sold without one is allowed here, unlike
    // in the quick entry, and the lot then counts as having no result.
    QCOMPARE(screen.stored(three).hammer, std::nullopt);
    SaleScreen::settle();
    QCOMPARE(screen.cell(2, ResultsTableModel::meansColumn), "No result");
    QCOMPARE(screen.rows()->index(2, ResultsTableModel::meansColumn).data(ResultsTableModel::ChipRole)
                 .value<ResultChip::Content>().symbol,
             "clock");

    // Undo takes one result back at a time.
    screen.rig.undo.undo();
    QCOMPARE(screen.stored(three).status, LotStatus::withdrawn);
    // The step holds the lot's price too, so undoing Withdrawn brings back 1234.57.
    screen.rig.undo.undo();
    QCOMPARE(screen.stored(three).status, LotStatus::passed);
    QCOMPARE(screen.stored(three).hammer, std::optional(amount("1234.57")));
    SaleScreen::settle();
    QCOMPARE(screen.cell(2, ResultsTableModel::resultColumn), "Passed");
    QCOMPARE(resets.count(), 0);
}

// A pending or withdrawn lot takes no price: its field is drawn as a
// disabled field, not as one that ignores what is typed.
void ResultsTabTest::hammerFieldsThatTakeNoPriceLookDisabled()
{
    ResultsScreen screen;
    LibraryBuilder& books = screen.rig.books();
    books.lot(screen.sale.id, "1", LotStatus::sold, Decimal(100));
    books.lot(screen.sale.id, "2", LotStatus::pending);
    books.lot(screen.sale.id, "3", LotStatus::withdrawn);
    ResultsTab* tab = screen.show();
    QVERIFY(tab);
    ResultsTable* table = screen.results();
    // A selected or current row would be painted in its own colours and spoil the pixels read
    // below.
    table->clearSelection();
    table->setCurrentIndex({});
    SaleScreen::settle();
    const QImage shot = table->viewport()->grab().toImage();
    // The field's face, left of the right-aligned amount.
    const auto face = [&](int row) {
        const QRect cell = table->visualRect(screen.rows()->index(row, ResultsTableModel::hammerColumn));
        return shot.pixelColor(cell.left() + 12, cell.center().y());
    };
    const QPalette palette = table->palette();
    QCOMPARE(face(0), palette.color(QPalette::Active, QPalette::Base));
    for (int row : {1, 2})
        QCOMPARE(face(row), palette.color(QPalette::Disabled, QPalette::Base));
}

void ResultsTabTest::saleWithoutLotsSendsToTheCatalog()
{
    ResultsScreen screen;
    ResultsTab* tab = screen.show();
    QVERIFY(tab);
    EmptyState* empty = tab->emptyState();
    QVERIFY(empty);
    QStringList texts;
    for (const StyledText* text : empty->findChildren<StyledText*>())
        texts << text->text();
    QCOMPARE(texts, QStringList({"No lots to record", "Add lots in the Catalog first."}));
    // The quick entry stays, with the focus in it.
    QVERIFY(tab->quickEntry()->isVisible());
    QVERIFY(tab->numberField()->hasFocus());

    // Adding a lot replaces the empty state with the table, and clearing the lots makes it appear
    // again, so its pointer has to be fetched anew.
    screen.rig.books().lot(screen.sale.id, "1");
    SaleScreen::settle();
    QVERIFY(!tab->emptyState());
    screen.model.mutate("setup", [](Library& l) { l.lots.clear(); });
    SaleScreen::settle();
    empty = tab->emptyState();
    QVERIFY(empty);
    auto* button = empty->findChild<QPushButton*>();
    QVERIFY(button);
    QCOMPARE(button->text(), "Go to Catalog");
    button->click();
    // The model changes tab at once, while the view follows after settling.
    QCOMPARE(screen.model.saleTab(), SaleTab::catalog);
    SaleScreen::settle();
    QVERIFY(screen.catalog());
}

void ResultsTabTest::importResultsOpensTheSheet()
{
    ResultsScreen screen(true);
    screen.numberedLots({"1"});
    ResultsTab* tab = screen.show();
    QVERIFY(tab);
    QAction* import = tab->importResultsAction();
    QCOMPARE(import->text(), "Import Results…");
    QCOMPARE(import->toolTip(), "Read results from your bidding platform’s CSV, matched by lot number");

    import->trigger(); // the panel cancelled
    // No file was given to the rig, so the import ends before a sheet is opened.
    QCOMPARE(screen.model.sheet(), std::nullopt);
    const QString path = screen.rig.root.filePath(QStringLiteral("results.csv"));
    AppRig::writeFile(path, "Lot,Price\n1,250\n");
    // Answers the next file panel with the file just written.
    screen.rig.ui.files = {QUrl::fromLocalFile(path)};
    import->trigger();
    QVERIFY(screen.model.sheet());
    // The sheet's value is a variant; get_if gives null if it holds some other kind of sheet.
    const auto* draft = std::get_if<ResultsImportDraft>(&screen.model.sheet()->value);
    QVERIFY(draft);
    QCOMPARE(draft->saleID, screen.sale.id);
}

SCREENS_TEST_MAIN(ResultsTabTest)
#include "tst_resultstab.moc"
