#pragma once

#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/ledger/Library.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <exception>
#include <memory>
#include <string_view>

// The two failures of the library file that callers treat specially. It
// carries no message: callers word their own.
class LibraryFileError : public std::exception
{
public:
    enum class Case { damaged, newerVersion };

    // The file could not be decoded and was moved to `movedTo`.
    static LibraryFileError damaged(const QUrl& movedTo);
    // The file's version header is 2 or more.
    static LibraryFileError newerVersion(long long version);

    Case kind() const { return m_case; }
    const QUrl& movedTo() const { return m_movedTo; }  // damaged only
    long long version() const { return m_version; }    // newerVersion only

    const char* what() const noexcept override;

    // Same case, equal payload.
    friend bool operator==(const LibraryFileError& a, const LibraryFileError& b)
    {
        return a.m_case == b.m_case && a.m_movedTo == b.m_movedTo && a.m_version == b.m_version;
    }

private:
    LibraryFileError(Case kind, QUrl movedTo, long long version)
        : m_case(kind), m_movedTo(std::move(movedTo)), m_version(version) {}

    Case m_case;
    QUrl m_movedTo;
    long long m_version;
};

// A library as read from a file, and whether the reading had to give
// something up (a present key defaulted, a list element dropped). After a
// lossy reading, or when there was no file, start-up keeps unused photos.
struct LibraryReading
{
    Library library;
    bool lossy = false;
    bool fromFile = true; // false: no file existed, this is a new library

    friend bool operator==(const LibraryReading&, const LibraryReading&) = default;
};

// Where the library file is, and how it is loaded, saved and read. It holds
// nothing but the location: every call goes to the disk afresh.
class LibraryFile
{
public:
    static constexpr const char* fileName = "library.json";

    // Directly on any file (a daily copy to restore, a backup's file).
    explicit LibraryFile(QUrl url, const FileSystem& fileSystem = FileSystem::platform());

    // "library.json" in the folder `folderName` of the per-user data folder,
    // which is created when missing; the named folder is left to the first
    // save. Throws FileSystemError when the data folder cannot be located
    // or created.
    static LibraryFile atStandardLocation(const QString& folderName,
                                          const FileSystem& fileSystem = FileSystem::platform());

    const QUrl& url() const { return m_url; }
    QString path() const { return m_url.toLocalFile(); }
    QUrl folder() const;
    QUrl photosFolder() const;  // "Photos" beside the file
    QUrl backupsFolder() const; // "Backups" beside the file

    // A new library when no file exists (nothing is written). A file of a
    // newer version throws LibraryFileError::newerVersion and is left alone;
    // one that cannot be decoded is moved aside and throws
    // LibraryFileError::damaged, or FileSystemError when it cannot be moved.
    // A file that cannot be read throws FileSystemError.
    LibraryReading load() const;

    // Creates the folder when missing and replaces the file in one step.
    // Throws FileSystemError; the previous file then stays whole. The text
    // of the last save is kept, and its records that have not changed since
    // are copied into the next one rather than encoded again.
    void save(const Library& library) const;

    // For a file that is not the live library: a missing file is an error,
    // and a file that cannot be decoded throws Json::ParseError or
    // Json::DecodeError and stays where it is.
    LibraryReading read() const;

    // The steps of reading and writing on bytes already in memory.
    // decode: the version check, then the library; throws
    // LibraryFileError::newerVersion, Json::ParseError or Json::DecodeError.
    // Bytes in a QByteArray with room after them are read where they are.
    static LibraryReading decode(std::string_view bytes);
    static LibraryReading decode(const QByteArray& bytes);
    static QByteArray encode(const Library& library);

    friend bool operator==(const LibraryFile& a, const LibraryFile& b) { return a.m_url == b.m_url; }

private:
    QUrl moveAside() const;

    QUrl m_url;
    const FileSystem* m_fileSystem;
    // Only ever a shortcut to the same bytes, so copies may share it.
    std::shared_ptr<WrittenText> m_lastSaved = std::make_shared<WrittenText>();
};
