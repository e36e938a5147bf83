#include "Quillmarsh/app/SingleInstance.h"

#include "AppNames.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray reopenRequest = QByteArrayLiteral("reopen\n");
// A request with its line feed: far more than the one a later launch sends,
// and all a connection may hold unread before it is dropped.
constexpr qint64 maxRequest = 256;
const QString lockName = AppNames::name() + QStringLiteral(".lock");

// A lock Qt leaves in place because it cannot read it: a file emptied by a
// power cut or holding anything else, a folder, a symbolic link. None of
// them names a process, so none is held by a running copy. (One being
// written this moment is held by its process's file lock, which
// removeStaleLockFile respects.) A lock naming a process on another host
// stays held: that copy may be running.
bool namesNoProcess(const QLockFile& lock, const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false; // gone meanwhile: the next try takes it
    if (!S_ISREG(info.st_mode))
        return true;
    qint64 pid = 0;
    QString host, application;
    return !lock.getLockInfo(&pid, &host, &application) || pid <= 0;
}

void takeAway(QLockFile& lock, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return;
    if (S_ISDIR(info.st_mode))
        ::rmdir(name.constData()); // only an empty one: anything in it stays
    else if (S_ISREG(info.st_mode))
        lock.removeStaleLockFile();
    else
        ::unlink(name.constData());
}

// The lock in `folder`, taken when it is free or names no running copy.
std::unique_ptr<QLockFile> lockIn(const QString& folder, FileAccess access)
{
    try {
        FileSystem::platform().makeFolder(folder, access);
    } catch (const FileSystemError&) {
        // The lock's own failure says what happened.
    }
    const QString path = folder + u'/' + lockName;
    auto lock = std::make_unique<QLockFile>(path);
    // Held for the whole session: stale only when its process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) && lock->error() == QLockFile::LockFailedError && namesNoProcess(*lock, path)) {
        takeAway(*lock, path);
        lock->tryLock(0);
    }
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

bool SingleInstance::hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return !platform.isEmpty() && platform != QLatin1StringView("offscreen") && platform != QLatin1StringView("minimal");
}

QString SingleInstance::lockPath() const
{
    return (m_lock ? QFileInfo(m_lock->fileName()).path() : m_lockFolder) + u'/' + lockName;
}

QString SingleInstance::socketPath() const { return m_socketFolder + u'/' + AppNames::name() + QStringLiteral(".socket"); }

bool SingleInstance::acquire()
{
    if (m_lock && m_lock->isLocked())
        return true;
    std::unique_ptr<QLockFile> lock = lockIn(m_lockFolder, FileAccess::userOnly);
    // A data folder that cannot hold a lock cannot hold a library either:
    // the runtime folder's lock still keeps two launches of one session apart.
    if (!lock->isLocked() && lock->error() != QLockFile::LockFailedError)
        lock = lockIn(m_socketFolder, FileAccess::userOnly);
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
