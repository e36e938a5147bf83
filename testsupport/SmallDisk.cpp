/*
 * Mounts a tmpfs on a folder inside its own temporary directory, and fills or frees it through a
 * single filler file. A failed step in the constructor leaves the mounted flag false and a reason
 * in its place.
 */
#include "testsupport/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
const QString fillerName = QStringLiteral(".filler");
}

SmallDisk::SmallDisk(qint64 bytes)
{
    if (!m_base.isValid()) {
        m_whyNot = QStringLiteral("no temporary folder");
        return;
    }
    m_mountPoint = m_base.filePath(QStringLiteral("disk"));
    QDir().mkpath(m_mountPoint);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(m_mountPoint).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        m_whyNot = QStringLiteral("cannot mount a small tmpfs here (%1); it needs root and mount rights")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

SmallDisk::~SmallDisk()
{
    // Runs before the members are destroyed, so the mount is detached before the temporary folder
    // is removed. MNT_DETACH works even while files there are still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
}

// Needs a successful mount first, since the loop stops only when a write fails.
void SmallDisk::fill(qint64 leaveFree)
{
    const QByteArray name = QFile::encodeName(filePath(fillerName));
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray chunk(4096, 'x');
    // Counts what an earlier fill left, as the file is opened for appending. With 262144 bytes
    // written and 8192 to leave free, the filler is cut to 253952.
    off_t size = ::lseek(fd, 0, SEEK_END);
    for (;;) {
        const ssize_t written = ::write(fd, chunk.constData(), size_t(chunk.size()));
        if (written <= 0)
            break;
        size += written;
    }
    ::ftruncate(fd, std::max<off_t>(0, size - off_t(leaveFree)));
    ::close(fd);
}

void SmallDisk::empty() { QFile::remove(filePath(fillerName)); }
