/*
 * Narrows a record list to one sale by fingerprint, then by exact id, and can reorder the
 * resulting lots by number. Results are pointers, so they are usable only while the records stay
 * in place.
 */
#include "QuillmarshKit/ledger/SaleLots.h"

#include "QuillmarshKit/ledger/LotNumbers.h"

#include <QList>
#include <QStringView>

namespace SaleLots {

namespace {

// A sale's lots lie scattered among all the others, so each one read is a
// cache miss; asking for the next few early lets those misses overlap.
void prefetch(const Lot* lot)
{
    const char* bytes = reinterpret_cast<const char*>(lot);
    for (std::size_t offset = 0; offset < sizeof(Lot); offset += 64)
        __builtin_prefetch(bytes + offset);
}

} // namespace

Refs lotsOf(const RecordList<Lot>& lots, const QUuid& saleID)
{
    Refs candidates = lots.withFingerprint(saleFingerprint(saleID));
    Refs found;
    found.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // With ten candidates, i = 0 prefetches index 4 and i = 5 index 9; from i = 6 the bound
        // stops it.
        if (i + prefetchDistance < candidates.size())
            prefetch(candidates[i + prefetchDistance]);
        // A matching fingerprint alone doesn't prove the sale; a lot without a sale compares
        // unequal and drops out.
        if (candidates[i]->saleID == saleID)
            found.push_back(candidates[i]);
    }
    return found;
}

std::vector<const Payment*> paymentsOf(const RecordList<Payment>& payments, const QUuid& saleID)
{
    std::vector<const Payment*> found = payments.withFingerprint(saleFingerprint(saleID));
    std::erase_if(found, [&](const Payment* p) { return p->saleID != saleID; });
    return found;
}

void sortByLotNumber(Refs& lots, const QLocale& locale)
{
    // These views borrow each lot's text, so no strings are copied.
    QList<QStringView> numbers;
    numbers.reserve(qsizetype(lots.size()));
    for (const Lot* lot : lots)
        numbers.append(QStringView(lot->lotNumber));
    const std::vector<qsizetype> order = LotNumbers::sortedOrder(numbers, locale);
    Refs sorted;
    sorted.reserve(lots.size());
    // Each index is a position in the old order: {2, 0, 1} puts lots[2] first.
    for (qsizetype index : order)
        sorted.push_back(lots[std::size_t(index)]);
    lots = std::move(sorted);
}

} // namespace SaleLots
