#pragma once

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/ModelTimer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QUndoStack;

class LibraryFile;

// The one application model: the state the views see (ModelState), with
// what becomes of each change: an undo step and a save a moment later, the
// library file read at start-up, the confirmations that clear themselves.
class AppModel final : public ModelState
{
    Q_OBJECT

public:
    explicit AppModel(AppEnvironment environment, QObject* parent = nullptr);
    ~AppModel() override;

    // The model behind a view's state: there is no other kind.
    static AppModel& of(ModelState& state) { return static_cast<AppModel&>(state); }

    QUndoStack* undoStack() const;
    void setUndoStack(QUndoStack* stack);
    // Null without a library file.
    const LibraryFile* file() const { return m_file.get(); }

    void mutate(const QString& name, const std::function<void(Library&)>& change) override;
    // A named change that replaces the whole library (a restore): views
    // start afresh.
    void replaceLibrary(const QString& name, const Library& library);
    bool editWithoutUndo(const std::function<void(Library&)>& change) override;

    // Starts or restarts the 0.6-second save timer.
    void scheduleSave();
    // Writes the library now, unless read-only or without a library file.
    void saveNow();
    // saveNow at quit: a failure's message is returned, not set as the
    // problem, since the window that would show it is going.
    std::optional<QString> saveAtQuit();
    void showToast(const QString& text) override;

    // Reads the library file once at start-up.
    void loadLibrary();

    // Run by an undo or redo step; `replaced` when its change replaced the
    // whole library.
    void applyUndoStep(const Library& library, bool replaced = false);
    void pruneSelection();

    static constexpr std::chrono::milliseconds saveDelay{600};
    static constexpr std::chrono::milliseconds toastDuration{2600};
    static constexpr int dailyCopiesKept = 14;

private:
    // The actions over the model, each subsystem's in a header of its own.
    friend class SaleActions;
    friend class ConsignorActions;
    friend class BackupActions;

    void namedChange(const QString& name, const std::function<void(Library&)>& change, bool replaced);
    // Applies `change` in place and announces what it changed from `before`
    // (the library as it was), if anything.
    LibraryChange apply(const Library& before, const std::function<void(Library&)>& change, bool replaced);
    // Writes the library as saveNow does; the failure's description, if any.
    std::optional<QString> writeLibrary();

    QPointer<QUndoStack> m_undoStack;
    std::unique_ptr<ModelTimer> m_saveTimer;
    std::unique_ptr<ModelTimer> m_toastTimer;
    std::unique_ptr<LibraryFile> m_file;
};
