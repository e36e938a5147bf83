#pragma once

#include "QuillmarshKit/json/Json.h"
#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QList>
#include <QString>

#include <optional>

// One bracket of a tiered commission: `rate` percent from hammer `from` up.
struct Tier
{
    Decimal from;
    Decimal rate;

    friend bool operator==(const Tier&, const Tier&) = default;
    std::size_t hash() const;
};

enum class TierMode { wholeAmount, marginal };
enum class CommissionKind { percent, tiered, flat };

template <> struct CaseNames<TierMode> {
    static constexpr std::array<std::string_view, 2> names = {"wholeAmount", "marginal"};
};
template <> struct CaseNames<CommissionKind> {
    static constexpr std::array<std::string_view, 3> names = {"percent", "tiered", "flat"};
};

struct CommissionRule
{
    CommissionKind kind = CommissionKind::percent;
    Decimal rate = 25;
    QList<Tier> tiers; // as entered; used through normalizedTiers()
    TierMode tierMode = TierMode::wholeAmount;
    Decimal flatAmount;
    Decimal minimumPerLot;
    bool capAtHammer = false;

    // Sorted by `from` (stable), with a bracket from 0 at rate 0 in front
    // when the list is empty or starts above 0.
    QList<Tier> normalizedTiers() const;

    void write(Json::Writer& out) const;
    static CommissionRule decode(Json::Streamed& value, ReadReport* report = nullptr);

    friend bool operator==(const CommissionRule&, const CommissionRule&) = default;
    std::size_t hash() const;
};

// A fee for a lot that did not sell.
struct FeeAmount
{
    enum class Basis { flat, percentOfReserve, percentOfLowEstimate };

    Basis basis = Basis::flat;
    Decimal amount; // money for flat, a percent otherwise

    static FeeAmount zero();

    // The fee for a lot with this reserve and low estimate, to the cent;
    // 0 when the basis needs a value the lot lacks.
    Decimal amountFor(const std::optional<Decimal>& reserve, const std::optional<Decimal>& lowEstimate) const;

    void write(Json::Writer& out) const;
    static FeeAmount decode(Json::Streamed& value, ReadReport* report = nullptr);

    friend bool operator==(const FeeAmount&, const FeeAmount&) = default;
    std::size_t hash() const;
};

template <> struct CaseNames<FeeAmount::Basis> {
    static constexpr std::array<std::string_view, 3> names = {"flat", "percentOfReserve", "percentOfLowEstimate"};
};

// What a lot bought back by its own consignor pays instead of commission.
struct BuyBackRule
{
    enum class Basis { sameAsCommission, percentOfHammer, flat };

    Basis basis = Basis::sameAsCommission;
    Decimal amount; // unused, a percent, or money, by basis

    void write(Json::Writer& out) const;
    static BuyBackRule decode(Json::Streamed& value, ReadReport* report = nullptr);

    friend bool operator==(const BuyBackRule&, const BuyBackRule&) = default;
    std::size_t hash() const;
};

template <> struct CaseNames<BuyBackRule::Basis> {
    static constexpr std::array<std::string_view, 3> names = {"sameAsCommission", "percentOfHammer", "flat"};
};

// A default-made ContractTerms holds the defaults of a partly stored record
// (no minimum, no passed-lot fee); the shared starting terms are standard().
struct ContractTerms
{
    CommissionRule commission;
    Decimal photoFeePerLot;
    Decimal lottingFeePerLot;
    Decimal insuranceRate;
    FeeAmount passedFee;
    FeeAmount withdrawnFee;
    BuyBackRule buyBack;
    QString notes;

    // 25 % with at least 10 a lot, 5 for a passed lot, nothing else.
    static ContractTerms standard();

    void write(Json::Writer& out) const;
    // Throws Json::DecodeError when the value is not an object.
    static ContractTerms decode(Json::Streamed& value, ReadReport* report = nullptr);

    friend bool operator==(const ContractTerms&, const ContractTerms&) = default;
    std::size_t hash() const;
};
