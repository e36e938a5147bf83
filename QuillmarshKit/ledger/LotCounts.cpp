/*
 * Turns the difference between two versions of a lot list into additions and subtractions on
 * running totals. update moves the counts of chunks still in the list into a new table, counts and
 * adds the others, then subtracts what is left in the old table. The new chunks have to be added
 * and the old ones subtracted in the same call, or the totals would count a rewritten chunk twice.
 */
#include "QuillmarshKit/ledger/LotCounts.h"

#include <algorithm>

void LotCounts::update(const RecordList<Lot>& lots)
{
    m_salesChanged.clear();
    const auto chunks = lots.storedChunks();
    QHash<const void*, Counts> next;
    next.reserve(qsizetype(chunks.size()));
    auto lot = lots.begin();
    for (const auto& chunk : chunks) {
        if (const auto kept = m_chunks.find(chunk.identity); kept != m_chunks.end()) {
            next.insert(chunk.identity, std::move(*kept));
            // Taking the entry out is what marks the chunk as still present; anything left in
            // m_chunks after the loop is subtracted.
            m_chunks.erase(kept);
            // The iterator must skip the whole chunk to stay in step with the next one.
            lot += chunk.count;
            continue;
        }
        Counts counts;
        for (qsizetype i = 0; i < chunk.count; ++i, ++lot) {
            if (!lot->saleID) {
                ++counts.intake;
                continue;
            }
            if (Library::awaitsDecision(*lot))
                ++counts.unsold;
            // A chunk's lots mostly share a few sales.
            const auto same = std::find_if(counts.inSale.begin(), counts.inSale.end(),
                                           [&](const auto& entry) { return entry.first == *lot->saleID; });
            if (same == counts.inSale.end())
                counts.inSale.emplace_back(*lot->saleID, 1);
            else
                ++same->second;
        }
        add(counts, 1);
        next.insert(chunk.identity, std::move(counts));
    }
    // What is left was counted before and is gone now.
    for (const Counts& gone : std::as_const(m_chunks))
        add(gone, -1);
    m_chunks = std::move(next);
    m_counted = lots;
}

void LotCounts::add(const Counts& counts, int sign)
{
    m_intake += sign * counts.intake;
    m_unsold += sign * counts.unsold;
    for (const auto& [saleID, count] : counts.inSale) {
        auto entry = m_inSale.find(saleID);
        if (entry == m_inSale.end())
            entry = m_inSale.insert(saleID, 0);
        *entry += sign * count;
        if (*entry == 0)
            m_inSale.erase(entry);
        // A sale is entered even if its total ends where it began, as when a rewritten chunk adds
        // 5 and its predecessor takes 5 away.
        m_salesChanged.insert(saleID);
    }
}
