#include "QuillmarshKit/ledger/Library.h"

#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/FileNameOrder.h"
#include "QuillmarshKit/ledger/LotNumbers.h"
#include "QuillmarshKit/ledger/SaleLots.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

template <typename T>
const T* findByID(const RecordList<T>& list, const std::optional<QUuid>& id)
{
    if (!id)
        return nullptr;
    return list.firstWhere([&](const T& record) { return record.id == *id; });
}

template <typename T, typename Predicate>
QList<T> kept(const RecordList<T>& list, Predicate predicate)
{
    QList<T> result;
    for (const T& record : list)
        if (predicate(record))
            result.append(record);
    return result;
}

} // namespace

const Lot* Library::lot(const std::optional<QUuid>& id) const { return findByID(lots, id); }
const Sale* Library::sale(const std::optional<QUuid>& id) const { return findByID(sales, id); }
const Consignor* Library::consignor(const std::optional<QUuid>& id) const { return findByID(consignors, id); }

QList<Lot> Library::lotsInSale(const QUuid& saleID, const QLocale& locale) const
{
    // Put in order as references, so each of the sale's lots is copied once,
    // into its place.
    SaleLots::Refs inSale = SaleLots::lotsOf(lots, saleID);
    SaleLots::sortByLotNumber(inSale, locale);
    QList<Lot> result;
    result.reserve(qsizetype(inSale.size()));
    for (const Lot* lot : inSale)
        result.append(*lot);
    return result;
}

QList<Lot> Library::intakeLots() const
{
    QList<Lot> result = kept(lots, [](const Lot& lot) { return !lot.saleID; });
    std::stable_sort(result.begin(), result.end(), [](const Lot& a, const Lot& b) { return a.created > b.created; });
    return result;
}

QList<Lot> Library::lotsOfConsignor(const QUuid& consignorID) const
{
    return kept(lots, [&](const Lot& lot) { return lot.consignorID == consignorID; });
}

bool Library::awaitsDecision(const Lot& lot)
{
    return lot.saleID && lot.unsoldAction == UnsoldAction::undecided && Engine::outcome(lot).isUnsold();
}

QList<Lot> Library::unsoldLots(const QLocale& locale) const
{
    QList<Lot> result = kept(lots, awaitsDecision);
    // Lot-number order first, then a stable sort by sale date keeps it
    // within each date. A lot whose sale is gone sorts before every sale.
    LotNumbers::sortLots(result, locale);
    QHash<QUuid, double> saleDates;
    for (const Sale& s : sales)
        if (!saleDates.contains(s.id))
            saleDates.insert(s.id, s.date.seconds);
    std::vector<std::pair<double, qsizetype>> order;
    order.reserve(std::size_t(result.size()));
    for (qsizetype i = 0; i < result.size(); ++i)
        order.emplace_back(saleDates.value(*result[i].saleID, std::numeric_limits<double>::lowest()), i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Lot> sorted;
    sorted.reserve(result.size());
    for (const auto& entry : order)
        sorted.append(std::move(result[entry.second]));
    return sorted;
}

QList<Sale> Library::sortedSales() const
{
    QList<Sale> result = sales.toList();
    std::stable_sort(result.begin(), result.end(), [](const Sale& a, const Sale& b) {
        if (a.date != b.date)
            return a.date > b.date;
        return a.created > b.created;
    });
    return result;
}

QList<Consignor> Library::sortedConsignors(const QLocale& locale) const
{
    return sortedConsignorsWhere([](const Consignor&) { return true; }, locale);
}

QList<Consignor> Library::sortedConsignorsWhere(const std::function<bool(const Consignor&)>& keep,
                                                const QLocale& locale) const
{
    // Filtering before the stable sort gives the same list as filtering after it.
    std::vector<std::pair<QByteArray, const Consignor*>> keys;
    keys.reserve(std::size_t(consignors.size()));
    for (const Consignor& consignor : consignors)
        if (keep(consignor))
            keys.emplace_back(FileNameOrder::sortKey(consignor.displayName(), locale), &consignor);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Consignor> result;
    result.reserve(qsizetype(keys.size()));
    for (const auto& key : keys)
        result.append(*key.second);
    return result;
}

QSet<QUuid> Library::allPhotoIDs() const
{
    QSet<QUuid> ids;
    for (const Lot& lot : lots)
        for (const QUuid& photo : lot.photos)
            ids.insert(photo);
    return ids;
}

bool Library::isEmpty() const { return consignors.isEmpty() && sales.isEmpty() && lots.isEmpty(); }

namespace {

// The number in a code: its numeric characters (of any script), the first
// nine of them read as an ASCII decimal integer.
std::optional<long long> codeNumber(const QString& code)
{
    QList<char32_t> numeric;
    for (char32_t c : code.toUcs4())
        if (u_getIntPropertyValue(UChar32(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE)
            numeric.append(c);
    if (numeric.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(numeric.size(), 9); ++i) {
        if (numeric[i] < U'0' || numeric[i] > U'9')
            return std::nullopt;
        value = value * 10 + (numeric[i] - U'0');
    }
    return value;
}

} // namespace

QString Library::nextConsignorCode() const
{
    std::optional<long long> largest;
    for (const Consignor& c : consignors)
        if (const auto n = codeNumber(c.code))
            largest = std::max(largest.value_or(*n), *n);
    return QStringLiteral("C-") + QString::number(largest.value_or(100) + 1);
}

QList<ExportTemplate> Library::allTemplates() const
{
    QList<ExportTemplate> result;
    for (const ExportTemplate& t : ExportTemplate::builtIns())
        result.append(t);
    for (const ExportTemplate& t : templates)
        result.append(t);
    return result;
}

namespace {

// The stored keys of a library, shared by its reading and its writing, and
// written in ascending byte order.
namespace libraryKey {
constexpr std::string_view consignors = "consignors", defaultPremiumRate = "defaultPremiumRate",
                           defaultTerms = "defaultTerms", house = "house", lots = "lots", payments = "payments",
                           sales = "sales", templates = "templates", version = "version";
}

template <typename List>
void putList(Json::Writer& out, std::string_view key, const List& list)
{
    out.key(key);
    out.beginArray();
    for (const auto& record : list)
        record.write(out);
    out.endArray();
}

constexpr auto libraryKeys = [] {
    namespace k = libraryKey;
    return Stored::keys(k::consignors, k::defaultPremiumRate, k::defaultTerms, k::house, k::lots, k::payments,
                        k::sales, k::templates, k::version);
}();
static_assert(libraryKeys.ascending());

// An element that is not an object carries no record: it is skipped alone.
template <typename T>
void decodeList(Stored::FieldReading& f, Json::Streamed& value, RecordList<T>& list)
{
    list.clear();
    f.elements(value, [&](Json::Streamed& element) {
        if (!element.isObject())
            return false;
        ReadReport nested;
        if constexpr (requires(T& record) { T::decode(element, record, &nested); }) {
            // Made where the list keeps it, not moved there.
            auto record = std::make_shared<T>(Stored::blank<T>());
            T::decode(element, *record, &nested);
            list.append(std::shared_ptr<const T>(std::move(record)));
        } else {
            list.append(T::decode(element, &nested));
        }
        if (nested.lossy)
            f.noteLossy();
        return true;
    });
}

} // namespace

void Library::write(Json::Writer& out) const
{
    namespace k = libraryKey;
    out.beginObject();
    putList(out, k::consignors, consignors);
    Stored::put(out, k::defaultPremiumRate, defaultPremiumRate);
    Stored::put(out, k::defaultTerms, defaultTerms);
    Stored::put(out, k::house, house);
    putList(out, k::lots, lots);
    putList(out, k::payments, payments);
    putList(out, k::sales, sales);
    putList(out, k::templates, templates);
    Stored::put(out, k::version, version);
    out.endObject();
}

Library Library::decode(Json::Streamed& value, ReadReport* report, std::string* versionNumber)
{
    namespace k = libraryKey;
    constexpr const auto& keys = libraryKeys;
    Stored::Fields f(value, keys, report);
    Library library;
    std::optional<long long> version;
    f.read([&](std::size_t key, Json::Streamed& v) {
        switch (key) {
        case keys[k::version]:
            f.integer(v, version);
            if (versionNumber)
                *versionNumber = v.number();
            break;
        case keys[k::house]: f.record(v, library.house, HouseProfile{}); break;
        case keys[k::defaultTerms]: f.record(v, library.defaultTerms, ContractTerms::standard()); break;
        case keys[k::defaultPremiumRate]: f.money(v, library.defaultPremiumRate, Decimal(20)); break;
        case keys[k::consignors]: decodeList(f, v, library.consignors); break;
        case keys[k::sales]: decodeList(f, v, library.sales); break;
        case keys[k::lots]: decodeList(f, v, library.lots); break;
        case keys[k::payments]: decodeList(f, v, library.payments); break;
        case keys[k::templates]: decodeList(f, v, library.templates); break;
        }
    });
    library.version = version.value_or(1);
    return library;
}
