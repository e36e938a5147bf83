/*
 * Edits one export template through a working copy and a table with a row for each of its columns.
 * A control's handler copies m_template, changes the copy and passes it to setWorkingCopy(), which
 * drops an unchanged copy, stores a changed one where allowed and then calls showWorkingCopy().
 * That brings the controls up to date, and rebuilds the table rows only when m_shownColumns no
 * longer matches the template's column ids. Cell handlers hold a column's id rather than its row,
 * so they stay right when rows move. reload() joins at the same display step.
 */
#include "Quillmarsh/settings/TemplateEditor.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/TemplateActions.h"
#include "Quillmarsh/settings/PhotoStepper.h"
#include "Quillmarsh/shell/Fields.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/SheetParts.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SymbolView.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/WholeNumberField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int rowHeight = 34;

// A cell's control centred in a box of its own: the table shows and sizes
// the box, so the control itself may be hidden.
QWidget* cellBox(QWidget* control, Qt::Alignment alignment = Qt::AlignVCenter)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(control, 1, alignment);
    return box;
}

// The button shows no text, so the name serves both screen readers and the tooltip. The button is
// also the connection's context, so the action goes with it.
QToolButton* iconButton(const QString& symbol, const QString& name, std::function<void()> action)
{
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(QIcon(Symbols::pixmap(symbol, 16, Style::secondary(), 2)));
    button->setIconSize(QSize(16, 16));
    button->setAccessibleName(name);
    button->setToolTip(name);
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

} // namespace

TemplateEditor::TemplateEditor(const ExportTemplate& stored, std::function<void(const QUuid&)> select,
                               ModelState& model, QWidget* parent)
    : QWidget(parent)
    , m_template(stored)
    , m_select(std::move(select))
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    m_name = new QLineEdit;
    m_name->setFrame(false);
    m_name->setPlaceholderText(tr("Name"));
    m_name->setAccessibleName(tr("Name"));
    m_name->setFont(Style::font(Style::TextStyle::title3, QFont::DemiBold));
    // textEdited comes only from the user's typing, so the setText in showWorkingCopy() doesn't
    // come back here as an edit.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& name) {
        ExportTemplate copy = m_template;
        copy.name = name;
        setWorkingCopy(copy);
    });
    header->addWidget(m_name, 1);
    m_duplicate = SheetParts::plainButton(tr("Duplicate"), [this] { duplicate(); });
    header->addWidget(m_duplicate);
    m_delete = SheetParts::plainButton(tr("Delete"), [this] { deleteTemplate(); });
    QPalette destructive = m_delete->palette();
    destructive.setColor(QPalette::ButtonText, Palette::red());
    m_delete->setPalette(destructive);
    header->addWidget(m_delete);
    column->addLayout(header);

    m_lockNotice = new QWidget;
    auto* notice = new QHBoxLayout(m_lockNotice);
    notice->setContentsMargins(0, 0, 0, 0);
    notice->setSpacing(6);
    const QFont callout = Style::font(Style::TextStyle::callout);
    notice->addWidget(new SymbolView(QStringLiteral("lock"), Style::pixelSize(callout), Tone::secondary()), 0,
                      Qt::AlignTop);
    notice->addWidget(new StyledText(tr("Built-in templates can’t be changed. Duplicate this one to make your own "
                                        "version."),
                                     callout, Tone::secondary()),
                      1);
    column->addWidget(m_lockNotice);

    m_separatorRow = new QWidget;
    auto* separatorRow = new QHBoxLayout(m_separatorRow);
    separatorRow->setContentsMargins(0, 0, 0, 0);
    separatorRow->setSpacing(20);
    auto* separatorLabel = new QLabel(tr("Separator"));
    m_separator = new QComboBox;
    m_separator->setAccessibleName(tr("Separator"));
    m_separator->addItem(tr("Comma (CSV)"), int(ExportTemplate::Delimiter::comma));
    m_separator->addItem(tr("Tab"), int(ExportTemplate::Delimiter::tab));
    separatorLabel->setBuddy(m_separator);
    connect(m_separator, &QComboBox::activated, this, [this](int index) {
        ExportTemplate copy = m_template;
        // Each item carries its enum value as data, so items can be reordered or translated
        // without changing what is stored.
        copy.delimiter = ExportTemplate::Delimiter(m_separator->itemData(index).toInt());
        setWorkingCopy(copy);
    });
    auto* picker = new QHBoxLayout;
    picker->setSpacing(6);
    picker->addWidget(separatorLabel);
    picker->addWidget(m_separator);
    separatorRow->addLayout(picker);
    m_lineBreak = new QCheckBox(tr("Line breaks as <br>"));
    connect(m_lineBreak, &QCheckBox::clicked, this, &TemplateEditor::setLineBreaks);
    separatorRow->addWidget(m_lineBreak);
    separatorRow->addStretch();
    column->addWidget(m_separatorRow);

    m_table = new QTableWidget(0, 6);
    m_table->setHorizontalHeaderLabels(
        {tr("Header"), tr("Holds"), tr("Photo"), tr("Max length"), tr("Required"), QString()});
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSortingEnabled(false);
    QHeaderView* headers = m_table->horizontalHeader();
    headers->setSectionsClickable(false);
    headers->setMinimumSectionSize(60);
    headers->setSectionResizeMode(headerColumn, QHeaderView::Stretch);
    // The fixed columns take 170 + 70 + 80 + 64 + 80 = 464 pixels together; the header column
    // stretches over what is left.
    const std::pair<int, int> widths[] = {
        {holdsColumn, 170}, {photoColumn, 70}, {maxLengthColumn, 80}, {requiredColumn, 64}, {buttonsColumn, 80}};
    for (const auto& [section, width] : widths) {
        headers->setSectionResizeMode(section, QHeaderView::Fixed);
        headers->resizeSection(section, width);
    }
    Fields::fillHeight(m_table, 120);
    column->addWidget(m_table, 1);

    auto* footer = new QHBoxLayout;
    m_addColumn = SheetParts::plainButton(tr("Add Column"), [this] { addColumn(); });
    footer->addWidget(m_addColumn);
    footer->addStretch();
    m_count = new StyledText(QString(), Style::font(Style::TextStyle::caption), Tone::secondary());
    footer->addWidget(m_count, 0, Qt::AlignVCenter);
    column->addLayout(footer);

    // m_shownColumns is still empty here, so a template with columns gets its rows built by this
    // first call.
    showWorkingCopy();
}

// Handlers can pass a copy they didn't really change, and the comparison ends it there with no
// save and no redraw. m_template is replaced before the save, so if storing leads to reload() with
// the same template, that call finds nothing to do.
void TemplateEditor::setWorkingCopy(const ExportTemplate& copy)
{
    if (copy == m_template)
        return;
    m_template = copy;
    // Built-in templates are never stored; neither is one this editor deleted.
    if (!isLocked() && !m_deleted)
        TemplateActions(m_model).saveTemplate(m_template);
    showWorkingCopy();
}

void TemplateEditor::reload(const ExportTemplate& stored)
{
    if (stored == m_template)
        return;
    m_template = stored;
    showWorkingCopy();
}

void TemplateEditor::setLineBreaks(bool on)
{
    ExportTemplate copy = m_template;
    // Off stores no value rather than an empty text, because lineBreaks() tests only whether there
    // is a value.
    copy.lineBreak = on ? std::optional<QString>(QStringLiteral("<br>")) : std::nullopt;
    setWorkingCopy(copy);
}

void TemplateEditor::addColumn()
{
    ExportTemplate copy = m_template;
    ExportColumn column;
    // The fresh id gives the bindings something to find the column by and makes the id list
    // differ, so the table is rebuilt with a row for it.
    column.id = QUuid::createUuid();
    column.header = tr("New column");
    column.field = LotField::empty;
    column.imageIndex = 1;
    column.maxLength = std::nullopt;
    column.required = false;
    copy.columns.push_back(column);
    setWorkingCopy(copy);
}

// Swaps the column with the one step places away, which for the buttons' -1 and +1 is its
// neighbour. With three columns, index 2 moved by -1 trades places with index 1, while index 0
// moved by -1 gives -1 and nothing happens. The indexes are signed so that this test works.
void TemplateEditor::moveColumn(const QUuid& columnID, int step)
{
    ExportTemplate copy = m_template;
    auto& columns = copy.columns;
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const ExportColumn& column) { return column.id == columnID; });
    if (found == columns.end())
        return;
    const qsizetype from = found - columns.begin();
    const qsizetype to = from + step;
    if (to < 0 || to >= qsizetype(columns.size()))
        return;
    std::swap(columns[from], columns[to]);
    setWorkingCopy(copy);
}

void TemplateEditor::removeColumn(const QUuid& columnID)
{
    ExportTemplate copy = m_template;
    // An id that no column has erases nothing, and setWorkingCopy() then ignores the equal copy.
    std::erase_if(copy.columns, [&](const ExportColumn& column) { return column.id == columnID; });
    setWorkingCopy(copy);
}

void TemplateEditor::duplicate()
{
    // Works for a locked template too, since it saves the copy and leaves m_template alone. A
    // template named Plain gives Plain copy. The save comes before m_select, so the list is asked
    // to choose a template that has already been handed to the library.
    const ExportTemplate copy = m_template.duplicated(tr("%1 copy").arg(m_template.name));
    TemplateActions(m_model).saveTemplate(copy);
    if (m_select)
        m_select(copy.id);
}

void TemplateEditor::deleteTemplate()
{
    if (isLocked())
        return;
    // Set before the library changes, so that an edit arriving during or after the deletion can't
    // save the template back; setWorkingCopy() checks the flag.
    m_deleted = true;
    TemplateActions(m_model).deleteTemplate(m_template.id);
}

// The ids come in column order, so comparing two lists notices a move as well as an added or
// removed column.
QList<QUuid> TemplateEditor::columnIDs() const
{
    QList<QUuid> ids;
    for (const ExportColumn& column : m_template.columns)
        ids << column.id;
    return ids;
}

void TemplateEditor::showWorkingCopy()
{
    const bool locked = isLocked();
    // While the field has the focus its text is left alone, because setText would move the cursor
    // to the end in the middle of typing.
    if (!m_name->hasFocus() && m_name->text() != m_template.name)
        m_name->setText(m_template.name);
    m_name->setEnabled(!locked);
    m_delete->setVisible(!locked);
    m_lockNotice->setVisible(locked);
    m_separatorRow->setEnabled(!locked);
    {
        const QSignalBlocker quiet(m_separator);
        // The lookup goes by the item's data; a value with no item gives -1, which leaves the box
        // without a choice.
        m_separator->setCurrentIndex(m_separator->findData(int(m_template.delimiter)));
    }
    {
        const QSignalBlocker quiet(m_lineBreak);
        m_lineBreak->setChecked(lineBreaks());
    }
    m_table->setEnabled(!locked);
    m_addColumn->setEnabled(!locked);
    m_count->setText(tr("%n columns", nullptr, int(m_template.columns.size())));

    // Rows are made again only when columns come, go or move; typing in a
    // cell changes only its own column.
    if (columnIDs() != m_shownColumns)
        rebuildRows();
    else
        for (int row = 0; row < m_shownColumns.size(); ++row)
            showRow(row);
}

void TemplateEditor::rebuildRows()
{
    // showRow() reads its id from m_shownColumns, so the list is updated before any row is shown.
    // Dropping to zero rows first discards the old cell controls, whose handlers hold the ids of
    // their former rows.
    m_shownColumns = columnIDs();
    m_table->setRowCount(0);
    m_table->setRowCount(int(m_shownColumns.size()));
    for (int row = 0; row < m_shownColumns.size(); ++row) {
        makeRow(row, m_shownColumns[row]);
        showRow(row);
    }
}

// Makes the controls and their handlers but sets no column values; showRow() does that next. Each
// handler builds its binding when it fires, and the fallback passed there is never stored, as
// set() writes only the value it is given.
void TemplateEditor::makeRow(int row, const QUuid& id)
{
    auto* header = new QLineEdit;
    header->setAccessibleName(tr("Header"));
    connect(header, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        columnBinding(id, &ExportColumn::header, QString()).set(text);
    });
    m_table->setCellWidget(row, headerColumn, cellBox(header));

    auto* holds = new QComboBox;
    holds->setAccessibleName(tr("Holds"));
    for (LotField field : allCases<LotField>())
        holds->addItem(Labels::label(field), int(field));
    connect(holds, &QComboBox::activated, this, [this, id, holds](int index) {
        columnBinding(id, &ExportColumn::field, LotField::empty).set(LotField(holds->itemData(index).toInt()));
    });
    m_table->setCellWidget(row, holdsColumn, cellBox(holds));

    auto* photo = new PhotoStepper;
    photo->setAccessibleName(tr("Photo"));
    // PhotoStepper steps by calling setValue, which reports through valueChanged, so this signal
    // is the one that carries a step. A number equal to the stored one ends at the comparison in
    // setWorkingCopy().
    connect(photo, &QSpinBox::valueChanged, this,
            [this, id](int number) { columnBinding(id, &ExportColumn::imageIndex, 1).set(number); });
    m_table->setCellWidget(row, photoColumn, cellBox(photo));

    auto* maxLength = new WholeNumberField;
    maxLength->setLocale(m_model.locale());
    maxLength->setPlaceholderText(tr("None"));
    maxLength->setAccessibleName(tr("None"));
    connect(maxLength, &WholeNumberField::valueEdited, this, [this, id](const std::optional<int>& length) {
        columnBinding(id, &ExportColumn::maxLength, std::optional<int>()).set(length);
    });
    m_table->setCellWidget(row, maxLengthColumn, cellBox(maxLength));

    auto* required = new QCheckBox;
    required->setAccessibleName(tr("Required"));
    connect(required, &QCheckBox::clicked, this,
            [this, id](bool on) { columnBinding(id, &ExportColumn::required, false).set(on); });
    m_table->setCellWidget(row, requiredColumn, cellBox(required, Qt::AlignCenter));

    auto* buttons = new QWidget;
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    // A click that changes the id list rebuilds the whole table, this row included, before the
    // handler returns, so nothing after the call may rely on the row's controls.
    layout->addWidget(iconButton(QStringLiteral("arrow.up"), tr("Move up"), [this, id] { moveColumn(id, -1); }));
    layout->addWidget(iconButton(QStringLiteral("arrow.down"), tr("Move down"), [this, id] { moveColumn(id, +1); }));
    layout->addWidget(
        iconButton(QStringLiteral("minus.circle"), tr("Remove column"), [this, id] { removeColumn(id); }));
    m_table->setCellWidget(row, buttonsColumn, buttons);
}

void TemplateEditor::showRow(int row)
{
    const QUuid id = m_shownColumns[row];
    // cellWidget gives the box made by cellBox(), not the control, so each control is found as the
    // box's child by its type. A second control of that type in a cell would make the lookup
    // ambiguous.
    const auto control = [&](int column) { return m_table->cellWidget(row, column); };

    auto* header = control(headerColumn)->findChild<QLineEdit*>();
    const QString text = columnBinding(id, &ExportColumn::header, QString()).get();
    if (!header->hasFocus() && header->text() != text)
        header->setText(text);

    const LotField field = columnBinding(id, &ExportColumn::field, LotField::empty).get();
    auto* holds = control(holdsColumn)->findChild<QComboBox*>();
    {
        const QSignalBlocker quiet(holds);
        holds->setCurrentIndex(holds->findData(int(field)));
    }

    // Another field hides the number but keeps it.
    auto* photo = control(photoColumn)->findChild<PhotoStepper*>();
    photo->setVisible(field == LotField::imageFile);
    photo->showNumber(columnBinding(id, &ExportColumn::imageIndex, 1).get());

    control(maxLengthColumn)
        ->findChild<WholeNumberField*>()
        ->setValue(columnBinding(id, &ExportColumn::maxLength, std::optional<int>()).get());

    auto* required = control(requiredColumn)->findChild<QCheckBox*>();
    // setChecked doesn't emit clicked, so showing the value doesn't write it.
    required->setChecked(columnBinding(id, &ExportColumn::required, false).get());
}
