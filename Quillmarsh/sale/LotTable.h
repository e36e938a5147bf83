#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <QUuid>

// After the Qt headers: see Decimal.h.
#include "Quillmarsh/model/LibraryChange.h"

#include <functional>

class AppModel;
class LotTableModel;
class ViewRefresh;

// The table of lots shared by the catalog and the intake list: one row per
// lot of its source, in the source's order, kept to those matching the
// search; multiple selection bound to the model's selected lots (a lot the
// search hides stays selected), the lot menu on a right-click, a
// double-click that makes the clicked lots the selection, and Delete or
// Backspace deleting the selection.
// A change of the library becomes single-row updates, a new order a layout
// change, and only a library replaced whole resets the rows.
class LotTable : public QTableView
{
    Q_OBJECT

public:
    // The lots to list, in the order shown, from the library as it stands.
    using Source = std::function<QList<Lot>(const Library& library)>;

    LotTable(AppModel& model, Source source, QWidget* parent = nullptr);

    // Every word of `text` must occur in a lot's number, title, description,
    // condition, category or notes, ignoring case and accents; empty: every lot.
    void setSearch(const QString& text);
    QString search() const { return m_search; }

    // The source's lots, before the search.
    qsizetype lotCount() const { return m_order.size(); }
    LotTableModel* lotModel() const { return m_rows; }

    // The lots a click at `point` (in the viewport) acts on: the clicked
    // row, or the whole selection when the row is part of it; none on
    // empty space.
    QSet<QUuid> idsAt(const QPoint& point) const;
    // Opens the lot menu for a click at `point` (in the viewport).
    void openMenu(const QPoint& point);

    QAction* deleteAction() const { return m_delete; }

    // Brings the rows up to date now rather than at the end of the turn.
    void refreshNow();

signals:
    // After each refresh; the counts may have changed.
    void lotsShown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placement
    {
        std::optional<QUuid> saleID;
        QString lotNumber;
        Instant created;

        friend bool operator==(const Placement&, const Placement&) = default;
    };
    static Placement placementOf(const Lot& lot) { return {lot.saleID, lot.lotNumber, lot.created}; }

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
    bool m_currencyChanged = false;

    bool m_syncing = false;
    bool m_fitting = false;
};
