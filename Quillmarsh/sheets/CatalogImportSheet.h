#pragma once

#include "Quillmarsh/model/AppState.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QUuid>

#include <optional>

class ModelState;
class QCheckBox;
class QComboBox;
class QPushButton;
class StyledText;
class ViewRefresh;

// Says what each column of a catalog spreadsheet imports as, whether the
// first row holds headers and which consignor lots without one get, then
// imports the rows as lots of the sale (or of intake) as one step.
class CatalogImportSheet : public QDialog
{
    Q_OBJECT

public:
    CatalogImportSheet(CatalogImportDraft draft, ModelState& model, QWidget* parent = nullptr);

    // Column `column` now imports as `field` (none: skipped); a field
    // another column imported as moves here, so each is chosen once.
    static void choose(CatalogImportDraft& draft, int column, const std::optional<LotField>& field);
    // Some column imports as the lot number or the title.
    static bool canImport(const CatalogImportDraft& draft);

    const CatalogImportDraft& draft() const { return m_draft; }
    StyledText* fromLine() const { return m_from; }
    QCheckBox* headerToggle() const { return m_header; }
    int columnCount() const { return int(m_columns.size()); }
    StyledText* columnTitle(int column) const { return m_columns.value(column).title; }
    StyledText* columnSample(int column) const { return m_columns.value(column).sample; }
    QComboBox* columnPicker(int column) const { return m_columns.value(column).picker; }
    QComboBox* consignorPicker() const { return m_consignor; }
    QPushButton* importButton() const { return m_import; }

    static constexpr QSize fixedSize{600, 640};

private:
    struct ColumnRow
    {
        StyledText* title = nullptr;
        StyledText* sample = nullptr;
        QComboBox* picker = nullptr;
    };

    QWidget* makeColumnRow(int column);
    void showDraft();
    void refresh();
    void showConsignors();
    void import();

    CatalogImportDraft m_draft;
    ModelState& m_model;
    StyledText* m_from;
    QCheckBox* m_header;
    QList<ColumnRow> m_columns;
    QComboBox* m_consignor;
    QList<std::optional<QUuid>> m_consignorChoices;
    QStringList m_consignorNames;
    QPushButton* m_import;
    ViewRefresh* m_refresh;
};
