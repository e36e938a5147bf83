#include "QuillmarshKit/ledger/Statements.h"

#include "QuillmarshKit/ledger/SaleLots.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <bitset>
#include <cstring>
#include <vector>

// A busy house has tens of thousands of lots, and the overview asks for every
// consignor's balance and every sale's totals on each redraw. So each query
// here makes one pass over the lists it needs, groups what it finds, and works
// out each line once, rather than repeating the per-consignor and per-sale
// scans of the plain definitions. Exact decimal addition does not depend on
// order, so the sums are the same.

namespace {

using LotRefs = SaleLots::Refs;

// The first record of each id, as the look-ups by id find it.
template <typename T>
QHash<QUuid, const T*> firstByID(const RecordList<T>& list)
{
    QHash<QUuid, const T*> first;
    first.reserve(list.size());
    for (const T& record : list)
        if (!first.contains(record.id))
            first.insert(record.id, &record);
    return first;
}

// A line copies the lot's number and title, which live apart from the lot.
void prefetchTexts(const Lot* lot)
{
    __builtin_prefetch(lot->lotNumber.constData());
    __builtin_prefetch(lot->title.constData());
}
using SaleLots::prefetchDistance;

void sortByDate(QList<Payment>& payments)
{
    std::stable_sort(payments.begin(), payments.end(),
                     [](const Payment& a, const Payment& b) { return a.date < b.date; });
}

QList<LotLine> linesOf(const LotRefs& lots, const ContractTerms& terms, const Decimal& premiumRate)
{
    QList<LotLine> lines;
    lines.reserve(qsizetype(lots.size()));
    for (std::size_t i = 0; i < lots.size(); ++i) {
        if (i + prefetchDistance < lots.size())
            prefetchTexts(lots[i + prefetchDistance]);
        lines.append(Engine::lotLine(*lots[i], terms, premiumRate));
    }
    return lines;
}

// The consignors with one of the ids, in display-name order: the same as
// sorting them all and keeping those, without a sort key for everyone else.
template <typename Lines, typename Keep>
QList<LotLine> linesWhere(const Lines& lines, Keep keep)
{
    QList<LotLine> kept;
    for (const LotLine& line : lines)
        if (keep(line.outcome))
            kept.append(line);
    return kept;
}


// Each lot's terms: those of the first consignor with the lot's consignor id,
// else the default terms. Made for every sale's totals in turn, so it costs
// one quick pass over the consignors and no table of all of them.
std::vector<const ContractTerms*> termsOfOwners(const LotRefs& lots, const RecordList<Consignor>& consignors,
                                                const ContractTerms& defaultTerms)
{
    // Any fixed order of ids does; two words compare faster than QUuid's own order.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    const auto keyOf = [](const QUuid& id) {
        Key key;
        static_assert(sizeof(QUuid) == sizeof(key.first) + sizeof(key.second));
        std::memcpy(&key.first, &id, sizeof(key.first));
        std::memcpy(&key.second, reinterpret_cast<const char*>(&id) + sizeof(key.first), sizeof(key.second));
        return key;
    };
    struct Owner { Key key; const ContractTerms* terms; };
    std::vector<Owner> owners;
    for (const Lot* lot : lots)
        if (lot->consignorID)
            owners.push_back({keyOf(*lot->consignorID), nullptr});
    const auto byKey = [](const Owner& a, const Owner& b) { return a.key < b.key; };
    std::sort(owners.begin(), owners.end(), byKey);
    owners.erase(std::unique(owners.begin(), owners.end(), [](const Owner& a, const Owner& b) { return a.key == b.key; }),
                 owners.end());
    const auto find = [&](const QUuid& id) {
        const Key key = keyOf(id);
        const auto it = std::lower_bound(owners.begin(), owners.end(), Owner{key, nullptr}, byKey);
        return it != owners.end() && it->key == key ? it : owners.end();
    };

    // Most consignors own nothing in the sale; a bit per bucket of ids
    // passes them over without a search.
    std::bitset<4096> present;
    const auto bucket = [](const QUuid& id) { return std::size_t(id.data1 ^ id.data4[7]) % 4096; };
    for (const Lot* lot : lots)
        if (lot->consignorID)
            present.set(bucket(*lot->consignorID));
    std::size_t unresolved = owners.size();
    for (const Consignor& c : consignors) {
        if (unresolved == 0)
            break;
        if (!present.test(bucket(c.id)))
            continue;
        if (const auto it = find(c.id); it != owners.end() && !it->terms) {
            it->terms = &c.terms;
            --unresolved;
        }
    }

    std::vector<const ContractTerms*> terms;
    terms.reserve(lots.size());
    for (const Lot* lot : lots) {
        const auto it = lot->consignorID ? find(*lot->consignorID) : owners.end();
        terms.push_back(it != owners.end() && it->terms ? it->terms : &defaultTerms);
    }
    return terms;
}

} // namespace

// Statement ----------------------------------------------------------------

Decimal Statement::gross() const
{
    Decimal total;
    for (const LotLine& line : lines)
        total += line.proceeds;
    return total;
}

Decimal Statement::totalCharges() const
{
    Decimal total;
    for (const LotLine& line : lines)
        total += line.totalCharges();
    return total;
}

Decimal Statement::net() const { return gross() - totalCharges(); }

Decimal Statement::paid() const
{
    Decimal total;
    for (const Payment& payment : payments)
        total += payment.amount;
    return total;
}

Decimal Statement::balance() const { return net() - paid(); }

qsizetype Statement::pendingCount() const
{
    return std::ranges::count_if(lines, [](const LotLine& l) { return l.outcome.kind == Outcome::Kind::pending; });
}

qsizetype Statement::soldCount() const
{
    return std::ranges::count_if(lines, [](const LotLine& l) { return l.outcome.isSold(); });
}

QList<std::pair<ChargeKind, Decimal>> Statement::chargeTotals() const
{
    QList<std::pair<ChargeKind, Decimal>> totals;
    for (ChargeKind kind : allCases<ChargeKind>()) {
        Decimal total;
        for (const LotLine& line : lines)
            total += line.amountOf(kind);
        if (!total.isZero())
            totals.append({kind, total});
    }
    return totals;
}

QList<LotLine> Statement::soldLines() const
{
    return linesWhere(lines, [](const Outcome& o) { return o.isSold(); });
}

QList<LotLine> Statement::boughtBackLines() const
{
    return linesWhere(lines, [](const Outcome& o) { return o.kind == Outcome::Kind::boughtBack; });
}

QList<LotLine> Statement::unsoldLines() const
{
    return linesWhere(lines, [](const Outcome& o) { return o.isUnsold(); });
}

QList<LotLine> Statement::pendingLines() const
{
    return linesWhere(lines, [](const Outcome& o) { return o.kind == Outcome::Kind::pending; });
}

// Account ------------------------------------------------------------------

Decimal Account::gross() const
{
    Decimal total;
    for (const Statement& s : statements)
        total += s.gross();
    return total;
}

Decimal Account::totalCharges() const
{
    Decimal total;
    for (const Statement& s : statements)
        total += s.totalCharges();
    return total;
}

Decimal Account::net() const
{
    Decimal total;
    for (const Statement& s : statements)
        total += s.net();
    return total;
}

Decimal Account::paid() const
{
    Decimal total;
    for (const Statement& s : statements)
        total += s.paid();
    for (const Payment& payment : unassignedPayments)
        total += payment.amount;
    return total;
}

Decimal Account::balance() const { return net() - paid(); }

// SaleSummary ----------------------------------------------------------------

double SaleSummary::sellThrough() const
{
    const qsizetype withResult = lotCount - pendingCount;
    return withResult == 0 ? 0.0 : double(soldCount) / double(withResult);
}

// Library queries ------------------------------------------------------------

std::optional<Statement> Library::statement(const QUuid& consignorID, const QUuid& saleID, const QLocale& locale) const
{
    const Consignor* owner = consignor(consignorID);
    if (!owner)
        return std::nullopt;
    const Sale* found = sale(saleID);
    if (!found)
        return std::nullopt;
    // Sorting only this consignor's lots gives them in the order they stand
    // in the whole sale, since the sort is stable.
    LotRefs own;
    for (const Lot* lot : SaleLots::lotsOf(lots, saleID))
        if (lot->consignorID == consignorID)
            own.push_back(lot);
    SaleLots::sortByLotNumber(own, locale);
    QList<Payment> paid;
    for (const Payment* payment : SaleLots::paymentsOf(payments, saleID))
        if (payment->consignorID == consignorID)
            paid.append(*payment);
    sortByDate(paid);
    return Statement{*owner, *found, linesOf(own, owner->terms, found->premiumRate), paid};
}

QList<Consignor> Library::consignorsInSale(const QUuid& saleID, const QLocale& locale) const
{
    QSet<QUuid> ids;
    for (const Lot* lot : SaleLots::lotsOf(lots, saleID))
        if (lot->consignorID)
            ids.insert(*lot->consignorID);
    return sortedConsignorsWhere([&](const Consignor& c) { return ids.contains(c.id); }, locale);
}

QList<Statement> Library::statementsForSale(const QUuid& saleID, const QLocale& locale) const
{
    return statementsOfSale(saleID, locale, true);
}

QList<Statement> Library::statementsOfSale(const QUuid& saleID, const QLocale& locale, bool linesInLotOrder) const
{
    const Sale* found = sale(saleID);
    if (!found)
        return {};

    LotRefs inSale = SaleLots::lotsOf(lots, saleID);
    if (linesInLotOrder)
        SaleLots::sortByLotNumber(inSale, locale);
    QHash<QUuid, LotRefs> lotsByConsignor;
    QSet<QUuid> ids;
    for (const Lot* lot : inSale) {
        if (lot->consignorID) {
            lotsByConsignor[*lot->consignorID].push_back(lot);
            ids.insert(*lot->consignorID);
        }
    }

    QList<Payment> salePayments;
    for (const Payment* payment : SaleLots::paymentsOf(payments, saleID))
        if (ids.contains(payment->consignorID))
            salePayments.append(*payment);
    sortByDate(salePayments);
    QHash<QUuid, QList<Payment>> paymentsByConsignor;
    for (const Payment& payment : std::as_const(salePayments))
        paymentsByConsignor[payment.consignorID].append(payment);

    // A statement names the first consignor with the id, even for a later
    // record that shares it.
    QHash<QUuid, const Consignor*> owners;
    for (const Consignor& c : consignors)
        if (ids.contains(c.id) && !owners.contains(c.id))
            owners.insert(c.id, &c);

    QList<Statement> statements;
    for (const Consignor& listed : sortedConsignorsWhere([&](const Consignor& c) { return ids.contains(c.id); }, locale)) {
        const Consignor* owner = owners.value(listed.id);
        statements.append(Statement{*owner, *found, linesOf(lotsByConsignor.value(listed.id), owner->terms,
                                                            found->premiumRate),
                                    paymentsByConsignor.value(listed.id)});
    }
    return statements;
}

std::optional<Account> Library::account(const QUuid& consignorID, const QLocale& locale) const
{
    const Consignor* owner = consignor(consignorID);
    if (!owner)
        return std::nullopt;

    QHash<QUuid, LotRefs> lotsBySale;
    for (const Lot& lot : lots)
        if (lot.consignorID == consignorID && lot.saleID)
            lotsBySale[*lot.saleID].push_back(&lot);

    const QHash<QUuid, const Sale*> salesByID = firstByID(sales);
    QList<Payment> own;
    for (const Payment& payment : payments)
        if (payment.consignorID == consignorID)
            own.append(payment);
    sortByDate(own);
    QHash<QUuid, QList<Payment>> paymentsBySale;
    Account result{*owner, {}, {}};
    for (const Payment& payment : std::as_const(own)) {
        if (payment.saleID && salesByID.contains(*payment.saleID))
            paymentsBySale[*payment.saleID].append(payment);
        else
            result.unassignedPayments.append(payment);
    }

    std::vector<const Sale*> involved;
    for (const Sale& s : sales)
        if (lotsBySale.contains(s.id) || paymentsBySale.contains(s.id))
            involved.push_back(&s);
    std::stable_sort(involved.begin(), involved.end(), [](const Sale* a, const Sale* b) { return a->date < b->date; });

    for (auto it = lotsBySale.begin(); it != lotsBySale.end(); ++it)
        SaleLots::sortByLotNumber(it.value(), locale);
    for (const Sale* listed : involved) {
        const Sale* first = salesByID.value(listed->id);
        result.statements.append(Statement{*owner, *first,
                                           linesOf(lotsBySale.value(listed->id), owner->terms, first->premiumRate),
                                           paymentsBySale.value(listed->id)});
    }
    return result;
}

namespace {

// One lot's figures added to a sale's summary: `lineCharges` is the lot's
// commission and every other charge.
void addToSummary(SaleSummary& s, Decimal& charges, const Outcome& outcome, const Decimal& premium,
                  const Decimal& commission, const Decimal& lineCharges, const Decimal& proceeds)
{
    switch (outcome.kind) {
    case Outcome::Kind::sold:
        ++s.soldCount;
        s.hammerTotal += outcome.hammer;
        break;
    case Outcome::Kind::boughtBack:
        ++s.boughtBackCount;
        s.hammerTotal += outcome.hammer;
        break;
    case Outcome::Kind::passed: ++s.passedCount; break;
    case Outcome::Kind::withdrawn: ++s.withdrawnCount; break;
    case Outcome::Kind::pending: ++s.pendingCount; break;
    }
    s.premiumTotal += premium;
    s.commissionTotal += commission;
    charges += lineCharges;
    s.netToConsignors += proceeds - lineCharges;
}

void addToSummary(SaleSummary& s, Decimal& charges, const LotLine& line)
{
    addToSummary(s, charges, line.outcome, line.premium, line.commission(), line.totalCharges(), line.proceeds);
}

void addToSummary(SaleSummary& s, Decimal& charges, const Engine::LotTotals& line)
{
    addToSummary(s, charges, line.outcome, line.premium, line.commission, line.charges, line.proceeds);
}

void finishSummary(SaleSummary& s, const Decimal& charges, qsizetype lotCount, const RecordList<Payment>& payments,
                   const QUuid& saleID)
{
    s.lotCount = lotCount;
    s.feeTotal = charges - s.commissionTotal;
    for (const Payment* payment : SaleLots::paymentsOf(payments, saleID))
        s.paidToConsignors += payment->amount;
}

// A consignor id with its first record and the balance gathered for it.
// An account holds one statement per sale record, so an amount of a sale
// whose id two records share counts twice, as it would there; a payment
// on account counts once.
struct Owner
{
    const Consignor* first;
    Decimal amount;

    void credit(const Decimal& net, int saleRecords)
    {
        for (int i = 0; i < saleRecords; ++i)
            amount += net;
    }
    void debit(const Decimal& paid, int saleRecords)
    {
        for (int i = 0; i < saleRecords; ++i)
            amount -= paid;
    }
};

QHash<QUuid, Decimal> balancesOf(const QHash<QUuid, Owner>& owners)
{
    QHash<QUuid, Decimal> balances;
    balances.reserve(owners.size());
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        balances.insert(it.key(), it->amount);
    return balances;
}

QHash<QUuid, Owner> ownersByID(const RecordList<Consignor>& consignors)
{
    QHash<QUuid, Owner> owners;
    owners.reserve(consignors.size());
    for (const Consignor& c : consignors)
        if (!owners.contains(c.id))
            owners.insert(c.id, Owner{&c, Decimal(0)});
    return owners;
}

// A sale id with its first record and how many records hold it; `Entry`
// starts with those two and may carry more.
template <typename Entry>
QHash<QUuid, Entry> firstSales(const RecordList<Sale>& sales)
{
    QHash<QUuid, Entry> byID;
    byID.reserve(sales.size());
    for (const Sale& s : sales) {
        auto it = byID.find(s.id);
        if (it == byID.end())
            it = byID.insert(s.id, Entry{&s, 0});
        ++it->records;
    }
    return byID;
}

} // namespace

SaleSummary Library::summary(const QUuid& saleID) const
{
    const Sale* found = sale(saleID);
    const Decimal premiumRate = found ? found->premiumRate : Decimal(0);

    // Totals need no lot-number order.
    const LotRefs inSale = SaleLots::lotsOf(lots, saleID);
    const std::vector<const ContractTerms*> terms = termsOfOwners(inSale, consignors, defaultTerms);

    SaleSummary s;
    Decimal charges;
    for (std::size_t i = 0; i < inSale.size(); ++i) {
        addToSummary(s, charges, Engine::lotTotals(*inSale[i], *terms[i], premiumRate));
    }
    finishSummary(s, charges, qsizetype(inSale.size()), payments, saleID);
    return s;
}

SaleSettlement Library::settlement(const QUuid& saleID, const QLocale& locale) const
{
    SaleSettlement result;
    // The rows show each statement's figures, which no order of its lines
    // changes, so the lots are not sorted for them.
    result.statements = statementsOfSale(saleID, locale, false);
    const Sale* found = sale(saleID);
    if (!found || result.statements.isEmpty()) {
        result.summary = summary(saleID);
        return result;
    }

    // The statements' lines are the lines of their consignors' lots; only
    // the lots in no statement (no consignor, or one no record has) are
    // worked out here, on the default terms as the totals take them.
    SaleSummary& s = result.summary;
    Decimal charges;
    QSet<QUuid> stated;
    stated.reserve(result.statements.size());
    for (const Statement& statement : std::as_const(result.statements)) {
        // Two records with one id each have the id's statement: count it once.
        if (stated.contains(statement.consignor.id))
            continue;
        stated.insert(statement.consignor.id);
        for (const LotLine& line : statement.lines)
            addToSummary(s, charges, line);
    }
    const LotRefs inSale = SaleLots::lotsOf(lots, saleID);
    for (const Lot* lot : inSale)
        if (!lot->consignorID || !stated.contains(*lot->consignorID))
            addToSummary(s, charges, Engine::lotTotals(*lot, defaultTerms, found->premiumRate));
    finishSummary(s, charges, qsizetype(inSale.size()), payments, saleID);
    return result;
}

QHash<QUuid, Decimal> Library::accountBalances() const
{
    // Every consignor's account balance in one pass over lots and payments.
    QHash<QUuid, Owner> owners = ownersByID(consignors);
    struct SaleEntry { const Sale* first; int records; };
    const QHash<QUuid, SaleEntry> salesByID = firstSales<SaleEntry>(sales);

    for (const Lot& lot : lots) {
        if (!lot.consignorID || !lot.saleID)
            continue;
        const auto owner = owners.find(*lot.consignorID);
        const auto sale = salesByID.constFind(*lot.saleID);
        if (owner == owners.end() || sale == salesByID.cend())
            continue;
        const Engine::LotTotals line = Engine::lotTotals(lot, owner->first->terms, sale->first->premiumRate);
        owner->credit(line.proceeds - line.charges, sale->records);
    }
    for (const Payment& payment : payments) {
        const auto owner = owners.find(payment.consignorID);
        if (owner == owners.end())
            continue;
        const auto sale = payment.saleID ? salesByID.constFind(*payment.saleID) : salesByID.cend();
        owner->debit(payment.amount, sale == salesByID.cend() ? 1 : sale->records);
    }
    return balancesOf(owners);
}

Library::Totals Library::totals() const
{
    // As `summary` works each sale out: the first sale record's premium, the
    // first consignor record's terms, the default terms for a lot whose
    // consignor is missing, and the lots in stored order; the balances as
    // `accountBalances` works them out.
    QHash<QUuid, Owner> owners = ownersByID(consignors);
    struct SaleEntry { const Sale* first; int records; SaleSummary summary; Decimal charges; };
    QHash<QUuid, SaleEntry> salesByID = firstSales<SaleEntry>(sales);

    for (const Lot& lot : lots) {
        if (!lot.saleID)
            continue;
        const auto sale = salesByID.find(*lot.saleID);
        if (sale == salesByID.end())
            continue;
        const auto owner = lot.consignorID ? owners.find(*lot.consignorID) : owners.end();
        const bool owned = owner != owners.end();
        const Engine::LotTotals line =
            Engine::lotTotals(lot, owned ? owner->first->terms : defaultTerms, sale->first->premiumRate);
        addToSummary(sale->summary, sale->charges, line);
        ++sale->summary.lotCount;
        if (owned)
            owner->credit(line.proceeds - line.charges, sale->records);
    }
    for (const Payment& payment : payments) {
        const auto sale = payment.saleID ? salesByID.find(*payment.saleID) : salesByID.end();
        if (sale != salesByID.end())
            sale->summary.paidToConsignors += payment.amount;
        const auto owner = owners.find(payment.consignorID);
        if (owner != owners.end())
            owner->debit(payment.amount, sale == salesByID.end() ? 1 : sale->records);
    }

    Totals result;
    result.balances = balancesOf(owners);
    result.summaries.reserve(salesByID.size());
    for (auto it = salesByID.begin(); it != salesByID.end(); ++it) {
        it->summary.feeTotal = it->charges - it->summary.commissionTotal;
        result.summaries.insert(it.key(), it->summary);
    }
    return result;
}

Decimal Library::owedToConsignors() const
{
    // Consignor by consignor, as their accounts would be added up: a record
    // that repeats an id counts again.
    const QHash<QUuid, Decimal> balances = accountBalances();
    Decimal owed;
    for (const Consignor& c : consignors)
        if (const Decimal& balance = balances.find(c.id).value(); balance > Decimal(0))
            owed += balance;
    return owed;
}
