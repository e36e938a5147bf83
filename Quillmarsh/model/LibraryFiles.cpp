/*
 * Reads and writes the library as one JSON file, with the backups and photos folders derived from
 * that file's path. Loading ends in a decoded library, an empty new one when there is no file, or
 * a LibraryLoadError whose kind tells whether the file was left in place or moved aside. Saving
 * replaces the file in one step, and the other two methods copy it once a day and clear out
 * photos.
 */
#include "Quillmarsh/model/LibraryFiles.h"

#include "QuillmarshKit/json/Json.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString LibraryFiles::folder() const { return QFileInfo(m_url).absolutePath(); }
QString LibraryFiles::photosFolder() const { return folder() + QStringLiteral("/Photos"); }
QString LibraryFiles::backupsFolder() const { return folder() + QStringLiteral("/Backups"); }

LibraryFiles::Loaded LibraryFiles::load() const
{
    QFileInfo info(m_url);
    // exists() follows a link, so a link whose target is gone counts as absent. It goes on to fail
    // at open as unreadable, rather than passing for a new library.
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(m_url);
    if (!file.open(QIODevice::ReadOnly))
        throw LibraryLoadError(LibraryLoadError::Kind::unreadable, file.errorString());
    const QByteArray bytes = file.readAll();
    file.close();
    try {
        const Json::Value root = Json::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
        // Checked before decoding, so a file from a later version is refused whole. With a
        // currentVersion of 3, a file saying 4 throws here and one saying 3 is decoded.
        if (root.isObject())
            if (const Json::Value* v = root.find("version"); v && v->isNumber())
                if (const auto n = integerFromJson(*v); n && *n > Library::currentVersion)
                    throw LibraryLoadError(LibraryLoadError::Kind::newerVersion, QString::number(*n), *n);
        ReadReport report;
        Loaded loaded{Library::decode(root, &report), true, false};
        loaded.lossy = report.lossy;
        return loaded;
    } catch (const LibraryLoadError&) {
        // Keeps the newer-version error out of the handler below, which would move a sound file
        // aside as damaged.
        throw;
    } catch (const std::exception&) {
        const QString stamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).replace(u':', u'-');
        QString target = folder() + QStringLiteral("/library (damaged %1).json").arg(stamp);
        // QFile::rename does not overwrite, so a taken name gets a number, starting at 2. After
        // the move the library's path is free, and the next load starts a new library.
        for (int n = 2; QFileInfo::exists(target); ++n)
            target = folder() + QStringLiteral("/library (damaged %1 %2).json").arg(stamp).arg(n);
        QFile moved(m_url);
        if (!moved.rename(target))
            throw LibraryLoadError(LibraryLoadError::Kind::unreadable, moved.errorString());
        throw LibraryLoadError(LibraryLoadError::Kind::damaged, target);
    }
}

void LibraryFiles::save(const Library& library) const
{
    if (!QDir().mkpath(folder()))
        throw std::runtime_error("The folder couldn’t be made.");
    QSaveFile file(m_url);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    // A failed write is remembered by QSaveFile and makes commit() return false, so the check
    // there covers both. Until commit succeeds the old file stays as it was.
    file.write(Json::print(library.encode()));
    if (!file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}

void LibraryFiles::makeDailyCopy(int) const
{
    if (!QFileInfo::exists(m_url) || !QDir().mkpath(backupsFolder()))
        return;
    const QString target = backupsFolder() + QStringLiteral("/library-%1.json")
                                                 .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The day's first copy stays; later calls on the same local date change nothing.
    if (!QFileInfo::exists(target))
        QFile::copy(m_url, target);
}

void LibraryFiles::removeUnusedPhotos(const QString& photosFolder, const QSet<QUuid>& keep) const
{
    const QFileInfoList entries = QDir(photosFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.suffix().compare(QStringLiteral("jpg"), Qt::CaseInsensitive) != 0)
            continue;
        // A name that isn't a UUID is left alone, whatever its suffix. An empty `keep` removes all
        // the .jpg files named by a UUID, so the set must be complete before the call.
        const auto id = Stored::uuidFromText(entry.completeBaseName().toStdString());
        if (id && !keep.contains(*id))
            QFile::remove(entry.absoluteFilePath());
    }
}
