#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// One GET over https with nothing left open: no cache, no cookies, no
// credentials, only https redirects that the caller allows, a hard size cap
// counted on the bytes as they arrive, an idle and a total time-out, a
// stall limit, and the SHA-256 of the body computed on the way. An answer
// other than 200 or a redirect ends the fetch as soon as its status is in:
// its body is never waited for.
class HttpsFetch : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        qint64 maxBytes = 0;
        // The body must be exactly this long (the length a feed declared).
        std::optional<qint64> exactLength;
        std::chrono::milliseconds idleTimeout{15000};
        std::chrono::milliseconds totalTimeout{0}; // 0: none
        // Fewer than `stallBytes` in any `stallWindow` is a stall, however
        // steadily the few bytes come; a window of 0: none.
        std::chrono::milliseconds stallWindow{0};
        qint64 stallBytes = 0;
        int maxRedirects = 5;
        // Each redirect target, which is https already; empty: none allowed.
        std::function<bool(const QUrl&)> mayRedirectTo;
    };

    enum class Outcome {
        ok,
        unreachable,     // no HTTP answer: connection, TLS, time-out, not HTTP
        status,          // an answer other than 200
        tooLarge,        // more than maxBytes
        wrongLength,     // not the exact length asked for
        redirectRefused, // a redirect that is not https or goes elsewhere
        writeFailed,     // the body could not be written out
    };

    struct Result
    {
        Outcome outcome = Outcome::unreachable;
        int status = 0;
        QByteArray body; // only without a sink
        QByteArray sha256;
        qint64 size = 0;
        QUrl finalURL;
    };

    HttpsFetch(QNetworkAccessManager& network, QSslConfiguration tls, QObject* parent = nullptr);
    ~HttpsFetch() override;

    // Fetches `url` into `sink` (kept in memory when null); `received` is
    // told the size of each piece, `done` the result, once, on a later turn
    // of the event loop. The fetch may be deleted from inside `done`.
    void start(const QUrl& url, Limits limits, QIODevice* sink, std::function<void(const Result&)> done,
               std::function<void(qint64)> received = {});
    // Stops without telling `done`.
    void cancel();

private:
    void request(const QUrl& url);
    void dropReply();
    void readBody();
    void checkHeaders();
    void redirect(const QUrl& target);
    void replyFinished();
    void finish(Outcome outcome);

    QNetworkAccessManager& m_network;
    QSslConfiguration m_tls;
    Limits m_limits;
    QIODevice* m_sink = nullptr;
    std::function<void(const Result&)> m_done;
    std::function<void(qint64)> m_received;
    QPointer<QNetworkReply> m_reply;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QTimer m_total;
    QTimer m_stall;
    qint64 m_inWindow = 0; // bytes since the stall window began
    qint64 m_progress = 0; // bytes of the current reply
    Result m_result;
    int m_redirects = 0;
};
