/*
 * Keeps one copy of the library file per local calendar day, the first made that day, and deletes
 * photo files whose id the caller no longer lists.
 */
#include "Quillmarsh/model/Housekeeping.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Housekeeping {

void makeDailyCopy(const LibraryFile& file)
{
    const QString backups = file.backupsFolder().toLocalFile();
    if (!QFileInfo(file.path()).isFile() || !QDir().mkpath(backups))
        return;
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString target = backups + QStringLiteral("/library-%1.json").arg(day);
    if (!QFileInfo::exists(target))
        QFile::copy(file.path(), target);
}

void removeUnusedPhotos(const QString& photosFolder, const QSet<QUuid>& keep)
{
    const QFileInfoList entries = QDir(photosFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (entry.suffix().compare(QStringLiteral("jpg"), Qt::CaseInsensitive) != 0)
            continue;
        const auto id = Stored::uuidFromText(entry.completeBaseName().toStdString());
        // A name that is not an id is left alone. `keep` must be complete: with an empty set,
        // every jpg named by an id is deleted.
        if (id && !keep.contains(*id))
            QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace Housekeeping
