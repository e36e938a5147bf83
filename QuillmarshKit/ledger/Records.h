#pragma once

#include "QuillmarshKit/json/Json.h"
#include "QuillmarshKit/ledger/ContractTerms.h"
#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The records of the consignor books. Plain values: copies are independent,
// equality and hashing go field by field in declaration order.

enum class LotStatus { pending, sold, passed, boughtBack, withdrawn };
enum class UnsoldAction { undecided, relisted, returnedToConsignor, disposed };

template <> struct CaseNames<LotStatus> {
    static constexpr std::array<std::string_view, 5> names = {"pending", "sold", "passed", "boughtBack", "withdrawn"};
};
template <> struct CaseNames<UnsoldAction> {
    static constexpr std::array<std::string_view, 4> names = {"undecided", "relisted", "returnedToConsignor",
                                                              "disposed"};
};

struct Consignor
{
    QUuid id = Stored::randomUuid();
    QString code;
    QString name;
    QString company;
    QString email;
    QString phone;
    QString address;
    QString notes;
    ContractTerms terms = ContractTerms::standard();
    std::optional<Instant> contractDate;
    Instant created;

    // The name trimmed of spaces and tabs, else the company likewise, else
    // the code as stored.
    QString displayName() const;
    // Every word of the query in code, name, company, email or phone,
    // ignoring case and accents.
    bool matches(QStringView query) const;
    // Those fields one per line, as matches() reads them; for searches that
    // keep their folded form.
    QString searchText() const;

    // The stored form; `write` is the one definition.
    void write(Json::Writer& out) const;
    static Consignor decode(Json::Streamed& value, ReadReport* report = nullptr);
    // The same, read in place into `into`, a record as Stored::blank gives it.
    static void decode(Json::Streamed& value, Consignor& into, ReadReport* report = nullptr);

    friend bool operator==(const Consignor&, const Consignor&) = default;
    std::size_t hash() const;
};

struct Sale
{
    enum class Status { cataloging, live, closed, settled };

    QUuid id = Stored::randomUuid();
    QString name;
    Instant date;
    QString venue;
    Decimal premiumRate; // buyer's premium, percent
    Status status = Status::cataloging;
    QString notes;
    Instant created;

    // The stored form; `write` is the one definition.
    void write(Json::Writer& out) const;
    static Sale decode(Json::Streamed& value, ReadReport* report = nullptr);
    // The same, read in place into `into`, a record as Stored::blank gives it.
    static void decode(Json::Streamed& value, Sale& into, ReadReport* report = nullptr);

    friend bool operator==(const Sale&, const Sale&) = default;
    std::size_t hash() const;
};

template <> struct CaseNames<Sale::Status> {
    static constexpr std::array<std::string_view, 4> names = {"cataloging", "live", "closed", "settled"};
};

struct Lot
{
    QUuid id = Stored::randomUuid();
    std::optional<QUuid> saleID; // absent while in intake
    std::optional<QUuid> consignorID;
    QString lotNumber;
    QString title;
    QString description;
    QString condition;
    QString category;
    long long quantity = 1;
    std::optional<Decimal> lowEstimate;
    std::optional<Decimal> highEstimate;
    std::optional<Decimal> startPrice;
    std::optional<Decimal> reserve;
    std::optional<Decimal> height;
    std::optional<Decimal> width;
    std::optional<Decimal> depth;
    QString dimensionUnit = QStringLiteral("in");
    std::optional<Decimal> weight;
    QString weightUnit = QStringLiteral("lb");
    QList<QUuid> photos;
    LotStatus status = LotStatus::pending;
    std::optional<Decimal> hammer; // hammer price, or a passed lot's high bid
    std::optional<Decimal> commissionOverride; // percent
    Decimal shippingCharge;
    Decimal otherCharge;
    QString otherChargeLabel;
    UnsoldAction unsoldAction = UnsoldAction::undecided;
    std::optional<QUuid> relistedTo;
    std::optional<QUuid> relistedFrom;
    std::optional<Instant> receivedDate;
    QString notes;
    Instant created;
    Instant modified;

    // A new lot made at `moment`: created and modified both that moment.
    static Lot made(Instant moment);

    // Every word of the query in the lot number, title, description,
    // condition, category or notes, ignoring case and accents.
    bool matches(QStringView query) const;
    // Those fields one per line, as matches() reads them; for searches that
    // keep their folded form.
    QString searchText() const;

    // The stored form; `write` is the one definition.
    void write(Json::Writer& out) const;
    static Lot decode(Json::Streamed& value, ReadReport* report = nullptr);
    // The same, read in place into `into`, a record as Stored::blank gives it.
    static void decode(Json::Streamed& value, Lot& into, ReadReport* report = nullptr);

    friend bool operator==(const Lot&, const Lot&) = default;
    std::size_t hash() const;
};

struct Payment
{
    enum class Method { check, cash, bankTransfer, other };

    QUuid id = Stored::randomUuid();
    QUuid consignorID;
    std::optional<QUuid> saleID; // absent: paid on account
    Instant date;
    Decimal amount;
    Method method = Method::check;
    QString reference;
    QString note;

    // The stored form; `write` is the one definition.
    void write(Json::Writer& out) const;
    static Payment decode(Json::Streamed& value, ReadReport* report = nullptr);
    // The same, read in place into `into`, a record as Stored::blank gives it.
    static void decode(Json::Streamed& value, Payment& into, ReadReport* report = nullptr);

    friend bool operator==(const Payment&, const Payment&) = default;
    std::size_t hash() const;
};

template <> struct CaseNames<Payment::Method> {
    static constexpr std::array<std::string_view, 4> names = {"check", "cash", "bankTransfer", "other"};
};

struct HouseProfile
{
    QString name;
    QString address;
    QString phone;
    QString email;
    QString website;
    QString statementNote;
    QString currencyCode = QStringLiteral("USD");

    // The stored form; `write` is the one definition.
    void write(Json::Writer& out) const;
    static HouseProfile decode(Json::Streamed& value, ReadReport* report = nullptr);

    friend bool operator==(const HouseProfile&, const HouseProfile&) = default;
    std::size_t hash() const;
};

template <> struct std::hash<Consignor> { std::size_t operator()(const Consignor& v) const { return v.hash(); } };
template <> struct std::hash<Sale> { std::size_t operator()(const Sale& v) const { return v.hash(); } };
template <> struct std::hash<Lot> { std::size_t operator()(const Lot& v) const { return v.hash(); } };
template <> struct std::hash<Payment> { std::size_t operator()(const Payment& v) const { return v.hash(); } };
template <> struct std::hash<HouseProfile> { std::size_t operator()(const HouseProfile& v) const { return v.hash(); } };
