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

namespace {

// The stored keys of each record, shared by its reading and its writing;
// each writer gives them in ascending byte order.
namespace tierKey {
constexpr std::string_view from = "from", rate = "rate";
}
namespace ruleKey {
constexpr std::string_view capAtHammer = "capAtHammer", flatAmount = "flatAmount", kind = "kind",
                           minimumPerLot = "minimumPerLot", rate = "rate", tierMode = "tierMode", tiers = "tiers";
}
namespace feeKey {
constexpr std::string_view amount = "amount", basis = "basis";
}
namespace termsKey {
constexpr std::string_view buyBack = "buyBack", commission = "commission", insuranceRate = "insuranceRate",
                           lottingFeePerLot = "lottingFeePerLot", notes = "notes", passedFee = "passedFee",
                           photoFeePerLot = "photoFeePerLot", withdrawnFee = "withdrawnFee";
}

} // namespace

void CommissionRule::write(Json::Writer& out) const
{
    namespace k = ruleKey;
    out.beginObject();
    Stored::put(out, k::capAtHammer, capAtHammer);
    Stored::put(out, k::flatAmount, flatAmount);
    Stored::put(out, k::kind, kind);
    Stored::put(out, k::minimumPerLot, minimumPerLot);
    Stored::put(out, k::rate, rate);
    Stored::put(out, k::tierMode, tierMode);
    out.key(k::tiers);
    out.beginArray();
    for (const Tier& tier : tiers) {
        out.beginObject();
        Stored::put(out, tierKey::from, tier.from);
        Stored::put(out, tierKey::rate, tier.rate);
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

Json::Value CommissionRule::encode() const { return Stored::encoded(*this); }

namespace {

// Tiers are read strictly: both keys present as JSON numbers. An element
// that is no tier is skipped alone; the rest of the list is kept.
QList<Tier> decodeTiers(const RecordReader& r)
{
    QList<Tier> tiers;
    const Json::Node list = r.value(ruleKey::tiers);
    if (!list)
        return tiers;
    if (!list.isArray()) {
        r.noteLossy();
        return tiers;
    }
    for (const Json::Node element : list) {
        const auto f = decimalFromJson(element.find(tierKey::from));
        const auto t = decimalFromJson(element.find(tierKey::rate));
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
    return Stored::decoded<CommissionRule>(value, report);
}

CommissionRule CommissionRule::decode(Json::Node value, ReadReport* report)
{
    namespace k = ruleKey;
    const RecordReader r(value, report);
    CommissionRule rule;
    rule.kind = r.enumeration(k::kind, CommissionKind::percent);
    rule.rate = r.money(k::rate, Decimal(25));
    rule.tiers = decodeTiers(r);
    rule.tierMode = r.enumeration(k::tierMode, TierMode::wholeAmount);
    rule.flatAmount = r.money(k::flatAmount, Decimal(0));
    rule.minimumPerLot = r.money(k::minimumPerLot, Decimal(0));
    rule.capAtHammer = r.flag(k::capAtHammer, false);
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

void FeeAmount::write(Json::Writer& out) const
{
    out.beginObject();
    Stored::put(out, feeKey::amount, amount);
    Stored::put(out, feeKey::basis, basis);
    out.endObject();
}

Json::Value FeeAmount::encode() const { return Stored::encoded(*this); }

FeeAmount FeeAmount::decode(const Json::Value& value, ReadReport* report)
{
    return Stored::decoded<FeeAmount>(value, report);
}

FeeAmount FeeAmount::decode(Json::Node value, ReadReport* report)
{
    const RecordReader r(value, report);
    return FeeAmount{r.enumeration(feeKey::basis, Basis::flat), r.money(feeKey::amount, Decimal(0))};
}

std::size_t FeeAmount::hash() const { return Hashing::fields(basis, amount); }

void BuyBackRule::write(Json::Writer& out) const
{
    out.beginObject();
    Stored::put(out, feeKey::amount, amount);
    Stored::put(out, feeKey::basis, basis);
    out.endObject();
}

Json::Value BuyBackRule::encode() const { return Stored::encoded(*this); }

BuyBackRule BuyBackRule::decode(const Json::Value& value, ReadReport* report)
{
    return Stored::decoded<BuyBackRule>(value, report);
}

BuyBackRule BuyBackRule::decode(Json::Node value, ReadReport* report)
{
    const RecordReader r(value, report);
    return BuyBackRule{r.enumeration(feeKey::basis, Basis::sameAsCommission), r.money(feeKey::amount, Decimal(0))};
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

void ContractTerms::write(Json::Writer& out) const
{
    namespace k = termsKey;
    out.beginObject();
    Stored::put(out, k::buyBack, buyBack);
    Stored::put(out, k::commission, commission);
    Stored::put(out, k::insuranceRate, insuranceRate);
    Stored::put(out, k::lottingFeePerLot, lottingFeePerLot);
    Stored::put(out, k::notes, notes);
    Stored::put(out, k::passedFee, passedFee);
    Stored::put(out, k::photoFeePerLot, photoFeePerLot);
    Stored::put(out, k::withdrawnFee, withdrawnFee);
    out.endObject();
}

Json::Value ContractTerms::encode() const { return Stored::encoded(*this); }

ContractTerms ContractTerms::decode(const Json::Value& value, ReadReport* report)
{
    return Stored::decoded<ContractTerms>(value, report);
}

ContractTerms ContractTerms::decode(Json::Node value, ReadReport* report)
{
    namespace k = termsKey;
    const RecordReader r(value, report);
    ContractTerms terms;
    terms.commission = r.record(k::commission, CommissionRule{});
    terms.photoFeePerLot = r.money(k::photoFeePerLot, Decimal(0));
    terms.lottingFeePerLot = r.money(k::lottingFeePerLot, Decimal(0));
    terms.insuranceRate = r.money(k::insuranceRate, Decimal(0));
    terms.passedFee = r.record(k::passedFee, FeeAmount::zero());
    terms.withdrawnFee = r.record(k::withdrawnFee, FeeAmount::zero());
    terms.buyBack = r.record(k::buyBack, BuyBackRule{});
    terms.notes = r.text(k::notes);
    return terms;
}

std::size_t ContractTerms::hash() const
{
    return Hashing::fields(commission, photoFeePerLot, lottingFeePerLot, insuranceRate, passedFee, withdrawnFee,
                           buyBack, notes);
}
