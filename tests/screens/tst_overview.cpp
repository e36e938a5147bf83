/*
 * Checks what the overview computes and how its view shows it. Most of the tests fill a model with
 * a small hand-made library, make an OverviewContent from it at a fixed moment and compare the
 * texts, tints and targets it holds, so no widget is needed. The view tests show an OverviewView
 * on the same kind of model and let the event loop turn before they look, because changes to the
 * model reach the page later. One test recomputes the figures by slower library calls and expects
 * the same results from generated data.
 */
#include "testsupport/widgets/ScreenTestSupport.h"

#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/screens/OverviewView.h"
#include "Quillmarsh/shell/LinkButton.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/SummaryCard.h"

#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Statements.h"
#include "testsupport/LibraryGenerator.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The fixed moment that divides past from future sales here. It lies one day after the Empty
// Cataloging sale and before the Future Sale, so the results do not depend on the day the tests
// run.
const Instant now = at(2026, 3, 14);

// A lot ready for the catalog: a title and estimates.
Lot lot(LibraryBuilder& books, const std::optional<QUuid>& saleID, const std::optional<QUuid>& consignorID,
        const QString& number, LotStatus status = LotStatus::pending, std::optional<Decimal> hammer = std::nullopt)
{
    // The sale and the consignor are both optional ids, so swapping them still compiles. Without a
    // sale the lot is in intake. The number also ends up in the title: number 3 gives "Lot 3", an
    // empty number gives "Lot ".
    return books.lot(saleID, number, status, hammer, consignorID, [&](Lot& l) {
        l.title = QStringLiteral("Lot ") + number;
        l.lowEstimate = Decimal(100);
        l.highEstimate = Decimal(200);
    });
}

// Consignors owed 750, 600, 450, 300, 150, 90 (Adams), 90 (Baker) and 60
// under the standard 25 % terms; one owed -5 (a passed lot's fee) and one
// paid more than its net. Five sales: one future, two past cataloging (one
// without lots), one overpaid and one closed with a pending lot.
Library fixture()
{
    // Dates and statuses work together here: the date decides whether a pending lot is waiting for
    // a result, the status whether the sale gets a catalog row. Changing either one moves rows in
    // several of the expected lists.
    LibraryBuilder books;
    const Sale spring = books.sale(QStringLiteral("Spring Estates"), at(2026, 2, 12), Sale::Status::closed);
    const Sale overpaid = books.sale(QStringLiteral("Overpaid Sale"), at(2026, 3, 4), Sale::Status::settled);
    const Sale pastCataloging = books.sale(QStringLiteral("Past Cataloging"), at(2026, 3, 12), Sale::Status::cataloging);
    books.sale(QStringLiteral("Empty Cataloging"), at(2026, 3, 13), Sale::Status::cataloging);
    const Sale future = books.sale(QStringLiteral("Future Sale"), at(2026, 4, 13), Sale::Status::cataloging);

    // Each hammer price less 25 % is the balance: 1000 gives 750, 120 gives 90, 80 gives 60. Baker
    // is added before Adams with the same price, so their order in the payment rows cannot come
    // from the order of insertion.
    const QList<std::pair<QString, int>> sold{{"Carter", 1000}, {"Dunn", 800}, {"Ellis", 600}, {"Foster", 400},
                                             {"Grant", 200},   {"Baker", 120}, {"Adams", 120}, {"Hale", 80}};
    // Runs on through the whole Spring sale: 1 to 8 are sold, 9 is passed and 10 is pending, which
    // makes the ten lots of its grid row.
    int number = 1;
    for (const auto& [name, hammer] : sold) {
        const Consignor c = books.consignor(name, name.left(3));
        lot(books, spring.id, c.id, QString::number(number++), LotStatus::sold, Decimal(hammer));
    }
    // Gives the one unsold lot and a balance of -5, which lowers the sale's own total but must not
    // lower the sum owed to consignors.
    const Consignor passed = books.consignor(QStringLiteral("Irwin"), QStringLiteral("Irw"));
    lot(books, spring.id, passed.id, QString::number(number++), LotStatus::passed);
    lot(books, spring.id, passed.id, QString::number(number++)); // no result yet

    // The net of 100 is 75 and the payment is 100, so the balance is -25. The later lots of this
    // consignor have no hammer price and leave that balance as it is.
    const Consignor paid = books.consignor(QStringLiteral("Jones"), QStringLiteral("Jon"));
    lot(books, overpaid.id, paid.id, QStringLiteral("1"), LotStatus::sold, Decimal(100));
    books.payment(paid.id, overpaid.id, Decimal(100));

    // Only this lot is waiting for a result at `now`; the two of the future sale are just as
    // pending but their date has not come. Lot numbers may repeat between sales.
    lot(books, pastCataloging.id, paid.id, QStringLiteral("1"));
    lot(books, future.id, paid.id, QStringLiteral("1"));
    lot(books, future.id, paid.id, QStringLiteral("2"));
    lot(books, std::nullopt, paid.id, QString()); // intake
    return books.library();
}

// What the overview shows of the model's library at `moment`.
OverviewContent overviewOf(const AppModel& model, Instant moment)
{
    // The moment is passed in and no clock is read, so one library can be looked at before and
    // after a sale's date.
    return OverviewContent::make(model.library(), model.settings(), model.locale(), moment);
}

QStringList titles(const QList<TaskRow>& rows)
{
    // One string for each row lets a single comparison cover the number of rows, their order and
    // their texts. Tints and targets are not in it and need checks of their own.
    QStringList result;
    for (const TaskRow& row : rows)
        result << row.title + QStringLiteral(" | ") + row.detail + QStringLiteral(" | ") + row.button;
    return result;
}

// `count` consignors, each owed 75 for one lot sold at 100 in a closed sale.
Library owedLibrary(int count)
{
    LibraryBuilder books;
    const Sale s = books.sale(QStringLiteral("Closed"), at(2026, 1, 10), Sale::Status::closed);
    for (int i = 0; i < count; ++i) {
        // Names run from "Consignor A" upwards, so the order of creation is also the order by
        // name. Past 26 consignors the suffix is no longer a letter.
        const Consignor c = books.consignor(QStringLiteral("Consignor %1").arg(QChar('A' + i)));
        lot(books, s.id, c.id, QString::number(i + 1), LotStatus::sold, Decimal(100));
    }
    return books.library();
}

} // namespace

// Qt Test calls the private slots one by one and feeds each row of a `_data` slot to the slot of
// the same name. Each test makes its own AppRig, so no model state passes from one to the next.
class OverviewTest : public QObject
{
    Q_OBJECT

private slots:
    void fixtureFiguresAndTasks();
    void generatedLibraryMatchesTheFiguresOneByOne();
    void consignorRowLimit_data();
    void consignorRowLimit();
    void subtitle_data();
    void subtitle();
    void futureSaleCountsOnceItsDatePasses();
    void emptyLibraryShowsStartScreen();
    void recomputesOnlyWhileShownAndOncePerTurn();
    void keepsItsPageWhenNothingShownChanged();
    void makesTheSaleRowsThatComeIntoView();
    void buttonsLeadToTheirScreens();
    void textsAreInTheTable();
};

void OverviewTest::fixtureFiguresAndTasks()
{
    AppRig rig;
    rig.make(false);
    rig.setLibrary(fixture());
    const OverviewContent content = overviewOf(*rig.model, now);
    QVERIFY(!content.startScreen);

    // The expected card; `button` tells whether the figure has a target to open. The lots waiting
    // for a result have none.
    struct Expected { QString title; QString value; QColor tint; bool button; };
    // Owed is the sum of the positive balances alone: 750 + 600 + 450 + 300 + 150 + 90 + 90 + 60 =
    // 2490. The two waiting lots are Spring's tenth and the one in Past Cataloging; the ten
    // consignors are the eight with sold lots, Irwin and Jones.
    const QList<Expected> cards{
        {"Owed to consignors", "$2,490.00", Palette::blue(), true},
        {"Lots waiting for a result", "2", Palette::amber(), false},
        {"Unsold lots to decide on", "1", Palette::amber(), true},
        {"Lots in intake", "1", Palette::accent(), true},
        {"Consignors", "10", Palette::accent(), true},
    };
    // Must come before the loop: a failed comparison leaves the test, so the indexes below stay
    // within both lists.
    QCOMPARE(content.figures.size(), cards.size());
    for (qsizetype i = 0; i < cards.size(); ++i) {
        QCOMPARE(content.figures[i].title, cards[i].title);
        QCOMPARE(content.figures[i].value, cards[i].value);
        QCOMPARE(content.figures[i].tint, cards[i].tint);
        QCOMPARE(bool(content.figures[i].target), cards[i].button);
    }

    // Newest first; the future sale is left out.
    QCOMPARE(titles(content.resultTasks),
             QStringList({"Enter results for Past Cataloging | 1 lot has no result yet. | Enter Results",
                          "Enter results for Spring Estates | 1 lot has no result yet. | Enter Results"}));
    // Largest first; equal balances in name order; zero and negative left out.
    QCOMPARE(titles(content.paymentTasks),
             QStringList({"Pay Carter | $750.00 due | Open Account", "Pay Dunn | $600.00 due | Open Account",
                          "Pay Ellis | $450.00 due | Open Account", "Pay Foster | $300.00 due | Open Account",
                          "Pay Grant | $150.00 due | Open Account", "Pay Adams | $90.00 due | Open Account"}));
    // Eight consignors have a positive balance and six get a row, which leaves Baker with 90 and
    // Hale with 60.
    QCOMPARE(content.moreConsignorsText(), QString("And 2 more consignors with a balance due."));
    QVERIFY(content.unsoldTask);
    QCOMPARE(content.unsoldTask->detail, QString("1 lot to relist, return or dispose of."));
    // Unlike the result rows, catalog rows include the sale whose date is still to come, and
    // newest first puts it at the top. The sale without lots counts as one problem.
    QCOMPARE(titles(content.catalogTasks),
             QStringList({"Catalog for Future Sale | 2 lots, ready to export | Check Catalog",
                          "Catalog for Empty Cataloging | 1 problem to fix before export | Check Catalog",
                          "Catalog for Past Cataloging | 1 lot, ready to export | Check Catalog"}));
    QCOMPARE(content.catalogTasks[0].tint, Palette::accent());
    QCOMPARE(content.catalogTasks[1].tint, Palette::red());
    QVERIFY(!content.nothingWaiting());

    // The owed column is signed and belongs to the sale. Spring has 2490 for its sold lots less
    // the fee of 5, so 2485, and the overpaid sale has 75 - 100 = -25. That is why the column does
    // not add up to the amount on the first card.
    QStringList grid;
    for (const SaleGridRow& row : content.sales)
        grid << QStringList{row.name, row.date, row.lots, row.sold, row.hammer, row.owed, row.status}.join(" | ");
    QCOMPARE(grid, QStringList({
                       "Future Sale | Apr 13, 2026 | 2 | 0 | $0.00 | $0.00 | Cataloging",
                       "Empty Cataloging | Mar 13, 2026 | 0 | 0 | $0.00 | $0.00 | Cataloging",
                       "Past Cataloging | Mar 12, 2026 | 1 | 0 | $0.00 | $0.00 | Cataloging",
                       "Overpaid Sale | Mar 4, 2026 | 1 | 1 | $100.00 | -$25.00 | Settled",
                       "Spring Estates | Feb 12, 2026 | 10 | 8 | $3,320.00 | $2,485.00 | Closed",
                   }));
    QCOMPARE(content.sales[3].statusTint, Palette::green());

    // A deleted export template falls back to the built-in one.
    AppSettings settings = rig.model->settings();
    // A fresh id matches no template in the library, as if the chosen one had been deleted. The
    // catalog rows must come out the same as before.
    settings.exportTemplate = QUuid::createUuid();
    rig.model->setSettings(settings);
    QCOMPARE(titles(overviewOf(*rig.model, now).catalogTasks), titles(content.catalogTasks));
}

void OverviewTest::generatedLibraryMatchesTheFiguresOneByOne()
{
    // Duplicated ids, lots of deleted sales and consignors, payments on
    // account: the one-pass figures against an account per consignor and a
    // summary per sale.
    AppRig rig;
    rig.make(false);
    rig.setLibrary(generateLibrary(GeneratorScale::tiny()));
    const Library& library = rig.model->library();
    const QLocale& locale = rig.model->locale();
    const QList<Sale> sales = library.sortedSales();
    // The date of the middle sale puts sales on both sides of the moment. This sale itself counts
    // as past, because the comparison below includes equality.
    const Instant moment = sales[sales.size() / 2].date;
    const OverviewContent content = overviewOf(*rig.model, moment);
    const QString currency = AppModel::currency(library);
    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };

    // The slow way to the payment rows: ask for each consignor's account and keep net less paid
    // where it is above zero. An id that yields no account is passed over.
    QList<std::pair<Consignor, Decimal>> owed;
    for (const Consignor& consignor : library.sortedConsignors(locale)) {
        const std::optional<Account> account = library.account(consignor.id, locale);
        if (account && account->net() - account->paid() > Decimal())
            owed.append({consignor, account->net() - account->paid()});
    }
    // The list arrives in the locale's consignor order and a stable sort keeps that order among
    // equal balances. A plain sort could swap them and fail the comparison without any error in
    // the figures.
    std::stable_sort(owed.begin(), owed.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Guards the loop below, which reads the first rows by index, and makes sure that some
    // consignors are left over to be counted.
    QVERIFY(owed.size() > OverviewContent::paymentRowLimit);
    QStringList payments;
    for (qsizetype i = 0; i < OverviewContent::paymentRowLimit; ++i)
        payments << QString("Pay %1 | %2 due | Open Account").arg(owed[i].first.displayName(), money(owed[i].second));
    QCOMPARE(titles(content.paymentTasks), payments);
    QCOMPARE(content.moreConsignors, owed.size() - OverviewContent::paymentRowLimit);

    qsizetype waiting = 0;
    QStringList results, grid;
    // Every sale gets a grid row, but only sales up to the moment add to the waiting lots and the
    // result rows. Both lists take the order of sortedSales(), which the overview has to follow as
    // well.
    for (const Sale& sale : sales) {
        const SaleSummary summary = library.summary(sale.id);
        if (sale.date <= moment) {
            waiting += summary.pendingCount;
            if (summary.pendingCount > 0)
                results << sale.name;
        }
        grid << QStringList{QString::number(summary.lotCount), QString::number(summary.soldCount),
                            money(summary.hammerTotal), money(summary.netToConsignors - summary.paidToConsignors)}
                    .join(" | ");
    }
    QStringList shownResults, shownGrid;
    // Cuts the fixed beginning off each title, so that what is left can be compared with the bare
    // sale names.
    for (const TaskRow& row : content.resultTasks)
        shownResults << row.title.mid(QString("Enter results for ").size());
    for (const SaleGridRow& row : content.sales)
        shownGrid << QStringList{row.lots, row.sold, row.hammer, row.owed}.join(" | ");
    QCOMPARE(shownResults, results);
    QCOMPARE(shownGrid, grid);

    QStringList figures;
    for (const SummaryFigure& figure : content.figures)
        figures << figure.value;
    // In the order of the cards: owed, waiting, unsold, intake, consignors. All but the waiting
    // lots are asked of the library without regard to the moment.
    QCOMPARE(figures, (QStringList{money(library.owedToConsignors()), QString::number(waiting),
                                   QString::number(library.unsoldLots(locale).size()),
                                   QString::number(library.intakeLots().size()),
                                   QString::number(library.consignors.size())}));

    QStringList catalogs, shownCatalogs;
    const ExportTemplate chosen = rig.model->settings().exportTemplateIn(library);
    for (const Sale& sale : sales)
        if (sale.status == Sale::Status::cataloging) {
            // Runs the real export check for each sale in cataloging, whatever its date. The texts
            // are made through OverviewView::tr, so they get the same translation context and
            // plural forms as the rows they are compared with.
            const CatalogExport check = ImportExportActions::buildCatalogExport(library, sale.id, chosen, locale);
            catalogs << (check.hasErrors()
                             ? OverviewView::tr("%n problems to fix before export", nullptr, int(check.errors().size()))
                             : OverviewView::tr("%n lots, ready to export", nullptr, int(check.lotCount)));
        }
    for (const TaskRow& row : content.catalogTasks)
        shownCatalogs << row.detail;
    QCOMPARE(shownCatalogs, catalogs);
}

void OverviewTest::consignorRowLimit_data()
{
    QTest::addColumn<int>("owed");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("more");
    // The limit is six rows. Six consignors just fill it and leave no text below; the seventh
    // brings the singular form, 7 - 6 = 1, and nine bring the plural, 9 - 6 = 3.
    QTest::newRow("none") << 0 << 0 << "";
    QTest::newRow("six") << 6 << 6 << "";
    QTest::newRow("seven") << 7 << 6 << "And 1 more consignor with a balance due.";
    QTest::newRow("nine") << 9 << 6 << "And 3 more consignors with a balance due.";
}

void OverviewTest::consignorRowLimit()
{
    QFETCH(int, owed);
    QFETCH(int, rows);
    QFETCH(QString, more);
    AppRig rig;
    rig.make(false);
    Library library = owedLibrary(owed);
    // Nobody has no lots and so no balance: the consignor adds neither a payment row nor anything
    // to the count of those left over.
    LibraryBuilder(library).consignor(QStringLiteral("Nobody")); // keeps the library from being empty
    rig.setLibrary(library);
    const OverviewContent content = overviewOf(*rig.model, now);
    QCOMPARE(content.paymentTasks.size(), rows);
    QCOMPARE(content.moreConsignorsText(), more);
    // Equal balances: display-name order.
    if (rows > 0)
        QCOMPARE(content.paymentTasks.first().title, QString("Pay Consignor A"));
    // The only sale is closed and all its lots are sold, so payments are the only thing that could
    // be waiting. With none owed, nothing is.
    QCOMPARE(content.nothingWaiting(), owed == 0);
    // Both figures are zero here, and zero turns the tint from amber to green.
    QCOMPARE(content.figures[1].tint, Palette::green());
    QCOMPARE(content.figures[2].tint, Palette::green());
}

void OverviewTest::subtitle_data()
{
    QTest::addColumn<QString>("house");
    QTest::addColumn<QString>("subtitle");
    // Only a truly empty name falls back to the standard text. Blanks count as a name and are
    // shown untrimmed.
    QTest::newRow("empty") << "" << "Your consignors, sales and what you owe";
    QTest::newRow("blanks kept") << "  " << "  ";
    QTest::newRow("name") << " Marsh & Co " << " Marsh & Co ";
}

void OverviewTest::subtitle()
{
    QFETCH(QString, house);
    QFETCH(QString, subtitle);
    AppRig rig;
    rig.make(false);
    Library library = owedLibrary(1);
    library.house.name = house;
    rig.setLibrary(library);
    QCOMPARE(overviewOf(*rig.model, now).subtitle, subtitle);
}

void OverviewTest::futureSaleCountsOnceItsDatePasses()
{
    AppRig rig;
    rig.make(false);
    LibraryBuilder books;
    // Falls on the same day as `now` but later, so a comparison by day alone would already count
    // its pending lot.
    const Sale s = books.sale(QStringLiteral("Later"), at(2026, 3, 14, 15), Sale::Status::live);
    lot(books, s.id, std::nullopt, QStringLiteral("1"));
    rig.setLibrary(books);
    OverviewContent before = overviewOf(*rig.model, now);
    QCOMPARE(before.figures[1].value, QString("0"));
    QVERIFY(before.resultTasks.isEmpty());
    QVERIFY(before.nothingWaiting());
    // The full instant counts, not the day.
    OverviewContent after = overviewOf(*rig.model, at(2026, 3, 14, 15));
    QCOMPARE(after.figures[1].value, QString("1"));
    QCOMPARE(after.figures[1].tint, Palette::amber());
    QCOMPARE(after.resultTasks.size(), 1);
}

void OverviewTest::emptyLibraryShowsStartScreen()
{
    AppRig rig;
    rig.make(false);
    LibraryBuilder books;
    // A payment whose consignor and sale are in no list. It must not keep the library from
    // counting as empty.
    books.payment(QUuid::createUuid(), QUuid::createUuid(), Decimal(10));
    rig.setLibrary(books);
    OverviewView view(*rig.model);
    view.resize(1000, 700);
    view.show();
    QVERIFY(overviewOf(*rig.model, now).startScreen);
    QCOMPARE(view.title(), QString());
    // Found once and used again after the library has filled, so the view has to hide the start
    // screen and keep the widget alive.
    auto* start = view.findChild<QWidget*>("startScreen");
    QVERIFY(start && start->isVisible());
    QStringList buttons;
    // A star marks the default button, which lets one comparison check texts, order and default
    // together.
    for (QPushButton* button : start->findChildren<QPushButton*>())
        buttons << button->text() + (button->isDefault() ? "*" : "");
    QCOMPARE(buttons, QStringList({"New Consignor", "New Sale*", "Import Consignors…"}));

    // Set up before the change so that the signal cannot be missed. The title goes from empty to
    // "Overview" in a later turn of the event loop, hence the waiting comparison, and must be
    // announced once.
    QSignalSpy titled(&view, &OverviewView::titleChanged);
    rig.model->mutate("Add", [](Library& l) { LibraryBuilder(l).consignor("First"); });
    QTRY_COMPARE(view.title(), QString("Overview"));
    QCOMPARE(titled.count(), 1);
    QVERIFY(!start->isVisible());
    QCOMPARE(view.findChildren<SummaryCard*>().size(), 5);
}

void OverviewTest::recomputesOnlyWhileShownAndOncePerTurn()
{
    AppRig rig;
    rig.make(false);
    rig.setLibrary(owedLibrary(2));
    OverviewView view(*rig.model);
    // Making the view computes nothing. The first show() does, and at once, so the count can be
    // read right after it.
    QCOMPARE(view.rebuildCount(), 0);
    view.show();
    QCOMPARE(view.rebuildCount(), 1);

    // Two changes without an event loop turn in between: the count stays at 1 until the loop runs,
    // then rises by one for both. The extra processEvents() would bring out a second rebuild still
    // in the queue.
    rig.model->mutate("A", [](Library& l) { LibraryBuilder(l).consignor("One"); });
    rig.model->mutate("B", [](Library& l) { LibraryBuilder(l).consignor("Two"); });
    QCOMPARE(view.rebuildCount(), 1);
    QTRY_COMPARE(view.rebuildCount(), 2);
    QCoreApplication::processEvents();
    QCOMPARE(view.rebuildCount(), 2);

    // While hidden, a change is only remembered. The next show() catches up with one rebuild, and
    // showing again without a new change adds none.
    view.hide();
    rig.model->mutate("C", [](Library& l) { LibraryBuilder(l).consignor("Three"); });
    QCoreApplication::processEvents();
    QCOMPARE(view.rebuildCount(), 2);
    rig.model->setScreen(Screen::intake()); // not read by the overview
    view.show();
    QCOMPARE(view.rebuildCount(), 3);
    view.show();
    QCOMPARE(view.rebuildCount(), 3);
}

void OverviewTest::keepsItsPageWhenNothingShownChanged()
{
    AppRig rig;
    rig.make(false);
    rig.setLibrary(fixture());
    OverviewView view(*rig.model);
    // The clock is fixed before the first show(). With a running one, the content could differ
    // between two rebuilds although the library had not changed what is shown.
    view.setClock([] { return now; });
    view.resize(1000, 700);
    view.show();
    auto* scroll = view.findChild<QScrollArea*>();
    // Becomes null if the page is deleted. With a plain pointer, a new page made at the old
    // address would look like the same one.
    QPointer<QWidget> page = scroll->widget();
    QVERIFY(page);

    // A lot's title is not on the overview: the page stays, scrolled where it was.
    const QUuid lot = rig.model->library().lots[0].id;
    // The edit sets the description, which the overview does not show. The content is still
    // computed again, so the count rises to 2, but it equals the old content and the widget stays
    // in place.
    SaleActions(*rig.model).updateLot(lot, [](Lot& l) { l.description = QStringLiteral("Oak, with drawers"); });
    QTRY_COMPARE(view.rebuildCount(), 2);
    QCOMPARE(scroll->widget(), page.data());

    // A new consignor is: the page is laid out again.
    rig.model->mutate("Add", [](Library& l) { LibraryBuilder(l).consignor("Late"); });
    QTRY_COMPARE(view.rebuildCount(), 3);
    QVERIFY(scroll->widget() != page.data());
}

void OverviewTest::makesTheSaleRowsThatComeIntoView()
{
    AppRig rig;
    rig.make(false);
    LibraryBuilder books;
    // Each sale is 86400 seconds, one day, older than the one before, so newest first lists them
    // from 000 to 399. The padding to three digits keeps each name distinct in the searches below.
    for (int i = 0; i < 400; ++i)
        books.sale(QString("Sale %1").arg(i, 3, 10, QChar(u'0')), Instant{at(2026, 1, 1).seconds - i * 86400.0},
                   Sale::Status::closed);
    rig.setLibrary(books);
    OverviewView view(*rig.model);
    view.setClock([] { return now; });
    view.resize(1000, 700);
    view.show();
    // isVisible() is also true for a shown widget that is scrolled out of sight, so this counts
    // the links made and not hidden, not just those in the viewport. Fewer than 100 means most of
    // the 400 rows have none.
    const auto saleLinks = [&] {
        QStringList names;
        for (LinkButton* link : view.findChildren<LinkButton*>())
            if (link->isVisible())
                names << link->text();
        return names;
    };
    QVERIFY(saleLinks().contains("Sale 000"));
    QVERIFY(saleLinks().size() < 100);

    auto* scroll = view.findChild<QScrollArea*>();
    // The rows at the end are made after the scroll, not during setValue(), so the check waits for
    // the last sale's link.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QTRY_VERIFY(saleLinks().contains("Sale 399"));
    QVERIFY(saleLinks().size() < 100);
}

void OverviewTest::buttonsLeadToTheirScreens()
{
    AppRig rig;
    rig.make(false);
    rig.setLibrary(fixture());
    const OverviewContent content = overviewOf(*rig.model, now);
    const Library& library = rig.model->library();

    // Indexes follow the order of the cards. Index 1 is left out because that figure has no
    // target, and an empty optional must not be dereferenced.
    Navigation(*rig.model).open(*content.figures[0].target);
    QCOMPARE(rig.model->screen(), Screen::consignors());
    Navigation(*rig.model).open(*content.figures[2].target);
    QCOMPARE(rig.model->screen(), Screen::unsold());
    Navigation(*rig.model).open(*content.figures[3].target);
    QCOMPARE(rig.model->screen(), Screen::intake());

    // Result rows run newest first, so the second is Spring Estates, the oldest sale and the last
    // of sortedSales(). The first catalog row is the Future Sale, the first of them.
    Navigation(*rig.model).open(content.resultTasks[1].target);
    QCOMPARE(rig.model->screen(), Screen::sale(library.sortedSales().last().id));
    QCOMPARE(rig.model->saleTab(), SaleTab::results);
    Navigation(*rig.model).open(content.catalogTasks[0].target);
    QCOMPARE(rig.model->screen(), Screen::sale(library.sortedSales().first().id));
    QCOMPARE(rig.model->saleTab(), SaleTab::export_);

    Navigation(*rig.model).open(content.paymentTasks[0].target);
    QCOMPARE(rig.model->screen(), Screen::consignors());
    QCOMPARE(rig.model->consignorTab(), ConsignorTab::account);
    // The first payment row is the largest balance, Carter's 750, so opening it must also select
    // that consignor.
    QCOMPARE(rig.model->library().consignor(rig.model->selectedConsignor())->name, QString("Carter"));
}

void OverviewTest::textsAreInTheTable()
{
    AppRig rig;
    rig.make(false);
    // The callback has to bring up every state whose texts are to be checked: the fixture for
    // tasks and figures, nine owed consignors for the line about those left over, and an empty
    // library for the start screen.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [&] {
        rig.setLibrary(fixture());
        overviewOf(*rig.model, now);
        OverviewView view(*rig.model);
        view.show();
        rig.setLibrary(owedLibrary(9));
        // Rebuilds right away. A change alone would wait for the event loop, which does not turn
        // between these steps, and the state would be replaced before its texts were asked for.
        view.refresh();
        rig.setLibrary(Library{});
        view.refresh();
    });
    QCOMPARE(missing, QStringList());
}

SCREENS_TEST_MAIN(OverviewTest)
#include "tst_overview.moc"
