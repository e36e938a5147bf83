#include "QuillmarshKit/files/ResultsImport.h"

#include "QuillmarshKit/files/ImportSupport.h"

#include "QuillmarshKit/ledger/Hashing.h"
#include "QuillmarshKit/ledger/Library.h"
#include "QuillmarshKit/ledger/LotNumbers.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QHash>
#include <QSet>

#include <array>
#include <string_view>
#include <vector>

namespace {

std::optional<long long> wide(const std::optional<int>& column)
{
    return column ? std::optional<long long>(*column) : std::nullopt;
}

struct Role
{
    std::vector<std::u16string_view> exact;
    std::vector<std::u16string_view> partial;
};

std::optional<int> columnFor(const QStringList& keys, const Role& role)
{
    for (qsizetype i = 0; i < keys.size(); ++i)
        for (std::u16string_view word : role.exact)
            if (QStringView(keys[i]) == QStringView(word))
                return int(i);
    for (qsizetype i = 0; i < keys.size(); ++i)
        for (std::u16string_view word : role.partial)
            if (keys[i].contains(QStringView(word)))
                return int(i);
    return std::nullopt;
}

// The cell at the column trimmed of spaces and tabs; empty when the row is shorter.
QStringView cellAt(const QStringList& row, const std::optional<int>& column)
{
    if (!column || *column < 0 || *column >= row.size())
        return {};
    return Text::trimSpacesAndTabs(row[*column]);
}

bool isBlank(const QStringList& row)
{
    for (const QString& cell : row)
        if (!Text::trimSpacesAndTabs(cell).isEmpty())
            return false;
    return true;
}

// Stores the changed copy of the lot at `index` when it differs from the
// stored lot, stamping `modified` then. True when it was stored.
bool store(Library& library, qsizetype index, Lot changed, Instant date)
{
    if (changed == library.lots[index])
        return false;
    changed.modified = date;
    library.lots.replace(index, std::move(changed));
    return true;
}

} // namespace

std::size_t ResultsMapping::hash() const
{
    return Hashing::fields(wide(lotColumn), wide(hammerColumn), wide(statusColumn), hasHeader);
}

ResultsMapping ResultsMapping::guess(const QStringList& firstRow)
{
    static const Role lot{{u"lot", u"lotnum", u"lotnumber", u"lotno", u"lot#", u"lotid", u"number", u"item",
                           u"itemnumber"},
                          {u"lotn", u"lot#"}};
    static const Role price{{u"hammer", u"hammerprice", u"saleprice", u"price", u"soldprice", u"sold", u"winningbid",
                             u"highbid", u"amount", u"bid", u"realized", u"pricerealized"},
                            {u"hammer", u"winning", u"realized", u"soldfor", u"saleprice", u"highbid"}};
    static const Role result{{u"status", u"result", u"outcome", u"disposition", u"salestatus", u"lotstatus"},
                             {u"status", u"result"}};

    QStringList keys;
    keys.reserve(firstRow.size());
    for (const QString& cell : firstRow)
        keys.append(ImportSupport::headerKey(cell, true));

    ResultsMapping mapping;
    mapping.lotColumn = columnFor(keys, lot);
    mapping.hammerColumn = columnFor(keys, price);
    mapping.statusColumn = columnFor(keys, result);
    if (mapping.lotColumn || mapping.hammerColumn || mapping.statusColumn) {
        mapping.hasHeader = true;
        return mapping;
    }
    return ResultsMapping{0, 1, std::nullopt, false};
}

std::size_t ResultMatch::hash() const
{
    return Hashing::fields(lotID, lotNumber, static_cast<long long>(row), status, hammer, previousStatus,
                           previousHammer);
}

std::size_t ResultProblem::Reason::hash() const { return Hashing::fields(kind, text); }

QString ResultProblem::id() const
{
    static constexpr std::array<const char*, 5> names = {"noSuchLot", "duplicateRow", "badPrice", "unknownStatus",
                                                         "noLotNumber"};
    QString form = QString::fromLatin1(names[std::size_t(reason.kind)]);
    if (reason.kind == Reason::Kind::badPrice || reason.kind == Reason::Kind::unknownStatus)
        form += u'(' + reason.text + u')';
    return QString::number(row) + u'|' + form;
}

std::size_t ResultProblem::hash() const
{
    return Hashing::fields(static_cast<long long>(row), lotNumber, reason);
}

QList<ResultMatch> ResultsPlan::changes() const
{
    QList<ResultMatch> result;
    for (const ResultMatch& match : matches)
        if (match.isChange())
            result.append(match);
    return result;
}

namespace ResultsImport {

StatusWord statusWord(QStringView cell)
{
    static const QHash<QString, LotStatus> words = [] {
        QHash<QString, LotStatus> table;
        const auto add = [&table](LotStatus status, std::initializer_list<const char*> list) {
            for (const char* word : list)
                table.insert(QString::fromLatin1(word), status);
        };
        add(LotStatus::sold, {"sold", "s", "paid", "closed", "won"});
        add(LotStatus::passed, {"passed", "pass", "p", "unsold", "nosale", "ns", "notsold", "nobid", "nobids",
                                "reservenotmet", "belowreserve"});
        add(LotStatus::withdrawn, {"withdrawn", "wd", "w", "withdrew", "pulled", "scratched"});
        add(LotStatus::boughtBack, {"boughtback", "buyback", "bb", "bi", "boughtin", "buyin", "ownerbuyback"});
        add(LotStatus::pending, {"pending"});
        return table;
    }();

    const QString word = ImportSupport::headerKey(cell, false);
    if (word.isEmpty())
        return StatusWord::empty();
    const auto found = words.constFind(word);
    return found == words.cend() ? StatusWord::unknown() : StatusWord::known(*found);
}

ResultsPlan plan(const QList<QStringList>& rows, const ResultsMapping& mapping, const QList<Lot>& lots,
                 const QLocale& locale)
{
    ResultsPlan result;
    if (!mapping.lotColumn) {
        result.missing = lots;
        return result;
    }

    // Key to the first lot with it; later lots with the same key are never found.
    QHash<QString, qsizetype> index;
    index.reserve(lots.size());
    for (qsizetype i = 0; i < lots.size(); ++i) {
        if (lots[i].lotNumber.isEmpty())
            continue;
        const QString key = LotNumbers::normalize(lots[i].lotNumber);
        if (!index.contains(key))
            index.insert(key, i);
    }

    std::vector<bool> found(std::size_t(lots.size()), false);
    QSet<QString> usedKeys;
    usedKeys.reserve(index.size());

    const qsizetype first = mapping.hasHeader ? 1 : 0;
    for (qsizetype r = first; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        const int rowNumber = int(r + 1);
        const QStringView lotCell = cellAt(row, mapping.lotColumn);
        const QString key = LotNumbers::normalize(lotCell);

        if (key.isEmpty()) {
            if (!isBlank(row))
                result.problems.append({rowNumber, QString(), ResultProblem::Reason::noLotNumber()});
            continue;
        }
        const auto hit = index.constFind(key);
        if (hit == index.cend()) {
            result.problems.append({rowNumber, lotCell.toString(), ResultProblem::Reason::noSuchLot()});
            continue;
        }
        const Lot& lot = lots[*hit];
        found[std::size_t(*hit)] = true;
        if (usedKeys.contains(key)) {
            result.problems.append({rowNumber, lotCell.toString(), ResultProblem::Reason::duplicateRow()});
            continue;
        }
        usedKeys.insert(key);

        const QStringView priceCell = cellAt(row, mapping.hammerColumn);
        std::optional<Decimal> price;
        if (!priceCell.isEmpty()) {
            const std::optional<Decimal> read = Money::parse(priceCell);
            if (!read || read->isNegative()) {
                result.problems.append(
                    {rowNumber, lotCell.toString(), ResultProblem::Reason::badPrice(priceCell.toString())});
                continue;
            }
            if (!read->isZero())
                price = Money::round(*read);
        }

        const QStringView statusCell = cellAt(row, mapping.statusColumn);
        const StatusWord word = statusWord(statusCell);
        LotStatus status = LotStatus::pending;
        std::optional<Decimal> hammer;
        switch (word.kind) {
        case StatusWord::Kind::empty:
            status = price ? LotStatus::sold : LotStatus::passed;
            hammer = price;
            break;
        case StatusWord::Kind::unknown:
            result.problems.append(
                {rowNumber, lotCell.toString(), ResultProblem::Reason::unknownStatus(statusCell.toString())});
            continue;
        case StatusWord::Kind::known:
            status = word.status;
            switch (status) {
            case LotStatus::sold:
            case LotStatus::boughtBack:
                if (!price) {
                    result.problems.append(
                        {rowNumber, lotCell.toString(), ResultProblem::Reason::badPrice(priceCell.toString())});
                    continue;
                }
                hammer = price;
                break;
            case LotStatus::passed:
                hammer = price; // the high bid
                break;
            case LotStatus::withdrawn:
            case LotStatus::pending:
                break;
            }
            break;
        }
        result.matches.append({lot.id, lot.lotNumber, rowNumber, status, hammer, lot.status, lot.hammer});
    }

    for (qsizetype i = 0; i < lots.size(); ++i)
        if (!found[std::size_t(i)])
            result.missing.append(lots[i]);
    LotNumbers::sortLots(result.missing, locale);
    return result;
}

int apply(const ResultsPlan& plan, bool passMissing, Instant date, Library& library)
{
    // Id to the first lot with it, as a look-up by id finds it.
    QHash<QUuid, qsizetype> byID;
    byID.reserve(library.lots.size());
    qsizetype i = 0;
    for (const Lot& lot : library.lots) {
        if (!byID.contains(lot.id))
            byID.insert(lot.id, i);
        ++i;
    }

    int changed = 0;
    for (const ResultMatch& match : plan.matches) {
        const auto hit = byID.constFind(match.lotID);
        if (hit == byID.cend())
            continue;
        Lot lot = library.lots[*hit];
        lot.status = match.status;
        lot.hammer = match.hammer;
        if (store(library, *hit, std::move(lot), date))
            ++changed;
    }
    if (passMissing) {
        for (const Lot& missing : plan.missing) {
            if (missing.status != LotStatus::pending)
                continue;
            const auto hit = byID.constFind(missing.id);
            if (hit == byID.cend())
                continue;
            Lot lot = library.lots[*hit];
            lot.status = LotStatus::passed;
            if (store(library, *hit, std::move(lot), date))
                ++changed;
        }
    }
    return changed;
}

std::optional<Lot> recordResult(QStringView lotNumber, const QUuid& saleID, LotStatus status,
                                const std::optional<Decimal>& hammer, Instant date, Library& library,
                                const QLocale& locale)
{
    const QString key = LotNumbers::normalize(lotNumber);
    if (key.isEmpty())
        return std::nullopt;

    // Lots with the same key differ only in the text as entered, so the first
    // of them in lot-number order is the first among them alone.
    struct Candidate
    {
        QString lotNumber;
        qsizetype index;
    };
    QList<Candidate> candidates;
    qsizetype i = 0;
    for (const Lot& lot : library.lots) {
        if (lot.saleID == saleID && LotNumbers::normalize(lot.lotNumber) == key)
            candidates.append({lot.lotNumber, i});
        ++i;
    }
    if (candidates.isEmpty())
        return std::nullopt;
    LotNumbers::sortLots(candidates, locale);
    const qsizetype index = candidates.front().index;

    Lot lot = library.lots[index];
    lot.status = status;
    if (status == LotStatus::pending || status == LotStatus::withdrawn)
        lot.hammer.reset();
    else
        lot.hammer = hammer ? std::optional<Decimal>(Money::round(*hammer)) : std::nullopt;
    store(library, index, std::move(lot), date);
    return library.lots[index];
}

} // namespace ResultsImport
