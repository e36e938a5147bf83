#pragma once

#include "Quillmarsh/consignors/ConsignorListContent.h"

#include <QString>
#include <QWidget>

#include <optional>

class ConsignorDetail;
class ConsignorListModel;
class EmptyState;
class ListOrEmpty;
class ModelState;
class QAction;
class QLineEdit;
class QListView;
class QStackedWidget;
class ViewRefresh;

// The Consignors screen: the searchable list of consignors on the left and
// the selected consignor's detail beside it. It keeps nothing of its own:
// the selection and the search text live in the model, and the list is
// worked out again, once per turn of the event loop, whenever the books or
// the search change while the screen shows.
class ConsignorsView : public QWidget
{
    Q_OBJECT

public:
    explicit ConsignorsView(ModelState& model, QWidget* parent = nullptr);

    // Works the list out again from the model now.
    void rebuildList();
    const ConsignorListContent& listContent() const { return m_shown; }
    int listRebuildCount() const { return m_rebuilds; }
    // The detail on show; null while no existing consignor is selected.
    ConsignorDetail* detail() const { return m_detail; }

private:
    // The list for the current search, from the rows kept since the books
    // last changed.
    void listRows();
    void syncSearch();
    void syncSelection();
    void syncPane();
    void showEmptyState();
    // The empty states over the list, made when they show.
    EmptyState* noConsignors();
    static EmptyState* noMatches(const QString& search);
    void showContextMenu(const QPoint& position);

    ModelState& m_model;
    ConsignorListContent m_shown;
    std::optional<ConsignorListContent::Everyone> m_everyone; // none: worked out at the next rebuild
    bool m_resetPending = true;
    bool m_syncing = false;
    int m_rebuilds = 0;

    QAction* m_exportAction;
    QLineEdit* m_search;
    ListOrEmpty* m_listStack;
    QListView* m_list;
    ConsignorListModel* m_rows;
    QStackedWidget* m_pane;
    QWidget* m_noSelection;
    ConsignorDetail* m_detail = nullptr;
    ViewRefresh* m_listRefresh;
    ViewRefresh* m_paneRefresh;
};
