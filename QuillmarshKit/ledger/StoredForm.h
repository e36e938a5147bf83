#pragma once

#include "QuillmarshKit/json/JsonStream.h"
#include "QuillmarshKit/json/JsonWriter.h"
#include "QuillmarshKit/ledger/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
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

// A record to read into. A new record draws a fresh random id, which the
// reading replaces anyway (or draws itself when the id is missing), so the
// copies are made of one record made once.
template <typename T>
const T& blank()
{
    static const T made{};
    return made;
}

// A record read in place into a copy of the blank one, by its reader
// `T::decode(value, into, report)`.
template <typename T>
T readBlank(Json::Streamed& value, ReadReport* report)
{
    T record = blank<T>();
    T::decode(value, record, report);
    return record;
}

// The stored keys of one record, in ascending byte order. A key's position
// is found at compile time (`keys[name]`), so a reader can switch on it.
template <std::size_t N>
struct Keys
{
    std::array<std::string_view, N> names;
    std::array<Json::KeyPattern, N> patterns{};

    consteval std::size_t operator[](std::string_view key) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == key)
                return i;
        throw "not one of the record's keys";
    }
    consteval bool ascending() const
    {
        for (std::size_t i = 1; i < N; ++i)
            if (!(names[i - 1] < names[i]))
                return false;
        return true;
    }
    // The position of `key`, or -1. Stored records list their keys in this
    // order, leaving out some, so the keys from `hint` on are tried first.
    int find(const Json::Key& key, std::size_t hint) const
    {
        for (std::size_t i = hint; i < N; ++i)
            if (key.is(names[i], patterns[i]))
                return int(i);
        const std::string_view text = key.text();
        const auto it = std::lower_bound(names.begin(), names.end(), text);
        return it != names.end() && *it == text ? int(it - names.begin()) : -1;
    }
};

template <typename... Names>
consteval auto keys(Names... names)
{
    return Keys<sizeof...(Names)>{{std::string_view(names)...}, {Json::KeyPattern::of(std::string_view(names))...}};
}

// The reading of one stored record's keys, each by itself: a key that is
// missing, null, of the wrong kind or unreadable gives its field the
// caller's default, and a present value that could not be used is noted in
// the report. When a key occurs twice the last one counts, as if the first
// had not been there.
class FieldReading
{
public:
    // Each reads one key's value into its field: the value when it can be
    // used, else the fallback.
    void text(const Json::Streamed& value, QString& field, const QString& fallback = {});
    void text(const Json::Streamed& value, std::optional<QString>& field);
    void uuid(const Json::Streamed& value, QUuid& field); // a fresh random id by default
    void uuid(const Json::Streamed& value, std::optional<QUuid>& field);
    void date(const Json::Streamed& value, Instant& field, Instant fallback = Instant::reference());
    void date(const Json::Streamed& value, std::optional<Instant>& field);
    void money(const Json::Streamed& value, std::optional<Decimal>& field); // decodeMoney
    void money(const Json::Streamed& value, Decimal& field, const Decimal& fallback);
    void integer(const Json::Streamed& value, std::optional<long long>& field);
    void flag(const Json::Streamed& value, bool& field, bool fallback);

    template <typename E>
    void enumeration(const Json::Streamed& value, E& field, E fallback)
    {
        if (value.isString())
            if (const auto e = caseNamed<E>(value.utf8())) {
                field = *e;
                used();
                return;
            }
        field = fallback;
        unusable(value);
    }

    // A nested record; one that is present but no object takes the fallback.
    template <typename T>
    void record(Json::Streamed& value, T& field, const T& fallback)
    {
        if (!value.isObject()) {
            field = fallback;
            unusable(value);
            return;
        }
        ReadReport nested;
        field = T::decode(value, &nested);
        used();
        if (nested.lossy)
            noteLossy();
    }

    // The elements of a list, each handed to `element`, which returns false
    // for one it had to drop. A value that is no list gives no elements.
    template <typename Element>
    void elements(Json::Streamed& value, Element&& element)
    {
        if (!value.isArray()) {
            unusable(value);
            return;
        }
        used();
        value.forEachElement([&](Json::Streamed& item) {
            if (!element(item))
                noteLossy();
        });
    }

    // The key being read gave up something.
    void noteLossy();

protected:
    FieldReading(std::uint8_t* flags, ReadReport* report) : m_flags(flags), m_report(report) {}
    void begin(std::size_t key);
    void finish(std::size_t count);
    bool wasUsed(std::size_t key) const;

private:
    void used();
    void unusable(const Json::Streamed& value);

    std::uint8_t* m_flags;
    ReadReport* m_report;
    std::size_t m_current = 0;
};

template <std::size_t N>
struct FieldFlags
{
    std::array<std::uint8_t, N> flags{};
};

template <std::size_t N>
class Fields : private FieldFlags<N>, public FieldReading
{
public:
    // Throws Json::DecodeError when the value is not an object.
    Fields(Json::Streamed& object, const Keys<N>& keys, ReadReport* report)
        : FieldReading(this->flags.data(), report), m_object(object), m_keys(keys)
    {
        if (!object.isObject()) {
            object.skip();
            throw Json::DecodeError("expected an object");
        }
    }

    // Calls `read(key, value)` for each member with one of the keys, in
    // order, and then once with an absent value for each key the object
    // lacks; other members are passed over.
    template <typename Read>
    void read(Read&& read)
    {
        std::size_t hint = 0;
        m_object.forEachMember([&](const Json::Key& name, Json::Streamed& value) {
            const int key = m_keys.find(name, hint);
            if (key < 0)
                return;
            hint = std::size_t(key) + 1;
            begin(std::size_t(key));
            read(std::size_t(key), value);
        });
        for (std::size_t key = 0; key < N; ++key) {
            if (this->flags[key])
                continue;
            begin(key);
            Json::Streamed none = Json::Streamed::absent();
            read(key, none);
        }
        finish(N);
    }

    // Whether the key's value was used (so its field did not take a default).
    bool has(std::size_t key) const { return wasUsed(key); }

private:
    Json::Streamed& m_object;
    const Keys<N>& m_keys;
};

} // namespace Stored

// Stored-form readers of single values, shared by every record.
std::optional<Decimal> decimalFromJson(const Json::Streamed& value);
std::optional<Instant> instantFromJson(const Json::Streamed& value);
std::optional<long long> integerFromJson(const Json::Streamed& value);
// The lenient reading of an amount: a JSON number, else a JSON text read as
// money, else nothing.
std::optional<Decimal> moneyFromJson(const Json::Streamed& value);
