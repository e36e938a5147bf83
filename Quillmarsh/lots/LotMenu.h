#pragma once

#include "QuillmarshKit/ledger/Records.h"

#include <QList>
#include <QMenu>
#include <QSet>
#include <QUuid>

#include <functional>

class ModelState;

// The context menu of one or more lots: insert a lot after this one, move
// the lots to a sale or back to intake, give them another consignor, or
// delete them. Each item is one undoable change of the model. Shared by the
// lot tables and the consignor screen's lots.
class LotMenu : public QMenu
{
    Q_OBJECT

public:
    // `ids` may be empty (a click on empty space): the items that act on
    // lots are then disabled.
    LotMenu(ModelState& model, const QSet<QUuid>& ids, QWidget* parent = nullptr);

    // One item per sale, named as stored (an "&" is a letter, not a
    // mnemonic), each calling `chosen` with its sale's id.
    static void addSales(QMenu* menu, const QList<Sale>& sales, const std::function<void(const QUuid&)>& chosen);

    const QSet<QUuid>& ids() const { return m_ids; }
    // Null when the menu has no such item.
    QAction* insertAfterAction() const { return m_insertAfter; }
    QMenu* moveMenu() const { return m_move; }
    QMenu* consignorMenu() const { return m_consignor; }
    QAction* deleteAction() const { return m_delete; }

private:
    // The ids in lot-number order, so moved lots take their new numbers in
    // the order they had.
    QList<QUuid> inLotNumberOrder() const;
    void changeConsignor(const QUuid& consignorID);

    ModelState& m_model;
    QSet<QUuid> m_ids;
    QAction* m_insertAfter = nullptr;
    QMenu* m_move = nullptr;
    QMenu* m_consignor = nullptr;
    QAction* m_delete = nullptr;
};
