/*
 * Downloads one https resource into memory or a sink, hashing and counting the bytes as they
 * arrive. start() sends a request, checkHeaders() and readBody() can end it early, and
 * replyFinished() either judges the complete answer or hands over to redirect(), which sends the
 * next request. All outcomes go through finish(), which stops the timers, drops the reply and
 * reports once. Only one fetch runs at a time, and its limits, hash and result live in members
 * that start() resets. Bytes already written to the sink stay there when a fetch fails.
 */
#include "selfupdate/HttpsFetch.h"

#include "selfupdate/UpdateFeed.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

HttpsFetch::HttpsFetch(QNetworkAccessManager& network, QSslConfiguration tls, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_tls(std::move(tls))
{
    m_total.setSingleShot(true);
    connect(&m_total, &QTimer::timeout, this, [this] { finish(Outcome::unreachable); });
    // Repeats for the whole fetch, each tick judging only the bytes since the last one. With
    // stallBytes at 1000, a window that brought 999 ends the fetch and one that brought 1000
    // starts the next count at zero.
    connect(&m_stall, &QTimer::timeout, this, [this] {
        if (m_inWindow < m_limits.stallBytes)
            return finish(Outcome::unreachable);
        m_inWindow = 0;
    });
}

// Destroying the object mid-fetch drops the reply without calling done.
HttpsFetch::~HttpsFetch() { cancel(); }

// A fetch still running is cancelled first, and its done is never called. The sink is borrowed and
// is written to until the fetch ends; a null sink collects the body in the result instead.
void HttpsFetch::start(const QUrl& url, Limits limits, QIODevice* sink, std::function<void(const Result&)> done,
                       std::function<void(qint64)> received)
{
    cancel();
    m_limits = std::move(limits);
    m_sink = sink;
    m_done = std::move(done);
    m_received = std::move(received);
    m_hash.reset();
    m_result = Result{};
    m_redirects = 0;

    if (!UpdateFeed::isSafeLink(url)) {
        // Queued so that done is not called before start() has returned.
        QTimer::singleShot(0, this, [this] { finish(Outcome::redirectRefused); });
        return;
    }
    // Started once here and not in request(), so the total covers all redirects together. Zero
    // means no limit.
    if (m_limits.totalTimeout.count() > 0)
        m_total.start(m_limits.totalTimeout);
    m_inWindow = 0;
    if (m_limits.stallWindow.count() > 0)
        m_stall.start(m_limits.stallWindow);
    request(url);
}

// Redirects are followed here, one request each, so every target is
// checked before anything is sent to it.
void HttpsFetch::request(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The bytes hashed and counted are the bytes sent: no transfer encoding.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(int(m_limits.idleTimeout.count()));
    request.setSslConfiguration(m_tls);

    m_result.finalURL = url;
    // Progress counts from zero for each reply, so the old mark must not carry over a redirect.
    m_progress = 0;
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpsFetch::checkHeaders);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpsFetch::readBody);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received) {
        // Counted as they come, error pages too, so a trickle of any answer stalls.
        m_inWindow += received - m_progress;
        m_progress = received;
    });
    connect(m_reply, &QNetworkReply::finished, this, &HttpsFetch::replyFinished);
}

void HttpsFetch::cancel()
{
    m_total.stop();
    m_stall.stop();
    m_done = nullptr;
    m_received = nullptr;
    dropReply();
}

void HttpsFetch::dropReply()
{
    if (QNetworkReply* reply = m_reply) {
        // Cleared and disconnected before abort(), which emits finished() at once and would
        // otherwise lead back into replyFinished(). Deletion is deferred because this can run
        // inside one of the reply's own signals.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpsFetch::checkHeaders()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    if (const int code = status.toInt(); code != 200) {
        // A redirect is followed once it has finished; any other answer
        // has said all that counts.
        if (code >= 300 && code < 400)
            return;
        // Ended on the next turn: Qt reports the error status right after
        // this signal and must not find the reply aborted under it.
        QTimer::singleShot(0, this, [this, reply = m_reply, code] {
            // A cancel or a new start in the meantime has replaced m_reply, and this answer no
            // longer concerns anyone.
            if (!reply || reply != m_reply)
                return;
            m_result.status = code;
            finish(Outcome::status);
        });
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // Without a declared length the limits are enforced by readBody() as the bytes come.
    if (!length.isValid())
        return;
    const qint64 declared = length.toLongLong();
    if (m_limits.exactLength && declared != *m_limits.exactLength)
        finish(Outcome::wrongLength);
    else if (declared > m_limits.maxBytes)
        finish(Outcome::tooLarge);
}

void HttpsFetch::readBody()
{
    if (!m_reply || !m_reply->isOpen())
        return;
    const QByteArray piece = m_reply->readAll();
    // Only a 200's body counts; an error page is read and dropped.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        return;
    // Counted before anything is stored, so a piece that crosses a limit never reaches the sink.
    // With exactLength 1000 and 900 bytes in, a piece of 200 makes 1100 and ends the fetch.
    m_result.size += piece.size();
    if (m_limits.exactLength && m_result.size > *m_limits.exactLength)
        return finish(Outcome::wrongLength);
    if (m_result.size > m_limits.maxBytes)
        return finish(Outcome::tooLarge);
    m_hash.addData(piece);
    if (m_sink) {
        if (m_sink->write(piece) != piece.size())
            return finish(Outcome::writeFailed);
    } else {
        m_result.body += piece;
    }
    if (m_received)
        m_received(piece.size());
}

void HttpsFetch::redirect(const QUrl& target)
{
    ++m_redirects;
    // With maxRedirects at 2 the third redirect is refused. If mayRedirectTo is unset, so is the
    // first.
    if (m_redirects > m_limits.maxRedirects || !UpdateFeed::isSafeLink(target) || !m_limits.mayRedirectTo
        || !m_limits.mayRedirectTo(target))
        return finish(Outcome::redirectRefused);
    dropReply();
    request(target);
}

void HttpsFetch::replyFinished()
{
    if (!m_reply)
        return;
    // Takes the bytes still buffered. That can itself end the fetch, hence the second check of
    // m_reply.
    readBody();
    if (!m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    m_result.status = status.isValid() ? status.toInt() : 0;
    if (!status.isValid())
        return finish(Outcome::unreachable);
    const QVariant location = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    // The location may be relative, so it is resolved against the address that sent it.
    if (m_result.status >= 300 && m_result.status < 400 && location.isValid())
        return redirect(m_reply->url().resolved(location.toUrl()));
    if (m_result.status != 200)
        return finish(Outcome::status);
    // A 200 whose body broke off.
    if (m_reply->error() != QNetworkReply::NoError)
        return finish(Outcome::unreachable);
    // Catches a body that is too short; readBody() has already stopped one that is too long.
    if (m_limits.exactLength && m_result.size != *m_limits.exactLength)
        return finish(Outcome::wrongLength);
    finish(Outcome::ok);
}

void HttpsFetch::finish(Outcome outcome)
{
    // Taken out first because cancel() clears m_done. The result is copied for a similar reason:
    // if done calls start(), m_result is reset while done still holds its reference.
    auto done = std::move(m_done);
    m_result.outcome = outcome;
    if (outcome == Outcome::ok)
        m_result.sha256 = m_hash.result();
    const Result result = m_result;
    cancel();
    if (done)
        done(result);
}
