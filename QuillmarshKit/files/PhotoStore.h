#pragma once

#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/files/CatalogExporter.h"

#include <QByteArrayView>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>

// The two failures of an import that callers treat specially; file-system
// failures are FileSystemError. It carries no message: callers word their own.
class PhotoError : public std::exception
{
public:
    enum class Case { unreadable, writeFailed };

    // Empty bytes, no image the platform can decode, or no scaled image.
    static PhotoError unreadable() { return PhotoError(Case::unreadable); }
    // The JPEG encoder could not produce the file's bytes.
    static PhotoError writeFailed() { return PhotoError(Case::writeFailed); }

    Case kind() const { return m_case; }
    const char* what() const noexcept override;

    // Same case.
    friend bool operator==(const PhotoError& a, const PhotoError& b) { return a.m_case == b.m_case; }

private:
    explicit PhotoError(Case kind) : m_case(kind) {}

    Case m_case;
};

template <>
struct std::hash<PhotoError>
{
    std::size_t operator()(const PhotoError& error) const noexcept
    {
        return std::hash<int>()(static_cast<int>(error.kind()));
    }
};

// What exportFiles did: how many photos were copied, and the ones that have
// no file in the store, in the order given.
struct PhotoExport
{
    int copied = 0;
    QList<PhotoFile> missing;

    friend bool operator==(const PhotoExport&, const PhotoExport&) = default;
};

// The folder of lot photos: one upright JPEG per photo, named by the photo's
// UUID in upper case plus ".jpg". It holds nothing but the folder; every call
// goes to the disk afresh.
class PhotoStore
{
public:
    // The longer side of a stored photo, as both importers pass it.
    static constexpr int maxPixel = 2400;

    explicit PhotoStore(QUrl folder, const FileSystem& fileSystem = FileSystem::platform());

    // "Quillmarsh-Photos" in the temporary folder, for an application
    // that has no library file.
    static QUrl temporaryFolder();

    const QUrl& folder() const { return m_folder; }
    QUrl fileURL(const QUuid& photoID) const;
    QString filePath(const QUuid& photoID) const;
    // The photo's file name: its id in upper case and ".jpg".
    static QString fileName(const QUuid& photoID);
    bool contains(const QUuid& photoID) const;

    // Decodes the first image, turns it upright, scales its longer side down
    // to `maximumPixelSize` (never up; below 1 counts as 1) and stores it as a JPEG without any of
    // the source's metadata under a new UUID, which it returns. Throws
    // PhotoError, or FileSystemError when the folder or file cannot be
    // written; no photo file is left behind on failure.
    QUuid importImage(QByteArrayView bytes, int maximumPixelSize = maxPixel) const;
    // Reads the file (FileSystemError when it cannot), then importImage.
    QUuid importFile(const QUrl& file) const;

    // Upright, its longer side at most `maximumPixelSize`; nothing for a
    // missing or unreadable file.
    std::optional<QImage> thumbnail(const QUuid& photoID, int maximumPixelSize) const;

    // Copies each photo to `targetFolder` under its file name, replacing
    // what is there. Throws FileSystemError at the first failure; the files
    // copied before it stay.
    PhotoExport exportFiles(const QList<PhotoFile>& photos, const QUrl& targetFolder) const;

    // Deletes the files directly in the folder that are named by a UUID not
    // in `keep` with the extension jpg (either letter case); other files and
    // sub-folders are never touched. Returns the number deleted; a folder
    // that cannot be listed gives 0 and a file that cannot be deleted is
    // not counted.
    int removeUnused(const QSet<QUuid>& keep) const;

    friend bool operator==(const PhotoStore& a, const PhotoStore& b) { return a.m_folder == b.m_folder; }

private:
    QUrl m_folder;
    const FileSystem* m_fileSystem;
};
