#pragma once

#include "QuillmarshKit/json/Json.h"
#include "QuillmarshKit/json/JsonDocument.h"
#include "QuillmarshKit/json/JsonWriter.h"
#include "QuillmarshKit/ledger/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <array>
#include <compare>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

// A moment, as seconds since 2001-01-01 00:00:00 UTC (the reference date).
// Kept as a number so a stored date reads back to the same moment exactly.
struct Instant
{
    double seconds = 0;

    static constexpr qint64 referenceUnixSeconds = 978307200;
    static Instant reference() { return Instant{}; }
    static Instant now();
    static Instant fromDateTime(const QDateTime& moment);
    QDateTime toDateTime() const;

    friend auto operator<=>(const Instant&, const Instant&) = default;
};

// The stored name of every case of an enumeration, in declaration order.
// Specialised next to each enumeration.
template <typename E>
struct CaseNames;

template <typename E>
constexpr auto allCases()
{
    constexpr auto names = CaseNames<E>::names;
    std::array<E, names.size()> cases{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cases[i] = static_cast<E>(i);
    return cases;
}

template <typename E>
constexpr std::string_view caseName(E value)
{
    return CaseNames<E>::names[static_cast<std::size_t>(value)];
}

// Exactly the stored names, case-sensitive.
template <typename E>
std::optional<E> caseNamed(std::string_view name)
{
    const auto& names = CaseNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}

// What a lenient reading had to give up: a present key that took its
// default, or a list element that was dropped. Start-up uses it to avoid
// removing photos after a reading that may have lost references.
struct ReadReport
{
    bool lossy = false;
};

namespace Stored {

// A random (version 4) id. Drawn from the process's seeded generator rather
// than the system source: reading a library makes a record before it reads
// the record's id, and a system call per record made that a large part of
// loading.
QUuid randomUuid();

// Upper-case 8-4-4-4-12, the stored form of an id.
QString uuidText(const QUuid& id);
// Either letter case; nothing for any other text.
std::optional<QUuid> uuidFromText(std::string_view text);

Json::Value text(const QString& value);
Json::Value uuid(const QUuid& value);
Json::Value date(Instant value);
Json::Value decimal(const Decimal& value);
Json::Value integer(long long value);
Json::Value flag(bool value);

template <typename E>
Json::Value enumeration(E value)
{
    return Json::Value::fromString(std::string(caseName(value)));
}

// The same stored forms, streamed: one key and its value each, or (without
// a key) one array element.
void uuid(Json::Writer& out, const QUuid& value);
void put(Json::Writer& out, std::string_view key, const QString& value);
void put(Json::Writer& out, std::string_view key, const QUuid& value);
void put(Json::Writer& out, std::string_view key, Instant value);
void put(Json::Writer& out, std::string_view key, const Decimal& value);
void put(Json::Writer& out, std::string_view key, long long value);
inline void put(Json::Writer& out, std::string_view key, int value) { put(out, key, (long long)value); }
void put(Json::Writer& out, std::string_view key, bool value);

template <typename E>
    requires std::is_enum_v<E>
void put(Json::Writer& out, std::string_view key, E value)
{
    out.key(key);
    out.string(caseName(value));
}

// A nested record.
template <typename T>
    requires requires(const T& record, Json::Writer& out) { record.write(out); }
void put(Json::Writer& out, std::string_view key, const T& record)
{
    out.key(key);
    record.write(out);
}

// An absent value is no key at all.
template <typename T>
void put(Json::Writer& out, std::string_view key, const std::optional<T>& value)
{
    if (value)
        put(out, key, *value);
}

// A record's stored form as a general tree, from its one writer.
template <typename T>
Json::Value encoded(const T& record)
{
    Json::Writer out;
    record.write(out);
    const QByteArray bytes = out.take();
    return Json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// A record read from a general tree, by the reader of its flat form.
template <typename T>
T decoded(const Json::Value& value, ReadReport* report)
{
    const Json::Document document = Json::Document::of(value);
    return T::decode(document.root(), report);
}

} // namespace Stored

// Reads the keys of one stored record, each by itself: a key that is missing,
// null, of the wrong kind or unreadable gives the caller's default, and a
// present value that could not be used is noted in the report.
class RecordReader
{
public:
    // Throws Json::DecodeError when the value is not an object.
    RecordReader(Json::Node value, ReadReport* report);

    // Present and not null; else an empty node.
    Json::Node value(std::string_view key) const;

    QString text(std::string_view key, const QString& fallback = {}) const;
    QUuid uuid(std::string_view key) const; // a fresh random id by default
    std::optional<QUuid> optionalUuid(std::string_view key) const;
    Instant date(std::string_view key, Instant fallback = Instant::reference()) const;
    std::optional<Instant> optionalDate(std::string_view key) const;
    std::optional<Decimal> money(std::string_view key) const; // decodeMoney
    Decimal money(std::string_view key, const Decimal& fallback) const;
    std::optional<long long> integer(std::string_view key) const;
    bool flag(std::string_view key, bool fallback) const;

    template <typename E>
    E enumeration(std::string_view key, E fallback) const
    {
        const Json::Node v = value(key);
        if (!v)
            return fallback;
        if (v.isString())
            if (const auto e = caseNamed<E>(v.text()))
                return *e;
        noteLossy();
        return fallback;
    }

    // A nested record; one that is present but no object takes the fallback.
    template <typename T>
    T record(std::string_view key, T fallback) const
    {
        const Json::Node v = value(key);
        if (!v)
            return fallback;
        if (!v.isObject()) {
            noteLossy();
            return fallback;
        }
        return T::decode(v, m_report);
    }

    void noteLossy() const;
    ReadReport* report() const { return m_report; }
    const Json::Node& object() const { return m_object; }

private:
    Json::Node m_object;
    ReadReport* m_report;
};

// The lenient reading of one amount-valued key: a JSON number, else a JSON
// text read as money, else absent. Never fails.
std::optional<Decimal> decodeMoney(Json::Node object, std::string_view key, ReadReport* report = nullptr);

// Stored-form readers of single values, shared by every record.
std::optional<Decimal> decimalFromJson(Json::Node value);
std::optional<Instant> instantFromJson(Json::Node value);
std::optional<long long> integerFromJson(Json::Node value);
