/*
 * Drives imports and exports on a model whose fake UI supplies the chosen file or folder and
 * records what was asked. A catalog or results import takes two calls: the first reads the file
 * and puts a draft in the model's sheet, the second applies that draft to the library. A contact
 * list goes in with one call. An export turns a sale and a template into one file, or into a new
 * folder when photos go along. Outcomes are read from the model's toast and problem, the undo
 * stack and the files on disk. The last test covers storing templates.
 */
#include "testsupport/AppRig.h"

#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/model/TemplateActions.h"

#include "testsupport/SamplePhoto.h"

#include "QuillmarshKit/files/PhotoStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The directory comes from the environment. With QUILL_TESTDATA unset it reads as empty and the
// path starts at the root of the file system, so a test fails later, on the draft or message it
// expects, and not here.
QUrl fixture(const char* name)
{
    return QUrl::fromLocalFile(qEnvironmentVariable("QUILL_TESTDATA") + u'/' + QLatin1String(name));
}

// An empty list gives a sale without lots, which exportCatalog refuses before it asks for a file.
QUuid addSale(AppRig& rig, const QString& name, const QStringList& lotNumbers)
{
    const QUuid sale = rig.books().sale(name).id;
    for (const QString& number : lotNumbers)
        rig.books().lot(sale, number, LotStatus::pending, std::nullopt, std::nullopt, [&](Lot& lot) {
            lot.title = QStringLiteral("Lot ") + number;
            lot.lowEstimate = Decimal(10);
            lot.highEstimate = Decimal(20);
        });
    return sale;
}

// The sale's one lot given a photo, then its catalog exported with the
// photos into the rig's folder, which succeeds.
void exportWithItsPhoto(AppRig& rig, AppModel& model, const QUuid& sale)
{
    // Stored first, because the lot refers to the photo by the id that the store returns. Element
    // 0 below needs the sale to have a lot.
    const QUuid stored = model.photos().importImage(samplePhotoJpeg());
    SaleActions(model).updateLot(model.library().lotsInSale(sale, model.locale())[0].id,
                                 [&](Lot& lot) { lot.photos = {stored}; });
    rig.ui.folder = QUrl::fromLocalFile(rig.root.path());

    ImportExportActions(model).exportCatalog(sale, ExportTemplate::generic(), true);
    // The streamed text is evaluated only when the check fails, so the optional is dereferenced
    // only when it holds a message.
    EXPECT_FALSE(model.problem()) << model.problem()->toStdString();
    EXPECT_EQ(model.toast(), QStringLiteral("Catalog and photos saved"));
}

} // namespace

TEST(ImportActions, FilesThatCannotBeReadOrAreEmpty)
{
    AppRig rig;
    AppModel& model = rig.make();
    struct Case
    {
        QUrl file;
        const char* problem;
    };
    const QString wide = rig.root.filePath(QStringLiteral("wide.csv"));
    // 1000 commas make 1001 columns, one more than allowed. A single such row is enough: the row
    // after it has two.
    AppRig::writeFile(wide, "Lot" + QByteArray(1000, ',') + "\n1,Vase\n");
    // Sparse: never read, since its size alone is too large.
    const QString huge = rig.root.filePath(QStringLiteral("huge.csv"));
    AppRig::writeFile(huge, "Lot,Title\n");
    // One byte over the limit, with 100 MB counted as 100,000,000 bytes.
    ASSERT_TRUE(QFile::resize(huge, 100'000'001));
    const Case cases[] = {
        {fixture("missing.csv"),
         "“missing.csv” couldn’t be read as text. Save it from your spreadsheet as CSV and try again."},
        {fixture("blank.csv"), "“blank.csv” is empty."},
        {QUrl::fromLocalFile(wide), "“wide.csv” couldn’t be read. It has a row of more than 1000 columns."},
        {QUrl::fromLocalFile(huge), "“huge.csv” couldn’t be read. It is larger than 100 MB."},
    };
    for (const Case& test : cases) {
        // Cleared so that the text checked below comes from this case and not from the one before
        // it.
        model.setProblem(std::nullopt);
        rig.ui.files = {test.file};
        ImportExportActions(model).startCatalogImport(std::nullopt);
        EXPECT_EQ(model.problem(), QString::fromUtf8(test.problem));
        // A refused file must not leave a draft behind that could still be imported.
        EXPECT_FALSE(model.sheet());
    }
    EXPECT_EQ(rig.ui.fileTypes.value(0),
              (QList<UiServices::ContentType>{UiServices::ContentType::commaSeparatedText,
                                              UiServices::ContentType::tabSeparatedText,
                                              UiServices::ContentType::plainText, UiServices::ContentType::text}));
}

// An import takes no more rows than a house puts in one file: a catalog or a
// results file holds one sale's lots, a contact list a large mailing list. A
// longer file is refused before anything is built; one at the limit imports
// as one step.
TEST(ImportActions, ImportsTakeABoundedNumberOfRows)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = addSale(rig, QStringLiteral("Spring"), {"1"});
    struct Case
    {
        const char* file;
        QByteArray header;
        QByteArray row; // after the row's number
        qsizetype limit;
        const char* words;
        // The import's first call. For a catalog or results it would stop at a sheet; for contacts
        // it would change the library at once, so the library and the undo count are compared as
        // well as the sheet.
        std::function<void()> start;
    };
    const Case cases[] = {
        {"catalog.csv", "Lot,Title\n", ",Vase\n", 100'000, "100 thousand",
         [&] { ImportExportActions(model).startCatalogImport(sale); }},
        {"results.csv", "Lot,Hammer\n", ",10\n", 100'000, "100 thousand",
         [&] { ImportExportActions(model).startResultsImport(sale); }},
        {"contacts.csv", "Name\n", " Person\n", 100'000, "100 thousand",
         [&] { ImportExportActions(model).importConsignors(); }},
    };
    // The count includes the header, hence the loop from 1: with rows at 100,001 the file has the
    // header and the numbers 1 to 100,000. The number also makes each contact's name different, so
    // none is a duplicate of another.
    const auto write = [&](const Case& test, qsizetype rows) {
        QByteArray bytes = test.header;
        for (qsizetype row = 1; row < rows; ++row)
            bytes += QByteArray::number(row) + test.row;
        const QString path = rig.root.filePath(QString::fromUtf8(test.file));
        AppRig::writeFile(path, bytes);
        return QUrl::fromLocalFile(path);
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        model.setProblem(std::nullopt);
        const Library before = model.library();
        const int steps = rig.undo.count();
        // One row over the limit, the shortest file that must be refused.
        rig.ui.files = {write(test, test.limit + 1)};
        test.start();
        EXPECT_EQ(model.problem(), QStringLiteral("“%1” couldn’t be read. It has more than %2 rows, more than "
                                                  "Quillmarsh imports at once.")
                                       .arg(QString::fromUtf8(test.file), QString::fromUtf8(test.words)));
        EXPECT_FALSE(model.sheet());
        EXPECT_TRUE(model.library() == before);
        EXPECT_EQ(rig.undo.count(), steps);
    }

    // The header row counts: the limit is on the file's rows.
    const Library before = model.library();
    rig.ui.files = {write(cases[0], cases[0].limit)};
    ImportExportActions(model).startCatalogImport(sale);
    ASSERT_TRUE(model.sheet());
    const int steps = rig.undo.count();
    ImportExportActions(model).importCatalog(std::get<CatalogImportDraft>(model.sheet()->value));
    // 100,000 rows less the header give 99,999 new lots. The row numbered 1 adds a lot too,
    // although the sale already has a lot 1: the import does not merge by number.
    EXPECT_EQ(model.library().lots.size(), before.lots.size() + cases[0].limit - 1);
    EXPECT_EQ(rig.undo.count(), steps + 1);
    // A single undo must take back all the lots, whatever their number.
    rig.undo.undo();
    EXPECT_TRUE(model.library() == before);
}

TEST(ImportActions, ResultsAreImportedOnceAsOneStep)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = addSale(rig, QStringLiteral("Spring"), {"1", "2", "3"});
    rig.ui.files = {fixture("results.csv")};

    ImportExportActions(model).startResultsImport(sale);
    EXPECT_EQ(rig.ui.panelMessages.value(0), QStringLiteral("Choose the results file from your bidding platform (CSV)."));
    ASSERT_TRUE(model.sheet());
    // Copied out of the sheet, so the same draft can be applied twice below, whatever becomes of
    // the sheet after the first import.
    const ResultsImportDraft draft = std::get<ResultsImportDraft>(model.sheet()->value);
    EXPECT_EQ(draft.saleID, sale);
    EXPECT_EQ(draft.fileName, QStringLiteral("results.csv"));
    EXPECT_TRUE(draft.mapping.hasHeader);
    EXPECT_FALSE(draft.passMissing);

    const Library before = model.library();
    ImportExportActions(model).importResults(draft);
    // The sale has three lots but only two get a result. A lot without one does not stop the
    // import.
    EXPECT_EQ(model.toast(), QStringLiteral("2 results recorded"));
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("Import Results"));
    EXPECT_EQ(model.library().lotsInSale(sale, model.locale())[0].hammer, Decimal(150));

    // Applying the same draft again finds nothing to change. It still answers with a toast, but
    // adds no undo step, so the undo below goes straight back to the state before the first
    // import.
    const int steps = rig.undo.count();
    ImportExportActions(model).importResults(draft);
    EXPECT_EQ(model.toast(), QStringLiteral("0 results recorded"));
    EXPECT_EQ(rig.undo.count(), steps);

    rig.undo.undo();
    EXPECT_TRUE(model.library() == before);
}

TEST(ImportActions, CatalogImportReportsBadAmounts)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = addSale(rig, QStringLiteral("Spring"), {"1", "2"});
    rig.ui.files = {fixture("catalog-bad-amounts.csv")};

    ImportExportActions(model).startCatalogImport(sale);
    EXPECT_EQ(rig.ui.panelMessages.value(0), QStringLiteral("Choose a catalog spreadsheet saved as CSV."));
    const CatalogImportDraft draft = std::get<CatalogImportDraft>(model.sheet()->value);
    EXPECT_EQ(draft.saleID, sale);
    EXPECT_TRUE(draft.hasHeader);
    rig.clock.advance(3s);

    ImportExportActions(model).importCatalog(draft);
    // The two lots from the setup and four from the file. A bad amount leaves its own field empty
    // and does not cost the lot.
    EXPECT_EQ(model.library().lotsInSale(sale, model.locale()).size(), 6);
    EXPECT_EQ(model.library().consignors.size(), 2);
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("Import Catalog"));
    // The import went through and can be undone, yet its summary comes as a problem and not as a
    // toast, because the list of unread amounts has to be seen. Each entry names the row, the
    // column and the text found there.
    EXPECT_EQ(model.problem(),
              QStringLiteral("4 lots imported. 2 new consignors were added with your default terms. Some amounts "
                             "weren’t numbers and were left empty: row 2 Low Estimate “abc”; row 3 Low Estimate "
                             "“x1”; row 3 High Estimate “y1”; row 3 Reserve “z1”; row 4 Low Estimate “q”."));
    EXPECT_FALSE(model.toast());

    // A column only a later row has can be imported too.
    const QString wider = rig.root.filePath(QStringLiteral("wider.csv"));
    // The header has two columns and the row below has three. The draft gets a field for each
    // column of the widest row, so "blue" can be mapped although no header names it.
    AppRig::writeFile(wider, "Lot,Title\n1,Vase,blue\n");
    rig.ui.files = {QUrl::fromLocalFile(wider)};
    ImportExportActions(model).startCatalogImport(std::nullopt);
    EXPECT_EQ(std::get<CatalogImportDraft>(model.sheet()->value).fields.size(), 3);

    // The draft for the wider file was never applied, so the two intake lots counted below come
    // from this file alone. Without a sale, lots go to intake.
    rig.ui.files = {fixture("catalog.csv")};
    ImportExportActions(model).startCatalogImport(std::nullopt);
    ImportExportActions(model).importCatalog(std::get<CatalogImportDraft>(model.sheet()->value));
    EXPECT_EQ(model.toast(), QStringLiteral("2 lots imported."));
    EXPECT_EQ(model.library().intakeLots().size(), 2);
}

TEST(ImportActions, ACatalogForASaleDeletedMeanwhileGoesToIntake)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = addSale(rig, QStringLiteral("Spring"), {"1"});
    rig.ui.files = {fixture("catalog.csv")};
    ImportExportActions(model).startCatalogImport(sale);
    // The draft keeps the id of the sale it was started for. Nothing updates it when the sale
    // goes, so importCatalog has to look the sale up again when it runs.
    const CatalogImportDraft draft = std::get<CatalogImportDraft>(model.sheet()->value);

    // Gone, as a restore in the settings window would take it, lots and all.
    model.mutate(QStringLiteral("setup"), [&](Library& library) { library.deleteSale(sale); });
    ASSERT_FALSE(model.library().sale(sale));
    // Counted after the deletion, so the difference below is due to the import only.
    const qsizetype intake = model.library().intakeLots().size();
    ImportExportActions(model).importCatalog(draft);
    EXPECT_EQ(model.library().intakeLots().size(), intake + 2);
    // No lot may point to the deleted sale: it would be in neither a sale nor intake.
    for (const Lot& lot : model.library().lots)
        EXPECT_NE(lot.saleID, std::optional(sale));
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("Import Catalog"));
    EXPECT_EQ(model.toast(), QStringLiteral("2 lots imported."));
}

TEST(ImportActions, ContactListsAddOnlyNewPeople)
{
    AppRig rig;
    AppModel& model = rig.make();
    // A null toast or problem means that none may be shown. The last number is the size of the
    // whole list after the case, not the number added.
    struct Case
    {
        const char* file;
        const char* toast;
        const char* problem;
        qsizetype consignors;
    };
    // The order matters, as the cases share one library: the second reads the same file as the
    // first and finds both people there already. The third adds nobody either, so the count stays
    // at 2.
    const Case cases[] = {
        {"contacts.csv", "2 consignors imported", nullptr, 2},
        {"contacts.csv", nullptr, "Everyone in that file is already in Quillmarsh.", 2},
        {"no-names.csv", nullptr,
         "No names were found. The first row needs headers such as Name, Company, Email and Phone.", 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        model.setProblem(std::nullopt);
        rig.clock.advance(3s);
        const int steps = rig.undo.count();
        rig.ui.files = {fixture(test.file)};
        ImportExportActions(model).importConsignors();
        EXPECT_EQ(model.toast(), test.toast ? std::optional(QString::fromUtf8(test.toast)) : std::nullopt);
        EXPECT_EQ(model.problem(), test.problem ? std::optional(QString::fromUtf8(test.problem)) : std::nullopt);
        EXPECT_EQ(model.library().consignors.size(), test.consignors);
        // Only a case that adds people may leave an undo step.
        EXPECT_EQ(rig.undo.count(), steps + (test.toast ? 1 : 0));
    }
    // Imported people are given a code of their own; the first in an empty library gets C-101.
    EXPECT_EQ(model.library().consignors.front().code, QStringLiteral("C-101"));
    EXPECT_EQ(rig.ui.panelMessages.value(0), QStringLiteral("Choose a contact list saved as CSV (with a header row)."));
}

TEST(ExportActions, ConsignorListIsSavedWhereTheUserSays)
{
    AppRig rig;
    AppModel& model = rig.make();
    model.mutate(QStringLiteral("setup"), [](Library& library) {
        library.consignors.append(Consignor{.code = QStringLiteral("C-1"), .name = QStringLiteral("Ann")});
    });
    ImportExportActions(model).exportConsignorsCSV(); // cancelled
    // The name is proposed before the panel is answered, so it is recorded even when the user
    // cancels. Cancelling is neither a success nor a problem, and nothing is said.
    EXPECT_EQ(rig.ui.proposedNames, QList<QString>{QStringLiteral("Consignors.csv")});
    EXPECT_FALSE(model.toast() || model.problem());

    const QString path = rig.root.filePath(QStringLiteral("list.csv"));
    rig.ui.saveFile = QUrl::fromLocalFile(path);
    ImportExportActions(model).exportConsignorsCSV();
    EXPECT_EQ(model.toast(), QStringLiteral("Consignors saved"));
    // Splitting at the line feed leaves the carriage return on the row, which shows that lines end
    // in CRLF. Element 0 is the header. Fields without a value stay as empty columns, so the ones
    // after them keep their place.
    EXPECT_EQ(AppRig::readFile(path).split('\n').value(1), QByteArray("C-1,Ann,,,,,25% · min. $10.00,0\r"));

    // The folder "gone" does not exist and the export does not create it, so the write fails.
    rig.ui.saveFile = QUrl::fromLocalFile(rig.root.filePath(QStringLiteral("gone/list.csv")));
    ImportExportActions(model).exportConsignorsCSV();
    ASSERT_TRUE(model.problem());
    EXPECT_TRUE(model.problem()->startsWith(QStringLiteral("The file couldn’t be saved: "))) << model.problem()->toStdString();
}

TEST(ExportActions, CatalogFileOnly)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = addSale(rig, QStringLiteral("A/B: Spring"), {"1", "2"});
    const QUuid empty = addSale(rig, QStringLiteral("Empty"), {});
    const QString path = rig.root.filePath(QStringLiteral("catalog.csv"));
    rig.ui.saveFile = QUrl::fromLocalFile(path);

    // A place to save is already set, so only the check on the sale can stop this export. It runs
    // before the panel: no name has been proposed.
    ImportExportActions(model).exportCatalog(empty, ExportTemplate::generic(), false);
    EXPECT_EQ(model.problem(), QStringLiteral("Fix the problems marked in red first."));
    EXPECT_TRUE(rig.ui.proposedNames.isEmpty());

    ImportExportActions(model).exportCatalog(sale, ExportTemplate::generic(), false);
    // Sale and template names are joined and then made fit for a file, so "A/B: Spring" gives
    // "A-B- Spring".
    EXPECT_EQ(rig.ui.proposedNames.value(0), QStringLiteral("A-B- Spring · Generic CSV.csv"));
    // The file holds exactly the bytes that buildCatalogExport makes, with nothing added or
    // converted on the way to the disk.
    EXPECT_EQ(AppRig::readFile(path),
              ImportExportActions(model).buildCatalogExport(sale, ExportTemplate::generic()).data());
    EXPECT_EQ(model.toast(), QStringLiteral("Catalog saved: 2 lots"));

    ExportTemplate tabbed = ExportTemplate::generic().duplicated(QStringLiteral("Mine"));
    // The delimiter decides the suffix: a template with tabs is saved as .txt, one with commas as
    // .csv.
    tabbed.delimiter = ExportTemplate::Delimiter::tab;
    ImportExportActions(model).exportCatalog(sale, tabbed, false);
    // Index 1 is the second proposal, because the refused export of the empty sale made none.
    EXPECT_EQ(rig.ui.proposedNames.value(1), QStringLiteral("A-B- Spring · Mine.txt"));

    rig.ui.saveFile = QUrl::fromLocalFile(rig.root.filePath(QStringLiteral("gone/catalog.csv")));
    ImportExportActions(model).exportCatalog(sale, ExportTemplate::generic(), false);
    ASSERT_TRUE(model.problem());
    EXPECT_TRUE(model.problem()->startsWith(QStringLiteral("The catalog couldn’t be saved: “catalog.csv”: ")))
        << model.problem()->toStdString();
}

TEST(ExportActions, CatalogWithPhotos)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = addSale(rig, QStringLiteral("Spring"), {"1", "2"});
    const QUuid stored = model.photos().importImage(samplePhotoJpeg());
    // An id that no stored photo has, standing for a photo whose file is gone.
    const QUuid absent = QUuid::createUuid();
    const QList<Lot> lots = model.library().lotsInSale(sale, model.locale());
    SaleActions(model).updateLot(lots[0].id, [&](Lot& lot) { lot.photos = {stored, absent}; });
    const QString place = rig.root.filePath(QStringLiteral("place"));
    QDir().mkpath(place);
    rig.ui.folder = QUrl::fromLocalFile(place);

    struct Case
    {
        ExportTemplate exportTemplate;
        const char* folder;
    };
    // Proxibid has no photo columns: every photo of the sale goes along.
    const Case cases[] = {{ExportTemplate::generic(), "Spring · Generic CSV"}, {ExportTemplate::proxibid(), "Spring · Proxibid"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.folder);
        model.setProblem(std::nullopt);
        ImportExportActions(model).exportCatalog(sale, test.exportTemplate, true);
        const QString folder = place + u'/' + QString::fromUtf8(test.folder);
        // The catalog inside carries the folder's name plus the template's suffix.
        EXPECT_TRUE(QFileInfo(folder + u'/' + QString::fromUtf8(test.folder) + u'.' + test.exportTemplate.fileExtension())
                        .isFile());
        // The photo is named after the lot number and its place in the lot: first photo of lot 1,
        // so 1_1.jpg.
        EXPECT_EQ(QDir(folder + QStringLiteral("/Photos")).entryList(QDir::Files), QStringList{"1_1.jpg"});
        // A missing photo does not stop the export. The problem counts what was left out, while
        // the toast below still reports that the rest was saved.
        EXPECT_EQ(model.problem(), QStringLiteral("1 photo files were missing and weren’t copied."));
        EXPECT_EQ(model.toast(), QStringLiteral("Catalog and photos saved"));
        EXPECT_EQ(rig.ui.revealed.last(), QUrl::fromLocalFile(folder));
    }
}

// A lot number or sale name longer than a file name may be: the export and
// its photos are saved all the same, under names cut to fit.
TEST(ExportActions, CatalogWithPhotosUnderNamesTooLongForAFile)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QString longNumber = QString(5000, u'7');
    const QUuid sale = addSale(rig, QString(300, u'S'), {longNumber});
    exportWithItsPhoto(rig, model, sale);
    const QDir folder(rig.ui.revealed.value(0).toLocalFile());
    EXPECT_TRUE(folder.dirName().startsWith(QStringLiteral("SSS")));
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].endsWith(QStringLiteral(".csv")));
    const QStringList photos = QDir(folder.filePath(QStringLiteral("Photos"))).entryList(QDir::Files);
    // The number is cut and the ending kept, as the ending tells the photos of a lot apart. 231
    // digits and the six characters of "_1.jpg" make 237, below the 255 a file name may have.
    EXPECT_EQ(photos, QStringList{QString(231, u'7') + QStringLiteral("_1.jpg")});
    // The catalog names the photo as it was saved.
    EXPECT_TRUE(AppRig::readFile(folder.filePath(files[0])).contains(photos.value(0).toUtf8()));
}

// A name holding a lone surrogate, long or short: the folder, the catalog and
// the photos are saved, the surrogate written as U+FFFD throughout.
TEST(ExportActions, CatalogWithPhotosUnderNamesWithLoneSurrogates)
{
    // The first half of a surrogate pair with no second half, which has no valid form in UTF-8.
    const QString lone(QChar(0xD800));
    // The second name has only 120 characters, but U+FFFD takes three bytes in UTF-8, so it comes
    // to 360 bytes and is too long for a file name. Length has to be judged after the replacement
    // and in bytes.
    for (const QString& name : {QStringLiteral("Spring ") + lone, lone.repeated(120)}) {
        AppRig rig;
        AppModel& model = rig.make();
        const QUuid sale = addSale(rig, name, {u'7' + lone});
        exportWithItsPhoto(rig, model, sale);
        const QDir folder(rig.ui.revealed.value(0).toLocalFile());
        EXPECT_TRUE(folder.exists());
        // At most 20 characters are compared, as the long name is cut at the end. The short one
        // has eight and is compared whole.
        EXPECT_TRUE(folder.dirName().startsWith(QString(name).replace(lone, QStringLiteral("\uFFFD")).left(20)));
        EXPECT_EQ(folder.entryList(QDir::Files).size(), 1);
        EXPECT_EQ(QDir(folder.filePath(QStringLiteral("Photos"))).entryList(QDir::Files).size(), 1);
    }
}

TEST(ExportActions, CustomTemplatesAreStoredAndDeleted)
{
    AppRig rig;
    AppModel& model = rig.make();
    // A built-in template is not stored: saving it leaves the library as it was.
    TemplateActions(model).saveTemplate(ExportTemplate::proxibid());
    EXPECT_TRUE(model.library().templates.isEmpty());

    ExportTemplate first = ExportTemplate::generic().duplicated(QStringLiteral("First"));
    const ExportTemplate second = ExportTemplate::generic().duplicated(QStringLiteral("Second"));
    TemplateActions(model).saveTemplate(first);
    TemplateActions(model).saveTemplate(second);
    first.name = QStringLiteral("First, renamed");
    // Matched by id, not by name: the renamed template replaces its older self and keeps its place
    // in front of the second.
    TemplateActions(model).saveTemplate(first);
    ASSERT_EQ(model.library().templates.size(), 2);
    EXPECT_EQ(model.library().templates[0].name, QStringLiteral("First, renamed"));
    // Saving a template is not undoable, unlike deleting one.
    EXPECT_EQ(rig.undo.count(), 0);

    AppSettings settings = model.settings();
    settings.exportTemplate = first.id;
    model.setSettings(settings);
    // The template being deleted is the one chosen in the settings, so the choice must move to a
    // built-in one or it would name a template that no longer exists.
    TemplateActions(model).deleteTemplate(first.id);
    EXPECT_EQ(model.library().templates.size(), 1);
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("Delete Template"));
    EXPECT_EQ(model.settings().exportTemplate, ExportTemplate::liveAuctioneersID());
    rig.undo.undo();
    EXPECT_EQ(model.library().templates.size(), 2);
    // Undo brings back the library's template but not the settings, so the choice stays on the
    // built-in one.
    EXPECT_EQ(model.settings().exportTemplate, ExportTemplate::liveAuctioneersID());
}
