/*
 * Checks the sheet that numbers the lots of one sale afresh from a start, a step and a prefix.
 * Helpers fill sales with given lot numbers and read them back in the model's order; the tests set
 * the fields, then press the button, Return or Escape. The preview is compared both through the
 * static previewText() and through the live sheet, so the two can't drift apart. Snapshots taken
 * before an action tell whether it made an undo step. Renumbering must touch just the chosen sale,
 * in a single step, and the edits in the fields must not reach the library before that.
 */
#include "testsupport/widgets/SheetTestSupport.h"

#include "Quillmarsh/sheets/RenumberSheet.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Adds one lot per number and returns the sale's id. A second call makes a second sale of the same
// name, told apart by id alone.
QUuid saleWith(AppRig& rig, const QStringList& numbers)
{
    const QUuid sale = rig.books().sale(QStringLiteral("Spring")).id;
    for (const QString& number : numbers)
        rig.books().lot(sale, number);
    return sale;
}

// The numbers come in the order lotsInSale() gives, which is the order renumbering follows; it
// takes the locale, so the model's own is passed.
QStringList numbersOf(const AppModel& model, const QUuid& sale)
{
    QStringList numbers;
    for (const Lot& lot : model.library().lotsInSale(sale, model.locale()))
        numbers << lot.lotNumber;
    return numbers;
}

} // namespace

class RenumberSheetTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data to fill the table for the slot of the same name, once
    // per row, and doesn't count it as a test.
    void previewShowsTheFirstNumbers_data();
    void previewShowsTheFirstNumbers();
    void defaultsAndTheButton_data();
    void defaultsAndTheButton();
    void renumberIsOneStepThatUndoes();
    void numbersAlreadySoMakeNoStep();
    void escapeChangesNothing();
    void textsAreInTheTable();
};

void RenumberSheetTest::previewShowsTheFirstNumbers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("preview");
    // Without lots the preview is empty, whatever the start value.
    QTest::newRow("no lots") << 0 << 1 << 1 << "" << "";
    // Four numbers are the most the preview lists; the ellipsis appears from the fifth lot on, as
    // the next row shows.
    QTest::newRow("four") << 4 << 1 << 1 << "" << "1, 2, 3, 4";
    QTest::newRow("five") << 5 << 1 << 1 << "" << "1, 2, 3, 4, …";
    // The fourth number is 100 + 3 × 10 = 130; two more lots are left, so the ellipsis follows.
    QTest::newRow("prefix and step") << 6 << 100 << 10 << "A-" << "A-100, A-110, A-120, A-130, …";
    QTest::newRow("from 0") << 2 << 0 << 1 << "" << "0, 1";
    // 99999 is the highest start the field takes, but the numbers counted from it may go beyond:
    // 99999 + 2 = 100001.
    QTest::newRow("past 99999") << 3 << 99999 << 1 << "" << "99999, 100000, 100001";
    QTest::newRow("blanks as typed") << 1 << 1 << 1 << " B " << " B 1";
}

void RenumberSheetTest::previewShowsTheFirstNumbers()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(QString, prefix);
    QFETCH(QString, preview);
    QCOMPARE(RenumberSheet::previewText(count, start, step, prefix), preview);

    // The sheet shows the same for a sale with that many lots.
    AppRig rig;
    AppModel& model = rig.make();
    QStringList numbers;
    for (int i = 0; i < count; ++i)
        numbers << QString::number(i * 3 + 1);
    RenumberSheet sheet(saleWith(rig, numbers), model);
    sheet.startField()->setValue(start);
    sheet.stepField()->setValue(step);
    // Typing into an empty field leaves just the prefix; an empty prefix sends no keys.
    QTest::keyClicks(sheet.prefixField(), prefix);
    QCOMPARE(sheet.preview()->text(), preview);
}

void RenumberSheetTest::defaultsAndTheButton_data()
{
    QTest::addColumn<QStringList>("lots");
    QTest::addColumn<QString>("explanation");
    QTest::addColumn<bool>("enabled");
    // Zero takes the plural sentence, and only a single lot has a wording of its own, without the
    // part about order and gaps.
    QTest::newRow("none") << QStringList() << "Numbers all 0 lots again in their current order, which closes gaps "
                                              "and turns 27A into a whole number."
                          << false;
    // A lot numbered 7 becomes 1, so even this row changes the library, as the checks after Return
    // expect of an enabled button.
    QTest::newRow("one") << QStringList{"7"}
                         << "Numbers the 1 lot again, which turns a number such as 27A into a whole number." << true;
    QTest::newRow("four") << QStringList{"1", "2", "2A", "5"}
                          << "Numbers all 4 lots again in their current order, which closes gaps and turns 27A "
                             "into a whole number."
                          << true;
}

void RenumberSheetTest::defaultsAndTheButton()
{
    QFETCH(QStringList, lots);
    QFETCH(QString, explanation);
    QFETCH(bool, enabled);
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = saleWith(rig, lots);
    // Lots of another sale and of intake don't count.
    saleWith(rig, {"1", "2"});
    // No sale and an empty number make this an intake lot.
    rig.books().lot(std::nullopt, QString());
    RenumberSheet sheet(sale, model);
    QCOMPARE(sheet.startField()->value(), 1);
    QCOMPARE(sheet.stepField()->value(), 1);
    QCOMPARE(sheet.prefixField()->text(), QString());
    QCOMPARE(sheet.prefixField()->placeholderText(), QStringLiteral("e.g. A-"));
    // A spin box's text() includes its prefix, so the label "Start at" is part of the field while
    // value() stays 1.
    QCOMPARE(sheet.startField()->text(), QStringLiteral("Start at 1"));
    QCOMPARE(sheet.stepField()->text(), QStringLiteral("Step 1"));
    QCOMPARE(sheet.startField()->minimum(), 0);
    QCOMPARE(sheet.startField()->maximum(), 99999);
    QCOMPARE(sheet.stepField()->minimum(), 1);
    QCOMPARE(sheet.stepField()->maximum(), 100);
    QCOMPARE(sheet.explanation()->text(), explanation);
    QCOMPARE(sheet.renumberButton()->isEnabled(), enabled);
    QVERIFY(sheet.renumberButton()->isDefault());

    // Return renumbers only while the button is enabled.
    QVERIFY(present(sheet));
    // The snapshot comes after the other sale and the intake lot were added, so only the Return
    // key can break it.
    const Untouched before{rig};
    // Return in the prefix field goes on to the default button. With no lots that button is
    // disabled: the sheet stays open, nothing changes and no toast appears.
    QTest::keyClick(sheet.prefixField(), Qt::Key_Return);
    QCOMPARE(sheet.isVisible(), !enabled);
    QCOMPARE(before.stillSo(), !enabled);
    QCOMPARE(model.toast(), enabled ? std::optional<QString>("Lots renumbered") : std::nullopt);
}

void RenumberSheetTest::renumberIsOneStepThatUndoes()
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = saleWith(rig, {"1", "2", "2A", "5"});
    const QUuid other = saleWith(rig, {"3", "3A"});
    // Keeps the library and the number of undo steps, for the comparisons after the button and
    // after the undo.
    const Untouched before{rig};

    RenumberSheet sheet(sale, model);
    QVERIFY(present(sheet));
    sheet.renumberButton()->click();
    // The order stays and the gaps close: 1 and 2 keep their numbers, 2A becomes 3 and 5 becomes
    // 4. The other sale keeps its 3A.
    QCOMPARE(numbersOf(model, sale), QStringList({"1", "2", "3", "4"}));
    QCOMPARE(numbersOf(model, other), QStringList({"3", "3A"}));
    QCOMPARE(rig.undo.count(), before.steps + 1);
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Renumber Lots"));
    QCOMPARE(model.toast(), std::optional<QString>("Lots renumbered"));
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    rig.undo.undo();
    // Compares the whole library, so a change to anything besides the numbers would also have to
    // be taken back.
    QVERIFY(model.library() == before.library);
    QCOMPARE(numbersOf(model, sale), QStringList({"1", "2", "2A", "5"}));

    // Start, step and a prefix trimmed of its blanks; the preview keeps them.
    RenumberSheet again(sale, model);
    // A new sheet starts from the defaults again and carries nothing over from the one before.
    QCOMPARE(again.startField()->value(), 1);
    again.startField()->setValue(100);
    again.stepField()->setValue(10);
    QTest::keyClicks(again.prefixField(), QStringLiteral("  A- "));
    // The numbers are joined by a comma and a blank, and the prefix adds its own two blanks in
    // front, hence three after each comma.
    QCOMPARE(again.preview()->text(), QStringLiteral("  A- 100,   A- 110,   A- 120,   A- 130"));
    again.renumberButton()->click();
    QCOMPARE(numbersOf(model, sale), QStringList({"A-100", "A-110", "A-120", "A-130"}));
}

void RenumberSheetTest::numbersAlreadySoMakeNoStep()
{
    AppRig rig;
    AppModel& model = rig.make();
    // With start 1 and step 1 these lots get the numbers they already have. That must leave the
    // undo stack alone, though the sheet still closes and reports success.
    const QUuid sale = saleWith(rig, {"1", "2", "3"});
    const Untouched before{rig};
    RenumberSheet sheet(sale, model);
    QVERIFY(present(sheet));
    sheet.renumberButton()->click();
    QVERIFY(before.stillSo());
    QCOMPARE(model.toast(), std::optional<QString>("Lots renumbered"));
    QVERIFY(!sheet.isVisible());
}

void RenumberSheetTest::escapeChangesNothing()
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = saleWith(rig, {"1", "2A"});
    const Untouched before{rig};
    RenumberSheet sheet(sale, model);
    QVERIFY(present(sheet));
    // Both edits would give new numbers (B40, B41) if they were applied, so an Escape that applied
    // them would be noticed.
    sheet.startField()->setValue(40);
    QTest::keyClicks(sheet.prefixField(), QStringLiteral("B"));
    QVERIFY(escaped(sheet));
    QVERIFY(before.stillSo());
    QVERIFY(!model.toast());
}

void RenumberSheetTest::textsAreInTheTable()
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = saleWith(rig, {"1", "2"});
    // Pressing the button inside the lambda brings in the toast's text too, not only what the open
    // sheet shows.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [&] {
        RenumberSheet sheet(sale, model);
        sheet.renumberButton()->click();
    });
    QCOMPARE(missing, QStringList());
}

SCREENS_TEST_MAIN(RenumberSheetTest)
#include "tst_renumbersheet.moc"
