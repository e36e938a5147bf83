#pragma once

#include "Quillmarsh/model/AppModel.h"

#include "testsupport/FakeClock.h"
#include "testsupport/FakeUi.h"
#include "testsupport/FakeWindows.h"
#include "testsupport/LibraryBuilder.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QUndoStack>

#include <chrono>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

// A model for model and screen tests: its own temporary data folder and
// preferences, timers on a fake clock, panels and confirmations answered by
// a fake UI, windows noted by a fake opener, an undo stack, and US English.
struct AppRig
{
    QTemporaryDir root;
    QSettings settings{root.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    FakeClock clock;
    FakeUi ui;
    FakeWindows windows;
    QUndoStack undo;
    std::unique_ptr<AppModel> model;
    std::optional<Instant> fixedNow; // none: the system clock

    AppRig();
    ~AppRig();

    QString dataRootPath = root.filePath(QStringLiteral("data")); // set before make() to move it

    QString dataRoot() const { return dataRootPath; }
    QString libraryPath() const { return dataRoot() + QStringLiteral("/Quillmarsh/library.json"); }
    QString photosPath() const { return dataRoot() + QStringLiteral("/Quillmarsh/Photos"); }
    QString backupsPath() const { return dataRoot() + QStringLiteral("/Quillmarsh/Backups"); }
    bool libraryWritten() const;

    // Without a file, nothing is ever saved.
    AppEnvironment environment(bool withFile = true);
    // Makes the model (again), with this rig's undo stack.
    AppModel& make(bool withFile = true);

    // Records added to the model's library, each as the named change "setup".
    LibraryBuilder& books();
    // The model's library replaced without an undo step.
    void setLibrary(const Library& library);

    static void writeFile(const QString& path, const QByteArray& bytes);
    static QByteArray readFile(const QString& path);

private:
    std::unique_ptr<LibraryBuilder> m_books;
};
