#include "QuillmarshKit/ledger/Statements.h"

#include "QuillmarshKit/ledger/FileNameOrder.h"
#include "QuillmarshKit/ledger/LotNumbers.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

// A busy house has tens of thousands of lots, and the overview asks for every
// consignor's balance and every sale's totals on each redraw. So each query
// here makes one pass over the lists it needs, groups what it finds, and works
// out each line once, rather than repeating the per-consignor and per-sale
// scans of the plain definitions. Exact decimal addition does not depend on
// order, so the sums are the same.

namespace {

using LotRefs = std::vector<const Lot*>;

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

void sortByLotNumber(LotRefs& lots)
{
    QList<QStringView> numbers;
    numbers.reserve(qsizetype(lots.size()));
    for (const Lot* lot : lots)
        numbers.append(QStringView(lot->lotNumber));
    const std::vector<qsizetype> order = LotNumbers::sortedOrder(numbers);
    LotRefs sorted;
    sorted.reserve(lots.size());
    for (qsizetype index : order)
        sorted.push_back(lots[std::size_t(index)]);
    lots = std::move(sorted);
}

void sortByDate(QList<Payment>& payments)
{
    std::stable_sort(payments.begin(), payments.end(),
                     [](const Payment& a, const Payment& b) { return a.date < b.date; });
}

QList<LotLine> linesOf(const LotRefs& lots, const ContractTerms& terms, const Decimal& premiumRate)
{
    QList<LotLine> lines;
    lines.reserve(qsizetype(lots.size()));
    for (const Lot* lot : lots)
        lines.append(Engine::lotLine(*lot, terms, premiumRate));
    return lines;
}

// The consignors with one of the ids, in display-name order: the same as
// sorting them all and keeping those, without a sort key for everyone else.
QList<Consignor> sortedAmong(const RecordList<Consignor>& consignors, const QSet<QUuid>& ids)
{
    std::vector<std::pair<QByteArray, qsizetype>> keys;
    for (qsizetype i = 0; i < consignors.size(); ++i)
        if (ids.contains(consignors[i].id))
            keys.emplace_back(FileNameOrder::sortKey(consignors[i].displayName()), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Consignor> result;
    result.reserve(qsizetype(keys.size()));
    for (const auto& key : keys)
        result.append(consignors[key.second]);
    return result;
}

template <typename Lines, typename Keep>
QList<LotLine> linesWhere(const Lines& lines, Keep keep)
{
    QList<LotLine> kept;
    for (const LotLine& line : lines)
        if (keep(line.outcome))
            kept.append(line);
    return kept;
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

Decimal Statement::balance() const { return gross() - totalCharges() - paid(); }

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
        total += s.gross() - s.totalCharges();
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

std::optional<Statement> Library::statement(const QUuid& consignorID, const QUuid& saleID) const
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
    for (const Lot& lot : lots)
        if (lot.saleID == saleID && lot.consignorID == consignorID)
            own.push_back(&lot);
    sortByLotNumber(own);
    QList<Payment> paid;
    for (const Payment& payment : payments)
        if (payment.consignorID == consignorID && payment.saleID == saleID)
            paid.append(payment);
    sortByDate(paid);
    return Statement{*owner, *found, linesOf(own, owner->terms, found->premiumRate), paid};
}

QList<Consignor> Library::consignorsInSale(const QUuid& saleID) const
{
    QSet<QUuid> ids;
    for (const Lot& lot : lots)
        if (lot.saleID == saleID && lot.consignorID)
            ids.insert(*lot.consignorID);
    return sortedAmong(consignors, ids);
}

QList<Statement> Library::statementsForSale(const QUuid& saleID) const
{
    const Sale* found = sale(saleID);
    if (!found)
        return {};

    LotRefs inSale;
    for (const Lot& lot : lots)
        if (lot.saleID == saleID)
            inSale.push_back(&lot);
    sortByLotNumber(inSale);
    QHash<QUuid, LotRefs> lotsByConsignor;
    QSet<QUuid> ids;
    for (const Lot* lot : inSale) {
        if (lot->consignorID) {
            lotsByConsignor[*lot->consignorID].push_back(lot);
            ids.insert(*lot->consignorID);
        }
    }

    QList<Payment> salePayments;
    for (const Payment& payment : payments)
        if (payment.saleID == saleID && ids.contains(payment.consignorID))
            salePayments.append(payment);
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
    for (const Consignor& listed : sortedAmong(consignors, ids)) {
        const Consignor* owner = owners.value(listed.id);
        statements.append(Statement{*owner, *found, linesOf(lotsByConsignor.value(listed.id), owner->terms,
                                                            found->premiumRate),
                                    paymentsByConsignor.value(listed.id)});
    }
    return statements;
}

std::optional<Account> Library::account(const QUuid& consignorID) const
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
        sortByLotNumber(it.value());
    for (const Sale* listed : involved) {
        const Sale* first = salesByID.value(listed->id);
        result.statements.append(Statement{*owner, *first,
                                           linesOf(lotsBySale.value(listed->id), owner->terms, first->premiumRate),
                                           paymentsBySale.value(listed->id)});
    }
    return result;
}

SaleSummary Library::summary(const QUuid& saleID) const
{
    const Sale* found = sale(saleID);
    const Decimal premiumRate = found ? found->premiumRate : Decimal(0);

    // Totals need no lot-number order.
    LotRefs inSale;
    QSet<QUuid> owners;
    for (const Lot& lot : lots) {
        if (lot.saleID == saleID) {
            inSale.push_back(&lot);
            if (lot.consignorID)
                owners.insert(*lot.consignorID);
        }
    }
    QHash<QUuid, const ContractTerms*> termsOf;
    for (const Consignor& c : consignors) {
        if (termsOf.size() == owners.size())
            break;
        if (owners.contains(c.id) && !termsOf.contains(c.id))
            termsOf.insert(c.id, &c.terms);
    }

    SaleSummary s;
    Decimal charges;
    for (const Lot* lot : inSale) {
        const ContractTerms* terms = lot->consignorID ? termsOf.value(*lot->consignorID, &defaultTerms) : &defaultTerms;
        const LotLine line = Engine::lotLine(*lot, *terms, premiumRate);
        switch (line.outcome.kind) {
        case Outcome::Kind::sold:
            ++s.soldCount;
            s.hammerTotal += line.outcome.hammer;
            break;
        case Outcome::Kind::boughtBack:
            ++s.boughtBackCount;
            s.hammerTotal += line.outcome.hammer;
            break;
        case Outcome::Kind::passed: ++s.passedCount; break;
        case Outcome::Kind::withdrawn: ++s.withdrawnCount; break;
        case Outcome::Kind::pending: ++s.pendingCount; break;
        }
        s.premiumTotal += line.premium;
        s.commissionTotal += line.commission();
        const Decimal lineCharges = line.totalCharges();
        charges += lineCharges;
        s.netToConsignors += line.proceeds - lineCharges;
    }
    s.lotCount = qsizetype(inSale.size());
    s.feeTotal = charges - s.commissionTotal;
    for (const Payment& payment : payments)
        if (payment.saleID == saleID)
            s.paidToConsignors += payment.amount;
    return s;
}

Decimal Library::owedToConsignors() const
{
    // Every consignor's account balance in one pass over lots and payments.
    // An account holds one statement per sale record, so a sale id that two
    // records share counts twice, as it would there.
    const QHash<QUuid, const Consignor*> owners = firstByID(consignors);
    struct SaleEntry { const Sale* first; int records; };
    QHash<QUuid, SaleEntry> salesByID;
    for (const Sale& s : sales) {
        auto it = salesByID.find(s.id);
        if (it == salesByID.end())
            it = salesByID.insert(s.id, SaleEntry{&s, 0});
        ++it->records;
    }

    QHash<QUuid, Decimal> balances;
    balances.reserve(owners.size());
    for (const Lot& lot : lots) {
        if (!lot.consignorID || !lot.saleID)
            continue;
        const Consignor* owner = owners.value(*lot.consignorID);
        const auto sale = salesByID.constFind(*lot.saleID);
        if (!owner || sale == salesByID.cend())
            continue;
        const LotLine line = Engine::lotLine(lot, owner->terms, sale->first->premiumRate);
        const Decimal net = line.proceeds - line.totalCharges();
        Decimal& balance = balances[*lot.consignorID];
        for (int i = 0; i < sale->records; ++i)
            balance += net;
    }
    for (const Payment& payment : payments) {
        if (!owners.contains(payment.consignorID))
            continue;
        Decimal& balance = balances[payment.consignorID];
        const auto sale = payment.saleID ? salesByID.constFind(*payment.saleID) : salesByID.cend();
        const int times = sale == salesByID.cend() ? 1 : sale->records; // on account: once
        for (int i = 0; i < times; ++i)
            balance -= payment.amount;
    }

    Decimal owed;
    for (const Consignor& c : consignors) {
        const Decimal balance = balances.value(c.id);
        if (balance > Decimal(0))
            owed += balance;
    }
    return owed;
}
