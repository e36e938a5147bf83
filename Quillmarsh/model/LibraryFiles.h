#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <stdexcept>

// A load that failed in a way start-up words for the user.
class LibraryLoadError : public std::runtime_error
{
public:
    enum class Kind { damaged, newerVersion, unreadable };

    LibraryLoadError(Kind kind, QString detail, long long version = 0)
        : std::runtime_error(detail.toStdString()), kind(kind), detail(std::move(detail)), version(version) {}

    Kind kind;
    QString detail;    // damaged: where the file was moved; unreadable: the error's description
    long long version; // newerVersion
};

// The library file with its daily copies and photo folder, as start-up and
// saving use them.
class LibraryFiles
{
public:
    explicit LibraryFiles(QString libraryPath) : m_url(std::move(libraryPath)) {}

    const QString& url() const { return m_url; }
    QString folder() const;
    QString photosFolder() const;
    QString backupsFolder() const;

    struct Loaded
    {
        Library library;
        bool fromFile = false; // false: there was no file, a new library
        bool lossy = false;    // the reader had to give something up
    };
    // Throws LibraryLoadError.
    Loaded load() const;
    // Throws std::runtime_error with the error's description.
    void save(const Library& library) const;
    // Failures are ignored.
    void makeDailyCopy(int keep) const;
    void removeUnusedPhotos(const QString& photosFolder, const QSet<QUuid>& keep) const;

private:
    QString m_url;
};
