/*
 * Works out which records differ between two states of a library, and calls back only the
 * listeners whose declared reads meet that difference. `between` fills the change list by list,
 * `touches` tests it against a `LibraryReads`, and `whenChanged` runs that test at each
 * `recordsChanged` signal.
 */
#include "Quillmarsh/model/LibraryChange.h"

#include "Quillmarsh/model/ModelState.h"

LibraryChange LibraryChange::between(const Library& before, const Library& after)
{
    LibraryChange change;
    change.consignors = RecordList<Consignor>::differences(before.consignors, after.consignors);
    change.sales = RecordList<Sale>::differences(before.sales, after.sales);
    change.lots = RecordList<Lot>::differences(before.lots, after.lots);
    change.payments = RecordList<Payment>::differences(before.payments, after.payments);
    change.templates = RecordList<ExportTemplate>::differences(before.templates, after.templates);
    // A new library field outside the five lists must join this test, or an edit to it alone
    // leaves the change empty.
    change.houseAndDefaults = before.version != after.version || !(before.house == after.house)
        || !(before.defaultTerms == after.defaultTerms) || before.defaultPremiumRate != after.defaultPremiumRate;
    return change;
}

bool LibraryChange::isEmpty() const
{
    return !houseAndDefaults && consignors.isEmpty() && sales.isEmpty() && lots.isEmpty()
        && payments.isEmpty() && templates.isEmpty();
}

bool LibraryChange::holds(const RecordChanges& records, const QUuid& id)
{
    return records.changed.contains(id) || records.added.contains(id) || records.removed.contains(id);
}

bool LibraryChange::holdsAny(const RecordChanges& records, const QSet<QUuid>& ids)
{
    return records.changed.intersects(ids) || records.added.intersects(ids) || records.removed.intersects(ids);
}

bool LibraryChange::touches(const LibraryReads& reads) const
{
    // `replaced` matches even reads that name nothing. Otherwise a flag asks about its whole list,
    // and an ID set about those records.
    return replaced || (reads.house && touchesHouse()) || (reads.consignors && touchesConsignors())
        || (reads.sales && touchesSales()) || (reads.lots && touchesLots())
        || (reads.lotsPresent && addsOrRemovesLots()) || (reads.payments && touchesPayments())
        || (reads.templates && touchesTemplates()) || touchesConsignors(reads.consignorIDs)
        || touchesSales(reads.saleIDs) || touchesLots(reads.lotIDs);
}

QMetaObject::Connection whenChanged(const ModelState& model, LibraryReads reads, const QObject* context,
                                    std::function<void()> changed)
{
    // Qt ends the connection when `context` is destroyed, so the callback may use it; anything
    // else it points to must live as long.
    return QObject::connect(&model, &ModelState::recordsChanged, context,
                            [reads = std::move(reads), changed = std::move(changed)](const LibraryChange& change) {
                                if (change.touches(reads))
                                    changed();
                            });
}
