#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <functional>

// A table over row snapshots, one per record id (each id once), in the
// order the screen shows them; a subclass keeps the rows by id and answers
// data() through idAt().
// On a change notice it calls showRows() with the new order and the ids
// whose rows changed, and the views hear only that: rows gone as removed,
// new ones as inserted, a new order as a layout change that takes the
// selection, the current row and an open editor along with their records,
// and changed rows as dataChanged across the row. Nothing else is redrawn
// and nothing is reset, so a keystroke elsewhere leaves the table's
// selection, scroll position and editor alone. resetRows() is for a library
// replaced whole.
class RowTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RowTableModel(int columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;

    const QList<QUuid>& ids() const { return m_ids; }
    QUuid idAt(int row) const { return m_ids.value(row); }
    // -1 when the record has no row.
    int rowOf(const QUuid& id) const { return m_rows.value(id, -1); }

protected:
    // `store` replaces the subclass's rows with the new ones; it runs once
    // the rows that go are gone and before new ones come, so data() always
    // reads rows that match the ids on show.
    void showRows(const QList<QUuid>& ids, const QSet<QUuid>& changed, const std::function<void()>& store);
    void resetRows(const QList<QUuid>& ids, const std::function<void()>& store);

private:
    void reindex();

    int m_columns;
    QList<QUuid> m_ids;
    QHash<QUuid, int> m_rows;
};
