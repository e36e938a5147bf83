/*
 * Converts commission rules, unsold-lot fees, buy-back charges and the contract terms that hold
 * them to and from JSON records, and works out the tier list and fee amounts derived from them.
 * Writing sends the fields one after another to the writer; reading gives Stored::Fields a key
 * table and a callback that switches on the position of the key found. Both directions take their
 * key names from the same constants, so a changed name reaches both. The hashes cover the same
 * fields as the defaulted comparisons.
 */
#include "QuillmarshKit/ledger/ContractTerms.h"

#include "QuillmarshKit/ledger/Hashing.h"
#include "QuillmarshKit/ledger/Money.h"

#include <algorithm>

std::size_t Tier::hash() const { return Hashing::fields(from, rate); }

// Works on a copy, so the list stays as entered for write and for comparison. Tiers entered as
// 1000 at 15 and 500 at 20 come back as 0 at 0, 500 at 20, 1000 at 15.
QList<Tier> CommissionRule::normalizedTiers() const
{
    QList<Tier> sorted = tiers;
    // Two tiers with the same `from` keep the order in which they were entered.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Tier& a, const Tier& b) { return a.from < b.from; });
    // This test relies on the sort above, since only then is front() the lowest bracket. The
    // emptiness check must come first because front() needs an element.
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

// The tables are built at compile time because their positions serve as case labels in the
// decoders, and a label must be a constant.
constexpr auto ruleKeys = [] {
    namespace k = ruleKey;
    return Stored::keys(k::capAtHammer, k::flatAmount, k::kind, k::minimumPerLot, k::rate, k::tierMode, k::tiers);
}();
constexpr auto feeKeys = Stored::keys(feeKey::amount, feeKey::basis);
constexpr auto termsKeys = [] {
    namespace k = termsKey;
    return Stored::keys(k::buyBack, k::commission, k::insuranceRate, k::lottingFeePerLot, k::notes, k::passedFee,
                        k::photoFeePerLot, k::withdrawnFee);
}();
// A key put out of order in one of these tables stops the build. The tier keys have no table, so
// their order is kept by hand where they are written.
static_assert(ruleKeys.ascending() && feeKeys.ascending() && termsKeys.ascending());

} // namespace

// The writer puts out members as they come and does not sort them, so these calls must stay in
// ascending byte order. tierMode goes before tiers because 'M' is a lower byte than 's'.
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
    // Tiers go out as entered, without the sorting or the added bracket of normalizedTiers.
    for (const Tier& tier : tiers) {
        out.beginObject();
        Stored::put(out, tierKey::from, tier.from);
        Stored::put(out, tierKey::rate, tier.rate);
        out.endObject();
    }
    out.endArray();
    out.endObject();
}

namespace {

// Tiers are read strictly: both keys present as JSON numbers. An element
// that is no tier is skipped alone; the rest of the list is kept.
void decodeTiers(Stored::FieldReading& f, Json::Streamed& value, QList<Tier>& tiers)
{
    tiers.clear();
    f.elements(value, [&](Json::Streamed& element) {
        // Optionals keep a missing member apart from a real 0, which is a valid value for either
        // field.
        std::optional<Decimal> from;
        std::optional<Decimal> rate;
        element.forEachMember([&](const Json::Key& key, Json::Streamed& member) {
            const std::string_view name = key.text();
            if (name == tierKey::from)
                from = decimalFromJson(member);
            else if (name == tierKey::rate)
                rate = decimalFromJson(member);
        });
        if (from && rate)
            tiers.append(Tier{*from, *rate});
        return from && rate;
    });
}

} // namespace

CommissionRule CommissionRule::decode(Json::Streamed& value, ReadReport* report)
{
    namespace k = ruleKey;
    constexpr const auto& keys = ruleKeys;
    Stored::Fields f(value, keys, report);
    // The fallbacks below repeat the member defaults of CommissionRule, such as 25 for the rate,
    // so the two places must change together.
    CommissionRule rule;
    f.read([&](std::size_t key, Json::Streamed& v) {
        // The labels are positions in the key table, so these cases can stand in any order, unlike
        // the calls in write.
        switch (key) {
        case keys[k::kind]: f.enumeration(v, rule.kind, CommissionKind::percent); break;
        case keys[k::rate]: f.money(v, rule.rate, Decimal(25)); break;
        case keys[k::tiers]: decodeTiers(f, v, rule.tiers); break;
        case keys[k::tierMode]: f.enumeration(v, rule.tierMode, TierMode::wholeAmount); break;
        case keys[k::flatAmount]: f.money(v, rule.flatAmount, Decimal(0)); break;
        case keys[k::minimumPerLot]: f.money(v, rule.minimumPerLot, Decimal(0)); break;
        case keys[k::capAtHammer]: f.flag(v, rule.capAtHammer, false); break;
        }
    });
    return rule;
}

// Tiers count as entered: two rules whose tiers differ only in order are unequal, even where
// normalizedTiers gives the same list for both.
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
        // Rounded here because a stored amount can carry more places than money has.
        return Money::round(amount);
    case Basis::percentOfReserve:
        return reserve ? Money::percent(*reserve, amount) : Decimal(0);
    case Basis::percentOfLowEstimate:
        return lowEstimate ? Money::percent(*lowEstimate, amount) : Decimal(0);
    }
    // Reached only when basis holds a value outside the enumeration.
    return Decimal(0);
}

void FeeAmount::write(Json::Writer& out) const
{
    out.beginObject();
    Stored::put(out, feeKey::amount, amount);
    Stored::put(out, feeKey::basis, basis);
    out.endObject();
}

namespace {

// A fee and a buy-back charge share their stored form, not their default basis.
template <typename Fee>
Fee decodeFee(Json::Streamed& value, ReadReport* report, typename Fee::Basis fallback)
{
    constexpr const auto& keys = feeKeys;
    Stored::Fields f(value, keys, report);
    // The braces fill the members by position, so a type used as Fee must declare basis first and
    // amount second, as FeeAmount and BuyBackRule do.
    Fee fee{fallback, Decimal(0)};
    f.read([&](std::size_t key, Json::Streamed& v) {
        switch (key) {
        case keys[feeKey::basis]: f.enumeration(v, fee.basis, fallback); break;
        case keys[feeKey::amount]: f.money(v, fee.amount, Decimal(0)); break;
        }
    });
    return fee;
}

} // namespace

FeeAmount FeeAmount::decode(Json::Streamed& value, ReadReport* report)
{
    return decodeFee<FeeAmount>(value, report, Basis::flat);
}

std::size_t FeeAmount::hash() const { return Hashing::fields(basis, amount); }

// The amount is written for sameAsCommission too, where it has no effect, so it is not lost when a
// record is stored.
void BuyBackRule::write(Json::Writer& out) const
{
    out.beginObject();
    Stored::put(out, feeKey::amount, amount);
    Stored::put(out, feeKey::basis, basis);
    out.endObject();
}

BuyBackRule BuyBackRule::decode(Json::Streamed& value, ReadReport* report)
{
    return decodeFee<BuyBackRule>(value, report, Basis::sameAsCommission);
}

std::size_t BuyBackRule::hash() const { return Hashing::fields(basis, amount); }

// Built on the first call and copied out on each one, so a caller can change its copy freely. The
// 25 percent rate is not set here but comes from the defaults of CommissionRule.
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

ContractTerms ContractTerms::decode(Json::Streamed& value, ReadReport* report)
{
    namespace k = termsKey;
    constexpr const auto& keys = termsKeys;
    Stored::Fields f(value, keys, report);
    ContractTerms terms;
    // The fallbacks are the plain defaults and not those of standard(): the one for passedFee is
    // 0, where the starting terms have 5.
    f.read([&](std::size_t key, Json::Streamed& v) {
        switch (key) {
        case keys[k::commission]: f.record(v, terms.commission, CommissionRule{}); break;
        case keys[k::photoFeePerLot]: f.money(v, terms.photoFeePerLot, Decimal(0)); break;
        case keys[k::lottingFeePerLot]: f.money(v, terms.lottingFeePerLot, Decimal(0)); break;
        case keys[k::insuranceRate]: f.money(v, terms.insuranceRate, Decimal(0)); break;
        case keys[k::passedFee]: f.record(v, terms.passedFee, FeeAmount::zero()); break;
        case keys[k::withdrawnFee]: f.record(v, terms.withdrawnFee, FeeAmount::zero()); break;
        case keys[k::buyBack]: f.record(v, terms.buyBack, BuyBackRule{}); break;
        case keys[k::notes]: f.text(v, terms.notes); break;
        }
    });
    return terms;
}

std::size_t ContractTerms::hash() const
{
    return Hashing::fields(commission, photoFeePerLot, lottingFeePerLot, insuranceRate, passedFee, withdrawnFee,
                           buyBack, notes);
}
