/*
 * Serves scripted HTTPS answers on the loopback interface, including deliberately bad ones that
 * stall, drip, run on or are not HTTP. A new socket gets an entry in m_connections; arriving bytes
 * are gathered there, cut into requests, matched against the route table and answered. The entry's
 * answered flag ends request handling on that connection, after which a timer or the bytes-written
 * signal may go on feeding the body. Entries vanish when a socket disconnects or the server stops,
 * so code looks them up again instead of keeping iterators. A route counts from the next request
 * parsed, so set it before the client asks.
 */
#include "testsupport/updates/LoopbackHttpsServer.h"

#include "testsupport/updates/TestCertificates.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>

namespace {

// A stream that would never end is cut here, so a client that fails to stop
// reading still finishes.
constexpr qint64 endlessLimit = 64 * 1024 * 1024;
// The size of one write. The 64 MiB limit makes 1024 such chunks, of which about four are queued
// at a time.
constexpr qint64 endlessChunk = 64 * 1024;

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 410: return "Gone";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

LoopbackHttpsServer::Response LoopbackHttpsServer::Response::ok(QByteArray body, QByteArray contentType)
{
    Response response;
    response.body = std::move(body);
    response.headers.append({"Content-Type", std::move(contentType)});
    return response;
}

LoopbackHttpsServer::Response LoopbackHttpsServer::Response::withStatus(int status)
{
    Response response;
    response.status = status;
    return response;
}

LoopbackHttpsServer::Response LoopbackHttpsServer::Response::redirect(const QUrl& to, int status)
{
    Response response;
    response.status = status;
    // The encoded form is percent-escaped ASCII, which is what a header line can carry.
    response.headers.append({"Location", to.toEncoded()});
    return response;
}

LoopbackHttpsServer::Response LoopbackHttpsServer::Response::stalled()
{
    Response response;
    response.kind = Kind::stall;
    return response;
}

LoopbackHttpsServer::Response LoopbackHttpsServer::Response::garbage()
{
    Response response;
    response.kind = Kind::notHttp;
    return response;
}

LoopbackHttpsServer::Response LoopbackHttpsServer::Response::unending(int status)
{
    Response response;
    response.kind = Kind::endless;
    response.status = status;
    // With no length declared, the client learns where the body ends only from the closing
    // connection.
    response.withLength = false;
    return response;
}

LoopbackHttpsServer::Response LoopbackHttpsServer::Response::trickle(qint64 length, std::chrono::milliseconds every,
                                                                     int status)
{
    Response response;
    response.kind = Kind::trickle;
    response.status = status;
    // Only the size of this body matters: it becomes the Content-Length and the number of bytes
    // the timer sends.
    response.body = QByteArray(length, 'x');
    response.every = every;
    return response;
}

LoopbackHttpsServer::LoopbackHttpsServer(const TestCertificates& certificates, std::chrono::milliseconds lifetime,
                                         QObject* parent)
    : QObject(parent)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificates.server());
    configuration.setPrivateKey(certificates.serverKey());
    // Clients are not asked for a certificate of their own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);

    // The same port on both loopback addresses, so "localhost" reaches the
    // server whichever address it resolves to first.
    for (const QHostAddress& address : {QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHostIPv6)}) {
        auto* server = new QSslServer(this);
        server->setSslConfiguration(configuration);
        // In the first pass m_port is 0, so the system picks a free port; the next address then
        // asks for that same number. An address that cannot be bound is skipped, and the server
        // runs on the other alone.
        if (!server->listen(address, m_port)) {
            delete server;
            continue;
        }
        m_port = server->serverPort();
        connect(server, &QSslServer::pendingConnectionAvailable, this, [this, server] { accept(server); });
        m_servers.append(server);
    }

    m_lifetime.setSingleShot(true);
    connect(&m_lifetime, &QTimer::timeout, this, &LoopbackHttpsServer::stop);
    m_lifetime.start(lifetime);
}

// Sockets are aborted here while m_connections still exists, since their disconnected handler
// changes it.
LoopbackHttpsServer::~LoopbackHttpsServer() { stop(); }

bool LoopbackHttpsServer::isListening() const
{
    // Only listeners that bound are in the list and stop closes them together, so the first speaks
    // for all. The list is not emptied by stop, hence the second test.
    return !m_servers.isEmpty() && m_servers.first()->isListening();
}

QUrl LoopbackHttpsServer::url(const QString& path, const QString& host) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPort(m_port);
    url.setPath(path);
    return url;
}

void LoopbackHttpsServer::setRoute(const QByteArray& path, Response response, const QByteArray& method)
{
    // The key is method, space, path. An empty method gives a key such as " /feed", which readFrom
    // tries when "GET /feed" has no entry. Setting the same key again replaces the answer.
    m_routes.insert(method + ' ' + path, std::move(response));
}

bool LoopbackHttpsServer::holdsOpen(const QByteArray& path) const
{
    for (const Connection& connection : m_connections)
        if (connection.lastPath == path && connection.socket
            && connection.socket->state() == QAbstractSocket::ConnectedState)
            return true;
    return false;
}

void LoopbackHttpsServer::stop()
{
    m_lifetime.stop();
    for (QSslServer* server : std::as_const(m_servers))
        server->close();
    // Aborting can emit disconnected at once, and that handler removes from m_connections. Looping
    // over a copy of the emptied map keeps the loop's own data unchanged.
    const auto connections = m_connections;
    m_connections.clear();
    for (const Connection& connection : connections) {
        if (connection.socket) {
            connection.socket->abort();
            connection.socket->deleteLater();
        }
    }
}

void LoopbackHttpsServer::accept(QSslServer* server)
{
    while (server->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(server->nextPendingConnection());
        if (!socket)
            continue;
        // The entry must exist before any signal arrives, because readFrom and feedEndless ignore
        // a socket without one.
        m_connections.insert(socket, Connection{socket});
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QSslSocket::encryptedBytesWritten, this, [this, socket] { feedEndless(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            // Deletion is put off because the socket is still emitting this signal.
            socket->deleteLater();
        });
        // Bytes that came in before readyRead was connected are not announced again, so they are
        // read here.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void LoopbackHttpsServer::readFrom(QSslSocket* socket)
{
    auto found = m_connections.find(socket);
    if (found == m_connections.end())
        return;
    found->received += socket->readAll();
    // Requests on one connection are answered in turn; a stalled or
    // unending answer takes the connection for itself.
    while (!found->answered) {
        // A request ends at its blank line. A partial one stays in received until the next
        // readyRead brings more.
        const qsizetype end = found->received.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = found->received.left(end).split('\n');
        found->received.remove(0, end + 4);

        // "GET /feed HTTP/1.1" gives "GET" and "/feed"; a query string stays part of the path.
        // value() yields an empty array for a missing part instead of reading out of range.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        const QByteArray method = requestLine.value(0);
        const QByteArray path = requestLine.value(1);
        QByteArray host;
        for (const QByteArray& line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            // Header names ignore case. Cutting at the first colon leaves the one before the port
            // in the value, and trimming drops the carriage return left by the split.
            if (colon > 0 && line.left(colon).trimmed().toLower() == "host")
                host = line.mid(colon + 1).trimmed();
        }
        // The host as named, without the port (an IPv6 literal keeps its brackets).
        const qsizetype portColon = host.lastIndexOf(':');
        if (portColon > 0 && host.indexOf(']') < portColon)
            host.truncate(portColon);
        m_requests.append(QString::fromLatin1(method + ' ' + host + ' ' + path));
        found->lastPath = path;

        Response response = Response::withStatus(404);
        // A route for this very method wins over one for every method; with neither, the 404
        // stands.
        if (auto route = m_routes.constFind(method + ' ' + path); route != m_routes.constEnd())
            response = *route;
        else if (auto any = m_routes.constFind(' ' + path); any != m_routes.constEnd())
            response = *any;
        answer(socket, method, response);
        // Answering may have closed the socket and removed its entry, so the old iterator cannot
        // be used again.
        found = m_connections.find(socket);
        if (found == m_connections.end())
            return;
    }
}

void LoopbackHttpsServer::answer(QSslSocket* socket, const QByteArray& method, const Response& response)
{
    switch (response.kind) {
    case Response::Kind::stall:
        // The flag ends the loop in readFrom, and the socket stays open, which is what holdsOpen
        // reports.
        m_connections[socket].answered = true;
        return;
    case Response::Kind::notHttp:
        // Set before disconnecting: once the entry is removed, operator[] would insert a new,
        // empty one.
        m_connections[socket].answered = true;
        socket->write("this is not an http server\r\n\r\n");
        socket->disconnectFromHost();
        return;
    case Response::Kind::answer:
    case Response::Kind::endless:
    case Response::Kind::trickle:
        break;
    }

    // A body without a length ends with the connection; any other answer
    // leaves it open for the next request.
    const bool closes = !response.withLength && method != "HEAD";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    // HTTP allows no Content-Length on a 204. HEAD gets the length that the full body would have.
    if (response.withLength && response.status != 204)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += closes ? "Connection: close\r\n\r\n" : "\r\n";
    socket->write(head);
    if (method == "HEAD")
        return;
    if (response.kind == Response::Kind::trickle) {
        m_connections[socket].answered = true;
        // The timer belongs to the socket and ends with it. A length of 3 writes on three ticks
        // and stops on the fourth; the connection then stays open but takes no more requests.
        auto* drip = new QTimer(socket);
        connect(drip, &QTimer::timeout, socket, [socket, drip, left = response.body.size()]() mutable {
            if (left-- <= 0) {
                drip->stop();
                return;
            }
            socket->write("x");
        });
        drip->start(response.every);
        return;
    }
    if (response.kind == Response::Kind::endless) {
        m_connections[socket].answered = true;
        m_connections[socket].endlessLeft = endlessLimit;
        // The first chunks are queued here; encryptedBytesWritten asks for the rest as they go
        // out.
        return feedEndless(socket);
    }
    socket->write(response.body);
    if (closes) {
        m_connections[socket].answered = true;
        // Qt sends what is still queued before it closes, so the body arrives whole.
        socket->disconnectFromHost();
    }
}

void LoopbackHttpsServer::feedEndless(QSslSocket* socket)
{
    // Called for bytes written on any connection; where no endless answer is running, endlessLeft
    // is 0 and nothing happens.
    auto found = m_connections.find(socket);
    if (found == m_connections.end() || found->endlessLeft <= 0)
        return;
    // Tops the queue up to about 256 KiB, counting plain and encrypted bytes, so a slow client
    // does not make the server hold the full 64 MiB.
    while (socket->encryptedBytesToWrite() + socket->bytesToWrite() < 4 * endlessChunk && found->endlessLeft > 0) {
        const qint64 size = std::min(endlessChunk, found->endlessLeft);
        socket->write(QByteArray(size, 'x'));
        found->endlessLeft -= size;
    }
    if (found->endlessLeft <= 0)
        socket->disconnectFromHost();
}
