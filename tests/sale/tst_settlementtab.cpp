/*
 * Checks how a sale is settled with its consignors, first as plain data and then on the screen.
 * The early tests fill a LibraryBuilder and let SettlementContent::make turn the library into rows
 * and cards, with no widget involved. The later ones put such records behind a SaleScreen, switch
 * the model to the settlement tab, show it and work with the widgets. After a change to the
 * records or the window size they call SaleScreen::settle() before they look at the table again.
 * Hammer less charges less payments gives a balance, and its sign tells who owes whom.
 */
#include "testsupport/widgets/SaleTestSupport.h"

#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/sale/SettlementTab.h"
#include "Quillmarsh/sale/StatementTable.h"
#include "Quillmarsh/shell/Banner.h"
#include "Quillmarsh/shell/Card.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/LinkButton.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SummaryCard.h"

#include <QAction>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// Fixed, so that expected texts such as "$127.50" and "-$15.00" don't depend on the locale of the
// machine that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Builds one consignor's lots and payments in a sale.
using ConsignorRecords = std::function<void(LibraryBuilder& books, const QUuid& saleID, const QUuid& consignorID)>;

// What a consignor's row must show, with the amounts as finished texts, so that sign, currency
// symbol and decimals are compared too.
struct Figures
{
    StatementState state;
    QString lots, hammer, charges, paid, balance;
    // These follow the sign of the balance, not the state: a draft at -$50.00 owes the house, and
    // a draft at $120.00 can be paid. Both are false at $0.00.
    bool owesHouse, canPay;
};

// Keeps the order of the cards, so a comparison with a list checks their sequence as well as which
// ones are there.
QStringList titles(const QList<TotalCard>& cards)
{
    QStringList result;
    for (const TotalCard& card : cards)
        result << card.title;
    return result;
}

// The pointer leads into the content passed in and is valid only as long as that content lives and
// its cards stay unchanged. Null means that there is no such card, which is how a test shows that
// a card was left out.
const TotalCard* card(const SettlementContent& content, const QString& title)
{
    for (const TotalCard& card : content.cards)
        if (card.title == title)
            return &card;
    return nullptr;
}

} // namespace

// QTest columns and QFETCH carry their values in a QVariant, which needs both types registered.
// The macro has to stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(ConsignorRecords)
Q_DECLARE_METATYPE(Figures)

class SettlementTabTest : public QObject
{
    Q_OBJECT

private slots:
    void rowFollowsItsStatement_data();
    void rowFollowsItsStatement();
    void cardsAddUpTheBalances();
    void emptySaleShowsZeroesAndTheEmptyState();
    void rowsShowTheirStatementsAndFollowTheLibrary();
    void tableChoosesTheLayoutThatFits();
    void recordsSharingAnIDEachHaveTheirRow();
    void buttonsReachTheModel();
    void textsAreInTheTable();

private:
    // Null while the view shows another tab, because the cast fails then. Callers therefore set
    // SaleTab::settlement on the model first.
    static SettlementTab* settlement(SaleScreen& screen) { return qobject_cast<SettlementTab*>(screen.view->tab()); }
};

void SettlementTabTest::rowFollowsItsStatement_data()
{
    // The column holds a function rather than records, since the library, the sale and the
    // consignor exist only once the test itself runs for that row.
    QTest::addColumn<ConsignorRecords>("records");
    QTest::addColumn<Figures>("figures");

    // The house keeps 25 % of a hammer price by default.
    QTest::newRow("nothing sold yet, paid 50") << ConsignorRecords([](LibraryBuilder& books, const QUuid& sale, const QUuid& ann) {
        // Pending lots bring neither hammer nor charges, so the payment alone makes the balance: 0
        // - 0 - 50 = -50.
        books.lot(sale, "1", LotStatus::pending, std::nullopt, ann);
        books.lot(sale, "2", LotStatus::pending, std::nullopt, ann);
        books.payment(ann, sale, Decimal(50));
    }) << Figures{StatementState::draft, "2", "$0.00", "$0.00", "$50.00", "-$50.00", true, false};
    QTest::newRow("some sold, some pending") << ConsignorRecords([](LibraryBuilder& books, const QUuid& sale, const QUuid& ann) {
        // 25 % of 160 is 40, which leaves 120. The pending lot keeps the statement a draft, yet
        // the amount can already be paid.
        books.lot(sale, "1", LotStatus::sold, Decimal(160), ann);
        books.lot(sale, "2", LotStatus::pending, std::nullopt, ann);
    }) << Figures{StatementState::draft, "2", "$160.00", "$40.00", "$0.00", "$120.00", false, true};
    QTest::newRow("sold, nothing paid") << ConsignorRecords([](LibraryBuilder& books, const QUuid& sale, const QUuid& ann) {
        books.lot(sale, "1", LotStatus::sold, Decimal(200), ann);
        // The lot bought back adds 25 % of its 90, so charges are 50 + 22.50 = 72.50. Its 90 stays
        // out of the hammer total, and the balance is 200 - 72.50 = 127.50.
        books.lot(sale, "2", LotStatus::boughtBack, Decimal(90), ann, [](Lot& l) { l.reserve = Decimal(100); });
    }) << Figures{StatementState::due, "2", "$200.00", "$72.50", "$0.00", "$127.50", false, true};
    QTest::newRow("all withdrawn, no fees") << ConsignorRecords([](LibraryBuilder& books, const QUuid& sale, const QUuid& ann) {
        // A withdrawn lot has its result and costs nothing here. With no lot pending and a balance
        // of 0, the state is paid although no payment was made.
        books.lot(sale, "1", LotStatus::withdrawn, std::nullopt, ann);
        books.lot(sale, "2", LotStatus::withdrawn, std::nullopt, ann);
    }) << Figures{StatementState::paid, "2", "$0.00", "$0.00", "$0.00", "$0.00", false, false};
    // Each passed lot costs 5 by default.
    QTest::newRow("passed with their fee") << ConsignorRecords([](LibraryBuilder& books, const QUuid& sale, const QUuid& ann) {
        books.lot(sale, "1", LotStatus::passed, std::nullopt, ann);
        books.lot(sale, "2", LotStatus::passed, std::nullopt, ann);
    }) << Figures{StatementState::owesHouse, "2", "$0.00", "$10.00", "$0.00", "-$10.00", true, false};
    QTest::newRow("paid 15 too much") << ConsignorRecords([](LibraryBuilder& books, const QUuid& sale, const QUuid& ann) {
        // 100 less 25 commission is 75 net, and 75 - 90 = -15.
        books.lot(sale, "1", LotStatus::sold, Decimal(100), ann);
        books.payment(ann, sale, Decimal(90));
    }) << Figures{StatementState::owesHouse, "1", "$100.00", "$25.00", "$90.00", "-$15.00", true, false};
    QTest::newRow("paid in full, other sales aside") << ConsignorRecords([](LibraryBuilder& books, const QUuid& sale, const QUuid& ann) {
        books.lot(sale, "1", LotStatus::sold, Decimal(100), ann);
        books.payment(ann, sale, Decimal(75));
        const Sale other = books.sale("Other");
        // Neither record below may reach this sale's row. The other sale's lot would add 750 net
        // to the balance, and the payment without a sale would turn it into -10.
        books.lot(other.id, "1", LotStatus::sold, Decimal(1000), ann);
        books.payment(ann, std::nullopt, Decimal(10));
    }) << Figures{StatementState::paid, "1", "$100.00", "$25.00", "$75.00", "$0.00", false, false};
}

void SettlementTabTest::rowFollowsItsStatement()
{
    QFETCH(ConsignorRecords, records);
    QFETCH(Figures, figures);
    LibraryBuilder books;
    const Sale sale = books.sale("Spring Estates");
    const Consignor ann = books.consignor("Ann Avery", "A1");
    // The records have to be in the library before the content is made from it on the next line.
    records(books, sale.id, ann.id);

    const SettlementContent content = SettlementContent::make(books.library(), sale.id, QStringLiteral("USD"), english);
    // A failed QCOMPARE leaves the function, so the index below is reached only when there is
    // exactly one row.
    QCOMPARE(content.rows.size(), 1);
    const StatementRowContent& row = content.rows[0];
    QCOMPARE(row.consignorID, ann.id);
    QCOMPARE(row.name, "Ann Avery");
    QCOMPARE(row.code, "A1");
    QCOMPARE(row.state, figures.state);
    QCOMPARE(row.lots, figures.lots);
    QCOMPARE(row.hammer, figures.hammer);
    QCOMPARE(row.charges, figures.charges);
    QCOMPARE(row.paid, figures.paid);
    QCOMPARE(row.balance, figures.balance);
    QCOMPARE(row.owesHouse, figures.owesHouse);
    QCOMPARE(row.canPay, figures.canPay);
}

void SettlementTabTest::cardsAddUpTheBalances()
{
    LibraryBuilder books;
    const Sale sale = books.sale("Spring Estates");
    const Consignor ann = books.consignor("Ann", "A1");
    const Consignor bob = books.consignor("Bob", "B1");
    const Consignor cy = books.consignor("Cy");
    // Ann: 75 net, paid 115, so -40. Bob: 300 net, paid 50, so 250.
    books.lot(sale.id, "1", LotStatus::sold, Decimal(100), ann.id);
    // More than Ann's 75 net on purpose: a negative balance beside Bob's positive one shows
    // whether the two are kept apart.
    books.payment(ann.id, sale.id, Decimal(115));
    books.lot(sale.id, "2", LotStatus::sold, Decimal(400), bob.id);
    books.payment(bob.id, sale.id, Decimal(50));
    // Paid against the sale without a lot in it: in "Paid" only.
    books.payment(cy.id, sale.id, Decimal(30));
    // Lots without a consignor count in the totals and the notice only.
    books.lot(sale.id, "3");
    books.lot(sale.id, "4");
    // Makes no row, but its 5 commission has to turn up in the card checked below.
    books.lot(sale.id, "5", LotStatus::sold, Decimal(20));

    const SettlementContent content = SettlementContent::make(books.library(), sale.id, QStringLiteral("USD"), english);
    QCOMPARE(titles(content.cards), (QStringList{"Net to consignors", "Paid", "Still due to consignors",
                                                 "Owed to the house", "Commission", "Fees and charges",
                                                 "Buyer’s premium (separate)"}));
    // Ann and Bob only. Cy has a payment but no lot in the sale, and the lots without a consignor
    // have nobody to make a row for.
    QCOMPARE(content.rows.size(), 2);
    // 115 + 50 + 30, with Cy's payment included although he has no row.
    QCOMPARE(card(content, "Paid")->value, "$195.00");
    QCOMPARE(card(content, "Paid")->tint, Palette::green());
    // Bob's balance alone. Ann's -40 is not set off against it, which would give 210.
    QCOMPARE(card(content, "Still due to consignors")->value, "$250.00");
    QCOMPARE(card(content, "Still due to consignors")->tint, Palette::amber());
    // Shown without a minus sign, as the title already says which way the money is owed.
    QCOMPARE(card(content, "Owed to the house")->value, "$40.00");
    QCOMPARE(card(content, "Owed to the house")->tint, Palette::red());
    QCOMPARE(card(content, "Owed to the house")->symbol, "exclamationmark.circle");
    // 25 + 100 + 5 of the lot without a consignor.
    QCOMPARE(card(content, "Commission")->value, "$135.00");
    QCOMPARE(card(content, "Net to consignors")->tint, Palette::blue());
    // The two lots added without a status or a consignor, so pending is what the builder gives a
    // lot by default.
    QCOMPARE(content.pendingCount, 2);
    QCOMPARE(SettlementContent::pendingText(3), "3 lots have no result yet, so their consignors’ statements are drafts.");

    // Every balance at 0: nothing due, in green, and nothing owed.
    books.payment(bob.id, sale.id, Decimal(250));
    // A negative payment takes money back: 75 - (115 - 40) = 0. Bob's 50 + 250 reaches his 300 in
    // the same way.
    books.payment(ann.id, sale.id, Decimal(-40));
    const SettlementContent settled = SettlementContent::make(books.library(), sale.id, QStringLiteral("USD"), english);
    // The card for what is due stays at zero and changes its tint, whereas the one for what is
    // owed disappears.
    QCOMPARE(card(settled, "Still due to consignors")->value, "$0.00");
    QCOMPARE(card(settled, "Still due to consignors")->tint, Palette::green());
    QVERIFY(!card(settled, "Owed to the house"));
}

void SettlementTabTest::emptySaleShowsZeroesAndTheEmptyState()
{
    SaleScreen screen;
    // Chosen before the screen is shown, so the settlement tab is the one that settlement() finds.
    screen.model.setSaleTab(SaleTab::settlement);
    screen.show();
    SettlementTab* tab = settlement(screen);
    QVERIFY(tab);
    // One fewer than in a sale where somebody owes the house, because that card is left out when
    // there is nothing to put in it.
    QCOMPARE(tab->cards().size(), 6);
    for (const TotalCard& card : tab->shown().cards)
        QCOMPARE(card.value, "$0.00");
    // The amount comes before the title in the accessible name.
    QCOMPARE(tab->cards()[0]->accessibleName(), "$0.00, Net to consignors");
    QVERIFY(!tab->pendingNotice());
    QVERIFY(!tab->statementsCard());
    QVERIFY(tab->emptyState());
    // Without statements there is nothing to export, so the action can't be triggered.
    QVERIFY(!tab->exportAllAction()->isEnabled());

    // Searched by type alone, so the text is compared first to show that it is the expected
    // button.
    auto* goToCatalog = tab->emptyState()->findChild<QPushButton*>();
    QCOMPARE(goToCatalog->text(), "Go to Catalog");
    goToCatalog->click();
    QCOMPARE(screen.model.saleTab(), SaleTab::catalog);
}

void SettlementTabTest::rowsShowTheirStatementsAndFollowTheLibrary()
{
    SaleScreen screen;
    LibraryBuilder& books = screen.rig.books();
    // Added before Ann on purpose. The rows are expected with Ann first, which an order of
    // insertion would not give.
    const Consignor bob = books.consignor("Bob Brand");
    const Consignor ann = books.consignor("Ann Avery", "A1");
    books.lot(screen.sale.id, "1", LotStatus::sold, Decimal(100), ann.id);
    // 100 less 25 commission less 90 paid leaves -15, so Ann's row owes the house.
    books.payment(ann.id, screen.sale.id, Decimal(90));
    const Lot pending = books.lot(screen.sale.id, "2", LotStatus::pending, std::nullopt, bob.id);
    books.lot(screen.sale.id, "3", LotStatus::pending, std::nullopt, bob.id);
    books.lot(screen.sale.id, "4", LotStatus::pending, std::nullopt, bob.id);
    screen.model.setSaleTab(SaleTab::settlement);
    screen.show();
    SettlementTab* tab = settlement(screen);
    QVERIFY(tab->emptyState() == nullptr);
    QVERIFY(tab->exportAllAction()->isEnabled());

    // By display name; the code only where there is one.
    const QList<StatementRow*> rows = tab->table()->rows();
    QCOMPARE(rows.size(), 2);
    StatementRow* annRow = rows[0];
    QCOMPARE(annRow->nameButton()->text(), "Ann Avery");
    // isVisible() is true only when the parents are visible too, so this check needs the screen to
    // have been shown.
    QVERIFY(annRow->codeText()->isVisible());
    QCOMPARE(annRow->codeText()->text(), "A1");
    QCOMPARE(annRow->stateChip()->text(), "Owes the house");
    QCOMPARE(annRow->stateChip()->tint(), Palette::red());
    QCOMPARE(annRow->stateChip()->symbol(), "exclamationmark.circle");
    QCOMPARE(annRow->lotsText()->text(), "1");
    QCOMPARE(annRow->hammerText()->text(), "$100.00");
    QCOMPARE(annRow->chargesText()->text(), "$25.00");
    QCOMPARE(annRow->paidText()->text(), "$90.00");
    QCOMPARE(annRow->balanceText()->text(), "-$15.00");
    // A negative balance leaves nothing to pay out, but the statement can still be opened.
    QVERIFY(!annRow->paymentButton()->isEnabled());
    QVERIFY(annRow->statementButton()->isEnabled());
    StatementRow* bobRow = rows[1];
    QVERIFY(!bobRow->codeText()->isVisible());
    QCOMPARE(bobRow->stateChip()->text(), "Draft");
    QCOMPARE(bobRow->stateChip()->symbol(), "clock");

    // Three lots without a result: the notice, whose button goes to Results.
    QVERIFY(tab->pendingNotice());
    QCOMPARE(tab->pendingNotice()->text(),
             "3 lots have no result yet, so their consignors’ statements are drafts.");
    // Ann's -15 brings in the seventh card, which the empty sale does not have.
    QCOMPARE(tab->cards().size(), 7);

    // A result changes Bob's row in place and the notice's count.
    SaleActions(screen.model).recordLotResult(pending.id, LotStatus::sold, Decimal(400));
    SaleScreen::settle();
    // The same pointers in the same order: rows are updated, not replaced. The checks below rely
    // on it, since bobRow was fetched before the change.
    QCOMPARE(tab->table()->rows(), rows);
    QCOMPARE(bobRow->hammerText()->text(), "$400.00");
    // 400 less 25 % is 300. Two of Bob's lots are still pending, and the payment button is enabled
    // all the same.
    QCOMPARE(bobRow->balanceText()->text(), "$300.00");
    QVERIFY(bobRow->paymentButton()->isEnabled());
    QCOMPARE(tab->pendingNotice()->text(), "2 lots have no result yet, so their consignors’ statements are drafts.");
    // The third card is "Still due to consignors". It holds Bob's 300 in full, without Ann's -15
    // taken off.
    QCOMPARE(tab->shown().cards[2].value, "$300.00");

    // A change elsewhere works nothing out again.
    const int rebuilds = tab->rebuildCount();
    SaleActions(screen.model).updateSale(screen.sale.id, [](Sale& s) { s.venue = QStringLiteral("Hall"); });
    screen.model.setLotSearch(QStringLiteral("x"));
    SaleScreen::settle();
    // The two changes together may cost one rebuild at most; one for each of them would fail here.
    QVERIFY(tab->rebuildCount() <= rebuilds + 1);

    QPushButton* enterResults = tab->pendingNotice()->button();
    QCOMPARE(enterResults->text(), "Enter Results");
    enterResults->click();
    QCOMPARE(screen.model.saleTab(), SaleTab::results);
}

void SettlementTabTest::tableChoosesTheLayoutThatFits()
{
    SaleScreen screen;
    const Consignor ann = screen.rig.books().consignor("Ann Avery", "A1");
    screen.rig.books().lot(screen.sale.id, "1", LotStatus::sold, Decimal(100), ann.id);
    screen.model.setSaleTab(SaleTab::settlement);
    SaleView& view = screen.show();
    SettlementTab* tab = settlement(screen);
    StatementTable* table = tab->table();
    // value(0) gives null for an empty list where an index would be out of range, so a missing row
    // ends the test at the check below.
    StatementRow* row = table->rows().value(0);
    QVERIFY(row);

    // Compares the chosen columns first and then the real geometry, because a header and a row can
    // hold the same column set and still be laid out differently. A failed QCOMPARE in here leaves
    // only the lambda: the test counts as failed but runs on.
    const auto checkLinedUp = [&](const StatementColumns& columns) {
        QCOMPARE(table->columns(), columns);
        QCOMPARE(row->columns(), columns);
        const QList<QWidget*> header = table->headerCells();
        // Must keep the order of the header cells. The header's first cell belongs to the
        // consignor column, which is not in this list, hence the i + 1 below.
        const QList<QWidget*> cells{row->lotsText(), row->hammerText(), row->chargesText(), row->paidText(),
                                    row->balanceText(), row->actionsCell()};
        for (qsizetype i = 0; i < cells.size(); ++i) {
            QCOMPARE(cells[i]->width(), header[i + 1]->width());
            // The cells and the header cells need not share a parent, so both positions are mapped
            // to the table before they are compared.
            QCOMPARE(cells[i]->mapTo(table, QPoint()).x(), header[i + 1]->mapTo(table, QPoint()).x());
        }
        QCOMPARE(header[1]->width(), int(columns.lots));
        QCOMPARE(header[6]->width(), int(columns.actions));
        // Only a lower bound, unlike the two exact widths above: the consignor column may be wider
        // than its set width.
        QVERIFY(header[0]->width() >= int(columns.consignor));
    };

    checkLinedUp(StatementColumns::wide());
    QCOMPARE(row->paymentButton()->text(), "Record Payment…");
    QVERIFY(row->paymentButton()->icon().isNull());

    // Too narrow for the wide columns: the compact ones, the payment as an icon.
    view.resize(900, 760);
    SaleScreen::settle();
    checkLinedUp(StatementColumns::compact());
    QCOMPARE(row->paymentButton()->text(), QString());
    QVERIFY(!row->paymentButton()->icon().isNull());
    // With the text gone, the tooltip and the accessible name are what still say what the icon
    // does.
    QCOMPARE(row->paymentButton()->toolTip(), "Record Payment…");
    QCOMPARE(row->paymentButton()->accessibleName(), "Record Payment…");
    QCOMPARE(row->statementButton()->text(), "Statement");
    QVERIFY(row->actionsCell()->geometry().right() <= table->width());

    // Narrower than the compact table, as in the window's least width: the
    // consignor column gives way, and nothing scrolls sideways.
    auto* scroll = tab->findChild<QScrollArea*>();
    view.resize(740, 760);
    SaleScreen::settle();
    StatementColumns narrowed = StatementColumns::compact();
    // width() gives the columns with the gaps between them, so taking off the consignor column
    // leaves the part that can't shrink. If that part were 500 and the table 620 wide, the
    // consignor column would get 120.
    narrowed.consignor = table->width() - (narrowed.width(StatementRow::cellSpacing) - narrowed.consignor);
    // Makes sure that this window size really squeezes the column. Otherwise the next check would
    // only repeat the compact case.
    QVERIFY(narrowed.consignor < StatementColumns::compact().consignor);
    checkLinedUp(narrowed);
    // A maximum of 0 means that the scroll bar has no range, so the content fits the viewport.
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    QVERIFY(row->actionsCell()->mapTo(scroll->viewport(), QPoint(row->actionsCell()->width(), 0)).x()
            <= scroll->viewport()->width());

    // Narrower than that: the consignor column at its least, and the page scrolls sideways.
    view.resize(600, 760);
    SaleScreen::settle();
    StatementColumns least = StatementColumns::compact();
    // The column stops shrinking here. Whatever width is still lacking becomes the scroll range
    // checked below.
    least.consignor = StatementColumns::leastConsignor;
    checkLinedUp(least);
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);

    // Wide again, with the same row.
    view.resize(1200, 760);
    SaleScreen::settle();
    // The row lives through each change of layout, so the pointer that checkLinedUp holds still
    // belongs to the table.
    QCOMPARE(table->rows().value(0), row);
    checkLinedUp(StatementColumns::wide());
    QCOMPARE(row->paymentButton()->text(), "Record Payment…");
    // The tooltip is cleared again once the button shows its text, so a row that comes back from
    // the compact layout keeps nothing of it.
    QCOMPARE(row->paymentButton()->toolTip(), QString());
}

void SettlementTabTest::recordsSharingAnIDEachHaveTheirRow()
{
    SaleScreen screen;
    const Consignor ann = screen.rig.books().consignor("Ann Avery", "A1");
    // The copy keeps the ID, so the library holds two consignors under one ID, told apart by name.
    Consignor twin = ann;
    twin.name = QStringLiteral("Ann Twin");
    screen.rig.books().add(twin);
    // A single lot under the shared ID. Both consignors match it, so both get a row.
    const Lot lot = screen.rig.books().lot(screen.sale.id, "1", LotStatus::sold, Decimal(100), ann.id);
    screen.model.setSaleTab(SaleTab::settlement);
    screen.show();
    SettlementTab* tab = settlement(screen);
    QCOMPARE(tab->shown().rows.size(), 2);
    const QList<StatementRow*> rows = tab->table()->rows();
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[0] != rows[1]);
    // Counts the widgets as well as the list, so a row left behind in the table would show.
    QCOMPARE(tab->table()->findChildren<StatementRow*>().size(), 2);

    SaleActions(screen.model).recordLotResult(lot.id, LotStatus::sold, Decimal(200));
    SaleScreen::settle();
    QCOMPARE(tab->table()->rows(), rows);
    // The second row is the telling one: an update that found rows by ID alone could stop at the
    // first match and leave this one at $100.00.
    QCOMPARE(rows[1]->hammerText()->text(), "$200.00");
}

void SettlementTabTest::buttonsReachTheModel()
{
    SaleScreen screen;
    const Consignor ann = screen.rig.books().consignor("Ann Avery", "A1");
    const Consignor bob = screen.rig.books().consignor("Bob Brand");
    screen.rig.books().lot(screen.sale.id, "1", LotStatus::sold, Decimal(200), ann.id);
    screen.rig.books().lot(screen.sale.id, "2", LotStatus::passed, std::nullopt, bob.id);
    screen.model.setSaleTab(SaleTab::settlement);
    screen.show();
    SettlementTab* tab = settlement(screen);
    StatementRow* row = tab->table()->row(ann.id);

    row->statementButton()->click();
    QVERIFY(screen.model.sheet());
    const auto* pdf = std::get_if<PDFItem>(&screen.model.sheet()->value);
    QVERIFY(pdf);
    QCOMPARE(pdf->title, "Statement · Ann Avery · Spring Estates");
    // PDF data begins with this signature, so the check shows that a document was written without
    // depending on its content.
    QVERIFY(pdf->data.startsWith("%PDF"));
    screen.model.setSheet(std::nullopt);

    row->paymentButton()->click();
    const auto* draft = std::get_if<PaymentDraft>(&screen.model.sheet()->value);
    QVERIFY(draft);
    QCOMPARE(draft->consignorID, ann.id);
    QCOMPARE(draft->saleID, screen.sale.id);
    // The draft is filled in with the open balance: 200 less 50 commission, with nothing paid yet.
    QCOMPARE(draft->amount, Decimal(150));
    screen.model.setSheet(std::nullopt);
    // Recorded through the sheet, the payment settles the row.
    PaymentDraft paid = *draft;
    // A payment of the full 150 brings the balance to 0, which is why the row turns to "Paid" and
    // its payment button is disabled.
    PaymentActions(screen.model).recordPayment(paid);
    SaleScreen::settle();
    QCOMPARE(row->stateChip()->text(), "Paid");
    QVERIFY(!row->paymentButton()->isEnabled());

    // The toolbar asks for a folder and writes a PDF per statement.
    QTemporaryDir folder;
    // This is the folder that the rig's interface hands back when the export asks for one, so no
    // dialog opens.
    screen.rig.ui.folder = QUrl::fromLocalFile(folder.path());
    QCOMPARE(tab->exportAllAction()->text(), "Export All Statements…");
    QCOMPARE(tab->exportAllAction()->toolTip(), "Save every consignor’s statement for this sale as PDFs in a new folder");
    tab->exportAllAction()->trigger();
    QCOMPARE(screen.rig.ui.panelMessages.size(), 1);
    QStringList written;
    // Searches subfolders too, because the export puts its files into a new folder inside the
    // chosen one.
    QDirIterator files(folder.path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        written << QFileInfo(files.next()).fileName();
    // QDirIterator promises no order, so the names are sorted before they are compared.
    written.sort();
    // The code leads the file name where there is one; Bob has none, so his file has the name
    // alone. His passed lot is enough for a statement.
    QCOMPARE(written, (QStringList{"A1 Ann Avery.pdf", "Bob Brand.pdf"}));

    // The name opens the consignor's account.
    row->nameButton()->click();
    QCOMPARE(screen.model.screen(), Screen::consignors());
    QCOMPARE(screen.model.selectedConsignor(), ann.id);
    QCOMPARE(screen.model.consignorTab(), ConsignorTab::account);
}

void SettlementTabTest::textsAreInTheTable()
{
    // The function passed in has to bring up as many of the tab's texts as it can, since a text
    // that is never built can't be found missing.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        SaleScreen screen;
        const Consignor ann = screen.rig.books().consignor("Ann", "A1");
        screen.rig.books().lot(screen.sale.id, "1", LotStatus::pending, std::nullopt, ann.id);
        screen.rig.books().lot(screen.sale.id, "2", LotStatus::sold, Decimal(100), ann.id);
        // 75 net less 500 paid is -425, which brings in the card for what is owed. The pending lot
        // does the same for the notice.
        screen.rig.books().payment(ann.id, screen.sale.id, Decimal(500));
        screen.model.setSaleTab(SaleTab::settlement);
        SaleView& view = screen.show();
        // Narrow enough for the compact table, whose payment button has its text in the tooltip.
        view.resize(900, 760);
        SaleScreen::settle();
        // With the lots gone the tab changes to its empty state, so those texts are met in the
        // same run.
        screen.model.mutate("setup", [](Library& l) { l.lots.clear(); });
        SaleScreen::settle();
    });
    QCOMPARE(missing, QStringList());
}

// Supplies main(). The include after it is needed because a class with Q_OBJECT is defined in a
// source file, and its generated code has to be compiled along with it.
SCREENS_TEST_MAIN(SettlementTabTest)
#include "tst_settlementtab.moc"
