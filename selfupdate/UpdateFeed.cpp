/*
 * Turns the bytes of the update feed, a JSON object with a schema number and one item, into a
 * FeedItem, or throws UpdateFeedError. The text is read twice, first for the schema and then for
 * the item. In each object, members passes the values to small typed readers, and missing or
 * inconsistent ones are judged once the whole object has been seen. Refusals inside travel as
 * Json::DecodeError until read converts them. The version and link checks used here can also be
 * called on their own; compareVersions expects texts that isVersion accepts.
 */
#include "selfupdate/UpdateFeed.h"

#include "QuillmarshKit/json/JsonStream.h"

#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace UpdateFeed {

namespace {

using Json::Streamed;

// Thrown while the text is still being read, so that a fault of the text
// itself is reported first; it becomes an UpdateFeedError.
[[noreturn]] void refuse(const std::string& why) { throw Json::DecodeError(why); }

// The object's members, each handed to `read` with its name, every name one
// of `allowed`; the reader refuses a repeated one.
template <typename Read>
void members(Streamed& object, const std::string& where, std::initializer_list<std::string_view> allowed, Read&& read)
{
    if (!object.isObject())
        refuse(where + " is not an object");
    // Members come in the order of the text, so a reader cannot rely on one having been seen
    // before another. Callers collect them in optionals and check for gaps afterwards.
    object.forEachMember([&](const Json::Key& key, Streamed& value) {
        const std::string_view name = key.text();
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            refuse(where + " has the unknown key \"" + std::string(name) + "\"");
        read(name, value);
    });
}

template <typename T>
const T& required(const std::optional<T>& value, const std::string& key, const std::string& where)
{
    // The result refers into the caller's optional and lasts only as long as that does. The key
    // and place serve only to word the message.
    if (!value)
        refuse(where + " has no \"" + key + "\"");
    return *value;
}

QString string(const Streamed& value, std::string_view key)
{
    if (!value.isString())
        refuse("\"" + std::string(key) + "\" is not a string");
    return value.text();
}

bool boolean(const Streamed& value, std::string_view key)
{
    if (!value.isBool())
        refuse("\"" + std::string(key) + "\" is not true or false");
    return value.boolean();
}

// Whole numbers up to 2^53, also when written with a fraction of zero; any
// number written without fraction or exponent that fits 64 bits.
qint64 integer(const Streamed& value, std::string_view key)
{
    // The exact integer reading comes first and must use up the whole text. "1e3" stops it at the
    // "e", so the second reading gives 1000; "5.0" gives 5, while "1.5" is refused. The limit of
    // 2^53 keeps out doubles too large to represent each whole number. Negative numbers pass, so
    // callers check their own range.
    if (value.isNumber()) {
        const std::string_view text = value.number();
        const char* end = text.data() + text.size();
        qint64 whole = 0;
        if (const auto [at, error] = std::from_chars(text.data(), end, whole); error == std::errc() && at == end)
            return whole;
        double number = 0;
        if (const auto [at, error] = std::from_chars(text.data(), end, number); error == std::errc() && at == end)
            if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) <= 9007199254740992.0)
                return qint64(number);
    }
    // Built up in steps: GCC 12 warns wrongly about a literal plus a string.
    std::string message = "\"";
    message += key;
    message += "\" is not a whole number";
    refuse(message);
}

// Format characters count as well as control characters: they are invisible, and some, such as the
// right-to-left override, change how the text around them is displayed.
bool hasControlCharacters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
}

QUrl link(const Streamed& value, std::string_view key)
{
    if (!value.isString())
        refuse("\"" + std::string(key) + "\" is not a string");
    // The bytes are passed on undecoded, so parseLink can refuse characters outside ASCII before a
    // URL parser sees them.
    const std::string_view text = value.utf8();
    if (const auto url = parseLink(QByteArray(text.data(), qsizetype(text.size()))))
        return *url;
    refuse("\"" + std::string(key) + "\" is not an https address");
}

Artifact artifact(Streamed& value)
{
    const std::string where = "\"artifact\"";
    std::optional<QUrl> url;
    std::optional<qint64> length;
    std::optional<QString> sha256;
    std::optional<QString> signature;
    members(value, where, {"url", "length", "sha256", "signature"}, [&](std::string_view name, Streamed& member) {
        if (name == "url")
            url = link(member, name);
        else if (name == "length")
            length = integer(member, name);
        else if (name == "sha256")
            sha256 = string(member, name);
        else
            signature = string(member, name);
    });
    // Checked only after the whole object has been read, so a missing member is told apart from
    // one that comes late.
    Artifact artifact;
    artifact.url = required(url, "url", where);
    artifact.length = required(length, "length", where);
    if (artifact.length <= 0)
        refuse("\"length\" is not above 0");

    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (!hex.match(required(sha256, "sha256", where)).hasMatch())
        refuse("\"sha256\" is not 64 lowercase hexadecimal digits");
    // fromHex skips characters that are not hexadecimal, so the pattern has to be checked first.
    // The 64 digits become 32 bytes, the size of a SHA-256 digest.
    artifact.sha256 = QByteArray::fromHex(sha256->toLatin1());

    // Without the abort option, Qt would skip invalid characters and decode the rest. An Ed25519
    // signature is 64 bytes long, which makes 88 base64 characters with padding.
    const auto decoded
        = QByteArray::fromBase64Encoding(required(signature, "signature", where).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 64)
        refuse("\"signature\" is not a base64 Ed25519 signature");
    artifact.signature = decoded.decoded;
    return artifact;
}

// Reads the one offered version. Format rules for a single value are applied as it arrives; rules
// that need several members, such as an artifact being required unless the item is information
// only, wait until the end.
FeedItem item(Streamed& value)
{
    const std::string where = "\"item\"";
    FeedItem item;
    std::optional<QString> version;
    std::optional<QString> displayVersion;
    std::optional<QUrl> downloadPage;
    members(value, where,
            {"version", "displayVersion", "critical", "informationOnly", "description", "descriptionFormat",
             "releaseNotesURL", "fullReleaseNotesURL", "downloadPage", "artifact"},
            [&](std::string_view name, Streamed& member) {
                if (name == "version") {
                    version = string(member, name);
                } else if (name == "displayVersion") {
                    displayVersion = string(member, name);
                } else if (name == "critical") {
                    item.critical = boolean(member, name);
                } else if (name == "informationOnly") {
                    item.informationOnly = boolean(member, name);
                } else if (name == "description") {
                    item.description = string(member, name);
                    if (item.description->size() > maxDescriptionLength)
                        refuse("\"description\" is too long");
                } else if (name == "descriptionFormat") {
                    item.descriptionFormat = string(member, name);
                    if (*item.descriptionFormat != QLatin1String("html")
                        && *item.descriptionFormat != QLatin1String("plain"))
                        refuse("\"descriptionFormat\" is neither \"html\" nor \"plain\"");
                } else if (name == "releaseNotesURL") {
                    item.releaseNotesURL = link(member, name);
                } else if (name == "fullReleaseNotesURL") {
                    item.fullReleaseNotesURL = link(member, name);
                } else if (name == "downloadPage") {
                    downloadPage = link(member, name);
                } else {
                    item.artifact = artifact(member);
                }
            });
    item.version = required(version, "version", where);
    if (!isVersion(item.version))
        refuse("\"version\" is not a version of dotted numbers");
    // Without a display version the dotted version is shown. The checks below concern only a
    // display version that was given, whose length is counted in UTF-16 units.
    item.displayVersion = displayVersion.value_or(item.version);
    if (displayVersion
        && (displayVersion->isEmpty() || displayVersion->size() > 64 || hasControlCharacters(*displayVersion)))
        refuse("\"displayVersion\" is empty, too long or holds control characters");
    item.downloadPage = required(downloadPage, "downloadPage", where);
    if (!item.artifact && !item.informationOnly)
        refuse("\"item\" has no \"artifact\" and is not information only");
    return item;
}

// Splits a version into numbers and drops zeros at the end, so "1.2.0" and "1.2" both give 1 and
// 2. At least one part stays, so "0.0" gives a single 0. Parts of at most nine digits fit easily
// into 64 bits.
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
        throw UpdateFeedError("the feed is larger than 1 MiB");
    if (bytes.startsWith("\xEF\xBB\xBF"))
        throw UpdateFeedError("the feed starts with a byte-order mark");
    // An item of a newer schema may well not read as this one, so the
    // schema is judged first, in a reading of its own.
    std::optional<FeedItem> found;
    const auto readRoot = [&](bool readItem) {
        Json::StreamReader reader(bytes, Json::strict);
        reader.read([&](Streamed& root) {
            std::optional<qint64> version;
            // In the first reading the item's name is accepted but its content is not examined, so
            // an unfamiliar item cannot hide the message about a newer schema. The second reading
            // repeats the schema check and fills `found`.
            members(root, "the feed", {"schema", "item"}, [&](std::string_view name, Streamed& value) {
                if (name == "schema")
                    version = integer(value, name);
                else if (readItem)
                    found = item(value);
            });
            if (required(version, "schema", "the feed") > schema)
                refuse("the feed is written for a newer version");
            if (*version != schema)
                refuse("\"schema\" is not 1");
            if (readItem)
                required(found, "item", "the feed");
        });
    };
    // Faults of the JSON text get a prefix, while refusals keep their own wording. Both leave as
    // UpdateFeedError, so callers need not know the JSON reader's exceptions.
    try {
        readRoot(false);
        readRoot(true);
    } catch (const Json::ParseError& fault) {
        throw UpdateFeedError(std::string("the feed is not JSON: ") + fault.what());
    } catch (const Json::DecodeError& fault) {
        throw UpdateFeedError(fault.what());
    }
    // `found` holds a value here, because the second reading refuses a feed without an item.
    return std::move(*found);
}

bool isVersion(const QString& text)
{
    // One to six parts of one to nine ASCII digits: "2.10.1" matches, while "v2", "1.2-beta" and
    // "1..2" do not.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,5}$"));
    return pattern.match(text).hasMatch();
}

int compareVersions(const QString& a, const QString& b)
{
    const QList<qint64> left = versionParts(a);
    const QList<qint64> right = versionParts(b);
    // Compares part by part as numbers, with 0 for a missing part. "1.10" is above "1.9" because
    // 10 is above 9, and "1.2" is below "1.2.1" because 0 is below 1.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 l = left.value(i, 0);
        const qint64 r = right.value(i, 0);
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

// Accepts absolute https addresses without user name or password. The host is tested in its
// encoded form, where international names are plain ASCII. Both patterns need at least one
// character, so an empty host fails. An IPv4 address matches the name pattern; the second one is
// for IPv6 and needs a colon.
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
    // Only printable ASCII passes, without spaces or the listed delimiters. The two bounds also
    // refuse bytes above 127, whether char is signed or not. Such characters have to arrive
    // percent-encoded, or for a host in its ASCII form.
    const bool plain = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c > ' ' && c < 127 && c != '\\' && c != '"' && c != '<' && c != '>' && c != '`' && c != '{' && c != '}'
            && c != '|' && c != '^';
    });
    if (!plain)
        return std::nullopt;
    // Strict mode makes an address with malformed parts invalid instead of having Qt repair it;
    // isSafeLink then refuses it.
    const QUrl url(QString::fromLatin1(text), QUrl::StrictMode);
    // An authority with "@" is refused even where the parser would read it as a user name.
    if (!isSafeLink(url) || url.authority().contains(u'@'))
        return std::nullopt;
    return url;
}

} // namespace UpdateFeed
