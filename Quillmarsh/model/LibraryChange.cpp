#include "Quillmarsh/model/LibraryChange.h"

LibraryChange LibraryChange::between(const Library& before, const Library& after)
{
    LibraryChange change;
    change.consignors = RecordList<Consignor>::differences(before.consignors, after.consignors);
    change.sales = RecordList<Sale>::differences(before.sales, after.sales);
    change.lots = RecordList<Lot>::differences(before.lots, after.lots);
    change.payments = RecordList<Payment>::differences(before.payments, after.payments);
    change.templates = RecordList<ExportTemplate>::differences(before.templates, after.templates);
    change.houseAndDefaults = before.version != after.version || !(before.house == after.house)
        || !(before.defaultTerms == after.defaultTerms) || before.defaultPremiumRate != after.defaultPremiumRate;
    return change;
}

bool LibraryChange::isEmpty() const
{
    return !houseAndDefaults && consignors.isEmpty() && sales.isEmpty() && lots.isEmpty()
        && payments.isEmpty() && templates.isEmpty();
}
