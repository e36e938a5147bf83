#pragma once

#include "CrosswindleKit/CrosswindleFeed.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>

class QNetworkAccessManager;

// Where the feed on show came from.
enum class CrosswindleSource { network, cache, bundled, none };

namespace CrosswindleSources {
QString rawText(CrosswindleSource source);
// Nothing for any other text ("Cache" included).
std::optional<CrosswindleSource> fromRawText(const QString& text);
} // namespace CrosswindleSources

// Finds the feed to show (the cached copy, else the built-in one) and keeps
// it fresh with one conditional request at most once a day. It keeps no
// state between calls but the two cache files, and never fails towards its
// caller: every failure ends in nothing new.
struct CrosswindleLoader
{
    using Header = std::pair<QByteArray, QByteArray>;

    struct Request
    {
        QUrl url;
        QList<Header> headers;
        int timeoutSeconds = 5; // the longest wait for the next data
    };

    struct Response
    {
        bool isHttp = true;
        int status = 0;
        std::optional<QUrl> finalURL; // after redirects, when the client names it
        QList<Header> headers;
        QByteArray body;
    };

    // Sends a request and calls `done` once with the response, or with
    // nothing when it failed (no network, a time-out, cancelled).
    using Transport = std::function<void(const Request& request, std::function<void(std::optional<Response>)> done)>;

    // The cache's bookkeeping, "crosswindle.meta.json".
    struct Meta
    {
        std::optional<QString> etag;
        std::optional<QString> lastModified;
        std::optional<QDateTime> checkedAt; // when the last request was started

        friend bool operator==(const Meta&, const Meta&) = default;

        QByteArray toJson() const;
        // Nothing when the bytes are no meta object or a value has the wrong type.
        static std::optional<Meta> fromJson(const QByteArray& bytes);
    };

    static constexpr int requestTimeout = 5;       // seconds
    static constexpr int resourceTimeout = 10;     // seconds, the whole transfer
    static constexpr qint64 refreshInterval = 86400; // seconds between two requests

    QUrl feedURL = defaultFeedURL();
    QString cacheDirectory = defaultCacheDirectory();
    std::function<std::optional<QByteArray>()> bundled = readBuiltInFeed;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    Transport transport = clientTransport;

    // https://<maker's site>/mac/crosswindle.json
    static QUrl defaultFeedURL();
    // <user caches>/<application id>/Crosswindle; nothing is created here.
    static QString defaultCacheDirectory();
    // The same from its parts: the temporary folder without a caches folder,
    // "CrosswindleKit" without an application id.
    static QString cacheDirectoryFor(const QString& cachesFolder, const QString& applicationID);
    // The package's own copy of the feed, or nothing when it cannot be read.
    static std::optional<QByteArray> readBuiltInFeed();
    // Over the process's one HTTP client: no disk cache, no cookies, no
    // credentials, only same-origin redirects, bodies cut off past the
    // feed's size limit. Main thread only.
    static void clientTransport(const Request& request, std::function<void(std::optional<Response>)> done);
    static QNetworkAccessManager& httpClient();

    QString feedFile() const;
    QString metaFile() const;

    std::optional<CrosswindleFeed> cached() const;
    std::optional<CrosswindleFeed> builtInFeed() const;
    // The cached feed, else the built-in one, else nothing.
    std::pair<std::optional<CrosswindleFeed>, CrosswindleSource> initial() const;
    bool isDue() const;
    // Stores the meta file atomically; every failure is ignored.
    void writeMeta(const Meta& meta) const;
    // Calls `done` once, with the newly fetched feed (stored when the writes
    // succeed) or nothing. When no request is due it calls at once.
    void refresh(std::function<void(std::optional<CrosswindleFeed>)> done) const;

    // A header's value (name matched without regard to case) when it is not
    // empty, at most 200 characters and printable ASCII only.
    static std::optional<QString> headerValue(const Response& response, const QByteArray& name);
};
