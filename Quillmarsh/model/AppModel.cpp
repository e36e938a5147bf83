#include "Quillmarsh/model/AppModel.h"

#include "AppNames.h"
#include "Quillmarsh/model/Labels.h"

#include "QuillmarshKit/files/Backup.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/files/LibraryFile.h"
#include "QuillmarshKit/files/PhotoStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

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

AppModel::AppModel(AppEnvironment environment, QObject* parent)
    : ModelState(std::move(environment), parent)
{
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

// MARK: undo stack

void AppModel::setUndoStack(QUndoStack* stack)
{
    m_undoStack = stack;
    if (stack)
        stack->setUndoLimit(0);
}

QUndoStack* AppModel::undoStack() const { return m_undoStack; }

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
