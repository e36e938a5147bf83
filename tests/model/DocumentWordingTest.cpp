/*
 * Pins down the wording that Labels produces for statements and receipts: percentages, the
 * sentences for contract terms, the short commission summary and the fixed texts. The tests start
 * from one set of plain terms, change a single part and compare the sentence at a known position,
 * so an added or reordered sentence shows up as a shifted index. The last test runs the wording
 * code through its variants and checks that the texts it asks for are in the translation source.
 */
#include "Quillmarsh/model/Labels.h"

#include "testsupport/TranslationCheck.h"

#include <gtest/gtest.h>

namespace {

Decimal amount(const char* text) { return *Decimal::fromText(text); }

// A fixed locale keeps the expected separators and currency format independent of the machine the
// tests run on.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Gives five receipt sentences, on which the indexes in the tests below rest: 0 commission, 1
// minimum, 2 passed lots, 3 buy-back and 4 the reserve. Changing these terms shifts or rewords
// those expectations.
ContractTerms plainTerms()
{
    ContractTerms terms;
    terms.commission.rate = 25;
    terms.commission.minimumPerLot = Decimal(10);
    terms.passedFee = FeeAmount{FeeAmount::Basis::flat, Decimal(5)};
    return terms;
}

} // namespace

TEST(DocumentWording, PercentagesHaveAtMostTwoDecimals)
{
    // Covers rounding (0.333 to 0.33), the dropped trailing zero (7.50 to 7.5), a zero that is
    // still written out, and the thousands separator of the locale.
    const std::pair<const char*, const char*> cases[] = {
        {"25", "25%"}, {"12.5", "12.5%"}, {"7.50", "7.5%"}, {"0.333", "0.33%"}, {"0", "0%"}, {"1250", "1,250%"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Labels::percentText(amount(value), english), QString::fromUtf8(text)) << value;
    EXPECT_EQ(Labels::percentText(amount("12.5"), QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("12,5%"));
}

TEST(DocumentWording, ReceiptSentencesOfTheStandardExample)
{
    ContractTerms terms = plainTerms();
    EXPECT_EQ(Labels::receiptSentences(terms, QStringLiteral("USD"), english),
              (QStringList{
                  QStringLiteral("Commission: 25% of the hammer price on each sold lot."),
                  QStringLiteral("Minimum commission $10.00 per sold lot."),
                  QStringLiteral("Unsold (passed) lots: $5.00 each."),
                  QStringLiteral("Lots you buy back pay the normal commission on the hammer price."),
                  QStringLiteral("Lots with a reserve don’t sell below it."),
              }));
    EXPECT_EQ(Labels::summary(terms.commission, QStringLiteral("USD"), english), QStringLiteral("25% · min. $10.00"));

    // The cap adds no sentence of its own. It extends the one about the minimum, so the position
    // stays 1.
    terms.commission.capAtHammer = true;
    EXPECT_EQ(Labels::receiptSentences(terms, QStringLiteral("USD"), english).value(1),
              QStringLiteral("Minimum commission $10.00 per sold lot, never more than the hammer price."));
}

TEST(DocumentWording, EachTermGetsItsSentence)
{
    // One change to the plain terms, with the position and text of the sentence it should produce.
    // The texts are UTF-8 literals and are converted before they are compared.
    struct Case
    {
        const char* name;
        std::function<void(ContractTerms&)> edit;
        qsizetype index;
        const char* sentence;
        const char* summary;
    };
    const Case cases[] = {
        {"tiered, whole amount",
         [](ContractTerms& t) {
             // The assignment replaces the whole commission, so the 25% rate and the 10.00 minimum
             // of the plain terms are gone. The tiers are listed from the top down on purpose:
             // both texts must sort them from the lowest threshold up.
             t.commission = {.kind = CommissionKind::tiered, .tiers = {{Decimal(500), Decimal(10)}, {Decimal(0), Decimal(15)}}};
         },
         0, "Commission, tiered by hammer price, the whole price at the rate of its bracket: 15% from $0.00; 10% from $500.00.",
         "15% from $0.00, 10% from $500.00"},
        {"tiered, marginal",
         [](ContractTerms& t) {
             // No tier starts at zero, so the receipt sentence fills the gap with "0% from $0.00".
             // The summary names only the tier that was given.
             t.commission = {.kind = CommissionKind::tiered, .tiers = {{Decimal(500), Decimal(5)}}, .tierMode = TierMode::marginal};
         },
         0, "Commission, tiered by hammer price, each part of the price at its own rate: 0% from $0.00; 5% from $500.00.",
         "5% from $500.00 (each slice)"},
        {"tiered, nothing",
         [](ContractTerms& t) { t.commission = {.kind = CommissionKind::tiered}; },
         0, "Commission, tiered by hammer price, the whole price at the rate of its bracket: 0% from $0.00.", "0%"},
        {"flat", [](ContractTerms& t) { t.commission = {.kind = CommissionKind::flat, .flatAmount = Decimal(12)}; },
         0, "Commission: $12.00 for each sold lot.", "$12.00 per lot"},
        {"passed fee of the reserve",
         [](ContractTerms& t) { t.passedFee = {FeeAmount::Basis::percentOfReserve, Decimal(10)}; },
         2, "Unsold (passed) lots: 10% of the reserve each.", "25% · min. $10.00"},
        {"withdrawn fee of the low estimate",
         [](ContractTerms& t) { t.withdrawnFee = {FeeAmount::Basis::percentOfLowEstimate, amount("7.5")}; },
         3, "Withdrawn lots: 7.5% of the low estimate each.", "25% · min. $10.00"},
        {"photo, lotting and insurance in order",
         [](ContractTerms& t) {
             t.photoFeePerLot = Decimal(2);
             t.lottingFeePerLot = Decimal(3);
             t.insuranceRate = Decimal(1);
         },
         4, "Insurance: 1% of the hammer price.", "25% · min. $10.00"},
        {"buy-back of 0 % still said",
         [](ContractTerms& t) { t.buyBack = {BuyBackRule::Basis::percentOfHammer, Decimal(0)}; },
         3, "Lots you buy back: 0% of the hammer price.", "25% · min. $10.00"},
        {"flat buy-back", [](ContractTerms& t) { t.buyBack = {BuyBackRule::Basis::flat, Decimal(20)}; },
         3, "Lots you buy back: $20.00 each.", "25% · min. $10.00"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Fresh terms for each case, so that no change leaks into the next one.
        ContractTerms terms = plainTerms();
        test.edit(terms);
        const QStringList sentences = Labels::receiptSentences(terms, QStringLiteral("USD"), english);
        // value() gives an empty string when the index is out of range, so a missing sentence
        // fails the check instead of stopping the run. The joined list then shows where the
        // sentence went.
        EXPECT_EQ(sentences.value(test.index), QString::fromUtf8(test.sentence)) << sentences.join(u'|').toStdString();
        EXPECT_EQ(sentences.last(), QStringLiteral("Lots with a reserve don’t sell below it."));
        // The summary depends on the commission alone, which is why the cases that change a fee or
        // the buy-back rule all expect "25% · min. $10.00".
        EXPECT_EQ(Labels::summary(terms.commission, QStringLiteral("USD"), english), QString::fromUtf8(test.summary));
    }
}

TEST(DocumentWording, DocumentTextsAreTheEnglishDefaults)
{
    // Hides the locale of the same name for the rest of this test.
    const StatementText english = StatementText::english();
    const StatementText shown = Labels::statementText();
    EXPECT_EQ(shown.premiumNote,
              QStringLiteral("Buyer’s premium is paid by buyers and is not deducted from your proceeds."));
    // Every other text is the document's own default.
    StatementText same = shown;
    // The premium note was checked above, so it is made equal here and the list comparison can
    // cover the remaining texts.
    same.premiumNote = english.premiumNote;
    // The fields are listed by hand, so a new text is compared only once it is added here. The
    // charge and method wordings are called with a kind, not read as fields, and are checked
    // separately below.
    const auto texts = [](const StatementText& t) {
        return QStringList{t.title, t.sale, t.saleDate, t.statementDate, t.consignor, t.consignorNumber, t.lot,
                           t.item, t.result, t.hammer, t.commission, t.fees, t.net, t.soldLots, t.boughtBackLots,
                           t.unsoldLots, t.pendingLots, t.noResultYet, t.passed, t.passedUnderReserve, t.withdrawn,
                           t.boughtBackAt, t.sold, t.summary, t.grossSales, t.lessPrefix, t.netProceeds, t.payments,
                           t.paymentLine, t.balanceDue, t.balanceOwed, t.settled, t.draft, t.draftNote,
                           t.premiumNote, t.recordsNote, t.page};
    };
    EXPECT_EQ(texts(same), texts(english));
    EXPECT_EQ(shown.charge(ChargeKind::passed), Labels::label(ChargeKind::passed));
    EXPECT_EQ(shown.method(Payment::Method::bankTransfer), QStringLiteral("Bank transfer"));
    EXPECT_EQ(Labels::receiptText(), ReceiptText::english());
}

// A text missing from the table, or listed under another context, can never
// be translated.
TEST(DocumentWording, EveryTextIsInTheTranslationSource)
{
    // The path is built from the test data folder named in the environment, so the test needs that
    // variable to be set.
    const QString source =
        qEnvironmentVariable("QUILL_TESTDATA") + QStringLiteral("/../../../Quillmarsh/translations/quillmarsh_en.ts");
    // The returned texts are dropped, because only asking for them matters. A text on a branch
    // that isn't run here would go unnoticed, so a new wording branch needs a variant in this
    // list.
    const auto wording = [] {
        const StatementText statement = Labels::statementText();
        for (ChargeKind kind : allCases<ChargeKind>())
            statement.charge(kind);
        for (Payment::Method method : allCases<Payment::Method>())
            statement.method(method);
        Labels::receiptText();
        const std::function<void(ContractTerms&)> variants[] = {
            [](ContractTerms&) {},
            [](ContractTerms& t) { t.commission.capAtHammer = true; },
            [](ContractTerms& t) { t.commission = {.kind = CommissionKind::flat, .flatAmount = Decimal(12)}; },
            [](ContractTerms& t) { t.commission = {.kind = CommissionKind::tiered, .tiers = {{Decimal(500), Decimal(10)}}}; },
            [](ContractTerms& t) {
                t.commission = {.kind = CommissionKind::tiered, .tiers = {{Decimal(500), Decimal(5)}}, .tierMode = TierMode::marginal};
            },
            [](ContractTerms& t) {
                // These terms can be combined in one variant because they don't exclude each
                // other. The buy-back rule has a single basis at a time, so its flat form needs a
                // variant of its own.
                t.photoFeePerLot = Decimal(2);
                t.lottingFeePerLot = Decimal(3);
                t.insuranceRate = Decimal(1);
                t.passedFee = {FeeAmount::Basis::percentOfReserve, Decimal(10)};
                t.withdrawnFee = {FeeAmount::Basis::percentOfLowEstimate, Decimal(5)};
                t.buyBack = {BuyBackRule::Basis::percentOfHammer, Decimal(5)};
            },
            [](ContractTerms& t) { t.buyBack = {BuyBackRule::Basis::flat, Decimal(20)}; },
        };
        for (const auto& edit : variants) {
            ContractTerms terms = plainTerms();
            edit(terms);
            Labels::receiptSentences(terms, QStringLiteral("USD"), english);
            Labels::summary(terms.commission, QStringLiteral("USD"), english);
        }
    };
    // Comparing with an empty list, rather than checking isEmpty(), makes a failure print the
    // missing texts.
    EXPECT_EQ(textsMissingFromTranslationSource(source, wording), QStringList());
}
