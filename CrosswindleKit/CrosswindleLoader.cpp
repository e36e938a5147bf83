/*
 * Feed bytes from disk, from the program's resources and from the network pass through one
 * decoder, so they all meet the same validation. A refresh reads the meta file, writes it back
 * with the new check time, sends its request through the replaceable transport and stores a valid
 * body before the headers that describe it. The loader object holds only settings, while the two
 * cache files carry what must last between runs.
 */
#include "CrosswindleKit/CrosswindleLoader.h"

#include "CrosswindleKit/CrosswindleJson.h"
#include "CrosswindleKit/CrosswindleValidator.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>
#include <QTimer>

#include <memory>

namespace CrosswindleSources {

QString rawText(CrosswindleSource source)
{
    switch (source) {
    case CrosswindleSource::network: return QStringLiteral("network");
    case CrosswindleSource::cache: return QStringLiteral("cache");
    case CrosswindleSource::bundled: return QStringLiteral("bundled");
    case CrosswindleSource::none: return QStringLiteral("none");
    }
    // Reached only when the value is none of the four enumerators, for example after a cast from
    // an integer.
    return QStringLiteral("none");
}

// Compares against rawText itself, so both directions share one set of words. A new enumerator
// must also be added to this list, or its text is not recognised.
std::optional<CrosswindleSource> fromRawText(const QString& text)
{
    for (CrosswindleSource source :
         {CrosswindleSource::network, CrosswindleSource::cache, CrosswindleSource::bundled, CrosswindleSource::none})
        if (rawText(source) == text)
            return source;
    return std::nullopt;
}

} // namespace CrosswindleSources

namespace {

const QString feedFileName = QStringLiteral("crosswindle.json");
const QString metaFileName = QStringLiteral("crosswindle.meta.json");

// The platform's reference date, from which "checkedAt" counts seconds.
QDateTime referenceDate() { return QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()); }

// At most `limit` bytes, so a planted huge file costs no more than that.
// Any local process may put something in the cache folder: a FIFO or a
// link there is no cache file.
std::optional<QByteArray> readCapped(const QString& path, qint64 limit)
{
    try {
        return readRegularFile(path, limit, false);
    } catch (const FileSystemError&) {
        // A file error becomes nothing here, but an exception of another type still passes through
        // to the caller.
        return std::nullopt;
    }
}

// One past the limit, so the validator sees that the file is too large.
std::optional<QByteArray> readFeedFile(const QString& path)
{
    return readCapped(path, CrosswindleValidator::maxBytes + 1);
}

// QSaveFile writes to a temporary file and renames it on commit, so a reader finds the old content
// or the new, never half of it. When opening or writing fails, commit is skipped and the old file
// stays. The folder must already exist.
bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

std::optional<CrosswindleFeed> decoded(const std::optional<QByteArray>& bytes)
{
    // Missing bytes and bytes the validator rejects end the same way, so callers have one failure
    // to handle.
    if (!bytes)
        return std::nullopt;
    try {
        return CrosswindleValidator::decode(*bytes);
    } catch (const CrosswindleError&) {
        return std::nullopt;
    }
}

} // namespace

QByteArray CrosswindleLoader::Meta::toJson() const
{
    QJsonObject object;
    if (etag)
        object.insert("etag", *etag);
    if (lastModified)
        object.insert("lastModified", *lastModified);
    // Milliseconds become seconds with a fraction: a check at 00:01:00.500 UTC on the reference
    // date is written as 60.5.
    if (checkedAt)
        object.insert("checkedAt", double(referenceDate().msecsTo(*checkedAt)) / 1000.0);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<CrosswindleLoader::Meta> CrosswindleLoader::Meta::fromJson(const QByteArray& bytes)
{
    using Kind = CrosswindleJson::Value::Kind;
    const auto root = CrosswindleJson::parse(bytes);
    if (!root || !root->is(Kind::object))
        return std::nullopt;
    Meta meta;
    // Pairing each key with a member pointer gives both text fields the same rules: missing or
    // null leaves the field empty, and another type rejects the whole object.
    for (const auto& [key, field] : {std::pair{u"etag", &Meta::etag}, std::pair{u"lastModified", &Meta::lastModified}}) {
        const CrosswindleJson::Value* value = root->member(key);
        if (!value || value->is(Kind::null))
            continue;
        if (!value->is(Kind::string))
            return std::nullopt;
        meta.*field = value->text;
    }
    if (const CrosswindleJson::Value* value = root->member(u"checkedAt"); value && !value->is(Kind::null)) {
        const std::optional<double> seconds = value->real();
        // Beyond a few thousand years no date is meant.
        if (!seconds || *seconds < -1e11 || *seconds > 1e11)
            return std::nullopt;
        // The range check above also keeps this conversion in bounds, since 1e11 seconds is 1e14
        // milliseconds and a qint64 holds about 9.2e18.
        meta.checkedAt = referenceDate().addMSecs(qint64(*seconds * 1000.0));
    }
    return meta;
}

QUrl CrosswindleLoader::defaultFeedURL()
{
    static const QUrl address = [] {
        QUrl url;
        url.setScheme(QStringLiteral("https"));
        url.setHost(CrosswindleValidator::makerSiteHost);
        url.setPath(QStringLiteral("/mac/crosswindle.json"));
        return url;
    }();
    return address;
}

QString CrosswindleLoader::cacheDirectoryFor(const QString& cachesFolder, const QString& applicationID)
{
    const QString base = cachesFolder.isEmpty() ? QDir::tempPath() : cachesFolder;
    const QString owner = applicationID.isEmpty() ? QStringLiteral("CrosswindleKit") : applicationID;
    // For example, "/home/u/.cache" and "org.example.App" give
    // "/home/u/.cache/org.example.App/Crosswindle".
    return QDir(base).filePath(owner + QStringLiteral("/Crosswindle"));
}

QString CrosswindleLoader::defaultCacheDirectory()
{
    // The desktop file name is a Linux application's reverse-DNS identifier.
    return cacheDirectoryFor(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                             QGuiApplication::desktopFileName());
}

std::optional<QByteArray> CrosswindleLoader::readBuiltInFeed()
{
    // Built into the program, so no other process can put anything there.
    QFile resource(QStringLiteral(":/CrosswindleKit/crosswindle.json"));
    if (!resource.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte more than allowed, as for the cache file, so an oversized resource is not silently
    // cut to an acceptable length.
    return resource.read(CrosswindleValidator::maxBytes + 1);
}

QNetworkAccessManager& CrosswindleLoader::httpClient()
{
    // Without a disk cache; cookies and credentials are turned away per request.
    static QPointer<QNetworkAccessManager> client;
    // The application object owns the client and deletes it. The QPointer then turns null, so a
    // later call makes a new client instead of using a dangling pointer.
    if (!client) {
        client = new QNetworkAccessManager(QCoreApplication::instance());
        client->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
    return *client;
}

void CrosswindleLoader::clientTransport(const Request& request, std::function<void(std::optional<Response>)> done)
{
    QNetworkRequest wire(request.url);
    wire.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    wire.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    wire.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    wire.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    wire.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    wire.setMaximumRedirectsAllowed(5);
    // This limit starts again whenever data moves, so a slow trickle never reaches it; the
    // single-shot timer below bounds the whole transfer.
    wire.setTransferTimeout(request.timeoutSeconds * 1000);
    for (const auto& [name, value] : request.headers)
        wire.setRawHeader(name, value);

    QNetworkReply* reply = httpClient().get(wire);
    // Read as it arrives, so the limit counts decompressed bytes too.
    auto body = std::make_shared<QByteArray>();
    // Shared with the callbacks, which outlive this function. The flag is needed because a reply
    // cut off midway may already have a valid status, such as 200, with only part of its body.
    auto cutOff = std::make_shared<bool>(false);
    const auto stop = [reply, cutOff] {
        *cutOff = true;
        // The flag is set first because abort can emit finished before it returns, and that
        // handler reads the flag.
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, stop] {
        // Refuses a declared length over the limit before the body is collected. A reply without a
        // length is caught by the running count below.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > CrosswindleValidator::maxBytes)
            stop();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, stop] {
        body->append(reply->readAll());
        if (body->size() > CrosswindleValidator::maxBytes)
            stop();
    });
    // With the reply as context, the timer does nothing once the reply has been deleted.
    QTimer::singleShot(resourceTimeout * 1000, reply, stop);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, body, cutOff, done = std::move(done)] {
        // Deleted later because this code runs inside one of the reply's own signals.
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without a status nothing answered over HTTP (refused, timed out, TLS).
        if (*cutOff || !status.isValid()) {
            done(std::nullopt);
            return;
        }
        // Collects what is still buffered since the last readyRead.
        body->append(reply->readAll());
        // Any HTTP status is passed on, 304 and 404 included; refresh decides what it means.
        done(Response{.isHttp = true,
                      .status = status.toInt(),
                      .finalURL = reply->url(),
                      .headers = reply->rawHeaderPairs(),
                      .body = *body});
    });
}

QString CrosswindleLoader::feedFile() const { return QDir(cacheDirectory).filePath(feedFileName); }

QString CrosswindleLoader::metaFile() const { return QDir(cacheDirectory).filePath(metaFileName); }

// The file is read and validated again at each call, so a damaged cache counts as none.
std::optional<CrosswindleFeed> CrosswindleLoader::cached() const { return decoded(readFeedFile(feedFile())); }

std::optional<CrosswindleFeed> CrosswindleLoader::builtInFeed() const
{
    // An empty function is allowed and means there is no built-in copy.
    return decoded(bundled ? bundled() : std::nullopt);
}

std::pair<std::optional<CrosswindleFeed>, CrosswindleSource> CrosswindleLoader::initial() const
{
    // A valid cached feed wins without being compared with the built-in one.
    if (auto feed = cached())
        return {std::move(feed), CrosswindleSource::cache};
    if (auto feed = builtInFeed())
        return {std::move(feed), CrosswindleSource::bundled};
    return {std::nullopt, CrosswindleSource::none};
}

namespace {

std::optional<CrosswindleLoader::Meta> readMeta(const CrosswindleLoader& loader)
{
    // A meta file is a few hundred bytes.
    const auto bytes = readCapped(loader.metaFile(), 65536);
    return bytes ? CrosswindleLoader::Meta::fromJson(*bytes) : std::nullopt;
}

// A clock set back (a check "in the future") counts as due.
bool isDueAfter(const std::optional<CrosswindleLoader::Meta>& meta, const QDateTime& now)
{
    if (!meta || !meta->checkedAt)
        return true;
    // With a check at 10:00, 09:59 the next day is 86,340 seconds later and not due, while 10:00
    // is exactly 86,400 and due.
    const qint64 elapsed = meta->checkedAt->msecsTo(now);
    return elapsed < 0 || elapsed >= CrosswindleLoader::refreshInterval * 1000;
}

} // namespace

bool CrosswindleLoader::isDue() const { return isDueAfter(readMeta(*this), now()); }

void CrosswindleLoader::writeMeta(const Meta& meta) const
{
    QDir().mkpath(cacheDirectory);
    // When this write fails, the old check time stays on disk and the next call may find a request
    // due again.
    writeAtomically(metaFile(), meta.toJson());
}

void CrosswindleLoader::refresh(std::function<void(std::optional<CrosswindleFeed>)> done) const
{
    const std::optional<Meta> stored = readMeta(*this);
    if (!isDueAfter(stored, now())) {
        done(std::nullopt);
        return;
    }
    // Recorded before the request, so a failed fetch waits a day too.
    Meta working = stored.value_or(Meta{});
    // Only the time changes here. The stored etag and date stay, so they can still be sent after a
    // failed fetch or a 304.
    working.checkedAt = now();
    writeMeta(working);

    Request request{.url = feedURL, .headers = {{"Accept", "application/json"}}, .timeoutSeconds = requestTimeout};
    // Validators only for a cached copy the server may answer 304 about.
    if (cached()) {
        if (working.etag)
            request.headers.append({"If-None-Match", working.etag->toLatin1()});
        if (working.lastModified)
            request.headers.append({"If-Modified-Since", working.lastModified->toLatin1()});
    }

    // The callback holds its own copy of the loader, because the caller's may be gone when the
    // response arrives.
    transport(request, [loader = *this, working, done = std::move(done)](std::optional<Response> response) mutable {
        if (!response || !response->isHttp) {
            done(std::nullopt);
            return;
        }
        if (response->finalURL) {
            const QUrl& final = *response->finalURL;
            // After redirects the path may differ, but the scheme must be https and the host the
            // one asked for.
            if (final.scheme() != QLatin1String("https") || final.host().toLower() != loader.feedURL.host().toLower()) {
                done(std::nullopt);
                return;
            }
        }
        // A 304 ends here too: the cached feed stays as it is, and its new check time is already
        // on disk.
        if (response->status != 200) {
            done(std::nullopt);
            return;
        }
        // Validated before anything is written, so a bad body cannot replace a good cached copy.
        std::optional<CrosswindleFeed> feed = decoded(response->body);
        if (!feed) {
            done(std::nullopt);
            return;
        }
        // A full disk or a folder that cannot be made only costs the cache:
        // the new feed is still shown in this run.
        if (QDir().mkpath(loader.cacheDirectory) && writeAtomically(loader.feedFile(), response->body)) {
            // Replaced even when the response lacks them, so an old etag is not kept for a new
            // body. The feed must be written first: a new etag beside an old feed would bring a
            // 304 and keep the old feed in place.
            working.etag = headerValue(*response, "ETag");
            working.lastModified = headerValue(*response, "Last-Modified");
            loader.writeMeta(working);
        }
        done(std::move(feed));
    });
}

std::optional<QString> CrosswindleLoader::headerValue(const Response& response, const QByteArray& name)
{
    for (const auto& [key, value] : response.headers) {
        // The first header with this name decides; a later duplicate is not looked at.
        if (key.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (value.isEmpty() || value.size() > 200)
            return std::nullopt;
        // Bytes above 0x7E are refused whether char is signed or not: 0xE9 is either negative, so
        // below 0x20, or 233.
        for (char c : value)
            if (c < 0x20 || c > 0x7E)
                return std::nullopt;
        return QString::fromLatin1(value);
    }
    return std::nullopt;
}
