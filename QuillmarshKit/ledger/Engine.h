#pragma once

#include "QuillmarshKit/ledger/ContractTerms.h"
#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/Records.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// A lot's result as settlement sees it. A lot recorded as sold under its
// reserve is passed; sold or bought back without a hammer price above 0 has
// no result yet.
struct Outcome
{
    enum class Kind { sold, passed, boughtBack, pending, withdrawn };

    Kind kind = Kind::pending;
    Decimal hammer;                 // sold, boughtBack
    std::optional<Decimal> highBid; // passed
    bool belowReserve = false;      // passed

    static Outcome sold(const Decimal& hammer) { return {Kind::sold, hammer, std::nullopt, false}; }
    static Outcome passed(std::optional<Decimal> highBid, bool belowReserve)
    {
        return {Kind::passed, Decimal(0), std::move(highBid), belowReserve};
    }
    static Outcome boughtBack(const Decimal& hammer) { return {Kind::boughtBack, hammer, std::nullopt, false}; }
    static Outcome pending() { return {}; }
    static Outcome withdrawn() { return {Kind::withdrawn, Decimal(0), std::nullopt, false}; }

    bool isSold() const { return kind == Kind::sold; }
    bool isUnsold() const { return kind == Kind::passed || kind == Kind::withdrawn; }

    // Case and payload.
    friend bool operator==(const Outcome& a, const Outcome& b);
    std::size_t hash() const;
};

// In the order charges stand on a line and totals on a statement.
enum class ChargeKind { commission, buyBack, photo, lotting, insurance, passed, withdrawn, shipping, other };

template <> struct CaseNames<ChargeKind> {
    static constexpr std::array<std::string_view, 9> names = {"commission", "buyBack",  "photo",
                                                              "lotting",    "insurance", "passed",
                                                              "withdrawn",  "shipping",  "other"};
};

// One deduction from a lot's proceeds; the label is set only for `other`.
struct Charge
{
    ChargeKind kind = ChargeKind::commission;
    Decimal amount;
    QString label;

    friend bool operator==(const Charge&, const Charge&) = default;
    std::size_t hash() const;
};

// One lot on a statement. The premium is the buyer's and is never deducted.
struct LotLine
{
    QUuid id;
    QString lotNumber;
    QString title;
    Outcome outcome;
    Decimal proceeds;
    QList<Charge> charges;
    Decimal premium;

    Decimal amountOf(ChargeKind kind) const;
    Decimal commission() const; // commission plus buy-back
    Decimal fees() const;       // every other charge
    Decimal totalCharges() const;
    Decimal net() const;        // proceeds less charges

    friend bool operator==(const LotLine&, const LotLine&) = default;
    std::size_t hash() const;
};

namespace Engine {

Outcome outcome(const Lot& lot);

// Commission on hammer h under the rule, or under the lot's own percent,
// with the rule's minimum and then its cap; to the cent.
Decimal commission(const Decimal& hammer, const CommissionRule& rule, const std::optional<Decimal>& ownPercent);

LotLine lotLine(const Lot& lot, const ContractTerms& terms, const Decimal& premiumRate);

// The sums of a lot's line without the line itself, for totals over many
// lots: the same amounts lotLine gives, with no texts copied and no list
// of charges made.
struct LotTotals
{
    Outcome outcome;
    Decimal proceeds;
    Decimal premium;
    Decimal commission; // LotLine::commission
    Decimal charges;    // LotLine::totalCharges
};
LotTotals lotTotals(const Lot& lot, const ContractTerms& terms, const Decimal& premiumRate);

// The line of a throw-away lot sold at `hammer` with no buyer's premium.
LotLine preview(const Decimal& hammer, const ContractTerms& terms);

} // namespace Engine
