/*
 * Runs a table of actions, each against a freshly prepared library, and compares the library's
 * encoded bytes across undo and redo. UndoRig builds the library and empties the undo history, an
 * Action changes it, and the parameterised test at the end takes the snapshots and compares them.
 * Another action is covered by adding a row to the table, provided it leaves one undo step and
 * changes the bytes.
 */
#include "testsupport/AppRig.h"
#include "testsupport/SamplePhoto.h"

#include "Quillmarsh/model/BackupActions.h"
#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/model/TemplateActions.h"

#include "QuillmarshKit/files/LibraryFile.h"

#include <gtest/gtest.h>

#include <functional>

// Every named action, undone, redone and undone again, gives back byte for
// byte the library files it stood between: an action whose undo step missed
// a record (or took one too many) shows here whatever the action is.

namespace {

struct Books
{
    QUuid spring, autumn, ann, bea, cy, sold, passed, pending, unsold, intake, payment, templateID;
};

// The records are chosen to give the actions a real change to make, because the test rejects an
// action that leaves the bytes as they were.
struct UndoRig : AppRig
{
    // Runs after the AppRig base is built, which make() needs, and before the constructor body
    // fills the library.
    AppModel& m = make();
    Books ids;

    UndoRig()
    {
        ui.confirms = true;
        ids.spring = books().sale(QStringLiteral("Spring"), at(2026, 3, 1), Sale::Status::closed).id;
        ids.autumn = books().sale(QStringLiteral("Autumn"), at(2026, 9, 1)).id;
        ids.ann = books().consignor(QStringLiteral("Ann Archer")).id;
        ids.bea = books().consignor(QStringLiteral("Bea Bloom")).id;
        ids.sold = books().lot(ids.spring, QStringLiteral("1"), LotStatus::sold, Decimal(250), ids.ann).id;
        ids.passed = books().lot(ids.spring, QStringLiteral("2"), LotStatus::passed, std::nullopt, ids.ann).id;
        ids.pending = books().lot(ids.spring, QStringLiteral("3"), LotStatus::pending, std::nullopt, ids.bea).id;
        ids.unsold = books().lot(ids.spring, QStringLiteral("4"), LotStatus::boughtBack, Decimal(30), ids.bea).id;
        ids.intake = books().lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, ids.bea).id;
        // Terms that differ from the defaults, so that "use default terms" has something to
        // replace.
        ids.cy = books().consignor(QStringLiteral("Cy Custom"), {}, [](Consignor& c) { c.terms.notes = QStringLiteral("Own terms"); }).id;
        ids.payment = books().payment(ids.ann, ids.spring, Decimal(100), at(2026, 3, 8)).id;
        // Two photos, so that moving the first to index 1 changes the order.
        SaleActions(m).addDroppedImages(ids.sold, {samplePhotoJpeg(Qt::red), samplePhotoJpeg(Qt::blue)});
        ExportTemplate custom;
        custom.id = QUuid::createUuid();
        custom.name = QStringLiteral("House sheet");
        TemplateActions(m).saveTemplate(custom);
        ids.templateID = custom.id;
        // Drops any steps left by the set-up, since the test expects exactly one after its action.
        undo.clear();
    }

    QByteArray bytes() const { return LibraryFile::encode(m.library()); }
};

// The name also becomes part of the test's name, so it may hold only letters, digits and spaces
// and must be unique in the table.
struct Action
{
    const char* name;
    std::function<void(UndoRig&)> run;
};

// Rows don't build on one another, so their order is free. A row may do preparation of its own,
// such as writing a file, as long as this adds no undo step.
const Action actions[] = {
    {"new sale", [](UndoRig& r) { SaleActions(r.m).newSale(); }},
    {"delete sale", [](UndoRig& r) { SaleActions(r.m).deleteSale(r.ids.autumn); }},
    {"new lot", [](UndoRig& r) { SaleActions(r.m).newLot(r.ids.spring); }},
    {"insert lot", [](UndoRig& r) { SaleActions(r.m).insertLot(r.ids.sold); }},
    {"delete lots", [](UndoRig& r) { SaleActions(r.m).deleteLots({r.ids.sold, r.ids.pending}); }},
    {"record result", [](UndoRig& r) { SaleActions(r.m).recordLotResult(r.ids.pending, LotStatus::sold, Decimal(75)); }},
    {"record result by number",
     [](UndoRig& r) { SaleActions(r.m).recordResultByNumber(r.ids.spring, QStringLiteral("3"), LotStatus::sold, Decimal(40)); }},
    {"renumber", [](UndoRig& r) { SaleActions(r.m).renumberLots(r.ids.spring, 10, 10, QStringLiteral("A")); }},
    {"move lots", [](UndoRig& r) { SaleActions(r.m).moveLots({r.ids.pending}, r.ids.autumn); }},
    {"move lots to intake", [](UndoRig& r) { SaleActions(r.m).moveLots({r.ids.pending}, std::nullopt); }},
    {"relist", [](UndoRig& r) { SaleActions(r.m).relistLots({r.ids.passed}, r.ids.autumn); }},
    {"return to consignor",
     [](UndoRig& r) {
         SaleActions(r.m).setUnsoldAction(QStringLiteral("Return"), {r.ids.unsold}, UnsoldAction::returnedToConsignor);
     }},
    {"add photos", [](UndoRig& r) { SaleActions(r.m).addDroppedImages(r.ids.pending, {samplePhotoJpeg(Qt::green)}); }},
    {"choose photos",
     [](UndoRig& r) {
         // The file must exist and be listed in ui.files before the call, which takes its choice
         // from there instead of showing a dialog.
         const QString path = r.root.filePath(QStringLiteral("picked.jpg"));
         AppRig::writeFile(path, samplePhotoJpeg(Qt::yellow));
         r.ui.files = {QUrl::fromLocalFile(path)};
         SaleActions(r.m).chooseAndAddPhotos(r.ids.pending);
     }},
    {"remove photo", [](UndoRig& r) { SaleActions(r.m).removePhoto(r.ids.sold, r.m.library().lot(r.ids.sold)->photos.first()); }},
    {"move photo", [](UndoRig& r) { SaleActions(r.m).movePhoto(r.ids.sold, r.m.library().lot(r.ids.sold)->photos.first(), 1); }},
    {"new consignor", [](UndoRig& r) { ConsignorActions(r.m).newConsignor(); }},
    {"delete consignor", [](UndoRig& r) { ConsignorActions(r.m).deleteConsignor(r.ids.ann); }},
    {"use default terms", [](UndoRig& r) { ConsignorActions(r.m).useDefaultTerms(r.ids.cy); }},
    {"record payment",
     [](UndoRig& r) {
         PaymentDraft draft;
         draft.consignorID = r.ids.ann;
         draft.saleID = r.ids.spring;
         draft.amount = Decimal(50);
         draft.date = at(2026, 3, 9);
         PaymentActions(r.m).recordPayment(draft);
     }},
    {"delete payment", [](UndoRig& r) { PaymentActions(r.m).deletePayment(r.ids.payment); }},
    {"import results",
     [](UndoRig& r) {
         ResultsImportDraft draft;
         draft.saleID = r.ids.spring;
         // One row without headings: lot 3, the pending one, is given 120 as its result. The
         // columns are guessed from this row itself.
         draft.rows = {{QStringLiteral("3"), QStringLiteral("120")}};
         draft.mapping = ResultsMapping::guess(draft.rows.first());
         ImportExportActions(r.m).importResults(draft);
     }},
    {"import catalog",
     [](UndoRig& r) {
         CatalogImportDraft draft;
         draft.saleID = r.ids.autumn;
         // The first row holds column titles, and fields pairs with the columns by position: 7 is
         // a lot number, Oak chest a title. Autumn starts with no lots, so neither number is
         // taken.
         draft.rows = {{QStringLiteral("Lot"), QStringLiteral("Title")},
                       {QStringLiteral("7"), QStringLiteral("Oak chest")},
                       {QStringLiteral("8"), QStringLiteral("Brass lamp")}};
         draft.fields = {LotField::lotNumber, LotField::title};
         draft.defaultConsignor = r.ids.bea;
         ImportExportActions(r.m).importCatalog(draft);
     }},
    {"import consignors",
     [](UndoRig& r) {
         const QString path = r.root.filePath(QStringLiteral("contacts.csv"));
         AppRig::writeFile(path, "Name,Email\nDora Dale,dora@example.com\n");
         r.ui.files = {QUrl::fromLocalFile(path)};
         ImportExportActions(r.m).importConsignors();
     }},
    {"restore",
     [](UndoRig& r) {
         // A separate library with one consignor, so restoring it replaces what UndoRig set up;
         // the undo has to bring all of that back.
         LibraryBuilder other;
         other.consignor(QStringLiteral("Eve Elm"));
         BackupActions(r.m).confirmRestore(other.library(), std::nullopt, QStringLiteral("Backup"));
     }},
    {"restore daily copy",
     [](UndoRig& r) {
         LibraryBuilder other;
         other.consignor(QStringLiteral("Fay Fern"));
         const QString path = r.root.filePath(QStringLiteral("library-2026-03-01.json"));
         AppRig::writeFile(path, LibraryFile::encode(other.library()));
         BackupActions(r.m).restoreDailyCopy(QUrl::fromLocalFile(path), QStringLiteral("2026-03-01"));
     }},
    {"delete template", [](UndoRig& r) { TemplateActions(r.m).deleteTemplate(r.ids.templateID); }},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Action's namespace;
// without it a failure would print the object's raw bytes.
void PrintTo(const Action& action, std::ostream* out) { *out << action.name; }

class UndoRedoTable : public testing::TestWithParam<Action>
{
};

} // namespace

TEST_P(UndoRedoTable, UndoRedoUndoGivesBackTheLibrariesByteForByte)
{
    UndoRig rig;
    const QByteArray before = rig.bytes();
    GetParam().run(rig);
    // With more than one step, a single undo would leave part of the action in place.
    ASSERT_EQ(rig.undo.count(), 1) << "one action, one step";
    const QByteArray after = rig.bytes();
    // Without this an action that did nothing would pass the comparisons below.
    ASSERT_NE(after, before) << "the action changed nothing";

    rig.undo.undo();
    EXPECT_EQ(rig.bytes(), before);
    rig.undo.redo();
    EXPECT_EQ(rig.bytes(), after);
    // The second undo starts from the state redo made, so it also catches a redo that leaves the
    // step unable to go back.
    rig.undo.undo();
    EXPECT_EQ(rig.bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryNamedAction, UndoRedoTable, testing::ValuesIn(actions),
                         [](const testing::TestParamInfo<Action>& info) {
                             // GoogleTest takes only letters, digits and underscores here, so
                             // spaces are dropped and the letter after each is made a capital:
                             // "record result by number" becomes RecordResultByNumber.
                             std::string name;
                             bool upper = true;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (*c == ' ') {
                                     upper = true;
                                     continue;
                                 }
                                 // toupper is undefined for a negative char, hence the cast.
                                 name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
                                 upper = false;
                             }
                             return name;
                         });
