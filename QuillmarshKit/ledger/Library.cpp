/*
 * Answers queries over a library's lists and turns the whole library into JSON text and back. The
 * look-ups scan in stored order; the list queries return copies, and the sorts made here are
 * stable, so ties keep the order they had. Both ways of writing go through writeLibrary: one
 * encodes everything into a single writer, the other finds each chunk's earlier text by the
 * chunk's address, encodes only the chunks it does not find, and strings the pieces together.
 * Reading dispatches on the same key table and builds each list afresh.
 */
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
    // The two field tests come first, so the engine runs only for lots that pass both. unsoldLots
    // relies on the saleID test, as it dereferences the id without checking again.
    return lot.saleID && lot.unsoldAction == UnsoldAction::undecided && Engine::outcome(lot).isUnsold();
}

QList<Lot> Library::unsoldLots(const QLocale& locale) const
{
    QList<Lot> result = kept(lots, awaitsDecision);
    // Lot-number order first, then a stable sort by sale date keeps it
    // within each date. A lot whose sale is gone sorts before every sale.
    LotNumbers::sortLots(result, locale);
    // Where sales share an id the first one gives the date, the same record that sale() finds.
    QHash<QUuid, double> saleDates;
    for (const Sale& s : sales)
        if (!saleDates.contains(s.id))
            saleDates.insert(s.id, s.date.seconds);
    // Pairs of sale date and position are sorted instead of the lots themselves. Each position
    // occurs once, so each lot is moved out of `result` once.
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
        // Among sales of one date the one created last comes first; sales equal in both stay in
        // stored order.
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
    // The collation key is built once for each consignor kept, so the sort compares plain bytes.
    // The pointers lead into `consignors`, so `keep` must not change this library.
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
    // Nine digits keep the value below 1,000,000,000. A numeric character other than 0 to 9 among
    // them leaves the code without a number. "C-0104" gives 104, "A12-7" gives 127 and
    // "C-1234567890" gives 123456789.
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
    // The 100 counts only when no code yields a number, which makes the first code C-101. Codes
    // C-7 and C-12 lead to C-13.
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

// A writing that keeps the text of each chunk of records apart, copied
// from the earlier writing when that had the chunk.
struct Reuse
{
    // `kept` is the earlier writing's table and is only read; `made` collects this writing's
    // pieces and takes its place at the end.
    const QHash<const void*, WrittenText::Piece>& kept;
    QHash<const void*, WrittenText::Piece>& made;
    Json::Writer chunkText; // one chunk's records at a time
    // Where each chunk's text goes between the bytes of the main writer.
    std::vector<std::pair<std::size_t, std::string_view>> inserts;
};

// The depth of a list's records: in the library, in the list.
constexpr std::size_t recordDepth = 2;

template <typename T>
void putList(Json::Writer& out, std::string_view key, const RecordList<T>& list, Reuse* reuse)
{
    out.key(key);
    out.beginArray();
    if (!reuse) {
        for (const T& record : list)
            record.write(out);
        out.endArray();
        return;
    }
    bool first = true;
    list.forEachChunkView([&](const typename RecordList<T>::ChunkView& chunk) {
        // The address is enough to recognise a chunk: the earlier piece still owns it, so no other
        // chunk can have taken that address.
        const void* identity = chunk.handle().get();
        QByteArray text;
        if (const auto it = reuse->kept.constFind(identity); it != reuse->kept.cend()) {
            text = it->text;
        } else {
            reuse->chunkText.restart();
            for (int i = 0; i < chunk.size(); ++i)
                chunk[i].write(reuse->chunkText);
            const std::string_view written = reuse->chunkText.written();
            text = QByteArray(written.data(), qsizetype(written.size()));
        }
        // `first` stays set when a chunk has no text, so the comma is still cut from the next
        // chunk that has some.
        if (text.isEmpty())
            return;
        // Cutting the comma shortens only this view. The stored text keeps it, for a later writing
        // in which the chunk may no longer come first.
        std::string_view piece(text.constData(), std::size_t(text.size()));
        if (first)
            piece.remove_prefix(1); // no comma before the first record
        first = false;
        // The view stays valid when `text` is moved into the table below, since moving a
        // QByteArray hands over its buffer. The offset marks where the piece belongs among the
        // main writer's bytes.
        reuse->inserts.emplace_back(out.offset(), piece);
        reuse->made.insert(identity, {chunk.handle(), std::move(text)});
    });
    if (!first)
        out.elementsWrittenElsewhere();
    out.endArray();
}

constexpr auto libraryKeys = [] {
    namespace k = libraryKey;
    return Stored::keys(k::consignors, k::defaultPremiumRate, k::defaultTerms, k::house, k::lots, k::payments,
                        k::sales, k::templates, k::version);
}();
// Stops the build when a key is out of order. writeLibrary spells out the same order by hand, so a
// new key needs its place in both.
static_assert(libraryKeys.ascending());

// An element that is not an object carries no record: it is skipped alone.
template <typename T>
void decodeList(Stored::FieldReading& f, Json::Streamed& value, RecordList<T>& list)
{
    typename RecordList<T>::Builder records;
    f.elements(value, [&](Json::Streamed& element) {
        if (!element.isObject())
            return false;
        // Each element gets a report of its own, and only its lossy flag is passed on through `f`.
        ReadReport nested;
        if constexpr (requires(T& record) { T::decode(element, record, &nested); }) {
            // Made where the list keeps it, not moved there.
            auto record = std::make_shared<T>(Stored::blank<T>());
            T::decode(element, *record, &nested);
            records.append(std::move(record));
        } else {
            records.append(std::make_shared<const T>(T::decode(element, &nested)));
        }
        if (nested.lossy)
            f.noteLossy();
        return true;
    });
    list = records.take();
}

} // namespace

namespace {

// Without `reuse`, `out` receives the whole text. With it, `out` receives everything but the
// records, whose places are noted in reuse->inserts; the members that are not lists are encoded
// anew each time.
void writeLibrary(const Library& library, Json::Writer& out, Reuse* reuse)
{
    namespace k = libraryKey;
    out.beginObject();
    putList(out, k::consignors, library.consignors, reuse);
    Stored::put(out, k::defaultPremiumRate, library.defaultPremiumRate);
    Stored::put(out, k::defaultTerms, library.defaultTerms);
    Stored::put(out, k::house, library.house);
    putList(out, k::lots, library.lots, reuse);
    putList(out, k::payments, library.payments, reuse);
    putList(out, k::sales, library.sales, reuse);
    putList(out, k::templates, library.templates, reuse);
    Stored::put(out, k::version, library.version);
    out.endObject();
}

} // namespace

void WrittenText::clear()
{
    // The views go first, since they point into the texts the other two members hold.
    m_order.clear();
    m_chunks.clear();
    m_around.clear();
}

QByteArray WrittenText::joined() const
{
    QByteArray all;
    for (const std::string_view piece : m_order)
        all.append(piece.data(), qsizetype(piece.size()));
    return all;
}

void Library::write(Json::Writer& out) const { writeLibrary(*this, out, nullptr); }

void Library::write(WrittenText& kept) const
{
    // Only chunks met in this writing land here, so replacing the old table at the end lets go of
    // those the library no longer has.
    QHash<const void*, WrittenText::Piece> made;
    made.reserve(kept.m_chunks.size());
    Reuse reuse{kept.m_chunks, made, Json::Writer(), {}};
    // Records are encoded as elements at the depth they have in the full text, so that a chunk's
    // text can be set into it unchanged.
    reuse.chunkText.enterElements(recordDepth);
    Json::Writer out(65536);
    writeLibrary(*this, out, &reuse);
    QByteArray around = out.take();

    std::vector<std::string_view> order;
    order.reserve(2 * reuse.inserts.size() + 1);
    std::size_t from = 0;
    // Adds the main writer's bytes since the last cut, or nothing where two pieces meet. With 100
    // bytes and pieces at 40, 40 and 90, the order is bytes 0 to 39, two pieces, bytes 40 to 89, a
    // piece, bytes 90 to 99.
    const auto aroundPart = [&](std::size_t to) {
        if (to > from)
            order.emplace_back(around.constData() + from, to - from);
        from = to;
    };
    for (const auto& [at, piece] : reuse.inserts) {
        aroundPart(at);
        order.push_back(piece);
    }
    aroundPart(std::size_t(around.size()));
    // The views in `order` point into the buffers of `around` and of the texts in `made`. Both are
    // moved, which leaves those buffers in place, and the three members must be replaced together.
    kept.m_order = std::move(order);
    kept.m_chunks = std::move(made);
    kept.m_around = std::move(around);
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
        // The fallbacks for house, terms and premium rate equal the initialisers in Library, so an
        // unreadable key and an absent one end in the same value. A change to one needs the other
        // changed too.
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
    // A library without a version counts as version 1, whatever currentVersion is.
    library.version = version.value_or(1);
    return library;
}
