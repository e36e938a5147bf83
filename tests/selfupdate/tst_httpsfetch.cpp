/*
 * Runs HttpsFetch against a local TLS server and checks how each fetch ends. A test gives the
 * server a route with a prepared answer, starts a fetch with tight limits and turns the event loop
 * until the callback delivers a Result. The server, the network manager and the TLS settings are
 * shared by the tests, so initTestCase() has to set them up first and routes have their own paths.
 * The answers cover status codes, sizes, time-outs, redirects, trust and cancelling.
 */
#include "selfupdate/HttpsFetch.h"
#include "testsupport/updates/LoopbackHttpsServer.h"
#include "testsupport/updates/TestCertificates.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QtTest>

#include <memory>

using Response = LoopbackHttpsServer::Response;
using Outcome = HttpsFetch::Outcome;

// Needed to carry these types through the test tables as columns. The declarations have to stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(LoopbackHttpsServer::Response)
Q_DECLARE_METATYPE(HttpsFetch::Outcome)

namespace {

// A row's name as a path of its own.
QByteArray pathFor(const char* tag)
{
    // Turns "200 of the exact length" into "200-of-the-exact-length". Tags that differ only in
    // punctuation would share a path. The cast matters because isalnum() is undefined for negative
    // char values.
    QByteArray path(tag);
    for (char& c : path) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    }
    return path;
}

} // namespace

class HttpsFetchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void slowAnswersEnd_data();
    void slowAnswersEnd();
    void bodyStreamsIntoTheSinkWithItsHash();
    void redirects_data();
    void redirects();
    void untrustedServerIsUnreachable();
    void plainHttpIsNeverFetched();
    void cancelTellsNothing();

private:
    // Waits for the result by turning the event loop. After ten seconds without one it warns and
    // returns a default Result.
    HttpsFetch::Result fetch(const QUrl& url, HttpsFetch::Limits limits, QIODevice* sink = nullptr);
    HttpsFetch::Limits limits() const;

    // Declared before the server that is built from it, so it is also destroyed after it.
    TestCertificates m_certificates;
    std::unique_ptr<LoopbackHttpsServer> m_server;
    QNetworkAccessManager m_network;
    QSslConfiguration m_tls;
};

void HttpsFetchTest::initTestCase()
{
    QVERIFY(m_certificates.isValid());
    m_server = std::make_unique<LoopbackHttpsServer>(m_certificates);
    QVERIFY(m_server->isListening());
    m_tls = QSslConfiguration::defaultConfiguration();
    // Adds the test authority to the usual ones. Without it the server's certificate would fail
    // the check and every fetch would end as unreachable.
    m_tls.addCaCertificate(m_certificates.authority());
}

HttpsFetch::Limits HttpsFetchTest::limits() const
{
    // The idle time-out is far shorter than the total one, so a silent server is given up after
    // 0.4 s, and both lie well within the ten seconds the tests wait.
    HttpsFetch::Limits limits;
    limits.maxBytes = 1024;
    limits.idleTimeout = std::chrono::milliseconds(400);
    limits.totalTimeout = std::chrono::milliseconds(3000);
    return limits;
}

HttpsFetch::Result HttpsFetchTest::fetch(const QUrl& url, HttpsFetch::Limits limits, QIODevice* sink)
{
    HttpsFetch fetch(m_network, m_tls);
    std::optional<HttpsFetch::Result> result;
    fetch.start(url, std::move(limits), sink, [&](const HttpsFetch::Result& r) { result = r; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 10000))
        qWarning("the fetch did not finish");
    return result.value_or(HttpsFetch::Result{});
}

void HttpsFetchTest::answers_data()
{
    QTest::addColumn<Response>("response");
    QTest::addColumn<std::optional<qint64>>("exactLength");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("status");

    // Empty means that no exact length is asked for.
    const std::optional<qint64> any;
    QTest::newRow("200") << Response::ok("feed") << any << Outcome::ok << 200;
    QTest::newRow("200 of the exact length") << Response::ok("12345") << std::optional<qint64>(5) << Outcome::ok << 200;
    // Even 204 and 299 end as a status and not as ok, although they are in the success range.
    for (int status : {204, 299, 403, 404, 410, 500, 503})
        QTest::newRow(qPrintable(QString::number(status))) << Response::withStatus(status) << any << Outcome::status << status;
    QTest::newRow("stall") << Response::stalled() << any << Outcome::unreachable << 0;
    QTest::newRow("not HTTP") << Response::garbage() << any << Outcome::unreachable << 0;
    QTest::newRow("declared over the cap") << Response::ok(QByteArray(2000, 'x')) << any << Outcome::tooLarge << 0;
    // 2000 bytes against a cap of 1024, but with no declared length: the fetch can only notice
    // while the body is coming in.
    Response unlimited = Response::ok(QByteArray(2000, 'x'));
    unlimited.withLength = false;
    QTest::newRow("body over the cap, no length") << unlimited << any << Outcome::tooLarge << 0;
    QTest::newRow("endless body") << Response::unending() << any << Outcome::tooLarge << 0;
    QTest::newRow("declared shorter than asked") << Response::ok("1234") << std::optional<qint64>(5) << Outcome::wrongLength << 0;
    QTest::newRow("declared longer than asked") << Response::ok("123456") << std::optional<qint64>(5) << Outcome::wrongLength << 0;
    // Nothing declares the length here, so the four bytes are found to be short of five only once
    // the body has ended. By then the status 200 is known.
    Response shortBody = Response::ok("1234");
    shortBody.withLength = false;
    QTest::newRow("shorter than asked, no length") << shortBody << std::optional<qint64>(5) << Outcome::wrongLength << 200;
}

void HttpsFetchTest::answers()
{
    QFETCH(Response, response);
    QFETCH(std::optional<qint64>, exactLength);
    QFETCH(Outcome, outcome);
    QFETCH(int, status);

    const QByteArray path = "/" + pathFor(QTest::currentDataTag());
    m_server->setRoute(path, response);
    HttpsFetch::Limits fetchLimits = limits();
    fetchLimits.exactLength = exactLength;
    const HttpsFetch::Result result = fetch(m_server->url(QString::fromLatin1(path)), fetchLimits);
    QCOMPARE(result.outcome, outcome);
    // A status of 0 in a row means that the status is not compared.
    if (status)
        QCOMPARE(result.status, status);
    if (outcome == Outcome::ok) {
        QCOMPARE(result.body, response.body);
        QCOMPARE(result.sha256, QCryptographicHash::hash(response.body, QCryptographicHash::Sha256));
    }
}

void HttpsFetchTest::slowAnswersEnd_data()
{
    QTest::addColumn<Response>("response");
    QTest::addColumn<int>("totalTimeout");
    QTest::addColumn<int>("stallWindow");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("status");

    using namespace std::chrono_literals;
    // Each byte comes well within the idle time-out.
    QTest::newRow("a byte every 0.3 s, past the deadline") << Response::trickle(1000, 300ms) << 1500 << 0
                                                           << Outcome::unreachable << 0;
    // At most three bytes arrive within 700 ms, far fewer than the 64 asked for in that window.
    // The deadline is 0, which sets none, so the stall rule has to end the fetch.
    QTest::newRow("a byte every 0.3 s, a stall") << Response::trickle(1000, 300ms) << 0 << 700 << Outcome::unreachable << 0;
    // An error page is never waited for, however long it goes on.
    QTest::newRow("404 with a trickling body") << Response::trickle(1000, 300ms, 404) << 0 << 0 << Outcome::status << 404;
}

void HttpsFetchTest::slowAnswersEnd()
{
    QFETCH(Response, response);
    QFETCH(int, totalTimeout);
    QFETCH(int, stallWindow);
    QFETCH(Outcome, outcome);
    QFETCH(int, status);

    const QByteArray path = "/" + pathFor(QTest::currentDataTag());
    m_server->setRoute(path, response);
    HttpsFetch::Limits fetchLimits = limits();
    // Above the 1000 bytes of the trickling body, so the size cap cannot be what ends the fetch.
    fetchLimits.maxBytes = 4096;
    fetchLimits.totalTimeout = std::chrono::milliseconds(totalTimeout);
    fetchLimits.stallWindow = std::chrono::milliseconds(stallWindow);
    fetchLimits.stallBytes = 64;
    // Ended by the fetch itself, long before the server's body would end.
    HttpsFetch fetch(m_network, m_tls);
    std::optional<HttpsFetch::Result> ended;
    fetch.start(m_server->url(QString::fromLatin1(path)), fetchLimits, nullptr,
                [&](const HttpsFetch::Result& r) { ended = r; });
    QVERIFY(QTest::qWaitFor([&] { return ended.has_value(); }, 10000));
    const HttpsFetch::Result result = *ended;
    QCOMPARE(result.outcome, outcome);
    if (status)
        QCOMPARE(result.status, status);
}

void HttpsFetchTest::bodyStreamsIntoTheSinkWithItsHash()
{
    const QByteArray body(300 * 1024, 'q');
    m_server->setRoute("/big", Response::ok(body));
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    HttpsFetch::Limits fetchLimits = limits();
    // The cap equals the body's size of 307200 bytes: a body that just reaches it is still
    // accepted.
    fetchLimits.maxBytes = body.size();
    fetchLimits.exactLength = body.size();
    // The callback reports the length of each piece, not a running total, so the pieces have to be
    // added up.
    qint64 told = 0;
    HttpsFetch fetch(m_network, m_tls);
    std::optional<HttpsFetch::Result> result;
    fetch.start(
        m_server->url("/big"), fetchLimits, &sink, [&](const HttpsFetch::Result& r) { result = r; },
        [&](qint64 length) { told += length; });
    QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    QCOMPARE(result->outcome, Outcome::ok);
    // With a sink the bytes go there and the result's body stays empty, while size and hash still
    // cover all of them.
    QVERIFY(result->body.isEmpty());
    QCOMPARE(sink.data(), body);
    QCOMPARE(told, body.size());
    QCOMPARE(result->size, body.size());
    QCOMPARE(result->sha256, QCryptographicHash::hash(body, QCryptographicHash::Sha256));
}

void HttpsFetchTest::redirects_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("allowOtherHost");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("same host") << "https://127.0.0.1:%1/target" << 1 << false << Outcome::ok;
    QTest::newRow("second host name refused") << "https://localhost:%1/target" << 1 << false << Outcome::redirectRefused;
    QTest::newRow("second host name allowed") << "https://localhost:%1/target" << 1 << true << Outcome::ok;
    // Other hosts are allowed in this row, so the refusal can only come from the scheme.
    QTest::newRow("to http") << "http://127.0.0.1:%1/target" << 1 << true << Outcome::redirectRefused;
    QTest::newRow("five hops") << "https://127.0.0.1:%1/target" << 5 << false << Outcome::ok;
    // Five redirects are followed and the sixth is refused, even though each hop stays on the same
    // host.
    QTest::newRow("six hops") << "https://127.0.0.1:%1/target" << 6 << false << Outcome::redirectRefused;
}

void HttpsFetchTest::redirects()
{
    QFETCH(QString, target);
    QFETCH(int, hops);
    QFETCH(bool, allowOtherHost);
    QFETCH(Outcome, outcome);

    const QByteArray tag = pathFor(QTest::currentDataTag());
    m_server->setRoute("/target", Response::ok("arrived"));
    QUrl next(target.arg(m_server->port()));
    // Builds the chain from its end. With two hops, hop-2 leads to the target and hop-1 to hop-2,
    // and `next` is left at hop-1, where the fetch starts.
    for (int hop = hops; hop >= 1; --hop) {
        const QByteArray path = "/hop-" + tag + '-' + QByteArray::number(hop);
        m_server->setRoute(path, Response::redirect(next));
        next = m_server->url(QString::fromLatin1(path));
    }
    HttpsFetch::Limits fetchLimits = limits();
    fetchLimits.mayRedirectTo = [allowOtherHost](const QUrl& url) {
        return allowOtherHost || url.host() == QLatin1String("127.0.0.1");
    };
    const HttpsFetch::Result result = fetch(next, fetchLimits);
    QCOMPARE(result.outcome, outcome);
    if (outcome == Outcome::ok) {
        QCOMPARE(result.body, QByteArray("arrived"));
        // The URL that answered in the end, not the one the fetch was started with.
        QCOMPARE(result.finalURL, QUrl(target.arg(m_server->port())));
    }
}

void HttpsFetchTest::untrustedServerIsUnreachable()
{
    m_server->setRoute("/trusted", Response::ok("x"));
    // A network of its own: a TLS session resumed from the trusting one would skip the check.
    QNetworkAccessManager network;
    // The default settings lack the test authority. The route itself exists, so only the failed
    // certificate check can make the server unreachable.
    HttpsFetch fetch(network, QSslConfiguration::defaultConfiguration());
    std::optional<HttpsFetch::Result> result;
    fetch.start(m_server->url("/trusted"), limits(), nullptr, [&](const HttpsFetch::Result& r) { result = r; });
    QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    QCOMPARE(result->outcome, Outcome::unreachable);
}

void HttpsFetchTest::plainHttpIsNeverFetched()
{
    // The refusal alone would not show that nothing was sent. The unchanged number of requests at
    // the server does.
    const int before = int(m_server->requests().size());
    QUrl url = m_server->url("/x");
    url.setScheme("http");
    QCOMPARE(fetch(url, limits()).outcome, Outcome::redirectRefused);
    QCOMPARE(m_server->requests().size(), before);
}

void HttpsFetchTest::cancelTellsNothing()
{
    m_server->setRoute("/slow", Response::stalled());
    HttpsFetch fetch(m_network, m_tls);
    bool told = false;
    fetch.start(m_server->url("/slow"), limits(), nullptr, [&](const HttpsFetch::Result&) { told = true; });
    // Cancels only once the server holds the request, so that a running fetch is stopped and not
    // one that has yet to connect. This has to happen within the idle time-out of 0.4 s, or the
    // fetch would end by itself and tell.
    QTRY_VERIFY(m_server->holdsOpen("/slow"));
    fetch.cancel();
    // The answer is let go of: nothing is left that could still tell.
    QTRY_VERIFY(!m_server->holdsOpen("/slow"));
    QVERIFY(!told);
}

QTEST_GUILESS_MAIN(HttpsFetchTest)
#include "tst_httpsfetch.moc"
