#pragma once

#include "QuillmarshKit/ledger/ContractTerms.h"
#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/Records.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The consignor list as comma-separated text: an export with contact
// details, commission and balance, and an import of a contact list that adds
// the people and firms not yet in the library. Nothing here touches the library.
namespace ConsignorCSV {

// The whole file: the header line, then one line per consignor in the given
// order, every line ended by CR LF.
QString exportText(const QList<Consignor>& consignors, const std::function<QString(const Consignor&)>& commissionText,
                   const std::function<Decimal(const Consignor&)>& balance);

// The most rows, a header row included, that a contact list may have: a
// house's mailing list runs to a few hundred thousand names.
constexpr qsizetype maxImportRows = 500'000;

struct Imported
{
    QList<Consignor> newConsignors; // in row order
    int matched = 0;                // rows that named a consignor already present

    friend bool operator==(const Imported&, const Imported&) = default;
};

// The first row is the header row. New consignors get `defaultTerms` and `date`.
Imported importRows(const QList<QStringList>& rows, const QList<Consignor>& existing,
                    const ContractTerms& defaultTerms, const QString& nextConsignorCode, Instant date);

} // namespace ConsignorCSV
