#pragma once

#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/files/PhotoStore.h"
#include "QuillmarshKit/ledger/Library.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <exception>
#include <optional>

// The two ways a backup cannot be read that callers word differently.
class BackupError : public std::exception
{
public:
    enum class Case { newerVersion, notABackup };

    // The backup's library file has a version header of 2 or more.
    static BackupError newerVersion(long long version) { return BackupError(Case::newerVersion, version); }
    // No library file where one was looked for, or it cannot be read or decoded.
    static BackupError notABackup() { return BackupError(Case::notABackup, 0); }

    Case kind() const { return m_case; }
    long long version() const { return m_version; } // newerVersion only
    const char* what() const noexcept override;

    // Same case, equal payload.
    friend bool operator==(const BackupError& a, const BackupError& b)
    {
        return a.m_case == b.m_case && a.m_version == b.m_version;
    }

private:
    BackupError(Case kind, long long version) : m_case(kind), m_version(version) {}

    Case m_case;
    long long m_version;
};

// A backup as read back: its library, whether reading it had to give
// something up, and its "Photos" folder when one lies beside the file.
struct BackupReading
{
    Library library;
    bool lossy = false;
    std::optional<QUrl> photosFolder;

    friend bool operator==(const BackupReading&, const BackupReading&) = default;
};

// Backup folders written where the user picks, and the daily copies of the
// library file in "Backups" beside it. No state: the folders are the state.
namespace Backup {

// Writes "library.json" and "Photos" (a copy of every photo the library
// refers to that the store has) into `parentFolder` plus `folderName`, or
// that name followed by " 2", " 3" ... when it is taken, and returns that
// folder. Throws FileSystemError at the first failure; what was written stays.
QUrl write(const Library& library, const PhotoStore& store, const QUrl& parentFolder, const QString& folderName,
           const FileSystem& fileSystem = FileSystem::platform());

// A backup folder, or a lone library file. Throws BackupError.
BackupReading read(const QUrl& backup, const FileSystem& fileSystem = FileSystem::platform());

// Copies the photos among `photoIDs` that the store lacks and the backup has;
// an existing photo is never overwritten. Returns the number copied; throws
// FileSystemError at the first failure (photos copied before stay).
int restorePhotos(const QUrl& backupPhotosFolder, const PhotoStore& store, const QSet<QUuid>& photoIDs,
                  const FileSystem& fileSystem = FileSystem::platform());

// The day's copy of the library file, unless it already exists (the first of
// a day stays), then only the newest `keep` copies by name are left. Returns
// the copy made, or nothing; nothing at all is done when there is no library
// file. Throws FileSystemError when the folder or the copy cannot be made.
std::optional<QUrl> dailyCopy(const QUrl& libraryFile, const QUrl& copiesFolder, int keep, Instant now,
                              const FileSystem& fileSystem = FileSystem::platform());

// "library-*.json" in the folder, the greatest name first; empty when the
// folder cannot be listed.
QList<QUrl> dailyCopies(const QUrl& copiesFolder);

// "yyyy-MM-dd" in the current time zone.
QString dayStamp(Instant moment);

} // namespace Backup
