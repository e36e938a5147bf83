#pragma once

#include "QuillmarshKit/ledger/Records.h"

#include <QList>
#include <QStringList>

#include <random>

// A results file for `lots` as bidding platforms write them: a header row,
// then one row a lot in shuffled order. Most rows name their lot as it is
// numbered; some spell it another way ("Lot 12", "0012a"), some name no lot
// of the sale, some have a price that is no number, a passed or a withdrawn
// lot. Every number comes from `random`.
QList<QStringList> platformResultsRows(const QList<Lot>& lots, std::mt19937& random);
