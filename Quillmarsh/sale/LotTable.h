#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <QUuid>

// After the Qt headers: see Decimal.h.
#include "Quillmarsh/model/LibraryChange.h"
#include "Quillmarsh/sale/LotTableModel.h"

#include <functional>

class AppModel;
class ViewRefresh;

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
class LotTable : public QTableView
{
    Q_OBJECT

public:
    // The lots to list, in the order shown, from the library as it stands.
    using Source = std::function<QList<Lot>(const Library& library)>;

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

    LotTable(AppModel& model, Source source, QWidget* parent = nullptr);
    LotTable(AppModel& model, Source source, Setup setup, QWidget* parent = nullptr);

    // Every word of `text` must occur in a lot's number, title, description,
    // condition, category or notes, ignoring case and accents; empty: every lot.
    void setSearch(const QString& text);
    QString search() const { return m_search; }

    // The source's lots, before the search.
    qsizetype lotCount() const { return m_order.size(); }
    const QList<QUuid>& lotIDs() const { return m_order; }
    bool lists(const QUuid& id) const { return m_lots.contains(id); }
    // The model's selected lots that this table lists, the search aside.
    QSet<QUuid> selectedListedLots() const;
    LotTableModel* lotModel() const { return m_rows; }

    // The lots a click at `point` (in the viewport) acts on: the clicked
    // row, or the selected lots this table lists when the row is one of
    // them; none on empty space.
    QSet<QUuid> idsAt(const QPoint& point) const;
    // Opens the lot menu for a click at `point` (in the viewport).
    void openMenu(const QPoint& point);

    QAction* deleteAction() const { return m_delete; }

    // Brings the rows up to date now rather than at the end of the turn.
    void refreshNow();

signals:
    // After each refresh; the counts may have changed.
    void lotsShown();
    // A double-click on a row: the lots it acts on, as for the menu.
    void doubleClicked(const QSet<QUuid>& ids);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void note(const LibraryChange& change);
    void refresh();
    QList<QUuid> kept() const;
    const QString& foldedText(const QUuid& id) const;
    void showSelection();
    void selectionEdited();
    void fitColumns();
    void clampColumn(int column, int width);

    AppModel& m_model;
    Source m_source;
    Setup m_setup;
    LotTableModel* m_rows = nullptr;
    ViewRefresh* m_refresh = nullptr;
    QAction* m_delete = nullptr;

    QList<QUuid> m_order;            // the source's lots, in order
    QHash<QUuid, Lot> m_lots;        // those lots as the library holds them
    mutable QHash<QUuid, QString> m_folded; // their search text, folded once
    QString m_search;
    QStringList m_words; // the search's words, folded

    // What changed since the last refresh.
    bool m_everything = true;
    QSet<QUuid> m_changedLots;
    QSet<QUuid> m_removedLots;
    bool m_lotsAddedOrRemoved = false;
    QSet<QUuid> m_changedConsignors;
    bool m_everyRowChanged = false; // the currency or the sales

    bool m_syncing = false;
    bool m_fitting = false;
};
