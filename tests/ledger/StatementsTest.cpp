/*
 * Checks the statements, accounts, summaries, settlements and balances that a Library works out
 * from its consignors, sales, lots and payments. Small books built by hand pin exact amounts,
 * while generated books are compared with the functions in plain, which scan the lists afresh for
 * each query. Those functions still take the arithmetic of a lot from Engine::lotLine and use the
 * Library's own lookups and sorting, so only the hand-worked amounts check these independently.
 * Each test fills its own Library; the tests share just the locale and the small builder
 * functions.
 */
#include "QuillmarshKit/ledger/Statements.h"

#include "testsupport/LibraryGenerator.h"
#include "testsupport/KitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Fixed rather than taken from the machine, so that the sort orders expected below do not change
// with the system's language settings.
const QLocale english(QLocale::English, QLocale::UnitedStates);

using KitTest::d;
using KitTest::lotNumbers;

// The hand-worked amounts rest on the standard terms used by default here: 25% commission on a
// sold lot (100 gives 25, 200 gives 50) and a charge of 5 for a passed one. A change to those
// terms changes the expected figures.
Consignor consignor(const QString& name, ContractTerms terms = ContractTerms::standard())
{
    Consignor c;
    c.name = name;
    c.terms = std::move(terms);
    return c;
}

// Takes the date as a day count, so tests can order sales with small numbers. The premium rate is
// a percentage: at the default 20, a hammer of 350 bears a premium of 70. The id is whatever a new
// Sale starts with, and the tests need it to differ from sale to sale.
Sale sale(double day, Decimal premiumRate = 20)
{
    Sale s;
    s.date = Instant{day * 86'400};
    s.premiumRate = premiumRate;
    return s;
}

// Only the sale's id is read, so a lot can name a sale that is never put in the library; the tests
// for missing sales rely on this. With no hammer given, even a lot marked sold counts as pending.
Lot lot(const Sale& s, const std::optional<QUuid>& consignorID, const QString& number, LotStatus status,
        std::optional<Decimal> hammer = std::nullopt)
{
    Lot l;
    l.saleID = s.id;
    l.consignorID = consignorID;
    l.lotNumber = number;
    l.status = status;
    l.hammer = std::move(hammer);
    return l;
}

// Without a sale id the payment is on account: it belongs to no statement and lowers only the
// account's balance. The reference serves as a label by which tests check the order of payments.
Payment payment(const Consignor& c, std::optional<QUuid> saleID, Decimal amount, double day = 0,
                const QString& reference = {})
{
    Payment p;
    p.consignorID = c.id;
    p.saleID = std::move(saleID);
    p.amount = amount;
    p.date = Instant{day * 86'400};
    p.reference = reference;
    return p;
}

QStringList referencesOf(const QList<Payment>& payments)
{
    QStringList references;
    for (const Payment& p : payments)
        references.append(p.reference);
    return references;
}

// The queries as plainly defined, one consignor and one sale at a time:
// the slow reference the grouped implementation must equal.
namespace plain {

// The sort must be stable, because payments of the same date are expected in stored order: days 3,
// 1, 3 labelled late, first, later come out as first, late, later.
QList<Payment> byDate(QList<Payment> payments)
{
    std::stable_sort(payments.begin(), payments.end(), [](const Payment& a, const Payment& b) { return a.date < b.date; });
    return payments;
}

std::optional<Statement> statement(const Library& library, const QUuid& c, const QUuid& s)
{
    const Consignor* owner = library.consignor(c);
    const Sale* found = library.sale(s);
    // Both records must exist, but a lot need not: a known consignor with nothing in a known sale
    // gets a statement without lines, not an empty optional.
    if (!owner || !found)
        return std::nullopt;
    Statement result{*owner, *found, {}, {}};
    // The lines take their order from lotsInSale, which sorts by lot number, so filtering
    // afterwards keeps 9 before 27 and 27 before 27A.
    for (const Lot& l : library.lotsInSale(s, english))
        if (l.consignorID == c)
            result.lines.append(Engine::lotLine(l, owner->terms, found->premiumRate));
    QList<Payment> payments;
    // A payment without a sale id never matches here, since an empty optional is unequal to any
    // value. Such payments are gathered in account instead.
    for (const Payment& p : library.payments)
        if (p.consignorID == c && p.saleID == s)
            payments.append(p);
    result.payments = byDate(payments);
    return result;
}

// Reads only the lots and never looks up the sale, so a sale id without a record still yields the
// consignors its lots name. A consignor who was merely paid for the sale is not included.
QList<Consignor> consignorsInSale(const Library& library, const QUuid& s)
{
    QSet<QUuid> ids;
    for (const Lot& l : library.lots)
        if (l.saleID == s && l.consignorID)
            ids.insert(*l.consignorID);
    QList<Consignor> result;
    // Walking the sorted consignors instead of the id set gives the result its order, and drops
    // ids that no consignor record has.
    for (const Consignor& c : library.sortedConsignors(english))
        if (ids.contains(c.id))
            result.append(c);
    return result;
}

// One statement per consignor record with a lot in the sale. If the sale has no record, statement
// returns nothing for each of them and the list stays empty, even though consignorsInSale may not
// be.
QList<Statement> statementsForSale(const Library& library, const QUuid& s)
{
    QList<Statement> result;
    for (const Consignor& c : consignorsInSale(library, s))
        if (auto st = statement(library, c.id, s))
            result.append(*st);
    return result;
}

std::optional<Account> account(const Library& library, const QUuid& c)
{
    const Consignor* owner = library.consignor(c);
    if (!owner)
        return std::nullopt;
    // A sale belongs to an account through a lot or through a payment alone, so both lists are
    // searched. Without the second loop, a consignor who was only paid for a sale would lose that
    // statement, and the payment with it.
    QSet<QUuid> saleIDs;
    for (const Lot& l : library.lots)
        if (l.consignorID == c && l.saleID)
            saleIDs.insert(*l.saleID);
    for (const Payment& p : library.payments)
        if (p.consignorID == c && p.saleID)
            saleIDs.insert(*p.saleID);
    QList<Sale> sales;
    // Walking the sale records, not the id set, leaves out ids without a record and keeps stored
    // order for the stable sort to preserve on equal dates. Two records sharing an id both pass,
    // so that sale gives two statements.
    for (const Sale& s : library.sales)
        if (saleIDs.contains(s.id))
            sales.append(s);
    std::stable_sort(sales.begin(), sales.end(), [](const Sale& a, const Sale& b) { return a.date < b.date; });
    Account result{*owner, {}, {}};
    // The dereference holds because the owner was found above and each id comes from a record in
    // library.sales, so both lookups in statement succeed.
    for (const Sale& s : sales)
        result.statements.append(*statement(library, c, s.id));
    QList<Payment> unassigned;
    // The second condition catches payments whose sale is gone. Their ids went into saleIDs but
    // matched no record, so without it they would appear nowhere and the balance would be too
    // high.
    for (const Payment& p : library.payments)
        if (p.consignorID == c && (!p.saleID || !library.sale(p.saleID)))
            unassigned.append(p);
    result.unassignedPayments = byDate(unassigned);
    return result;
}

SaleSummary summary(const Library& library, const QUuid& s)
{
    const Sale* found = library.sale(s);
    // A missing sale is not an error here: its lots are still counted and charged, only at premium
    // rate 0.
    const Decimal rate = found ? found->premiumRate : Decimal(0);
    SaleSummary result;
    Decimal charges;
    for (const Lot& l : library.lotsInSale(s, english)) {
        // Lots without a consignor, or with one that has no record, fall back to the library's
        // default terms. They appear in no statement, so a sale's summary can come to more than
        // its statements added up.
        const Consignor* owner = library.consignor(l.consignorID);
        const LotLine line = Engine::lotLine(l, owner ? owner->terms : library.defaultTerms, rate);
        ++result.lotCount;
        switch (line.outcome.kind) {
        case Outcome::Kind::sold: ++result.soldCount; break;
        case Outcome::Kind::passed: ++result.passedCount; break;
        case Outcome::Kind::boughtBack: ++result.boughtBackCount; break;
        case Outcome::Kind::withdrawn: ++result.withdrawnCount; break;
        case Outcome::Kind::pending: ++result.pendingCount; break;
        }
        // A bought-back lot counts towards the hammer total although it brings the consignor no
        // proceeds. This differs from a statement's gross, which leaves such lots out.
        const bool hammered = line.outcome.isSold() || line.outcome.kind == Outcome::Kind::boughtBack;
        result.hammerTotal += hammered ? line.outcome.hammer : Decimal(0);
        result.premiumTotal += line.premium;
        // The buy-back charge is counted as commission, so it must not show up again among the
        // fees.
        result.commissionTotal += line.amountOf(ChargeKind::commission) + line.amountOf(ChargeKind::buyBack);
        charges += line.totalCharges();
        result.netToConsignors += line.proceeds - line.totalCharges();
    }
    // Fees are whatever is left of the charges once commission and buy-back are taken off, so a
    // new kind of charge lands here by itself. In the SaleSummary test, charges of 99 less 80
    // leave 19.
    result.feeTotal = charges - result.commissionTotal;
    // Payments count by sale alone, whether or not the payee has a lot in it.
    for (const Payment& p : library.payments)
        if (p.saleID == s)
            result.paidToConsignors += p.amount;
    return result;
}

Decimal owedToConsignors(const Library& library)
{
    Decimal total;
    // Goes by record, not by distinct id. Balances are cut off at zero one consignor at a time,
    // before adding: -10 and 150 give 150, not 140.
    for (const Consignor& c : library.consignors) {
        const Account a = *account(library, c.id);
        const Decimal balance = a.net() - a.paid();
        if (balance > Decimal(0))
            total += balance;
    }
    return total;
}

} // namespace plain

// The settlement gives each statement's lines in no particular order: put
// them in one, so the rest is compared exactly.
SaleSettlement settlementInLineOrder(SaleSettlement settlement)
{
    // Only the lines are reordered; the order of statements and payments is still compared. Both
    // sides of a comparison have to go through this function, as the plain statements come in
    // lot-number order, not id order.
    for (Statement& statement : settlement.statements)
        std::sort(statement.lines.begin(), statement.lines.end(),
                  [](const LotLine& a, const LotLine& b) { return a.id < b.id; });
    return settlement;
}

TEST(Statements, WorkedExample)
{
    Library library;
    const Consignor c = consignor("Ada Marsh");
    const Sale s = sale(10);
    library.consignors = {c};
    library.sales = {s};
    library.lots = {lot(s, c.id, "1", LotStatus::sold, d("100")), lot(s, c.id, "2", LotStatus::passed)};
    library.payments = {payment(c, s.id, d("50"))};

    const Statement st = *library.statement(c.id, s.id, english);
    EXPECT_EQ(st.gross(), d("100"));
    EXPECT_EQ(st.totalCharges(), d("30.00"));
    EXPECT_EQ(st.net(), d("70.00"));
    EXPECT_EQ(st.paid(), d("50"));
    EXPECT_EQ(st.balance(), d("20.00"));
    using Total = std::pair<ChargeKind, Decimal>;
    // 25% of 100 is 25, and the passed lot adds 5, giving the 30 in charges and the net of 70.
    // Kinds that were not charged are absent from the list.
    EXPECT_EQ(st.chargeTotals(), (QList<Total>{{ChargeKind::commission, d("25")}, {ChargeKind::passed, d("5")}}));
    EXPECT_EQ(st.soldCount(), 1);
    EXPECT_EQ(st.pendingCount(), 0);
    EXPECT_FALSE(st.isDraft());
    EXPECT_EQ(library.owedToConsignors(), d("20.00"));

    // A payment on account leaves the net at 70 but brings the paid total to 80, so the balance
    // turns to -10 and nothing is owed.
    library.payments.append(payment(c, std::nullopt, d("30")));
    const Account a = *library.account(c.id, english);
    EXPECT_EQ(a.net(), d("70.00"));
    EXPECT_EQ(a.paid(), d("80"));
    EXPECT_EQ(a.balance(), d("-10.00"));
    EXPECT_EQ(library.owedToConsignors(), d("0"));

    // Only positive balances add up; a consignor in debit takes nothing off.
    const Consignor other = consignor("Bo Reed");
    library.consignors.append(other);
    library.lots.append(lot(s, other.id, "3", LotStatus::sold, d("200")));
    EXPECT_EQ(library.owedToConsignors(), d("150.00"));
}

TEST(Statements, StatementLinesPaymentsAndParts)
{
    Library library;
    const Consignor c = consignor("Ada Marsh");
    const Consignor idle = consignor("Idle");
    const Sale s = sale(10);
    library.consignors = {c, idle};
    library.sales = {s};
    Lot underReserve = lot(s, c.id, "27", LotStatus::sold, d("90"));
    underReserve.reserve = d("100");
    Lot credit = lot(s, c.id, "5", LotStatus::passed);
    credit.otherCharge = d("-5");
    Lot debit = lot(s, c.id, "6", LotStatus::passed);
    debit.otherCharge = d("5");
    // Stored out of order on purpose: sorted as text, 100 would come before 27 and 5, while the
    // expected order compares the numeric part and puts 27A right after 27.
    library.lots = {lot(s, c.id, "100", LotStatus::sold, d("200")), underReserve,
                    lot(s, c.id, "27A", LotStatus::boughtBack, d("80")), lot(s, c.id, "9", LotStatus::sold),
                    credit, debit, lot(s, idle.id, "1", LotStatus::pending)};
    library.payments = {payment(c, s.id, d("10"), 3, "late"), payment(c, s.id, d("10"), 1, "first"),
                        payment(c, s.id, d("10"), 3, "later"), payment(c, std::nullopt, d("99"), 0, "on account")};

    const Statement st = *library.statement(c.id, s.id, english);
    EXPECT_EQ(lotNumbers(st.lines), (QStringList{"5", "6", "9", "27", "27A", "100"}));
    EXPECT_EQ(referencesOf(st.payments), (QStringList{"first", "late", "later"}));
    // The four parts split the six lines with none left over or repeated. Lot 27 is marked sold,
    // but its hammer of 90 is below the reserve of 100, so it counts as unsold.
    EXPECT_EQ(lotNumbers(st.soldLines()), QStringList{"100"});
    EXPECT_EQ(lotNumbers(st.boughtBackLines()), QStringList{"27A"});
    EXPECT_EQ(lotNumbers(st.unsoldLines()), (QStringList{"5", "6", "27"}));
    EXPECT_EQ(lotNumbers(st.pendingLines()), QStringList{"9"}); // sold without a price
    EXPECT_TRUE(st.isDraft());
    // The other charges cancel, so no total for them.
    const auto totals = st.chargeTotals();
    EXPECT_TRUE(std::ranges::none_of(totals, [](const auto& t) { return t.first == ChargeKind::other; }));
    // Only lot 100 counts: 27 missed its reserve, 27A was bought back at 80 and 9 has no price.
    EXPECT_EQ(st.gross(), d("200"));

    // Nothing in the sale: an empty statement; unknown ids: none.
    const Statement empty = *library.statement(idle.id, s.id, english);
    EXPECT_EQ(empty.lines.size(), 1);
    EXPECT_TRUE(empty.isDraft());
    EXPECT_EQ(empty.gross(), d("0"));
    // Removes the idle consignor's only lot, which has to stay last in the list above for this to
    // work.
    library.lots.removeAt(library.lots.size() - 1);
    const Statement none = *library.statement(idle.id, s.id, english);
    EXPECT_TRUE(none.lines.isEmpty() && none.payments.isEmpty());
    EXPECT_EQ(none.balance(), d("0"));
    EXPECT_FALSE(library.statement(QUuid::createUuid(), s.id, english));
    EXPECT_FALSE(library.statement(c.id, QUuid::createUuid(), english));
}

TEST(Statements, SaleStatementsAndAccounts)
{
    Library library;
    const Consignor zed = consignor("Zed Abbot");
    const Consignor amy = consignor("Amy Young");
    const Consignor onlyPaid = consignor("Mo Paid");
    const Consignor absent = consignor("Absent");
    const Sale later = sale(20);
    const Sale early = sale(5);
    const Sale sameDay = sale(20);
    const Sale gone = sale(1);
    library.consignors = {zed, amy, onlyPaid, absent};
    library.sales = {later, early, sameDay};
    // Lots 3 and 4 have no usable consignor and the last lot has no sale record, so none of the
    // three may reach a statement.
    library.lots = {lot(later, zed.id, "1", LotStatus::sold, d("100")),
                    lot(later, amy.id, "2", LotStatus::sold, d("100")),
                    lot(later, std::nullopt, "3", LotStatus::sold, d("100")),
                    lot(later, QUuid::createUuid(), "4", LotStatus::sold, d("100")),
                    lot(early, zed.id, "1", LotStatus::sold, d("40")),
                    lot(gone, zed.id, "1", LotStatus::sold, d("1000"))};
    library.payments = {payment(onlyPaid, later.id, d("5")), payment(zed, sameDay.id, d("7"), 2, "same day"),
                        payment(zed, gone.id, d("8"), 4, "gone sale"), payment(zed, std::nullopt, d("9"), 4, "none")};

    // Display-name order; consignors without a lot in the sale are left out.
    QStringList names;
    for (const Statement& st : library.statementsForSale(later.id, english))
        names.append(st.consignor.name);
    EXPECT_EQ(names, (QStringList{"Amy Young", "Zed Abbot"}));
    EXPECT_TRUE(library.statementsForSale(gone.id, english).isEmpty());
    EXPECT_EQ(library.consignorsInSale(gone.id, english).size(), 1); // its lots still name zed

    // The payment-only consignor has the statement in their own account.
    const Account paidOnly = *library.account(onlyPaid.id, english);
    ASSERT_EQ(paidOnly.statements.size(), 1);
    EXPECT_TRUE(paidOnly.statements[0].lines.isEmpty());
    EXPECT_EQ(paidOnly.balance(), d("-5"));

    // Oldest sale first, equal dates in stored order; the gone sale's lot
    // drops out and its payment counts on account.
    const Account a = *library.account(zed.id, english);
    QList<QUuid> saleOrder;
    for (const Statement& st : a.statements)
        saleOrder.append(st.sale.id);
    EXPECT_EQ(saleOrder, (QList<QUuid>{early.id, later.id, sameDay.id}));
    EXPECT_EQ(referencesOf(a.unassignedPayments), (QStringList{"gone sale", "none"}));
    // 40 from the early sale and 100 from the later one; the 1000 of the gone sale stays out.
    // Charges are 10 and 25, and payments 7, 8 and 9, so the balance is 140 - 35 - 24 = 81.
    EXPECT_EQ(a.gross(), d("140"));
    EXPECT_EQ(a.totalCharges(), d("35.00"));
    EXPECT_EQ(a.paid(), d("24"));
    EXPECT_EQ(a.balance(), d("81.00"));

    // A known consignor without business has an empty account, while an unknown id has no account
    // at all.
    EXPECT_EQ(library.account(absent.id, english)->statements.size(), 0);
    EXPECT_FALSE(library.account(QUuid::createUuid(), english));
}

TEST(Statements, SaleSummary)
{
    Library library;
    // Made different from the standard terms that both consignors hold, so that using the wrong
    // terms for a lot changes the totals.
    library.defaultTerms.commission.rate = 10;
    library.defaultTerms.commission.minimumPerLot = 0;
    library.defaultTerms.photoFeePerLot = 1;
    const Consignor a = consignor("Ada Marsh");
    const Consignor b = consignor("Bo Reed");
    const Sale s = sale(10);
    const Sale other = sale(11);
    library.consignors = {a, b};
    library.sales = {s, other};
    Lot shipped = lot(s, a.id, "1", LotStatus::sold, d("100"));
    shipped.shippingCharge = 12;
    Lot underReserve = lot(s, a.id, "2", LotStatus::sold, d("90"));
    underReserve.reserve = d("100");
    library.lots = {shipped,                                                  // net 63
                    underReserve,                                             // passed fee: net -5
                    lot(s, a.id, "3", LotStatus::boughtBack, d("200")),       // buy-back 50
                    lot(s, std::nullopt, "4", LotStatus::sold, d("50")),      // default terms: 5 + photo 1
                    lot(s, QUuid::createUuid(), "5", LotStatus::withdrawn),   // default terms: photo 1
                    lot(s, a.id, "6", LotStatus::pending),
                    lot(other, a.id, "1", LotStatus::sold, d("999"))};
    // The second consignor has no lot but was paid 30, which still counts, giving 70 with the
    // first one's 40. The 1000 belongs to the other sale and must not.
    library.payments = {payment(a, s.id, d("40")), payment(b, s.id, d("30")), payment(a, other.id, d("1000"))};

    SaleSummary expected;
    expected.lotCount = 6;
    expected.soldCount = 2;
    expected.passedCount = 1;
    expected.boughtBackCount = 1;
    expected.withdrawnCount = 1;
    expected.pendingCount = 1;
    // 100 sold, 200 bought back and 50 sold. The under-reserve 90 is left out, and the premium is
    // 20% of this same 350.
    expected.hammerTotal = d("350");
    expected.premiumTotal = d("70");
    // Commission of 25 and 5 on the two sold lots, plus the buy-back charge of 50. The fees are
    // shipping 12, the passed charge 5 and two photo fees of 1.
    expected.commissionTotal = d("80");
    expected.feeTotal = d("19");
    // Lot by lot: 63 - 5 - 50 + 44 - 1 = 51. The pending lot adds nothing.
    expected.netToConsignors = d("51");
    expected.paidToConsignors = d("70");
    const SaleSummary got = library.summary(s.id);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(got.outstanding(), d("-19"));
    // Pending lots are left out of the divisor but withdrawn ones are not: 2 sold out of 6 - 1 =
    // 5.
    EXPECT_DOUBLE_EQ(got.sellThrough(), 0.4);

    struct Case { const char* name; QList<Lot> lots; double sellThrough; };
    // The first two cases leave nothing to divide by, and the result must then be 0. The second
    // also has a lot marked sold without a hammer, which counts as pending.
    const Case cases[] = {
        {"no lots", {}, 0},
        {"all pending", {lot(s, a.id, "1", LotStatus::pending), lot(s, a.id, "2", LotStatus::sold)}, 0},
        {"every result sold", {lot(s, a.id, "1", LotStatus::sold, d("5")), lot(s, a.id, "2", LotStatus::pending)}, 1},
    };
    for (const Case& c : cases) {
        library.lots = RecordList<Lot>::fromRange(c.lots);
        EXPECT_DOUBLE_EQ(library.summary(s.id).sellThrough(), c.sellThrough) << c.name;
    }

    // A sale id that names no sale: zeros, and its lots at premium 0.
    library.lots = {lot(sale(1), a.id, "1", LotStatus::sold, d("100"))};
    const SaleSummary unknown = library.summary(*library.lots[0].saleID);
    EXPECT_EQ(unknown.soldCount, 1);
    EXPECT_EQ(unknown.premiumTotal, d("0"));
    EXPECT_EQ(library.summary(QUuid::createUuid()), SaleSummary{});
}

// Generated books carry duplicated ids, lots whose sale or consignor is gone,
// payments for deleted sales and lots without a consignor.
TEST(Statements, GroupedQueriesEqualThePlainDefinitions)
{
    for (const GeneratorScale& scale : {GeneratorScale::tiny(), GeneratorScale::small()}) {
        const Library library = generateLibrary(scale);
        const bool exhaustive = scale.lots == GeneratorScale::tiny().lots;
        SCOPED_TRACE(scale.lots);

        // Starts with an id that nothing uses, then adds the recorded sales and the ids that only
        // lots still name, so known, unknown and deleted sales all go through the same
        // comparisons.
        QList<QUuid> saleIDs{QUuid::createUuid()};
        for (const Sale& s : library.sales)
            saleIDs.append(s.id);
        for (const Lot& l : library.lots)
            if (l.saleID && !library.sale(l.saleID) && !saleIDs.contains(*l.saleID))
                saleIDs.append(*l.saleID);
        QList<QUuid> consignorIDs{QUuid::createUuid()};
        for (const Consignor& c : library.consignors)
            consignorIDs.append(c.id);

        const Library::Totals totals = library.totals();
        const QHash<QUuid, SaleSummary>& summaries = totals.summaries;
        EXPECT_EQ(totals.balances, library.accountBalances());
        QSet<QUuid> withRecord;
        for (const Sale& s : library.sales)
            withRecord.insert(s.id);
        // Compared with a set because sale records can share an id, while the hash holds one entry
        // per id. The size check matters: value() returns an empty summary for a missing key,
        // which would pass for a sale without lots or payments.
        EXPECT_EQ(summaries.size(), withRecord.size());
        for (const QUuid& s : saleIDs) {
            EXPECT_EQ(library.summary(s), plain::summary(library, s));
            if (library.sale(s)) {
                EXPECT_EQ(summaries.value(s), plain::summary(library, s));
            } else {
                EXPECT_FALSE(summaries.contains(s));
            }
            EXPECT_EQ(library.consignorsInSale(s, english), plain::consignorsInSale(library, s));
            EXPECT_EQ(library.statementsForSale(s, english), plain::statementsForSale(library, s));
            EXPECT_EQ(settlementInLineOrder(library.settlement(s, english)),
                      settlementInLineOrder(SaleSettlement{plain::statementsForSale(library, s), plain::summary(library, s)}));
            // Every consignor against every sale, each pair scanning the lists again, grows too
            // fast for the larger book, so it runs on the tiny one only.
            if (exhaustive) {
                for (const QUuid& c : consignorIDs)
                    EXPECT_EQ(library.statement(c, s, english), plain::statement(library, c, s));
            }
        }
        const QHash<QUuid, Decimal> balances = library.accountBalances();
        for (const QUuid& c : consignorIDs) {
            const std::optional<Account> expected = plain::account(library, c);
            EXPECT_EQ(library.account(c, english), expected);
            // Checked apart from the value, since a missing entry would read as zero and look like
            // a settled account.
            EXPECT_EQ(balances.contains(c), expected.has_value());
            if (expected) {
                EXPECT_EQ(balances.value(c), expected->balance());
            }
        }
        EXPECT_EQ(library.owedToConsignors(), plain::owedToConsignors(library));
        // Keeps the comparison above from passing merely because both sides are zero.
        EXPECT_GT(library.owedToConsignors(), Decimal(0));
    }
}

TEST(Statements, DuplicatedSaleIDCountsOncePerRecordLikeAnAccount)
{
    Library library = generateLibrary(GeneratorScale::tiny());
    Sale twin = library.sales[2];
    twin.name = "Second sale with the same id";
    // The account now holds this sale's statement twice, and the balances must agree: a statement
    // with net 70 and 50 paid adds 40 rather than 20. The summaries still have a single entry for
    // the id.
    library.sales.append(twin);
    const QHash<QUuid, Decimal> balances = library.accountBalances();
    for (const Consignor& c : library.consignors) {
        ASSERT_EQ(library.account(c.id, english), plain::account(library, c.id));
        EXPECT_EQ(balances.value(c.id), plain::account(library, c.id)->balance());
    }
    EXPECT_EQ(library.owedToConsignors(), plain::owedToConsignors(library));
    EXPECT_EQ(library.totals().summaries.value(twin.id), plain::summary(library, twin.id));
    EXPECT_EQ(library.totals().balances, balances);
    EXPECT_EQ(settlementInLineOrder(library.settlement(twin.id, english)),
              settlementInLineOrder(SaleSettlement{plain::statementsForSale(library, twin.id), plain::summary(library, twin.id)}));
}

TEST(Statements, SettlementTotalsTheLotsInNoStatementOnTheDefaultTerms)
{
    Library library = generateLibrary(GeneratorScale::tiny());
    // A rate set apart for the default terms, so that charging the changed lots on other terms
    // would show in the summary.
    library.defaultTerms.commission.rate = Decimal(40);
    const QUuid saleID = library.sales[0].id;
    int changed = 0;
    RecordList<Lot> lots;
    for (Lot lot : library.lots) {
        if (lot.saleID == saleID && changed < 4) {
            // Two without a consignor, two of one that no record has; all sold.
            lot.consignorID = changed < 2 ? std::nullopt : std::optional<QUuid>(QUuid::createUuid());
            lot.status = LotStatus::sold;
            lot.hammer = Decimal(1000 + changed);
            ++changed;
        }
        lots.append(lot);
    }
    library.lots = lots;
    // The sale needs at least four lots, or the case would not be fully set up. The next check
    // makes sure that ordinary lots remain beside them.
    ASSERT_EQ(changed, 4);
    const SaleSettlement settlement = library.settlement(saleID, english);
    EXPECT_FALSE(settlement.statements.isEmpty());
    EXPECT_EQ(settlementInLineOrder(settlement),
              settlementInLineOrder(SaleSettlement{plain::statementsForSale(library, saleID), plain::summary(library, saleID)}));
    EXPECT_EQ(settlement.summary, library.summary(saleID));
}

TEST(Statements, SaleQueriesFollowEditedLists)
{
    // Changes the lists by replacing, inserting, removing by index, removing by condition and
    // appending, then queries every sale. A result that still reflected the generated lists would
    // differ from the plain one.
    Library library = generateLibrary(GeneratorScale::tiny());
    const QUuid first = library.sales[0].id;
    const QUuid second = library.sales[1].id;
    Lot moved = library.lots[3];
    moved.saleID = second;
    library.lots.replace(3, moved);
    Lot added = library.lots[4];
    // A copy needs its own id, or the book would gain a duplicate, which is not what this test is
    // about.
    added.id = QUuid::createUuid();
    added.saleID = first;
    library.lots.insert(0, added);
    // Counted after the insertion at the front, so this removes the lot that was at index 9 before
    // it.
    library.lots.removeAt(10);
    library.lots.removeIf([&](const Lot& l) { return l.saleID == library.sales[2].id && l.lotNumber.endsWith('A'); });
    Payment paid = library.payments[0];
    paid.saleID = second;
    library.payments.replace(0, paid);
    // The same payment is now stored twice, and both records count towards what was paid for the
    // second sale.
    library.payments.append(paid);
    for (const Sale& s : library.sales) {
        EXPECT_EQ(library.summary(s.id), plain::summary(library, s.id));
        EXPECT_EQ(library.statementsForSale(s.id, english), plain::statementsForSale(library, s.id));
    }
}

} // namespace
