/*
 * Drives a lot's editing form with key presses and clicks, and after each action compares what the
 * form shows with what the library holds. Most tests build a fresh EditorRig, change its lot first
 * where needed, and then call open(); input() finds a field by its title and stored() reads the
 * lot back from the library. Changes made past the form, through SaleActions or the undo stack,
 * are followed by settle() before the form is looked at. Typing is expected to write straight to
 * the library without adding undo steps, and several tests count the steps to hold that.
 */
#include "testsupport/widgets/EditorRig.h"

#include "Quillmarsh/lots/LotResultSection.h"
#include "Quillmarsh/lots/QuantityStepper.h"
#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/AmountRow.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/PercentField.h"
#include "Quillmarsh/shell/StyledText.h"

#include "testsupport/widgets/ToolTips.h"

#include "QuillmarshKit/files/LibraryFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// These sentences are also the keys by which rig.warning() and rig.warns() find a warning, so a
// change of wording in the form has to be made here as well.
const QString lotNumberWarning = QStringLiteral("LiveAuctioneers takes lot numbers up to 10 characters.");
const QString descriptionWarning = QStringLiteral("Proxibid takes descriptions up to 5,000 characters.");
const QString estimatesWarning = QStringLiteral("The low estimate is higher than the high estimate.");
const QString startPriceWarning = QStringLiteral("LiveAuctioneers needs the start price at or below the low estimate.");

// `count` user-perceived characters of two code points each.
QString accented(int count) { return QStringLiteral("e\u0301").repeated(count); }

// Finds the counter by the end of its text, because the numbers in front change with the title.
// The result is null when no text ends that way, and the callers read it without a further check
// once the form is open.
StyledText* titleCounter(const EditorRig& rig)
{
    for (StyledText* text : rig.editor->findChildren<StyledText*>())
        if (text->text().endsWith(QStringLiteral(" characters for LiveAuctioneers")))
            return text;
    return nullptr;
}

// Takes the expected value from text, so that 1200.125 never passes through a floating-point
// literal. The optional result compares directly with the lot's optional amounts.
std::optional<Decimal> amount(const char* text)
{
    if (!*text)
        return std::nullopt;
    return Decimal::fromText(text);
}

} // namespace

// Qt Test runs the private slots one after another and takes a slot whose name ends in _data as
// the table for the slot without that ending. The two names have to stay in step, or the QFETCH
// calls find no data.
class LotEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void textLimitsWarnAtTheirThresholds_data();
    void textLimitsWarnAtTheirThresholds();
    void titleCounterTurnsAmberAtFifty_data();
    void titleCounterTurnsAmberAtFifty();
    void estimateWarnings_data();
    void estimateWarnings();
    void typingWritesWithoutAStepAndKeepsTheForm();
    void focusedFieldIsNeverRewritten();
    void valuesAreStoredAsTyped();
    void writesToALotThatUndoRemovedChangeNothing();
    void dimensionsShowTheirTitles();
    void quantityOutsideItsRangeIsRefusedNotWrittenBack();
    void storedValuesWithoutAChoiceShowBlankAndStay();
    void consignorPicker();
    void otherChargeAndOwnRate();
    void intakeLotHasNoNumberOrResult();
    void deleteLotAsksNothingAndUndoBringsItBack();
    void missingLotShowsNothing();
    void readOnlyLibraryEditsInMemoryOnly();
    void textsAreInTheTable();
};

void LotEditorTest::textLimitsWarnAtTheirThresholds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("shown");

    // Each limit is tried at the last length it allows and at the next one, in plain letters and
    // in accented() text. Ten accented characters are 20 UTF-16 units, so a count by
    // QString::size() would already warn in the third row.
    QTest::newRow("lot number of 10") << "Lot number" << "1234567890" << lotNumberWarning << false;
    QTest::newRow("lot number of 11") << "Lot number" << "1234567890A" << lotNumberWarning << true;
    QTest::newRow("lot number of 10 accented") << "Lot number" << accented(10) << lotNumberWarning << false;
    QTest::newRow("lot number of 11 accented") << "Lot number" << accented(11) << lotNumberWarning << true;
    QTest::newRow("description of 5,000") << "Description" << QString(5000, u'x') << descriptionWarning << false;
    QTest::newRow("description of 5,001") << "Description" << QString(5001, u'x') << descriptionWarning << true;
    QTest::newRow("description of 5,000 accented") << "Description" << accented(5000) << descriptionWarning << false;
    QTest::newRow("description of 5,001 accented") << "Description" << accented(5001) << descriptionWarning << true;
}

void LotEditorTest::textLimitsWarnAtTheirThresholds()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, warning);
    QFETCH(bool, shown);

    EditorRig rig;
    QVERIFY(rig.open());
    // The warning has to exist while it is still hidden. Without this line a misspelt sentence
    // would pass in the rows that expect no warning, since a warning that isn't found isn't shown
    // either.
    QVERIFY(rig.warning(warning));
    QVERIFY(!rig.warns(warning));
    // The type of the field picks the branch: the lot number is a QLineEdit, while the description
    // is a QPlainTextEdit, so this lookup comes back null for it.
    if (auto* line = rig.input<QLineEdit>(field)) {
        typeOver(line, text);
        QCOMPARE(rig.stored()->lotNumber, text);
    } else {
        auto* editor = rig.input<QPlainTextEdit>(field);
        QVERIFY(editor);
        editor->setFocus();
        editor->setPlainText(text); // as pasted
        rig.settle();
        QCOMPARE(rig.stored()->description, text);
    }
    QCOMPARE(rig.warns(warning), shown);
}

void LotEditorTest::titleCounterTurnsAmberAtFifty_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<bool>("amber");

    // 49 is the last length without amber. 49 accented characters are 98 UTF-16 units and still
    // count as 49, and the row of 80 shows that the count runs on past the limit while the title
    // is stored whole.
    QTest::newRow("empty") << "" << "0 of 49 characters for LiveAuctioneers" << false;
    QTest::newRow("12") << "Tiffany lamp" << "12 of 49 characters for LiveAuctioneers" << false;
    QTest::newRow("49 accented") << accented(49) << "49 of 49 characters for LiveAuctioneers" << false;
    QTest::newRow("50 accented") << accented(50) << "50 of 49 characters for LiveAuctioneers" << true;
    QTest::newRow("80") << QString(80, u'a') << "80 of 49 characters for LiveAuctioneers" << true;
}

void LotEditorTest::titleCounterTurnsAmberAtFifty()
{
    QFETCH(QString, title);
    QFETCH(QString, counter);
    QFETCH(bool, amber);

    EditorRig rig;
    QVERIFY(rig.open());
    typeOver(rig.input<QLineEdit>(QStringLiteral("Title")), title);
    QCOMPARE(rig.stored()->title, title);
    StyledText* line = titleCounter(rig);
    QVERIFY(rig.shows(line));
    QCOMPARE(line->text(), counter);
    // Two comparisons, so that a third tone can't slip through: it would fail this one when amber
    // is expected and the next one when it isn't.
    QCOMPARE(line->tone().kind == Tone::Kind::tint && line->tone().tint == Palette::amber(), amber);
    QCOMPARE(line->tone().kind == Tone::Kind::secondary, !amber);
    // The counter is the only word on a long title.
    QVERIFY(rig.editor->findChildren<InlineWarning*>().size() == 4);
    // The size check above keeps this loop from passing over an empty list. All four warnings stay
    // hidden even with 80 characters in the title.
    for (InlineWarning* warning : rig.editor->findChildren<InlineWarning*>())
        QVERIFY(!rig.shows(warning));
}

void LotEditorTest::estimateWarnings_data()
{
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<bool>("startAbove");

    // An empty string leaves the field without an amount. Equal values are allowed by both rules,
    // so only something above the limit warns: in the last but one row a start of 100.01 is just
    // over the low estimate of 100, and that low is also over the high of 80. "eighty" can't be
    // read, so no high estimate is stored and the low of 100 has nothing to be compared with.
    QTest::newRow("low above high") << "100" << "80" << "" << true << false;
    QTest::newRow("equal estimates") << "100" << "100" << "" << false << false;
    QTest::newRow("start above low") << "100" << "" << "120" << false << true;
    QTest::newRow("start equal to low") << "100" << "" << "100" << false << false;
    QTest::newRow("start without low") << "" << "80" << "120" << false << false;
    QTest::newRow("both") << "100" << "80" << "100.01" << true << true;
    QTest::newRow("unreadable high stores nothing") << "100" << "eighty" << "" << false << false;
}

void LotEditorTest::estimateWarnings()
{
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(QString, start);
    QFETCH(bool, reversed);
    QFETCH(bool, startAbove);

    EditorRig rig;
    QVERIFY(rig.open());
    typeOver(rig.input<MoneyField>(QStringLiteral("Low estimate")), low);
    typeOver(rig.input<MoneyField>(QStringLiteral("High estimate")), high);
    typeOver(rig.input<MoneyField>(QStringLiteral("Start price")), start);
    QCOMPARE(rig.warns(estimatesWarning), reversed);
    QCOMPARE(rig.warns(startPriceWarning), startAbove);
    // Only a row that raises both warnings can show their order: the one about the estimates
    // stands above the one about the start price.
    if (reversed && startAbove) {
        QWidget* first = rig.warning(estimatesWarning);
        QVERIFY(first->y() < rig.warning(startPriceWarning)->y());
        // Wrapped in the narrow pane, each takes its lines' height and no more.
        for (QWidget* line : {first, static_cast<QWidget*>(rig.warning(startPriceWarning))})
            QCOMPARE(line->height(), line->heightForWidth(line->width()));
    }

    // Emptying a field removes the amount and every warning built on it.
    typeOver(rig.input<MoneyField>(QStringLiteral("Low estimate")), QString());
    QCOMPARE(rig.stored()->lowEstimate, std::nullopt);
    // Both rules compare with the low estimate, so both warnings must be gone in every row, even
    // where the high estimate or the start price is still filled in.
    QVERIFY(!rig.warns(estimatesWarning));
    QVERIFY(!rig.warns(startPriceWarning));
}

void LotEditorTest::typingWritesWithoutAStepAndKeepsTheForm()
{
    EditorRig rig;
    rig.fixedNow = at(2026, 5, 1, 9);
    QVERIFY(rig.open());
    const int steps = rig.undo.count();
    QLineEdit* title = rig.input<QLineEdit>(QStringLiteral("Title"));
    // Kept as pointers and compared after the typing. A form that was torn down and built again
    // would hold other widgets, and the focus and the cursor would be lost with the old ones.
    const QList<QWidget*> widgets = rig.editor->findChildren<QWidget*>();
    // Lets a save left over from the setup fall due and then removes the file, so that a library
    // file found further down can only have been written because of the typing.
    rig.clock.advance(AppModel::saveDelay);
    QFile::remove(rig.libraryPath());
    QSignalSpy notices(&rig.model, &AppModel::recordsChanged);

    title->setFocus();
    QTest::keyClicks(title, QStringLiteral("Vase"));
    rig.settle();
    QCOMPARE(rig.stored()->title, QStringLiteral("Vase"));
    QCOMPARE(rig.stored()->modified, at(2026, 5, 1, 9));
    // Four keys make four notices, one for each letter, and the last one names this lot alone. The
    // undo stack stays as long as it was.
    QCOMPARE(notices.size(), 4);
    QCOMPARE(notices.last().first().value<LibraryChange>().lots.changed, QSet<QUuid>{rig.lot.id});
    QCOMPARE(rig.undo.count(), steps);
    // The same form, the field still focused with the cursor where it was.
    QCOMPARE(rig.editor->findChildren<QWidget*>(), widgets);
    QVERIFY(title->hasFocus());
    QCOMPARE(title->cursorPosition(), 4);
    QCOMPARE(titleCounter(rig)->text(), QStringLiteral("4 of 49 characters for LiveAuctioneers"));

    // Saved after the usual pause; typing what is stored changes nothing.
    rig.clock.advance(AppModel::saveDelay);
    QVERIFY(rig.libraryWritten());
    // The clock moves on by an hour so that a needless write would show in the modified time.
    // Replacing "Vase" by "Vase" has to leave both the number of notices and the nine o'clock
    // stamp alone.
    rig.fixedNow = at(2026, 5, 1, 10);
    title->selectAll();
    title->insert(QStringLiteral("Vase")); // pasted over itself
    QCOMPARE(notices.size(), 4);
    QCOMPARE(rig.stored()->modified, at(2026, 5, 1, 9));
}

void LotEditorTest::focusedFieldIsNeverRewritten()
{
    EditorRig rig;
    QVERIFY(rig.open());
    QLineEdit* title = rig.input<QLineEdit>(QStringLiteral("Title"));
    MoneyField* reserve = rig.input<MoneyField>(QStringLiteral("Reserve"));
    QPlainTextEdit* notes = rig.input<QPlainTextEdit>(QStringLiteral("Internal notes"));
    typeOver(title, QStringLiteral("Vase"));

    // Changed elsewhere (another window, an undo) while the user types.
    SaleActions(rig.model).updateLot(rig.lot.id, [](Lot& lot) {
        lot.title = QStringLiteral("Bowl");
        lot.notes = QStringLiteral("From the attic");
        lot.reserve = Decimal(50);
    });
    rig.settle();
    // Only the field with the focus is held back. The library already says "Bowl", yet the title
    // keeps "Vase", while the notes and the reserve have no focus and take their new values at
    // once.
    QCOMPARE(title->text(), QStringLiteral("Vase"));
    QCOMPARE(notes->toPlainText(), QStringLiteral("From the attic"));
    QCOMPARE(reserve->text(), QStringLiteral("50"));

    // Left, it shows the library again; nothing was written back.
    reserve->setFocus();
    rig.settle();
    QCOMPARE(title->text(), QStringLiteral("Bowl"));
    QCOMPARE(rig.stored()->title, QStringLiteral("Bowl"));
    // The reserve shows 50 when it gets the focus, and the typed 0 makes that 500. The change to
    // 75 from outside then has to wait: the field goes on showing 500 until the focus moves to the
    // title, and only then reads 75.
    QTest::keyClicks(reserve, QStringLiteral("0"));
    SaleActions(rig.model).updateLot(rig.lot.id, [](Lot& lot) { lot.reserve = Decimal(75); });
    rig.settle();
    QCOMPARE(reserve->text(), QStringLiteral("500"));
    title->setFocus();
    rig.settle();
    QCOMPARE(reserve->text(), QStringLiteral("75"));
}

void LotEditorTest::valuesAreStoredAsTyped()
{
    EditorRig rig([](Lot& lot) {
        lot.reserve = Decimal(300);
        lot.shippingCharge = Decimal(25);
    });
    QVERIFY(rig.open());

    // Text is stored untrimmed: the spaces around the lot number stay, as do the leading spaces
    // and the closing line break of the description below.
    typeOver(rig.input<QLineEdit>(QStringLiteral("Lot number")), QStringLiteral(" 27a "));
    QCOMPARE(rig.stored()->lotNumber, QStringLiteral(" 27a "));
    auto* description = rig.input<QPlainTextEdit>(QStringLiteral("Description"));
    typeOver(description, QStringLiteral("  Two lines"));
    QTest::keyClick(description, Qt::Key_Return);
    QCOMPARE(rig.stored()->description, QStringLiteral("  Two lines\n"));
    MoneyField* low = rig.input<MoneyField>(QStringLiteral("Low estimate"));
    // The currency sign and the grouping comma are dropped on reading, but the third decimal is
    // kept, so the stored amount is 1200.125 and not rounded to cents.
    typeOver(low, QStringLiteral("$1,200.125"));
    QCOMPARE(rig.stored()->lowEstimate, amount("1200.125"));

    // An emptied reserve is no reserve; an emptied amount row is 0.
    typeOver(rig.input<MoneyField>(QStringLiteral("Reserve")), QString());
    QCOMPARE(rig.stored()->reserve, std::nullopt);
    typeOver(rig.input<MoneyField>(QStringLiteral("Shipping or handling")), QString());
    QCOMPARE(rig.stored()->shippingCharge, Decimal(0));

    // Text that is no amount stores nothing and says so.
    typeOver(low, QStringLiteral("-5"));
    // The refused text doesn't clear what was there: the amount from the last readable entry
    // stands.
    QCOMPARE(rig.stored()->lowEstimate, amount("1200.125"));
    QCOMPARE(shownToolTip(low), QStringLiteral("This isn’t a number, so it wasn’t saved."));
    // Here the comma is a decimal comma, as one digit follows it, so 12,5 is stored as 12.5. In
    // $1,200.125 above it separated the thousands.
    typeOver(rig.input<MoneyField>(QStringLiteral("Height")), QStringLiteral("12,5"));
    QCOMPARE(rig.stored()->height, amount("12.5"));
}

// Each dimension's title stands over its field, and stays its tooltip
// through text that is not saved.
void LotEditorTest::dimensionsShowTheirTitles()
{
    EditorRig rig;
    QVERIFY(rig.open());
    for (const QString title : {"Height", "Width", "Depth"}) {
        MoneyField* field = rig.input<MoneyField>(title);
        QVERIFY2(field, qPrintable(title));
        QLabel* label = nullptr;
        // The label is found by its buddy and not by its words, so this tests the link between
        // label and field as well, and the check of the text below says something of its own.
        for (QLabel* candidate : rig.editor->findChildren<QLabel*>())
            if (candidate->buddy() == field)
                label = candidate;
        QVERIFY2(label, qPrintable(title));
        QCOMPARE(label->text(), title);
        QVERIFY(rig.shows(label));
        // The label has to end above the top of the field and may stick out by at most one pixel
        // on either side.
        const QRect over = label->geometry();
        const QRect under = field->geometry();
        QVERIFY(over.bottom() < under.top());
        QVERIFY(over.left() >= under.left() - 1 && over.right() <= under.right() + 1);

        QCOMPARE(shownToolTip(field), title);
        // A refused text puts the message in place of the title, and the next amount that can be
        // read brings the title back.
        typeOver(field, QStringLiteral("abc"));
        QCOMPARE(shownToolTip(field), QStringLiteral("This isn’t a number, so it wasn’t saved."));
        typeOver(field, QStringLiteral("3"));
        QCOMPARE(shownToolTip(field), title);
    }
}

void LotEditorTest::writesToALotThatUndoRemovedChangeNothing()
{
    EditorRig rig;
    // The lot is made by an action of its own, so that there is an undo step which takes it away
    // again. The action leaves the new lot selected, and that is how the test learns its id.
    SaleActions(rig.model).newLot(rig.sale.id);
    const QUuid made = *rig.model.selectedLots().begin();
    QVERIFY(rig.open(made));
    QLineEdit* title = rig.input<QLineEdit>(QStringLiteral("Title"));
    QLineEdit* condition = rig.input<QLineEdit>(QStringLiteral("Condition"));
    // The condition is typed before the title so that the title is the field with the focus when
    // the undo comes. The condition can then show the fallback for a field that isn't in use.
    typeOver(condition, QStringLiteral("Chipped"));
    typeOver(title, QStringLiteral("Vase"));
    QCOMPARE(rig.model.library().lot(made)->title, QStringLiteral("Vase"));

    // Undo takes the lot away while its field still has the focus: the
    // form shows nothing, its inputs read their fallbacks, and the one
    // being typed in keeps its text.
    rig.undo.undo();
    rig.settle();
    QVERIFY(!rig.model.library().lot(made));
    QVERIFY(!rig.editor->widget()->isVisibleTo(&rig.window));
    QCOMPARE(condition->text(), QString());
    QCOMPARE(rig.input<QComboBox>(QStringLiteral("Unit"))->currentText(), QStringLiteral("in"));
    // A copy of the whole library, so that a write to any record would show and not just one to
    // this lot. The keys and the click that follow come from a form whose lot no longer exists.
    const Library before = rig.model.library();
    QSignalSpy notices(&rig.model, &AppModel::recordsChanged);
    QTest::keyClicks(title, QStringLiteral(" jar"));
    rig.editor->findChild<QCheckBox*>()->click();
    rig.settle();
    QCOMPARE(notices.size(), 0);
    QVERIFY(rig.model.library() == before);

    // Redo brings it back with what was typed, and the form with it.
    rig.undo.redo();
    rig.settle();
    // Redo restores the lot as it was when undo took it away, not as it was first made: the title
    // is "Vase" although typing it added no step. The " jar" typed in between is gone.
    QCOMPARE(rig.model.library().lot(made)->title, QStringLiteral("Vase"));
    QVERIFY(rig.editor->widget()->isVisibleTo(&rig.window));
}

void LotEditorTest::quantityOutsideItsRangeIsRefusedNotWrittenBack()
{
    EditorRig rig([](Lot& lot) { lot.quantity = 12000; }); // as an import may leave it
    // The spy is in place before the form opens, so a form that corrected the quantity while
    // showing it would be caught.
    QSignalSpy notices(&rig.model, &AppModel::recordsChanged);
    QVERIFY(rig.open());
    auto* quantity = rig.input<QuantityStepper>(QStringLiteral("Quantity"));
    QCOMPARE(quantity->value(), 12000);
    QCOMPARE(quantity->text(), QStringLiteral("12000"));
    QCOMPARE(notices.size(), 0);
    QCOMPARE(rig.stored()->quantity, 12000);

    // A step from there lands inside the range.
    quantity->setFocus();
    // Up from 12000 would lead further out of the range and does nothing. Down goes to 9999, the
    // top of the range, and not to 11999.
    QTest::keyClick(quantity, Qt::Key_Up);
    QCOMPARE(rig.stored()->quantity, 12000);
    QTest::keyClick(quantity, Qt::Key_Down);
    rig.settle();
    QCOMPARE(rig.stored()->quantity, 9999);
    QTest::keyClick(quantity, Qt::Key_Up);
    QCOMPARE(rig.stored()->quantity, 9999);

    // Typing beyond it is refused, not clamped.
    quantity->selectAll();
    QTest::keyClicks(quantity, QStringLiteral("12"));
    QCOMPARE(rig.stored()->quantity, 12);
    // The 3 and the 4 still fit and make 1234. The 5 would make 12345, which is over 9999, so that
    // key is dropped and neither the text nor the lot changes.
    QTest::keyClicks(quantity, QStringLiteral("345"));
    QCOMPARE(quantity->text(), QStringLiteral("1234"));
    QCOMPARE(rig.stored()->quantity, 1234);
    quantity->selectAll();
    // A 0 alone is below the range, so the stored 1234 stands until the next key makes a number
    // that is allowed. Down then stops at 1, the lower end.
    QTest::keyClicks(quantity, QStringLiteral("0"));
    QCOMPARE(rig.stored()->quantity, 1234);
    QTest::keyClicks(quantity, QStringLiteral("1"));
    QCOMPARE(rig.stored()->quantity, 1);
    QTest::keyClick(quantity, Qt::Key_Down);
    QCOMPARE(rig.stored()->quantity, 1);
}

void LotEditorTest::storedValuesWithoutAChoiceShowBlankAndStay()
{
    // An id that no consignor has, as opposed to no consignor at all: the picker has to stay blank
    // for it and must not fall back to "None".
    const QUuid gone = QUuid::createUuid();
    EditorRig rig([&](Lot& lot) {
        lot.dimensionUnit = QStringLiteral("mm");
        lot.weightUnit = QStringLiteral("kg");
        lot.consignorID = gone;
    });
    rig.books().consignor(QStringLiteral("Ann Lee"), QStringLiteral("A1"));
    QSignalSpy notices(&rig.model, &AppModel::recordsChanged);
    QVERIFY(rig.open());
    auto* unit = rig.input<QComboBox>(QStringLiteral("Unit"));
    auto* weightUnit = rig.input<QComboBox>(QStringLiteral("Weight unit"));
    auto* consignor = rig.input<QComboBox>(QStringLiteral("Consignor"));
    QCOMPARE(itemsOf(unit), (QStringList{"in", "ft", "cm"}));
    QCOMPARE(itemsOf(weightUnit), (QStringList{"lb", "oz", "kg", "g"}));
    // An index of -1 is how a QComboBox shows nothing. "mm" is not among the units and gives a
    // blank box, while "kg" is one of the weight units and is shown. Opening the form must not
    // overwrite either of them, hence no notices.
    QCOMPARE(unit->currentIndex(), -1);
    QCOMPARE(weightUnit->currentText(), QStringLiteral("kg"));
    QCOMPARE(consignor->currentIndex(), -1);
    QCOMPARE(notices.size(), 0);

    // From a blank box Down goes to the first entry, "in". Picking a unit writes the unit alone
    // and leaves the unknown consignor id as it was.
    unit->setFocus();
    QTest::keyClick(unit, Qt::Key_Down); // the user picks
    QCOMPARE(rig.stored()->dimensionUnit, QStringLiteral("in"));
    QCOMPARE(rig.stored()->consignorID, gone);
}

void LotEditorTest::consignorPicker()
{
    EditorRig rig;
    const Consignor zoe = rig.books().consignor(QStringLiteral("Zoe Park"), QStringLiteral("Z9"));
    const Consignor ann = rig.books().consignor(QString(), QStringLiteral("A1"), [](Consignor& c) {
        c.company = QStringLiteral("Ann’s Antiques");
    });
    rig.books().consignor(QStringLiteral("Bob"));
    QVERIFY(rig.open());
    auto* picker = rig.input<QComboBox>(QStringLiteral("Consignor"));
    // The entries are ordered by the shown name and not by when they were made, with "None" in
    // front. A consignor without a name goes by the company, and the code in brackets is left out
    // where there is none, as for Bob.
    QCOMPARE(itemsOf(picker), (QStringList{"None", "Ann’s Antiques (A1)", "Bob", "Zoe Park (Z9)"}));
    QCOMPARE(picker->currentIndex(), 0);

    picker->setFocus();
    // End picks the last entry, Zoe, and Home picks "None", which removes the id from the lot
    // instead of storing an empty one.
    QTest::keyClick(picker, Qt::Key_End);
    QCOMPARE(rig.stored()->consignorID, zoe.id);
    QTest::keyClick(picker, Qt::Key_Home);
    QCOMPARE(rig.stored()->consignorID, std::nullopt);

    // A new consignor and a new name show up in place.
    SaleActions(rig.model).updateLot(rig.lot.id, [&](Lot& lot) { lot.consignorID = ann.id; });
    // Once there is a name it takes the place of the company, so the open picker has to relabel
    // the entry that is currently chosen and keep it chosen.
    ConsignorActions(rig.model).updateConsignor(ann.id, [](Consignor& c) { c.name = QStringLiteral("Ann Lee"); });
    rig.settle();
    QCOMPARE(itemsOf(picker), (QStringList{"None", "Ann Lee (A1)", "Bob", "Zoe Park (Z9)"}));
    QCOMPARE(picker->currentText(), QStringLiteral("Ann Lee (A1)"));
}

void LotEditorTest::otherChargeAndOwnRate()
{
    // The label is set while there is no other charge, so its field starts hidden with text in it.
    // A charge of 15 reveals that text, and a charge of 0 hides it again without erasing it.
    EditorRig rig([](Lot& lot) { lot.otherChargeLabel = QStringLiteral("Restoration"); });
    QVERIFY(rig.open());
    QLineEdit* what = rig.input<QLineEdit>(QStringLiteral("What it’s for"));
    QVERIFY(!rig.shows(what));
    MoneyField* other = rig.input<MoneyField>(QStringLiteral("Other charge"));
    // Compared at the very end: neither the typing nor the clicks on the checkbox in this test may
    // add an undo step.
    const int steps = rig.undo.count();
    typeOver(other, QStringLiteral("15"));
    QCOMPARE(rig.stored()->otherCharge, Decimal(15));
    QVERIFY(rig.shows(what));
    QCOMPARE(what->text(), QStringLiteral("Restoration"));
    typeOver(other, QStringLiteral("0"));
    QVERIFY(!rig.shows(what));
    QCOMPARE(rig.stored()->otherChargeLabel, QStringLiteral("Restoration"));

    QCheckBox* own = rig.editor->findChild<QCheckBox*>();
    QCOMPARE(own->text(), QStringLiteral("Own commission rate for this lot"));
    PercentField* rate = rig.editor->findChild<PercentField*>();
    QVERIFY(!rig.shows(rate));
    own->click();
    rig.settle();
    QCOMPARE(rig.stored()->commissionOverride, Decimal(20));
    QVERIFY(rig.shows(rate));
    QCOMPARE(rate->field()->text(), QStringLiteral("20"));
    QCOMPARE(rate->title(), QStringLiteral("Commission for this lot"));

    typeOver(rate->field(), QStringLiteral("12.5"));
    QCOMPARE(rig.stored()->commissionOverride, amount("12.5"));
    // Emptied, the field keeps an override of 0; only the toggle removes it.
    typeOver(rate->field(), QString());
    QCOMPARE(rig.stored()->commissionOverride, Decimal(0));
    QVERIFY(own->isChecked());
    own->click();
    rig.settle();
    QCOMPARE(rig.stored()->commissionOverride, std::nullopt);
    QVERIFY(!rig.shows(rate));
    // Switched on again, the rate starts from 20 as it did the first time. The 0 it held before it
    // was switched off is not remembered.
    own->click();
    rig.settle();
    QCOMPARE(rig.stored()->commissionOverride, Decimal(20));

    // Turned on while the lot has an override (given elsewhere since the
    // form was drawn), it keeps that one.
    own->click();
    rig.settle();
    // No settle() follows, so the box is still drawn as off when the click comes. The click has to
    // look at the lot in the library, where it finds 30, and must not put 20 over it.
    SaleActions(rig.model).updateLot(rig.lot.id, [](Lot& lot) { lot.commissionOverride = Decimal(30); });
    own->click();
    QCOMPARE(rig.stored()->commissionOverride, Decimal(30));
    QCOMPARE(rig.undo.count(), steps);
}

void LotEditorTest::intakeLotHasNoNumberOrResult()
{
    EditorRig rig;
    // The lot belongs to no sale and carries a number of 12 characters, over the limit of 10. The
    // warning would be due, so its absence shows that it is hidden together with its field.
    const Lot intake = rig.books().lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, std::nullopt,
                                       [](Lot& lot) { lot.lotNumber = QStringLiteral("123456789012"); });
    QVERIFY(rig.open(intake.id));
    QVERIFY(!rig.shows(rig.input<QLineEdit>(QStringLiteral("Lot number"))));
    QVERIFY(!rig.warns(lotNumberWarning));
    QVERIFY(!rig.shows(rig.editor->findChild<LotResultSection*>()));
    QVERIFY(rig.shows(rig.input<QLineEdit>(QStringLiteral("Title"))));
    QVERIFY(rig.shows(rig.input<QPlainTextEdit>(QStringLiteral("Internal notes"))));

    // Moved into a sale, it gains both at once.
    SaleActions(rig.model).moveLots({intake.id}, rig.sale.id);
    rig.settle();
    QVERIFY(rig.shows(rig.input<QLineEdit>(QStringLiteral("Lot number"))));
    QVERIFY(rig.shows(rig.editor->findChild<LotResultSection*>()));
}

void LotEditorTest::deleteLotAsksNothingAndUndoBringsItBack()
{
    EditorRig rig([](Lot& lot) {
        lot.title = QStringLiteral("Vase");
        lot.photos = {QUuid::createUuid()};
        lot.status = LotStatus::sold;
        lot.hammer = Decimal(90);
    });
    QVERIFY(rig.open());
    // The lot is selected so that the test can see the deletion take it out of the selection too.
    rig.model.setSelectedLots({rig.lot.id});
    // A full copy, so that the undo is checked on the whole lot, including the photo id, the
    // status and the hammer price set above.
    const Lot before = *rig.stored();
    QPushButton* remove = nullptr;
    for (QPushButton* button : rig.editor->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Delete Lot"))
            remove = button;
    QVERIFY(remove);
    remove->click();
    rig.settle();
    QVERIFY(!rig.stored());
    QVERIFY(rig.model.selectedLots().isEmpty());
    QVERIFY(rig.ui.questions.isEmpty());
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Delete Lot"));
    // The form isn't closed, it only shows nothing. The same one shows the lot again after the
    // undo below.
    QVERIFY(!rig.editor->widget()->isVisibleTo(&rig.window));

    rig.undo.undo();
    rig.settle();
    QVERIFY(rig.stored() && *rig.stored() == before);
    QCOMPARE(rig.input<QLineEdit>(QStringLiteral("Title"))->text(), QStringLiteral("Vase"));
}

void LotEditorTest::missingLotShowsNothing()
{
    EditorRig rig;
    // The id belongs to no lot. Opening the form still succeeds, its content stays hidden, and the
    // model reports no problem.
    QVERIFY(rig.open(QUuid::createUuid()));
    QVERIFY(!rig.editor->widget()->isVisibleTo(&rig.window));
    QCOMPARE(rig.model.problem(), std::nullopt);
}

void LotEditorTest::readOnlyLibraryEditsInMemoryOnly()
{
    // A library saved by a newer version: read-only for the session.
    AppRig rig;
    // The file has to be in place before the model is made and loads it, which is why this test
    // starts from AppRig and puts up the window and the editor by hand.
    AppRig::writeFile(rig.libraryPath(), R"({"version": 2, "lots": []})");
    const QByteArray file = AppRig::readFile(rig.libraryPath());
    AppModel& model = rig.make();
    model.loadLibrary();
    QVERIFY(model.readOnly());
    const Sale sale = rig.books().sale(QStringLiteral("Spring Sale"));
    const Lot lot = rig.books().lot(sale.id, QStringLiteral("1"));

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // The layout hands the editor over to the window. The window is declared after the rig and so
    // is destroyed first, which keeps the editor from outliving the model it works on.
    auto* editor = new LotEditor(model, lot.id);
    layout->addWidget(editor);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    EditorRig::settle();
    QLineEdit* title = nullptr;
    for (QLineEdit* line : editor->findChildren<QLineEdit*>())
        if (line->accessibleName() == QStringLiteral("Title"))
            title = line;
    typeOver(title, QStringLiteral("Vase"));
    QCOMPARE(model.library().lot(lot.id)->title, QStringLiteral("Vase"));
    // Both ways to save are tried, the timed one with twice its delay and then a direct saveNow().
    // The file must still hold the same bytes, though the title did change in memory.
    rig.clock.advance(AppModel::saveDelay * 2);
    model.saveNow();
    QCOMPARE(AppRig::readFile(rig.libraryPath()), file);
}

void LotEditorTest::textsAreInTheTable()
{
    // The lot is set up so that parts shown only in some states turn up too: a hammer price of 500
    // under a reserve of 800, another charge and an own rate. Then the status turns to passed in
    // the open form. A text that appears only in some further state needs that state added here,
    // or the test won't come across it.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        EditorRig rig([](Lot& lot) {
            lot.status = LotStatus::sold;
            lot.hammer = Decimal(500);
            lot.reserve = Decimal(800);
            lot.otherCharge = Decimal(10);
            lot.commissionOverride = Decimal(10);
        });
        rig.open();
        SaleActions(rig.model).updateLot(rig.lot.id, [](Lot& lot) { lot.status = LotStatus::passed; });
        rig.settle();
    });
    QCOMPARE(missing, QStringList());
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the output of
// moc has to be included after it.
SCREENS_TEST_MAIN(LotEditorTest)
#include "tst_loteditor.moc"
