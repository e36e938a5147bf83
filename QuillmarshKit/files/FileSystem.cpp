#include "QuillmarshKit/files/FileSystem.h"

#include "QuillmarshKit/files/FileErrors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1StringView temporaryPrefix(".quillmarsh-");
const QLatin1StringView temporarySuffix(".tmp");
constexpr int temporaryRandomLength = 6;

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// A file system that has no way to sync says so with one of these; that is
// no failure of the write, just as on a file system that needs none.
bool cannotSync(int error) { return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

// Why nothing but a file may stand where a write or a read of the
// program's own files goes: a link planted there would send it elsewhere.
int notAFile(mode_t mode) { return S_ISLNK(mode) ? ELOOP : S_ISDIR(mode) ? EISDIR : EINVAL; }

QString temporaryNameIn(const QString& folder)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = temporaryPrefix;
    for (int i = 0; i < temporaryRandomLength; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return folder + u'/' + name + temporarySuffix;
}

// Each missing folder of `path`, outermost first.
QStringList missingFolders(const QString& path)
{
    QStringList missing;
    QString folder = QDir::cleanPath(path);
    while (!folder.isEmpty() && !QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink()) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return missing;
}

} // namespace

FileSystemError FileSystemError::fromErrno(const QString& path, int error)
{
    return FileSystemError(path, QString::fromLocal8Bit(std::strerror(error)));
}

const FileSystem& FileSystem::platform()
{
    static const FileSystem instance;
    return instance;
}

bool FileSystem::anythingAt(const QString& path) const
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A file the user chose may be a link to one: it is followed, where a file
// of the program's own is not.
QByteArray FileSystem::readAll(const QString& path) const { return ::readRegularFile(path); }

QByteArray FileSystem::readRegularFile(const QString& path, qsizetype room) const
{
    return ::readRegularFile(path, std::numeric_limits<qint64>::max(), false, room);
}

std::optional<QString> FileSystem::notOwned(const QString& folder) const
{
    const uid_t user = ::geteuid();
    const auto strange = [user](const QString& path) {
        struct stat info;
        return ::lstat(encoded(path).constData(), &info) == 0 && info.st_uid != user;
    };
    if (strange(folder))
        return folder;
    // Links are looked at, never followed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (strange(path))
            return path;
    }
    return std::nullopt;
}

void FileSystem::makeFolder(const QString& path, FileAccess access) const
{
    const mode_t mode = access == FileAccess::userOnly ? 0700 : 0777;
    for (const QString& folder : missingFolders(path)) {
        if (::mkdir(encoded(folder).constData(), mode) != 0) {
            if (errno != EEXIST)
                throw FileSystemError::fromErrno(folder, errno);
            continue; // made meanwhile: left as it is
        }
        // The umask may take even the user's own rights away.
        if (access == FileAccess::userOnly && ::chmod(encoded(folder).constData(), mode) != 0)
            throw FileSystemError::fromErrno(folder, errno);
    }
    // Encoded as mkdir had it: toStdString would write a lone surrogate
    // another way and look for another folder.
    struct stat info;
    if (::stat(encoded(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw FileSystemError::fromErrno(path, ENOTDIR);
}

void FileSystem::rename(const QString& from, const QString& to) const
{
    if (anythingAt(to))
        throw FileSystemError::fromErrno(to, EEXIST);
    QFile file(from);
    if (!file.rename(to))
        throw FileSystemError(from, file.errorString());
}

void FileSystem::remove(const QString& path) const
{
    QFile file(path);
    if (!file.remove())
        throw FileSystemError(path, file.errorString());
}

QDateTime FileSystem::currentDateTimeUtc() const { return QDateTime::currentDateTimeUtc(); }

ssize_t FileSystem::writeSome(int fd, std::span<const iovec> pieces) const
{
    return ::writev(fd, pieces.data(), int(pieces.size()));
}

int FileSystem::syncFile(int fd) const { return ::fsync(fd); }

int FileSystem::closeFile(int fd) const { return ::close(fd); }

int FileSystem::replaceFile(const char* from, const char* to) const { return ::rename(from, to); }

void FileSystem::syncFolder(const QString& path) const
{
    // The file is already in place; a folder this file system cannot open or
    // sync (no read permission, no folder sync at all) is no failure.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES)
            return;
        throw FileSystemError::fromErrno(path, errno);
    }
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0 && !cannotSync(error))
        throw FileSystemError::fromErrno(path, error);
}

void FileSystem::writeAtomically(const QString& path, const QByteArray& bytes, FileAccess access) const
{
    const std::string_view whole(bytes.constData(), std::size_t(bytes.size()));
    writeAtomically(path, std::span<const std::string_view>(&whole, 1), access);
}

void FileSystem::writeAtomically(const QString& path, std::span<const std::string_view> pieces,
                                 FileAccess access) const
{
    const QByteArray targetName = encoded(path);
    const QString folder = QFileInfo(path).absolutePath();

    struct stat existing;
    const bool replacing = ::lstat(targetName.constData(), &existing) == 0;
    if (replacing && !S_ISREG(existing.st_mode))
        throw FileSystemError::fromErrno(path, notAFile(existing.st_mode));
    if (replacing && ::access(targetName.constData(), W_OK) != 0)
        throw FileSystemError::fromErrno(path, errno); // a file made read-only stays so

    // The kernel applies the umask to the standard mode; a private file is
    // set to 0600 below whatever the umask took.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = encoded(temporaryNameIn(folder));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    access == FileAccess::userOnly ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw FileSystemError::fromErrno(path, errno);

    const auto fail = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        throw FileSystemError::fromErrno(path, error);
    };

    if (access == FileAccess::userOnly ? ::fchmod(fd, 0600) != 0
                                       : replacing && ::fchmod(fd, existing.st_mode & 07777) != 0)
        fail(errno);

    // Many small writes cost the file system far more than one over the
    // same bytes, so the pieces go in as few calls as the system allows.
    off_t size = 0;
    std::vector<iovec> left;
    left.reserve(pieces.size());
    for (const std::string_view piece : pieces) {
        if (!piece.empty())
            left.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
        size += off_t(piece.size());
    }
    for (std::size_t next = 0; next < left.size();) {
        const std::size_t count = std::min(left.size() - next, std::size_t(IOV_MAX));
        const ssize_t written = writeSome(fd, std::span<const iovec>(left.data() + next, count));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(written < 0 ? errno : EIO);
        // Past the pieces written whole, into the one written part way.
        for (std::size_t done = std::size_t(written); done > 0 && next < left.size();) {
            iovec& piece = left[next];
            if (done < piece.iov_len) {
                piece.iov_base = static_cast<char*>(piece.iov_base) + done;
                piece.iov_len -= done;
                break;
            }
            done -= piece.iov_len;
            ++next;
        }
    }
    if (syncFile(fd) != 0 && !cannotSync(errno))
        fail(errno);
    // What reached the file, counted by the file system itself.
    struct stat written;
    if (::fstat(fd, &written) != 0)
        fail(errno);
    if (written.st_size != size)
        fail(EIO);
    const int closed = closeFile(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        fail(errno);

    // Whatever came to the name meanwhile: only a file is replaced.
    struct stat now;
    if (::lstat(targetName.constData(), &now) == 0 && !S_ISREG(now.st_mode))
        fail(notAFile(now.st_mode));

    // Replacing a large file frees its blocks and cached pages, which takes
    // the file system a while; holding the old file open until another
    // thread lets go of it moves that work off the caller's thread.
    struct OldFile
    {
        int fd = -1;
        ~OldFile()
        {
            if (fd < 0)
                return;
            try {
                std::thread([held = fd] { ::close(held); }).detach();
            } catch (const std::system_error&) {
                ::close(fd);
            }
        }
    } old;
    constexpr off_t largeFile = off_t(16) << 20;
    if (replacing && existing.st_size >= largeFile)
        old.fd = ::open(targetName.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);

    if (replaceFile(temporary.constData(), targetName.constData()) != 0)
        fail(errno);
    syncFolder(folder);
}

void FileSystem::copy(const QString& from, const QString& to, FileAccess access) const
{
    writeAtomically(to, readRegularFile(from), access);
}

bool FileSystem::isTemporaryName(QStringView name)
{
    if (name.size() != temporaryPrefix.size() + temporaryRandomLength + temporarySuffix.size()
        || !name.startsWith(temporaryPrefix) || !name.endsWith(temporarySuffix))
        return false;
    for (QChar c : name.sliced(temporaryPrefix.size(), temporaryRandomLength))
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

int FileSystem::removeStaleTemporaries(const QString& folder) const
{
    int removed = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : names) {
        if (!isTemporaryName(name))
            continue;
        const QString path = folder + u'/' + name;
        struct stat info;
        if (::lstat(encoded(path).constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        try {
            remove(path);
            ++removed;
        } catch (const FileSystemError&) {
            // Tried again at the next start.
        }
    }
    return removed;
}

void FileSystem::makePrivate(const QString& folder) const
{
    const QByteArray name = encoded(folder);
    struct stat info;
    if (::stat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return;
    if ((info.st_mode & 0077) != 0)
        ::chmod(name.constData(), info.st_mode & 0700);
}

QByteArray readRegularFile(const QString& path, qint64 limit, bool followLinks, qsizetype room)
{
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(encoded(path).constData(), flags);
    if (fd < 0)
        throw FileSystemError::fromErrno(path, errno);
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info{};
    if (::fstat(fd, &info) != 0)
        throw FileSystemError::fromErrno(path, errno);
    if (!S_ISREG(info.st_mode))
        throw FileSystemError::fromErrno(path, notAFile(info.st_mode));

    // Read straight into the array, sized as the file says; a file that
    // grew since is read on through a small buffer, one that shrank is cut.
    QByteArray bytes;
    const qsizetype expected = qsizetype(std::clamp<qint64>(info.st_size, 0, limit));
    bytes.reserve(expected + room);
    bytes.resize(expected);
    qsizetype filled = 0;
    char buffer[65536];
    while (filled < limit) {
        const bool inPlace = filled < bytes.size();
        const std::size_t wanted = inPlace ? std::size_t(bytes.size() - filled)
                                           : std::size_t(std::min<qint64>(qint64(sizeof buffer), limit - filled));
        const ssize_t got = ::read(fd, inPlace ? bytes.data() + filled : buffer, wanted);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw FileSystemError::fromErrno(path, errno);
        }
        if (got == 0)
            break;
        if (!inPlace)
            bytes.append(buffer, qsizetype(got));
        filled += qsizetype(got);
    }
    bytes.resize(filled);
    return bytes;
}
