/*
 * Runs the loader's HTTP transport against a small server in the same thread and checks replies, a
 * stall, the size limit and redirects. send() waits by running the event loop, and that same loop
 * lets the server accept, read and answer, so a reply function that blocked would hold up both
 * sides.
 */
#include "CrosswindleKit/CrosswindleLoader.h"
#include "CrosswindleKit/CrosswindleValidator.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using Request = CrosswindleLoader::Request;
using Response = CrosswindleLoader::Response;

namespace {

// A plain-HTTP server on the loopback address that answers each request
// with a scripted reply (or none, to stall), and remembers what it was sent.
class LoopbackServer
{
public:
    // Set before the first send(). Left unset, or returning an empty array, it leaves the
    // connection open without an answer.
    std::function<QByteArray(const QByteArray& request)> reply;
    QList<QByteArray> requests;

    LoopbackServer()
    {
        // No port is given, so the system picks a free one and runs side by side don't collide;
        // url() asks the server for it.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // One buffer per connection, kept alive by the lambda that holds it. A request can
                // arrive in several pieces, each with its own readyRead.
                auto text = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, text] {
                    text->append(socket->readAll());
                    // The empty line ends the headers. That is enough for requests without a body;
                    // a body would not be waited for.
                    if (!text->contains("\r\n\r\n"))
                        return;
                    requests.append(*text);
                    const QByteArray answer = reply ? reply(*text) : QByteArray();
                    if (!answer.isEmpty()) {
                        socket->write(answer);
                        // Qt sends what is still waiting to be written before it closes the
                        // connection.
                        socket->disconnectFromHost();
                    }
                    text->clear();
                });
            }
        });
    }

    QUrl url(const QString& path, const QString& host = "127.0.0.1") const
    {
        return QUrl(QStringLiteral("http://%1:%2%3").arg(host).arg(m_server.serverPort()).arg(path));
    }

private:
    QTcpServer m_server;
};

// Extra headers must each end in \r\n, since the empty line that closes the header block follows
// them directly.
QByteArray http(int status, const QByteArray& body, const QByteArray& headers = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size())
         + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
}

// The transport's answer, waiting at most `seconds`; nothing inside when it never came.
std::optional<std::optional<Response>> send(const Request& request, int seconds = 8)
{
    // The outer optional tells whether the callback came, the inner one whether it brought a
    // response. The holder is shared because the callback may still run after the wait has given
    // up and this function has returned.
    auto result = std::make_shared<std::optional<std::optional<Response>>>();
    CrosswindleLoader::clientTransport(request, [result](std::optional<Response> response) { *result = std::move(response); });
    (void)QTest::qWaitFor([&] { return result->has_value(); }, seconds * 1000);
    return *result;
}

} // namespace

TEST(CrosswindleClientTransport, SendsTheRequestAndGivesTheAnswer)
{
    LoopbackServer server;
    server.reply = [](const QByteArray&) {
        return http(200, "{\"ok\":1}", "ETag: \"t\"\r\nSet-Cookie: id=1\r\n");
    };
    const Request request{.url = server.url("/feed.json"), .headers = {{"Accept", "application/json"}}};
    const auto first = send(request);
    ASSERT_TRUE(first && *first);
    EXPECT_EQ((*first)->status, 200);
    EXPECT_EQ((*first)->body, "{\"ok\":1}");
    EXPECT_EQ(CrosswindleLoader::headerValue(**first, "etag"), "\"t\"");
    EXPECT_EQ((*first)->finalURL, request.url);

    // A cookie set by the server is never sent back.
    send(request);
    // ASSERT stops the test here if a request is missing, before the second one is read by its
    // index.
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_TRUE(server.requests[0].contains("Accept: application/json"));
    // Header names may be written in any case, hence toLower().
    EXPECT_FALSE(server.requests[1].toLower().contains("cookie"));
}

TEST(CrosswindleClientTransport, ErrorStatusesStillArriveAsResponses)
{
    LoopbackServer server;
    server.reply = [](const QByteArray& request) {
        return request.contains("/gone") ? http(404, "nope") : http(304, "");
    };
    const auto missing = send({.url = server.url("/gone")});
    ASSERT_TRUE(missing && *missing);
    EXPECT_EQ((*missing)->status, 404);
    const auto unchanged = send({.url = server.url("/same")});
    ASSERT_TRUE(unchanged && *unchanged);
    EXPECT_EQ((*unchanged)->status, 304);
}

TEST(CrosswindleClientTransport, StallEndsWithNothing)
{
    LoopbackServer server; // never answers
    QElapsedTimer clock;
    clock.start();
    // The transport should give up after 1 second while send() would wait 8. An outer value with
    // nothing inside, in under 6 seconds, shows that the transport's own limit ended it.
    const auto result = send({.url = server.url("/slow"), .timeoutSeconds = 1}, 8);
    ASSERT_TRUE(result) << "the transfer never ended";
    EXPECT_EQ(*result, std::nullopt);
    EXPECT_LT(clock.elapsed(), 6000);
}

TEST(CrosswindleClientTransport, OversizedAnswersAreCutOff)
{
    LoopbackServer server;
    server.reply = [](const QByteArray& request) {
        // One byte over the limit, the smallest body that has to be refused.
        const QByteArray body(CrosswindleValidator::maxBytes + 1, ' ');
        if (request.contains("/declared"))
            return http(200, body);
        // No length given: the limit counts the bytes as they come.
        return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
    };
    for (const char* path : {"/declared", "/undeclared"}) {
        const auto result = send({.url = server.url(path)});
        ASSERT_TRUE(result) << path;
        // The callback has to come and bring nothing; a body cut to the limit would not do.
        EXPECT_EQ(*result, std::nullopt) << path;
    }
}

TEST(CrosswindleClientTransport, RedirectToAnotherOriginIsNotFollowed)
{
    LoopbackServer server;
    // Same port but another host name, which makes it another origin. If the redirect were
    // followed, the request would come back to this server and be seen.
    const QUrl elsewhere = server.url("/feed.json", "localhost");
    server.reply = [&](const QByteArray& request) {
        if (request.contains("Host: localhost"))
            return http(200, "followed");
        return http(302, "", "Location: " + elsewhere.toEncoded() + "\r\n");
    };
    const auto result = send({.url = server.url("/start")});
    ASSERT_TRUE(result);
    // Either no response or the redirect itself: never the other origin's body.
    if (*result) {
        EXPECT_NE((*result)->body, "followed");
        EXPECT_NE((*result)->status, 200);
    }
    // The single recorded request is the firmer proof: it holds whatever the transport made of the
    // redirect.
    EXPECT_EQ(server.requests.size(), 1);
}
