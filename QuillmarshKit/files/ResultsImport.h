#pragma once

#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/Records.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUuid>

#include <cstddef>
#include <optional>

struct Library;

// Which columns of a results file hold the lot number, the price and the
// result word, and whether the first row names the columns.
struct ResultsMapping
{
    std::optional<int> lotColumn;
    std::optional<int> hammerColumn;
    std::optional<int> statusColumn;
    bool hasHeader = false;

    // From the cells of the first row. Without any known column name the
    // file is taken to have no header: lot number first, price second.
    static ResultsMapping guess(const QStringList& firstRow);

    // A lot column and at least one of price and result.
    bool isUsable() const { return lotColumn && (hammerColumn || statusColumn); }

    friend bool operator==(const ResultsMapping&, const ResultsMapping&) = default;
    std::size_t hash() const;
};

// One row that found its lot.
struct ResultMatch
{
    QUuid lotID;
    QString lotNumber; // the lot's own number, not the file's text
    int row = 0;
    LotStatus status = LotStatus::pending;
    std::optional<Decimal> hammer;
    LotStatus previousStatus = LotStatus::pending;
    std::optional<Decimal> previousHammer;

    bool isChange() const { return status != previousStatus || hammer != previousHammer; }

    friend bool operator==(const ResultMatch&, const ResultMatch&) = default;
    std::size_t hash() const;
};

// One row that cannot be used.
struct ResultProblem
{
    struct Reason
    {
        enum class Kind { noSuchLot, duplicateRow, badPrice, unknownStatus, noLotNumber };

        Kind kind = Kind::noSuchLot;
        QString text; // the cell behind badPrice and unknownStatus; empty otherwise

        static Reason noSuchLot() { return {Kind::noSuchLot, {}}; }
        static Reason duplicateRow() { return {Kind::duplicateRow, {}}; }
        // An empty text: a sold or bought-back row without a price.
        static Reason badPrice(QString text) { return {Kind::badPrice, std::move(text)}; }
        static Reason unknownStatus(QString text) { return {Kind::unknownStatus, std::move(text)}; }
        static Reason noLotNumber() { return {Kind::noLotNumber, {}}; }

        friend bool operator==(const Reason&, const Reason&) = default;
        std::size_t hash() const;
    };

    int row = 0;
    QString lotNumber; // the lot cell as written, trimmed; empty for noLotNumber
    Reason reason;

    // Equal for equal row and reason.
    QString id() const;

    friend bool operator==(const ResultProblem&, const ResultProblem&) = default;
    std::size_t hash() const;
};

// What an import would do; nothing in the library has changed yet.
struct ResultsPlan
{
    QList<ResultMatch> matches;   // row order
    QList<ResultProblem> problems; // row order
    QList<Lot> missing;           // lots of the sale that no row found, in lot-number order

    // The matches that would change their lot.
    QList<ResultMatch> changes() const;

    friend bool operator==(const ResultsPlan&, const ResultsPlan&) = default;
};

// Reading a bidding platform's results file into lot results.
namespace ResultsImport {

// The most rows, a header row included, that a results file may have: the
// lots of one sale, as for a catalog file.
constexpr qsizetype maxRows = 100'000;

// What one result cell means.
struct StatusWord
{
    enum class Kind { known, empty, unknown };

    Kind kind = Kind::empty;
    LotStatus status = LotStatus::pending; // for known

    static StatusWord known(LotStatus status) { return {Kind::known, status}; }
    static StatusWord empty() { return {Kind::empty, LotStatus::pending}; }
    static StatusWord unknown() { return {Kind::unknown, LotStatus::pending}; }

    friend bool operator==(const StatusWord&, const StatusWord&) = default;
};

// Only the letters count: "No Sale", "W/D" and "B.I." are words; a cell
// without letters is empty.
StatusWord statusWord(QStringView cell);

// Pairs the data rows with the given lots of one sale (header row included
// in `rows` when the mapping says so). Row numbers count from 1 as read.
ResultsPlan plan(const QList<QStringList>& rows, const ResultsMapping& mapping, const QList<Lot>& lots,
                 const QLocale& locale);

// Writes the plan's results into the library, and with `passMissing` marks
// the missing lots that were pending as passed. Lots that would not change
// are left untouched; a changed lot's `modified` becomes `date`. Returns the
// number of lots changed.
int apply(const ResultsPlan& plan, bool passMissing, Instant date, Library& library);

// Records one result for the lot of the sale with that number (the first in
// lot-number order for `locale` when several have it). Returns the lot as
// stored afterwards, or nothing when no lot has the number.
std::optional<Lot> recordResult(QStringView lotNumber, const QUuid& saleID, LotStatus status,
                                const std::optional<Decimal>& hammer, Instant date, Library& library,
                                const QLocale& locale);

} // namespace ResultsImport

template <> struct std::hash<ResultsMapping> { std::size_t operator()(const ResultsMapping& v) const { return v.hash(); } };
template <> struct std::hash<ResultMatch> { std::size_t operator()(const ResultMatch& v) const { return v.hash(); } };
template <> struct std::hash<ResultProblem> { std::size_t operator()(const ResultProblem& v) const { return v.hash(); } };
