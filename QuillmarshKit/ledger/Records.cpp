#include "QuillmarshKit/ledger/Records.h"

#include "QuillmarshKit/ledger/Hashing.h"
#include "QuillmarshKit/ledger/Text.h"
#include "QuillmarshKit/ledger/WordSearch.h"

namespace {

// The stored keys of each record, shared by its reading and its writing;
// each writer gives them in ascending byte order.
namespace consignorKey {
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

QString joined(std::initializer_list<const QString*> fields)
{
    QString text;
    bool first = true;
    for (const QString* field : fields) {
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
    const QStringView trimmedName = Text::trimSpacesAndTabs(name);
    if (!trimmedName.isEmpty())
        return trimmedName.toString();
    const QStringView trimmedCompany = Text::trimSpacesAndTabs(company);
    if (!trimmedCompany.isEmpty())
        return trimmedCompany.toString();
    return code;
}

bool Consignor::matches(QStringView query) const
{
    return WordSearch::matches(query, joined({&code, &name, &company, &email, &phone}));
}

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

Json::Value Consignor::encode() const { return Stored::encoded(*this); }

Consignor Consignor::decode(const Json::Value& value, ReadReport* report)
{
    return Stored::decoded<Consignor>(value, report);
}

Consignor Consignor::decode(Json::Node value, ReadReport* report)
{
    namespace k = consignorKey;
    const RecordReader r(value, report);
    Consignor c;
    c.id = r.uuid(k::id);
    c.code = r.text(k::code);
    c.name = r.text(k::name);
    c.company = r.text(k::company);
    c.email = r.text(k::email);
    c.phone = r.text(k::phone);
    c.address = r.text(k::address);
    c.notes = r.text(k::notes);
    c.terms = r.record(k::terms, ContractTerms::standard());
    c.contractDate = r.optionalDate(k::contractDate);
    c.created = r.date(k::created);
    return c;
}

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

Json::Value Sale::encode() const { return Stored::encoded(*this); }

Sale Sale::decode(const Json::Value& value, ReadReport* report) { return Stored::decoded<Sale>(value, report); }

Sale Sale::decode(Json::Node value, ReadReport* report)
{
    namespace k = saleKey;
    const RecordReader r(value, report);
    Sale s;
    s.id = r.uuid(k::id);
    s.name = r.text(k::name);
    s.date = r.date(k::date);
    s.venue = r.text(k::venue);
    s.premiumRate = r.money(k::premiumRate, Decimal(0));
    s.status = r.enumeration(k::status, Status::cataloging);
    s.notes = r.text(k::notes);
    s.created = r.date(k::created, s.date);
    return s;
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

Json::Value Lot::encode() const { return Stored::encoded(*this); }

namespace {

// An element that names no photo is skipped alone, so one bad entry never
// costs the lot its other photos.
QList<QUuid> decodePhotos(const RecordReader& r)
{
    QList<QUuid> photos;
    const Json::Node list = r.value(lotKey::photos);
    if (!list)
        return photos;
    if (!list.isArray()) {
        r.noteLossy();
        return photos;
    }
    photos.reserve(qsizetype(list.size()));
    for (const Json::Node element : list) {
        const auto id = element.isString() ? Stored::uuidFromText(element.text()) : std::nullopt;
        if (id)
            photos.append(*id);
        else
            r.noteLossy();
    }
    return photos;
}

} // namespace

Lot Lot::decode(const Json::Value& value, ReadReport* report) { return Stored::decoded<Lot>(value, report); }

Lot Lot::decode(Json::Node value, ReadReport* report)
{
    namespace k = lotKey;
    const RecordReader r(value, report);
    Lot lot;
    lot.id = r.uuid(k::id);
    lot.saleID = r.optionalUuid(k::saleID);
    lot.consignorID = r.optionalUuid(k::consignorID);
    lot.lotNumber = r.text(k::lotNumber);
    lot.title = r.text(k::title);
    lot.description = r.text(k::description);
    lot.condition = r.text(k::condition);
    lot.category = r.text(k::category);
    lot.quantity = std::max(1LL, r.integer(k::quantity).value_or(1));
    lot.lowEstimate = r.money(k::lowEstimate);
    lot.highEstimate = r.money(k::highEstimate);
    lot.startPrice = r.money(k::startPrice);
    lot.reserve = r.money(k::reserve);
    lot.height = r.money(k::height);
    lot.width = r.money(k::width);
    lot.depth = r.money(k::depth);
    lot.dimensionUnit = r.text(k::dimensionUnit, QStringLiteral("in"));
    lot.weight = r.money(k::weight);
    lot.weightUnit = r.text(k::weightUnit, QStringLiteral("lb"));
    lot.photos = decodePhotos(r);
    lot.status = r.enumeration(k::status, LotStatus::pending);
    lot.hammer = r.money(k::hammer);
    lot.commissionOverride = r.money(k::commissionOverride);
    lot.shippingCharge = r.money(k::shippingCharge, Decimal(0));
    lot.otherCharge = r.money(k::otherCharge, Decimal(0));
    lot.otherChargeLabel = r.text(k::otherChargeLabel);
    lot.unsoldAction = r.enumeration(k::unsoldAction, UnsoldAction::undecided);
    lot.relistedTo = r.optionalUuid(k::relistedTo);
    lot.relistedFrom = r.optionalUuid(k::relistedFrom);
    lot.receivedDate = r.optionalDate(k::receivedDate);
    lot.notes = r.text(k::notes);
    lot.created = r.date(k::created);
    lot.modified = r.date(k::modified, lot.created);
    return lot;
}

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

Json::Value Payment::encode() const { return Stored::encoded(*this); }

Payment Payment::decode(const Json::Value& value, ReadReport* report)
{
    return Stored::decoded<Payment>(value, report);
}

Payment Payment::decode(Json::Node value, ReadReport* report)
{
    namespace k = paymentKey;
    const RecordReader r(value, report);
    Payment p;
    p.id = r.uuid(k::id);
    p.consignorID = r.uuid(k::consignorID); // a fresh id names no consignor
    p.saleID = r.optionalUuid(k::saleID);
    p.date = r.date(k::date);
    p.amount = r.money(k::amount, Decimal(0));
    p.method = r.enumeration(k::method, Method::check);
    p.reference = r.text(k::reference);
    p.note = r.text(k::note);
    return p;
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

Json::Value HouseProfile::encode() const { return Stored::encoded(*this); }

HouseProfile HouseProfile::decode(const Json::Value& value, ReadReport* report)
{
    return Stored::decoded<HouseProfile>(value, report);
}

HouseProfile HouseProfile::decode(Json::Node value, ReadReport* report)
{
    namespace k = houseKey;
    const RecordReader r(value, report);
    HouseProfile h;
    h.name = r.text(k::name);
    h.address = r.text(k::address);
    h.phone = r.text(k::phone);
    h.email = r.text(k::email);
    h.website = r.text(k::website);
    h.statementNote = r.text(k::statementNote);
    h.currencyCode = r.text(k::currencyCode, QStringLiteral("USD"));
    return h;
}

std::size_t HouseProfile::hash() const
{
    return Hashing::fields(name, address, phone, email, website, statementNote, currencyCode);
}
