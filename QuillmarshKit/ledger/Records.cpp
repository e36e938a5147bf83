#include "QuillmarshKit/ledger/Records.h"

#include "QuillmarshKit/ledger/Hashing.h"
#include "QuillmarshKit/ledger/Text.h"
#include "QuillmarshKit/ledger/WordSearch.h"

namespace {

void putOptional(Json::Value& o, const char* key, const std::optional<QUuid>& v)
{
    if (v)
        o.insert(key, Stored::uuid(*v));
}
void putOptional(Json::Value& o, const char* key, const std::optional<Decimal>& v)
{
    if (v)
        o.insert(key, Stored::decimal(*v));
}
void putOptional(Json::Value& o, const char* key, const std::optional<Instant>& v)
{
    if (v)
        o.insert(key, Stored::date(*v));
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

Json::Value Consignor::encode() const
{
    Json::Value o = Json::Value::object();
    o.insert("id", Stored::uuid(id));
    o.insert("code", Stored::text(code));
    o.insert("name", Stored::text(name));
    o.insert("company", Stored::text(company));
    o.insert("email", Stored::text(email));
    o.insert("phone", Stored::text(phone));
    o.insert("address", Stored::text(address));
    o.insert("notes", Stored::text(notes));
    o.insert("terms", terms.encode());
    putOptional(o, "contractDate", contractDate);
    o.insert("created", Stored::date(created));
    return o;
}

Consignor Consignor::decode(const Json::Value& value, ReadReport* report)
{
    const RecordReader r(value, report);
    Consignor c;
    c.id = r.uuid("id");
    c.code = r.text("code");
    c.name = r.text("name");
    c.company = r.text("company");
    c.email = r.text("email");
    c.phone = r.text("phone");
    c.address = r.text("address");
    c.notes = r.text("notes");
    c.terms = r.record("terms", ContractTerms::standard());
    c.contractDate = r.optionalDate("contractDate");
    c.created = r.date("created");
    return c;
}

std::size_t Consignor::hash() const
{
    return Hashing::fields(id, code, name, company, email, phone, address, notes, terms, contractDate, created);
}

// Sale

Json::Value Sale::encode() const
{
    Json::Value o = Json::Value::object();
    o.insert("id", Stored::uuid(id));
    o.insert("name", Stored::text(name));
    o.insert("date", Stored::date(date));
    o.insert("venue", Stored::text(venue));
    o.insert("premiumRate", Stored::decimal(premiumRate));
    o.insert("status", Stored::enumeration(status));
    o.insert("notes", Stored::text(notes));
    o.insert("created", Stored::date(created));
    return o;
}

Sale Sale::decode(const Json::Value& value, ReadReport* report)
{
    const RecordReader r(value, report);
    Sale s;
    s.id = r.uuid("id");
    s.name = r.text("name");
    s.date = r.date("date");
    s.venue = r.text("venue");
    s.premiumRate = r.money("premiumRate", Decimal(0));
    s.status = r.enumeration("status", Status::cataloging);
    s.notes = r.text("notes");
    s.created = r.date("created", s.date);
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

bool Lot::matches(QStringView query) const
{
    return WordSearch::matches(query, joined({&lotNumber, &title, &description, &condition, &category, &notes}));
}

Json::Value Lot::encode() const
{
    Json::Value o = Json::Value::object();
    o.insert("id", Stored::uuid(id));
    putOptional(o, "saleID", saleID);
    putOptional(o, "consignorID", consignorID);
    o.insert("lotNumber", Stored::text(lotNumber));
    o.insert("title", Stored::text(title));
    o.insert("description", Stored::text(description));
    o.insert("condition", Stored::text(condition));
    o.insert("category", Stored::text(category));
    o.insert("quantity", Stored::integer(quantity));
    putOptional(o, "lowEstimate", lowEstimate);
    putOptional(o, "highEstimate", highEstimate);
    putOptional(o, "startPrice", startPrice);
    putOptional(o, "reserve", reserve);
    putOptional(o, "height", height);
    putOptional(o, "width", width);
    putOptional(o, "depth", depth);
    o.insert("dimensionUnit", Stored::text(dimensionUnit));
    putOptional(o, "weight", weight);
    o.insert("weightUnit", Stored::text(weightUnit));
    Json::Value photoList = Json::Value::array();
    for (const QUuid& photo : photos)
        photoList.append(Stored::uuid(photo));
    o.insert("photos", std::move(photoList));
    o.insert("status", Stored::enumeration(status));
    putOptional(o, "hammer", hammer);
    putOptional(o, "commissionOverride", commissionOverride);
    o.insert("shippingCharge", Stored::decimal(shippingCharge));
    o.insert("otherCharge", Stored::decimal(otherCharge));
    o.insert("otherChargeLabel", Stored::text(otherChargeLabel));
    o.insert("unsoldAction", Stored::enumeration(unsoldAction));
    putOptional(o, "relistedTo", relistedTo);
    putOptional(o, "relistedFrom", relistedFrom);
    putOptional(o, "receivedDate", receivedDate);
    o.insert("notes", Stored::text(notes));
    o.insert("created", Stored::date(created));
    o.insert("modified", Stored::date(modified));
    return o;
}

namespace {

// An element that names no photo is skipped alone, so one bad entry never
// costs the lot its other photos.
QList<QUuid> decodePhotos(const RecordReader& r)
{
    QList<QUuid> photos;
    const Json::Value* list = r.value("photos");
    if (!list)
        return photos;
    if (!list->isArray()) {
        r.noteLossy();
        return photos;
    }
    photos.reserve(qsizetype(list->items().size()));
    for (const Json::Value& element : list->items()) {
        const auto id = element.isString() ? Stored::uuidFromText(element.text()) : std::nullopt;
        if (id)
            photos.append(*id);
        else
            r.noteLossy();
    }
    return photos;
}

} // namespace

Lot Lot::decode(const Json::Value& value, ReadReport* report)
{
    const RecordReader r(value, report);
    Lot lot;
    lot.id = r.uuid("id");
    lot.saleID = r.optionalUuid("saleID");
    lot.consignorID = r.optionalUuid("consignorID");
    lot.lotNumber = r.text("lotNumber");
    lot.title = r.text("title");
    lot.description = r.text("description");
    lot.condition = r.text("condition");
    lot.category = r.text("category");
    lot.quantity = std::max(1LL, r.integer("quantity").value_or(1));
    lot.lowEstimate = r.money("lowEstimate");
    lot.highEstimate = r.money("highEstimate");
    lot.startPrice = r.money("startPrice");
    lot.reserve = r.money("reserve");
    lot.height = r.money("height");
    lot.width = r.money("width");
    lot.depth = r.money("depth");
    lot.dimensionUnit = r.text("dimensionUnit", QStringLiteral("in"));
    lot.weight = r.money("weight");
    lot.weightUnit = r.text("weightUnit", QStringLiteral("lb"));
    lot.photos = decodePhotos(r);
    lot.status = r.enumeration("status", LotStatus::pending);
    lot.hammer = r.money("hammer");
    lot.commissionOverride = r.money("commissionOverride");
    lot.shippingCharge = r.money("shippingCharge", Decimal(0));
    lot.otherCharge = r.money("otherCharge", Decimal(0));
    lot.otherChargeLabel = r.text("otherChargeLabel");
    lot.unsoldAction = r.enumeration("unsoldAction", UnsoldAction::undecided);
    lot.relistedTo = r.optionalUuid("relistedTo");
    lot.relistedFrom = r.optionalUuid("relistedFrom");
    lot.receivedDate = r.optionalDate("receivedDate");
    lot.notes = r.text("notes");
    lot.created = r.date("created");
    lot.modified = r.date("modified", lot.created);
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

Json::Value Payment::encode() const
{
    Json::Value o = Json::Value::object();
    o.insert("id", Stored::uuid(id));
    o.insert("consignorID", Stored::uuid(consignorID));
    putOptional(o, "saleID", saleID);
    o.insert("date", Stored::date(date));
    o.insert("amount", Stored::decimal(amount));
    o.insert("method", Stored::enumeration(method));
    o.insert("reference", Stored::text(reference));
    o.insert("note", Stored::text(note));
    return o;
}

Payment Payment::decode(const Json::Value& value, ReadReport* report)
{
    const RecordReader r(value, report);
    Payment p;
    p.id = r.uuid("id");
    p.consignorID = r.uuid("consignorID"); // a fresh id names no consignor
    p.saleID = r.optionalUuid("saleID");
    p.date = r.date("date");
    p.amount = r.money("amount", Decimal(0));
    p.method = r.enumeration("method", Method::check);
    p.reference = r.text("reference");
    p.note = r.text("note");
    return p;
}

std::size_t Payment::hash() const
{
    return Hashing::fields(id, consignorID, saleID, date, amount, method, reference, note);
}

// HouseProfile

Json::Value HouseProfile::encode() const
{
    Json::Value o = Json::Value::object();
    o.insert("name", Stored::text(name));
    o.insert("address", Stored::text(address));
    o.insert("phone", Stored::text(phone));
    o.insert("email", Stored::text(email));
    o.insert("website", Stored::text(website));
    o.insert("statementNote", Stored::text(statementNote));
    o.insert("currencyCode", Stored::text(currencyCode));
    return o;
}

HouseProfile HouseProfile::decode(const Json::Value& value, ReadReport* report)
{
    const RecordReader r(value, report);
    HouseProfile h;
    h.name = r.text("name");
    h.address = r.text("address");
    h.phone = r.text("phone");
    h.email = r.text("email");
    h.website = r.text("website");
    h.statementNote = r.text("statementNote");
    h.currencyCode = r.text("currencyCode", QStringLiteral("USD"));
    return h;
}

std::size_t HouseProfile::hash() const
{
    return Hashing::fields(name, address, phone, email, website, statementNote, currencyCode);
}
