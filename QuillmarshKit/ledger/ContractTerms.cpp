#include "QuillmarshKit/ledger/ContractTerms.h"

#include "QuillmarshKit/ledger/Hashing.h"
#include "QuillmarshKit/ledger/Money.h"

#include <algorithm>

std::size_t Tier::hash() const { return Hashing::fields(from, rate); }

QList<Tier> CommissionRule::normalizedTiers() const
{
    QList<Tier> sorted = tiers;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Tier& a, const Tier& b) { return a.from < b.from; });
    if (sorted.isEmpty() || sorted.front().from > Decimal(0))
        sorted.prepend(Tier{Decimal(0), Decimal(0)});
    return sorted;
}

Json::Value CommissionRule::encode() const
{
    Json::Value tierList = Json::Value::array();
    for (const Tier& tier : tiers) {
        Json::Value t = Json::Value::object();
        t.insert("from", Stored::decimal(tier.from));
        t.insert("rate", Stored::decimal(tier.rate));
        tierList.append(std::move(t));
    }
    Json::Value o = Json::Value::object();
    o.insert("kind", Stored::enumeration(kind));
    o.insert("rate", Stored::decimal(rate));
    o.insert("tiers", std::move(tierList));
    o.insert("tierMode", Stored::enumeration(tierMode));
    o.insert("flatAmount", Stored::decimal(flatAmount));
    o.insert("minimumPerLot", Stored::decimal(minimumPerLot));
    o.insert("capAtHammer", Stored::flag(capAtHammer));
    return o;
}

namespace {

// Tiers are read strictly: both keys present as JSON numbers. An element
// that is no tier is skipped alone; the rest of the list is kept.
QList<Tier> decodeTiers(const RecordReader& r)
{
    QList<Tier> tiers;
    const Json::Value* list = r.value("tiers");
    if (!list)
        return tiers;
    if (!list->isArray()) {
        r.noteLossy();
        return tiers;
    }
    for (const Json::Value& element : list->items()) {
        const Json::Value* from = element.isObject() ? element.find("from") : nullptr;
        const Json::Value* rate = element.isObject() ? element.find("rate") : nullptr;
        const auto f = from ? decimalFromJson(*from) : std::nullopt;
        const auto t = rate ? decimalFromJson(*rate) : std::nullopt;
        if (f && t)
            tiers.append(Tier{*f, *t});
        else
            r.noteLossy();
    }
    return tiers;
}

} // namespace

CommissionRule CommissionRule::decode(const Json::Value& value, ReadReport* report)
{
    const RecordReader r(value, report);
    CommissionRule rule;
    rule.kind = r.enumeration("kind", CommissionKind::percent);
    rule.rate = r.money("rate", Decimal(25));
    rule.tiers = decodeTiers(r);
    rule.tierMode = r.enumeration("tierMode", TierMode::wholeAmount);
    rule.flatAmount = r.money("flatAmount", Decimal(0));
    rule.minimumPerLot = r.money("minimumPerLot", Decimal(0));
    rule.capAtHammer = r.flag("capAtHammer", false);
    return rule;
}

std::size_t CommissionRule::hash() const
{
    return Hashing::fields(kind, rate, tiers, tierMode, flatAmount, minimumPerLot, capAtHammer);
}

FeeAmount FeeAmount::zero()
{
    static const FeeAmount shared{Basis::flat, Decimal(0)};
    return shared;
}

Decimal FeeAmount::amountFor(const std::optional<Decimal>& reserve, const std::optional<Decimal>& lowEstimate) const
{
    switch (basis) {
    case Basis::flat:
        return Money::round(amount);
    case Basis::percentOfReserve:
        return reserve ? Money::percent(*reserve, amount) : Decimal(0);
    case Basis::percentOfLowEstimate:
        return lowEstimate ? Money::percent(*lowEstimate, amount) : Decimal(0);
    }
    return Decimal(0);
}

Json::Value FeeAmount::encode() const
{
    Json::Value o = Json::Value::object();
    o.insert("basis", Stored::enumeration(basis));
    o.insert("amount", Stored::decimal(amount));
    return o;
}

FeeAmount FeeAmount::decode(const Json::Value& value, ReadReport* report)
{
    const RecordReader r(value, report);
    return FeeAmount{r.enumeration("basis", Basis::flat), r.money("amount", Decimal(0))};
}

std::size_t FeeAmount::hash() const { return Hashing::fields(basis, amount); }

Json::Value BuyBackRule::encode() const
{
    Json::Value o = Json::Value::object();
    o.insert("basis", Stored::enumeration(basis));
    o.insert("amount", Stored::decimal(amount));
    return o;
}

BuyBackRule BuyBackRule::decode(const Json::Value& value, ReadReport* report)
{
    const RecordReader r(value, report);
    return BuyBackRule{r.enumeration("basis", Basis::sameAsCommission), r.money("amount", Decimal(0))};
}

std::size_t BuyBackRule::hash() const { return Hashing::fields(basis, amount); }

ContractTerms ContractTerms::standard()
{
    static const ContractTerms shared = [] {
        ContractTerms terms;
        terms.commission.minimumPerLot = Decimal(10);
        terms.passedFee = FeeAmount{FeeAmount::Basis::flat, Decimal(5)};
        terms.withdrawnFee = FeeAmount::zero();
        return terms;
    }();
    return shared;
}

Json::Value ContractTerms::encode() const
{
    Json::Value o = Json::Value::object();
    o.insert("commission", commission.encode());
    o.insert("photoFeePerLot", Stored::decimal(photoFeePerLot));
    o.insert("lottingFeePerLot", Stored::decimal(lottingFeePerLot));
    o.insert("insuranceRate", Stored::decimal(insuranceRate));
    o.insert("passedFee", passedFee.encode());
    o.insert("withdrawnFee", withdrawnFee.encode());
    o.insert("buyBack", buyBack.encode());
    o.insert("notes", Stored::text(notes));
    return o;
}

ContractTerms ContractTerms::decode(const Json::Value& value, ReadReport* report)
{
    const RecordReader r(value, report);
    ContractTerms terms;
    terms.commission = r.record("commission", CommissionRule{});
    terms.photoFeePerLot = r.money("photoFeePerLot", Decimal(0));
    terms.lottingFeePerLot = r.money("lottingFeePerLot", Decimal(0));
    terms.insuranceRate = r.money("insuranceRate", Decimal(0));
    terms.passedFee = r.record("passedFee", FeeAmount::zero());
    terms.withdrawnFee = r.record("withdrawnFee", FeeAmount::zero());
    terms.buyBack = r.record("buyBack", BuyBackRule{});
    terms.notes = r.text("notes");
    return terms;
}

std::size_t ContractTerms::hash() const
{
    return Hashing::fields(commission, photoFeePerLot, lottingFeePerLot, insuranceRate, passedFee, withdrawnFee,
                           buyBack, notes);
}
