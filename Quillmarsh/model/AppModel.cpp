#include "Quillmarsh/model/AppModel.h"

#include "AppNames.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ThumbnailCache.h"

#include "QuillmarshKit/documents/PDFFormat.h"
#include "QuillmarshKit/files/Backup.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/files/LibraryFile.h"
#include "QuillmarshKit/files/PhotoStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

// Two texts that differ only in Unicode normalization are the same text.
bool sameText(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool sameText(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (!a || !b)
        return !a && !b;
    return sameText(*a, *b);
}

// One undo step: the library before a named change, and the library its
// Redo brings back.
class SnapshotCommand final : public QUndoCommand
{
public:
    SnapshotCommand(AppModel* model, Library before, Library after, const QString& name, bool replaced)
        : QUndoCommand(name), m_model(model), m_before(std::move(before)), m_after(std::move(after)),
          m_replaced(replaced) {}

    void undo() override
    {
        if (!m_model)
            return;
        // Redo brings back exactly what Undo takes away: the library as it
        // stands now, with any typing done since the change or the last Redo.
        m_after = m_model->library();
        m_model->applyUndoStep(m_before, m_replaced);
    }

    void redo() override
    {
        // QUndoStack::push() redoes at once; the change is already applied.
        if (m_pushed) {
            m_pushed = false;
            return;
        }
        if (m_model)
            m_model->applyUndoStep(m_after, m_replaced);
    }

private:
    QPointer<AppModel> m_model;
    Library m_before;
    Library m_after;
    bool m_replaced;
    bool m_pushed = true;
};

} // namespace

AppEnvironment AppEnvironment::standard(QSettings* settings, UiServices* ui)
{
    AppEnvironment environment;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) {
        try {
            // Made for the user alone, parents included, whatever the umask.
            FileSystem::platform().makeFolder(data, FileAccess::userOnly);
            environment.dataRoot = data;
        } catch (const FileSystemError&) {
            // No library file then.
        }
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    environment.tempRoot = runtime.isEmpty() ? QDir::tempPath() : runtime;
    environment.settings = settings;
    environment.ui = ui;
    return environment;
}

std::optional<QString> AppEnvironment::libraryFolder() const
{
    if (!dataRoot)
        return std::nullopt;
    return *dataRoot + u'/' + AppNames::name();
}

AppModel::AppModel(AppEnvironment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)), m_thumbnails(std::make_unique<ThumbnailCache>())
{
    Q_ASSERT(m_environment.settings);
    m_settings = AppSettings::load(*m_environment.settings);

    const TimerFactory timers = m_environment.timers ? m_environment.timers : realTimers();
    m_saveTimer = timers(saveDelay, [this] { saveNow(); });
    m_toastTimer = timers(toastDuration, [this] { setToast(std::nullopt); });

    if (const std::optional<QString> folder = m_environment.libraryFolder()) {
        m_file = std::make_unique<LibraryFile>(
            QUrl::fromLocalFile(*folder + u'/' + QLatin1StringView(LibraryFile::fileName)));
        m_photosFolder = m_file->photosFolder().toLocalFile();
    } else {
        m_photosFolder = m_environment.tempRoot + u'/' + AppNames::name() + QStringLiteral("-Photos");
        // Consignors' photos: readable by this user alone.
        if (QDir().mkpath(m_photosFolder))
            QFile::setPermissions(m_photosFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

AppModel::~AppModel() = default;

// MARK: observed fields

void AppModel::setLibrary(const Library& library, bool replaced)
{
    LibraryChange change = LibraryChange::between(m_library, library);
    if (change.isEmpty())
        return;
    change.replaced = replaced;
    m_library = library;
    announce(change);
}

void AppModel::announce(const LibraryChange& change)
{
    emit recordsChanged(change);
    emit libraryChanged();
}

void AppModel::setScreen(const Screen& screen)
{
    if (m_screen == screen)
        return;
    m_screen = screen;
    // Gone elsewhere: a record no form took is named some other way.
    m_typingTarget.reset();
    emit screenChanged();
}

void AppModel::setSaleTab(SaleTab tab)
{
    if (m_saleTab == tab)
        return;
    m_saleTab = tab;
    emit saleTabChanged();
}

void AppModel::setConsignorTab(ConsignorTab tab)
{
    if (m_consignorTab == tab)
        return;
    m_consignorTab = tab;
    emit consignorTabChanged();
}

void AppModel::setSelectedConsignor(const std::optional<QUuid>& id)
{
    if (m_selectedConsignor == id)
        return;
    m_selectedConsignor = id;
    m_typingTarget.reset();
    emit selectedConsignorChanged();
}

void AppModel::setSelectedLots(const QSet<QUuid>& ids)
{
    if (m_selectedLots == ids)
        return;
    m_selectedLots = ids;
    m_typingTarget.reset();
    emit selectedLotsChanged();
}

void AppModel::setTypingTarget(const QUuid& recordID)
{
    // Announced each time: a second New Lot names a record of its own.
    m_typingTarget = recordID;
    emit typingTargetChanged();
}

bool AppModel::takeTypingTarget(const QUuid& recordID)
{
    if (m_typingTarget != recordID)
        return false;
    m_typingTarget.reset();
    return true;
}

void AppModel::setConsignorSearch(const QString& text)
{
    const bool changed = !sameText(m_consignorSearch, text);
    m_consignorSearch = text;
    if (changed)
        emit consignorSearchChanged();
}

void AppModel::setLotSearch(const QString& text)
{
    const bool changed = !sameText(m_lotSearch, text);
    m_lotSearch = text;
    if (changed)
        emit lotSearchChanged();
}

void AppModel::setSheet(const std::optional<Sheet>& sheet)
{
    m_sheet = sheet;
    emit sheetChanged();
}

void AppModel::setProblem(const std::optional<QString>& text)
{
    const bool changed = !sameText(m_problem, text);
    m_problem = text;
    if (changed)
        emit problemChanged();
}

void AppModel::setToast(const std::optional<QString>& text)
{
    const bool changed = !sameText(m_toast, text);
    m_toast = text;
    if (changed)
        emit toastChanged();
}

void AppModel::setReadOnly(const QString& reason)
{
    m_readOnlyReason = reason;
    if (m_readOnly)
        return;
    m_readOnly = true;
    emit readOnlyChanged();
}

void AppModel::setSettings(const AppSettings& settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    AppSettings::save(*m_environment.settings, m_settings);
    emit settingsChanged();
}

void AppModel::setUndoStack(QUndoStack* stack)
{
    m_undoStack = stack;
    if (stack)
        stack->setUndoLimit(0);
}

QUndoStack* AppModel::undoStack() const { return m_undoStack; }

ThumbnailCache& AppModel::thumbnails() { return *m_thumbnails; }

QString AppModel::currency(const Library& library)
{
    const QString& code = library.house.currencyCode;
    return code.isEmpty() ? QStringLiteral("USD") : code;
}

PhotoStore AppModel::photos() const { return PhotoStore(QUrl::fromLocalFile(m_photosFolder)); }

QImage AppModel::thumbnail(const QUuid& photoID)
{
    const PhotoStore store = photos();
    return m_thumbnails
        ->imageFor(photoID, [&](const QUuid& id, int maxPixels) { return store.thumbnail(id, maxPixels); })
        .value_or(QImage());
}

Instant AppModel::now() const { return m_environment.clock ? m_environment.clock() : Instant::now(); }

PDFFormat AppModel::documentFormat() const { return PDFFormat::standard(currency(), m_environment.locale); }

// MARK: changes

void AppModel::mutate(const QString& name, const std::function<void(Library&)>& change)
{
    namedChange(name, change, false);
}

void AppModel::replaceLibrary(const QString& name, const Library& library)
{
    namedChange(name, [&](Library& current) { current = library; }, true);
}

void AppModel::namedChange(const QString& name, const std::function<void(Library&)>& change, bool replaced)
{
    Library before = m_library;
    if (apply(before, change, replaced).isEmpty()) {
        // A named change tells its observers even when it changed nothing.
        emit libraryChanged();
        return;
    }
    scheduleSave();
    if (m_undoStack)
        m_undoStack->push(new SnapshotCommand(this, std::move(before), m_library, name, replaced));
}

bool AppModel::editWithoutUndo(const std::function<void(Library&)>& change)
{
    const Library before = m_library;
    if (apply(before, change, false).isEmpty())
        return false;
    scheduleSave();
    return true;
}

LibraryChange AppModel::apply(const Library& before, const std::function<void(Library&)>& change, bool replaced)
{
    change(m_library);
    LibraryChange changes = LibraryChange::between(before, m_library);
    if (!changes.isEmpty()) {
        changes.replaced = replaced;
        announce(changes);
    }
    return changes;
}

void AppModel::applyUndoStep(const Library& library, bool replaced)
{
    setLibrary(library, replaced);
    pruneSelection();
    scheduleSave();
}

void AppModel::pruneSelection()
{
    QSet<QUuid> kept;
    for (const QUuid& id : std::as_const(m_selectedLots))
        if (m_library.lot(id))
            kept.insert(id);
    setSelectedLots(kept);
    if (m_selectedConsignor && !m_library.consignor(m_selectedConsignor))
        setSelectedConsignor(std::nullopt);
    if (m_screen.isSale() && !m_library.sale(m_screen.saleID))
        setScreen(Screen::overview());
}

// MARK: saving and feedback

void AppModel::scheduleSave()
{
    if (!m_file || m_readOnly)
        return;
    m_saveTimer->start();
}

void AppModel::saveNow()
{
    if (const std::optional<QString> why = writeLibrary())
        setProblem(tr("Quillmarsh couldn’t save your library: %1").arg(*why));
}

std::optional<QString> AppModel::saveAtQuit()
{
    if (const std::optional<QString> why = writeLibrary())
        return tr("Quillmarsh couldn’t save your library: %1").arg(*why);
    return std::nullopt;
}

std::optional<QString> AppModel::writeLibrary()
{
    m_saveTimer->stop();
    if (!m_file || m_readOnly)
        return std::nullopt;
    try {
        m_file->save(m_library);
    } catch (const std::exception& error) {
        return Labels::errorDescription(error);
    }
    return std::nullopt;
}

void AppModel::showToast(const QString& text)
{
    setToast(text);
    m_toastTimer->start();
}

// MARK: start-up

void AppModel::loadLibrary()
{
    if (!m_file)
        return;
    const FileSystem& fileSystem = FileSystem::platform();
    const QStringList dataFolders = {m_file->folder().toLocalFile(), m_file->photosFolder().toLocalFile(),
                                     m_file->backupsFolder().toLocalFile()};
    // Another user who owns the folder or anything in it could swap what
    // this program writes: shown as it is, and nothing written there.
    if (const std::optional<QString> stranger = fileSystem.notOwned(dataFolders[0])) {
        const QString reason =
            tr("“%1” in your data folder belongs to another user, so Quillmarsh doesn’t write there.")
                .arg(QDir(QFileInfo(dataFolders[0]).path()).relativeFilePath(*stranger));
        try {
            setLibrary(m_file->read().library, true);
        } catch (const std::exception&) {
            // Read-only all the same.
        }
        setReadOnly(reason);
        setProblem(reason);
        return;
    }
    // Folders made before they were private are the user's alone from now on.
    for (const QString& folder : dataFolders)
        fileSystem.makePrivate(folder);

    // Photos are removed only after a full reading of an existing file:
    // never when it was set aside, missing, or read with losses.
    bool removePhotos = false;
    try {
        const LibraryReading reading = m_file->load();
        setLibrary(reading.library, true);
        removePhotos = reading.fromFile && !reading.lossy;
    } catch (const LibraryFileError& error) {
        if (error.kind() == LibraryFileError::Case::damaged) {
            setProblem(tr("Your saved library couldn’t be read, so Quillmarsh started a new one. The old file was "
                          "kept as “%1” in the same folder, and daily copies are in Settings › Data.")
                           .arg(error.movedTo().fileName()));
        } else {
            // The banner repeats the alert's reason for as long as nothing is saved.
            setReadOnly(tr("Your library was saved by a newer version of Quillmarsh."));
            setProblem(tr("Your library was saved by a newer version of Quillmarsh. Update Quillmarsh to open it; "
                          "nothing was changed."));
        }
    } catch (const std::exception& error) {
        const QString reason = tr("Your library couldn’t be opened: %1").arg(Labels::errorDescription(error));
        setReadOnly(reason);
        setProblem(reason);
    }
    if (m_readOnly)
        return;
    // This is the only instance, so no write of another is under way: what a
    // write cut short by a crash or a kill left behind can go.
    for (const QString& folder : dataFolders)
        fileSystem.removeStaleTemporaries(folder);
    try {
        Backup::dailyCopy(m_file->url(), m_file->backupsFolder(), dailyCopiesKept, now());
    } catch (const std::exception&) {
        // The library itself is fine; tomorrow's start tries again.
    }
    if (removePhotos)
        photos().removeUnused(m_library.allPhotoIDs());
}
