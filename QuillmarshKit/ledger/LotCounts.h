#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QHash>
#include <QSet>
#include <QUuid>

#include <vector>

// How many lots stand in intake, wait for a decision as unsold lots, and
// stand in each sale, kept from one version of the lot list to the next.
// The list is counted a chunk of its storage at a time; a chunk the next
// version still shares keeps its counts, so after an edit only the chunks
// the edit wrote are counted again.
class LotCounts
{
public:
    // Brings the counts up to `lots`.
    void update(const RecordList<Lot>& lots);

    qsizetype intake() const { return m_intake; }  // lots without a sale
    qsizetype unsold() const { return m_unsold; }  // Library::awaitsDecision
    int inSale(const QUuid& saleID) const { return m_inSale.value(saleID); }
    // The sales whose count the last update changed.
    const QSet<QUuid>& salesChanged() const { return m_salesChanged; }

private:
    struct Counts
    {
        qsizetype intake = 0;
        qsizetype unsold = 0;
        std::vector<std::pair<QUuid, int>> inSale;
    };
    void add(const Counts& counts, int sign);

    // Holds the counted chunks, so that no chunk made later takes the
    // address of one counted here.
    RecordList<Lot> m_counted;
    QHash<const void*, Counts> m_chunks;
    qsizetype m_intake = 0;
    qsizetype m_unsold = 0;
    QHash<QUuid, int> m_inSale;
    QSet<QUuid> m_salesChanged;
};
