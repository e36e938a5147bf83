/*
 * Checks one sale's screen: the chips, editable fields, section picker, window title and
 * translatable texts. The chip rules are tested on SaleHeaderContent directly, built from a small
 * library with no widgets, while the other tests open a SaleScreen and drive it through its
 * widgets or its model. Changes run both ways: typing and clicking must reach the model, and model
 * changes must reach the widgets. Tests that change records through SaleActions or mutate call
 * SaleScreen::settle() before reading what the widgets show.
 */
#include "testsupport/widgets/SaleTestSupport.h"

#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/sale/SaleHeader.h"
#include "Quillmarsh/sale/SettlementTab.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/PercentField.h"
#include "Quillmarsh/shell/StyledText.h"
#include "testsupport/widgets/Items.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>

namespace {

// A fixed locale keeps expected texts such as "$350.00" independent of the machine that runs the
// tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Keeps the chips' order, so comparing the result checks sequence and number as well as wording.
QStringList chipTexts(const SaleHeaderContent& content)
{
    QStringList texts;
    for (const HeaderChip& chip : content.chips)
        texts << chip.text;
    return texts;
}

// Builds one sale's records into a library of its own.
using SaleRecords = std::function<void(LibraryBuilder& books, const QUuid& saleID)>;

} // namespace

// Lets QTest carry the function type in a data column and hand it back through QFETCH. The macro
// has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(SaleRecords)

class SaleViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with the next slot by the _data suffix and runs that slot once per row,
    // so the two names must change together.
    void chipsFollowTheirRules_data();
    void chipsFollowTheirRules();
    void chipsShowAndFollowTheLibrary();
    void headerWritesAsTypedWithoutAnUndoStep();
    void headerShowsTheStoredSaleAndDefaults();
    void sectionPickerFollowsTheSaleTab();
    void windowTitleIsTheSaleName();
    void textsAreInTheTable();
};

void SaleViewTest::chipsFollowTheirRules_data()
{
    // Each row holds a function rather than finished records, because the library and the sale id
    // exist only once the row runs.
    QTest::addColumn<SaleRecords>("records");
    QTest::addColumn<QStringList>("chips");

    // The lambda is wrapped in SaleRecords explicitly because a row's value must have exactly the
    // column's type; a bare lambda would not match. With no lots, neither the "without a result"
    // chip nor the owed chip appears.
    QTest::newRow("no lots") << SaleRecords([](LibraryBuilder&, const QUuid&) {})
                             << QStringList{"0 lots", "0 sold", "Hammer $0.00"};
    QTest::newRow("every lot without a result") << SaleRecords([](LibraryBuilder& books, const QUuid& sale) {
        const Consignor ann = books.consignor("Ann", "A1");
        // Three pending lots and the unpriced sold one make "4 without a result". As no lot has a
        // result yet, the owed chip is left out.
        for (const char* number : {"1", "2", "3"})
            books.lot(sale, number, LotStatus::pending, std::nullopt, ann.id);
        // Sold without a price is still without a result.
        books.lot(sale, "4", LotStatus::sold, std::nullopt, ann.id);
    }) << QStringList{"4 lots", "0 sold", "4 without a result", "Hammer $0.00"};
    QTest::newRow("one result, nobody owed") << SaleRecords([](LibraryBuilder& books, const QUuid& sale) {
        // A passed lot counts as a result. That leaves 2 - 1 = 1 without one, and a single result
        // is enough to bring up the owed chip, even at zero.
        books.lot(sale, "1", LotStatus::passed);
        books.lot(sale, "2");
    }) << QStringList{"2 lots", "0 sold", "1 without a result", "Hammer $0.00", "Owed to consignors $0.00"};
    QTest::newRow("one lot") << SaleRecords([](LibraryBuilder& books, const QUuid& sale) {
        // Covers the singular "1 lot". Withdrawn is a result too, so the "without a result" chip
        // is gone and the owed chip is there.
        books.lot(sale, "1", LotStatus::withdrawn);
    }) << QStringList{"1 lot", "0 sold", "Hammer $0.00", "Owed to consignors $0.00"};
    // 200 less 25 % is 150; 100 less 25 % and paid 115 is -40, which takes nothing away.
    QTest::newRow("owed only what is positive") << SaleRecords([](LibraryBuilder& books, const QUuid& sale) {
        const Consignor ann = books.consignor("Ann", "A1");
        const Consignor bob = books.consignor("Bob", "B1");
        books.lot(sale, "1", LotStatus::sold, Decimal(200), ann.id);
        books.lot(sale, "2", LotStatus::sold, Decimal(100), bob.id);
        // The bought-back lot adds its 50 to the hammer total, 200 + 100 + 50 = 350, but not to
        // the sold count, which stays at 2.
        books.lot(sale, "3", LotStatus::boughtBack, Decimal(50));
        books.payment(bob.id, sale, Decimal(115));
    }) << QStringList{"3 lots", "2 sold", "Hammer $350.00", "Owed to consignors $150.00"};
    QTest::newRow("sold below the reserve") << SaleRecords([](LibraryBuilder& books, const QUuid& sale) {
        // A lot sold at 80 against a reserve of 100 counts neither as sold nor toward the hammer
        // total, so only the 120 remains. It still has a result, so no "without a result" chip
        // appears.
        books.lot(sale, "1", LotStatus::sold, Decimal(80), std::nullopt, [](Lot& l) { l.reserve = Decimal(100); });
        books.lot(sale, "2", LotStatus::sold, Decimal(120), std::nullopt, [](Lot& l) { l.reserve = Decimal(100); });
    }) << QStringList{"2 lots", "1 sold", "Hammer $120.00", "Owed to consignors $0.00"};
    QTest::newRow("another sale's lots") << SaleRecords([](LibraryBuilder& books, const QUuid&) {
        // Neither a lot of a different sale nor a lot with no sale may leak into this sale's
        // chips.
        const Sale other = books.sale("Other");
        books.lot(other.id, "1", LotStatus::sold, Decimal(500));
        books.lot(std::nullopt, "");
    }) << QStringList{"0 lots", "0 sold", "Hammer $0.00"};
}

void SaleViewTest::chipsFollowTheirRules()
{
    QFETCH(SaleRecords, records);
    QFETCH(QStringList, chips);
    // Every row gets a library of its own, so records from one row cannot affect the next.
    LibraryBuilder books;
    const Sale sale = books.sale("Spring Estates");
    records(books, sale.id);
    const SaleHeaderContent content =
        SaleHeaderContent::make(books.library(), sale.id, QStringLiteral("USD"), english, at(2026, 1, 1));
    QCOMPARE(chipTexts(content), chips);
}

void SaleViewTest::chipsShowAndFollowTheLibrary()
{
    SaleScreen screen;
    const Consignor ann = screen.rig.books().consignor("Ann", "A1");
    const Lot lot = screen.rig.books().lot(screen.sale.id, "1", LotStatus::pending, std::nullopt, ann.id);
    SaleView& view = screen.show();

    // Looks the chip widgets up again on each call, so it reads the row as it stands after an
    // update.
    const auto shown = [&] { return textsOf(view.header()->chipRow()->findChildren<Chip*>()); };
    QCOMPARE(shown(), (QStringList{"1 lot", "0 sold", "1 without a result", "Hammer $0.00"}));
    const SaleHeaderContent& content = view.header()->shown();
    QCOMPARE(content.chips[0].symbol, "number");
    QCOMPARE(content.chips[2].tint, Palette::amber());
    QCOMPARE(content.chips[3].symbol, "hammer");

    // The result removes the "without a result" chip and adds the owed one at the end. Index 3
    // therefore changes from hammer to owed, and 400 less 25 % gives the 300.
    SaleActions(screen.model).recordLotResult(lot.id, LotStatus::sold, Decimal(400));
    SaleScreen::settle();
    QCOMPARE(shown(), (QStringList{"1 lot", "1 sold", "Hammer $400.00", "Owed to consignors $300.00"}));
    QCOMPARE(view.header()->shown().chips[3].tint, Palette::blue());
    QCOMPARE(view.header()->shown().chips[3].symbol, "banknote");

    // The house's currency changes every amount.
    screen.model.mutate("setup", [](Library& l) { l.house.currencyCode = QStringLiteral("EUR"); });
    SaleScreen::settle();
    // Only the currency sign changes; the amount is not converted. value(2) yields an empty string
    // if the chip is absent, so the comparison fails instead of reading out of range.
    QCOMPARE(shown().value(2), "Hammer €400.00");
}

void SaleViewTest::headerWritesAsTypedWithoutAnUndoStep()
{
    SaleScreen screen(true);
    SaleActions(screen.model).updateSale(screen.sale.id, [](Sale& s) { s.venue = QStringLiteral("Hall"); });
    // Advancing the clock lets the save of the setup change happen now. The file is then removed,
    // so a later libraryWritten() can only be answered by a new save.
    screen.rig.clock.advance(1s);
    QVERIFY(screen.rig.libraryWritten());
    QFile::remove(screen.rig.libraryPath());
    SaleHeader* header = screen.show().header();
    // Returns a fresh copy of the sale from the model on each call, so every check sees the latest
    // edit. The sale must exist.
    const auto stored = [&] { return *screen.model.library().sale(screen.sale.id); };
    // Counted after the venue setup, so the comparison at the end covers only the edits made
    // through the header.
    const int steps = screen.rig.undo.count();

    // The same text again changes nothing and saves nothing.
    QLineEdit* name = header->nameField();
    name->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("Spring Estates"));
    // Pasting emits textEdited even when the text ends up the same. The count proves the edit
    // happened; without it, the check that nothing was saved could pass for lack of any edit.
    QSignalSpy edited(name, &QLineEdit::textEdited);
    name->selectAll();
    name->paste();
    QCOMPARE(edited.count(), 1);
    screen.rig.clock.advance(1s);
    QVERIFY(!screen.rig.libraryWritten());

    // Spaces stay as typed.
    name->selectAll();
    QTest::keyClicks(name, "  June Sale ");
    // The model has the text before the clock moves; only the file waits for the clock.
    QCOMPARE(stored().name, "  June Sale ");
    screen.rig.clock.advance(1s);
    QVERIFY(screen.rig.libraryWritten());

    QLineEdit* venue = header->venueField();
    QCOMPARE(venue->text(), "Hall");
    venue->setFocus();
    venue->selectAll();
    QTest::keyClick(venue, Qt::Key_Delete);
    QCOMPARE(stored().venue, QString());

    QComboBox* status = header->statusPicker();
    QCOMPARE(status->count(), 4);
    QCOMPARE(status->itemText(0), "Cataloging");
    QCOMPARE(status->itemText(3), "Settled");
    status->setFocus();
    // One step down from the first entry, Cataloging, must store live.
    QTest::keyClick(status, Qt::Key_Down);
    QCOMPARE(stored().status, Sale::Status::live);

    // A new date keeps the stored time of day.
    const QTime time = stored().date.toDateTime().toLocalTime().time();
    header->datePicker()->setDate(QDate(2026, 6, 3));
    QCOMPARE(stored().date.toDateTime().toLocalTime(), QDateTime(QDate(2026, 6, 3), time));

    MoneyField* premium = header->premiumField()->field();
    premium->setFocus();
    premium->selectAll();
    QTest::keyClicks(premium, "17.5");
    // 175 with exponent -1 is 17.5, built without going through a binary fraction.
    QCOMPARE(stored().premiumRate, Decimal::fromParts(175, -1));
    premium->selectAll();
    QTest::keyClick(premium, Qt::Key_Delete);
    // An emptied premium field stores zero rather than keeping 17.5.
    QCOMPARE(stored().premiumRate, Decimal(0));

    QCOMPARE(screen.rig.undo.count(), steps);
}

void SaleViewTest::headerShowsTheStoredSaleAndDefaults()
{
    SaleScreen screen;
    SaleActions(screen.model).updateSale(screen.sale.id, [](Sale& s) {
        s.venue = QStringLiteral("Online");
        s.premiumRate = Decimal(22);
        s.status = Sale::Status::closed;
    });
    SaleHeader* header = screen.show().header();
    QCOMPARE(header->nameField()->text(), "Spring Estates");
    QCOMPARE(header->nameField()->placeholderText(), "Sale name");
    QCOMPARE(header->nameField()->accessibleName(), "Sale name");
    QCOMPARE(header->venueField()->placeholderText(), "Venue or platform");
    QCOMPARE(header->statusPicker()->currentText(), "Closed");
    QCOMPARE(header->datePicker()->date(), QDate(2026, 5, 20));
    QCOMPARE(header->premiumField()->value(), Decimal(22));
    QCOMPARE(header->premiumField()->toolTip(),
             "Paid by buyers. Shown separately; never part of a consignor’s statement.");

    // Undo of another change, while a field has the focus, leaves the typing alone.
    header->venueField()->setFocus();
    // Focus protects only the field that has it: the name follows the model while the venue is
    // being edited.
    SaleActions(screen.model).updateSale(screen.sale.id, [](Sale& s) { s.name = QStringLiteral("Renamed"); });
    SaleScreen::settle();
    QCOMPARE(header->nameField()->text(), "Renamed");
    // The focused venue field holds back the new value and still reads "Online". Once focus moves
    // to the name field, it catches up with "Elsewhere".
    SaleActions(screen.model).updateSale(screen.sale.id, [](Sale& s) { s.venue = QStringLiteral("Elsewhere"); });
    SaleScreen::settle();
    QCOMPARE(header->venueField()->text(), "Online");
    header->nameField()->setFocus();
    SaleScreen::settle();
    QCOMPARE(header->venueField()->text(), "Elsewhere");

    // Without its sale the header reads the defaults.
    const SaleHeaderContent gone =
        SaleHeaderContent::make(Library{}, screen.sale.id, QStringLiteral("USD"), english, at(2026, 1, 2));
    QCOMPARE(gone.name, QString());
    QCOMPARE(gone.status, Sale::Status::cataloging);
    QCOMPARE(gone.date, at(2026, 1, 2));
    QCOMPARE(gone.premiumRate, Decimal(0));
}

void SaleViewTest::sectionPickerFollowsTheSaleTab()
{
    SaleScreen screen;
    SaleView& view = screen.show();
    QTabBar* sections = view.sections();
    QCOMPARE(sections->accessibleName(), "Section");
    QStringList titles;
    for (int i = 0; i < sections->count(); ++i)
        titles << sections->tabText(i);
    QCOMPARE(titles, (QStringList{"Catalog", "Results", "Settlement", "Export"}));
    QVERIFY(sections->maximumWidth() <= 520);
    CatalogTab* catalog = screen.catalog();
    QVERIFY(catalog);
    QVERIFY(catalog->inspectorShown());
    // Switched off so that the last check means something: a reused catalog would still have its
    // inspector hidden.
    catalog->setInspectorShown(false);

    // Tab 2 is Settlement. A real click tests the way from picker to model; the calls to
    // setSaleTab below test the way back.
    QTest::mouseClick(sections, Qt::LeftButton, {}, sections->tabRect(2).center());
    QCOMPARE(screen.model.saleTab(), SaleTab::settlement);
    SaleScreen::settle();
    QVERIFY(!screen.catalog());
    QVERIFY(qobject_cast<SettlementTab*>(view.tab()));

    // A menu command sets the tab; the picker and the content follow, and the
    // catalog is built afresh with its inspector on.
    screen.model.setSaleTab(SaleTab::export_);
    QCOMPARE(sections->currentIndex(), 3);
    screen.model.setSaleTab(SaleTab::catalog);
    QCOMPARE(sections->currentIndex(), 0);
    QVERIFY(screen.catalog());
    QVERIFY(screen.catalog() != catalog);
    QVERIFY(screen.catalog()->inspectorShown());
}

void SaleViewTest::windowTitleIsTheSaleName()
{
    SaleScreen screen;
    SaleView& view = screen.show();
    QCOMPARE(view.windowTitle(), "Spring Estates");
    SaleActions(screen.model).updateSale(screen.sale.id, [](Sale& s) { s.name = QStringLiteral("June"); });
    SaleScreen::settle();
    QCOMPARE(view.windowTitle(), "June");
    // Removes the sale while its view is open; the title must become empty rather than keep
    // "June".
    screen.model.mutate("setup", [](Library& l) { l.sales.clear(); });
    SaleScreen::settle();
    QCOMPARE(view.windowTitle(), QString());
}

void SaleViewTest::textsAreInTheTable()
{
    // The function passed in brings up as many states of the screen as it can, and texts without
    // an entry in the table come back by name. A new state with its own wording has to be visited
    // here to be covered.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        SaleScreen screen;
        screen.rig.books().lot(std::nullopt, "");
        SaleView& view = screen.show();
        // Catalog comes last because moreMenu() below is called on the catalog tab, and catalog()
        // is null while another section is open.
        for (const SaleTab tab : {SaleTab::results, SaleTab::settlement, SaleTab::export_, SaleTab::catalog})
            screen.model.setSaleTab(tab);
        screen.catalog()->moreMenu();
        // Random ids that belong to no lot are enough to select more than one.
        screen.model.setSelectedLots({QUuid::createUuid(), QUuid::createUuid()});
        screen.model.setLotSearch(QStringLiteral("nothing"));
        screen.rig.books().lot(screen.sale.id, "1", LotStatus::sold, Decimal(5));
        SaleScreen::settle();
        Q_UNUSED(view);
    });
    QCOMPARE(missing, QStringList());
}

SCREENS_TEST_MAIN(SaleViewTest)
#include "tst_saleview.moc"
