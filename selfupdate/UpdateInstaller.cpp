/*
 * Swaps the program file for a staged one and passes a small note to the next process.
 * prepareStaging() must succeed first; the download is then written to stagedPath(),
 * stagedDigest() reports what is on disk for the caller to compare, and install() moves it into
 * place. m_staging owns the folder, and resetting it deletes the folder. install() does no digest
 * or signature check itself, so the caller must have done that before. The marker functions are
 * static and share only the file name and its JSON form.
 */
#include "selfupdate/UpdateInstaller.h"

#include "selfupdate/UpdateFeed.h"

#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

const QString markerName = QStringLiteral("update-installed.json");
constexpr qint64 markerLimit = 4096;

bool syncPath(const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace

UpdateInstaller::UpdateInstaller(QString executable)
    : m_executable(std::move(executable))
{
}

UpdateInstaller::~UpdateInstaller() = default;

bool UpdateInstaller::canReplace(const QString& executable)
{
    const QFileInfo program(executable);
    const QByteArray folder = QFile::encodeName(program.absolutePath());
    // The folder needs write and search permission because a rename changes the directory's
    // entries, not the old file.
    return program.isFile() && ::access(folder.constData(), W_OK | X_OK) == 0
        && ::access(QFile::encodeName(program.absoluteFilePath()).constData(), W_OK) == 0;
}

bool UpdateInstaller::prepareStaging(QString* error)
{
    // The earlier folder goes first, so a failure below leaves nothing staged.
    discard();
    const QFileInfo program(m_executable);
    // QTemporaryDir replaces the X's with random characters: for a program "app" the folder is
    // ".app-update-" plus six of them. removeLeftoverStaging() searches by the same prefix, so the
    // two patterns must change together.
    auto staging = std::make_unique<QTemporaryDir>(
        program.absoluteDir().filePath(QStringLiteral(".%1-update-XXXXXX").arg(program.fileName())));
    if (!staging->isValid()) {
        if (error)
            *error = staging->errorString();
        return false;
    }
    QFile::setPermissions(staging->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_staging = std::move(staging);
    return true;
}

QString UpdateInstaller::stagedPath() const
{
    // The staged file bears the program's own file name. A path is returned as soon as the folder
    // exists, whether or not the file does.
    return m_staging ? m_staging->filePath(QFileInfo(m_executable).fileName()) : QString();
}

void UpdateInstaller::discard() { m_staging.reset(); }

std::optional<UpdateInstaller::Digest> UpdateInstaller::stagedDigest() const
{
    if (!m_staging)
        return std::nullopt;
    // O_NOFOLLOW refuses a symbolic link as the last path component, and O_NONBLOCK keeps the open
    // from hanging on a FIFO.
    const int fd = ::open(QFile::encodeName(stagedPath()).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    struct stat info{};
    // The type is checked on the open descriptor, so the file tested is the one that is read.
    // After a successful open() QFile owns the descriptor; the close below serves the failing
    // cases.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Digest digest;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(1024 * 1024);
        // An empty piece before the end means the read failed; leaving here also prevents an
        // endless loop.
        if (piece.isEmpty())
            return std::nullopt;
        hash.addData(piece);
        digest.size += piece.size();
    }
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    digest.sha256 = hash.result();
    return digest;
}

int UpdateInstaller::removeLeftoverStaging() const
{
    const QFileInfo program(m_executable);
    // Empty when nothing is staged, and then no folder is exempt.
    const QString own = m_staging ? QFileInfo(m_staging->path()).fileName() : QString();
    int removed = 0;
    // The leading dot makes these folders hidden, so QDir::Hidden is needed to find them.
    const QFileInfoList found = program.absoluteDir().entryInfoList(
        {QStringLiteral(".%1-update-*").arg(program.fileName())}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : found) {
        // Links and other users' folders are left alone, even when the name matches.
        if (folder.isSymLink() || folder.fileName() == own || folder.ownerId() != ::geteuid())
            continue;
        if (QDir(folder.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

bool UpdateInstaller::install(QString* error)
{
    const auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!m_staging)
        return failed(QStringLiteral("nothing is staged"));
    const QString staged = stagedPath();
    const QByteArray stagedName = QFile::encodeName(staged);
    // The contents are flushed before the rename, so that after a crash the program's name doesn't
    // point to a file whose data never reached the disk.
    if (::chmod(stagedName.constData(), 0755) != 0 || !syncPath(staged, O_RDONLY))
        return failed(QString::fromLocal8Bit(std::strerror(errno)));

    namespace fs = std::filesystem;
    const fs::path program(QFile::encodeName(m_executable).toStdString());
    fs::path previous = program;
    previous += ".previous";
    std::error_code code;
    // A hard link can't be created over an existing name, so the older backup is removed first. An
    // error here is dropped, since the link or copy below reports any lasting obstacle.
    fs::remove(previous, code);
    code.clear();
    // The link gives the current file a second name while the program's path stays in place. Where
    // links aren't possible, a full copy serves instead.
    fs::create_hard_link(program, previous, code);
    if (code) {
        code.clear();
        fs::copy_file(program, previous, fs::copy_options::overwrite_existing, code);
        if (code)
            return failed(QString::fromStdString(code.message()));
    }
    // The rename takes the file out of the staging folder, so the discard() below no longer
    // touches it.
    fs::rename(fs::path(stagedName.toStdString()), program, code);
    if (code)
        return failed(QString::fromStdString(code.message()));
    // Flushes the directory entry. The replacement has already happened, so the result doesn't
    // alter the return value.
    syncPath(QFileInfo(m_executable).absolutePath(), O_RDONLY | O_DIRECTORY);
    discard();
    return true;
}

bool UpdateInstaller::writeInstalledMarker(const QString& folder, const QString& version)
{
    if (!QDir().mkpath(folder))
        return false;
    QSaveFile file(QDir(folder).filePath(markerName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("version"), version}}).toJson(QJsonDocument::Compact));
    // QSaveFile remembers a failed write and then refuses to commit, so this one result covers
    // both steps.
    return file.commit();
}

std::optional<QString> UpdateInstaller::takeInstalledMarker(const QString& folder)
{
    QFile file(QDir(folder).filePath(markerName));
    // exists() follows links and is false for a dangling one; the second test lets such a link go
    // on to be removed.
    if (!file.exists() && !QFileInfo(file).isSymLink())
        return std::nullopt;
    QByteArray bytes;
    try {
        // The limit passed is 4097, one above markerLimit, leaving room to tell a marker of
        // exactly 4096 bytes from a longer one. If reading throws, bytes stays empty and no
        // version is found.
        bytes = readRegularFile(file.fileName(), markerLimit + 1, false);
    } catch (const FileSystemError&) {
    }
    // Removed before its contents are judged, so a broken marker isn't met again at the next
    // start.
    file.remove();
    if (bytes.size() > markerLimit)
        return std::nullopt;
    const QJsonValue version = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("version"));
    if (!version.isString() || !UpdateFeed::isVersion(version.toString()))
        return std::nullopt;
    return version.toString();
}
