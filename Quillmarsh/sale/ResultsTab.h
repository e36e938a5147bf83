#pragma once

#include "QuillmarshKit/ledger/Records.h"

#include <QUuid>
#include <QWidget>

class ModelState;
class EmptyState;
class LotListToolbar;
class MoneyField;
class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ResultsSummaryStrip;
class ResultsTable;
class StyledText;
class ViewRefresh;

// Where a sale's results are entered at typing speed: a lot number, the
// result and the hammer price, then Return, and the lot-number field is
// ready for the next lot. Above the entry row the sale's figures, below it
// every lot with its result to correct in place. What is typed is the
// tab's own state and starts afresh each time the tab is built.
class ResultsTab : public QWidget
{
    Q_OBJECT

public:
    ResultsTab(ModelState& model, const QUuid& saleID, QWidget* parent = nullptr);

    QUuid saleID() const { return m_saleID; }

    LotListToolbar* toolbar() const { return m_toolbar; }
    QAction* importResultsAction() const { return m_importResults; }
    QLineEdit* searchField() const { return m_search; }
    ResultsSummaryStrip* summary() const { return m_summary; }
    QWidget* quickEntry() const { return m_quickEntry; }
    QLineEdit* numberField() const { return m_number; }
    QComboBox* resultPicker() const { return m_status; }
    MoneyField* hammerField() const { return m_hammer; }
    QPushButton* recordButton() const { return m_record; }
    // The confirmation of the last recorded result; empty before the first.
    QString lastRecorded() const;
    ResultsTable* table() const { return m_table; }
    // The empty state of a sale without lots; null while the sale has lots.
    EmptyState* emptyState() const;

    // Records the typed result for the typed lot number, or says why not.
    void record();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildQuickEntry();
    void buildToolbar();
    LotStatus chosenStatus() const;
    void statusChosen();
    void syncRecord();
    void refused(const QString& problem);
    void focusNumber();
    void refresh();

    ModelState& m_model;
    QUuid m_saleID;

    LotListToolbar* m_toolbar = nullptr;
    QAction* m_importResults = nullptr;
    QLineEdit* m_search = nullptr;

    ResultsSummaryStrip* m_summary = nullptr;
    QWidget* m_quickEntry = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_status = nullptr;
    MoneyField* m_hammer = nullptr;
    QPushButton* m_record = nullptr;
    StyledText* m_last = nullptr;
    // A refusal's alert is up: its closing puts the focus back in the lot number.
    bool m_alertOpen = false;

    QStackedWidget* m_content = nullptr;
    ResultsTable* m_table = nullptr;
    EmptyState* m_empty = nullptr;
    ViewRefresh* m_refresh = nullptr;
};
