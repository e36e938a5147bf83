/*
 * Turns a lot and its contract terms into money. outcome() first decides what the recorded status,
 * hammer and reserve amount to, and settle() then works out the premium, the proceeds and each
 * charge for that outcome. lotLine() keeps the charges as a sorted list while lotTotals() only
 * adds them up, so the two agree because both take their amounts from settle(). A new charge rule
 * therefore belongs there and not in a caller.
 */
#include "QuillmarshKit/ledger/Engine.h"

#include "QuillmarshKit/ledger/Hashing.h"
#include "QuillmarshKit/ledger/Money.h"

#include <algorithm>

// Compares just the payload the kind uses, so the unused members cannot make two outcomes differ.
// A passed lot with no bid is not equal to one with a high bid of 0.
bool operator==(const Outcome& a, const Outcome& b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case Outcome::Kind::sold:
    case Outcome::Kind::boughtBack:
        return a.hammer == b.hammer;
    case Outcome::Kind::passed:
        return a.highBid == b.highBid && a.belowReserve == b.belowReserve;
    case Outcome::Kind::pending:
    case Outcome::Kind::withdrawn:
        return true;
    }
    return true;
}

// Hashes the same members operator== compares for each kind; mixing in another one could give
// equal outcomes different hashes.
std::size_t Outcome::hash() const
{
    switch (kind) {
    case Kind::sold:
    case Kind::boughtBack:
        return Hashing::fields(kind, hammer);
    case Kind::passed:
        return Hashing::fields(kind, highBid, belowReserve);
    case Kind::pending:
    case Kind::withdrawn:
        break;
    }
    return Hashing::fields(kind);
}

std::size_t Charge::hash() const { return Hashing::fields(kind, amount, label); }

// Adds up every charge of the kind, and gives 0 when the line has none.
Decimal LotLine::amountOf(ChargeKind kind) const
{
    Decimal total;
    for (const Charge& charge : charges)
        if (charge.kind == kind)
            total += charge.amount;
    return total;
}

// A line made by lotLine() holds at most one of the two kinds, commission when sold and buyBack
// when bought back, so the sum is whichever is there.
Decimal LotLine::commission() const { return amountOf(ChargeKind::commission) + amountOf(ChargeKind::buyBack); }

// Defined by exclusion, so a new ChargeKind counts as a fee unless it is named here and in the
// matching test in lotTotals().
Decimal LotLine::fees() const
{
    Decimal total;
    for (const Charge& charge : charges)
        if (charge.kind != ChargeKind::commission && charge.kind != ChargeKind::buyBack)
            total += charge.amount;
    return total;
}

Decimal LotLine::totalCharges() const
{
    Decimal total;
    for (const Charge& charge : charges)
        total += charge.amount;
    return total;
}

// Goes negative when charges exceed proceeds: a passed lot with a 15.00 photo fee and nothing else
// nets -15.00.
Decimal LotLine::net() const { return proceeds - totalCharges(); }

std::size_t LotLine::hash() const { return Hashing::fields(id, lotNumber, title, outcome, proceeds, charges, premium); }

namespace Engine {

Outcome outcome(const Lot& lot)
{
    // A missing hammer, 0 and a negative amount all count as no price.
    const bool hasPrice = lot.hammer && *lot.hammer > Decimal(0);
    // Strictly less, so a hammer equal to the reserve meets it: with a reserve of 100, a hammer of
    // 100 sells and 80 becomes passed with a high bid of 80.
    const bool underReserve = hasPrice && lot.reserve && *lot.hammer < *lot.reserve;
    switch (lot.status) {
    case LotStatus::pending:
        return Outcome::pending();
    case LotStatus::sold:
        if (!hasPrice)
            return Outcome::pending();
        if (underReserve)
            return Outcome::passed(*lot.hammer, true);
        return Outcome::sold(*lot.hammer);
    case LotStatus::passed:
        if (hasPrice)
            return Outcome::passed(*lot.hammer, underReserve);
        return Outcome::passed(std::nullopt, false);
    case LotStatus::boughtBack:
        // The reserve plays no part here: a lot bought back at 80 with a reserve of 100 stays
        // bought back.
        return hasPrice ? Outcome::boughtBack(*lot.hammer) : Outcome::pending();
    case LotStatus::withdrawn:
        return Outcome::withdrawn();
    }
    return Outcome::pending();
}

namespace {

// Needs at least one tier, in ascending order of `from`. With 20% from 0 and 10% from 1000, a
// hammer of 1500 gives 150 in wholeAmount mode (10% of it all), and 250 otherwise (200 on the
// first 1000, 50 on the rest).
Decimal tieredBase(const Decimal& h, const CommissionRule& rule)
{
    const QList<Tier> tiers = rule.normalizedTiers();
    if (rule.tierMode == TierMode::wholeAmount) {
        const Tier* chosen = &tiers.front();
        // Searching from the top makes the first match the highest tier reached. A hammer exactly
        // on a tier's start belongs to that tier, and one below every start keeps the first tier.
        for (auto it = tiers.rbegin(); it != tiers.rend(); ++it) {
            if (it->from <= h) {
                chosen = &*it;
                break;
            }
        }
        return Money::percent(h, chosen->rate);
    }
    // Marginal: slices added exactly, the sum rounded once.
    Decimal total;
    for (qsizetype i = 0; i < tiers.size(); ++i) {
        const Tier& tier = tiers[i];
        // A tier starting at or above h has no slice; counting it would subtract from the total.
        if (!(tier.from < h))
            continue;
        const bool nextBelow = i + 1 < tiers.size() && tiers[i + 1].from < h;
        const Decimal upper = nextBelow ? tiers[i + 1].from : h;
        // Dividing by 100 with shifted() is exact, so fractions of a cent survive until the sum is
        // rounded: two slices of 0.004 give 0.01, not 0.
        total += ((upper - tier.from) * tier.rate).shifted(-2);
    }
    return Money::round(total);
}

} // namespace

// The lot's own percent replaces only the base amount; the minimum and the cap still apply to it.
// Without a positive hammer the result is 0, even when the rule has a minimum.
Decimal commission(const Decimal& h, const CommissionRule& rule, const std::optional<Decimal>& ownPercent)
{
    if (!(h > Decimal(0)))
        return Decimal(0);
    Decimal result;
    if (ownPercent) {
        result = Money::percent(h, *ownPercent);
    } else {
        switch (rule.kind) {
        case CommissionKind::percent: result = Money::percent(h, rule.rate); break;
        case CommissionKind::flat: result = Money::round(rule.flatAmount); break;
        case CommissionKind::tiered: result = tieredBase(h, rule); break;
        }
    }
    // The cap must follow the minimum: 10% of 30 is 3, a minimum of 50 lifts it to 50, and the cap
    // brings it back to 30. The other way round, 50 would stand.
    if (rule.minimumPerLot > Decimal(0))
        result = std::max(result, Money::round(rule.minimumPerLot));
    if (rule.capAtHammer)
        result = std::min(result, h);
    return result;
}

namespace {

// The premium, the proceeds and each charge of a lot with a result, the
// charges handed to `add` (zero ones included) in the order of the rules.
template <typename Add>
void settle(const Lot& lot, const Outcome& outcome, const ContractTerms& terms, const Decimal& premiumRate,
            Decimal& premium, Decimal& proceeds, Add&& add)
{
    // `premium` and `proceeds` are assigned only where there is a hammer price, so callers must
    // pass them in as 0.
    switch (outcome.kind) {
    case Outcome::Kind::pending:
        // Leaves before the per-lot fees at the end, which every other outcome gets.
        return;
    case Outcome::Kind::sold: {
        const Decimal& h = outcome.hammer;
        premium = Money::percent(h, premiumRate);
        add(ChargeKind::commission, commission(h, terms.commission, lot.commissionOverride), QString());
        add(ChargeKind::insurance, Money::percent(h, terms.insuranceRate), QString());
        proceeds = h;
        break;
    }
    // Proceeds stay 0 because nothing was sold, so the charges alone make up the line's net.
    case Outcome::Kind::boughtBack: {
        const Decimal& h = outcome.hammer;
        premium = Money::percent(h, premiumRate);
        Decimal buyBack;
        // Only sameAsCommission brings in the lot's own percent, the minimum and the cap; the
        // other two bases bypass them.
        switch (terms.buyBack.basis) {
        case BuyBackRule::Basis::sameAsCommission:
            buyBack = commission(h, terms.commission, lot.commissionOverride);
            break;
        case BuyBackRule::Basis::percentOfHammer: buyBack = Money::percent(h, terms.buyBack.amount); break;
        case BuyBackRule::Basis::flat: buyBack = Money::round(terms.buyBack.amount); break;
        }
        add(ChargeKind::buyBack, buyBack, QString());
        add(ChargeKind::insurance, Money::percent(h, terms.insuranceRate), QString());
        break;
    }
    case Outcome::Kind::passed:
        // The fee is worked out from the reserve and low estimate; the high bid is not used.
        add(ChargeKind::passed, terms.passedFee.amountFor(lot.reserve, lot.lowEstimate), QString());
        break;
    case Outcome::Kind::withdrawn:
        add(ChargeKind::withdrawn, terms.withdrawnFee.amountFor(lot.reserve, lot.lowEstimate), QString());
        break;
    }
    add(ChargeKind::photo, Money::round(terms.photoFeePerLot), QString());
    add(ChargeKind::lotting, Money::round(terms.lottingFeePerLot), QString());
    add(ChargeKind::shipping, Money::round(lot.shippingCharge), QString());
    add(ChargeKind::other, Money::round(lot.otherCharge), lot.otherChargeLabel);
}

} // namespace

LotLine lotLine(const Lot& lot, const ContractTerms& terms, const Decimal& premiumRate)
{
    LotLine line;
    line.id = lot.id;
    line.lotNumber = lot.lotNumber;
    line.title = lot.title;
    line.outcome = outcome(lot);
    if (line.outcome.kind == Outcome::Kind::pending)
        return line;
    // Only zero amounts are dropped, so a negative charge stays on the line as a credit.
    settle(lot, line.outcome, terms, premiumRate, line.premium, line.proceeds,
           [&line](ChargeKind kind, const Decimal& amount, const QString& label) {
               if (!amount.isZero())
                   line.charges.append(Charge{kind, amount, label});
           });
    // settle() hands over insurance before photo and lotting, while a statement lists it after
    // them. The order of the ChargeKind enumerators is the sort key, so moving one changes every
    // line.
    std::stable_sort(line.charges.begin(), line.charges.end(),
                     [](const Charge& a, const Charge& b) { return a.kind < b.kind; });
    return line;
}

LotTotals lotTotals(const Lot& lot, const ContractTerms& terms, const Decimal& premiumRate)
{
    LotTotals totals;
    totals.outcome = outcome(lot);
    // The charges the line would list; exact sums do not depend on the
    // order they are added in.
    settle(lot, totals.outcome, terms, premiumRate, totals.premium, totals.proceeds,
           [&totals](ChargeKind kind, const Decimal& amount, const QString&) {
               if (amount.isZero())
                   return;
               totals.charges += amount;
               // Must name the same kinds as LotLine::commission(). `charges` already includes
               // these amounts, so fees are `charges` less `commission`.
               if (kind == ChargeKind::commission || kind == ChargeKind::buyBack)
                   totals.commission += amount;
           });
    return totals;
}

// Runs through lotLine(), so the rounding, minimum and cap are those of a real lot. A hammer of 0
// or less gives a pending line with no charges.
LotLine preview(const Decimal& hammer, const ContractTerms& terms)
{
    Lot lot = Lot::made(Instant::now());
    lot.lotNumber = QStringLiteral("1");
    lot.status = LotStatus::sold;
    lot.hammer = hammer;
    return lotLine(lot, terms, Decimal(0));
}

} // namespace Engine
