/*
 * Writes the consignor, sale, lot, payment and house records as JSON objects, reads them back, and
 * builds their hashes and the text that searches run over. The key names tie both directions
 * together: a writer puts fields out under them, and a reader turns each into its index in the key
 * table and switches on that index to reach the matching field. Fallbacks that depend on another
 * field wait until the whole object has been read. A new stored field therefore needs a key name,
 * a table entry, a put in the right place, a case in the reader and an argument in the hash.
 */
#include "QuillmarshKit/ledger/Records.h"

#include "QuillmarshKit/ledger/Hashing.h"
#include "QuillmarshKit/ledger/Text.h"
#include "QuillmarshKit/ledger/WordSearch.h"

#include <QVarLengthArray>

namespace {

// The stored keys of each record, shared by its reading and its writing;
// each writer gives them in ascending byte order.
namespace consignorKey {
// Writing and reading share these constants, so changing a string changes both at once, but text
// already stored still carries the old key and would no longer match it.
constexpr std::string_view address = "address", code = "code", company = "company", contractDate = "contractDate",
                           created = "created", email = "email", id = "id", name = "name", notes = "notes",
                           phone = "phone", terms = "terms";
}
namespace saleKey {
constexpr std::string_view created = "created", date = "date", id = "id", name = "name", notes = "notes",
                           premiumRate = "premiumRate", status = "status", venue = "venue";
}
namespace lotKey {
constexpr std::string_view category = "category", commissionOverride = "commissionOverride",
                           condition = "condition", consignorID = "consignorID", created = "created",
                           depth = "depth", description = "description", dimensionUnit = "dimensionUnit",
                           hammer = "hammer", height = "height", highEstimate = "highEstimate", id = "id",
                           lotNumber = "lotNumber", lowEstimate = "lowEstimate", modified = "modified",
                           notes = "notes", otherCharge = "otherCharge", otherChargeLabel = "otherChargeLabel",
                           photos = "photos", quantity = "quantity", receivedDate = "receivedDate",
                           relistedFrom = "relistedFrom", relistedTo = "relistedTo", reserve = "reserve",
                           saleID = "saleID", shippingCharge = "shippingCharge", startPrice = "startPrice",
                           status = "status", title = "title", unsoldAction = "unsoldAction", weight = "weight",
                           weightUnit = "weightUnit", width = "width";
}
namespace paymentKey {
constexpr std::string_view amount = "amount", consignorID = "consignorID", date = "date", id = "id",
                           method = "method", note = "note", reference = "reference", saleID = "saleID";
}
namespace houseKey {
constexpr std::string_view address = "address", currencyCode = "currencyCode", email = "email", name = "name",
                           phone = "phone", statementNote = "statementNote", website = "website";
}

// The lambda gives the alias k a scope of its own, so every table can use the same short name. It
// is called on the spot while compiling, which keeps the table usable in case labels and in the
// assertion below.
constexpr auto consignorKeys = [] {
    namespace k = consignorKey;
    return Stored::keys(k::address, k::code, k::company, k::contractDate, k::created, k::email, k::id, k::name,
                        k::notes, k::phone, k::terms);
}();
constexpr auto saleKeys = [] {
    namespace k = saleKey;
    return Stored::keys(k::created, k::date, k::id, k::name, k::notes, k::premiumRate, k::status, k::venue);
}();
constexpr auto lotKeys = [] {
    namespace k = lotKey;
    return Stored::keys(k::category, k::commissionOverride, k::condition, k::consignorID, k::created, k::depth,
                        k::description, k::dimensionUnit, k::hammer, k::height, k::highEstimate, k::id,
                        k::lotNumber, k::lowEstimate, k::modified, k::notes, k::otherCharge, k::otherChargeLabel,
                        k::photos, k::quantity, k::receivedDate, k::relistedFrom, k::relistedTo, k::reserve,
                        k::saleID, k::shippingCharge, k::startPrice, k::status, k::title, k::unsoldAction,
                        k::weight, k::weightUnit, k::width);
}();
constexpr auto paymentKeys = [] {
    namespace k = paymentKey;
    return Stored::keys(k::amount, k::consignorID, k::date, k::id, k::method, k::note, k::reference, k::saleID);
}();
constexpr auto houseKeys = [] {
    namespace k = houseKey;
    return Stored::keys(k::address, k::currencyCode, k::email, k::name, k::phone, k::statementNote, k::website);
}();
// Stops the build when a table is out of order. Order is by bytes, so "commissionOverride" comes
// before "condition" (m before n), "otherCharge" before the longer "otherChargeLabel", and
// "relistedFrom" before "relistedTo" (F before T). Only the tables are checked here; the order of
// the put calls in each writer has to be kept in step by hand.
static_assert(consignorKeys.ascending() && saleKeys.ascending() && lotKeys.ascending() && paymentKeys.ascending()
              && houseKeys.ascending());

// Puts a line break between fields so that the end of one does not run into the start of the next:
// code "12" and name "Ann" give "12" and "Ann" on separate lines, not "12Ann". The pointers save
// copying the strings into the list, and each is dereferenced untested, so none may be null.
QString joined(std::initializer_list<const QString*> fields)
{
    QString text;
    bool first = true;
    for (const QString* field : fields) {
        // A flag is used instead of testing whether text is empty, because the first field may
        // itself be empty. Fields "" and "Lamp" still give a line break followed by "Lamp", so
        // each field keeps its own line.
        if (!first)
            text += u'\n';
        first = false;
        text += *field;
    }
    return text;
}

} // namespace

// Consignor

QString Consignor::displayName() const
{
    // The name wins, then the company, then the code. A name of two spaces with company " Acme "
    // gives "Acme", since a field holding only spaces and tabs counts as empty.
    const QStringView trimmedName = Text::trimSpacesAndTabs(name);
    if (!trimmedName.isEmpty())
        return trimmedName.toString();
    const QStringView trimmedCompany = Text::trimSpacesAndTabs(company);
    if (!trimmedCompany.isEmpty())
        return trimmedCompany.toString();
    // The last resort is returned as it stands, untrimmed, so the result is empty when the code is
    // empty too. Callers can't rely on getting visible text.
    return code;
}

// The search text is built anew on each call, so an edit to a field is found at once, at the price
// of a new string for every record tested. The temporary string lives until the call returns.
bool Consignor::matches(QStringView query) const
{
    return WordSearch::matches(query, searchText());
}

// Address, notes and terms are left out, so words that occur only there do not find the consignor.
QString Consignor::searchText() const { return joined({&code, &name, &company, &email, &phone}); }

// The put calls must follow the order of consignorKeys. A new key "fax", for instance, would go
// between email and id, both here and in the table.
void Consignor::write(Json::Writer& out) const
{
    namespace k = consignorKey;
    out.beginObject();
    Stored::put(out, k::address, address);
    Stored::put(out, k::code, code);
    Stored::put(out, k::company, company);
    Stored::put(out, k::contractDate, contractDate);
    Stored::put(out, k::created, created);
    Stored::put(out, k::email, email);
    Stored::put(out, k::id, id);
    Stored::put(out, k::name, name);
    Stored::put(out, k::notes, notes);
    Stored::put(out, k::phone, phone);
    Stored::put(out, k::terms, terms);
    out.endObject();
}

Consignor Consignor::decode(Json::Streamed& value, ReadReport* report) { return Stored::readBlank<Consignor>(value, report); }

// Fills a record the caller already holds. Values are written straight into it as the fields are
// met, not collected first and copied over at the end.
void Consignor::decode(Json::Streamed& value, Consignor& c, ReadReport* report)
{
    namespace k = consignorKey;
    // The reference is constexpr as well, which lets keys[...] stand as a case label. It can be so
    // because the table has static storage.
    constexpr const auto& keys = consignorKeys;
    Stored::Fields f(value, keys, report);
    f.read([&](std::size_t key, Json::Streamed& v) {
        // The labels are worked out from the key names, so the cases may stand in any order. There
        // is no default branch: a key added to the table without a case here would still compile,
        // and its field would be left unset by this switch.
        switch (key) {
        case keys[k::id]: f.uuid(v, c.id); break;
        case keys[k::code]: f.text(v, c.code); break;
        case keys[k::name]: f.text(v, c.name); break;
        case keys[k::company]: f.text(v, c.company); break;
        case keys[k::email]: f.text(v, c.email); break;
        case keys[k::phone]: f.text(v, c.phone); break;
        case keys[k::address]: f.text(v, c.address); break;
        case keys[k::notes]: f.text(v, c.notes); break;
        // The terms are a nested record with fields of their own, so they go through f.record,
        // with the standard contract terms handed over as the default.
        case keys[k::terms]: f.record(v, c.terms, ContractTerms::standard()); break;
        case keys[k::contractDate]: f.date(v, c.contractDate); break;
        case keys[k::created]: f.date(v, c.created); break;
        }
    });
}

// Every stored field takes part, so editing any of them can change the hash. A consignor used as a
// key in a hashed container must not be altered while it is in there.
std::size_t Consignor::hash() const
{
    return Hashing::fields(id, code, name, company, email, phone, address, notes, terms, contractDate, created);
}

// Sale

void Sale::write(Json::Writer& out) const
{
    namespace k = saleKey;
    out.beginObject();
    Stored::put(out, k::created, created);
    Stored::put(out, k::date, date);
    Stored::put(out, k::id, id);
    Stored::put(out, k::name, name);
    Stored::put(out, k::notes, notes);
    Stored::put(out, k::premiumRate, premiumRate);
    Stored::put(out, k::status, status);
    Stored::put(out, k::venue, venue);
    out.endObject();
}

Sale Sale::decode(Json::Streamed& value, ReadReport* report) { return Stored::readBlank<Sale>(value, report); }

void Sale::decode(Json::Streamed& value, Sale& s, ReadReport* report)
{
    namespace k = saleKey;
    constexpr const auto& keys = saleKeys;
    Stored::Fields f(value, keys, report);
    f.read([&](std::size_t key, Json::Streamed& v) {
        switch (key) {
        case keys[k::id]: f.uuid(v, s.id); break;
        case keys[k::name]: f.text(v, s.name); break;
        case keys[k::date]: f.date(v, s.date); break;
        case keys[k::venue]: f.text(v, s.venue); break;
        // The rate is read with the same decimal reader as the money amounts, with zero as its
        // default.
        case keys[k::premiumRate]: f.money(v, s.premiumRate, Decimal(0)); break;
        case keys[k::status]: f.enumeration(v, s.status, Status::cataloging); break;
        case keys[k::notes]: f.text(v, s.notes); break;
        case keys[k::created]: f.date(v, s.created); break;
        }
    });
    // This has to wait until the read is done. In ascending order "created" comes before "date",
    // so while the created key is being handled the date may not have been read yet. A sale dated
    // 3 May with no created value ends up with 3 May in both fields.
    if (!f.has(keys[k::created]))
        s.created = s.date;
}

std::size_t Sale::hash() const { return Hashing::fields(id, name, date, venue, premiumRate, status, notes, created); }

// Lot

Lot Lot::made(Instant moment)
{
    Lot lot;
    lot.created = moment;
    lot.modified = moment;
    return lot;
}

bool Lot::matches(QStringView query) const { return WordSearch::matches(query, searchText()); }

// Unlike the consignor's text, this one includes the notes. Prices, measurements and the label of
// the other charge are not searched.
QString Lot::searchText() const { return joined({&lotNumber, &title, &description, &condition, &category, &notes}); }

void Lot::write(Json::Writer& out) const
{
    namespace k = lotKey;
    out.beginObject();
    Stored::put(out, k::category, category);
    Stored::put(out, k::commissionOverride, commissionOverride);
    Stored::put(out, k::condition, condition);
    Stored::put(out, k::consignorID, consignorID);
    Stored::put(out, k::created, created);
    Stored::put(out, k::depth, depth);
    Stored::put(out, k::description, description);
    Stored::put(out, k::dimensionUnit, dimensionUnit);
    Stored::put(out, k::hammer, hammer);
    Stored::put(out, k::height, height);
    Stored::put(out, k::highEstimate, highEstimate);
    Stored::put(out, k::id, id);
    Stored::put(out, k::lotNumber, lotNumber);
    Stored::put(out, k::lowEstimate, lowEstimate);
    Stored::put(out, k::modified, modified);
    Stored::put(out, k::notes, notes);
    Stored::put(out, k::otherCharge, otherCharge);
    Stored::put(out, k::otherChargeLabel, otherChargeLabel);
    // The photo list is written out by hand, as an array of ids in list order. An empty list still
    // gives the key with an empty array. The block must stay between otherChargeLabel and quantity
    // to keep the keys ascending.
    out.key(k::photos);
    out.beginArray();
    for (const QUuid& photo : photos)
        Stored::uuid(out, photo);
    out.endArray();
    Stored::put(out, k::quantity, quantity);
    Stored::put(out, k::receivedDate, receivedDate);
    Stored::put(out, k::relistedFrom, relistedFrom);
    Stored::put(out, k::relistedTo, relistedTo);
    Stored::put(out, k::reserve, reserve);
    Stored::put(out, k::saleID, saleID);
    Stored::put(out, k::shippingCharge, shippingCharge);
    Stored::put(out, k::startPrice, startPrice);
    Stored::put(out, k::status, status);
    Stored::put(out, k::title, title);
    Stored::put(out, k::unsoldAction, unsoldAction);
    Stored::put(out, k::weight, weight);
    Stored::put(out, k::weightUnit, weightUnit);
    Stored::put(out, k::width, width);
    out.endObject();
}

namespace {

// An element that names no photo is skipped alone, so one bad entry never
// costs the lot its other photos.
// The ids are gathered first so the list is made once at its size.
void decodePhotos(Stored::FieldReading& f, Json::Streamed& value, QList<QUuid>& photos)
{
    // Up to sixteen ids are held without a heap allocation; a longer list moves to the heap and
    // works the same way.
    QVarLengthArray<QUuid, 16> found;
    f.elements(value, [&](Json::Streamed& element) {
        // The type is tested before the text is asked for. An element such as the number 7 never
        // reaches uuidFromText: it yields no id, nothing is appended, and the lambda returns false
        // for it.
        const auto id = element.isString() ? Stored::uuidFromText(element.utf8()) : std::nullopt;
        if (id)
            found.append(*id);
        return bool(id);
    });
    // Replaces whatever the list held before instead of adding to it. Order and repeated ids are
    // kept as found, and if no id was found the list ends up empty.
    photos = QList<QUuid>(found.begin(), found.end());
}

} // namespace

Lot Lot::decode(Json::Streamed& value, ReadReport* report) { return Stored::readBlank<Lot>(value, report); }

void Lot::decode(Json::Streamed& value, Lot& lot, ReadReport* report)
{
    namespace k = lotKey;
    constexpr const auto& keys = lotKeys;
    Stored::Fields f(value, keys, report);
    // Held apart from the lot so that a quantity that was never read can be told from one that
    // was; the lot's own field is set once, after the read.
    std::optional<long long> quantity;
    f.read([&](std::size_t key, Json::Streamed& v) {
        switch (key) {
        case keys[k::id]: f.uuid(v, lot.id); break;
        case keys[k::saleID]: f.uuid(v, lot.saleID); break;
        case keys[k::consignorID]: f.uuid(v, lot.consignorID); break;
        case keys[k::lotNumber]: f.text(v, lot.lotNumber); break;
        case keys[k::title]: f.text(v, lot.title); break;
        case keys[k::description]: f.text(v, lot.description); break;
        case keys[k::condition]: f.text(v, lot.condition); break;
        case keys[k::category]: f.text(v, lot.category); break;
        case keys[k::quantity]: f.integer(v, quantity); break;
        // The estimates, start price, reserve, measurements, hammer and commission override are
        // read without a default argument, whereas the shipping and other charges below pass zero.
        case keys[k::lowEstimate]: f.money(v, lot.lowEstimate); break;
        case keys[k::highEstimate]: f.money(v, lot.highEstimate); break;
        case keys[k::startPrice]: f.money(v, lot.startPrice); break;
        case keys[k::reserve]: f.money(v, lot.reserve); break;
        case keys[k::height]: f.money(v, lot.height); break;
        case keys[k::width]: f.money(v, lot.width); break;
        case keys[k::depth]: f.money(v, lot.depth); break;
        // The default unit is "in" here and "lb" for the weight. Changing either would alter the
        // meaning of measurements that rely on the default.
        case keys[k::dimensionUnit]: f.text(v, lot.dimensionUnit, QStringLiteral("in")); break;
        case keys[k::weight]: f.money(v, lot.weight); break;
        case keys[k::weightUnit]: f.text(v, lot.weightUnit, QStringLiteral("lb")); break;
        case keys[k::photos]: decodePhotos(f, v, lot.photos); break;
        case keys[k::status]: f.enumeration(v, lot.status, LotStatus::pending); break;
        case keys[k::hammer]: f.money(v, lot.hammer); break;
        case keys[k::commissionOverride]: f.money(v, lot.commissionOverride); break;
        case keys[k::shippingCharge]: f.money(v, lot.shippingCharge, Decimal(0)); break;
        case keys[k::otherCharge]: f.money(v, lot.otherCharge, Decimal(0)); break;
        case keys[k::otherChargeLabel]: f.text(v, lot.otherChargeLabel); break;
        case keys[k::unsoldAction]: f.enumeration(v, lot.unsoldAction, UnsoldAction::undecided); break;
        case keys[k::relistedTo]: f.uuid(v, lot.relistedTo); break;
        case keys[k::relistedFrom]: f.uuid(v, lot.relistedFrom); break;
        case keys[k::receivedDate]: f.date(v, lot.receivedDate); break;
        case keys[k::notes]: f.text(v, lot.notes); break;
        case keys[k::created]: f.date(v, lot.created); break;
        case keys[k::modified]: f.date(v, lot.modified); break;
        }
    });
    // Keeps the quantity at one or more: a missing value, 0 and -3 all become 1, while 5 stays 5.
    // The literal is 1LL because std::max needs both arguments to have the same type. The
    // assignment runs on every read, so a quantity already in the lot never survives.
    lot.quantity = std::max(1LL, quantity.value_or(1));
    // Runs after the read so that created is final whichever of the two keys came first. A lot
    // without a modified value then counts as last changed when it was created.
    if (!f.has(keys[k::modified]))
        lot.modified = lot.created;
}

// The fields are hashed in two groups, and the second result is folded into seed, which combine
// updates in place. Dropping that step would leave the units, status, charges, photos and dates
// out of the hash. A new field may join either group.
std::size_t Lot::hash() const
{
    std::size_t seed = Hashing::fields(id, saleID, consignorID, lotNumber, title, description, condition, category,
                                       quantity, lowEstimate, highEstimate, startPrice, reserve, height, width, depth);
    Hashing::combine(seed, Hashing::fields(dimensionUnit, weight, weightUnit, photos, status, hammer,
                                           commissionOverride, shippingCharge, otherCharge, otherChargeLabel,
                                           unsoldAction, relistedTo, relistedFrom, receivedDate, notes, created,
                                           modified));
    return seed;
}

// Payment

void Payment::write(Json::Writer& out) const
{
    namespace k = paymentKey;
    // The same ordering rule holds here: a key such as "payee" would belong between note and
    // reference.
    out.beginObject();
    Stored::put(out, k::amount, amount);
    Stored::put(out, k::consignorID, consignorID);
    Stored::put(out, k::date, date);
    Stored::put(out, k::id, id);
    Stored::put(out, k::method, method);
    Stored::put(out, k::note, note);
    Stored::put(out, k::reference, reference);
    Stored::put(out, k::saleID, saleID);
    out.endObject();
}

Payment Payment::decode(Json::Streamed& value, ReadReport* report) { return Stored::readBlank<Payment>(value, report); }

void Payment::decode(Json::Streamed& value, Payment& p, ReadReport* report)
{
    namespace k = paymentKey;
    constexpr const auto& keys = paymentKeys;
    Stored::Fields f(value, keys, report);
    f.read([&](std::size_t key, Json::Streamed& v) {
        switch (key) {
        case keys[k::id]: f.uuid(v, p.id); break;
        case keys[k::consignorID]: f.uuid(v, p.consignorID); break; // a fresh id names no consignor
        case keys[k::saleID]: f.uuid(v, p.saleID); break;
        case keys[k::date]: f.date(v, p.date); break;
        // Zero as the default means that a payment without an amount leaves any total it is added
        // to unchanged.
        case keys[k::amount]: f.money(v, p.amount, Decimal(0)); break;
        case keys[k::method]: f.enumeration(v, p.method, Method::check); break;
        case keys[k::reference]: f.text(v, p.reference); break;
        case keys[k::note]: f.text(v, p.note); break;
        }
    });
}

std::size_t Payment::hash() const
{
    return Hashing::fields(id, consignorID, saleID, date, amount, method, reference, note);
}

// HouseProfile

void HouseProfile::write(Json::Writer& out) const
{
    namespace k = houseKey;
    out.beginObject();
    Stored::put(out, k::address, address);
    Stored::put(out, k::currencyCode, currencyCode);
    Stored::put(out, k::email, email);
    Stored::put(out, k::name, name);
    Stored::put(out, k::phone, phone);
    Stored::put(out, k::statementNote, statementNote);
    Stored::put(out, k::website, website);
    out.endObject();
}

// The profile is built in a local and returned, with no overload here that fills an existing one.
// A field whose case never runs is not touched by the switch.
HouseProfile HouseProfile::decode(Json::Streamed& value, ReadReport* report)
{
    namespace k = houseKey;
    constexpr const auto& keys = houseKeys;
    Stored::Fields f(value, keys, report);
    HouseProfile h;
    f.read([&](std::size_t key, Json::Streamed& v) {
        switch (key) {
        case keys[k::name]: f.text(v, h.name); break;
        case keys[k::address]: f.text(v, h.address); break;
        case keys[k::phone]: f.text(v, h.phone); break;
        case keys[k::email]: f.text(v, h.email); break;
        case keys[k::website]: f.text(v, h.website); break;
        case keys[k::statementNote]: f.text(v, h.statementNote); break;
        // The currency is the one field here with an explicit default, "USD"; the other texts are
        // read without one.
        case keys[k::currencyCode]: f.text(v, h.currencyCode, QStringLiteral("USD")); break;
        }
    });
    return h;
}

// The arguments follow an order of their own, not that of the key table. That does no harm,
// because every profile is hashed through this one list and equal fields thus go in the same way.
std::size_t HouseProfile::hash() const
{
    return Hashing::fields(name, address, phone, email, website, statementNote, currencyCode);
}
