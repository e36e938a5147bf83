#include "QuillmarshKit/ledger/RecordListImpl.h"

// The library's record types, with the fingerprints of lots and payments.
#include "QuillmarshKit/ledger/Library.h"

template class RecordList<Consignor>;
template class RecordList<Sale>;
template class RecordList<Lot>;
template class RecordList<Payment>;
template class RecordList<ExportTemplate>;
