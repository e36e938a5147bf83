#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QLocale>
#include <QUuid>

#include <cstddef>
#include <vector>

// One sale's lots and payments found by the sale's fingerprint, as
// references, for the queries that scan a sale among all the others.
namespace SaleLots {

using Refs = std::vector<const Lot*>;

// How many records ahead a scan asks for memory it will read.
constexpr std::size_t prefetchDistance = 4;

// The sale's lots in stored order.
Refs lotsOf(const RecordList<Lot>& lots, const QUuid& saleID);
// The payments against the sale, in stored order.
std::vector<const Payment*> paymentsOf(const RecordList<Payment>& payments, const QUuid& saleID);
// Into lot-number order for `locale`, stably.
void sortByLotNumber(Refs& lots, const QLocale& locale);

} // namespace SaleLots
