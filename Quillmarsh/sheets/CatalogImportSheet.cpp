/*
 * Lets the user map spreadsheet columns to lot fields and hands the result to ImportExportActions.
 * The sheet works on its own draft: the handlers change m_draft, and those for the header box and
 * the columns then call showDraft(), which writes the draft back into the widgets and ends with
 * refresh(). refresh() covers what depends on the library, the destination's name and the
 * consignor list, so it is also what a change to consignors or sales leads to. m_columns and
 * m_consignorChoices match widgets to data by position.
 */
#include "Quillmarsh/sheets/CatalogImportSheet.h"

#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/Fields.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/SheetParts.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/files/CatalogImport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Stored in the picker beside the int values of LotField, so it has to differ from each field on
// offer.
constexpr int skip = -1;

} // namespace

CatalogImportSheet::CatalogImportSheet(CatalogImportDraft draft, ModelState& model, QWidget* parent)
    : QDialog(parent)
    , m_draft(std::move(draft))
    , m_model(model)
{
    setWindowTitle(tr("Import Catalog"));
    setFixedSize(fixedSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(SheetParts::title(tr("Import Catalog")));
    m_from = SheetParts::secondaryLine(QString());
    m_from->setMaxLines(1);
    column->addWidget(m_from);

    m_header = new QCheckBox(tr("The first row is headers"));
    m_header->setChecked(m_draft.hasHeader);
    connect(m_header, &QCheckBox::clicked, this, [this](bool on) {
        m_draft.hasHeader = on;
        showDraft();
    });
    column->addWidget(m_header);

    // Columns only later rows have can be chosen too: the draft has a field for each.
    const int columns = int(std::max(m_draft.rows.value(0).size(), m_draft.fields.size()));
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(10, 6, 10, 6);
    rows->setSpacing(6);
    for (int i = 0; i < columns; ++i)
        rows->addWidget(makeColumnRow(i));
    rows->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Fields::fillHeight(scroll, 260);
    column->addWidget(scroll, 1);

    auto* consignorRow = new QHBoxLayout;
    auto* consignorLabel = new QLabel(tr("Consignor for lots without one"));
    consignorRow->addWidget(consignorLabel);
    m_consignor = new QComboBox;
    m_consignor->setAccessibleName(tr("Consignor for lots without one"));
    m_consignor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_consignor->setMinimumContentsLength(20);
    consignorLabel->setBuddy(m_consignor);
    consignorRow->addWidget(m_consignor, 1);
    column->addLayout(consignorRow);
    connect(m_consignor, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_consignorChoices.size())
            m_draft.defaultConsignor = m_consignorChoices[index];
    });

    column->addWidget(GroupedForm::caption(
        tr("A consignor column is matched by consignor number, then by name; names Quillmarsh doesn’t know become "
           "new consignors with your default terms. Lots without a lot number are numbered after the sale’s last "
           "lot.")));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SheetParts::cancelButton(this));
    m_import = SheetParts::defaultButton(tr("Import"), [this] { import(); });
    buttons->addWidget(m_import);
    column->addLayout(buttons);

    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(m_model, {.consignors = true, .sales = true}, this, [this] { m_refresh->invalidate(); });
    // Showing the draft refreshes the rest too.
    showDraft();
}

// Appends to m_columns, and the picker's handler finds its entry there by column number, so the
// calls have to run from 0 upwards without gaps.
QWidget* CatalogImportSheet::makeColumnRow(int column)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    ColumnRow parts;
    parts.title = new StyledText(QString(), Style::font(Style::TextStyle::body, QFont::Medium));
    parts.title->setMaxLines(1);
    parts.sample = new StyledText(QString(), Style::font(Style::TextStyle::caption), Tone::secondary());
    parts.sample->setMaxLines(1);
    texts->addWidget(parts.title);
    texts->addWidget(parts.sample);
    layout->addLayout(texts, 1);

    parts.picker = new QComboBox;
    parts.picker->setFixedWidth(200);
    parts.picker->setAccessibleName(tr("Column %1 imports as").arg(m_draft.rows.value(0).value(column)));
    parts.picker->addItem(tr("Skip"), skip);
    for (LotField field : CatalogImport::importableFields())
        parts.picker->addItem(Labels::label(field), int(field));
    connect(parts.picker, &QComboBox::activated, this, [this, column](int index) {
        const int chosen = m_columns[column].picker->itemData(index).toInt();
        choose(m_draft, column, chosen == skip ? std::nullopt : std::optional(LotField(chosen)));
        // Taking a field can clear another column's choice, so the whole draft is shown again, not
        // just this row.
        showDraft();
    });
    layout->addWidget(parts.picker, 0, Qt::AlignVCenter);
    m_columns.append(parts);
    return row;
}

// Grows the field list to reach the column, then clears the field wherever it was before setting
// it; the other way round the new choice would be cleared as well. With title, none and lotNumber,
// choosing title for column 1 leaves none, title and lotNumber. Without a field, only the given
// column's choice changes, and a negative column is ignored.
void CatalogImportSheet::choose(CatalogImportDraft& draft, int column, const std::optional<LotField>& field)
{
    if (column < 0)
        return;
    while (draft.fields.size() <= column)
        draft.fields.append(std::nullopt);
    if (field)
        for (std::optional<LotField>& other : draft.fields)
            if (other == field)
                other.reset();
    draft.fields[column] = field;
}

// Skipped columns don't match, so a draft with no fields, or with all of them skipped, can't be
// imported.
bool CatalogImportSheet::canImport(const CatalogImportDraft& draft)
{
    return std::any_of(draft.fields.begin(), draft.fields.end(), [](const std::optional<LotField>& field) {
        return field == LotField::lotNumber || field == LotField::title;
    });
}

void CatalogImportSheet::showDraft()
{
    const QStringList firstRow = m_draft.rows.value(0);
    // With headers the sample comes from row 1, otherwise from row 0. value() gives an empty list
    // or string where a row or cell is missing, so short rows and an empty file show blank text.
    const QStringList sampleRow = m_draft.rows.value(m_draft.hasHeader ? 1 : 0);
    for (int i = 0; i < m_columns.size(); ++i) {
        const ColumnRow& row = m_columns[i];
        row.title->setText(m_draft.hasHeader ? firstRow.value(i) : tr("Column %1").arg(i + 1));
        row.sample->setText(sampleRow.value(i));
        const std::optional<LotField> field = m_draft.fields.value(i);
        const QSignalBlocker quiet(row.picker);
        // A field the picker doesn't offer shows blank and stays until the user picks.
        row.picker->setCurrentIndex(row.picker->findData(field ? int(*field) : skip));
    }
    {
        const QSignalBlocker quiet(m_header);
        m_header->setChecked(m_draft.hasHeader);
    }
    m_import->setEnabled(canImport(m_draft));
    refresh();
}

void CatalogImportSheet::refresh()
{
    const Library& library = m_model.library();
    const Sale* sale = library.sale(m_draft.saleID);
    const QString destination = sale ? sale->name : tr("Intake");
    // The header isn't counted: 12 rows with headers read as 11, and an empty file with the box
    // ticked gives 0, not -1.
    const int rows = std::max(0, int(m_draft.rows.size()) - (m_draft.hasHeader ? 1 : 0));
    // One arg() call takes both values, so a %2 in the file name isn't mistaken for the second
    // placeholder.
    m_from->setText(tr("From “%1” into %2: %n rows", nullptr, rows).arg(m_draft.fileName, destination));
    showConsignors();
}

void CatalogImportSheet::showConsignors()
{
    // The two lists run in step, with None at index 0 standing for no consignor; the box's handler
    // uses the picked index to look up the id.
    QList<std::optional<QUuid>> choices{std::nullopt};
    QStringList names{tr("None")};
    for (const Consignor& consignor : m_model.library().sortedConsignors(m_model.locale())) {
        choices << consignor.id;
        names << consignor.displayName();
    }
    const QSignalBlocker quiet(m_consignor);
    // Refilled only when ids or names differ, so a renamed consignor is picked up while an
    // unrelated change leaves the items alone.
    if (choices != m_consignorChoices || names != m_consignorNames) {
        m_consignorChoices = choices;
        m_consignorNames = names;
        m_consignor->clear();
        m_consignor->addItems(names);
    }
    // A consignor gone meanwhile shows blank and stays chosen until the user picks.
    m_consignor->setCurrentIndex(int(m_consignorChoices.indexOf(m_draft.defaultConsignor)));
}

// Makes no check of its own: the Import button is enabled only while canImport() holds.
void CatalogImportSheet::import()
{
    ImportExportActions(m_model).importCatalog(m_draft);
    accept();
}
