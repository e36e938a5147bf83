#pragma once

#include "Quillmarsh/model/LibraryChange.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <QUuid>

#include <functional>
#include <optional>

class ModelState;
class LotRowsModel;
class ViewRefresh;

// What the tables of lots share: one row per lot of a source, in the
// source's order, kept to those matching the search, and multiple selection
// bound to the model's selected lots (a lot the search hides stays
// selected). A change of the library becomes single-row updates, a new
// order a layout change, and only a library replaced whole resets the rows,
// so the selection, the scroll position and an open editor survive typing.
// Columns start at their ideal widths and give up room evenly down to their
// least; a dragged column stays within its limits.
class LotRowsView : public QTableView
{
    Q_OBJECT

public:
    // The lots to list, in the order shown, from the library as it stands.
    using Source = std::function<QList<Lot>(const Library& library)>;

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

    // Brings the rows up to date now rather than at the end of the turn.
    void refreshNow();

signals:
    // After each refresh; the counts may have changed.
    void lotsShown();

protected:
    // Initial, least and greatest width of a column; 0: no greatest.
    struct ColumnWidth
    {
        int ideal;
        int least;
        int most;
    };

    LotRowsView(ModelState& model, Source source, int rowHeight, QWidget* parent = nullptr);

    // Once, from the subclass's constructor: its rows over lots(), its
    // columns' widths and the column that takes the room left.
    void setRows(LotRowsModel* rows, const QList<ColumnWidth>& widths, int stretchColumn);

    ModelState& appModel() const { return m_model; }
    // The source's lots as the library holds them.
    const QHash<QUuid, Lot>& lots() const { return m_lots; }
    LotRowsModel* rows() const { return m_rows; }

    // What the rows read beyond their lots and those lots' consignors, set
    // once from the subclass's constructor: a change to `everyRow` redraws
    // every row (the house and defaults, for the currency, until set); one
    // to `source`, a part of it, asks the source again too.
    void readAlso(const LibraryReads& everyRow, const std::optional<LibraryReads>& source = std::nullopt);
    // Whether an edit leaves a lot where the source put it (the same sale,
    // number and created date, here); one that doesn't asks the source again.
    virtual bool keepsPlace(const Lot& before, const Lot& after) const;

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

    ModelState& m_model;
    Source m_source;
    LotRowsModel* m_rows = nullptr;
    QList<ColumnWidth> m_widths;
    int m_stretchColumn = -1;
    ViewRefresh* m_refresh = nullptr;

    QList<QUuid> m_order;            // the source's lots, in order
    QHash<QUuid, Lot> m_lots;        // those lots as the library holds them
    mutable QHash<QUuid, QString> m_folded; // their search text, folded once
    QString m_search;
    QStringList m_words; // the search's words, folded

    LibraryReads m_everyRowReads{.house = true};
    std::optional<LibraryReads> m_sourceReads;
    LibraryReads m_reads{.house = true, .consignors = true, .lots = true}; // all of it

    // What changed since the last refresh.
    bool m_everything = true;
    QSet<QUuid> m_changedLots;
    QSet<QUuid> m_removedLots;
    bool m_lotsAddedOrRemoved = false;
    QSet<QUuid> m_changedConsignors;
    bool m_everyRowChanged = false;

    bool m_syncing = false;
    bool m_fitting = false;
};
