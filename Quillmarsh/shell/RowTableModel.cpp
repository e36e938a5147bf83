/*
 * Keeps a list of record ids in display order, with a hash from id to row, and tells the views of
 * differences between the old list and a new one. showRows() works in a fixed order: remove,
 * store, reorder, insert, then report changed rows. Each step relies on the one before, and
 * reindex() brings the hash back in line with the list between them.
 */
#include "Quillmarsh/shell/RowTableModel.h"

RowTableModel::RowTableModel(int columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
{
}

int RowTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_ids.size()); }

int RowTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns; }

void RowTableModel::reindex()
{
    m_rows.clear();
    m_rows.reserve(m_ids.size());
    for (int row = 0; row < m_ids.size(); ++row)
        m_rows.insert(m_ids[row], row);
}

void RowTableModel::showRows(const QList<QUuid>& ids, const QSet<QUuid>& changed, const std::function<void()>& store)
{
    const QSet<QUuid> next(ids.begin(), ids.end());

    // Rows whose records are gone, in runs from the end.
    for (int row = int(m_ids.size()) - 1; row >= 0;) {
        if (next.contains(m_ids[row])) {
            --row;
            continue;
        }
        // Going from the end leaves the row numbers still to be visited unchanged. From A B C D to
        // A D, the run starts at row 2, grows back to row 1, and rows 1 to 2 go in one notice.
        int first = row;
        while (first > 0 && !next.contains(m_ids[first - 1]))
            --first;
        beginRemoveRows({}, first, row);
        m_ids.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }
    reindex();
    if (store)
        store();

    // The rows both show, in the new order.
    QList<QUuid> staying;
    // The hash now holds just the surviving ids, so this is the new order without the newcomers.
    staying.reserve(m_ids.size());
    for (const QUuid& id : ids)
        if (m_rows.contains(id))
            staying.append(id);
    if (staying != m_ids) {
        emit layoutAboutToBeChanged();
        QHash<QUuid, int> moved;
        for (int row = 0; row < staying.size(); ++row)
            moved.insert(staying[row], row);
        // The targets are worked out while m_ids still has the old order, since each persistent
        // index is traced to its id by its old row.
        const QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& index : from)
            to.append(index.isValid() ? this->index(moved.value(m_ids.value(index.row())), index.column())
                                      : QModelIndex());
        m_ids = staying;
        reindex();
        changePersistentIndexList(from, to);
        emit layoutChanged();
    }

    // New rows, in runs at their places.
    for (int row = 0; row < ids.size();) {
        if (row < m_ids.size() && m_ids[row] == ids[row]) {
            ++row;
            continue;
        }
        // Surviving rows are already in their new relative order, so a mismatch here means a new
        // id. Going from A D to A B C D, row 1 differs, the run ends before D, and rows 1 to 2 are
        // inserted.
        int end = row;
        while (end < ids.size() && !m_rows.contains(ids[end]))
            ++end;
        beginInsertRows({}, row, end - 1);
        for (int i = row; i < end; ++i)
            m_ids.insert(i, ids[i]);
        endInsertRows();
        reindex();
        row = end;
    }

    // Changed rows, across every column, in runs.
    if (m_columns == 0)
        return;
    for (int row = 0; row < m_ids.size();) {
        if (!changed.contains(m_ids[row])) {
            ++row;
            continue;
        }
        int end = row;
        while (end + 1 < m_ids.size() && changed.contains(m_ids[end + 1]))
            ++end;
        emit dataChanged(index(row, 0), index(end, m_columns - 1));
        row = end + 1;
    }
}

void RowTableModel::resetRows(const QList<QUuid>& ids, const std::function<void()>& store)
{
    // Ids and stored rows are both replaced inside the reset, so views read them again once they
    // match.
    beginResetModel();
    m_ids = ids;
    reindex();
    if (store)
        store();
    endResetModel();
}
