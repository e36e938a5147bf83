// Backups on request, restores, and the daily copies beside the library file.

#include "Quillmarsh/model/BackupActions.h"

#include "AppNames.h"
#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ThumbnailCache.h"
#include "Quillmarsh/model/UiServices.h"

#include "QuillmarshKit/files/Backup.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/files/LibraryFile.h"

#include <QDir>
#include <QFileInfo>

// Holds nothing but a reference to the model, so an object can be made for a single call; the
// model must outlive it.
BackupActions::BackupActions(ModelState& model) : m_model(AppModel::of(model)) {}

// Leaves the settings untouched on every early way out: no UI, no place chosen, or a failed write.
// Only a failed write is reported.
void BackupActions::backupNow()
{
    if (!m_model.ui())
        return;
    const std::optional<QUrl> place = m_model.ui()->chooseSaveFolder(
        AppModel::tr("Choose where to save the backup folder (an external drive is a good place)."));
    if (!place || place->isEmpty())
        return;
    // Read once, after the panel has closed, so that the date in the folder's name and
    // `lastBackup` come from the same instant however long the write takes.
    const Instant moment = m_model.now();
    // The date is the UTC one, not the local one: at 23:30 on 1 May in a zone four hours behind
    // UTC, the name already ends in 05-02.
    const QString name = AppNames::name() + QStringLiteral(" Backup ")
                         + moment.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-dd"));
    QUrl folder;
    try {
        folder = Backup::write(m_model.library(), m_model.photos(), *place, name);
    } catch (const std::exception& error) {
        m_model.setProblem(AppModel::tr("The backup couldn’t be saved: %1").arg(Labels::errorDescription(error)));
        return;
    }
    // Reached only when the write did not throw, so a failed backup never moves `lastBackup`. The
    // settings are changed in a copy and set back whole.
    AppSettings settings = m_model.settings();
    settings.lastBackup = moment;
    m_model.setSettings(settings);
    m_model.showToast(AppModel::tr("Backup saved"));
    m_model.ui()->reveal(folder);
}

// Reads the backup completely before any question is asked. Nothing in the model's library changes
// here; that is left to confirmRestore, which gets the parsed library and the backup's photos
// folder.
void BackupActions::restoreFromBackup()
{
    if (!m_model.ui())
        return;
    const std::optional<QUrl> chosen = m_model.ui()->chooseFolder(
        AppModel::tr("Choose a Quillmarsh backup folder (it holds library.json and Photos)."), AppModel::tr("Restore"));
    if (!chosen || chosen->isEmpty())
        return;
    BackupReading reading;
    try {
        reading = Backup::read(*chosen);
    } catch (const BackupError& error) {
        // Only a backup from a newer version gets advice of its own. The other kinds of
        // BackupError share their message with the general handler below.
        m_model.setProblem(
            error.kind() == BackupError::Case::newerVersion
                ? AppModel::tr("That backup was made by a newer version of Quillmarsh. Update Quillmarsh first.")
                : AppModel::tr("That folder isn’t a Quillmarsh backup (it needs a library.json)."));
        return;
    } catch (const std::exception&) {
        m_model.setProblem(AppModel::tr("That folder isn’t a Quillmarsh backup (it needs a library.json)."));
        return;
    }
    confirmRestore(reading.library, reading.photosFolder, QFileInfo(chosen->toLocalFile()).fileName());
}

// The common end of both kinds of restore, from a backup folder and from a daily copy. The order
// is fixed: ask, keep the current library on disk, copy the photos in, then replace the records.
// Until the last of these, a refusal or a failed copy leaves the library in the model as it was.
void BackupActions::confirmRestore(const Library& library, const std::optional<QUrl>& photosFolder, const QString& name)
{
    if (!m_model.ui())
        return;
    if (!m_model.ui()->confirm(
            AppModel::tr("Replace your library with “%1”?").arg(name),
            AppModel::tr("It has %1 consignors, %2 sales and %3 lots. Your current library is kept as a daily copy, "
                         "and Edit › Undo also brings it back.")
                .arg(QString::number(library.consignors.size()), QString::number(library.sales.size()),
                     QString::number(library.lots.size())),
            AppModel::tr("Replace")))
        return;

    // A restore overwrites the library file with its next save, so nothing
    // is replaced until the current library is on disk beside it.
    if (const std::optional<QString> why = keepBeforeRestore()) {
        m_model.setProblem(
            AppModel::tr("Nothing was replaced, because your current library couldn’t be kept first: %1").arg(*why));
        return;
    }
    // Photos come before the records, so that whatever is drawn after the replacement can already
    // find them. Only ids the restored library mentions are asked for. Without a folder, as with a
    // daily copy, the photo store is left as it is.
    if (photosFolder) {
        try {
            Backup::restorePhotos(*photosFolder, m_model.photos(), library.allPhotoIDs());
        } catch (const std::exception&) {
            // Missing photos show as placeholders; the records are what counts.
        }
    }
    m_model.replaceLibrary(AppModel::tr("Restore Backup"), library);
    // Cached thumbnails date from before the restore and may no longer match the photo files just
    // copied in.
    m_model.thumbnails().removeAll();
    // The selections hold ids of the library just replaced, which the restored one may not
    // contain.
    m_model.setSelectedLots({});
    m_model.setSelectedConsignor(std::nullopt);
    m_model.setScreen(Screen::overview());
    m_model.showToast(AppModel::tr("Library restored"));
}

// None means that the restore may go on, not only that a copy was made: it is also the answer when
// the model has no file.
std::optional<QString> BackupActions::keepBeforeRestore()
{
    if (!m_model.file())
        return std::nullopt;
    // The copies below are made from the file on disk, so changes that exist only in memory must
    // be written first or the kept copy would lack them.
    if (const std::optional<QString> why = m_model.writeLibrary())
        return why;
    const Instant moment = m_model.now();
    try {
        // The day's first copy is never replaced; the promise of the
        // question is kept by a copy of its own when that one exists,
        // and by one more for each further restore of the day.
        if (!Backup::dailyCopy(m_model.file()->url(), m_model.file()->backupsFolder(), AppModel::dailyCopiesKept,
                               moment)
            && QFileInfo(m_model.file()->path()).isFile()) {
            const FileSystem& fileSystem = FileSystem::platform();
            const QDir copies(m_model.file()->backupsFolder().toLocalFile());
            const QString base = QStringLiteral("library-%1-before-restore").arg(Backup::dayStamp(moment));
            QString target = copies.filePath(base + QStringLiteral(".json"));
            // The plain name counts as the first, so numbering starts at 2: with
            // "library-<day>-before-restore.json" taken, the next tries end in "-before-restore
            // 2.json" and "-before-restore 3.json".
            for (int n = 2; fileSystem.anythingAt(target); ++n)
                target = copies.filePath(base + u' ' + QString::number(n) + QStringLiteral(".json"));
            fileSystem.copy(m_model.file()->path(), target, FileAccess::userOnly);
        }
    } catch (const std::exception& error) {
        // Read-only, nothing is ever saved, so the file stays as it is.
        if (!m_model.readOnly())
            return Labels::errorDescription(error);
    }
    return std::nullopt;
}

QList<BackupActions::DailyCopy> BackupActions::dailyCopies() const
{
    QList<DailyCopy> copies;
    if (!m_model.file())
        return copies;
    for (const QUrl& url : Backup::dailyCopies(m_model.file()->backupsFolder())) {
        QString day = url.fileName();
        // Cuts 8 characters from the front and 5 from the end: "library-2024-05-01.json" becomes
        // "2024-05-01". Nothing is checked here, so the cut relies on Backup::dailyCopies listing
        // only names of this form.
        day = day.mid(qsizetype(std::char_traits<char>::length("library-")));
        day.chop(qsizetype(std::char_traits<char>::length(".json")));
        copies << DailyCopy{url, day};
    }
    return copies;
}

// A copy that cannot be read is reported before the user is asked anything. `name` is only the
// label shown in the question.
void BackupActions::restoreDailyCopy(const QUrl& url, const QString& name)
{
    Library library;
    try {
        library = LibraryFile(url).read().library;
    } catch (const std::exception& error) {
        m_model.setProblem(AppModel::tr("That copy couldn’t be read: %1").arg(Labels::errorDescription(error)));
        return;
    }
    confirmRestore(library, std::nullopt, name);
}

void BackupActions::showDataFolder()
{
    if (!m_model.file() || !m_model.ui())
        return;
    const QUrl folder = m_model.file()->folder();
    // The folder may not exist before the first save; one that does exist is left alone. Without a
    // library file to point at, the folder itself is opened.
    QDir().mkpath(folder.toLocalFile());
    if (QFileInfo(m_model.file()->path()).isFile())
        m_model.ui()->reveal(m_model.file()->url());
    else
        m_model.ui()->openFolder(folder);
}
