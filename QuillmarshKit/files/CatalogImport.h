#pragma once

#include "QuillmarshKit/ledger/ContractTerms.h"
#include "QuillmarshKit/ledger/ExportTemplate.h"
#include "QuillmarshKit/ledger/Records.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// Turns the rows of a catalog spreadsheet into new lots for a sale or for
// intake: columns recognised by their header words, amounts read leniently,
// lots without a number numbered, and each row's consignor found or created.
// Nothing here touches the library; the caller adds the result.
namespace CatalogImport {

// An amount cell that could not be read.
struct BadNumber
{
    int row = 0;    // 1-based among the parsed rows, the header row counted
    QString header; // the header cell as written, else the column's 1-based position
    QString text;   // the trimmed cell

    friend bool operator==(const BadNumber&, const BadNumber&) = default;
};

struct Result
{
    QList<Lot> lots;                 // in row order
    QList<Consignor> newConsignors;  // in the order of creation
    QList<int> skippedRows;          // rows with neither lot number nor title
    QList<BadNumber> badNumbers;

    friend bool operator==(const Result&, const Result&) = default;
};

// The most rows, a header row included, that a catalog file may have: a
// single sale rarely reaches a few tens of thousands of lots.
constexpr qsizetype maxRows = 100'000;

// Every lot field but imageFile and empty, in declaration order.
QList<LotField> importableFields();

// One field (or none) per header cell, from its header words; when two cells
// name the same field, the leftmost keeps it.
QList<std::optional<LotField>> guessFields(const QStringList& header);

// `fields` gives each column's field; `sale` none means intake; `existingLotNumbers`
// are the sale's lot numbers. New lots and consignors are stamped with `date`.
// Never fails: unusable rows and cells are reported in the result.
Result run(const QList<QStringList>& rows, const QList<std::optional<LotField>>& fields, bool hasHeader,
           const std::optional<QUuid>& sale, const QStringList& existingLotNumbers, const QList<Consignor>& consignors,
           const std::optional<QUuid>& defaultConsignor, const ContractTerms& defaultTerms,
           const QString& nextConsignorCode, Instant date);

} // namespace CatalogImport
