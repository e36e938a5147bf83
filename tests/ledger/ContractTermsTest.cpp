/*
 * Pins the defaults of the contract terms, their stored JSON form and the fees worked out from a
 * lot's reserve or low estimate. Terms are encoded, or JSON is written out by hand, and then
 * decoded with a report whose lossy flag tells whether a stored value had to be given up. Two sets
 * of defaults are kept apart: the standard terms, and the barer values that missing keys take.
 * Tier lists are compared as printed digits where scale matters, because equality treats 2.5 and
 * 2.50 as the same.
 */
#include "QuillmarshKit/ledger/ContractTerms.h"

#include "testsupport/LedgerTestSupport.h"
#include "testsupport/StoredTree.h"

#include <gtest/gtest.h>

#include <functional>

using namespace LedgerTest;

namespace {

// Keeps the order given and does not sort, because several tests need lists that are out of order
// or hold the same start twice.
QList<Tier> tiers(std::initializer_list<std::pair<const char*, const char*>> list)
{
    QList<Tier> result;
    for (const auto& [from, rate] : list)
        result.append(Tier{d(from), d(rate)});
    return result;
}

// Exact digits, so a test also sees a scale that went astray.
std::string plainTiers(const QList<Tier>& list)
{
    // Each tier prints as from/rate with a space after it, so the expected texts end in a space: a
    // start of 500 at 15.0 gives "500/15.0 ". An empty list gives an empty text.
    std::string text;
    for (const Tier& t : list)
        text += t.from.toPlain() + "/" + t.rate.toPlain() + " ";
    return text;
}

TEST(ContractTerms, StandardTermsFieldByField)
{
    const ContractTerms t = ContractTerms::standard();
    EXPECT_EQ(t.commission.kind, CommissionKind::percent);
    EXPECT_EQ(t.commission.rate, Decimal(25));
    EXPECT_TRUE(t.commission.tiers.isEmpty());
    EXPECT_EQ(t.commission.tierMode, TierMode::wholeAmount);
    EXPECT_EQ(t.commission.flatAmount, Decimal(0));
    // At 25 percent this minimum decides the commission for a hammer under 40: a hammer of 30
    // would give 7.50 and is raised to 10.
    EXPECT_EQ(t.commission.minimumPerLot, Decimal(10));
    EXPECT_FALSE(t.commission.capAtHammer);
    EXPECT_EQ(t.photoFeePerLot, Decimal(0));
    EXPECT_EQ(t.lottingFeePerLot, Decimal(0));
    EXPECT_EQ(t.insuranceRate, Decimal(0));
    EXPECT_EQ(t.passedFee.basis, FeeAmount::Basis::flat);
    EXPECT_EQ(t.passedFee.amount, Decimal(5));
    EXPECT_EQ(t.withdrawnFee, FeeAmount::zero());
    EXPECT_EQ(t.buyBack.basis, BuyBackRule::Basis::sameAsCommission);
    EXPECT_EQ(t.buyBack.amount, Decimal(0));
    EXPECT_TRUE(t.notes.isEmpty());

    // The withdrawn fee above is compared with zero() as a whole, so the two fields of zero() are
    // pinned here.
    EXPECT_EQ(FeeAmount::zero().basis, FeeAmount::Basis::flat);
    EXPECT_EQ(FeeAmount::zero().amount, Decimal(0));

    // Every use gets its own copy.
    ContractTerms changed = ContractTerms::standard();
    // If standard() handed out shared state, this change would show in the next call.
    changed.commission.rate = 30;
    EXPECT_EQ(ContractTerms::standard().commission.rate, Decimal(25));
}

TEST(ContractTerms, StandardTermsReadBackFromTheirStoredForm)
{
    const Json::Value stored = Stored::encoded(ContractTerms::standard());
    ReadReport report;
    EXPECT_EQ(Stored::decoded<ContractTerms>(throughText(stored), &report), ContractTerms::standard());
    EXPECT_FALSE(report.lossy);

    // Every key is written, so terms written here never rely on defaults.
    EXPECT_EQ(stored.members().size(), 8u);
    // The counts follow the fields: eight in the terms, seven in the commission rule, and a basis
    // with an amount in each of the other two. A field added to the stored form has to raise its
    // count here.
    EXPECT_EQ(stored.find("commission")->members().size(), 7u);
    EXPECT_EQ(stored.find("passedFee")->members().size(), 2u);
    EXPECT_EQ(stored.find("buyBack")->members().size(), 2u);
    // Enum values are stored under their case names, so renaming a case would leave terms already
    // stored under the old name reading as the default.
    EXPECT_EQ(stored.find("commission")->find("kind")->text(), "percent");
    EXPECT_EQ(stored.find("commission")->find("minimumPerLot")->text(), "10");
    EXPECT_TRUE(stored.find("commission")->find("capAtHammer")->isBool());
    EXPECT_EQ(stored.find("buyBack")->find("basis")->text(), "sameAsCommission");
}

TEST(ContractTerms, FullTermsReadBack)
{
    // Every field gets a value other than its default, so a key dropped in writing or reading
    // shows up as a difference. The tiers run downwards on purpose, to show that storing does not
    // sort them.
    ContractTerms t;
    t.commission = CommissionRule{CommissionKind::tiered, d("12.5"), tiers({{"1000", "10"}, {"0", "20.5"}}),
                                  TierMode::marginal, d("7.25"), d("3"), true};
    t.photoFeePerLot = d("2.50");
    t.lottingFeePerLot = d("1");
    t.insuranceRate = d("1.5");
    t.passedFee = FeeAmount{FeeAmount::Basis::percentOfReserve, d("2.5")};
    t.withdrawnFee = FeeAmount{FeeAmount::Basis::percentOfLowEstimate, d("10")};
    t.buyBack = BuyBackRule{BuyBackRule::Basis::percentOfHammer, d("10")};
    t.notes = QStringLiteral("Signed 3 May");
    ReadReport report;
    const ContractTerms read = Stored::decoded<ContractTerms>(throughText(Stored::encoded(t)), &report);
    EXPECT_EQ(read, t);
    EXPECT_EQ(plainTiers(read.commission.tiers), "1000/10 0/20.5 "); // stored order kept
    EXPECT_FALSE(report.lossy);
}

// Missing keys do not fall back to standard(). The rate is still 25, but the minimum is 0 and not
// 10, and the passed fee is 0 and not 5, so reading sparse terms does not bring in charges that
// were not stored.
TEST(ContractTerms, EmptyObjectReadsPartialDefaultsNotTheStandardTerms)
{
    const ContractTerms read = Stored::decoded<ContractTerms>(json("{}"));
    EXPECT_EQ(read.commission, CommissionRule{});
    EXPECT_EQ(read.commission.kind, CommissionKind::percent);
    EXPECT_EQ(read.commission.rate, Decimal(25));
    EXPECT_EQ(read.commission.minimumPerLot, Decimal(0));
    EXPECT_EQ(read.passedFee, FeeAmount::zero());
    EXPECT_NE(read, ContractTerms::standard());

    // It differs from the standard terms in exactly these two fields.
    ContractTerms patched = read;
    patched.commission.minimumPerLot = 10;
    patched.passedFee = FeeAmount{FeeAmount::Basis::flat, 5};
    EXPECT_EQ(patched, ContractTerms::standard());
}

TEST(ContractTerms, ReadsEachKeyLeniently)
{
    // A predicate is used in place of an expected value so that a case can look at just the fields
    // it is about. The lossy flag is stated apart from it, because a default can be taken silently
    // or with a report.
    struct Case {
        const char* stored;
        std::function<bool(const ContractTerms&)> holds;
        bool lossy;
    };
    // Text that gives no number, a wrong JSON type and an unknown case name each leave the default
    // and set lossy; a null counts as a missing key and does not. Some loose spellings are read
    // without loss: "12,5" as 12.5, "$7.50" as 7.5 and "(3)" as -3. For the withdrawn fee,
    // percentOfHammer is not a known basis, as it belongs to the buy-back rule, so the basis
    // becomes flat while the amount of 3 is kept.
    const Case cases[] = {
        {R"({"commission": {"rate": "12,5"}})", [](const ContractTerms& t) { return t.commission.rate == d("12.5"); },
         false},
        {R"({"commission": {"rate": "a lot"}})", [](const ContractTerms& t) { return t.commission.rate == Decimal(25); },
         true},
        {R"({"commission": {"rate": true}})", [](const ContractTerms& t) { return t.commission.rate == Decimal(25); },
         true},
        {R"({"commission": {"kind": "sliding"}})",
         [](const ContractTerms& t) { return t.commission.kind == CommissionKind::percent; }, true},
        {R"({"commission": {"kind": "Flat"}})",
         [](const ContractTerms& t) { return t.commission.kind == CommissionKind::percent; }, true},
        {R"({"commission": {"kind": "flat", "flatAmount": "$7.50"}})",
         [](const ContractTerms& t) {
             return t.commission.kind == CommissionKind::flat && t.commission.flatAmount == d("7.5");
         },
         false},
        {R"({"commission": {"tierMode": null}})",
         [](const ContractTerms& t) { return t.commission.tierMode == TierMode::wholeAmount; }, false},
        {R"({"commission": {"tierMode": "marginal", "minimumPerLot": 12, "capAtHammer": true}})",
         [](const ContractTerms& t) {
             // The minimum is a JSON number here, which is taken as readily as text.
             return t.commission.tierMode == TierMode::marginal && t.commission.minimumPerLot == Decimal(12)
                 && t.commission.capAtHammer;
         },
         false},
        {R"({"commission": {"capAtHammer": "true"}})", [](const ContractTerms& t) { return !t.commission.capAtHammer; },
         true},
        {R"({"commission": {"tiers": {"from": 0, "rate": 5}}})",
         [](const ContractTerms& t) { return t.commission.tiers.isEmpty(); }, true},
        {R"({"commission": []})", [](const ContractTerms& t) { return t.commission == CommissionRule{}; }, true},
        {R"({"passedFee": 7})", [](const ContractTerms& t) { return t.passedFee == FeeAmount::zero(); }, true},
        {R"({"passedFee": {"basis": "percentOfReserve", "amount": "2,5"}})",
         [](const ContractTerms& t) {
             return t.passedFee == FeeAmount{FeeAmount::Basis::percentOfReserve, d("2.5")};
         },
         false},
        {R"({"withdrawnFee": {"basis": "percentOfHammer", "amount": 3}})",
         [](const ContractTerms& t) { return t.withdrawnFee == FeeAmount{FeeAmount::Basis::flat, 3}; }, true},
        {R"({"buyBack": {"basis": "percentOfHammer"}})",
         [](const ContractTerms& t) {
             // A missing amount reads as 0 beside a basis that is known, and nothing is reported.
             return t.buyBack == BuyBackRule{BuyBackRule::Basis::percentOfHammer, 0};
         },
         false},
        {R"j({"buyBack": {"basis": "flat", "amount": "(3)"}})j",
         [](const ContractTerms& t) { return t.buyBack == BuyBackRule{BuyBackRule::Basis::flat, -3}; }, false},
        {R"({"photoFeePerLot": "2.50", "lottingFeePerLot": null, "insuranceRate": "1 %"})",
         [](const ContractTerms& t) {
             // A bad value costs its own field alone: the photo fee is still read although "1 %"
             // is refused.
             return t.photoFeePerLot == d("2.5") && t.lottingFeePerLot == Decimal(0) && t.insuranceRate == Decimal(0);
         },
         true},
        {R"({"notes": 5, "extra": {"ignored": true}})", [](const ContractTerms& t) { return t.notes.isEmpty(); },
         true},
    };
    for (const Case& c : cases) {
        ReadReport report;
        const ContractTerms terms = Stored::decoded<ContractTerms>(json(c.stored), &report);
        EXPECT_TRUE(c.holds(terms)) << c.stored;
        EXPECT_EQ(report.lossy, c.lossy) << c.stored;
    }
}

TEST(ContractTerms, TiersAreReadStrictlyAndBadOnesSkippedAlone)
{
    ReadReport report;
    // Inside the tiers the reading is strict: from and rate must both be present as JSON numbers,
    // so the text "100" is refused here although a rate outside the tiers may be text. Of the
    // eight entries, two remain, in stored order and with the scale of 15.0 kept; the extra note
    // on one of them does no harm. Skipping the others sets lossy.
    const CommissionRule rule = Stored::decoded<CommissionRule>(json(R"({"kind": "tiered", "tiers": [
        {"from": 1000, "rate": 10},
        {"from": "100", "rate": 5},
        7,
        {"rate": 3},
        null,
        {"from": 0, "rate": null},
        {"from": 500, "rate": 15.0, "note": "kept"},
        {"from": 0, "rate": "20"}
    ]})"),
                                                       &report);
    EXPECT_EQ(plainTiers(rule.tiers), "1000/10 500/15.0 ");
    EXPECT_TRUE(report.lossy);

    ReadReport clean;
    // An empty list and a missing key both mean no tiers, and neither counts as a loss.
    EXPECT_TRUE(Stored::decoded<CommissionRule>(json(R"({"tiers": []})"), &clean).tiers.isEmpty());
    EXPECT_TRUE(Stored::decoded<CommissionRule>(json(R"({})"), &clean).tiers.isEmpty());
    EXPECT_FALSE(clean.lossy);
}

TEST(ContractTerms, RecordsThatAreNoObjectFail)
{
    // Leniency ends at the record itself. An array stored under the commission key falls back to
    // the default rule with a report, but the same array read as a whole record throws.
    for (const char* stored : {"[]", "null", "25", "\"standard\""}) {
        const Json::Value value = json(stored);
        EXPECT_THROW(Stored::decoded<ContractTerms>(value), Json::DecodeError) << stored;
        EXPECT_THROW(Stored::decoded<CommissionRule>(value), Json::DecodeError) << stored;
        EXPECT_THROW(Stored::decoded<FeeAmount>(value), Json::DecodeError) << stored;
        EXPECT_THROW(Stored::decoded<BuyBackRule>(value), Json::DecodeError) << stored;
    }
}

TEST(CommissionRule, NormalizedTiers)
{
    struct Case { QList<Tier> stored; const char* normalized; };
    // Normalizing sorts by start and puts a 0/0 tier in front when the lowest start is above 0, so
    // a hammer under the first stored tier has a tier of its own: 100/5 becomes 0/0 100/5. A list
    // starting at or below 0 gets nothing added, and a start written as 0.00 counts as 0 and keeps
    // its digits.
    const Case cases[] = {
        {tiers({{"1000", "10"}, {"0", "20"}, {"500", "15"}}), "0/20 500/15 1000/10 "},
        {tiers({{"100", "5"}}), "0/0 100/5 "},
        {{}, "0/0 "},
        {tiers({{"100", "5"}, {"100", "7"}, {"0", "1"}}), "0/1 100/5 100/7 "}, // equal from keep their order
        {tiers({{"100", "7"}, {"100", "5"}}), "0/0 100/7 100/5 "},
        {tiers({{"-50", "3"}, {"20", "4"}}), "-50/3 20/4 "},                   // nothing put before a negative start
        {tiers({{"0.00", "12"}}), "0.00/12 "},
        {tiers({{"0.01", "-2"}}), "0/0 0.01/-2 "},
    };
    for (const Case& c : cases) {
        CommissionRule rule;
        rule.tiers = c.stored;
        const QList<Tier> before = rule.tiers;
        EXPECT_EQ(plainTiers(rule.normalizedTiers()), c.normalized) << plainTiers(c.stored);
        EXPECT_EQ(rule.tiers, before); // the stored list stays as entered
    }
}

TEST(FeeAmount, AmountForALot)
{
    using B = FeeAmount::Basis;
    const std::optional<Decimal> none;
    struct Case { B basis; const char* amount; std::optional<Decimal> reserve; std::optional<Decimal> low; const char* fee; };
    // A percentage is taken of the base that the basis names and rounded to the cent, halves away
    // from zero: 2.5 percent of 1234.5 is 30.8625 and gives 30.86, and -5 percent of 10.10 is
    // -0.505 and gives -0.51. A missing base gives 0 even when the other one is present. A flat
    // fee ignores both but is rounded too, so 7.005 becomes 7.01.
    const Case cases[] = {
        {B::flat, "5", none, none, "5"},
        {B::flat, "7.005", none, none, "7.01"},
        {B::flat, "-7.005", d("100"), d("100"), "-7.01"},
        {B::percentOfReserve, "2.5", none, d("300"), "0"},
        {B::percentOfReserve, "2.5", d("1234.5"), none, "30.86"},
        {B::percentOfReserve, "10", d("0"), d("300"), "0"},
        {B::percentOfReserve, "10", d("-100"), none, "-10"},
        {B::percentOfLowEstimate, "10", d("300"), none, "0"},
        {B::percentOfLowEstimate, "10", none, d("300"), "30"},
        {B::percentOfLowEstimate, "12.5", d("1"), d("333.33"), "41.67"},
        {B::percentOfLowEstimate, "-5", none, d("10.10"), "-0.51"},
    };
    for (const Case& c : cases) {
        const FeeAmount fee{c.basis, d(c.amount)};
        const Decimal amount = fee.amountFor(c.reserve, c.low);
        EXPECT_EQ(amount, d(c.fee)) << caseName(c.basis) << " " << c.amount;
    }
}

TEST(ContractTerms, EqualityAndHash)
{
    const ContractTerms base = [] {
        ContractTerms t = ContractTerms::standard();
        t.commission.tiers = tiers({{"0", "20"}, {"500", "15"}});
        t.photoFeePerLot = d("2.5");
        return t;
    }();

    // Only the scale of the numbers changes, inside the tiers as well. Terms that compare equal
    // must hash alike, or a hashed container would hold them twice.
    ContractTerms trailingZeros = base;
    trailingZeros.photoFeePerLot = d("2.50");
    trailingZeros.commission.tiers = tiers({{"0.0", "20.00"}, {"500", "15.0"}});
    EXPECT_EQ(base, trailingZeros);
    EXPECT_EQ(base.hash(), trailingZeros.hash());

    ContractTerms otherNotes = base;
    otherNotes.notes = QStringLiteral("x");
    EXPECT_NE(base, otherNotes);

    // Equality looks at the tiers as stored, so another order makes other terms, although both
    // lists normalize to the same tiers.
    ContractTerms otherOrder = base;
    otherOrder.commission.tiers = tiers({{"500", "15"}, {"0", "20"}});
    EXPECT_NE(base, otherOrder);
    EXPECT_EQ(otherOrder.commission.normalizedTiers(), base.commission.normalizedTiers());

    // The amount stays at 5, so this shows that 5 flat and 5 percent of the reserve are told
    // apart.
    ContractTerms otherBasis = base;
    otherBasis.passedFee.basis = FeeAmount::Basis::percentOfReserve;
    EXPECT_NE(base, otherBasis);
}

TEST(ContractTerms, CasesInDeclarationOrderByExactName)
{
    EXPECT_EQ(allCases<TierMode>(), (std::array{TierMode::wholeAmount, TierMode::marginal}));
    EXPECT_EQ(allCases<CommissionKind>(),
              (std::array{CommissionKind::percent, CommissionKind::tiered, CommissionKind::flat}));
    EXPECT_EQ(allCases<FeeAmount::Basis>(), (std::array{FeeAmount::Basis::flat, FeeAmount::Basis::percentOfReserve,
                                                        FeeAmount::Basis::percentOfLowEstimate}));
    EXPECT_EQ(allCases<BuyBackRule::Basis>(), (std::array{BuyBackRule::Basis::sameAsCommission,
                                                          BuyBackRule::Basis::percentOfHammer,
                                                          BuyBackRule::Basis::flat}));
    EXPECT_EQ(caseName(FeeAmount::Basis::percentOfLowEstimate), "percentOfLowEstimate");
    EXPECT_EQ(caseNamed<BuyBackRule::Basis>("flat"), BuyBackRule::Basis::flat);
    // Lookup by name is case-sensitive and gives nothing for an unknown name, which is why a
    // stored "Flat" reads as the default kind above.
    EXPECT_EQ(caseNamed<TierMode>("Marginal"), std::nullopt);
}

} // namespace
