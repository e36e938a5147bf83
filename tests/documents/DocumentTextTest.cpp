/*
 * Pins the English wording of the consignor statement and the receipt word for word, and the way
 * amounts and dates are formatted. Each wording test builds the default texts, fills in the
 * placeholders with sample values and runs a table of expected strings through one shared check,
 * which names the field that differs. The naming functions for charges and payment methods are
 * checked the same way, along with replacing single fields for another language. The format test
 * then runs one amount and one day through two currencies and locales.
 */
#include "QuillmarshKit/documents/DocumentText.h"
#include "QuillmarshKit/documents/PDFFormat.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Pairs a field's name with its finished text. The name is used only in the failure message, since
// the text alone would not tell which field is wrong.
struct Wording
{
    const char* field;
    QString text;
    const char* english; // what the reader sees, values filled in
};

// Uses a non-fatal check, so one run reports all the wordings that differ and not just the first.
// The expected text is decoded as UTF-8 because some wordings contain characters such as the
// middle dot.
void expectWording(const Wording& w)
{
    EXPECT_EQ(w.text, QString::fromUtf8(w.english)) << w.field;
}

TEST(DocumentText, StatementEnglishIsExact)
{
    const StatementText t = StatementText::english();
    // Templates are filled in before the comparison, so a lost or swapped placeholder shows up as
    // wrong text. The page numbers are turned into strings first because arg(2, 3) with integers
    // would mean the value 2 in a field 3 wide, not two values. The two-string form also fills
    // both places in one pass, so a "%2" inside the first value would be left alone.
    const Wording cases[] = {
        {"title", t.title, "Consignor Statement"},
        {"sale", t.sale, "Sale"},
        {"saleDate", t.saleDate, "Sale date"},
        {"statementDate", t.statementDate, "Statement date"},
        {"consignor", t.consignor, "Consignor"},
        {"consignorNumber", t.consignorNumber, "Consignor no."},
        {"lot", t.lot, "Lot"},
        {"item", t.item, "Item"},
        {"result", t.result, "Result"},
        {"hammer", t.hammer, "Hammer"},
        {"commission", t.commission, "Commission"},
        {"fees", t.fees, "Fees"},
        {"net", t.net, "Net"},
        {"soldLots", t.soldLots, "Sold lots"},
        {"boughtBackLots", t.boughtBackLots, "Bought back"},
        {"unsoldLots", t.unsoldLots, "Not sold"},
        {"pendingLots", t.pendingLots, "Awaiting a result"},
        {"noResultYet", t.noResultYet, "No result yet"},
        {"passed", t.passed, "Passed"},
        {"passedUnderReserve", t.passedUnderReserve.arg("$80.00"), "Passed (high bid $80.00, under the reserve)"},
        {"withdrawn", t.withdrawn, "Withdrawn"},
        {"boughtBackAt", t.boughtBackAt.arg("$1,200.00"), "Bought back at $1,200.00"},
        {"sold", t.sold, "Sold"},
        {"summary", t.summary, "Summary"},
        {"grossSales", t.grossSales, "Gross sales (hammer)"},
        {"lessPrefix", t.lessPrefix + "Commission", "Less Commission"},
        {"netProceeds", t.netProceeds, "Net proceeds"},
        {"payments", t.payments, "Payments"},
        {"paymentLine", t.paymentLine.arg("Mar 14, 2026", "Check 1042"), "Paid Mar 14, 2026 · Check 1042"},
        {"balanceDue", t.balanceDue, "Balance due to you"},
        {"balanceOwed", t.balanceOwed, "Balance you owe"},
        {"settled", t.settled, "Settled in full"},
        {"draft", t.draft, "DRAFT"},
        {"draftNote", t.draftNote, "Some lots have no result yet, so this statement is a draft."},
        {"premiumNote", t.premiumNote, "Buyer's premium is paid by buyers and is not deducted from your proceeds."},
        {"recordsNote", t.recordsNote, "This statement records the amounts owed under your consignment agreement."},
        {"page", t.page.arg(QString::number(2), QString::number(3)), "Page 2 of 3"},
    };
    for (const Wording& w : cases)
        expectWording(w);
    // The space belongs to the prefix because the charge name is joined straight on: "Less " +
    // "Commission" gives "Less Commission".
    EXPECT_EQ(t.lessPrefix, "Less ");
    EXPECT_TRUE(t.premiumNote.contains(u'\'')) << "a straight apostrophe";
}

TEST(DocumentText, ChargeAndMethodNames)
{
    // A default-constructed object must already carry the English names, without a call to
    // english().
    const StatementText t;
    // A new ChargeKind needs a line here; the loop checks only the kinds in the table.
    const std::pair<ChargeKind, const char*> charges[] = {
        {ChargeKind::commission, "Commission"},   {ChargeKind::buyBack, "Buy-back fee"},
        {ChargeKind::photo, "Photography"},       {ChargeKind::lotting, "Lotting"},
        {ChargeKind::insurance, "Insurance"},     {ChargeKind::passed, "Passed-lot fee"},
        {ChargeKind::withdrawn, "Withdrawal fee"}, {ChargeKind::shipping, "Shipping"},
        {ChargeKind::other, "Other charges"},
    };
    for (const auto& [kind, name] : charges)
        EXPECT_EQ(t.charge(kind), name);
    const std::pair<Payment::Method, const char*> methods[] = {
        {Payment::Method::check, "Check"},
        {Payment::Method::cash, "Cash"},
        {Payment::Method::bankTransfer, "Bank transfer"},
        {Payment::Method::other, "Other"},
    };
    for (const auto& [method, name] : methods)
        EXPECT_EQ(t.method(method), name);

    // Every field can be replaced, the naming functions too.
    StatementText german{.title = "Abrechnung"};
    // The naming function is a replaceable member of the object, so this changes the charge names
    // for this object alone. The lambda ignores its argument, and any kind then gives the same
    // word.
    german.charge = [](ChargeKind) { return QStringLiteral("Gebühr"); };
    EXPECT_EQ(german.title, "Abrechnung");
    EXPECT_EQ(german.sale, "Sale");
    EXPECT_EQ(german.charge(ChargeKind::photo), "Gebühr");
}

// The receipt has its own set of texts, so words it shares with the statement, such as "Lot" or
// the page line, are checked again and may change separately.
TEST(DocumentText, ReceiptEnglishIsExact)
{
    const ReceiptText t = ReceiptText::english();
    const Wording cases[] = {
        {"title", t.title, "Consignment Receipt"},
        {"received", t.received, "Received"},
        {"consignor", t.consignor, "Consignor"},
        {"consignorNumber", t.consignorNumber, "Consignor no."},
        {"lot", t.lot, "Lot"},
        {"item", t.item, "Item"},
        {"condition", t.condition, "Condition"},
        {"estimate", t.estimate, "Estimate"},
        {"reserve", t.reserve, "Reserve"},
        {"itemsReceived", t.itemsReceived, "Items received"},
        {"terms", t.terms, "Terms"},
        {"consignorSignature", t.consignorSignature, "Consignor signature"},
        {"houseSignature", t.houseSignature, "For the house"},
        {"date", t.date, "Date"},
        {"acknowledgement", t.acknowledgement,
         "The consignor confirms they own these items and may sell them, and agrees to the terms above."},
        {"page", t.page.arg(QString::number(2), QString::number(3)), "Page 2 of 3"},
    };
    for (const Wording& w : cases)
        expectWording(w);
}

// The currency code chooses the symbol, while the locale chooses separators, symbol position and
// date order. The two cases differ in all of these.
TEST(PDFFormat, StandardFollowsCurrencyAndLocale)
{
    // Midday local time, so the day is the same in any time zone the tests run in.
    const Instant day = Instant::fromDateTime(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
    // Read from text so the amount is exact. It has one decimal place, so the expected "1,234.50"
    // also shows that the format pads to two.
    const Decimal amount = *Decimal::fromText("1234.5");
    // In the American case the minus sign stands before the dollar sign. In the German case the
    // euro sign follows after a no-break space (U+00A0), which keeps amount and symbol on one
    // line; an ordinary space there would fail the comparison.
    const struct {
        const char* code;
        QLocale locale;
        QString money, negative, date;
    } cases[] = {
        {"USD", QLocale(QLocale::English, QLocale::UnitedStates), "$1,234.50", "-$1,234.50", "Mar 14, 2026"},
        {"EUR", QLocale(QLocale::German, QLocale::Germany), QStringLiteral("1.234,50\u00A0€"),
         QStringLiteral("-1.234,50\u00A0€"), "14.03.2026"},
    };
    for (const auto& c : cases) {
        // One format object serves both money and dates, so each case checks that a single
        // currency and locale pair gives matching results for the two.
        const PDFFormat format = PDFFormat::standard(c.code, c.locale);
        EXPECT_EQ(format.money(amount), c.money);
        EXPECT_EQ(format.money(-amount), c.negative);
        EXPECT_EQ(format.date(day), c.date);
    }
}

} // namespace
