#include "selfupdate/UpdateFeed.h"

#include <QRegularExpression>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace UpdateFeed {

namespace {

using Value = rapidjson::Value;

[[noreturn]] void refuse(const std::string& why) { throw UpdateFeedError(why); }

// The object's members by name, each name at most once and every name one of `allowed`.
std::map<std::string, const Value*> members(const Value& object, const std::string& where,
                                            const std::set<std::string>& allowed)
{
    if (!object.IsObject())
        refuse(where + " is not an object");
    std::map<std::string, const Value*> found;
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        const std::string name(member->name.GetString(), member->name.GetStringLength());
        if (!allowed.count(name))
            refuse(where + " has the unknown key \"" + name + "\"");
        if (!found.emplace(name, &member->value).second)
            refuse(where + " repeats the key \"" + name + "\"");
    }
    return found;
}

const Value* optionalValue(const std::map<std::string, const Value*>& values, const std::string& key)
{
    const auto found = values.find(key);
    return found == values.end() ? nullptr : found->second;
}

const Value& required(const std::map<std::string, const Value*>& values, const std::string& key,
                      const std::string& where)
{
    if (const Value* value = optionalValue(values, key))
        return *value;
    refuse(where + " has no \"" + key + "\"");
}

QString string(const Value& value, const std::string& key)
{
    if (!value.IsString())
        refuse("\"" + key + "\" is not a string");
    return QString::fromUtf8(value.GetString(), qsizetype(value.GetStringLength()));
}

bool boolean(const Value& value, const std::string& key)
{
    if (!value.IsBool())
        refuse("\"" + key + "\" is not true or false");
    return value.GetBool();
}

// Whole numbers up to 2^53, also when written with a fraction of zero.
qint64 integer(const Value& value, const std::string& key)
{
    if (value.IsInt64())
        return value.GetInt64();
    if (value.IsDouble()) {
        const double number = value.GetDouble();
        if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) <= 9007199254740992.0)
            return qint64(number);
    }
    refuse("\"" + key + "\" is not a whole number");
}

bool hasControlCharacters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
}

QUrl link(const Value& value, const std::string& key)
{
    if (!value.IsString())
        refuse("\"" + key + "\" is not a string");
    if (const auto url = parseLink(QByteArray(value.GetString(), qsizetype(value.GetStringLength()))))
        return *url;
    refuse("\"" + key + "\" is not an https address");
}

Artifact artifact(const Value& value)
{
    const auto values = members(value, "\"artifact\"", {"url", "length", "sha256", "signature"});
    Artifact artifact;
    artifact.url = link(required(values, "url", "\"artifact\""), "url");
    artifact.length = integer(required(values, "length", "\"artifact\""), "length");
    if (artifact.length <= 0)
        refuse("\"length\" is not above 0");

    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    const QString sha256 = string(required(values, "sha256", "\"artifact\""), "sha256");
    if (!hex.match(sha256).hasMatch())
        refuse("\"sha256\" is not 64 lowercase hexadecimal digits");
    artifact.sha256 = QByteArray::fromHex(sha256.toLatin1());

    const QByteArray signature = string(required(values, "signature", "\"artifact\""), "signature").toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(signature, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 64)
        refuse("\"signature\" is not a base64 Ed25519 signature");
    artifact.signature = decoded.decoded;
    return artifact;
}

FeedItem item(const Value& value)
{
    const auto values = members(value, "\"item\"",
                                {"version", "displayVersion", "critical", "informationOnly", "description",
                                 "descriptionFormat", "releaseNotesURL", "fullReleaseNotesURL", "downloadPage",
                                 "artifact"});
    FeedItem item;
    item.version = string(required(values, "version", "\"item\""), "version");
    if (!isVersion(item.version))
        refuse("\"version\" is not a version of dotted numbers");
    item.displayVersion = item.version;
    if (const Value* display = optionalValue(values, "displayVersion")) {
        item.displayVersion = string(*display, "displayVersion");
        if (item.displayVersion.isEmpty() || item.displayVersion.size() > 64 || hasControlCharacters(item.displayVersion))
            refuse("\"displayVersion\" is empty, too long or holds control characters");
    }
    if (const Value* critical = optionalValue(values, "critical"))
        item.critical = boolean(*critical, "critical");
    if (const Value* informationOnly = optionalValue(values, "informationOnly"))
        item.informationOnly = boolean(*informationOnly, "informationOnly");
    if (const Value* description = optionalValue(values, "description")) {
        item.description = string(*description, "description");
        if (item.description->size() > maxDescriptionLength)
            refuse("\"description\" is too long");
    }
    if (const Value* format = optionalValue(values, "descriptionFormat")) {
        item.descriptionFormat = string(*format, "descriptionFormat");
        if (*item.descriptionFormat != QLatin1String("html") && *item.descriptionFormat != QLatin1String("plain"))
            refuse("\"descriptionFormat\" is neither \"html\" nor \"plain\"");
    }
    if (const Value* notes = optionalValue(values, "releaseNotesURL"))
        item.releaseNotesURL = link(*notes, "releaseNotesURL");
    if (const Value* notes = optionalValue(values, "fullReleaseNotesURL"))
        item.fullReleaseNotesURL = link(*notes, "fullReleaseNotesURL");
    item.downloadPage = link(required(values, "downloadPage", "\"item\""), "downloadPage");
    if (const Value* file = optionalValue(values, "artifact"))
        item.artifact = artifact(*file);
    else if (!item.informationOnly)
        refuse("\"item\" has no \"artifact\" and is not information only");
    return item;
}

QList<qint64> versionParts(const QString& text)
{
    QList<qint64> parts;
    for (const QString& part : text.split(u'.'))
        parts.append(part.toLongLong());
    while (parts.size() > 1 && parts.last() == 0)
        parts.removeLast();
    return parts;
}

} // namespace

FeedItem read(const QByteArray& bytes)
{
    if (bytes.size() > maxBytes)
        refuse("the feed is larger than 1 MiB");
    if (bytes.startsWith("\xEF\xBB\xBF"))
        refuse("the feed starts with a byte-order mark");
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(bytes.constData(),
                                                                                         size_t(bytes.size()));
    if (document.HasParseError())
        refuse(std::string("the feed is not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()));

    const auto values = members(document, "the feed", {"schema", "item"});
    const qint64 version = integer(required(values, "schema", "the feed"), "schema");
    if (version > schema)
        refuse("the feed is written for a newer version");
    if (version != schema)
        refuse("\"schema\" is not 1");
    return item(required(values, "item", "the feed"));
}

bool isVersion(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,5}$"));
    return pattern.match(text).hasMatch();
}

int compareVersions(const QString& a, const QString& b)
{
    const QList<qint64> left = versionParts(a);
    const QList<qint64> right = versionParts(b);
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 l = left.value(i, 0);
        const qint64 r = right.value(i, 0);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

bool isSafeLink(const QUrl& url)
{
    if (!url.isValid() || url.isRelative() || url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty())
        return false;
    const QString host = url.host(QUrl::FullyEncoded);
    static const QRegularExpression name(QStringLiteral("^[a-z0-9-]+(\\.[a-z0-9-]+)*$"));
    static const QRegularExpression ipv6(QStringLiteral("^[0-9a-f:.]+$"));
    return name.match(host).hasMatch() || (host.contains(u':') && ipv6.match(host).hasMatch());
}

std::optional<QUrl> parseLink(const QByteArray& text)
{
    const bool plain = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c > ' ' && c < 127 && c != '\\' && c != '"' && c != '<' && c != '>' && c != '`' && c != '{' && c != '}'
            && c != '|' && c != '^';
    });
    if (!plain)
        return std::nullopt;
    const QUrl url(QString::fromLatin1(text), QUrl::StrictMode);
    // An authority with "@" is refused even where the parser would read it as a user name.
    if (!isSafeLink(url) || url.authority().contains(u'@'))
        return std::nullopt;
    return url;
}

} // namespace UpdateFeed
