#include "Quillmarsh/app/SingleInstance.h"

#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

const QByteArray reopenRequest = QByteArrayLiteral("reopen\n");
// A request with its line feed: far more than the one a later launch sends,
// and all a connection may hold unread before it is dropped.
constexpr qint64 maxRequest = 256;
const QString lockName = QStringLiteral("Quillmarsh.lock");

// The lock in `folder`, taken when it is free or its process is gone.
std::unique_ptr<QLockFile> lockIn(const QString& folder, FileAccess access)
{
    try {
        FileSystem::platform().makeFolder(folder, access);
    } catch (const FileSystemError&) {
        // The lock's own failure says what happened.
    }
    auto lock = std::make_unique<QLockFile>(folder + u'/' + lockName);
    // Held for the whole session: stale only when its process is gone.
    lock->setStaleLockTime(0);
    lock->tryLock(0);
    return lock;
}

} // namespace

SingleInstance::SingleInstance(QString lockFolder, QString socketFolder, QObject* parent)
    : QObject(parent), m_lockFolder(std::move(lockFolder)), m_socketFolder(std::move(socketFolder))
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::readRequests);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::standardFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::lockPath() const
{
    return (m_lock ? QFileInfo(m_lock->fileName()).path() : m_lockFolder) + u'/' + lockName;
}

QString SingleInstance::socketPath() const { return m_socketFolder + QStringLiteral("/Quillmarsh.socket"); }

bool SingleInstance::acquire()
{
    if (m_lock && m_lock->isLocked())
        return true;
    std::unique_ptr<QLockFile> lock = lockIn(m_lockFolder, FileAccess::userOnly);
    // A data folder that cannot hold a lock cannot hold a library either:
    // the runtime folder's lock still keeps two launches of one session apart.
    if (!lock->isLocked() && lock->error() != QLockFile::LockFailedError)
        lock = lockIn(m_socketFolder, FileAccess::standard);
    if (!lock->isLocked())
        return false;
    m_lock = std::move(lock);
    try {
        FileSystem::platform().makeFolder(m_socketFolder, FileAccess::userOnly);
    } catch (const FileSystemError&) {
        // Then nobody can ask this instance to come forward; it still runs.
    }
    // A socket left by a crashed instance would make listen() fail.
    QLocalServer::removeServer(socketPath());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(socketPath());
    return true;
}

bool SingleInstance::handOver(int timeoutMs)
{
    // The first instance may hold the lock a moment before it listens.
    QDeadlineTimer deadline(timeoutMs);
    do {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(qMax<qint64>(deadline.remainingTime(), 0)))) {
            socket.write(reopenRequest);
            const bool sent = socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 0)));
            socket.disconnectFromServer();
            return sent;
        }
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

void SingleInstance::readRequests()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->setReadBufferSize(maxRequest);
        auto handle = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine(maxRequest + 1) == reopenRequest)
                    emit reopenRequested();
            }
            // A full buffer without a line end is no request of ours.
            if (socket->bytesAvailable() >= maxRequest)
                socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, this, handle);
        handle();
    }
}
