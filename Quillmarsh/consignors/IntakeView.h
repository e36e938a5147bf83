#pragma once

#include <QList>
#include <QUuid>
#include <QWidget>

class ModelState;
class EmptyState;
class InspectorSplitter;
class LotInspector;
class LotListFooter;
class LotListToolbar;
class ListOrEmpty;
class LotTable;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class ViewRefresh;

// The Intake screen: the lots received before their sale is known, searched
// and edited in the inspector beside them, then moved into a sale (where
// they take its next numbers) or put on one consignor's receipt. Its
// actions take only the selected lots that stand in intake, those the
// search hides included: lots chosen on another screen, or already moved
// from here, are left alone. The inspector's being on is the screen's own
// state: it starts on each time the screen is built.
class IntakeView : public QWidget
{
    Q_OBJECT

public:
    explicit IntakeView(ModelState& model, QWidget* parent = nullptr);

    // The selected lots that stand in intake, in the list's order (newest
    // first), whatever the search.
    QList<QUuid> selectedIntakeLots() const;

    void moveSelected(const QUuid& saleID);
    void moveSelectedToNewSale();
    void showReceipt();

    QToolBar* toolbar() const;
    QLineEdit* searchField() const { return m_search; }
    QAction* lotDetailsAction() const { return m_lotDetails; }
    bool inspectorShown() const;
    LotTable* table() const { return m_table; }
    LotInspector* inspector() const { return m_inspector; }
    LotListFooter* footer() const { return m_footer; }
    QToolButton* moveButton() const { return m_move; }
    // The move menu as it would open now.
    QMenu* moveMenu();
    QPushButton* receiptButton() const { return m_receipt; }
    // Null while intake holds lots.
    EmptyState* emptyState() const;

private:
    void buildToolbar();
    void refresh();
    void showCount();
    void syncActions();
    void fillMoveMenu();

    ModelState& m_model;
    LotListToolbar* m_toolbar = nullptr;
    QLineEdit* m_search = nullptr;
    QAction* m_lotDetails = nullptr;
    InspectorSplitter* m_splitter = nullptr;
    ListOrEmpty* m_content = nullptr;
    LotTable* m_table = nullptr;
    LotListFooter* m_footer = nullptr;
    QToolButton* m_move = nullptr;
    QMenu* m_moveMenu = nullptr;
    QPushButton* m_receipt = nullptr;
    LotInspector* m_inspector = nullptr;
    ViewRefresh* m_refresh = nullptr;
};
