/*
 * Checks the settlement of a single lot against worked amounts. The recorded status, hammer and
 * reserve first decide an outcome; the outcome decides the proceeds, the premium and which charges
 * apply, and the net is the proceeds less the charges. Commission is tested by itself before it
 * appears inside whole lines. Expected amounts are compared by value, so a case may write 120.00
 * or 120.
 */
#include "QuillmarshKit/ledger/Engine.h"

#include "QuillmarshKit/ledger/Money.h"

#include "testsupport/LedgerTestSupport.h"

#include <gtest/gtest.h>

using namespace LedgerTest;

namespace {

using K = ChargeKind;

const std::optional<Decimal> none;

// Sets the three fields that the outcome depends on, with a fixed number and title that a line
// must carry over. Tests that need estimates, extra charges or the lot's own percent set them
// afterwards.
Lot lotWith(LotStatus status, std::optional<Decimal> hammer, std::optional<Decimal> reserve = std::nullopt)
{
    Lot lot = Lot::made(Instant{100});
    lot.lotNumber = QStringLiteral("7");
    lot.title = QStringLiteral("Vase");
    lot.status = status;
    lot.hammer = hammer;
    lot.reserve = reserve;
    return lot;
}

// The minimum stays at the rule's default of 0 and the cap stays off, so the results come from the
// tiers alone.
CommissionRule tieredRule(QList<Tier> tiers, TierMode mode)
{
    CommissionRule rule;
    rule.kind = CommissionKind::tiered;
    rule.tiers = std::move(tiers);
    rule.tierMode = mode;
    return rule;
}

QList<Tier> tiers(std::initializer_list<std::pair<const char*, const char*>> list)
{
    QList<Tier> result;
    for (const auto& [from, rate] : list)
        result.append(Tier{d(from), d(rate)});
    return result;
}

// The kind is left at its default, percent. The minimum is 0 unless given, unlike the standard
// terms with their 10, so a case that needs a minimum has to say so.
CommissionRule percentRule(const char* rate, const char* minimum = "0", bool cap = false)
{
    CommissionRule rule;
    rule.rate = d(rate);
    rule.minimumPerLot = d(minimum);
    rule.capAtHammer = cap;
    return rule;
}

TEST(Engine, OutcomeOfEachRecordedResult)
{
    using S = LotStatus;
    struct Case { S status; std::optional<Decimal> hammer; std::optional<Decimal> reserve; Outcome outcome; };
    // Sold and bought back need a hammer above 0; without one the lot counts as pending. A sale
    // under the reserve turns into passed with the flag set, as 99.99 against 100 does, while a
    // bought-back lot is not held to the reserve. A passed lot keeps its bid if that is above 0,
    // and its flag is set when that bid is under a reserve. Pending and withdrawn ignore the
    // hammer altogether.
    const Case cases[] = {
        {S::pending, none, none, Outcome::pending()},
        {S::pending, d("100"), d("50"), Outcome::pending()},
        {S::sold, d("80"), d("100"), Outcome::passed(d("80"), true)},
        {S::sold, d("99.99"), d("100"), Outcome::passed(d("99.99"), true)},
        {S::sold, d("100"), d("100"), Outcome::sold(d("100"))}, // exactly the reserve sells
        {S::sold, d("100"), d("100.00"), Outcome::sold(d("100"))},
        {S::sold, d("120"), d("100"), Outcome::sold(d("120"))},
        {S::sold, d("80"), none, Outcome::sold(d("80"))},
        {S::sold, none, none, Outcome::pending()},
        {S::sold, d("0"), none, Outcome::pending()},
        {S::sold, d("-5"), d("100"), Outcome::pending()},
        {S::passed, d("80"), d("100"), Outcome::passed(d("80"), true)},
        {S::passed, d("120"), d("100"), Outcome::passed(d("120"), false)},
        {S::passed, d("80"), none, Outcome::passed(d("80"), false)},
        {S::passed, none, d("100"), Outcome::passed(none, false)},
        {S::passed, d("0"), d("100"), Outcome::passed(none, false)},
        {S::passed, d("-1"), none, Outcome::passed(none, false)},
        {S::boughtBack, d("200"), none, Outcome::boughtBack(d("200"))},
        {S::boughtBack, d("80"), d("100"), Outcome::boughtBack(d("80"))},
        {S::boughtBack, none, none, Outcome::pending()},
        {S::boughtBack, d("0"), none, Outcome::pending()},
        {S::boughtBack, d("-3"), none, Outcome::pending()},
        {S::withdrawn, none, none, Outcome::withdrawn()},
        {S::withdrawn, d("100"), d("50"), Outcome::withdrawn()},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Engine::outcome(lotWith(c.status, c.hammer, c.reserve));
        EXPECT_EQ(outcome, c.outcome) << caseName(c.status) << " " << (c.hammer ? c.hammer->toPlain() : "none")
                                      << " reserve " << (c.reserve ? c.reserve->toPlain() : "none");
    }
}

TEST(Engine, OutcomeTestsAndEquality)
{
    struct Case { Outcome outcome; bool sold; bool unsold; };
    // Sold and unsold are not opposites: pending and bought-back lots are neither, so code must
    // not take a lot that is not sold for an unsold one.
    const Case cases[] = {
        {Outcome::sold(d("1")), true, false},
        {Outcome::passed(none, false), false, true},
        {Outcome::passed(d("5"), true), false, true},
        {Outcome::boughtBack(d("1")), false, false},
        {Outcome::pending(), false, false},
        {Outcome::withdrawn(), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.outcome.isSold(), c.sold);
        EXPECT_EQ(c.outcome.isUnsold(), c.unsold);
    }
    EXPECT_EQ(Outcome::sold(d("2.5")), Outcome::sold(d("2.50")));
    EXPECT_EQ(Outcome::sold(d("2.5")).hash(), Outcome::sold(d("2.50")).hash());
    EXPECT_NE(Outcome::sold(d("2.5")), Outcome::boughtBack(d("2.5")));
    // The bid and the flag both take part in equality, so a bid that fell short of the reserve
    // differs from the same bid that did not.
    EXPECT_NE(Outcome::passed(d("5"), true), Outcome::passed(d("5"), false));
    EXPECT_NE(Outcome::passed(d("5"), false), Outcome::passed(none, false));
}

TEST(Engine, CommissionWorkedExamples)
{
    // Marginal mode charges each slice at its own rate: 600 gives 25 percent of 100, 20 percent of
    // 400 and 15 percent of 100, or 25 + 80 + 15 = 120. Whole-amount mode applies the rate of the
    // tier reached to everything, 15 percent of 600 = 90. A hammer of exactly 100 already reaches
    // the second tier, so whole-amount mode gives 20, while in marginal mode all of it still lies
    // in the first slice and gives 25.
    const QList<Tier> three = tiers({{"0", "25"}, {"100", "20"}, {"500", "15"}});
    // Nothing is charged below the first tier's start. At 150, marginal mode takes 20 percent of
    // the 50 above it, and whole-amount mode takes 20 percent of all 150.
    const QList<Tier> above = tiers({{"100", "20"}});
    // Each slice of a hammer of 2 gives 0.005, together 0.01. Rounding slice by slice would give
    // 0.02, so the rounding has to come after the sum.
    const QList<Tier> halves = tiers({{"0", "0.5"}, {"1", "0.5"}});
    auto marginal = [](QList<Tier> t) { return tieredRule(std::move(t), TierMode::marginal); };
    auto whole = [](QList<Tier> t) { return tieredRule(std::move(t), TierMode::wholeAmount); };
    // Takes the rule by value, so adding a minimum or cap for one case leaves the shared flat rule
    // as it is for the others.
    auto withMinimum = [](CommissionRule rule, const char* minimum, bool cap = false) {
        rule.minimumPerLot = d(minimum);
        rule.capAtHammer = cap;
        return rule;
    };
    CommissionRule flat;
    flat.kind = CommissionKind::flat;
    flat.flatAmount = d("15.005");

    struct Case { const char* what; CommissionRule rule; const char* hammer; std::optional<Decimal> own; const char* commission; };
    // The steps have an order: the commission is worked out and rounded, raised to the rounded
    // minimum, and then capped. At a hammer of 8 with a minimum of 10, 25 percent gives 2.00, the
    // minimum makes it 10 and the cap brings it down to 8. The cap uses the hammer unrounded, so
    // 8.005 stays. The lot's own percent replaces the rate, the tiers or the flat amount but not
    // the minimum or cap, and an own percent of 0 counts as given. A hammer of 0 or less pays
    // nothing, not even the minimum.
    const Case cases[] = {
        {"marginal 600", marginal(three), "600", none, "120.00"},
        {"whole 600", whole(three), "600", none, "90.00"},
        {"marginal on a tier boundary", marginal(three), "100", none, "25.00"},
        {"whole on a tier boundary", whole(three), "100", none, "20.00"},
        {"whole just under a boundary", whole(three), "99.99", none, "25.00"},
        {"tiers above 0, marginal 80", marginal(above), "80", none, "0"},
        {"tiers above 0, whole 80", whole(above), "80", none, "0"},
        {"tiers above 0, marginal 150", marginal(above), "150", none, "10.00"},
        {"tiers above 0, whole 150", whole(above), "150", none, "30.00"},
        {"slices rounded once", marginal(halves), "2", none, "0.01"},
        {"no tiers", whole({}), "500", none, "0"},
        {"unsorted tiers, marginal", marginal(tiers({{"500", "15"}, {"0", "25"}, {"100", "20"}})), "600", none,
         "120.00"},
        {"minimum raises", percentRule("25", "10"), "30", none, "10.00"},
        {"over the minimum", percentRule("25", "10"), "100", none, "25.00"},
        {"cap wins over the minimum", percentRule("25", "10", true), "8", none, "8"},
        {"cap uses the hammer as recorded", percentRule("25", "10", true), "8.005", none, "8.005"},
        {"cap above the commission", percentRule("25", "10", true), "100", none, "25.00"},
        {"cap on a rate over 100", percentRule("150", "0", true), "40", none, "40"},
        {"no cap, minimum in full", percentRule("25", "10"), "8", none, "10.00"},
        {"minimum rounded to the cent", percentRule("1", "9.995"), "100", none, "10.00"},
        {"own percent keeps the minimum", percentRule("25", "10"), "100", d("5"), "10.00"},
        {"own percent replaces tiers", withMinimum(whole(three), "0"), "600", d("5"), "30.00"},
        {"own percent replaces flat", flat, "600", d("5"), "30.00"},
        {"own percent under a cap", withMinimum(flat, "10", true), "8", d("5"), "8"},
        {"own percent 0", percentRule("25"), "100", d("0"), "0"},
        {"percent rounds half away", percentRule("12.5"), "333.33", none, "41.67"},
        {"flat whatever the hammer", flat, "1", none, "15.01"},
        {"flat with minimum", withMinimum(flat, "20"), "1000", none, "20.00"},
        {"hammer 0 pays no minimum", percentRule("25", "10"), "0", none, "0"},
        {"negative hammer pays nothing", withMinimum(flat, "10"), "-5", none, "0"},
        {"marginal with minimum", withMinimum(marginal(three), "130"), "600", none, "130.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::commission(d(c.hammer), c.rule, c.own), d(c.commission)) << c.what;
}

// The net is written out in each case and not summed from the charges by the test, so a mistake in
// either shows. The charges are compared as a whole list, with their order and labels.
struct Expected
{
    Outcome outcome;
    const char* proceeds;
    const char* premium;
    QList<Charge> charges;
    const char* net;
};

Charge charge(K kind, const char* amount, const char* label = "")
{
    return Charge{kind, d(amount), QString::fromUtf8(label)};
}

// Uses EXPECT throughout so that one wrong field does not hide the others, and what names the case
// in each message.
void expectLine(const LotLine& line, const Expected& e, const char* what)
{
    EXPECT_EQ(line.outcome, e.outcome) << what;
    EXPECT_EQ(line.proceeds, d(e.proceeds)) << what;
    EXPECT_EQ(line.premium, d(e.premium)) << what;
    EXPECT_EQ(line.charges, e.charges) << what;
    EXPECT_EQ(line.net(), d(e.net)) << what;
}

TEST(Engine, LotLineWorkedExamplesUnderTheStandardTerms)
{
    const ContractTerms standard = ContractTerms::standard();
    const Decimal premium = 20;

    // There is no hammer here, so the percentage fee has to come from the low estimate: 10 percent
    // of 300 is 30. With 2.50, 1, 12 and 4 the charges come to 49.50, and as there are no proceeds
    // the net is -49.50.
    Lot withdrawn = lotWith(LotStatus::withdrawn, none);
    withdrawn.lowEstimate = d("300");
    withdrawn.shippingCharge = d("12");
    withdrawn.otherCharge = d("4");
    withdrawn.otherChargeLabel = QStringLiteral("Crate");
    ContractTerms withFees = standard;
    withFees.photoFeePerLot = d("2.50");
    withFees.lottingFeePerLot = d("1");
    withFees.withdrawnFee = FeeAmount{FeeAmount::Basis::percentOfLowEstimate, d("10")};

    struct Case { const char* what; Lot lot; ContractTerms terms; Expected expected; };
    // The premium has no part in the net: at 100 it is 20, yet the net is 100 - 25 = 75. A lot
    // bought back at 200 has no proceeds but still a premium of 40, and the commission of 50 is
    // charged under the buy-back kind. A sale at 80 against a reserve of 100 is settled as passed
    // and pays the flat 5.
    const Case cases[] = {
        {"sold at 100", lotWith(LotStatus::sold, d("100")), standard,
         {Outcome::sold(d("100")), "100", "20.00", {charge(K::commission, "25.00")}, "75.00"}},
        {"sold at 30", lotWith(LotStatus::sold, d("30")), standard,
         {Outcome::sold(d("30")), "30", "6.00", {charge(K::commission, "10.00")}, "20.00"}},
        {"sold under the reserve", lotWith(LotStatus::sold, d("80"), d("100")), standard,
         {Outcome::passed(d("80"), true), "0", "0", {charge(K::passed, "5.00")}, "-5.00"}},
        {"sold at exactly the reserve", lotWith(LotStatus::sold, d("100"), d("100")), standard,
         {Outcome::sold(d("100")), "100", "20.00", {charge(K::commission, "25.00")}, "75.00"}},
        {"bought back at 200", lotWith(LotStatus::boughtBack, d("200")), standard,
         {Outcome::boughtBack(d("200")), "0", "40.00", {charge(K::buyBack, "50.00")}, "-50.00"}},
        {"withdrawn with fees", withdrawn, withFees,
         {Outcome::withdrawn(), "0", "0",
          {charge(K::photo, "2.50"), charge(K::lotting, "1.00"), charge(K::withdrawn, "30.00"),
           charge(K::shipping, "12.00"), charge(K::other, "4.00", "Crate")},
          "-49.50"}},
    };
    for (const Case& c : cases) {
        const LotLine line = Engine::lotLine(c.lot, c.terms, premium);
        expectLine(line, c.expected, c.what);
        EXPECT_EQ(line.id, c.lot.id) << c.what;
        EXPECT_EQ(line.lotNumber, c.lot.lotNumber) << c.what;
        EXPECT_EQ(line.title, c.lot.title) << c.what;
    }

    const LotLine line = Engine::lotLine(withdrawn, withFees, premium);
    // This line has no commission, so the fees equal all the charges. Asking for a kind that is
    // not on the line gives 0.
    EXPECT_EQ(line.totalCharges(), d("49.50"));
    EXPECT_EQ(line.fees(), d("49.50"));
    EXPECT_EQ(line.commission(), Decimal(0));
    EXPECT_EQ(line.amountOf(K::withdrawn), d("30"));
    EXPECT_EQ(line.amountOf(K::insurance), Decimal(0));
}

TEST(Engine, LotLineEdgeCases)
{
    ContractTerms fees = ContractTerms::standard();
    fees.photoFeePerLot = d("2.50");
    // The half cent is deliberate: the charge must come out as 1.01.
    fees.lottingFeePerLot = d("1.005");
    fees.insuranceRate = d("1.5");

    // Carries a hammer and charges so that the pending case shows that the status alone keeps
    // everything off the line. The lots below are copied from it and change the status or the
    // hammer, so those without a usable hammer still have charges that must not appear.
    Lot pendingWithCharges = lotWith(LotStatus::pending, d("500"));
    pendingWithCharges.shippingCharge = d("12");
    pendingWithCharges.otherCharge = d("3");

    Lot soldNoHammer = pendingWithCharges;
    soldNoHammer.status = LotStatus::sold;
    soldNoHammer.hammer.reset();
    Lot soldZero = soldNoHammer;
    soldZero.hammer = d("0");
    Lot boughtBackNoHammer = soldNoHammer;
    boughtBackNoHammer.status = LotStatus::boughtBack;
    Lot soldWithCharges = pendingWithCharges;
    soldWithCharges.status = LotStatus::sold;

    // A passed lot pays the per-lot fees and shipping but no insurance, although these terms have
    // a rate for it: 2.50 + 1.01 + 5 + 6 = 14.51.
    Lot passedNoBid = lotWith(LotStatus::passed, none, d("100"));
    passedNoBid.shippingCharge = d("6");

    ContractTerms reserveFee = ContractTerms::standard();
    // The lot below has no reserve, so this fee works out at 0 and is left off the line, not
    // listed with an amount of 0.
    reserveFee.passedFee = FeeAmount{FeeAmount::Basis::percentOfReserve, d("10")};
    Lot passedNoReserve = lotWith(LotStatus::passed, d("40"));

    Lot negativeOther = lotWith(LotStatus::sold, d("100"));
    // Rounds to -4.00 and works as a credit: 100 - 25 + 4 = 79. The spaces in the label are kept
    // as entered.
    negativeOther.otherCharge = d("-4.004");
    negativeOther.otherChargeLabel = QStringLiteral(" refund ");
    Lot zeroOtherWithLabel = lotWith(LotStatus::sold, d("100"));
    // A label alone does not bring in a charge while the amount is 0. The shipping of 0.004 is
    // dropped as well, because it is 0 once rounded.
    zeroOtherWithLabel.otherChargeLabel = QStringLiteral("Crate");
    zeroOtherWithLabel.shippingCharge = d("0.004");

    ContractTerms hammerBuyBack = ContractTerms::standard();
    // A percent of the hammer bypasses the commission rule and with it the minimum: 10 percent of
    // 20 is 2.00, although the standard minimum is 10. Insurance still applies to a bought-back
    // lot, 1.5 percent of 200 being 3.00.
    hammerBuyBack.buyBack = BuyBackRule{BuyBackRule::Basis::percentOfHammer, d("10")};
    hammerBuyBack.insuranceRate = d("1.5");
    ContractTerms flatBuyBack = ContractTerms::standard();
    flatBuyBack.buyBack = BuyBackRule{BuyBackRule::Basis::flat, d("7.005")};
    ContractTerms cappedBuyBack = ContractTerms::standard();
    // The buy-back here follows the commission, so at a hammer of 8 the minimum raises 2.00 to 10
    // and the cap brings it back to 8.
    cappedBuyBack.commission.capAtHammer = true;

    Lot ownPercent = lotWith(LotStatus::boughtBack, d("1000"));
    // Replaces the standard 25 percent for the buy-back too: 5 percent of 1000 is 50.
    ownPercent.commissionOverride = d("5");

    // Proceeds are not rounded, while the commission of 25.00125 is, so the net keeps the half
    // cent: 100.005 - 25.00 = 75.005.
    Lot unrounded = lotWith(LotStatus::sold, d("100.005"));

    const ContractTerms standard = ContractTerms::standard();
    struct Case { const char* what; Lot lot; ContractTerms terms; const char* premiumRate; Expected expected; };
    // With every fee on a hammer of 500 the charges are 125 + 2.50 + 1.01 + 7.50 + 12 + 3 =
    // 151.01, which leaves 348.99.
    const Case cases[] = {
        {"pending pays nothing", pendingWithCharges, fees, "20", {Outcome::pending(), "0", "0", {}, "0"}},
        {"sold without hammer", soldNoHammer, fees, "20", {Outcome::pending(), "0", "0", {}, "0"}},
        {"sold at 0", soldZero, fees, "20", {Outcome::pending(), "0", "0", {}, "0"}},
        {"bought back without hammer", boughtBackNoHammer, fees, "20", {Outcome::pending(), "0", "0", {}, "0"}},
        {"sold with every fee", soldWithCharges, fees, "20",
         {Outcome::sold(d("500")), "500", "100.00",
          {charge(K::commission, "125.00"), charge(K::photo, "2.50"), charge(K::lotting, "1.01"),
           charge(K::insurance, "7.50"), charge(K::shipping, "12.00"), charge(K::other, "3.00")},
          "348.99"}},
        {"passed without a bid pays per-lot fees", passedNoBid, fees, "20",
         {Outcome::passed(none, false), "0", "0",
          {charge(K::photo, "2.50"), charge(K::lotting, "1.01"), charge(K::passed, "5.00"), charge(K::shipping, "6")},
          "-14.51"}},
        {"percent of a missing reserve adds no charge", passedNoReserve, reserveFee, "20",
         {Outcome::passed(d("40"), false), "0", "0", {}, "0"}},
        {"negative other charge", negativeOther, standard, "0",
         {Outcome::sold(d("100")), "100", "0", {charge(K::commission, "25.00"), charge(K::other, "-4.00", " refund ")},
          "79.00"}},
        {"other of 0 with a label, shipping rounding to 0", zeroOtherWithLabel, standard, "0",
         {Outcome::sold(d("100")), "100", "0", {charge(K::commission, "25.00")}, "75.00"}},
        {"buy-back percent of hammer", lotWith(LotStatus::boughtBack, d("200")), hammerBuyBack, "20",
         {Outcome::boughtBack(d("200")), "0", "40.00", {charge(K::buyBack, "20.00"), charge(K::insurance, "3.00")},
          "-23.00"}},
        {"buy-back percent of hammer has no minimum", lotWith(LotStatus::boughtBack, d("20")), hammerBuyBack, "0",
         {Outcome::boughtBack(d("20")), "0", "0", {charge(K::buyBack, "2.00"), charge(K::insurance, "0.30")},
          "-2.30"}},
        {"buy-back flat", lotWith(LotStatus::boughtBack, d("200")), flatBuyBack, "0",
         {Outcome::boughtBack(d("200")), "0", "0", {charge(K::buyBack, "7.01")}, "-7.01"}},
        {"buy-back same as commission keeps minimum and cap", lotWith(LotStatus::boughtBack, d("8")), cappedBuyBack,
         "0", {Outcome::boughtBack(d("8")), "0", "0", {charge(K::buyBack, "8")}, "-8"}},
        {"buy-back same as commission uses the lot's own percent", ownPercent, standard, "0",
         {Outcome::boughtBack(d("1000")), "0", "0", {charge(K::buyBack, "50.00")}, "-50.00"}},
        {"proceeds are the hammer as recorded", unrounded, standard, "20",
         {Outcome::sold(d("100.005")), "100.005", "20.00", {charge(K::commission, "25.00")}, "75.005"}},
        {"premium rounded half away", lotWith(LotStatus::sold, d("333.33")), standard, "12.5",
         {Outcome::sold(d("333.33")), "333.33", "41.67", {charge(K::commission, "83.33")}, "250.00"}},
    };
    for (const Case& c : cases) {
        const LotLine line = Engine::lotLine(c.lot, c.terms, d(c.premiumRate));
        expectLine(line, c.expected, c.what);
        // These rules hold for each charge in the table: none is 0, each is already in whole cents
        // so that sums of charges need no further rounding, and a label appears on the other kind
        // alone.
        for (const Charge& ch : line.charges) {
            EXPECT_FALSE(ch.amount.isZero()) << c.what;
            EXPECT_EQ(ch.amount, Money::round(ch.amount)) << c.what;
            if (ch.kind != K::other) {
                EXPECT_TRUE(ch.label.isEmpty()) << c.what;
            }
        }
    }
}

TEST(Engine, ChargesStandInKindOrder)
{
    // The fees have different amounts, and the rate of 3 gives 3 on a hammer of 100, so one left
    // out or counted twice changes the totals checked at the end.
    ContractTerms terms = ContractTerms::standard();
    terms.photoFeePerLot = 1;
    terms.lottingFeePerLot = 2;
    terms.insuranceRate = 3;
    terms.passedFee = FeeAmount{FeeAmount::Basis::flat, 4};
    terms.withdrawnFee = FeeAmount{FeeAmount::Basis::flat, 5};
    Lot lot = lotWith(LotStatus::sold, d("100"));
    lot.shippingCharge = 6;
    lot.otherCharge = 7;

    struct Case { LotStatus status; QList<K> kinds; };
    // Insurance applies to sold and bought-back lots, while passed and withdrawn lots have their
    // own fee in its place. A pending lot has no charges, although its shipping and other charge
    // are set.
    const Case cases[] = {
        {LotStatus::sold, {K::commission, K::photo, K::lotting, K::insurance, K::shipping, K::other}},
        {LotStatus::boughtBack, {K::buyBack, K::photo, K::lotting, K::insurance, K::shipping, K::other}},
        {LotStatus::passed, {K::photo, K::lotting, K::passed, K::shipping, K::other}},
        {LotStatus::withdrawn, {K::photo, K::lotting, K::withdrawn, K::shipping, K::other}},
        {LotStatus::pending, {}},
    };
    for (const Case& c : cases) {
        lot.status = c.status;
        QList<K> kinds;
        for (const Charge& ch : Engine::lotLine(lot, terms, 0).charges)
            kinds.append(ch.kind);
        EXPECT_EQ(kinds, c.kinds) << caseName(c.status);
    }
    // The kinds listed above follow this declaration order, so moving a case in the enum would
    // also change the order expected of the lines.
    EXPECT_EQ(allCases<ChargeKind>(), (std::array{K::commission, K::buyBack, K::photo, K::lotting, K::insurance,
                                                  K::passed, K::withdrawn, K::shipping, K::other}));
    EXPECT_EQ(caseNamed<ChargeKind>("buyBack"), K::buyBack);
    EXPECT_EQ(caseNamed<ChargeKind>("Commission"), std::nullopt);

    // The loop leaves the lot pending, so the status has to be set again before the totals are
    // read.
    lot.status = LotStatus::sold;
    const LotLine line = Engine::lotLine(lot, terms, 0);
    EXPECT_EQ(line.commission(), d("25"));
    EXPECT_EQ(line.fees(), d("19")); // 1 + 2 + 3 + 6 + 7
    // The commission of 25 and the fees of 19 make 44, and 100 less that is the net of 56.
    EXPECT_EQ(line.totalCharges(), d("44"));
    EXPECT_EQ(line.net(), d("56"));
}

TEST(Engine, PreviewIsASoldLotWithoutPremium)
{
    ContractTerms terms = ContractTerms::standard();
    terms.photoFeePerLot = d("2.50");
    terms.lottingFeePerLot = 1;
    terms.insuranceRate = 2;

    const LotLine line = Engine::preview(d("100"), terms);
    EXPECT_EQ(line.outcome, Outcome::sold(d("100")));
    EXPECT_EQ(line.lotNumber, QStringLiteral("1"));
    EXPECT_TRUE(line.title.isEmpty());
    EXPECT_FALSE(line.id.isNull());
    EXPECT_EQ(line.proceeds, d("100"));
    EXPECT_EQ(line.premium, Decimal(0));
    EXPECT_EQ(line.charges, (QList<Charge>{charge(K::commission, "25.00"), charge(K::photo, "2.50"),
                                           charge(K::lotting, "1"), charge(K::insurance, "2.00")}));

    // 25 percent of 30 is 7.50, so the minimum applies in a preview as well.
    EXPECT_EQ(Engine::preview(d("30"), ContractTerms::standard()).charges,
              (QList<Charge>{charge(K::commission, "10.00")}));

    // Without a hammer above 0 the preview is pending, so even the per-lot fees in these terms are
    // left out.
    for (const char* hammer : {"0", "-10"}) {
        const LotLine empty = Engine::preview(d(hammer), terms);
        EXPECT_EQ(empty.outcome, Outcome::pending()) << hammer;
        EXPECT_TRUE(empty.charges.isEmpty()) << hammer;
        EXPECT_EQ(empty.premium, Decimal(0)) << hammer;
        EXPECT_EQ(empty.proceeds, Decimal(0)) << hammer;
    }
}

TEST(Engine, LinesCompareAndHashByValue)
{
    const Lot lot = lotWith(LotStatus::sold, d("100"));
    const LotLine a = Engine::lotLine(lot, ContractTerms::standard(), 20);
    // Copied, not built anew, so both lines carry the same id and differ in nothing but the scale
    // of the hammer and of the premium rate.
    Lot sameValue = lot;
    sameValue.hammer = d("100.00");
    const LotLine b = Engine::lotLine(sameValue, ContractTerms::standard(), d("20.0"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    // The charges are the same at this rate and only the premium differs, 10 against 20, so the
    // premium must take part in equality.
    EXPECT_NE(a, Engine::lotLine(lot, ContractTerms::standard(), 10));
}

} // namespace
