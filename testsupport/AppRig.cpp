/*
 * Puts an AppModel together from the rig's own settings, clock, UI and windows, and lets tests
 * fill it and look at its files. make() has to come before a change to the library, since changes
 * go through the model it creates. The environment points into the rig, so the model must not
 * outlive it.
 */
#include "testsupport/AppRig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

AppRig::AppRig() = default;
AppRig::~AppRig() = default;

bool AppRig::libraryWritten() const { return QFileInfo::exists(libraryPath()); }

AppEnvironment AppRig::environment(bool withFile)
{
    AppEnvironment e;
    if (withFile)
        e.dataRoot = dataRoot();
    e.tempRoot = root.filePath(QStringLiteral("tmp"));
    e.settings = &settings;
    e.timers = clock.factory();
    e.ui = &ui;
    e.windows = &windows;
    e.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Asked anew at each call, so a test can set or change fixedNow after make().
    e.clock = [this] { return fixedNow.value_or(Instant::now()); };
    return e;
}

AppModel& AppRig::make(bool withFile)
{
    model = std::make_unique<AppModel>(environment(withFile));
    model->setUndoStack(&undo);
    return *model;
}

LibraryBuilder& AppRig::books()
{
    if (!m_books)
        m_books = std::make_unique<LibraryBuilder>([this](const std::function<void(Library&)>& change) {
            // Looks the model up at the time of the change, so the same builder goes on working
            // after a second make().
            model->mutate(QStringLiteral("setup"), change);
        });
    return *m_books;
}

void AppRig::setLibrary(const Library& library)
{
    model->editWithoutUndo([&](Library& current) { current = library; });
}

void AppRig::writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray AppRig::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
