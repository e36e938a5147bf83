#include "QuillmarshKit/files/Backup.h"

#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/LibraryFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString photosFolderName = QStringLiteral("Photos");


} // namespace

const char* BackupError::what() const noexcept
{
    return m_case == Case::newerVersion ? "BackupError::newerVersion" : "BackupError::notABackup";
}

namespace Backup {

QUrl write(const Library& library, const PhotoStore& store, const QUrl& parentFolder, const QString& folderName,
           const FileSystem& fileSystem)
{
    const QString parent = parentFolder.toLocalFile();
    QString folder = parent + u'/' + folderName;
    for (int n = 2; fileSystem.anythingAt(folder); ++n)
        folder = parent + u'/' + folderName + u' ' + QString::number(n);
    fileSystem.makeFolder(folder, FileAccess::userOnly);

    const QString photos = folder + u'/' + photosFolderName;
    fileSystem.makeFolder(photos, FileAccess::userOnly);
    for (const QUuid& photoID : library.allPhotoIDs()) {
        if (store.contains(photoID))
            fileSystem.copy(store.filePath(photoID), photos + u'/' + PhotoStore::fileName(photoID),
                            FileAccess::userOnly);
    }
    // The library file comes last: a backup that failed part way has none,
    // so it can never be restored as if it were complete.
    LibraryFile(QUrl::fromLocalFile(folder + u'/' + QLatin1StringView(LibraryFile::fileName)), fileSystem)
        .save(library);
    return QUrl::fromLocalFile(folder);
}

BackupReading read(const QUrl& backup, const FileSystem& fileSystem)
{
    QString file = backup.toLocalFile();
    if (QFileInfo(file).isDir())
        file += u'/' + QLatin1StringView(LibraryFile::fileName);
    if (!QFileInfo(file).isFile())
        throw BackupError::notABackup();

    BackupReading result;
    try {
        LibraryReading reading = LibraryFile::decode(fileSystem.readAll(file));
        result.library = std::move(reading.library);
        result.lossy = reading.lossy;
    } catch (const LibraryFileError& error) {
        if (error.kind() == LibraryFileError::Case::newerVersion)
            throw BackupError::newerVersion(error.version());
        throw BackupError::notABackup();
    } catch (const std::exception&) {
        throw BackupError::notABackup();
    }

    const QString photos = QFileInfo(file).absolutePath() + u'/' + photosFolderName;
    if (fileSystem.anythingAt(photos))
        result.photosFolder = QUrl::fromLocalFile(photos);
    return result;
}

int restorePhotos(const QUrl& backupPhotosFolder, const PhotoStore& store, const QSet<QUuid>& photoIDs,
                  const FileSystem& fileSystem)
{
    fileSystem.makeFolder(store.folder().toLocalFile(), FileAccess::userOnly);
    const QString source = backupPhotosFolder.toLocalFile();
    int copied = 0;
    for (const QUuid& photoID : photoIDs) {
        if (store.contains(photoID))
            continue;
        const QString from = source + u'/' + PhotoStore::fileName(photoID);
        if (!QFileInfo(from).isFile())
            continue;
        fileSystem.copy(from, store.filePath(photoID), FileAccess::userOnly);
        ++copied;
    }
    return copied;
}

std::optional<QUrl> dailyCopy(const QUrl& libraryFile, const QUrl& copiesFolder, int keep, Instant now,
                              const FileSystem& fileSystem)
{
    const QString library = libraryFile.toLocalFile();
    if (!QFileInfo(library).isFile())
        return std::nullopt;
    const QString folder = copiesFolder.toLocalFile();
    fileSystem.makeFolder(folder, FileAccess::userOnly);

    std::optional<QUrl> made;
    const QString target = folder + QStringLiteral("/library-") + dayStamp(now) + QStringLiteral(".json");
    if (!fileSystem.anythingAt(target)) {
        fileSystem.copy(library, target, FileAccess::userOnly);
        made = QUrl::fromLocalFile(target);
    }

    const QList<QUrl> copies = dailyCopies(copiesFolder);
    for (qsizetype i = std::max(keep, 0); i < copies.size(); ++i) {
        try {
            fileSystem.remove(copies[i].toLocalFile());
        } catch (const FileSystemError&) {
            // Tried again after the next copy.
        }
    }
    return made;
}

QList<QUrl> dailyCopies(const QUrl& copiesFolder)
{
    const QString prefix = QStringLiteral("library-");
    const QString suffix = QStringLiteral(".json");
    struct Copy
    {
        QList<uint> key; // code points, so keys compare by code point
        QUrl url;
    };
    QList<Copy> copies;
    const QDir folder(copiesFolder.toLocalFile());
    const QStringList names =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : names) {
        // The extension is what follows the last dot, so "library-.json" counts
        // and "library-x.json.json" too.
        if (!name.endsWith(suffix) || !name.startsWith(prefix) || name.size() < prefix.size() + suffix.size())
            continue;
        const QString key = name.sliced(prefix.size(), name.size() - prefix.size() - suffix.size());
        copies.append(Copy{key.toUcs4(), QUrl::fromLocalFile(folder.filePath(name))});
    }
    std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.key > b.key; });
    QList<QUrl> result;
    result.reserve(copies.size());
    for (const Copy& copy : copies)
        result.append(copy.url);
    return result;
}

QString dayStamp(Instant moment)
{
    return moment.toDateTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace Backup
