/*
 * Tests the export tab, which checks a sale against a template, lists what it finds and allows or
 * blocks the export. The show() helper stores a template id in the settings, opens the tab and
 * hands it back, so lots are usually added before it is called. Findings are turned into one
 * string each, which lets a test compare a whole report at once. Later edits go through the model
 * and are followed by settle() before the tab is read again. Exports get their file or folder from
 * the rig, so no real dialog opens.
 */
#include "testsupport/widgets/SaleTestSupport.h"

#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/model/TemplateActions.h"
#include "Quillmarsh/sale/ExportTab.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/StyledText.h"
#include "testsupport/widgets/Items.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Builds the sale's lots.
using SaleLots = std::function<void(LibraryBuilder& books, const QUuid& saleID)>;

// Everything a lot needs to pass every template's checks.
Lot& clean(Lot& lot, const QString& title = QStringLiteral("Oak chair"))
{
    lot.title = title;
    lot.lowEstimate = Decimal(100);
    lot.highEstimate = Decimal(200);
    // A random id is enough to count as a photo here; no image is stored for it.
    lot.photos = {QUuid::createUuid()};
    // Returns the same lot, so a caller can spoil one field in the same line, as in
    // clean(l).photos.clear().
    return lot;
}

// Columns are named C1, C2 and so on, and all read the title. With 0 the template has no columns.
ExportTemplate customWith(int columns)
{
    ExportTemplate result;
    result.id = QUuid::createUuid();
    result.name = QStringLiteral("Mine");
    for (int i = 1; i <= columns; ++i)
        result.columns.push_back(ExportColumn{QUuid::createUuid(), QStringLiteral("C%1").arg(i), LotField::title});
    return result;
}

// A finding reads like "Must fix|Lot 2|Title is required.|Show Lot". The severity comes from the
// icon's accessible name, and isVisibleTo() asks about the button itself, so the answer doesn't
// depend on the row being on screen.
QStringList findingTexts(const ExportTab& tab)
{
    QStringList texts;
    for (const ExportFindingRow* row : tab.findingRows())
        texts << row->icon()->accessibleName() + u'|' + row->placeText()->text() + u'|' + row->messageText()->text()
                + (row->showLotButton()->isVisibleTo(row) ? QStringLiteral("|Show Lot") : QString());
    return texts;
}

} // namespace

// QFETCH and addColumn carry values in QVariant, which needs these types declared as metatypes.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SaleLots)
Q_DECLARE_METATYPE(ExportTemplate)

class ExportTabTest : public QObject
{
    Q_OBJECT

private slots:
    void reportOfEachTemplate_data();
    void reportOfEachTemplate();
    void warningsAloneDoNotStopTheExport();
    void pickerStoresOnlyTheUsersChoice();
    void columnSummaryListsEightHeaders_data();
    void columnSummaryListsEightHeaders();
    void listStopsAtTwoHundred();
    void showLotSelectsItInTheCatalog();
    void exportButtonsReachTheModel();
    void textsAreInTheTable();

private:
    // Gives null when the sale view is on another tab.
    static ExportTab* exportTab(SaleScreen& screen) { return qobject_cast<ExportTab*>(screen.view->tab()); }
    // Dereferences the cast at the end, so the export tab has to be chosen before the screen is
    // shown. The reference belongs to this screen and must not outlive it.
    static ExportTab& show(SaleScreen& screen, const QUuid& templateID)
    {
        // Changes one field in a copy, so the other settings keep their values.
        AppSettings settings = screen.model.settings();
        settings.exportTemplate = templateID;
        screen.model.setSettings(settings);
        screen.model.setSaleTab(SaleTab::export_);
        screen.show();
        return *exportTab(screen);
    }
};

// Every row holds exactly one error, because the test expects a blocked export. Apart from "no
// lots", the row's name is also the template's name in the picker, so renaming a row breaks that
// check.
void ExportTabTest::reportOfEachTemplate_data()
{
    QTest::addColumn<QUuid>("templateID");
    QTest::addColumn<SaleLots>("lots");
    QTest::addColumn<QStringList>("chips");
    QTest::addColumn<QStringList>("findings");

    // Lot 2 starts at 150 with a low estimate of 100, which is the error; lot 3 has no photos,
    // which is the warning. The photos add up to 1 + 2 + 0 = 3.
    QTest::newRow("LiveAuctioneers") << ExportTemplate::liveAuctioneersID() << SaleLots([](LibraryBuilder& books, const QUuid& sale) {
        books.lot(sale, "1", LotStatus::pending, std::nullopt, std::nullopt, [](Lot& l) { clean(l); });
        books.lot(sale, "2", LotStatus::pending, std::nullopt, std::nullopt, [](Lot& l) {
            clean(l).startPrice = Decimal(150);
            l.photos << QUuid::createUuid();
        });
        books.lot(sale, "3", LotStatus::pending, std::nullopt, std::nullopt, [](Lot& l) { clean(l).photos.clear(); });
    }) << QStringList{"3 lots", "1 to fix", "1 warning", "3 photos"}
       << QStringList{"Must fix|Lot 2|The start price is higher than the low estimate.|Show Lot",
                      "Warning|Lot 3|No photos.|Show Lot"};
    // Proxibid's photos go up separately: the catalog names none.
    QTest::newRow("Proxibid") << ExportTemplate::proxibidID() << SaleLots([](LibraryBuilder& books, const QUuid& sale) {
        // A title of 101 characters is one over the limit and gives a warning, while the missing
        // title of lot 2 is an error. The error is listed first although its lot comes second.
        books.lot(sale, "1", LotStatus::pending, std::nullopt, std::nullopt, [](Lot& l) { clean(l, QString(101, u'x')); });
        books.lot(sale, "2", LotStatus::pending, std::nullopt, std::nullopt, [](Lot& l) { clean(l, QString()); });
    }) << QStringList{"2 lots", "1 to fix", "1 warning", "0 photos"}
       << QStringList{"Must fix|Lot 2|Title is required.|Show Lot",
                      "Warning|Lot 1|Title has 101 characters and will be cut to 100.|Show Lot"};
    QTest::newRow("Generic CSV") << ExportTemplate::genericID() << SaleLots([](LibraryBuilder& books, const QUuid& sale) {
        // A low estimate of 300 against the high of 200 from clean() gives a warning and doesn't
        // block by itself.
        books.lot(sale, "1", LotStatus::pending, std::nullopt, std::nullopt, [](Lot& l) { clean(l).lowEstimate = Decimal(300); });
        // Only spaces are no lot number: the place is the sale.
        books.lot(sale, " ", LotStatus::pending, std::nullopt, std::nullopt, [](Lot& l) { clean(l); });
    }) << QStringList{"2 lots", "1 to fix", "1 warning", "2 photos"}
       << QStringList{"Must fix|Sale|No lot number.|Show Lot",
                      "Warning|Lot 1|The low estimate is higher than the high estimate.|Show Lot"};
    // This error belongs to no lot, so its row has no Show Lot button.
    QTest::newRow("no lots") << ExportTemplate::genericID() << SaleLots([](LibraryBuilder&, const QUuid&) {})
                             << QStringList{"0 lots", "1 to fix", "0 warnings", "0 photos"}
                             << QStringList{"Must fix|Sale|The sale has no lots to export."};
}

// Reads the whole tab for a sale that can't be exported: chips, findings, symbol, disabled buttons
// and the note that explains them.
void ExportTabTest::reportOfEachTemplate()
{
    QFETCH(QUuid, templateID);
    QFETCH(SaleLots, lots);
    QFETCH(QStringList, chips);
    QFETCH(QStringList, findings);
    SaleScreen screen;
    lots(screen.rig.books(), screen.sale.id);
    ExportTab& tab = show(screen, templateID);

    QCOMPARE(textsOf(tab.countChips()), chips);
    // Chip 1 counts what must be fixed, after the lots at 0 and before the warnings at 2.
    QCOMPARE(tab.countChips()[1]->tint(), Palette::red());
    QCOMPARE(findingTexts(tab), findings);
    QCOMPARE(tab.preflightSymbol(), "xmark.octagon");
    QVERIFY(!tab.exportButtons()->isEnabled());
    QVERIFY(!tab.exportWithPhotosButton()->isEnabled());
    QVERIFY(tab.errorNote()->isVisible());
    QCOMPARE(tab.errorNote()->text(), "Fix the problems marked in red to export. Warnings don’t stop the export.");
    QVERIFY(!tab.allClear()->isVisible());
    QVERIFY(!tab.moreLine()->isVisible());
    // Comparing with a QByteArray compares the characters; two plain C strings would compare their
    // addresses.
    QCOMPARE(tab.templatePicker()->currentText(), QTest::currentDataTag() == QByteArray("no lots")
                                                      ? QStringLiteral("Generic CSV")
                                                      : QString::fromLatin1(QTest::currentDataTag()));

    // The model refuses by itself too.
    screen.rig.ui.saveFile = QUrl::fromLocalFile(QDir::temp().filePath(QStringLiteral("never.csv")));
    ImportExportActions(screen.model)
        .exportCatalog(screen.sale.id, screen.model.settings().exportTemplateIn(screen.model.library()), false);
    QCOMPARE(screen.model.problem(), "Fix the problems marked in red first.");
    // A save location was set beforehand, so an export that got past the check could have gone
    // ahead. No proposed name shows that it stopped before asking for a file.
    QVERIFY(screen.rig.ui.proposedNames.isEmpty());
}

// A sale with warnings but no errors can be exported, yet it doesn't get the all-clear line, which
// needs an empty list of findings.
void ExportTabTest::warningsAloneDoNotStopTheExport()
{
    SaleScreen screen;
    const Lot lot = screen.rig.books().lot(screen.sale.id, "1", LotStatus::pending, std::nullopt, std::nullopt,
                                           [](Lot& l) { clean(l).photos.clear(); });
    ExportTab& tab = show(screen, ExportTemplate::liveAuctioneersID());
    QCOMPARE(textsOf(tab.countChips()), (QStringList{"1 lot", "0 to fix", "1 warning", "0 photos"}));
    // The tints follow the counts: green at 0 to fix, amber at 1 warning, and green for the
    // warnings too once the photo is added.
    QCOMPARE(tab.countChips()[1]->tint(), Palette::green());
    QCOMPARE(tab.countChips()[2]->tint(), Palette::amber());
    QCOMPARE(tab.preflightSymbol(), "checkmark.seal");
    QCOMPARE(tab.findingRows().size(), 1);
    QVERIFY(tab.exportWithPhotosButton()->isEnabled());
    QVERIFY(tab.exportFileOnlyButton()->isEnabled());
    QVERIFY(!tab.errorNote()->isVisible());
    QVERIFY(!tab.allClear()->isVisible());

    // A photo later, the check is clean and says so.
    SaleActions(screen.model).updateLot(lot.id, [](Lot& l) { l.photos = {QUuid::createUuid()}; });
    SaleScreen::settle();
    QCOMPARE(textsOf(tab.countChips()), (QStringList{"1 lot", "0 to fix", "0 warnings", "1 photo"}));
    QCOMPARE(tab.countChips()[2]->tint(), Palette::green());
    QVERIFY(tab.findingRows().isEmpty());
    QVERIFY(tab.allClear()->isVisible());
    QCOMPARE(tab.allClearText()->text(), "Everything checks out for LiveAuctioneers.");

    // A change the check does not read works nothing out again.
    const int rebuilds = tab.rebuildCount();
    SaleActions(screen.model).updateSale(screen.sale.id, [](Sale& s) { s.venue = QStringLiteral("Hall"); });
    screen.model.mutate("setup", [](Library& l) { l.house.name = QStringLiteral("House"); });
    SaleScreen::settle();
    QCOMPARE(tab.rebuildCount(), rebuilds + 1);
}

// Showing a fallback in the picker must not overwrite the stored id; the setting changes when the
// user picks an entry.
void ExportTabTest::pickerStoresOnlyTheUsersChoice()
{
    SaleScreen screen;
    const ExportTemplate mine = customWith(2);
    screen.model.mutate("setup", [&](Library& l) { l.templates.append(mine); });
    // A template that was deleted: LiveAuctioneers is used, the stored id kept.
    const QUuid gone = QUuid::createUuid();
    ExportTab& tab = show(screen, gone);
    QComboBox* picker = tab.templatePicker();
    // Three built-in templates and the one added above, which comes last at index 3.
    QCOMPARE(picker->count(), 4);
    QCOMPARE(picker->itemText(3), "Mine");
    QCOMPARE(picker->currentText(), "LiveAuctioneers");
    QVERIFY(tab.descriptionText()->text().startsWith("Built from LiveAuctioneers’ published “Catalog Text Format”"));
    // The stored id still names the missing template, although the picker shows LiveAuctioneers.
    QCOMPARE(screen.model.settings().exportTemplate, gone);
    QVERIFY(picker->maximumWidth() <= 320);

    picker->setCurrentIndex(1);
    // Setting the index in code doesn't emit activated(), which Qt reserves for a user's choice,
    // so the test sends it by hand.
    emit picker->activated(1);
    QCOMPARE(screen.model.settings().exportTemplate, ExportTemplate::proxibidID());
    SaleScreen::settle();
    QCOMPARE(tab.descriptionText()->text(),
             "From Proxibid’s help article on catalog uploads: lot number, title up to 100 characters, description up "
             "to 5,000; photos are uploaded separately. Confirm the header names in AuctionBuilder before your first "
             "upload.");
    QCOMPARE(tab.columnSummaryText()->text(), "5 columns: Lot Number, Title, Description, Starting Bid, Quantity");

    // The index isn't set first this time: the signal stores the choice, and the description is
    // read after settling.
    emit picker->activated(3);
    SaleScreen::settle();
    QCOMPARE(tab.descriptionText()->text(), "Your own template. Use it for platforms whose upload sheet you have in hand.");
    // Deleted while chosen: back to LiveAuctioneers on show.
    TemplateActions(screen.model).deleteTemplate(mine.id);
    SaleScreen::settle();
    // The deleted template leaves the list while the tab is open, and the picker moves off it.
    QCOMPARE(picker->count(), 3);
    QCOMPARE(picker->currentText(), "LiveAuctioneers");

    tab.editTemplatesButton()->click();
    QVERIFY(screen.model.sheet());
    QCOMPARE(screen.model.sheet()->id(), Sheet::templates().id());
}

// Goes around the limit of eight: none, one (singular), exactly eight without an ellipsis, and
// nine with one.
void ExportTabTest::columnSummaryListsEightHeaders_data()
{
    QTest::addColumn<ExportTemplate>("exportTemplate");
    QTest::addColumn<QString>("summary");
    QTest::newRow("none") << customWith(0) << "0 columns: ";
    QTest::newRow("one") << customWith(1) << "1 column: C1";
    QTest::newRow("eight") << customWith(8) << "8 columns: C1, C2, C3, C4, C5, C6, C7, C8";
    QTest::newRow("nine") << customWith(9) << "9 columns: C1, C2, C3, C4, C5, C6, C7, C8…";
    QTest::newRow("LiveAuctioneers")
        << ExportTemplate::liveAuctioneers()
        << "36 columns: LotNum, Title, Description, LowEst, HighEst, StartPrice, Reserve Price, Condition…";
}

// columnSummaryOf() depends on the template alone, so no screen is needed.
void ExportTabTest::columnSummaryListsEightHeaders()
{
    QFETCH(ExportTemplate, exportTemplate);
    QFETCH(QString, summary);
    QCOMPARE(ExportContent::columnSummaryOf(exportTemplate), summary);
}

void ExportTabTest::listStopsAtTwoHundred()
{
    SaleScreen screen;
    screen.model.mutate("setup", [&](Library& library) {
        // Building inside one mutate() makes the 230 lots a single change to the library.
        LibraryBuilder books(library);
        for (int n = 1; n <= 230; ++n)
            books.lot(screen.sale.id, QString::number(n));
    });
    ExportTab& tab = show(screen, ExportTemplate::proxibidID());
    // None of the lots has a title, which gives one error each. The count covers all 230, while
    // the list stops at 200 rows and the line below it names the other 30.
    QCOMPARE(tab.shown().errorCount, 230);
    QCOMPARE(tab.findingRows().size(), 200);
    QCOMPARE(tab.findingRows().last()->placeText()->text(), "Lot 200");
    QVERIFY(tab.moreLine()->isVisible());
    QCOMPARE(tab.moreLine()->text(), "And 30 more.");
}

void ExportTabTest::showLotSelectsItInTheCatalog()
{
    SaleScreen screen;
    const Lot lot = screen.rig.books().lot(screen.sale.id, "7");
    // The search matches nothing and the selection points elsewhere, so the lot would stay hidden
    // in the catalog unless Show Lot resets both.
    screen.model.setLotSearch(QStringLiteral("nothing like it"));
    screen.model.setSelectedLots({QUuid::createUuid()});
    ExportTab& tab = show(screen, ExportTemplate::proxibidID());
    // The lot has a number but no title, which gives the single finding whose button is pressed.
    QCOMPARE(tab.findingRows().size(), 1);
    tab.findingRows()[0]->showLotButton()->click();
    QCOMPARE(screen.model.selectedLots(), QSet<QUuid>{lot.id});
    QCOMPARE(screen.model.lotSearch(), QString());
    QCOMPARE(screen.model.saleTab(), SaleTab::catalog);
    SaleScreen::settle();
    // Proves that the row is really there to see, not just selected in the model.
    QCOMPARE(screen.shownIDs(), QList<QUuid>{lot.id});
}

// The lot has no errors. Otherwise both buttons would be disabled and click() would do nothing.
void ExportTabTest::exportButtonsReachTheModel()
{
    SaleScreen screen;
    screen.rig.books().lot(screen.sale.id, "1", LotStatus::pending, std::nullopt, std::nullopt, [](Lot& l) {
        clean(l).photos.clear();
    });
    ExportTab& tab = show(screen, ExportTemplate::genericID());
    QCOMPARE(tab.exportWithPhotosButton()->text(), "Export Catalog and Photos…");
    QCOMPARE(tab.exportFileOnlyButton()->text(), "Export Catalog File Only…");

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("catalog.csv"));
    screen.rig.ui.saveFile = QUrl::fromLocalFile(file);
    tab.exportFileOnlyButton()->click();
    // The name joins the sale and the template, so exports of one sale for several platforms don't
    // propose the same file.
    QCOMPARE(screen.rig.ui.proposedNames, QStringList{"Spring Estates · Generic CSV.csv"});
    QVERIFY(QFile::exists(file));
    QCOMPARE(screen.model.problem(), std::nullopt);

    screen.rig.ui.folder = QUrl::fromLocalFile(folder.path());
    tab.exportWithPhotosButton()->click();
    // The export with photos takes a folder and makes a subfolder in it, named like the catalog
    // file inside.
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("Spring Estates · Generic CSV/Spring Estates · Generic CSV.csv"))));
}

// Runs the tab through its states and expects an empty list of texts missing from the translation
// table. A new message counts here once one of the steps below brings it up.
void ExportTabTest::textsAreInTheTable()
{
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        SaleScreen screen;
        // This lot has no title and brings up findings; the next one is clean, so the report mixes
        // both.
        screen.rig.books().lot(screen.sale.id, "1");
        screen.rig.books().lot(screen.sale.id, "2", LotStatus::pending, std::nullopt, std::nullopt,
                               [](Lot& l) { clean(l); });
        screen.model.setSaleTab(SaleTab::export_);
        screen.show();
        // The random id matches no template, so the tab falls back to LiveAuctioneers and its
        // texts are covered as well.
        for (const QUuid& id : {ExportTemplate::proxibidID(), ExportTemplate::genericID(), QUuid::createUuid()}) {
            AppSettings settings = screen.model.settings();
            settings.exportTemplate = id;
            screen.model.setSettings(settings);
            SaleScreen::settle();
        }
        // The result isn't needed. The call is there to have the text for custom templates looked
        // up, since the loop shows none.
        ExportContent::platformDescription(ExportTemplate::Platform::custom);
        // An empty sale brings up the finding that there is nothing to export.
        screen.model.mutate("setup", [](Library& l) { l.lots.clear(); });
        SaleScreen::settle();
    });
    QCOMPARE(missing, QStringList());
}

SCREENS_TEST_MAIN(ExportTabTest)
#include "tst_exporttab.moc"
