/*
 * Checks the sheet that imports auction results from a CSV file into one sale. A fixture sale of
 * up to eight lots meets fixture files; ImportExportActions turns a file into a draft, and the
 * sheet works out from it a plan of changes, skipped rows and missing lots. The tests change the
 * column pickers and toggles, then read the plan back through the chips and the preview's tree
 * model. Applying must write the good rows as one undo step, and Escape must leave the library as
 * it was. The expected texts depend on both the fixture lots and the file, so the two have to be
 * changed together.
 */
#include "testsupport/widgets/SheetTestSupport.h"

#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/sheets/ResultsImportSheet.h"
#include "Quillmarsh/sheets/ResultsPreviewModel.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeView>

namespace {

// Lots 1 to 8 of one sale: 3 sold at 80 and 8 sold at 500, the rest
// pending; or only the two sold ones.
QUuid fixtureSale(AppRig& rig, bool onlySold = false)
{
    // The rest of the file counts on these lots: the expected changes, skips and missing lots
    // follow from their numbers and prices.
    const QUuid sale = rig.books().sale(QStringLiteral("Spring")).id;
    for (int n = 1; n <= 8; ++n) {
        // The sold lots keep the numbers 3 and 8 in the small sale too, so a file can name them
        // the same way for both.
        if (onlySold && n != 3 && n != 8)
            continue;
        const bool sold = n == 3 || n == 8;
        // Lot 3 gets 80 and lot 8 gets 500. A pending lot has no price at all rather than a price
        // of 0.
        rig.books().lot(sale, QString::number(n), sold ? LotStatus::sold : LotStatus::pending,
                        sold ? std::optional(Decimal(n == 3 ? 80 : 500)) : std::nullopt);
    }
    return sale;
}

// The fixture file's draft as the model makes it: every kind of problem.
ResultsImportDraft draftFor(AppRig& rig, const QUuid& sale, const char* file = "results-problems.csv")
{
    // The fake open panel answers with this file, so it has to be set before the import starts.
    rig.ui.files = {QUrl::fromLocalFile(testFile(file))};
    // The import leaves its draft in the model's sheet slot. std::get throws if something else is
    // there, which stops the test at once when the file couldn't be read.
    ImportExportActions(*rig.model).startResultsImport(sale);
    return std::get<ResultsImportDraft>(rig.model->sheet()->value);
}

// The fixture file's sheet over the fixture sale, on screen.
struct OpenSheet
{
    // The order of the members is the order they are built in: the model must exist before
    // draftFor() dereferences rig.model, and the sale before a draft can be made for it. The sheet
    // is destroyed before the model it refers to.
    AppRig rig;
    AppModel& model = rig.make();
    QUuid sale = fixtureSale(rig);
    ResultsImportSheet sheet{draftFor(rig, sale), model};
    bool shown = present(sheet);
};

// Acts like a user's choice. QComboBox emits activated only for the user, not for
// setCurrentIndex(), so the helper emits it itself. That also happens when the index was already
// the current one.
void pick(QComboBox* picker, int index)
{
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

// Every row of the preview, sections first, the frames joined by "|".
QStringList previewRows(const ResultsImportSheet& sheet)
{
    // The model is a tree of two levels, sections with rows below them. A section gives "#" and
    // its title, a row its frames, such as "Row 5|99|No lot in this sale has this number."
    const QAbstractItemModel* model = sheet.preview()->model();
    QStringList rows;
    for (int s = 0; s < model->rowCount(); ++s) {
        const QModelIndex section = model->index(s, 0);
        rows << u'#' + section.data().toString();
        for (int r = 0; r < model->rowCount(section); ++r)
            rows << model->index(r, 0, section).data(ResultsPreviewModel::partsRole).toStringList().join(u'|');
    }
    return rows;
}

// Gives a lot's result in the words the preview uses, such as "Sold $80.00" or "No result". A
// number the sale lacks gives an empty string, which differs from both.
QString statusOf(const AppModel& model, const QUuid& sale, const QString& number)
{
    for (const Lot& lot : model.library().lotsInSale(sale, model.locale()))
        if (lot.lotNumber == number)
            return ResultsPreviewModel::resultText(lot.status, lot.hammer, model.currency(), model.locale());
    return {};
}

} // namespace

class ResultsImportSheetTest : public QObject
{
    Q_OBJECT

private slots:
    // Tests that need a library build a rig of their own, so none depends on what an earlier one
    // did.
    void previewListsEveryChangeAndProblem();
    void applyFollowsItsThreeRules_data();
    void applyFollowsItsThreeRules();
    void columnChoices_data();
    void columnChoices();
    void theHeaderToggleMakesTheFirstRowData();
    void aStoredColumnTheFileLacksShowsBlank();
    void applyIsOneStepOfTheGoodRows();
    void passingMissingLotsPassesOnlyLotsWithoutAResult();
    void escapeChangesNothing();
    void textsAreInTheTable();
};

void ResultsImportSheetTest::previewListsEveryChangeAndProblem()
{
    OpenSheet open;
    auto& [rig, model, sale, sheet, shown] = open;
    QVERIFY(shown);

    QCOMPARE(sheet.fromLine()->text(), QStringLiteral("From “results-problems.csv”: 9 rows"));
    QVERIFY(sheet.headerToggle()->isChecked());
    QCOMPARE(sheet.lotPicker()->currentText(), QStringLiteral("Lot"));
    QCOMPARE(sheet.hammerPicker()->currentText(), QStringLiteral("Hammer"));
    QCOMPARE(sheet.statusPicker()->currentText(), QStringLiteral("Result"));
    QVERIFY(!sheet.passToggle()->isChecked());
    // The first three chips add up to the nine rows: 2 + 1 + 6. The matching row is lot 3, already
    // sold at 80. Lots 4, 5 and 6 stand in skipped rows but still count as named in the file, so
    // only 7 and 8 are missing.
    QCOMPARE(textsOf(sheet.chips()),
             QStringList({"2 will change", "1 already matches", "6 rows skipped", "2 lots not in the file"}));
    QCOMPARE(sheet.chips()[2]->accessibleName(), QStringLiteral("6 rows skipped"));
    // Row numbers count the header as row 1, so nine rows of data end at row 10. That row has no
    // lot number, which leaves its middle frame empty.
    QCOMPARE(previewRows(sheet),
             QStringList({"#Skipped rows",
                          "Row 5|99|No lot in this sale has this number.",
                          "Row 6|1|The same lot appears again; the first row was used.",
                          "Row 7|4|“abc” isn’t a price.",
                          "Row 8|5|A sold lot needs a price.",
                          "Row 9|6|“Maybe” isn’t a result Quillmarsh knows (sold, passed, withdrawn, bought back).",
                          "Row 10||No lot number in this row.",
                          "#Changes",
                          "Lot 1|No result|Sold $150.00",
                          "Lot 2|No result|Passed",
                          "#Lots not in the file",
                          "7, 8"}));
    // The arrow reads as a word.
    const QModelIndex changes = sheet.previewModel()->sectionIndex(ResultsPreviewModel::Section::changes);
    QCOMPARE(sheet.previewModel()->index(0, 0, changes).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Lot 1: No result becomes Sold $150.00"));
    QVERIFY(sheet.applyButton()->isEnabled());
    QVERIFY(sheet.applyButton()->isDefault());
    QCOMPARE(sheet.size(), ResultsImportSheet::fixedSize);

    // Without a lot column nothing matches: every lot is missing.
    pick(sheet.lotPicker(), 0);
    QCOMPARE(sheet.lotPicker()->currentText(), QStringLiteral("Choose a column"));
    // Rows aren't reported as skipped here, since without a lot column none of them can be judged.
    // The changes section stays and says that there is nothing to change.
    QCOMPARE(textsOf(sheet.chips()),
             QStringList({"0 will change", "0 already match", "0 rows skipped", "8 lots not in the file"}));
    QCOMPARE(previewRows(sheet), QStringList({"#Changes", "Nothing to change.", "#Lots not in the file",
                                              "1, 2, 3, 4, 5, 6, 7, 8"}));
    QVERIFY(!sheet.applyButton()->isEnabled());
}

void ResultsImportSheetTest::applyFollowsItsThreeRules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("lot"); // picker indexes: 0 is the empty choice
    QTest::addColumn<int>("hammer");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("pass");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("as guessed") << "results-problems.csv" << 1 << 2 << 3 << false << true;
    // Passing missing lots is on here, yet Apply stays off: without a lot column all eight lots
    // would look missing and be passed by mistake.
    QTest::newRow("no lot column") << "results-problems.csv" << 0 << 2 << 3 << true << false;
    // A lot column alone isn't enough either, even with passing on; a price or a result column
    // must be chosen too, and the next two rows show that one of them will do.
    QTest::newRow("neither price nor result") << "results-problems.csv" << 1 << 0 << 0 << true << false;
    QTest::newRow("price alone") << "results-problems.csv" << 1 << 2 << 0 << false << true;
    QTest::newRow("result alone") << "results-problems.csv" << 1 << 0 << 3 << false << true;
    QTest::newRow("nothing to change") << "results-matching.csv" << 1 << 2 << 3 << false << false;
    // The same file as the row before. The passing toggle alone enables Apply, even though no lot
    // is left to pass.
    QTest::newRow("nothing to change, passing") << "results-matching.csv" << 1 << 2 << 3 << true << true;
}

void ResultsImportSheetTest::applyFollowsItsThreeRules()
{
    QFETCH(QString, file);
    QFETCH(int, lot);
    QFETCH(int, hammer);
    QFETCH(int, status);
    QFETCH(bool, pass);
    QFETCH(bool, enabled);
    AppRig rig;
    AppModel& model = rig.make();
    // The matching file goes with the sale of only the two sold lots. With pending lots in it,
    // passing the missing ones would change the library, and the row that expects no step would
    // fail.
    const bool matching = file == QLatin1String("results-matching.csv");
    const QUuid sale = fixtureSale(rig, matching);
    ResultsImportSheet sheet(draftFor(rig, sale, qPrintable(file)), model);
    QVERIFY(present(sheet));
    // The three picks are made even where they repeat the guess, so a pick that changes nothing is
    // covered as well.
    pick(sheet.lotPicker(), lot);
    pick(sheet.hammerPicker(), hammer);
    pick(sheet.statusPicker(), status);
    if (pass)
        sheet.passToggle()->click();
    QCOMPARE(sheet.applyButton()->isEnabled(), enabled);
    // The button and the static rule are checked against each other, so the button can't follow a
    // rule of its own.
    QCOMPARE(ResultsImportSheet::canApply(sheet.draft(), sheet.plan()), enabled);

    // Return applies only while Apply is enabled; applying what changes
    // nothing makes no step but still says so.
    const Untouched before{rig};
    // The key goes to a picker, not to the button, so it has to reach the default button by way of
    // the dialog.
    QTest::keyClick(sheet.lotPicker(), Qt::Key_Return);
    QCOMPARE(sheet.isVisible(), !enabled);
    if (matching) {
        // Holds in both matching rows: with Apply off nothing happens, and with it on the sheet
        // closes and the toast counts 0 results, still without an undo step.
        QVERIFY(before.stillSo());
        QCOMPARE(model.toast(), enabled ? std::optional<QString>("0 results recorded") : std::nullopt);
    } else {
        QCOMPARE(before.stillSo(), !enabled);
    }
}

void ResultsImportSheetTest::columnChoices_data()
{
    QTest::addColumn<QStringList>("firstRow");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QStringList>("texts");
    // A blank header falls back to the column's number, counted from 1: the second column becomes
    // "Column 2".
    QTest::newRow("headers") << QStringList{"Lot", "", "Price"} << true
                             << QStringList{"Not in the file", "Lot", "Column 2", "Price"};
    // Without a header the first row serves as a sample in brackets, and a blank cell leaves the
    // brackets empty.
    QTest::newRow("samples") << QStringList{"12", "", "40"} << false
                             << QStringList{"Not in the file", "Column 1 (12)", "Column 2 ()", "Column 3 (40)"};
    // A file without rows still offers the empty choice, so the picker is never without an entry.
    QTest::newRow("no rows") << QStringList() << true << QStringList{"Not in the file"};
}

void ResultsImportSheetTest::columnChoices()
{
    QFETCH(QStringList, firstRow);
    QFETCH(bool, header);
    QFETCH(QStringList, texts);
    QStringList shown;
    int column = 0;
    for (const ResultsImportSheet::ColumnChoice& choice :
         ResultsImportSheet::columnChoices(firstRow, header, QStringLiteral("Not in the file"))) {
        shown << choice.text;
        // The list has one entry more than the file has columns. The empty choice comes first and
        // holds no column, then the columns count from 0: "Price", the fourth entry, stands for
        // column 2.
        QCOMPARE(choice.column, column == 0 ? std::nullopt : std::optional(column - 1));
        ++column;
    }
    QCOMPARE(shown, texts);
}

void ResultsImportSheetTest::theHeaderToggleMakesTheFirstRowData()
{
    OpenSheet open;
    auto& [rig, model, sale, sheet, shown] = open;
    QVERIFY(shown);
    // Kept to show that switching the toggle off and on again brings back the very same preview.
    const QStringList before = previewRows(sheet);

    sheet.headerToggle()->click();
    QVERIFY(!sheet.draft().mapping.hasHeader);
    // The header now counts as data, so 9 rows become 10.
    QCOMPARE(sheet.fromLine()->text(), QStringLiteral("From “results-problems.csv”: 10 rows"));
    QCOMPARE(itemsOf(sheet.lotPicker()),
             QStringList({"Choose a column", "Column 1 (Lot)", "Column 2 (Hammer)", "Column 3 (Result)"}));
    // The empty choice is worded by picker: a lot column has to be chosen, while a price column
    // may be lacking from the file.
    QCOMPARE(itemsOf(sheet.hammerPicker()).first(), QStringLiteral("Not in the file"));
    // The header row is skipped; "Lot" is only the prefix lot numbers may carry, so no number is left of it.
    QCOMPARE(previewRows(sheet).value(1), QStringLiteral("Row 1||No lot number in this row."));
    // The former header joins the six bad rows. value() gives an empty string for a list that is
    // too short, so the comparison fails instead of the program.
    QCOMPARE(textsOf(sheet.chips()).value(2), QStringLiteral("7 rows skipped"));

    sheet.headerToggle()->click();
    QCOMPARE(previewRows(sheet), before);
    QCOMPARE(sheet.lotPicker()->currentText(), QStringLiteral("Lot"));
}

void ResultsImportSheetTest::aStoredColumnTheFileLacksShowsBlank()
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = fixtureSale(rig);
    // One column without a known header: the guess puts the price in a second column.
    ResultsImportSheet sheet(draftFor(rig, sale, "results-one-column.csv"), model);
    // Columns count from 0, so 1 is the second column, which this file doesn't have. The picker
    // has no entry for it and shows index -1, not the empty choice, which would mean that no
    // column is set.
    QCOMPARE(sheet.draft().mapping.hammerColumn, std::optional(1));
    QCOMPARE(sheet.hammerPicker()->currentIndex(), -1);
    QCOMPARE(sheet.lotPicker()->currentText(), QStringLiteral("Column 1 (1)"));
    // Kept until the user picks, and used as it is.
    pick(sheet.statusPicker(), 0);
    QCOMPARE(sheet.draft().mapping.hammerColumn, std::optional(1));
    QCOMPARE(sheet.hammerPicker()->currentIndex(), -1);
    // The lot column and the stored hammer column are enough, though the result column has just
    // been cleared.
    QVERIFY(sheet.draft().mapping.isUsable());
}

void ResultsImportSheetTest::applyIsOneStepOfTheGoodRows()
{
    OpenSheet open;
    auto& [rig, model, sale, sheet, shown] = open;
    QVERIFY(shown);
    const Untouched before{rig};
    sheet.applyButton()->click();
    QVERIFY(!sheet.isVisible());
    // Two lots change, but in one step, so a single undo takes the whole import back.
    QCOMPARE(rig.undo.count(), before.steps + 1);
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Import Results"));
    QCOMPARE(model.toast(), std::optional<QString>("2 results recorded"));
    QStringList results;
    for (int n = 1; n <= 8; ++n)
        results << statusOf(model, sale, QString::number(n));
    // Lots 1 and 2 come from the good rows and 3 already matched. Lots 4 to 6 stood in skipped
    // rows and 7 and 8 weren't in the file, so they keep what they had.
    QCOMPARE(results, QStringList({"Sold $150.00", "Passed", "Sold $80.00", "No result", "No result", "No result",
                                   "No result", "Sold $500.00"}));
    rig.undo.undo();
    QVERIFY(model.library() == before.library);
}

void ResultsImportSheetTest::passingMissingLotsPassesOnlyLotsWithoutAResult()
{
    OpenSheet open;
    auto& [rig, model, sale, sheet, shown] = open;
    QVERIFY(shown);
    sheet.passToggle()->click();
    // The toggle writes straight into the draft, and that is what Apply goes by.
    QVERIFY(sheet.draft().passMissing);
    sheet.applyButton()->click();
    // The two changes from the file plus lot 7 make 3; lot 8 is missing too but isn't counted, as
    // it has a result.
    QCOMPARE(model.toast(), std::optional<QString>("3 results recorded"));
    // Lot 7 had no result; lot 8 was sold and stays so.
    QCOMPARE(statusOf(model, sale, QStringLiteral("7")), QStringLiteral("Passed"));
    QCOMPARE(statusOf(model, sale, QStringLiteral("8")), QStringLiteral("Sold $500.00"));
    // Passing the missing lots is part of the import's step and gets no name of its own.
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Import Results"));
}

void ResultsImportSheetTest::escapeChangesNothing()
{
    OpenSheet open;
    auto& [rig, model, sale, sheet, shown] = open;
    QVERIFY(shown);
    const Untouched before{rig};
    // Both edits change the draft that the sheet holds; Escape has to drop them without touching
    // the library.
    sheet.passToggle()->click();
    pick(sheet.statusPicker(), 0);
    QVERIFY(escaped(sheet));
    QVERIFY(before.stillSo());
    QVERIFY(!model.toast());
}

void ResultsImportSheetTest::textsAreInTheTable()
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = fixtureSale(rig);
    // A view model hands out its texts only when asked, so previewRows() is called just to read
    // them while the lambda runs. The header toggle adds the "Column 1 (Lot)" wording to what is
    // asked for.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [&] {
        ResultsImportSheet sheet(draftFor(rig, sale), model);
        sheet.headerToggle()->click();
        previewRows(sheet);
        sheet.applyButton()->click();
    });
    QCOMPARE(missing, QStringList());
}

SCREENS_TEST_MAIN(ResultsImportSheetTest)
#include "tst_resultsimportsheet.moc"
