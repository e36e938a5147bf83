#pragma once

#include "Quillmarsh/model/AppState.h"

#include <QDialog>
#include <QList>

#include <optional>

class ModelState;
class Chip;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeView;
class ResultsPreviewDelegate;
class ResultsPreviewModel;
class StyledText;
class ViewRefresh;

// Maps a results file's columns to lot number, price and result, shows
// what the import would change, row by row with the rows it cannot use,
// and applies it as one step. Nothing changes until "Apply".
class ResultsImportSheet : public QDialog
{
    Q_OBJECT

public:
    ResultsImportSheet(ResultsImportDraft draft, ModelState& model, QWidget* parent = nullptr);

    // One choice of a column picker: a column index, or none.
    struct ColumnChoice
    {
        std::optional<int> column;
        QString text;

        friend bool operator==(const ColumnChoice&, const ColumnChoice&) = default;
    };
    // The empty choice under `emptyText`, then one per cell of the first
    // row: its text, or "Column N" for an empty one, with headers; "Column N
    // (sample)" without.
    static QList<ColumnChoice> columnChoices(const QStringList& firstRow, bool hasHeader, const QString& emptyText);
    // A lot column, a price or result column, and something to change or lots to pass.
    static bool canApply(const ResultsImportDraft& draft, const ResultsPlan& plan);

    // Works the plan out again from the library and the draft and shows it.
    void refresh();

    const ResultsImportDraft& draft() const { return m_draft; }
    const ResultsPlan& plan() const { return m_plan; }
    StyledText* fromLine() const { return m_from; }
    QCheckBox* headerToggle() const { return m_header; }
    QComboBox* lotPicker() const { return m_lot; }
    QComboBox* hammerPicker() const { return m_hammer; }
    QComboBox* statusPicker() const { return m_status; }
    QCheckBox* passToggle() const { return m_pass; }
    QList<Chip*> chips() const { return m_chips; }
    QTreeView* preview() const { return m_preview; }
    ResultsPreviewModel* previewModel() const { return m_previewModel; }
    QPushButton* applyButton() const { return m_apply; }

    static constexpr QSize fixedSize{680, 680};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* columnPicker(const QString& title, std::optional<int> ResultsMapping::*field);
    void showChoices(QComboBox* picker, std::optional<int> ResultsMapping::*field, const QString& emptyText,
                     const QStringList& firstRow);
    void apply();

    ResultsImportDraft m_draft;
    ModelState& m_model;
    ResultsPlan m_plan;
    StyledText* m_from;
    QCheckBox* m_header;
    QComboBox* m_lot;
    QComboBox* m_hammer;
    QComboBox* m_status;
    QCheckBox* m_pass;
    QList<Chip*> m_chips;
    QTreeView* m_preview;
    ResultsPreviewModel* m_previewModel;
    ResultsPreviewDelegate* m_delegate;
    QPushButton* m_apply;
    ViewRefresh* m_refresh;
};
