/*
 * Drives the catalog import sheet through its own widgets and checks both what it shows and what
 * reaches the library. Most cases make a rig, let the model turn catalog.csv into a draft, build
 * the sheet on that draft and show it before picking columns or pressing a button. rig.make() has
 * to run first, because draftFor works on the rig's model. Edits gather in the sheet's draft, and
 * the library changes only on import, so an Untouched snapshot taken just before an action is the
 * baseline for telling whether anything was written.
 */
#include "testsupport/widgets/SheetTestSupport.h"

#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/sheets/CatalogImportSheet.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

Q_DECLARE_METATYPE(CatalogImportDraft)

namespace {

using Fields = QList<std::optional<LotField>>;

// The fixture's draft as the model makes it, for `sale` (none: intake).
CatalogImportDraft draftFor(AppRig& rig, const std::optional<QUuid>& sale)
{
    // The file has to be in place before the import starts, as startCatalogImport is given the
    // sale but no path.
    rig.ui.files = {QUrl::fromLocalFile(testFile("catalog.csv"))};
    ImportExportActions(*rig.model).startCatalogImport(sale);
    // Relies on the import having left a catalog draft as the model's sheet: std::get throws if
    // the variant holds another kind.
    return std::get<CatalogImportDraft>(rig.model->sheet()->value);
}

// Chooses an entry by its visible text, as a user would, so the texts in the tests must match the
// picker's exactly, case included.
void pick(QComboBox* picker, const QString& text)
{
    const int index = picker->findText(text);
    // A failed check returns from this helper only; the calling test is marked as failed but runs
    // on.
    QVERIFY2(index >= 0, qPrintable(text));
    picker->setCurrentIndex(index);
    // setCurrentIndex doesn't emit activated, which Qt keeps for choices made by the user, so it
    // is sent by hand. It goes out even when the entry was already current.
    emit picker->activated(index);
}

// Puts each column in one string, title|sample|choice, so that a single comparison covers them
// all. A column with no title and no sample that is skipped reads "||Skip".
QStringList columnTitles(const CatalogImportSheet& sheet)
{
    QStringList titles;
    for (int i = 0; i < sheet.columnCount(); ++i)
        titles << sheet.columnTitle(i)->text() + u'|' + sheet.columnSample(i)->text() + u'|'
                + sheet.columnPicker(i)->currentText();
    return titles;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, so the two have to be renamed together.
class CatalogImportSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheGuessedColumns();
    void eachFieldIsChosenOnce_data();
    void eachFieldIsChosenOnce();
    void importNeedsALotNumberOrTitle_data();
    void importNeedsALotNumberOrTitle();
    void theHeaderToggleRenamesTheColumns();
    void importIsOneStepThatUndoes();
    void aSaleDeletedMeanwhileImportsIntoIntake();
    void aConsignorGoneMeanwhileStaysChosen();
    void escapeChangesNothing();
    void textsAreInTheTable();
};

void CatalogImportSheetTest::opensWithTheGuessedColumns()
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = rig.books().sale(QStringLiteral("Spring Sale")).id;
    // Added in reverse order of name, so that the list further down proves the picker sorts them.
    rig.books().consignor(QStringLiteral("Zed Moss"));
    rig.books().consignor(QStringLiteral("Ann Lee"));
    CatalogImportSheet sheet(draftFor(rig, sale), model);
    QVERIFY(present(sheet));

    QCOMPARE(sheet.fromLine()->text(), QStringLiteral("From “catalog.csv” into Spring Sale: 3 rows"));
    QVERIFY(sheet.headerToggle()->isChecked());
    // "Low Estimate" finds its field despite the different capitals, while "Notes" matches none
    // and starts as Skip. The sixth column has neither a title nor a sample but still gets a
    // picker.
    QCOMPARE(columnTitles(sheet), QStringList({"Lot|1|Lot number", "Title|Blue vase|Title",
                                               "Low Estimate|100|Low estimate", "Consignor Name|Ann Lee|Consignor name",
                                               "Notes|fragile|Skip", "||Skip"}));
    QCOMPARE(sheet.columnPicker(0)->accessibleName(), QStringLiteral("Column Lot imports as"));
    QCOMPARE(itemsOf(sheet.columnPicker(4)),
             QStringList({"Skip", "Lot number", "Title", "Description", "Condition", "Category", "Quantity",
                          "Low estimate", "High estimate", "Start price", "Reserve", "Height", "Width", "Depth",
                          "Dimension unit", "Weight", "Weight unit", "Consignor number", "Consignor name"}));
    QCOMPARE(itemsOf(sheet.consignorPicker()), QStringList({"None", "Ann Lee", "Zed Moss"}));
    QCOMPARE(sheet.consignorPicker()->currentIndex(), 0);
    QVERIFY(sheet.importButton()->isEnabled());
    QVERIFY(sheet.importButton()->isDefault());
    QCOMPARE(sheet.size(), CatalogImportSheet::fixedSize);

    // Into intake, and with no consignors at all.
    AppRig empty;
    // This second sheet is never presented, so its line and its consignor list must be complete
    // once the constructor returns.
    empty.make();
    CatalogImportSheet intake(draftFor(empty, std::nullopt), *empty.model);
    QCOMPARE(intake.fromLine()->text(), QStringLiteral("From “catalog.csv” into Intake: 3 rows"));
    QCOMPARE(itemsOf(intake.consignorPicker()), QStringList({"None"}));
}

// The position in Fields is the column, and an empty optional means the column is skipped.
void CatalogImportSheetTest::eachFieldIsChosenOnce_data()
{
    QTest::addColumn<Fields>("before");
    QTest::addColumn<int>("column");
    QTest::addColumn<std::optional<LotField>>("chosen");
    QTest::addColumn<Fields>("after");
    // Wrapped in std::optional because the table checks the type of each value: a bare LotField
    // wouldn't match the column declared above.
    const auto title = std::optional(LotField::title);
    const auto number = std::optional(LotField::lotNumber);
    const std::optional<LotField> skip;
    // Column 2 takes title, so column 0, which had it, falls back to skip; the number in column 1
    // isn't touched.
    QTest::newRow("moves from another column") << Fields{title, number, skip} << 2 << title
                                               << Fields{skip, number, title};
    QTest::newRow("skip clears only its own") << Fields{title, number} << 1 << skip << Fields{title, skip};
    // One field is known and column 3 is chosen: columns 1 and 2 are filled with skip, and the
    // list grows from one entry to four.
    QTest::newRow("a column beyond the fields") << Fields{title} << 3 << number << Fields{title, skip, skip, number};
    // Clearing the field's earlier place must not clear the column that is being set.
    QTest::newRow("chosen again") << Fields{title} << 0 << title << Fields{title};
}

void CatalogImportSheetTest::eachFieldIsChosenOnce()
{
    QFETCH(Fields, before);
    QFETCH(int, column);
    QFETCH(std::optional<LotField>, chosen);
    QFETCH(Fields, after);
    CatalogImportDraft draft;
    draft.fields = before;
    // choose is static and edits the draft in place, so the rule is tested here without a rig, a
    // model or any widget.
    CatalogImportSheet::choose(draft, column, chosen);
    QCOMPARE(draft.fields, after);
}

void CatalogImportSheetTest::importNeedsALotNumberOrTitle_data()
{
    QTest::addColumn<QStringList>("choices"); // one per column of the fixture
    QTest::addColumn<bool>("enabled");
    QTest::newRow("as guessed") << QStringList{"Lot number", "Title", "Low estimate", "Consignor name", "Skip", "Skip"}
                                << true;
    QTest::newRow("title only") << QStringList{"Skip", "Title", "Skip", "Skip", "Skip", "Skip"} << true;
    // The number goes on the "Notes" column, which shows that the rule looks at the chosen fields
    // and not at which column holds them.
    QTest::newRow("number only") << QStringList{"Skip", "Skip", "Skip", "Skip", "Lot number", "Skip"} << true;
    QTest::newRow("neither") << QStringList{"Skip", "Description", "Low estimate", "Consignor name", "Skip", "Skip"}
                             << false;
    QTest::newRow("nothing") << QStringList{"Skip", "Skip", "Skip", "Skip", "Skip", "Skip"} << false;
}

void CatalogImportSheetTest::importNeedsALotNumberOrTitle()
{
    QFETCH(QStringList, choices);
    QFETCH(bool, enabled);
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = rig.books().sale(QStringLiteral("Spring")).id;
    CatalogImportSheet sheet(draftFor(rig, sale), model);
    QVERIFY(present(sheet));
    // Picks run from left to right, and each row of the table names all six columns, so nothing of
    // the initial guess remains. In "number only", column 0 has given up the lot number before
    // column 4 takes it.
    for (int i = 0; i < choices.size(); ++i)
        pick(sheet.columnPicker(i), choices[i]);
    QCOMPARE(sheet.importButton()->isEnabled(), enabled);
    // The button and the static rule are checked against the same draft, so that they can't drift
    // apart.
    QCOMPARE(CatalogImportSheet::canImport(sheet.draft()), enabled);

    // Return imports only while it can.
    const Untouched before{rig};
    // The key goes to the checkbox and not to the import button, so Return has to work from
    // another control too.
    QTest::keyClick(sheet.headerToggle(), Qt::Key_Return);
    QCOMPARE(sheet.isVisible(), !enabled);
    QCOMPARE(before.stillSo(), !enabled);
}

void CatalogImportSheetTest::theHeaderToggleRenamesTheColumns()
{
    AppRig rig;
    AppModel& model = rig.make();
    CatalogImportSheet sheet(draftFor(rig, std::nullopt), model);
    QVERIFY(present(sheet));
    sheet.headerToggle()->click();
    QVERIFY(!sheet.draft().hasHeader);
    // With the header off, the first line counts as data: 3 rows become 4.
    QCOMPARE(sheet.fromLine()->text(), QStringLiteral("From “catalog.csv” into Intake: 4 rows"));
    // Titles count from 1 while the index counts from 0. The old title "Lot" moves down to be the
    // sample, since the first line is now the first row.
    QCOMPARE(sheet.columnTitle(0)->text(), QStringLiteral("Column 1"));
    QCOMPARE(sheet.columnSample(0)->text(), QStringLiteral("Lot"));
    QCOMPARE(sheet.columnTitle(5)->text(), QStringLiteral("Column 6"));
    // The choices stay as they were.
    QCOMPARE(sheet.columnPicker(1)->currentText(), QStringLiteral("Title"));
    // Switching back must restore the titles, samples and count, so the toggle may not drop the
    // header line from the draft.
    sheet.headerToggle()->click();
    QCOMPARE(sheet.columnTitle(0)->text(), QStringLiteral("Lot"));
    QCOMPARE(sheet.columnSample(0)->text(), QStringLiteral("1"));
    QCOMPARE(sheet.fromLine()->text(), QStringLiteral("From “catalog.csv” into Intake: 3 rows"));

    // One row under a header: no samples, no rows.
    CatalogImportDraft single;
    // hasHeader is left at its default, which the expected count needs to be true: one line less
    // the header gives 0 rows. The sample then has no row to read and must come out empty.
    single.fileName = QStringLiteral("one.csv");
    single.rows = {{"Lot", "Title"}};
    single.fields = {LotField::lotNumber, LotField::title};
    CatalogImportSheet one(single, model);
    QCOMPARE(one.fromLine()->text(), QStringLiteral("From “one.csv” into Intake: 0 rows"));
    QCOMPARE(one.columnSample(1)->text(), QString());
}

void CatalogImportSheetTest::importIsOneStepThatUndoes()
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = rig.books().sale(QStringLiteral("Spring")).id;
    // The lot 7 already in the sale makes the row without a number become 8.
    rig.books().lot(sale, QStringLiteral("7"));
    // Ann Lee is known beforehand, so of the names in the file only Nell Park is new, which gives
    // the "1 new consignor" in the message.
    rig.books().consignor(QStringLiteral("Ann Lee"));
    rig.books().consignor(QStringLiteral("House Stock"));
    const Untouched before{rig};

    CatalogImportSheet sheet(draftFor(rig, sale), model);
    QVERIFY(present(sheet));
    pick(sheet.consignorPicker(), QStringLiteral("House Stock"));
    // Choosing a default consignor changes the draft alone.
    QVERIFY(before.stillSo());
    sheet.importButton()->click();
    QVERIFY(!sheet.isVisible());

    QCOMPARE(rig.undo.count(), before.steps + 1);
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Import Catalog"));
    QStringList lots;
    for (const Lot& lot : model.library().lotsInSale(sale, model.locale())) {
        // The lookup gives null for a lot without a known consignor. Lot 7 has no title either, so
        // its line is the number followed by two spaces.
        const Consignor* consignor = model.library().consignor(lot.consignorID);
        lots << lot.lotNumber + u' ' + lot.title + u' ' + (consignor ? consignor->name : QString());
    }
    // The lot without a number comes after the sale's last; a name Quillmarsh
    // doesn't know becomes a consignor, a row without one gets the default.
    QCOMPARE(lots, QStringList({"1 Blue vase Ann Lee", "2 Oak chair Nell Park", "7  ", "8 Brass lamp House Stock"}));
    // The amount that isn't a number is reported.
    QCOMPARE(model.problem(), std::optional<QString>("3 lots imported. 1 new consignor was added with your default "
                                                     "terms. Some amounts weren’t numbers and were left empty: row 3 "
                                                     "Low Estimate “abc”."));
    // A single undo has to take back the three lots and the new consignor together, hence the
    // comparison of the whole library.
    rig.undo.undo();
    QVERIFY(model.library() == before.library);
}

void CatalogImportSheetTest::aSaleDeletedMeanwhileImportsIntoIntake()
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = rig.books().sale(QStringLiteral("Spring")).id;
    CatalogImportSheet sheet(draftFor(rig, sale), model);
    QVERIFY(present(sheet));
    QCOMPARE(sheet.fromLine()->text(), QStringLiteral("From “catalog.csv” into Spring: 3 rows"));

    // As a restore from the settings window would.
    Library restored = model.library();
    // Removes every sale, while the sheet's draft was made for one of them.
    restored.sales.removeIf([](const Sale&) { return true; });
    model.replaceLibrary(QStringLiteral("Restore Backup"), restored);
    // Waits for the text, so the sheet may refresh some time after the library is replaced.
    QTRY_COMPARE(sheet.fromLine()->text(), QStringLiteral("From “catalog.csv” into Intake: 3 rows"));

    sheet.importButton()->click();
    QCOMPARE(model.library().intakeLots().size(), 3);
    // The id of the deleted sale must not be written to the lots, or they would belong to a sale
    // that doesn't exist.
    for (const Lot& lot : model.library().lots)
        QVERIFY(!lot.saleID);
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Import Catalog"));
}

void CatalogImportSheetTest::aConsignorGoneMeanwhileStaysChosen()
{
    AppRig rig;
    AppModel& model = rig.make();
    // Held by value, as the id is still needed after the consignor is deleted.
    const Consignor ann = rig.books().consignor(QStringLiteral("Ann Lee"));
    CatalogImportDraft draft = draftFor(rig, std::nullopt);
    draft.defaultConsignor = ann.id;
    // A column kept as a field the picker doesn't offer shows blank and stays too.
    draft.fields[4] = LotField::imageFile;
    CatalogImportSheet sheet(draft, model);
    QVERIFY(present(sheet));
    QCOMPARE(sheet.consignorPicker()->currentText(), QStringLiteral("Ann Lee"));
    QCOMPARE(sheet.columnPicker(4)->currentIndex(), -1);

    model.mutate(QStringLiteral("Delete Consignor"), [&](Library& library) { library.deleteConsignor(ann.id); });
    QTRY_COMPARE(itemsOf(sheet.consignorPicker()), QStringList({"None"}));
    // No entry is selected, rather than "None" at index 0, which would read as if no consignor had
    // been chosen.
    QCOMPARE(sheet.consignorPicker()->currentIndex(), -1);
    QCOMPARE(sheet.draft().defaultConsignor, std::optional(ann.id));
    // value() gives an empty optional if the list is too short, so a lost column fails the
    // comparison instead of reading out of range.
    QCOMPARE(sheet.draft().fields.value(4), std::optional(LotField::imageFile));
}

void CatalogImportSheetTest::escapeChangesNothing()
{
    AppRig rig;
    AppModel& model = rig.make();
    CatalogImportSheet sheet(draftFor(rig, std::nullopt), model);
    QVERIFY(present(sheet));
    const Untouched before{rig};
    // Both edits are there to give Escape something to discard.
    pick(sheet.columnPicker(4), QStringLiteral("Description"));
    sheet.headerToggle()->click();
    QVERIFY(escaped(sheet));
    QVERIFY(before.stillSo());
    QVERIFY(!model.toast());
    QVERIFY(!model.problem());
}

void CatalogImportSheetTest::textsAreInTheTable()
{
    AppRig rig;
    AppModel& model = rig.make();
    // Runs the lambda and returns the texts it used that the table lacks. Only paths taken inside
    // it are covered, which is why it also turns the header off, for the "Column 1" titles, and
    // imports.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [&] {
        CatalogImportSheet sheet(draftFor(rig, std::nullopt), model);
        sheet.headerToggle()->click();
        sheet.importButton()->click();
    });
    QCOMPARE(missing, QStringList());
}

// The moc file is included after the class because a Q_OBJECT class is declared in this source
// file itself.
SCREENS_TEST_MAIN(CatalogImportSheetTest)
#include "tst_catalogimportsheet.moc"
