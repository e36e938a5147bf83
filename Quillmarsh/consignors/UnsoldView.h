#pragma once

#include "QuillmarshKit/ledger/Records.h"

#include <QList>
#include <QUuid>
#include <QWidget>

class ModelState;
class EmptyState;
class ListOrEmpty;
class LotListFooter;
class LotTable;
class QMenu;
class QPushButton;
class QToolButton;
class ViewRefresh;

// The Unsold Lots screen: the lots that passed, were withdrawn or stayed
// under the reserve and still wait for a decision, until they are relisted
// in a coming sale, returned to the consignor or disposed of. Each decision
// is one undoable change over the selected lots this list shows, and
// nothing else: a sold lot still selected from a catalog is never touched.
class UnsoldView : public QWidget
{
    Q_OBJECT

public:
    explicit UnsoldView(ModelState& model, QWidget* parent = nullptr);

    // The selected lots that wait here, in the list's order.
    QList<QUuid> selectedUnsoldLots() const;

    void relist(const QUuid& saleID);
    void decide(UnsoldAction action);

    LotTable* table() const { return m_table; }
    LotListFooter* footer() const { return m_footer; }
    QToolButton* relistButton() const { return m_relist; }
    // The relist menu as it would open now.
    QMenu* relistMenu();
    QPushButton* returnedButton() const { return m_returned; }
    QPushButton* disposedButton() const { return m_disposed; }
    // Null while lots wait.
    EmptyState* emptyState() const;

private:
    void refresh();
    void syncActions();
    void fillRelistMenu();

    ModelState& m_model;
    ListOrEmpty* m_content = nullptr;
    LotTable* m_table = nullptr;
    LotListFooter* m_footer = nullptr;
    QToolButton* m_relist = nullptr;
    QMenu* m_relistMenu = nullptr;
    QPushButton* m_returned = nullptr;
    QPushButton* m_disposed = nullptr;
    ViewRefresh* m_refresh = nullptr;
};
