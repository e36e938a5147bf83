#pragma once

#include <QUuid>
#include <QWidget>

class ModelState;
class EmptyState;
class InspectorSplitter;
class LotInspector;
class LotListToolbar;
class LotTable;
class QAction;
class QLineEdit;
class QMenu;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QToolButton;
class ViewRefresh;

// Where a sale is cataloged lot by lot: its lots in a searchable table, the
// selected lot in the inspector beside it, and the ways to add lots in the
// toolbar above. A sale without lots shows the same first steps as an
// empty state. The inspector's being on is the tab's own state: it starts
// on each time the tab is built.
class CatalogTab : public QWidget
{
    Q_OBJECT

public:
    CatalogTab(ModelState& model, const QUuid& saleID, QWidget* parent = nullptr);

    QUuid saleID() const { return m_saleID; }
    bool inspectorShown() const;
    void setInspectorShown(bool on);

    QToolBar* toolbar() const;
    QAction* newLotAction() const { return m_newLot; }
    QAction* insertAfterAction() const { return m_insertAfter; }
    QAction* lotDetailsAction() const { return m_lotDetails; }
    QToolButton* moreButton() const { return m_more; }
    // The "More" menu as it would open now.
    QMenu* moreMenu();
    QLineEdit* searchField() const { return m_search; }
    LotTable* table() const { return m_table; }
    LotInspector* inspector() const { return m_inspector; }
    QSplitter* splitter() const;
    // The empty state of a sale without lots; null while the sale has lots.
    EmptyState* emptyState() const;
    // The note over the table when the search keeps no lot; null otherwise.
    EmptyState* noResults() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    void refresh();
    void showEmptyState(bool intakeHasLots);
    void showNoResults();
    void fillMoreMenu();
    void syncInsertAfter();
    QList<QUuid> intakeLots() const;
    void moveAllFromIntake();

    ModelState& m_model;
    QUuid m_saleID;

    LotListToolbar* m_toolbar = nullptr;
    QAction* m_newLot = nullptr;
    QAction* m_insertAfter = nullptr;
    QToolButton* m_more = nullptr;
    QMenu* m_moreMenu = nullptr;
    QLineEdit* m_search = nullptr;
    QAction* m_lotDetails = nullptr;

    InspectorSplitter* m_splitter = nullptr;
    QStackedWidget* m_content = nullptr;
    EmptyState* m_empty = nullptr;
    bool m_emptyOffersIntake = false;
    LotTable* m_table = nullptr;
    EmptyState* m_noResults = nullptr;
    QString m_noResultsSearch;
    LotInspector* m_inspector = nullptr;
    ViewRefresh* m_refresh = nullptr;
};
