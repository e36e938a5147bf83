/*
 * Lets the user match the columns of a results file to lot fields and see the effect before it is
 * applied. The pickers and checkboxes write to m_draft and call refresh(), which works out m_plan
 * from the draft and the current library, then updates the pickers, chips, preview and Apply
 * button from it. A change to the model's house or lots ends in the same refresh(). apply() hands
 * over the draft, not the plan on screen, and closes the dialog.
 */
#include "Quillmarsh/sheets/ResultsImportSheet.h"

#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/sheets/ResultsPreviewDelegate.h"
#include "Quillmarsh/sheets/ResultsPreviewModel.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/Fields.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/SheetParts.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Stands for "none" in the pickers' item data, which holds plain integers; real column indexes
// start at 0, so the two can't collide.
constexpr int noColumn = -1;

// For counts that are best at zero: 0 is green, 3 is amber.
QColor countTint(qsizetype count) { return count > 0 ? Palette::amber() : Palette::green(); }

} // namespace

ResultsImportSheet::ResultsImportSheet(ResultsImportDraft draft, ModelState& model, QWidget* parent)
    : QDialog(parent)
    , m_draft(std::move(draft))
    , m_model(model)
{
    setWindowTitle(tr("Import Results"));
    setFixedSize(fixedSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(SheetParts::title(tr("Import Results")));
    m_from = SheetParts::secondaryLine(QString());
    m_from->setMaxLines(1);
    column->addWidget(m_from);

    QGroupBox* mapping = GroupedForm::section(QString());
    QFormLayout* form = GroupedForm::addRows(mapping);
    mapping->setFixedHeight(230);
    m_header = new QCheckBox(tr("The first row is headers"));
    m_header->setChecked(m_draft.mapping.hasHeader);
    form->addRow(m_header);
    // clicked is emitted when the user toggles the box and not by setChecked(), so refresh() can
    // set the box without coming back here.
    connect(m_header, &QCheckBox::clicked, this, [this](bool on) {
        m_draft.mapping.hasHeader = on;
        refresh();
    });
    // The pickers start without items; the refresh() at the end of the constructor fills them.
    m_lot = columnPicker(tr("Lot number"), &ResultsMapping::lotColumn);
    form->addRow(tr("Lot number"), m_lot);
    m_hammer = columnPicker(tr("Hammer price"), &ResultsMapping::hammerColumn);
    form->addRow(tr("Hammer price"), m_hammer);
    m_status = columnPicker(tr("Result (sold, passed…)"), &ResultsMapping::statusColumn);
    form->addRow(tr("Result (sold, passed…)"), m_status);
    m_pass = new QCheckBox(tr("Mark lots that aren’t in the file as passed"));
    m_pass->setChecked(m_draft.passMissing);
    form->addRow(m_pass);
    connect(m_pass, &QCheckBox::clicked, this, [this](bool on) {
        m_draft.passMissing = on;
        refresh();
    });
    column->addWidget(mapping);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    // The order matters, since refresh() reaches the chips by position: 0 changes, 1 already
    // matching, 2 skipped rows, 3 lots not in the file. The last two get a new tint with each
    // count.
    m_chips = {new Chip(QString(), QStringLiteral("checkmark.circle"), Palette::green()),
               new Chip(QString(), QStringLiteral("equal.circle"), Style::secondary()),
               new Chip(QString(), QStringLiteral("exclamationmark.triangle"), Palette::green()),
               new Chip(QString(), QStringLiteral("questionmark.circle"), Palette::green())};
    for (Chip* chip : m_chips)
        chips->addWidget(chip);
    chips->addStretch();
    column->addLayout(chips);

    m_previewModel = new ResultsPreviewModel(this);
    m_preview = new QTreeView;
    m_preview->setAccessibleName(tr("Preview"));
    m_preview->setHeaderHidden(true);
    m_preview->setRootIsDecorated(false);
    // The user can't open or close sections, so refresh() has to expand them.
    m_preview->setItemsExpandable(false);
    m_preview->setIndentation(0);
    m_preview->setSelectionMode(QAbstractItemView::NoSelection);
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_delegate = new ResultsPreviewDelegate(m_preview);
    m_preview->setItemDelegate(m_delegate);
    m_preview->setModel(m_previewModel);
    // The filter sits on the viewport because its width is the one the rows are laid out in. It is
    // installed after the delegate and the preview model exist, as eventFilter() uses both.
    m_preview->viewport()->installEventFilter(this);
    Fields::fillHeight(m_preview, 200);
    column->addWidget(m_preview, 1);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    StyledText* note = GroupedForm::caption(
        tr("A price under a lot’s reserve is recorded as passed. Edit › Undo takes the whole import back."));
    footer->addWidget(note, 1);
    footer->addWidget(SheetParts::cancelButton(this), 0, Qt::AlignBottom);
    m_apply = SheetParts::defaultButton(tr("Apply"), [this] { apply(); });
    footer->addWidget(m_apply, 0, Qt::AlignBottom);
    column->addLayout(footer);

    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(m_model, {.house = true, .lots = true}, this, [this] { m_refresh->invalidate(); });
    // The first fill needs every widget above, so it stays at the end.
    refresh();
}

// The member pointer lets one handler serve all three pickers: given
// &ResultsMapping::hammerColumn, a choice is written to m_draft.mapping.hammerColumn.
QComboBox* ResultsImportSheet::columnPicker(const QString& title, std::optional<int> ResultsMapping::*field)
{
    auto* picker = new QComboBox;
    picker->setAccessibleName(title);
    // Sizes the picker by the minimum length below instead of its items, so a long cell in the
    // file can't stretch the form.
    picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    picker->setMinimumContentsLength(24);
    // Only the user's choice writes: a stored column the file lacks stays until one is picked.
    connect(picker, &QComboBox::activated, this, [this, picker, field](int index) {
        const int chosen = picker->itemData(index).toInt();
        m_draft.mapping.*field = chosen == noColumn ? std::nullopt : std::optional<int>(chosen);
        refresh();
    });
    return picker;
}

QList<ResultsImportSheet::ColumnChoice> ResultsImportSheet::columnChoices(const QStringList& firstRow, bool hasHeader,
                                                                       const QString& emptyText)
{
    // Indexes count from 0 and the shown numbers from 1. A first row of "Lot", "" and "Price" with
    // headers gives the empty choice, "Lot", "Column 2" and "Price"; a row of "12" and "450"
    // without headers gives "Column 1 (12)" and "Column 2 (450)" after the empty choice.
    QList<ColumnChoice> choices{{std::nullopt, emptyText}};
    for (int i = 0; i < firstRow.size(); ++i) {
        const QString& cell = firstRow[i];
        QString text;
        if (!hasHeader)
            text = tr("Column %1 (%2)").arg(i + 1).arg(cell);
        else if (cell.isEmpty())
            text = tr("Column %1").arg(i + 1);
        else
            text = cell;
        choices.append({i, text});
    }
    return choices;
}

bool ResultsImportSheet::canApply(const ResultsImportDraft& draft, const ResultsPlan& plan)
{
    // A usable mapping is needed in either case. With no changes in the plan, the result then
    // rests on passMissing alone.
    return draft.mapping.isUsable() && (!plan.changes().isEmpty() || draft.passMissing);
}

void ResultsImportSheet::showChoices(QComboBox* picker, std::optional<int> ResultsMapping::*field,
                                     const QString& emptyText, const QStringList& firstRow)
{
    const QList<ColumnChoice> choices = columnChoices(firstRow, m_draft.mapping.hasHeader, emptyText);
    const QSignalBlocker quiet(picker);
    // Item data depends only on position (none, 0, 1, 2…), so with an equal count the old data
    // still holds and new texts are enough. The draft's rows stay as they were given, so the list
    // is built once and later calls, such as after the header box is toggled, just reword it.
    if (picker->count() != choices.size()) {
        picker->clear();
        for (const ColumnChoice& choice : choices)
            picker->addItem(choice.text, choice.column.value_or(noColumn));
    } else {
        for (int i = 0; i < choices.size(); ++i)
            picker->setItemText(i, choices[i].text);
    }
    // The empty choice comes first, so stored column 2 is found at picker index 3, and no stored
    // column at index 0.
    const std::optional<int> stored = m_draft.mapping.*field;
    // -1: blank, for a column the first row doesn't have.
    picker->setCurrentIndex(picker->findData(stored.value_or(noColumn)));
}

void ResultsImportSheet::refresh()
{
    const Library& library = m_model.library();
    const QLocale& locale = m_model.locale();
    // Must come first: the chips, the preview and the Apply button below all read the new plan.
    m_plan = ResultsImport::plan(m_draft.rows, m_draft.mapping, library.lotsInSale(m_draft.saleID, locale), locale);
    const qsizetype changes = m_plan.changes().size();

    // value(0) gives an empty list for a file without rows, and the row count is held at zero: 12
    // rows with headers count as 11, 0 rows with headers as 0 rather than -1.
    const QStringList firstRow = m_draft.rows.value(0);
    const int rows = std::max(0, int(m_draft.rows.size()) - (m_draft.mapping.hasHeader ? 1 : 0));
    // tr() fills in %n before arg() inserts the file name, so a "%n" within the name is left
    // alone.
    m_from->setText(tr("From “%1”: %n rows", nullptr, rows).arg(m_draft.fileName));

    {
        const QSignalBlocker quiet(m_header);
        m_header->setChecked(m_draft.mapping.hasHeader);
    }
    showChoices(m_lot, &ResultsMapping::lotColumn, tr("Choose a column"), firstRow);
    showChoices(m_hammer, &ResultsMapping::hammerColumn, tr("Not in the file"), firstRow);
    showChoices(m_status, &ResultsMapping::statusColumn, tr("Not in the file"), firstRow);

    const qsizetype problems = m_plan.problems.size();
    const qsizetype missing = m_plan.missing.size();
    m_chips[0]->setText(tr("%n will change", nullptr, int(changes)));
    // The changes are counted among the matches: 40 matches with 12 changes read as 12 that will
    // change and 28 that already match.
    m_chips[1]->setText(tr("%n already match", nullptr, int(m_plan.matches.size() - changes)));
    m_chips[2]->setText(tr("%n rows skipped", nullptr, int(problems)));
    m_chips[2]->setTint(countTint(problems));
    m_chips[3]->setText(tr("%n lots not in the file", nullptr, int(missing)));
    m_chips[3]->setTint(countTint(missing));

    m_previewModel->setPlan(m_plan, m_model.currency(), locale);
    // Must follow setPlan(), whose model reset makes the tree forget which sections were open.
    m_preview->expandAll();

    m_apply->setEnabled(canApply(m_draft, m_plan));
}

// Only watches: the event goes on to the base class, so the viewport still handles its own resize.
bool ResultsImportSheet::eventFilter(QObject* watched, QEvent* event)
{
    // The lots not in the file wrap to the list's width.
    if (watched == m_preview->viewport() && event->type() == QEvent::Resize)
        m_delegate->viewWidthChanged(m_previewModel->missingIndex());
    return QDialog::eventFilter(watched, event);
}

void ResultsImportSheet::apply()
{
    ImportExportActions(m_model).importResults(m_draft);
    accept();
}
