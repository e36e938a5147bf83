/*
 * Splits a list content in two: the order of ids goes to the table base, the row data into m_rows.
 * data() therefore goes from row number to id to row, and a row with no data behind it answers
 * with an empty value.
 */
#include "Quillmarsh/consignors/ConsignorListModel.h"

ConsignorListModel::ConsignorListModel(QObject* parent)
    : RowTableModel(1, parent)
{
}

void ConsignorListModel::show(const ConsignorListContent& content, bool replaced)
{
    QList<QUuid> ids;
    ids.reserve(content.rows.size());
    QHash<QUuid, ConsignorListRow> rows;
    rows.reserve(content.rows.size());
    QSet<QUuid> changed;
    for (const ConsignorListRow& next : content.rows) {
        ids.append(next.id);
        rows.insert(next.id, next);
        // Only a row that was shown before and now differs counts as changed; a new id is left for
        // the base to find in the order.
        if (const auto shown = m_rows.constFind(next.id); shown != m_rows.cend() && *shown != next)
            changed.insert(next.id);
    }
    // Passed as a callback, so the base picks the moment of the swap. `changed` has to be complete
    // by then, since it compares against the old rows.
    const auto store = [&] { m_rows = std::move(rows); };
    if (replaced)
        resetRows(ids, store);
    else
        showRows(ids, changed, store);
}

const ConsignorListRow* ConsignorListModel::row(const QUuid& id) const
{
    const auto found = m_rows.constFind(id);
    return found == m_rows.cend() ? nullptr : &*found;
}

QVariant ConsignorListModel::data(const QModelIndex& index, int role) const
{
    const ConsignorListRow* shown = index.isValid() ? row(idAt(index.row())) : nullptr;
    if (!shown)
        return {};
    switch (role) {
    case Qt::DisplayRole: return shown->title;
    case CodeRole: return shown->code;
    case BadgeRole: return shown->badge;
    case OwesHouseRole: return shown->owesHouse;
    case Qt::AccessibleTextRole: {
        QStringList parts{shown->title};
        if (!shown->code.isEmpty())
            parts << shown->code;
        if (!shown->badgeDescription.isEmpty())
            parts << shown->badgeDescription;
        return parts.join(QStringLiteral(", "));
    }
    case Qt::ToolTipRole: return shown->title;
    default: return {};
    }
}
