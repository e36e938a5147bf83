#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/Library.h"
#include "QuillmarshKit/ledger/LotNumbers.h"

#include <QHash>

#include <map>
#include <vector>

namespace {

template <typename T>
std::optional<qsizetype> firstIndex(const RecordList<T>& list, const QUuid& id)
{
    const qsizetype i = list.indexWhere([&](const T& record) { return record.id == id; });
    return i < 0 ? std::nullopt : std::optional<qsizetype>(i);
}

// The positions of the records `keep` accepts, in stored order; taken
// before a loop changes the list, which a walk through it cannot outlive.
template <typename T, typename Predicate>
std::vector<qsizetype> positionsWhere(const RecordList<T>& list, Predicate keep)
{
    std::vector<qsizetype> positions;
    qsizetype i = 0;
    for (const T& record : list) {
        if (keep(record))
            positions.push_back(i);
        ++i;
    }
    return positions;
}

// Where each id first occurs. Built once per call, so a batch edit stays
// linear in the number of lots; later duplicates of an id are never found,
// as with a scan from the start.
template <typename T>
QHash<QUuid, qsizetype> firstIndexByID(const RecordList<T>& list)
{
    QHash<QUuid, qsizetype> index;
    index.reserve(list.size());
    qsizetype i = 0;
    for (const T& record : list) {
        if (!index.contains(record.id))
            index.insert(record.id, i);
        ++i;
    }
    return index;
}

// Stores the edited copy only when it differs, so unchanged records stay
// shared with earlier copies of the library and keep their stamp.
template <typename T, typename Edit>
bool storeIfChanged(RecordList<T>& list, qsizetype i, Edit edit)
{
    T copy = list[i];
    edit(copy);
    if (copy == list[i])
        return false;
    list.replace(i, std::move(copy));
    return true;
}

// The same for a lot, whose `modified` then becomes `date`.
template <typename Edit>
bool stampIfChanged(RecordList<Lot>& lots, qsizetype i, Instant date, Edit edit)
{
    Lot copy = lots[i];
    edit(copy);
    if (copy == lots[i])
        return false;
    copy.modified = date;
    lots.replace(i, std::move(copy));
    return true;
}

QStringList lotNumbersInSale(const RecordList<Lot>& lots, const QUuid& saleID)
{
    QStringList numbers;
    for (const Lot& lot : lots)
        if (lot.saleID == saleID)
            numbers.append(lot.lotNumber);
    return numbers;
}

Lot freshLot(const std::optional<QUuid>& saleID, const std::optional<QUuid>& consignorID, QString lotNumber,
             Instant date)
{
    Lot lot = Lot::made(date);
    lot.saleID = saleID;
    lot.consignorID = consignorID;
    lot.lotNumber = std::move(lotNumber);
    lot.receivedDate = date;
    return lot;
}

// The leading numbers of one sale's lot numbers, counted, so the highest one
// can be had without rescanning the sale and a lot can be taken out of it.
class SaleNumbers
{
public:
    void add(const QString& lotNumber, int delta)
    {
        const std::optional<int> number = LotNumbers::parse(lotNumber).number;
        if (!number)
            return;
        int& count = m_counts[*number];
        count += delta;
        if (count == 0)
            m_counts.erase(*number);
    }

    // The same text LotNumbers::next gives over these numbers with start 1.
    QString next() const
    {
        return m_counts.empty() ? QStringLiteral("1") : QString::number(qint64(m_counts.rbegin()->first) + 1);
    }

private:
    std::map<int, int> m_counts;
};

} // namespace

bool Library::updateLot(const QUuid& lotID, Instant date, const std::function<void(Lot&)>& edit)
{
    const std::optional<qsizetype> i = firstIndex(lots, lotID);
    if (!i)
        return false;
    const Instant modified = lots[*i].modified;
    return stampIfChanged(lots, *i, date, [&](Lot& copy) {
        edit(copy);
        // The id and the stamp are not the edit step's to change.
        copy.id = lotID;
        copy.modified = modified;
    });
}

bool Library::updateConsignor(const QUuid& consignorID, const std::function<void(Consignor&)>& edit)
{
    const std::optional<qsizetype> i = firstIndex(consignors, consignorID);
    if (!i)
        return false;
    return storeIfChanged(consignors, *i, [&](Consignor& copy) {
        edit(copy);
        copy.id = consignorID;
    });
}

bool Library::updateSale(const QUuid& saleID, const std::function<void(Sale&)>& edit)
{
    const std::optional<qsizetype> i = firstIndex(sales, saleID);
    if (!i)
        return false;
    return storeIfChanged(sales, *i, [&](Sale& copy) {
        edit(copy);
        copy.id = saleID;
    });
}

Lot Library::newLot(const std::optional<QUuid>& saleID, const std::optional<QUuid>& consignorID, Instant date)
{
    QString number = saleID ? LotNumbers::next(lotNumbersInSale(lots, *saleID), 1) : QString();
    Lot lot = freshLot(saleID, consignorID, std::move(number), date);
    lots.append(lot);
    return lot;
}

std::optional<Lot> Library::insertLot(const QUuid& afterLotID, Instant date)
{
    const std::optional<qsizetype> i = firstIndex(lots, afterLotID);
    if (!i || !lots[*i].saleID)
        return std::nullopt;
    const Lot& base = lots[*i];
    QString number = LotNumbers::insertAfter(base.lotNumber, lotNumbersInSale(lots, *base.saleID));
    Lot lot = freshLot(base.saleID, base.consignorID, std::move(number), date);
    lots.append(lot);
    return lot;
}

void Library::renumber(const QUuid& saleID, const std::optional<QList<QUuid>>& lotIDs, long long start, long long step,
                       const QString& prefix, Instant date, const QLocale& locale)
{
    QList<QUuid> ids;
    if (lotIDs) {
        ids = *lotIDs;
    } else {
        // The sale's lots in lot-number order, as lotsInSale gives them.
        QList<const Lot*> inSale;
        QList<QStringView> numbers;
        for (const Lot& lot : lots) {
            if (lot.saleID == saleID) {
                inSale.append(&lot);
                numbers.append(QStringView(lot.lotNumber));
            }
        }
        ids.reserve(inSale.size());
        for (qsizetype k : LotNumbers::sortedOrder(numbers, locale))
            ids.append(inSale[k]->id);
    }

    const QStringList numbers = LotNumbers::sequence(ids.size(), start, step >= 2 ? step : 1, prefix);
    const QHash<QUuid, qsizetype> index = firstIndexByID(lots);
    for (qsizetype k = 0; k < ids.size(); ++k) {
        const auto found = index.constFind(ids[k]);
        if (found == index.cend())
            continue;
        stampIfChanged(lots, *found, date, [&](Lot& copy) { copy.lotNumber = numbers[k]; });
    }
}

void Library::moveLots(const QList<QUuid>& lotIDs, const std::optional<QUuid>& targetSaleID, Instant date)
{
    const QHash<QUuid, qsizetype> index = firstIndexByID(lots);
    SaleNumbers target;
    if (targetSaleID)
        for (const Lot& lot : lots)
            if (lot.saleID == targetSaleID)
                target.add(lot.lotNumber, +1);

    for (const QUuid& id : lotIDs) {
        const auto found = index.constFind(id);
        if (found == index.cend())
            continue;
        const qsizetype i = *found;
        QString number;
        if (targetSaleID) {
            // Numbered after the sale's other lots, leaving out this one.
            const bool alreadyThere = lots[i].saleID == targetSaleID;
            if (alreadyThere)
                target.add(lots[i].lotNumber, -1);
            number = target.next();
            target.add(number, +1);
        }
        stampIfChanged(lots, i, date, [&](Lot& copy) {
            copy.saleID = targetSaleID;
            copy.lotNumber = number;
        });
    }
}

std::optional<Lot> Library::relist(const QUuid& lotID, const QUuid& targetSaleID, Instant date)
{
    const std::optional<qsizetype> i = firstIndex(lots, lotID);
    if (!i)
        return std::nullopt;
    const Lot& old = lots[*i];
    if (old.saleID == targetSaleID || !Engine::outcome(old).isUnsold())
        return std::nullopt;

    Lot fresh = old;
    fresh.id = QUuid::createUuid();
    fresh.saleID = targetSaleID;
    fresh.lotNumber = LotNumbers::next(lotNumbersInSale(lots, targetSaleID), 1);
    fresh.status = LotStatus::pending;
    fresh.hammer.reset();
    fresh.unsoldAction = UnsoldAction::undecided;
    fresh.relistedTo.reset();
    fresh.relistedFrom = old.id;
    fresh.shippingCharge = 0;
    fresh.otherCharge = 0;
    fresh.otherChargeLabel.clear();
    fresh.created = date;
    fresh.modified = date;

    // The old lot keeps its sale, number and result, so its sale's
    // statement still shows the pass and its fee.
    Lot relisted = old;
    relisted.unsoldAction = UnsoldAction::relisted;
    relisted.relistedTo = fresh.id;
    relisted.modified = date;
    lots.replace(*i, std::move(relisted));
    lots.append(fresh);
    return fresh;
}

QList<Lot> Library::deleteLots(const QSet<QUuid>& lotIDs)
{
    QList<Lot> removed;
    QSet<QUuid> removedIDs;
    for (const Lot& lot : lots) {
        if (lotIDs.contains(lot.id)) {
            removed.append(lot);
            removedIDs.insert(lot.id);
        }
    }
    if (removed.isEmpty())
        return removed;
    lots.removeIf([&](const Lot& lot) { return removedIDs.contains(lot.id); });

    // The old lot of a deleted relisting waits for a decision again.
    const auto waiting = positionsWhere(lots, [&](const Lot& lot) {
        return lot.relistedTo && removedIDs.contains(*lot.relistedTo);
    });
    for (const qsizetype i : waiting) {
        storeIfChanged(lots, i, [](Lot& copy) {
            copy.relistedTo.reset();
            copy.unsoldAction = UnsoldAction::undecided;
        });
    }
    return removed;
}

void Library::deleteSale(const QUuid& saleID)
{
    sales.removeIf([&](const Sale& sale) { return sale.id == saleID; });
    // Its lots go back to Intake without number or result.
    for (const qsizetype i : positionsWhere(lots, [&](const Lot& lot) { return lot.saleID == saleID; })) {
        storeIfChanged(lots, i, [](Lot& copy) {
            copy.saleID.reset();
            copy.lotNumber.clear();
            copy.status = LotStatus::pending;
            copy.hammer.reset();
        });
    }
    // Its payments stay with their consignors, on account.
    for (const qsizetype i : positionsWhere(payments, [&](const Payment& p) { return p.saleID == saleID; }))
        storeIfChanged(payments, i, [](Payment& copy) { copy.saleID.reset(); });
}

void Library::deleteConsignor(const QUuid& consignorID)
{
    consignors.removeIf([&](const Consignor& consignor) { return consignor.id == consignorID; });
    for (const qsizetype i : positionsWhere(lots, [&](const Lot& lot) { return lot.consignorID == consignorID; }))
        storeIfChanged(lots, i, [](Lot& copy) { copy.consignorID.reset(); });
    payments.removeIf([&](const Payment& payment) { return payment.consignorID == consignorID; });
}
