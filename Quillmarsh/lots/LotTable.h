#pragma once

#include "Quillmarsh/lots/LotRowsView.h"
#include "Quillmarsh/lots/LotTableModel.h"

#include <QSet>
#include <QUuid>

#include <functional>

// The table of lots shared by every screen that lists lots (a sale's
// catalog, the intake and unsold lists, a consignor's lots): one row per lot
// of its source, in the source's order, kept to those matching the search;
// multiple selection bound to the model's selected lots (a lot the search
// hides stays selected), and, as its owner sets it up, the lot menu on a
// right-click, a double-click that makes the clicked lots the selection, and
// Delete or Backspace deleting the selection. The menu and the delete act
// only on the selected lots this table lists: the selection is shared with
// every other screen, and lots chosen there are not this table's to change.
// A change of the library becomes single-row updates, a new order a layout
// change, and only a library replaced whole resets the rows.
class LotTable : public LotRowsView
{
    Q_OBJECT

public:
    // One column: what it shows and its ideal, least and greatest width
    // (0: no greatest). The title column takes the room the others leave.
    struct Column
    {
        LotTableModel::Column kind;
        int ideal;
        int least;
        int most = 0;
    };

    struct Setup
    {
        QList<Column> columns = catalogColumns();
        LotTableModel::Wording wording;
        bool conditionUnderTitle = true;
        bool lotMenu = true;
        bool deletes = true;
        // Off: a double-click only sends doubleClicked().
        bool doubleClickSelects = true;
        // Whether an edit leaves a lot where the source put it (the same
        // sale, number and created date, by default); one that doesn't asks
        // the source again.
        std::function<bool(const Lot& before, const Lot& after)> keepsPlace;
        // Rows that show their sale, or a source that reads the sales: a
        // change to the sales asks the source again and redraws every row.
        bool readsSales = false;
    };

    static QList<Column> catalogColumns();

    LotTable(ModelState& model, Source source, QWidget* parent = nullptr);
    LotTable(ModelState& model, Source source, Setup setup, QWidget* parent = nullptr);

    LotTableModel* lotModel() const { return m_rows; }

    // The lots a click at `point` (in the viewport) acts on: the clicked
    // row, or the selected lots this table lists when the row is one of
    // them; none on empty space.
    QSet<QUuid> idsAt(const QPoint& point) const;
    // Opens the lot menu for a click at `point` (in the viewport).
    void openMenu(const QPoint& point);

    QAction* deleteAction() const { return m_delete; }

signals:
    // A double-click on a row: the lots it acts on, as for the menu.
    void doubleClicked(const QSet<QUuid>& ids);

protected:
    bool keepsPlace(const Lot& before, const Lot& after) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Setup m_setup;
    LotTableModel* m_rows = nullptr;
    QAction* m_delete = nullptr;
};
