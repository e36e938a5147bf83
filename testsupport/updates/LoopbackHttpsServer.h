#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <utility>

class QSslServer;
class QSslSocket;
class TestCertificates;

// An https server on the loopback addresses (127.0.0.1 and, where the
// machine has it, ::1) answering from a table of scripted responses. It
// lives for a bounded time and then stops by itself, so a test that goes
// wrong can never leave it running.
class LoopbackHttpsServer : public QObject
{
    Q_OBJECT

public:
    struct Response
    {
        enum class Kind {
            answer,  // status line, headers and body
            stall,   // accepts the request and never answers
            notHttp, // a line that is not an HTTP response, then closes
            endless, // an answer without a length whose body runs on (bounded)
            trickle, // an answer with a length whose body comes one byte at a time
        };
        Kind kind = Kind::answer;
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        // Without a Content-Length the body ends where the connection does.
        bool withLength = true;
        // For a trickle: the time between two bytes.
        std::chrono::milliseconds every{0};

        static Response ok(QByteArray body, QByteArray contentType = "application/octet-stream");
        static Response withStatus(int status);
        static Response redirect(const QUrl& to, int status = 302);
        static Response stalled();
        static Response garbage();
        static Response unending(int status = 200);
        // An answer declaring `length` bytes that come one each `every`.
        static Response trickle(qint64 length, std::chrono::milliseconds every, int status = 200);
    };

    explicit LoopbackHttpsServer(const TestCertificates& certificates,
                                 std::chrono::milliseconds lifetime = std::chrono::seconds(60),
                                 QObject* parent = nullptr);
    ~LoopbackHttpsServer() override;

    bool isListening() const;
    quint16 port() const { return m_port; }
    // https://<host>:<port><path>; the host defaults to the IPv4 loopback.
    QUrl url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const;

    // The answer for `path`, for one method ("HEAD", "GET") or for every
    // method when empty. A path without a route answers 404.
    void setRoute(const QByteArray& path, Response response, const QByteArray& method = {});

    // Every request seen, as "METHOD host path" with the host as the client
    // named it (without the port).
    const QStringList& requests() const { return m_requests; }
    // Whether a connection whose last request was for `path` is still open:
    // a stalled answer keeps it until the client lets go.
    bool holdsOpen(const QByteArray& path) const;

    // Closes the listeners and every connection.
    void stop();

private:
    struct Connection
    {
        QPointer<QSslSocket> socket;
        QByteArray received;
        bool answered = false;
        QByteArray lastPath;
        qint64 endlessLeft = 0;
    };

    void accept(QSslServer* server);
    void readFrom(QSslSocket* socket);
    void answer(QSslSocket* socket, const QByteArray& method, const Response& response);
    void feedEndless(QSslSocket* socket);

    QList<QSslServer*> m_servers;
    quint16 m_port = 0;
    QMap<QByteArray, Response> m_routes;
    QStringList m_requests;
    QMap<QSslSocket*, Connection> m_connections;
    QTimer m_lifetime;
};
