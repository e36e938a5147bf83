/*
 * Turns feed bytes into entries and back, and works out the texts and the address an entry shows.
 * Reading goes in two steps: CrosswindleJson builds a tree of the document, then the helpers here
 * copy the known keys out of it. A wrong form at any depth ends in undecodable(), so fromJson()
 * returns a complete feed or throws. The link questions parse the entry's url anew on each call,
 * since the entry keeps it as plain text.
 */
#include "CrosswindleKit/CrosswindleFeed.h"

#include "CrosswindleKit/CrosswindleJson.h"
#include "CrosswindleKit/CrosswindleURL.h"
#include "CrosswindleKit/CrosswindleValidator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The factories leave the number at 0 and the message empty where a case has no use for them, so
// two errors of such a case compare equal.
CrosswindleError CrosswindleError::schema(qint64 found) { return {Case::schema, found, {}}; }
CrosswindleError CrosswindleError::count(qint64 found) { return {Case::count, found, {}}; }
CrosswindleError CrosswindleError::invalid(QString message) { return {Case::invalid, 0, std::move(message)}; }
CrosswindleError CrosswindleError::tooLarge() { return {Case::tooLarge, 0, {}}; }
CrosswindleError CrosswindleError::notJSON() { return {Case::notJSON, 0, {}}; }

// Returns string literals, so nothing is allocated and the pointer outlives the exception.
const char* CrosswindleError::what() const noexcept
{
    switch (m_case) {
    case Case::schema: return "feed schema not supported";
    case Case::count: return "feed entry count out of range";
    case Case::invalid: return "feed entry invalid";
    case Case::tooLarge: return "feed too large";
    case Case::notJSON: return "feed not decodable";
    }
    return "feed error";
}

namespace {

// `field` is a pointer to a member, so one lookup serves both name and detail. The result is empty
// when the entry has no translations, lacks this language, or has the language without that field.
std::optional<QString> localizedText(const std::optional<std::map<QString, CrosswindleEntry::Localized>>& localized,
                                     const QString& language,
                                     std::optional<QString> CrosswindleEntry::Localized::*field)
{
    if (!localized)
        return std::nullopt;
    const auto found = localized->find(language);
    if (found == localized->end())
        return std::nullopt;
    return found->second.*field;
}

// The link's host in lower case, when it has one.
std::optional<QString> linkHost(const QString& url)
{
    const auto parsed = CrosswindleURL::parse(url);
    return parsed ? parsed->lowerHost() : std::nullopt;
}

} // namespace

QString CrosswindleEntry::localizedName(const QString& language) const
{
    // Only a missing translation falls back to the entry's own name; an empty string given by the
    // feed is returned as it is.
    return localizedText(localized, language, &Localized::name).value_or(name);
}

QString CrosswindleEntry::localizedDetail(const QString& language) const
{
    return localizedText(localized, language, &Localized::detail).value_or(detail);
}

bool CrosswindleEntry::isAppStoreLink() const
{
    const auto host = linkHost(url);
    // The whole host has to match, so a subdomain of the store's host does not count.
    return host && *host == CrosswindleValidator::appStoreHost;
}

bool CrosswindleEntry::isMakerSiteLink() const
{
    const auto host = linkHost(url);
    return host && CrosswindleValidator::isMakerSiteHost(*host);
}

// With the source "abc", a maker link whose query was "x=1" gets
// "utm_source=abc&utm_medium=mac-app&utm_campaign=crosswindle" in its place. With a source that is
// no slug, or on another host, the query stays as the feed gave it.
std::optional<QUrl> CrosswindleEntry::link(const QString& utmSource) const
{
    auto parsed = CrosswindleURL::parse(url);
    if (!parsed)
        return std::nullopt;
    // Any query the address had gives way to the campaign's; the source is a
    // slug, so it needs no escaping.
    if (isMakerSiteLink() && CrosswindleValidator::isSlug(utmSource))
        parsed->query = QStringLiteral("utm_source=") + utmSource
                      + QStringLiteral("&utm_medium=mac-app&utm_campaign=crosswindle");
    // StrictMode makes QUrl refuse a malformed address instead of repairing it, so an url that
    // parsed above can still give no link here.
    const QUrl address = QUrl::fromEncoded(parsed->toString().toLatin1(), QUrl::StrictMode);
    if (!address.isValid())
        return std::nullopt;
    return address;
}

namespace {

using CrosswindleJson::Value;
using Kind = CrosswindleJson::Value::Kind;

[[noreturn]] void undecodable() { throw CrosswindleError::notJSON(); }

// The reference points into the tree that holds `object`, so it must not be used after that tree
// is gone. A null value counts as the wrong kind here, unlike in optional().
const Value& required(const Value& object, QStringView key, Kind kind)
{
    const Value* value = object.member(key);
    if (!value || !value->is(kind))
        undecodable();
    return *value;
}

// Missing or null: absent; any other type makes the document undecodable.
const Value* optional(const Value& object, QStringView key, Kind kind)
{
    const Value* value = object.member(key);
    if (!value || value->is(Kind::null))
        return nullptr;
    if (!value->is(kind))
        undecodable();
    return value;
}

std::optional<QString> optionalText(const Value& object, QStringView key)
{
    const Value* value = optional(object, key, Kind::string);
    return value ? std::optional<QString>(value->text) : std::nullopt;
}

CrosswindleEntry entryFrom(const Value& object)
{
    if (!object.is(Kind::object))
        undecodable();
    // The six required texts may be empty strings, since only presence and type are looked at.
    // Just bundleId may be missing or null.
    CrosswindleEntry entry{
        .id = required(object, u"id", Kind::string).text,
        .name = required(object, u"name", Kind::string).text,
        .detail = required(object, u"detail", Kind::string).text,
        .symbol = required(object, u"symbol", Kind::string).text,
        .tint = required(object, u"tint", Kind::string).text,
        .url = required(object, u"url", Kind::string).text,
        .bundleId = optionalText(object, u"bundleId"),
    };
    if (const Value* localized = optional(object, u"localized", Kind::object)) {
        std::map<QString, CrosswindleEntry::Localized> languages;
        // Language codes are taken over unchecked, and a language with neither name nor detail
        // still gets its place in the map.
        for (const auto& [code, texts] : localized->members) {
            if (!texts.is(Kind::object))
                undecodable();
            languages[code] = {.name = optionalText(texts, u"name"), .detail = optionalText(texts, u"detail")};
        }
        entry.localized = std::move(languages);
    }
    return entry;
}

} // namespace

CrosswindleFeed CrosswindleFeed::fromJson(const QByteArray& bytes)
{
    const std::optional<Value> root = CrosswindleJson::parse(bytes);
    if (!root || !root->is(Kind::object))
        undecodable();
    // An integer: 1 and 1.0 are, 1.5 is not.
    const std::optional<qint64> schema = required(*root, u"schema", Kind::number).integer();
    // A fraction or a number beyond 64 bits counts as undecodable, but any whole number passes,
    // also a schema the package does not support.
    if (!schema)
        undecodable();
    CrosswindleFeed feed{.schema = *schema};
    // The loop runs over a reference into `root`, which therefore has to outlive it.
    for (const Value& item : required(*root, u"apps", Kind::array).items)
        feed.apps.push_back(entryFrom(item));
    return feed;
}

QByteArray CrosswindleFeed::toJson() const
{
    QJsonArray entries;
    for (const CrosswindleEntry& entry : apps) {
        QJsonObject object{{"id", entry.id},         {"name", entry.name}, {"detail", entry.detail},
                           {"symbol", entry.symbol}, {"tint", entry.tint}, {"url", entry.url}};
        if (entry.bundleId)
            object.insert("bundleId", *entry.bundleId);
        // An empty map is written as an empty object and not dropped, so reading the bytes back
        // gives an equal feed: absent stays absent and empty stays empty.
        if (entry.localized) {
            QJsonObject languages;
            for (const auto& [code, texts] : *entry.localized) {
                QJsonObject localized;
                if (texts.name)
                    localized.insert("name", *texts.name);
                if (texts.detail)
                    localized.insert("detail", *texts.detail);
                languages.insert(code, localized);
            }
            object.insert("localized", languages);
        }
        entries.append(object);
    }
    return QJsonDocument(QJsonObject{{"schema", schema}, {"apps", entries}}).toJson(QJsonDocument::Compact);
}
