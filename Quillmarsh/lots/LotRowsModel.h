#pragma once

#include "Quillmarsh/shell/RowTableModel.h"

#include "QuillmarshKit/ledger/Records.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <functional>
#include <utility>

// Row snapshots of lots, kept by id: a row is worked out when a view first
// asks for it and kept until its lot (or what else it shows) changes, so a
// search or a keystroke costs only the rows on screen.
template <typename Row>
class LotRowCache
{
public:
    using Build = std::function<Row(const QUuid& id)>;

    explicit LotRowCache(Build build)
        : m_build(std::move(build))
    {
    }

    const Row& at(const QUuid& id) const
    {
        auto found = m_rows.find(id);
        if (found == m_rows.end())
            found = m_rows.insert(id, m_build(id));
        return *found;
    }

    // Works the kept rows among `changed` out again and hands back those
    // that now read differently; rows of lots no longer listed go.
    QSet<QUuid> refresh(const QSet<QUuid>& changed, const QHash<QUuid, Lot>& lots)
    {
        QSet<QUuid> differ;
        for (const QUuid& id : changed) {
            const auto kept = m_rows.find(id);
            if (kept == m_rows.end())
                continue;
            if (!lots.contains(id)) {
                m_rows.erase(kept);
                continue;
            }
            Row fresh = m_build(id);
            if (!(fresh == *kept)) {
                *kept = std::move(fresh);
                differ.insert(id);
            }
        }
        return differ;
    }

    void clear() { m_rows.clear(); }

private:
    Build m_build;
    mutable QHash<QUuid, Row> m_rows;
};

// The rows of a table of lots over the lots its view keeps by id.
class LotRowsModel : public RowTableModel
{
    Q_OBJECT

public:
    using RowTableModel::RowTableModel;

    // These rows in this order; `changed` the lots whose rows may differ
    // (edited, or something else they show changed). Only rows that were
    // drawn and now read differently are announced.
    void show(const QList<QUuid>& ids, const QSet<QUuid>& changed);
    // A library replaced whole.
    void reset(const QList<QUuid>& ids);

protected:
    // The kept rows among `changed` worked out again; those that differ.
    virtual QSet<QUuid> refreshRows(const QSet<QUuid>& changed) = 0;
    virtual void forgetRows() = 0;
};
