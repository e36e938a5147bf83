/*
 * Hands the old process's id to the new run as one argument and polls that id until the process is
 * gone.
 */
#include "selfupdate/Relaunch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>

namespace Relaunch {

namespace {

const QString prefix = QStringLiteral("--wait-for-pid=");

// Signal 0 only probes: ESRCH means no such process, while other errors fall through to the state
// in /proc.
bool hasEnded(qint64 processID)
{
    if (::kill(pid_t(processID), 0) != 0 && errno == ESRCH)
        return true;
    // A process that has exited but is not yet reaped by its parent is a
    // zombie: it writes nothing any more.
    QFile status(QStringLiteral("/proc/%1/stat").arg(processID));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = status.read(4096);
    // The name in parentheses may itself hold a ")", so the state is read after the last one: "42
    // (a) b) Z 1" gives Z.
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName >= 0 && line.mid(afterName + 1).trimmed().startsWith('Z');
}

} // namespace

QString argument(qint64 processID) { return prefix + QString::number(processID); }

std::optional<qint64> waitedProcess(const QStringList& arguments)
{
    for (const QString& given : arguments) {
        if (!given.startsWith(prefix))
            continue;
        bool read = false;
        const qint64 processID = given.mid(prefix.size()).toLongLong(&read);
        // kill takes 0 and negative ids as process groups, so they are passed over.
        if (read && processID > 1)
            return processID;
    }
    return std::nullopt;
}

bool waitForEnd(qint64 processID, std::chrono::milliseconds limit)
{
    QElapsedTimer waited;
    waited.start();
    while (!hasEnded(processID)) {
        if (waited.elapsed() >= limit.count())
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace Relaunch
