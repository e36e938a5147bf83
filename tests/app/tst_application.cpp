/*
 * Checks launch, windows, translations, the single-instance lock, quitting and signals, partly on
 * a QuillmarshApp built in this process and partly on the real executable run as a child. The main
 * function at the end puts the home folders in a temporary place, so in-process tests share one
 * library path and one settings store. The library is removed after each test, and tests that
 * start the application write the onboarding flag first. Child programs get folders of their own
 * and are judged by their files, sockets, output and exit codes.
 */
#include "testsupport/widgets/AppTestSupport.h"

#include "CrosswindleKit/CrosswindleListView.h"
#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/app/MenuCommands.h"
#include "Quillmarsh/app/QuillmarshApp.h"
#include "Quillmarsh/app/QuitSignals.h"
#include "Quillmarsh/app/Sidebar.h"
#include "Quillmarsh/app/SingleInstance.h"
#include "Quillmarsh/crosswindle/Crosswindle.h"
#include "Quillmarsh/screens/AboutPanel.h"
#include "Quillmarsh/screens/HelpView.h"
#include "Quillmarsh/screens/WelcomeView.h"
#include "Quillmarsh/updates/Updater.h"
#include "selfupdate/UpdateAlertWindow.h"

#include "QuillmarshKit/files/LibraryFile.h"
#include "testsupport/FileModes.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/Napping.h"
#include "testsupport/widgets/FirstFrame.h"

#include <QDialog>
#include <QDirIterator>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSysInfo>

#include <csignal>
#include <memory>

namespace {

// Asks for the folder at each call, so the answer follows the temporary home that runIsolated()
// sets up before the tests run.
QString libraryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Quillmarsh/library.json");
}

// Makes missing parent folders and replaces earlier contents. A failed QVERIFY returns from this
// helper alone: the test is marked as failed, yet its next statement still runs.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so comparing with a non-empty text also catches a
// file that has gone.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real program over a home of its own, ended when it goes out of scope.
struct Program : QProcess
{
    // A failed check returns from the test at once; killing and waiting here keeps the child from
    // outliving it.
    ~Program() override
    {
        kill();
        waitForFinished();
    }

    // Starts from this process's environment and overrides the folders, so with home "/h" the
    // library and lock lie in "/h/data/Quillmarsh". It returns without waiting for the start;
    // callers wait for the process, or poll listening() or the folders it makes.
    static std::unique_ptr<Program> launch(const QString& home, const QString& runtime, const QStringList& arguments = {})
    {
        auto process = std::make_unique<Program>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // The offscreen platform draws without a display, so the child also runs where no desktop
        // session exists.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(QUILLMARSH_EXECUTABLE), arguments);
        return process;
    }

    // Ready once it listens for later launches.
    static bool listening(const QString& runtime) { return QFileInfo::exists(runtime + QStringLiteral("/Quillmarsh.socket")); }
};

// A runtime folder as the platform takes it: the user's alone.
bool makeRuntimeFolder(const QString& folder)
{
    // mkpath() leaves the mode to the umask, so the permissions are set explicitly afterwards to
    // 0700.
    return QDir().mkpath(folder) && QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Loads the stored settings, changes one flag and saves them all, so the other values are kept.
// The store is written out at the latest when it goes out of scope, before the caller builds its
// application.
void setOnboardingDone(bool done)
{
    QSettings store(QStringLiteral("Quillmarsh"), QStringLiteral("Quillmarsh"));
    AppSettings settings = AppSettings::load(store);
    settings.onboardingDone = done;
    AppSettings::save(store, settings);
}

} // namespace

// QtTest runs these slots in the order of their declaration, all in one process. The About panel
// test after moreMacAppsIsOneWindowFromTheMenuAndTheAboutPanel() counts on that order to find a
// panel left by an earlier application object.
class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after each test and each data row. Two calls are needed because the path can hold a
        // file or, after failedSaveAtQuitIsShownOnceBeforeExit(), a folder, which QFile::remove()
        // does not delete.
        QFile::remove(libraryPath());
        QDir(libraryPath()).removeRecursively();
    }

    void launchSetsTheWelcomeSheetUntilOnboardingIsDone_data()
    {
        QTest::addColumn<bool>("onboardingDone");
        QTest::addColumn<bool>("newerFile");
        QTest::newRow("first launch") << false << false;
        // The one row with both a welcome sheet and a load alert, and so the one where their
        // stacking can be checked.
        QTest::newRow("first launch, newer library") << false << true;
        QTest::newRow("onboarded") << true << false;
    }

    void launchSetsTheWelcomeSheetUntilOnboardingIsDone()
    {
        QFETCH(bool, onboardingDone);
        QFETCH(bool, newerFile);
        setOnboardingDone(onboardingDone);
        // The file has to be there before start(), since the load is what turns the model
        // read-only.
        if (newerFile)
            writeFile(libraryPath(), R"({"version": 7, "sales": []})");

        QuillmarshApp app;
        app.start();
        MainWindow* main = app.mainWindow();
        QVERIFY(main && main->isVisible());
        QCOMPARE(main->windowTitle(), QStringLiteral("Quillmarsh"));
        // Polled, so the sheet may also be set in a later turn of the event loop than start()
        // itself.
        QTRY_COMPARE(bool(app.model().sheet()), !onboardingDone);
        QCOMPARE(app.model().readOnly(), newerFile);
        if (newerFile) {
            // The load's alert stands above the welcome sheet.
            QVERIFY(main->problemAlert());
            QCOMPARE(main->problemAlert()->parentWidget(), main->sheetDialog());
        }
        // Compares the objects themselves: the window has to work on the model's own undo stack,
        // not on a second one.
        QCOMPARE(app.model().undoStack(), main->undoStack());

        auto* welcome = qobject_cast<WelcomeView*>(main->sheetDialog());
        // The cast gives null both for no sheet and for a sheet of another kind, so an onboarded
        // launch expects null and a first launch a real WelcomeView.
        QCOMPARE(welcome != nullptr, !onboardingDone);

        // The Help item and the welcome sheet's Help button open the one help window.
        QAction* helpItem = main->commands()->action(MenuCommands::Item::help);
        // Triggered twice, so that an item which made a new window each time would be found out by
        // the count at the end.
        helpItem->trigger();
        helpItem->trigger();
        QWidget* help = app.windows().window(WindowID::help);
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Quillmarsh Help"));
        QCOMPARE(help->size(), QSize(HelpWindow::defaultWidth, HelpWindow::defaultHeight));
        if (welcome) {
            // Closed first, so that its being visible again can only come from the button. The
            // same pointer afterwards shows that closing hid the window and did not cost a new
            // one.
            help->close();
            welcome->helpButton()->click();
            QCOMPARE(app.windows().window(WindowID::help), help);
            QVERIFY(help->isVisible());
            QCOMPARE(main->sheetDialog(), welcome);
        }
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Hidden windows are among the top-level widgets too, so a duplicate that was made but not
        // shown is also counted.
        QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->findChild<HelpView*>(); }),
                 1);
    }

    void firstFrameShowsTheLoadedLibrary()
    {
        const Library library = generateLibrary(GeneratorScale::tiny());
        LibraryFile(QUrl::fromLocalFile(libraryPath())).save(library);
        setOnboardingDone(true);

        FirstFrame frame;
        // Installed before the application object is built, so no paint of its window can come
        // before the filter is watching.
        qApp->installEventFilter(&frame);
        QuillmarshApp app;
        app.start();
        QTRY_VERIFY(frame.painted);
        // Removed here so that later paints cannot change what was recorded; the count is compared
        // below with the rows shown after one more turn of the event loop.
        qApp->removeEventFilter(&frame);
        QVERIFY(!frame.startScreen);
        QVERIFY(frame.saleRows > 0);
        // Nothing more comes in later turns: the first frame was the library.
        QTest::qWait(0);
        QCOMPARE(frame.saleRows, FirstFrame::shownSales(*app.mainWindow()));
    }

    void moreMacAppsIsOneWindowFromTheMenuAndTheAboutPanel()
    {
        setOnboardingDone(true);
        QuillmarshApp app;
        app.start();
        MainWindow* main = app.mainWindow();
        QAction* item = main->commands()->action(MenuCommands::Item::moreApps);
        QCOMPARE(item->text(), CrosswindleListView::menuTitle());
        item->trigger();
        item->trigger();
        QWidget* window = app.windows().window(WindowID::crosswindle);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), CrosswindleListView::title());
        QCOMPARE(window->size(), QSize(440, 400));
        // Closed so that the footer button has to bring it back; otherwise the visibility check
        // below would pass without it.
        window->close();

        // The About panel's footer runs the same routine.
        main->commands()->action(MenuCommands::Item::about)->trigger();
        // The panel is one per process: this is the one the item showed.
        AboutPanel* about = AboutPanel::present();
        auto* footer = qobject_cast<CrosswindleFooter*>(about->footer());
        QVERIFY(footer);
        footer->findChild<QPushButton*>("moreApps")->click();
        QCOMPARE(app.windows().window(WindowID::crosswindle), window);
        QVERIFY(window->isVisible());
        about->close();
        const QWidgetList windows = QApplication::topLevelWidgets();
        // The menu item ran twice and the footer button once, and all three together may leave a
        // single window with this list.
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget* w) { return w->findChild<CrosswindleListView*>(); }),
                 1);
    }

    void aboutPanelOpensTheWindowOfTheApplicationShowingIt()
    {
        // The panel outlives the application object of the test before; its
        // footer must open this one's window. Not where that one lay on the
        // stack, so a footer left over from it cannot pass by chance.
        setOnboardingDone(true);
        auto app = std::make_unique<QuillmarshApp>();
        app->start();
        app->mainWindow()->commands()->action(MenuCommands::Item::about)->trigger();
        AboutPanel* about = AboutPanel::present();
        about->footer()->findChild<QPushButton*>("moreApps")->click();
        QWidget* window = app->windows().window(WindowID::crosswindle);
        QVERIFY(window && window->isVisible());
        about->close();
    }

    void updaterStartsAtLaunchBeforeTheLibraryIsRead()
    {
        Library library;
        // One sale on disk tells the two moments apart: the model holds 0 sales while the updater
        // starts and 1 after the load.
        library.sales.append(Sale{});
        LibraryFile(QUrl::fromLocalFile(libraryPath())).save(library);
        setOnboardingDone(true);

        QuillmarshApp app;
        // No list has this size, so a starter that is not called fails the comparison with 0
        // instead of passing it.
        qsizetype salesWhenStarted = -1;
        // Wraps the starter already in place. The capture copies it before the assignment replaces
        // it, so start() runs the former one; calling through the delegate here would make the
        // wrapper call itself without end.
        app.delegate().startUpdater = [&, start = app.delegate().startUpdater] {
            salesWhenStarted = app.model().library().sales.size();
            start();
        };
        // This build has no signing key: the controller says so once.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^UpdateBannerController: the updater failed to start: "));
        // The warning announced above has to come during this test: QtTest reports an expected
        // message that does not arrive as a failure.
        app.start();
        QTRY_VERIFY(app.updaterIfMade());
        QCOMPARE(salesWhenStarted, 0);
        QCOMPARE(app.model().library().sales.size(), 1);

        // Help › Check for Updates… runs the same checker, whose updater says why it cannot check.
        Updater* made = app.updaterIfMade();
        app.mainWindow()->commands()->action(MenuCommands::Item::checkForUpdates)->trigger();
        // The same pointer shows that the menu item reuses the updater made at launch.
        QCOMPARE(app.updaterIfMade(), made);
        UpdateAlertWindow* alert = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The list of top-level widgets includes hidden windows, so an alert counts here only
            // while it is on show.
            if (auto* shown = qobject_cast<UpdateAlertWindow*>(window); shown && shown->isVisible())
                alert = shown;
        }
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Software updates aren’t available"));
        QVERIFY(alert->informativeText().contains("built without software updates"));
        alert->buttons().first()->click();
    }

    void countedTextsReadInTheSingular_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        // Without a plural table Qt would just put the number in place of %n and give "1 lots".
        // The expected "1 lot" therefore shows that a table was loaded and its singular form
        // chosen.
        QTest::newRow("sidebar, one") << "Sidebar" << "%n lots" << 1 << "1 lot";
        QTest::newRow("sidebar, two") << "Sidebar" << "%n lots" << 2 << "2 lots";
        QTest::newRow("model") << "AppModel" << "%n lots imported." << 1 << "1 lot imported.";
        QTest::newRow("overview") << "OverviewView" << "%n lots have no result yet." << 1 << "1 lot has no result yet.";
    }

    void countedTextsReadInTheSingular()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, count);
        QFETCH(QString, shown);
        // Once per process; a language without a table of its own reads English.
        static const bool installed = [] {
            const QLocale before;
            // German is the default just while the translations are installed. The locale saved
            // above is then put back, so later tests do not run under a German default.
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
            QuillmarshApp::installTranslations();
            QLocale::setDefault(before);
            return true;
        }();
        QVERIFY(installed);
        // The count does two things: it picks the plural form and replaces %n in the text.
        QCOMPARE(QCoreApplication::translate(qPrintable(context), qPrintable(source), nullptr, count), shown);
    }

    void secondInstanceHandsOverToTheFirst()
    {
        setOnboardingDone(true);
        const QString folder = SingleInstance::standardFolder();
        const QString data = QFileInfo(libraryPath()).path();
        SingleInstance first(data, folder);
        QVERIFY(first.acquire());
        SingleInstance second(data, folder);
        QVERIFY(!second.acquire());

        QuillmarshApp app;
        // This connection carries a later launch's request from the instance that holds the lock
        // to the application's window.
        connect(&first, &SingleInstance::reopenRequested, &app, &QuillmarshApp::reopen);
        app.start();
        MainWindow* main = app.mainWindow();
        // With the window hidden, its return below can be put down to the handover.
        main->close();
        QVERIFY(!main->isVisible());

        QVERIFY(second.handOver());
        QTRY_VERIFY(main->isVisible());
        QCOMPARE(app.mainWindow(), main);

        // With the window on show it stays the one window.
        QSignalSpy reopened(&first, &SingleInstance::reopenRequested);
        QVERIFY(second.handOver());
        // The window is already visible, so its state cannot tell when the second request arrives.
        // Waiting for the signal makes the checks below look at the time after it.
        QVERIFY(reopened.wait());
        QCOMPARE(app.mainWindow(), main);
        QVERIFY(main->isVisible());
    }

    void lockOfAnEndedInstanceIsTakenOver()
    {
        QTemporaryDir data, runtime;
        {
            // The inner scope ends this instance, and with it its hold on the lock, before the
            // next one asks for the same folders.
            SingleInstance ended(data.path(), runtime.path());
            QVERIFY(ended.acquire());
        }
        SingleInstance next(data.path(), runtime.path());
        QVERIFY(next.acquire());
        // Nobody listens where no instance runs.
        QTemporaryDir empty;
        QVERIFY(!SingleInstance(empty.path(), empty.path()).handOver(200));
    }

    // A lock that names no running copy of the program on this host is
    // stale, whatever is at its name; one naming a copy that may be running
    // elsewhere is not.
    void lockThatNamesNoRunningCopyIsTakenOver_data()
    {
        // The kind says what is put at the lock's name; the contents matter for the "file" rows
        // alone. A full lock has three lines: process id, application name and host name.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("taken");
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        const QByteArray name = QCoreApplication::applicationName().toUtf8();
        QTest::newRow("empty") << "file" << QByteArray() << true;
        QTest::newRow("garbage") << "file" << QByteArray("\x01\xFFnot a lock\n\n") << true;
        QTest::newRow("pid only") << "file" << QByteArray("0\n") << true;
        // One less than the largest signed 32-bit number and far above the highest process id
        // Linux gives out, so no running process can have it.
        QTest::newRow("no such process") << "file" << "2147483646\n" + name + "\n" + host + "\n" << true;
        QTest::newRow("another program's process") << "other program" << QByteArray() << true;
        QTest::newRow("a folder") << "folder" << QByteArray() << true;
        QTest::newRow("a dangling link") << "dangling link" << QByteArray() << true;
        QTest::newRow("a link to a file") << "link" << QByteArray() << true;
        // Process 1 exists on this machine too, but the host line names another one. Whether that
        // copy still runs cannot be seen from here, so the lock has to stand.
        QTest::newRow("a copy on another host") << "file" << "1\n" + name + "\nsomewhere-else.example\n" << false;
    }

    void lockThatNamesNoRunningCopyIsTakenOver()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, contents);
        QFETCH(bool, taken);
        QTemporaryDir data, runtime, elsewhere;
        const QString lock = data.filePath(QStringLiteral("Quillmarsh.lock"));
        const QString other = elsewhere.filePath(QStringLiteral("keep.txt"));
        // Kept outside the data folder as the target of the "link" row. Taking over the lock has
        // to replace the link itself; writing through it would destroy this text, which is read
        // again at the end.
        writeFile(other, "the user's");
        QProcess sleeper;
        if (kind == QLatin1String("file")) {
            writeFile(lock, contents);
        } else if (kind == QLatin1String("other program")) {
            sleeper.start(QStringLiteral("sleep"), {QStringLiteral("30")});
            QVERIFY(sleeper.waitForStarted());
            // The process id is alive and the name and host lines match this program, so the lock
            // looks valid on paper. Only the process behind the id, a sleep, gives away that no
            // copy is running.
            writeFile(lock, QByteArray::number(sleeper.processId()) + '\n' + QCoreApplication::applicationName().toUtf8()
                                + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(lock));
        } else if (kind == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("gone")), lock));
        } else {
            QVERIFY(QFile::link(other, lock));
        }

        SingleInstance next(data.path(), runtime.path());
        QCOMPARE(next.acquire(), taken);
        if (taken) {
            QCOMPARE(next.lockPath(), lock);
            // isFile() follows links, so a link to a file would pass it; isSymLink() makes sure
            // that a real file has taken its place.
            QVERIFY(QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink());
        }
        QCOMPARE(readFile(other), QByteArray("the user's"));
        // The sleeper was started in one row only; in the others it is not running and there is
        // nothing to end.
        if (sleeper.state() != QProcess::NotRunning) {
            sleeper.kill();
            sleeper.waitForFinished();
        }
    }

    // The lock belongs to the library, not to the session: another runtime
    // folder is refused; a data folder that cannot hold a lock falls back to
    // the runtime folder's.
    void lockLiesBesideTheLibrary()
    {
        QTemporaryDir place;
        const QString data = place.filePath(QStringLiteral("data/Quillmarsh"));
        // Neither folder exists yet, so acquire() has to make the data folder together with its
        // parent before it can place the lock.
        SingleInstance first(data, place.filePath(QStringLiteral("runtime-a")));
        QVERIFY(first.acquire());
        QCOMPARE(first.lockPath(), data + QStringLiteral("/Quillmarsh.lock"));
        // Qt reports the rights of a folder's owner a second time as the current user's, so mode
        // 0700 on a folder of one's own shows up as both sets of flags.
        QCOMPARE(QFile::permissions(data), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                               | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        SingleInstance second(data, place.filePath(QStringLiteral("runtime-b")));
        QVERIFY(!second.acquire());
        // The first instance uses runtime-a, so nobody listens in runtime-b: the second can
        // neither take the lock nor hand over.
        QVERIFY(!second.handOver(200));

        // A file in the middle of the path makes the folder impossible to create, even for root,
        // whom permission bits would not stop.
        writeFile(place.filePath(QStringLiteral("in-the-way")), "a file, not a folder");
        SingleInstance fallback(place.filePath(QStringLiteral("in-the-way/Quillmarsh")),
                                place.filePath(QStringLiteral("runtime-c")));
        QVERIFY(fallback.acquire());
        QCOMPARE(fallback.lockPath(), place.filePath(QStringLiteral("runtime-c/Quillmarsh.lock")));
    }

    // The real program twice on one library, started with different runtime
    // folders (a desktop session and a remote login): the second is refused,
    // and once the first is killed its lock is taken over.
    void copiesWithDifferentRuntimeFoldersExcludeEachOther()
    {
        QTemporaryDir place;
        const QString runtimeA = place.filePath(QStringLiteral("runtime-a"));
        const QString runtimeB = place.filePath(QStringLiteral("runtime-b"));
        for (const QString& folder : {runtimeA, runtimeB})
            QVERIFY(makeRuntimeFolder(folder));
        // Both copies get the same home and so the same library; the runtime folder is all that
        // differs.
        const auto launch = [&](const QString& runtime) { return Program::launch(place.path(), runtime); };
        const auto listening = Program::listening;

        const std::unique_ptr<Program> first = launch(runtimeA);
        // The first copy has to be up before the second starts, or either of them could win the
        // lock.
        QTRY_VERIFY_WITH_TIMEOUT(listening(runtimeA), 10000);
        const std::unique_ptr<Program> second = launch(runtimeB);
        const bool ended = second->waitForFinished(10000);
        if (!ended)
            second->kill();
        QVERIFY2(ended, "a second copy runs on the same library");
        QCOMPARE(second->exitCode(), 1);
        QVERIFY(second->readAllStandardError().contains("Quillmarsh is already running."));

        // A killed process cannot clean up after itself, so its lock file stays behind and the
        // next copy has to recognise it as stale.
        first->kill();
        QVERIFY(first->waitForFinished(10000));
        const std::unique_ptr<Program> next = launch(runtimeB);
        QTRY_VERIFY_WITH_TIMEOUT(listening(runtimeB), 10000);
        QCOMPARE(next->state(), QProcess::Running);
        // Asks for an ordinary quit with SIGTERM. Exit code 0 then shows that the program ended by
        // itself and was not cut off by the signal.
        next->terminate();
        QVERIFY(next->waitForFinished(10000));
        QCOMPARE(next->exitCode(), 0);
    }

    // A lock emptied by a power cut keeps no start from running.
    void programStartsOverAnEmptyLock()
    {
        QTemporaryDir place;
        const QString runtime = place.filePath(QStringLiteral("runtime"));
        QVERIFY(makeRuntimeFolder(runtime));
        // Program::launch() sets the data folder to "data" under the given home, so this is where
        // the child looks for its lock.
        writeFile(place.filePath(QStringLiteral("data/Quillmarsh/Quillmarsh.lock")), QByteArray());
        const std::unique_ptr<Program> program = Program::launch(place.path(), runtime);
        // Either outcome ends the wait. A program that gives up early fails the next check at
        // once, with its own error output as the message, instead of using up the ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(Program::listening(runtime) || program->state() == QProcess::NotRunning, 10000);
        QVERIFY2(program->state() == QProcess::Running, program->readAllStandardError().constData());
        program->terminate();
        QVERIFY(program->waitForFinished(10000));
        QCOMPARE(program->exitCode(), 0);
    }

    // Under umask 000 every folder the program makes (data and its parents,
    // preferences, cache) is the user's alone.
    void foldersMadeAreTheUsersAloneUnderAnyUmask()
    {
        QTemporaryDir place;
        const QString runtime = place.filePath(QStringLiteral("runtime"));
        QVERIFY(makeRuntimeFolder(runtime));
        const QString home = place.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        QVERIFY(QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // A child inherits the umask when it is started, so it is cleared for the launch alone and
        // then restored for this process. With no mask, a folder made with default rights would
        // get 0777 and fail the check for 0700.
        const mode_t mask = ::umask(0);
        const std::unique_ptr<Program> program = Program::launch(home, runtime);
        ::umask(mask);
        // Waits for folders the program makes on its way up, as ending it earlier would leave
        // fewer of them to check.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home + QStringLiteral("/config/Quillmarsh")).isDir(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home + QStringLiteral("/cache")).isDir(), 10000);
        program->terminate();
        QVERIFY(program->waitForFinished(10000));

        QStringList made;
        for (QDirIterator it(home, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString folder = it.next();
            made << QDir(home).relativeFilePath(folder);
            QVERIFY2(modeOf(folder) == 0700, qPrintable(folder));
        }
        // The loop above passes when it finds no folder at all, so the expected ones are asked for
        // by name.
        for (const char* expected : {"data", "data/Quillmarsh", "config", "config/Quillmarsh", "cache"})
            QVERIFY2(made.contains(QLatin1String(expected)), qPrintable(made.join(u' ')));
    }

    // Restarted by the updater, the new version opens nothing until the one
    // it replaces has ended.
    void restartedCopyWaitsForTheOneItReplaces()
    {
        QTemporaryDir place;
        const QString runtime = place.filePath(QStringLiteral("runtime"));
        QVERIFY(makeRuntimeFolder(runtime));
        QProcess old;
        // The option hands over nothing but a process id, so a plain sleep can play the old
        // version.
        old.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(old.waitForStarted());
        const std::unique_ptr<Program> next =
            Program::launch(place.path(), runtime, {QStringLiteral("--wait-for-pid=%1").arg(old.processId())});
        QVERIFY(next->waitForStarted());
        // Caught napping between two looks at the old one: it waits.
        QTRY_VERIFY_WITH_TIMEOUT(isNapping(next->processId()), 10000);
        QVERIFY(!Program::listening(runtime));
        QVERIFY(!QFileInfo::exists(place.filePath(QStringLiteral("data/Quillmarsh/Quillmarsh.lock"))));
        old.kill();
        // Waiting also collects the ended child. Until then its process id would still exist, and
        // the new copy could go on waiting for it.
        QVERIFY(old.waitForFinished(5000));
        QTRY_VERIFY_WITH_TIMEOUT(Program::listening(runtime), 10000);
        next->terminate();
        QVERIFY(next->waitForFinished(10000));
        QCOMPARE(next->exitCode(), 0);
    }

    void quittingWritesThePendingChangeAtOnce()
    {
        setOnboardingDone(true);
        QuillmarshApp app;
        app.start();
        // Lets work queued by the start run first, so that the change below is made on a settled
        // application.
        QTest::qWait(0);
        Sale sale;
        sale.name = QStringLiteral("Quit Sale");
        app.model().mutate(QStringLiteral("New Sale"), [&](Library& library) { library.sales.append(sale); });
        // The change is still in memory alone, which makes the file read below the work of
        // terminate().
        QVERIFY(!QFileInfo::exists(libraryPath()));

        app.terminate();
        // Read back from the disk and not from the model, which would hold the sale even if
        // nothing had been written.
        const Library saved = LibraryFile(QUrl::fromLocalFile(libraryPath())).load().library;
        QVERIFY(saved.sale(sale.id));
    }

    void failedSaveAtQuitIsShownOnceBeforeExit()
    {
        setOnboardingDone(true);
        QuillmarshApp app;
        QStringList shown;
        // Collects the texts in place of the delegate's own way of showing them, so they can be
        // counted.
        app.delegate().showFailedSave = [&](const QString& text) { shown << text; };
        app.start();
        QTest::qWait(0);
        app.model().mutate(QStringLiteral("New Sale"), [](Library& library) { library.sales.append(Sale{}); });
        // A folder where the file should be: no save can succeed.
        QVERIFY(QDir().mkpath(libraryPath()));

        // The folder was put in place after start(), so the load did not meet it and the save at
        // quit is what fails.
        app.terminate();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().startsWith(QStringLiteral("Quillmarsh couldn’t save your library")));
        // Once: the window, still there, opens no alert of its own.
        QTest::qWait(0);
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (const auto* box = qobject_cast<const QMessageBox*>(window))
                QVERIFY2(!box->isVisible(), qPrintable(box->informativeText()));
        // The failure has been reported through the delegate; a problem left in the model would be
        // there for the window to show again.
        QVERIFY(!app.model().problem());
    }

    void signalsAskForAQuit_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalsAskForAQuit()
    {
        QFETCH(int, number);
        // Has to exist before the signal is raised: by default each of the three would end the
        // test process.
        QuitSignals quitSignals;
        QSignalSpy spy(&quitSignals, &QuitSignals::quitRequested);
        std::raise(number);
        // Polled, so the request may arrive in a later turn of the event loop than the signal; its
        // argument is the signal's number.
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), number);
    }
};

// Used in place of QTEST_MAIN because the environment has to be set before the QApplication and
// the test object are made.
QUILL_ISOLATED_MAIN(ApplicationTest)
#include "tst_application.moc"
