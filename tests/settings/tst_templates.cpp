/*
 * Drives the template sheet and its editor the way a user would, by clicks, key presses and picks,
 * and checks that the model's library ends up with the right data. An edit goes from a cell widget
 * into the editor's working copy and from there into the stored template, which the tests look up
 * again by id. Edits, new templates and copies are stored without an undo step, while a deletion
 * is exactly one. Changes also travel back, from library to list and editor, partly through the
 * event loop, so those checks wait with the QTRY macros. Tests build their own rig and share no
 * state.
 */
#include "testsupport/widgets/SheetTestSupport.h"

#include "Quillmarsh/model/TemplateActions.h"
#include "Quillmarsh/settings/PhotoStepper.h"
#include "Quillmarsh/settings/TemplateEditor.h"
#include "Quillmarsh/settings/TemplatesView.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/WholeNumberField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Each call makes a new id, so two columns with the same header still count as different ones. The
// remaining values are photo number 1, no maximum length and not required.
ExportColumn column(const QString& header, LotField field = LotField::title)
{
    return ExportColumn{QUuid::createUuid(), header, field, 1, std::nullopt, false};
}

// An own template with columns A to D, stored as a setup step.
ExportTemplate ownTemplate(AppRig& rig, const QString& name = QStringLiteral("Mine"))
{
    ExportTemplate mine;
    mine.id = QUuid::createUuid();
    mine.name = name;
    mine.platform = ExportTemplate::Platform::custom;
    // Only B holds a photo file name, so row 1 is the one row whose photo number shows at first.
    // The tests address rows by these positions: A is 0, B 1, C 2, D 3.
    mine.columns = {column("A"), column("B", LotField::imageFile), column("C"), column("D")};
    rig.model->mutate(QStringLiteral("setup"), [&](Library& library) { library.templates.append(mine); });
    // The returned value carries the same ids as the stored one, which lets a test find the
    // template and its columns again after edits.
    return mine;
}

// The sheet on screen with an own template chosen, in its editor.
struct OpenOnOwn
{
    // The order of the members matters, because they are initialised from top to bottom: the model
    // needs the rig, the template must be stored before the view opens, and choosing it needs
    // both. Destruction runs the other way, so the view goes before the rig whose model it refers
    // to.
    AppRig rig;
    AppModel& model = rig.make();
    ExportTemplate mine = ownTemplate(rig);
    TemplatesView view{model};
    TemplateEditor* editor = chooseMine();

    // Runs as the initialiser of the last member, when the view and the template already exist.
    // QVERIFY can't be used in a function that returns a value, so failure is reported as null and
    // each test checks the editor first.
    TemplateEditor* chooseMine()
    {
        if (!present(view))
            return nullptr;
        view.select(mine.id);
        return view.editor();
    }
};

// Finds the template in the library as it is now, or gives null when the id is gone, which the
// deletion test relies on. The pointer leads into the library's own list, so look it up again
// after an edit instead of keeping it.
const ExportTemplate* stored(const AppModel& model, const QUuid& id)
{
    for (const ExportTemplate& candidate : model.library().templates)
        if (candidate.id == id)
            return &candidate;
    return nullptr;
}

// Flattens the two levels of the tree into one list of strings: a section gets a leading #, a row
// with an icon a padlock, a selected row a star. With three built-in templates the sections sit at
// 0 and 4, so the own templates start at 5, which is why tests take mid(5).
QStringList rowsOf(const QTreeWidget* list)
{
    QStringList rows;
    for (int s = 0; s < list->topLevelItemCount(); ++s) {
        const QTreeWidgetItem* section = list->topLevelItem(s);
        rows << u'#' + section->text(0);
        for (int i = 0; i < section->childCount(); ++i)
            rows << section->child(i)->text(0) + (section->child(i)->icon(0).isNull() ? QString() : QString(" 🔒"))
                    + (section->child(i)->isSelected() ? QString(" *") : QString());
    }
    return rows;
}

// Gives the columns' order in a form that is easy to compare. Ids and the other values are left
// out, so equal lists don't mean equal columns.
QStringList headersOf(const ExportTemplate& t)
{
    QStringList headers;
    for (const ExportColumn& c : t.columns)
        headers << c.header;
    return headers;
}

// The table holds a container widget in each such cell and the control sits inside it, hence the
// search among the children. The result is null when the cell has no widget or no control of type
// T.
template <typename T>
T* cell(TemplateEditor* editor, int row, int column)
{
    QWidget* box = editor->table()->cellWidget(row, column);
    return box ? box->findChild<T*>() : nullptr;
}

// Buttons are told apart by their accessible name. The row must exist, since its cell widget is
// used without a check, and the row number counts as the table stands at the time of the call:
// after a removal the same number means another column.
QToolButton* rowButton(TemplateEditor* editor, int row, const QString& name)
{
    for (QToolButton* button : editor->table()->cellWidget(row, TemplateEditor::buttonsColumn)->findChildren<QToolButton*>())
        if (button->accessibleName() == name)
            return button;
    return nullptr;
}

// Picks an entry by its text, as a user would. A missing text fails the test, but QVERIFY2 only
// leaves this helper, so the calling test runs on.
void choose(QComboBox* picker, const QString& text)
{
    const int index = picker->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    picker->setCurrentIndex(index);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so it is sent by
    // hand for code that listens to that signal.
    emit picker->activated(index);
}

} // namespace

// Qt Test runs each private slot as a test of its own. They can be run singly or in another order,
// because each one starts from a fresh rig.
class TemplatesTest : public QObject
{
    Q_OBJECT

private slots:
    void listsTheBuiltInsLockedAndYours();
    void aMissingPreferenceOpensOnThePlaceholder();
    void newTemplateStartsFromGeneric();
    void duplicateMakesAnOwnCopy();
    void editsAreStoredAsTheyAreMade();
    void bindingsFollowTheirColumnById();
    void rowsWriteTheirColumnAfterOthersMovedAndWentAway();
    void columnButtonsChangeOnlyWhatTheySay();
    void photoNumberAndMaxLength();
    void lineBreaksAreATextOrNone();
    void deleteIsOneStepAndLeavesThePlaceholder();
    void theEditorReloadsWhenTheLibraryChangesUnderIt();
    void anOwnTemplateOfAnotherPlatformIsLocked();
    void doneAndEscapeChangeNothing();
    void textsAreInTheTable();
};

void TemplatesTest::listsTheBuiltInsLockedAndYours()
{
    AppRig rig;
    AppModel& model = rig.make();
    TemplatesView view(model);
    QVERIFY(present(view));
    QCOMPARE(view.size(), TemplatesView::fixedSize);
    // With no preference set, the sheet opens on the first built-in template. While there are no
    // own templates, a hint stands as a row in their section, so it shows up in the flattened list
    // too.
    QCOMPARE(rowsOf(view.list()), QStringList({"#Built in", "LiveAuctioneers 🔒 *", "Proxibid 🔒", "Generic CSV 🔒",
                                               "#Yours", "Duplicate a built-in template, or start a new one."}));
    QCOMPARE(view.selection(), std::optional(ExportTemplate::liveAuctioneersID()));
    TemplateEditor* editor = view.editor();
    QVERIFY(editor);
    QVERIFY(editor->isLocked());
    QCOMPARE(editor->nameField()->text(), QStringLiteral("LiveAuctioneers"));
    QVERIFY(editor->lockNotice()->isVisible());
    // Locked means that the controls which change the template are disabled and deletion is
    // hidden, while duplicating stays possible as the way to an editable copy.
    QVERIFY(!editor->nameField()->isEnabled());
    QVERIFY(!editor->deleteButton()->isVisible());
    QVERIFY(editor->duplicateButton()->isEnabled());
    QVERIFY(!editor->separatorPicker()->isEnabled());
    QVERIFY(!editor->lineBreakToggle()->isEnabled());
    QVERIFY(!editor->table()->isEnabled());
    QVERIFY(!editor->addColumnButton()->isEnabled());
    // The expected number comes from the built-in template itself, so the test holds when that
    // gains or loses a column.
    const qsizetype columns = ExportTemplate::liveAuctioneers().columns.size();
    QCOMPARE(editor->table()->rowCount(), int(columns));
    QCOMPARE(editor->columnCount()->text(), QStringLiteral("%1 columns").arg(columns));
    QVERIFY(view.doneButton()->isDefault());

    // Own templates in stored order; no name reads as untitled, spaces as they are.
    ownTemplate(rig, QString());
    ownTemplate(rig, QStringLiteral("  "));
    // The hint row has made way for the two templates. Neither has a star, as storing a template
    // from outside doesn't move the selection.
    QTRY_COMPARE(rowsOf(view.list()).mid(5), QStringList({"Untitled template", "  "}));
}

void TemplatesTest::aMissingPreferenceOpensOnThePlaceholder()
{
    AppRig rig;
    AppModel& model = rig.make();
    AppSettings settings = model.settings();
    // A fresh id matches no template, which stands for a preference whose template has gone. The
    // view then shows no editor and selects no row instead of falling back to a built-in one.
    settings.exportTemplate = QUuid::createUuid();
    model.setSettings(settings);
    TemplatesView view(model);
    QVERIFY(present(view));
    QVERIFY(!view.editor());
    QVERIFY(view.placeholder()->isVisible());
    QVERIFY(view.list()->selectedItems().isEmpty());
    QVERIFY(view.placeholder()->findChild<StyledText*>());
}

void TemplatesTest::newTemplateStartsFromGeneric()
{
    AppRig rig;
    AppModel& model = rig.make();
    ownTemplate(rig);
    TemplatesView view(model);
    QVERIFY(present(view));
    // Taken after the setup step, so the count at the end covers only what the two clicks did.
    const Untouched before{rig};
    view.newTemplateButton()->click();
    // The second click shows that equal names are allowed, and that the selection moves on to the
    // latest template: the library then holds 1 + 2 = 3.
    view.newTemplateButton()->click();

    QCOMPARE(model.library().templates.size(), 3);
    const ExportTemplate made = model.library().templates.back();
    QCOMPARE(made.name, QStringLiteral("New template"));
    QCOMPARE(made.platform, ExportTemplate::Platform::custom);
    QCOMPARE(headersOf(made), headersOf(ExportTemplate::generic()));
    // The columns need ids of their own, because the editor addresses a column by its id.
    QVERIFY(made.columns.front().id != ExportTemplate::generic().columns.front().id);
    QCOMPARE(view.selection(), std::optional(made.id));
    QCOMPARE(rowsOf(view.list()).mid(5), QStringList({"Mine", "New template", "New template *"}));
    QVERIFY(view.editor() && !view.editor()->isLocked());
    QCOMPARE(view.editor()->workingCopy(), made);
    // Stored without an undo step.
    QCOMPARE(rig.undo.count(), before.steps);
}

void TemplatesTest::duplicateMakesAnOwnCopy()
{
    AppRig rig;
    AppModel& model = rig.make();
    TemplatesView view(model);
    QVERIFY(present(view));
    // No preference is set, so the editor is open on the locked first built-in template, and the
    // copy is made from that.
    view.editor()->duplicateButton()->click();

    QCOMPARE(model.library().templates.size(), 1);
    const ExportTemplate copy = model.library().templates.front();
    const ExportTemplate original = ExportTemplate::liveAuctioneers();
    QCOMPARE(copy.name, QStringLiteral("LiveAuctioneers copy"));
    QCOMPARE(copy.platform, ExportTemplate::Platform::custom);
    QCOMPARE(headersOf(copy), headersOf(original));
    QCOMPARE(copy.delimiter, original.delimiter);
    QCOMPARE(copy.lineBreak, original.lineBreak);
    // The headers were compared above, so both templates have the same number of columns here and
    // the index is valid in both.
    for (std::size_t i = 0; i < copy.columns.size(); ++i)
        QVERIFY(copy.columns[i].id != original.columns[i].id);
    QCOMPARE(view.selection(), std::optional(copy.id));
    QTRY_COMPARE(rowsOf(view.list()).last(), QStringLiteral("LiveAuctioneers copy *"));
    QVERIFY(!view.editor()->isLocked());
    QVERIFY(view.editor()->deleteButton()->isVisible());
    QVERIFY(view.editor()->table()->isEnabled());
}

void TemplatesTest::editsAreStoredAsTheyAreMade()
{
    OpenOnOwn open;
    // The names bind to the struct's members by position. A member added to or moved in OpenOnOwn
    // means changing this line in each test that has it.
    auto& [rig, model, mine, view, editor] = open;
    QVERIFY(editor);
    const Untouched before{rig};

    editor->nameField()->setFocus();
    // End puts the cursor behind the text, so the typed letters are added to the name.
    QTest::keyClick(editor->nameField(), Qt::Key_End);
    QTest::keyClicks(editor->nameField(), QStringLiteral(" too"));
    QCOMPARE(stored(model, mine.id)->name, QStringLiteral("Mine too"));
    QTRY_COMPARE(rowsOf(view.list()).last(), QStringLiteral("Mine too *"));
    editor->nameField()->selectAll();
    QTest::keyClick(editor->nameField(), Qt::Key_Backspace);
    // The empty name is stored as it is. The words for an untitled template belong to the list
    // alone and never reach the library.
    QCOMPARE(stored(model, mine.id)->name, QString());
    QTRY_COMPARE(rowsOf(view.list()).last(), QStringLiteral("Untitled template *"));

    choose(editor->separatorPicker(), QStringLiteral("Tab"));
    QCOMPARE(stored(model, mine.id)->delimiter, ExportTemplate::Delimiter::tab);
    QCOMPARE(editor->separatorPicker()->count(), 2);
    QCOMPARE(editor->separatorPicker()->itemText(0), QStringLiteral("Comma (CSV)"));

    // The header cell: emptied, it stores an empty header, never the fallback.
    auto* header = cell<QLineEdit>(editor, 2, TemplateEditor::headerColumn);
    header->setFocus();
    header->selectAll();
    QTest::keyClick(header, Qt::Key_Backspace);
    QCOMPARE(stored(model, mine.id)->columns[2].header, QString());
    auto* required = cell<QCheckBox>(editor, 3, TemplateEditor::requiredColumn);
    required->click();
    QVERIFY(stored(model, mine.id)->columns[3].required);
    // Name, separator, header and the required mark have all been stored by now, yet the undo
    // stack has not grown.
    QCOMPARE(rig.undo.count(), before.steps);
    QVERIFY(!view.editor()->isLocked());
}

// Works on an editor without the sheet around it. A binding keeps the column's id and not its
// position, so one made before a move or removal must still reach the same column afterwards.
void TemplatesTest::bindingsFollowTheirColumnById()
{
    AppRig rig;
    AppModel& model = rig.make();
    const ExportTemplate mine = ownTemplate(rig);
    TemplateEditor editor(mine, {}, model);
    const QUuid a = mine.columns[0].id, b = mine.columns[1].id, c = mine.columns[2].id, d = mine.columns[3].id;
    const ColumnBinding<QString> aHeader = editor.columnBinding(a, &ExportColumn::header, QString());
    const ColumnBinding<LotField> bField = editor.columnBinding(b, &ExportColumn::field, LotField::empty);

    // A moves below B, C goes.
    editor.moveColumn(a, +1);
    // From A B C D the move gives B A C D and the removal B A D. A binding that kept positions
    // would now write A's header into B.
    editor.removeColumn(c);
    QCOMPARE(headersOf(editor.workingCopy()), QStringList({"B", "A", "D"}));

    aHeader.set(QStringLiteral("A2"));
    bField.set(LotField::description);
    QCOMPARE(headersOf(editor.workingCopy()), QStringList({"B", "A2", "D"}));
    QCOMPARE(editor.workingCopy().columns[0].field, LotField::description);
    QCOMPARE(aHeader.get(), QStringLiteral("A2"));
    // Stored as it went.
    QCOMPARE(*stored(model, mine.id), editor.workingCopy());

    // The gone column reads each fallback and writes nothing.
    const ExportTemplate kept = editor.workingCopy();
    QCOMPARE(editor.columnBinding(c, &ExportColumn::header, QString()).get(), QString());
    QCOMPARE(editor.columnBinding(c, &ExportColumn::field, LotField::empty).get(), LotField::empty);
    QCOMPARE(editor.columnBinding(c, &ExportColumn::imageIndex, 1).get(), 1);
    QCOMPARE(editor.columnBinding(c, &ExportColumn::maxLength, std::optional<int>()).get(), std::nullopt);
    QCOMPARE(editor.columnBinding(c, &ExportColumn::required, false).get(), false);
    editor.columnBinding(c, &ExportColumn::header, QString()).set(QStringLiteral("C again"));
    editor.columnBinding(c, &ExportColumn::required, false).set(true);
    // Moving by an id that is no longer there is ignored in the same way as writing to it.
    editor.moveColumn(c, -1);
    QCOMPARE(editor.workingCopy(), kept);

    // Two columns with one id (damaged data): only the first is addressed.
    ExportTemplate twins = kept;
    twins.columns[2].id = d;
    twins.columns[1].id = d;
    // The columns are B, A2 and D, and the last two now share D's id. The search stops at the
    // first match, so 12 lands on A2 at index 1 and D at index 2 keeps no limit.
    editor.setWorkingCopy(twins);
    editor.columnBinding(d, &ExportColumn::maxLength, std::optional<int>()).set(12);
    QCOMPARE(editor.workingCopy().columns[1].maxLength, std::optional(12));
    QCOMPARE(editor.workingCopy().columns[2].maxLength, std::nullopt);
    QCOMPARE(editor.columnBinding(d, &ExportColumn::header, QString()).get(), QStringLiteral("A2"));
}

// The same promise as for the bindings, this time through the widgets in the table: after a move
// and a removal, the control in a row must write to the column that the row shows.
void TemplatesTest::rowsWriteTheirColumnAfterOthersMovedAndWentAway()
{
    OpenOnOwn open;
    auto& [rig, model, mine, view, editor] = open;
    QVERIFY(editor);

    // Through the rows' own buttons: A down, then C removed.
    rowButton(editor, 0, QStringLiteral("Move down"))->click();
    QCOMPARE(headersOf(editor->workingCopy()), QStringList({"B", "A", "C", "D"}));
    // A and B have changed places, and C is still in row 2.
    rowButton(editor, 2, QStringLiteral("Remove column"))->click();
    QCOMPARE(headersOf(editor->workingCopy()), QStringList({"B", "A", "D"}));
    QCOMPARE(editor->columnCount()->text(), QStringLiteral("3 columns"));

    // Each row edits its own column: D's header, A's field, B's maximum length.
    auto* dHeader = cell<QLineEdit>(editor, 2, TemplateEditor::headerColumn);
    QCOMPARE(dHeader->text(), QStringLiteral("D"));
    dHeader->setFocus();
    QTest::keyClicks(dHeader, QStringLiteral("!"));
    choose(cell<QComboBox>(editor, 1, TemplateEditor::holdsColumn), QStringLiteral("Condition"));
    auto* bLength = cell<WholeNumberField>(editor, 0, TemplateEditor::maxLengthColumn);
    bLength->setFocus();
    QTest::keyClicks(bLength, QStringLiteral("80"));

    // Looked up after the last edit, so the one pointer serves all the checks below.
    const ExportTemplate* now = stored(model, mine.id);
    QCOMPARE(headersOf(*now), QStringList({"B", "A", "D!"}));
    QCOMPARE(now->columns[1].id, mine.columns[0].id);
    QCOMPARE(now->columns[1].field, LotField::condition);
    QCOMPARE(now->columns[0].maxLength, std::optional(80));
    // D had only its header edited; the field and the limit set in the other rows must not have
    // spilled over.
    QCOMPARE(now->columns[2].field, LotField::title);
    QCOMPARE(now->columns[2].maxLength, std::nullopt);
}

void TemplatesTest::columnButtonsChangeOnlyWhatTheySay()
{
    OpenOnOwn open;
    auto& [rig, model, mine, view, editor] = open;
    QVERIFY(editor);

    // Up on the first row and down on the last change and store nothing.
    QSignalSpy notices(&model, &AppModel::recordsChanged);
    rowButton(editor, 0, QStringLiteral("Move up"))->click();
    rowButton(editor, 3, QStringLiteral("Move down"))->click();
    QCOMPARE(notices.count(), 0);
    QCOMPARE(headersOf(editor->workingCopy()), QStringList({"A", "B", "C", "D"}));

    editor->addColumnButton()->click();
    // Taken as a copy, because the removals below empty the list it comes from.
    const ExportColumn added = stored(model, mine.id)->columns.back();
    QCOMPARE(added.header, QStringLiteral("New column"));
    QCOMPARE(added.field, LotField::empty);
    QCOMPARE(added.imageIndex, 1);
    QCOMPARE(added.maxLength, std::nullopt);
    QCOMPARE(added.required, false);
    QVERIFY(!added.id.isNull());
    QCOMPARE(editor->table()->rowCount(), 5);
    QCOMPARE(cell<QComboBox>(editor, 4, TemplateEditor::holdsColumn)->currentText(), QStringLiteral("Always empty"));

    // The button is looked up anew on each pass, since row 0 is a different column after each
    // removal. The loop goes from five rows to none, and a template without columns is a valid
    // state that gets stored.
    while (editor->table()->rowCount() > 0)
        rowButton(editor, 0, QStringLiteral("Remove column"))->click();
    QVERIFY(stored(model, mine.id)->columns.empty());
    QCOMPARE(editor->columnCount()->text(), QStringLiteral("0 columns"));
}

void TemplatesTest::photoNumberAndMaxLength()
{
    AppRig rig;
    AppModel& model = rig.make();
    ExportTemplate mine = ownTemplate(rig);
    TemplatesView view(model);
    QVERIFY(present(view));
    view.select(mine.id);
    TemplateEditor* editor = view.editor();

    // Row B holds the photo file name: its number shows and steps up to 50.
    auto* photo = cell<PhotoStepper>(editor, 1, TemplateEditor::photoColumn);
    QVERIFY(photo->isVisible());
    // The stepper exists in the other rows too and is only hidden there.
    QVERIFY(!cell<PhotoStepper>(editor, 0, TemplateEditor::photoColumn)->isVisible());
    for (int i = 0; i < 60; ++i)
        photo->stepBy(1);
    // Starting at 1, sixty steps would reach 61, so the value stops at the upper end. From there
    // 50 - 47 gives 3, and 3 - 10 would be -7, which stops at 1.
    QCOMPARE(stored(model, mine.id)->columns[1].imageIndex, 50);
    photo->stepBy(-47);
    QCOMPARE(stored(model, mine.id)->columns[1].imageIndex, 3);
    photo->stepBy(-10);
    QCOMPARE(stored(model, mine.id)->columns[1].imageIndex, 1);

    // Another field hides the number and keeps it.
    photo->stepBy(3);
    auto* holds = cell<QComboBox>(editor, 1, TemplateEditor::holdsColumn);
    choose(holds, QStringLiteral("Title"));
    QVERIFY(!photo->isVisible());
    // The number was 1 + 3 = 4 before the field changed. It stays in the stored column while
    // hidden, so changing back brings up 4 and not 1.
    QCOMPARE(stored(model, mine.id)->columns[1].imageIndex, 4);
    choose(holds, QStringLiteral("Photo file name"));
    QVERIFY(photo->isVisible());
    QCOMPARE(photo->value(), 4);

    // Max length: a whole number, an emptied field is no limit, other text stores nothing.
    auto* length = cell<WholeNumberField>(editor, 0, TemplateEditor::maxLengthColumn);
    QCOMPARE(length->placeholderText(), QStringLiteral("None"));
    length->setFocus();
    QTest::keyClicks(length, QStringLiteral("1200"));
    QCOMPARE(stored(model, mine.id)->columns[0].maxLength, std::optional(1200));
    QTest::keyClicks(length, QStringLiteral("x"));
    // The field now reads 1200x. It is marked unreadable, and the last good number stays stored
    // until the text is a number again or is emptied.
    QVERIFY(length->isUnreadable());
    QCOMPARE(stored(model, mine.id)->columns[0].maxLength, std::optional(1200));
    length->selectAll();
    QTest::keyClick(length, Qt::Key_Backspace);
    QCOMPARE(stored(model, mine.id)->columns[0].maxLength, std::nullopt);
    // Out of focus it shows the stored number in the locale's way.
    QTest::keyClicks(length, QStringLiteral("2500"));
    editor->nameField()->setFocus();
    // The typed digits are regrouped only when the focus leaves the field. The expected text needs
    // a locale that groups thousands with a comma.
    QCOMPARE(length->text(), QStringLiteral("2,500"));

    // A stored number outside 1 to 50 shows as it is; a step brings it in.
    mine = *stored(model, mine.id);
    mine.columns[1].imageIndex = 70;
    editor->setWorkingCopy(mine);
    // The stepper fetched at the start is still the one in the table: a new working copy with the
    // same columns refreshes the row's widgets in place.
    QCOMPARE(photo->value(), 70);
    photo->stepBy(1);
    // A step up from 70 changes nothing, as there is no room above. A step down lands on 50 and
    // not on 69, because the result is brought into the range.
    QCOMPARE(stored(model, mine.id)->columns[1].imageIndex, 70);
    photo->stepBy(-1);
    QCOMPARE(stored(model, mine.id)->columns[1].imageIndex, 50);
}

void TemplatesTest::lineBreaksAreATextOrNone()
{
    AppRig rig;
    AppModel& model = rig.make();
    ExportTemplate mine = ownTemplate(rig);
    mine.lineBreak = QStringLiteral(" / ");
    // The line break is changed on the local copy, so it has to be saved before the editor is
    // built from the stored template.
    TemplateActions(*rig.model).saveTemplate(mine);
    TemplateEditor editor(*stored(model, mine.id), {}, model);
    // The toggle is on for whatever text is stored, here a slash, though its label names the break
    // tag.
    QVERIFY(editor.lineBreakToggle()->isChecked());
    QCOMPARE(editor.lineBreakToggle()->text(), QStringLiteral("Line breaks as <br>"));
    editor.lineBreakToggle()->click();
    QCOMPARE(stored(model, mine.id)->lineBreak, std::nullopt);
    editor.lineBreakToggle()->click();
    // Switching off drops the stored text altogether, so switching on again gives the break tag
    // and not the earlier slash.
    QCOMPARE(stored(model, mine.id)->lineBreak, std::optional<QString>("<br>"));
    // An empty text counts as one.
    mine.lineBreak = QString();
    // The optional holds a value here, even though that is an empty string. What counts for the
    // toggle is whether there is a value, not whether it has any characters.
    editor.setWorkingCopy(mine);
    QVERIFY(editor.lineBreakToggle()->isChecked());
}

void TemplatesTest::deleteIsOneStepAndLeavesThePlaceholder()
{
    AppRig rig;
    AppModel& model = rig.make();
    const ExportTemplate mine = ownTemplate(rig);
    AppSettings settings = model.settings();
    // The template is made the preferred one, so the view opens on it without a call to select,
    // and the deletion has a preference to put right.
    settings.exportTemplate = mine.id;
    model.setSettings(settings);
    TemplatesView view(model);
    QVERIFY(present(view));
    QCOMPARE(view.editor()->workingCopy().id, mine.id);
    const Untouched before{rig};

    view.editor()->deleteButton()->click();
    QVERIFY(!stored(model, mine.id));
    QCOMPARE(rig.undo.count(), before.steps + 1);
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Delete Template"));
    // A preference for a deleted template would point nowhere, so it goes back to the first
    // built-in one along with the deletion.
    QCOMPARE(model.settings().exportTemplate, ExportTemplate::liveAuctioneersID());
    QTRY_VERIFY(!view.editor());
    QVERIFY(view.placeholder()->isVisible());
    // The selection keeps the id although no row has it any more. That is what lets the editor
    // return by itself once the deletion is undone.
    QCOMPARE(view.selection(), std::optional(mine.id));
    QVERIFY(view.list()->selectedItems().isEmpty());

    // Undone, it comes back where the selection still points.
    rig.undo.undo();
    // Compares the whole library with the one from before the deletion, so a side effect on
    // anything else in it would show as well.
    QVERIFY(model.library() == before.library);
    QTRY_VERIFY(view.editor());
    QCOMPARE(view.editor()->workingCopy(), mine);
    QCOMPARE(rowsOf(view.list()).last(), QStringLiteral("Mine *"));
}

void TemplatesTest::theEditorReloadsWhenTheLibraryChangesUnderIt()
{
    AppRig rig;
    AppModel& model = rig.make();
    const ExportTemplate mine = ownTemplate(rig);
    TemplatesView view(model);
    QVERIFY(present(view));
    view.select(mine.id);
    // An unrelated step put on top of the setup. Without it, the undo below would take back the
    // setup step and the template with it, and there would be nothing left to reload.
    model.mutate(QStringLiteral("New Sale"), [](Library& library) { library.sales.append(Sale{}); });
    TemplateEditor* editor = view.editor();

    // An edit without a step, then the step before it undone: the whole
    // library goes back, the edit with it, and the editor follows.
    auto* header = cell<QLineEdit>(editor, 0, TemplateEditor::headerColumn);
    header->setFocus();
    QTest::keyClicks(header, QStringLiteral("1"));
    QCOMPARE(stored(model, mine.id)->columns[0].header, QStringLiteral("A1"));
    editor->nameField()->setFocus();
    rig.undo.undo();
    QCOMPARE(stored(model, mine.id)->columns[0].header, QStringLiteral("A"));
    QTRY_COMPARE(editor->workingCopy(), mine);
    // The editor is the same object as before: it takes in the older data instead of being
    // replaced, so the pointers to it and to the header field stay good.
    QCOMPARE(view.editor(), editor);
    QCOMPARE(header->text(), QStringLiteral("A"));

    // The next edit starts from what the library holds, not from the stale copy.
    cell<QCheckBox>(editor, 3, TemplateEditor::requiredColumn)->click();
    // An edit stores the whole template. Had the working copy still held A1, this click on another
    // column would have written that back.
    QCOMPARE(stored(model, mine.id)->columns[0].header, QStringLiteral("A"));
    QVERIFY(stored(model, mine.id)->columns[3].required);
}

void TemplatesTest::anOwnTemplateOfAnotherPlatformIsLocked()
{
    AppRig rig;
    AppModel& model = rig.make();
    ExportTemplate odd = ExportTemplate::proxibid().duplicated(QStringLiteral("Odd"));
    // The platform is set after duplicating, as a copy made by the sheet is a custom one and would
    // be editable.
    odd.platform = ExportTemplate::Platform::proxibid;
    model.mutate(QStringLiteral("setup"), [&](Library& library) { library.templates.append(odd); });
    TemplatesView view(model);
    QVERIFY(present(view));
    view.select(odd.id);
    // No padlock here: the row stands among the own templates without an icon, though its editor
    // is locked.
    QCOMPARE(rowsOf(view.list()).last(), QStringLiteral("Odd *"));
    TemplateEditor* editor = view.editor();
    QVERIFY(editor->isLocked());
    QVERIFY(!editor->deleteButton()->isVisible());
    QVERIFY(editor->lockNotice()->isVisible());
    QSignalSpy notices(&model, &AppModel::recordsChanged);
    ExportTemplate changed = editor->workingCopy();
    changed.name = QStringLiteral("Changed");
    // Calls the editor directly, past the disabled and hidden controls, to show that the lock
    // holds in the methods themselves: neither the change nor the deletion reaches the model.
    editor->setWorkingCopy(changed);
    editor->deleteTemplate();
    QCOMPARE(notices.count(), 0);
}

void TemplatesTest::doneAndEscapeChangeNothing()
{
    AppRig rig;
    AppModel& model = rig.make();
    ownTemplate(rig);
    // One snapshot covers both ways of closing, since the two sheets work on the same model.
    const Untouched before{rig};
    TemplatesView escapedView(model);
    QVERIFY(present(escapedView));
    QVERIFY(escaped(escapedView));
    TemplatesView done(model);
    QVERIFY(present(done));
    // The key goes to the dialog and not to a button; Return reaches Done because that is the
    // default button.
    QTest::keyClick(&done, Qt::Key_Return);
    QVERIFY(!done.isVisible());
    QCOMPARE(done.result(), int(QDialog::Accepted));
    QVERIFY(before.stillSo());
}

void TemplatesTest::textsAreInTheTable()
{
    AppRig rig;
    AppModel& model = rig.make();
    // The function passed in walks through the states that bring up further texts: a locked
    // template, an editable copy, a new template and an added column.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [&] {
        TemplatesView view(model);
        view.editor()->duplicate();
        view.newTemplate();
        // The editor is asked for again, because the selection has moved to the new template since
        // the last call.
        view.editor()->addColumn();
        // Lets the delayed updates run while the view still exists, so their texts are on screen
        // too.
        QCoreApplication::processEvents();
    });
    // Compared with an empty list instead of a plain check, so that a failure prints a text that
    // is missing.
    QCOMPARE(missing, QStringList());
}

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included after
// it, or the link fails.
SCREENS_TEST_MAIN(TemplatesTest)
#include "tst_templates.moc"
