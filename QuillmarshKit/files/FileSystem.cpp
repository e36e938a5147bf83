#include "QuillmarshKit/files/FileSystem.h"

#include "QuillmarshKit/files/FileErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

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

QByteArray FileSystem::readAll(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(path, file.errorString());
    return bytes;
}

void FileSystem::makeFolder(const QString& path) const
{
    std::error_code error;
    const std::filesystem::path folder(path.toStdString());
    std::filesystem::create_directories(folder, error);
    if (error)
        throw FileSystemError(path, QString::fromStdString(error.message()));
    if (!std::filesystem::is_directory(folder, error))
        throw FileSystemError(path, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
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

qint64 FileSystem::write(QSaveFile& file, const QByteArray& bytes) const { return file.write(bytes); }

bool FileSystem::commit(QSaveFile& file) const { return file.commit(); }

void FileSystem::syncFolder(const QString& path) const
{
    // The file is already in place; a folder this file system cannot open or
    // sync (no read permission, no folder sync at all) is no failure of the
    // write, just as QSaveFile ignores a file it cannot sync.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES)
            return;
        throw FileSystemError::fromErrno(path, errno);
    }
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0 && error != EINVAL && error != ENOTSUP && error != EOPNOTSUPP)
        throw FileSystemError::fromErrno(path, error);
}

void FileSystem::writeAtomically(const QString& path, const QByteArray& bytes) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileSystemError(path, file.errorString());
    if (write(file, bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileSystemError(path, reason);
    }
    if (!commit(file))
        throw FileSystemError(path, file.errorString());
    syncFolder(QFileInfo(path).absolutePath());
}

void FileSystem::copy(const QString& from, const QString& to) const { writeAtomically(to, readAll(from)); }
