// Backups on request, restores, and the daily copies beside the library file.

#include "AppNames.h"
#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/UiServices.h"

#include "QuillmarshKit/files/Backup.h"
#include "QuillmarshKit/files/FileSystem.h"

#include <QDir>
#include <QFileInfo>

void AppModel::backupNow()
{
    if (!ui())
        return;
    const std::optional<QUrl> place =
        ui()->chooseSaveFolder(tr("Choose where to save the backup folder (an external drive is a good place)."));
    if (!place || place->isEmpty())
        return;
    const Instant moment = now();
    const QString name = AppNames::name() + QStringLiteral(" Backup ")
                         + moment.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd"));
    QUrl folder;
    try {
        folder = Backup::write(m_library, photos(), *place, name);
    } catch (const std::exception& error) {
        setProblem(tr("The backup couldn’t be saved: %1").arg(Labels::errorDescription(error)));
        return;
    }
    AppSettings settings = m_settings;
    settings.lastBackup = moment;
    setSettings(settings);
    showToast(tr("Backup saved"));
    ui()->reveal(folder);
}

void AppModel::restoreFromBackup()
{
    if (!ui())
        return;
    const std::optional<QUrl> chosen =
        ui()->chooseFolder(tr("Choose a Quillmarsh backup folder (it holds library.json and Photos)."), tr("Restore"));
    if (!chosen || chosen->isEmpty())
        return;
    BackupReading reading;
    try {
        reading = Backup::read(*chosen);
    } catch (const BackupError& error) {
        setProblem(error.kind() == BackupError::Case::newerVersion
                       ? tr("That backup was made by a newer version of Quillmarsh. Update Quillmarsh first.")
                       : tr("That folder isn’t a Quillmarsh backup (it needs a library.json)."));
        return;
    } catch (const std::exception&) {
        setProblem(tr("That folder isn’t a Quillmarsh backup (it needs a library.json)."));
        return;
    }
    confirmRestore(reading.library, reading.photosFolder, QFileInfo(chosen->toLocalFile()).fileName());
}

void AppModel::confirmRestore(const Library& library, const std::optional<QUrl>& photosFolder, const QString& name)
{
    if (!ui())
        return;
    if (!ui()->confirm(tr("Replace your library with “%1”?").arg(name),
                       tr("It has %1 consignors, %2 sales and %3 lots. Your current library is kept as a daily copy, "
                          "and Edit › Undo also brings it back.")
                           .arg(QString::number(library.consignors.size()), QString::number(library.sales.size()),
                                QString::number(library.lots.size())),
                       tr("Replace")))
        return;

    // A restore overwrites the library file with its next save, so nothing
    // is replaced until the current library is on disk beside it.
    if (const std::optional<QString> why = keepBeforeRestore()) {
        setProblem(tr("Nothing was replaced, because your current library couldn’t be kept first: %1").arg(*why));
        return;
    }
    if (photosFolder) {
        try {
            Backup::restorePhotos(*photosFolder, photos(), library.allPhotoIDs());
        } catch (const std::exception&) {
            // Missing photos show as placeholders; the records are what counts.
        }
    }
    replaceLibrary(tr("Restore Backup"), library);
    m_thumbnails.removeAll();
    setSelectedLots({});
    setSelectedConsignor(std::nullopt);
    setScreen(Screen::overview());
    showToast(tr("Library restored"));
}

std::optional<QString> AppModel::keepBeforeRestore()
{
    if (!m_file)
        return std::nullopt;
    if (const std::optional<QString> why = writeLibrary())
        return why;
    const Instant moment = now();
    try {
        // The day's first copy is never replaced; the promise of the
        // question is kept by a copy of its own when that one exists,
        // and by one more for each further restore of the day.
        if (!Backup::dailyCopy(m_file->url(), m_file->backupsFolder(), dailyCopiesKept, moment)
            && QFileInfo(m_file->path()).isFile()) {
            const FileSystem& fileSystem = FileSystem::platform();
            const QDir copies(m_file->backupsFolder().toLocalFile());
            const QString base = QStringLiteral("library-%1-before-restore").arg(Backup::dayStamp(moment));
            QString target = copies.filePath(base + QStringLiteral(".json"));
            for (int n = 2; fileSystem.anythingAt(target); ++n)
                target = copies.filePath(base + u' ' + QString::number(n) + QStringLiteral(".json"));
            fileSystem.copy(m_file->path(), target, FileAccess::userOnly);
        }
    } catch (const std::exception& error) {
        // Read-only, nothing is ever saved, so the file stays as it is.
        if (!m_readOnly)
            return Labels::errorDescription(error);
    }
    return std::nullopt;
}

QList<AppModel::DailyCopy> AppModel::dailyCopies() const
{
    QList<DailyCopy> copies;
    if (!m_file)
        return copies;
    for (const QUrl& url : Backup::dailyCopies(m_file->backupsFolder())) {
        QString day = url.fileName();
        day = day.mid(qsizetype(std::char_traits<char>::length("library-")));
        day.chop(qsizetype(std::char_traits<char>::length(".json")));
        copies << DailyCopy{url, day};
    }
    return copies;
}

void AppModel::restoreDailyCopy(const QUrl& url, const QString& name)
{
    Library library;
    try {
        library = LibraryFile(url).read().library;
    } catch (const std::exception& error) {
        setProblem(tr("That copy couldn’t be read: %1").arg(Labels::errorDescription(error)));
        return;
    }
    confirmRestore(library, std::nullopt, name);
}

void AppModel::showDataFolder()
{
    if (!m_file || !ui())
        return;
    const QUrl folder = m_file->folder();
    QDir().mkpath(folder.toLocalFile());
    if (QFileInfo(m_file->path()).isFile())
        ui()->reveal(m_file->url());
    else
        ui()->openFolder(folder);
}
