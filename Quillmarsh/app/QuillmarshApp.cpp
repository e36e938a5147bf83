/*
 * Wires the application together: the constructor builds the settings, the user interface services
 * and the model, makes the folders, and registers a factory for each of the four windows. start()
 * then runs the launch steps and opens the main window, while reopen() and terminate() pass later
 * events to the delegate. The updater is made on first use, and before a relaunch it saves through
 * the model just as the end of the desktop session does. Translations stand apart and need the
 * QCoreApplication to exist.
 */
#include "Quillmarsh/app/QuillmarshApp.h"

#include "AppNames.h"
#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/crosswindle/Crosswindle.h"
#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/platform/QtUiServices.h"
#include "Quillmarsh/screens/HelpView.h"
#include "Quillmarsh/settings/SettingsWindow.h"
#include "Quillmarsh/updates/Updater.h"
#include "selfupdate/AppInfo.h"
#include "updatebanner/UpdateBanner.h"

#include "CrosswindleKit/CrosswindleLoader.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

namespace {

std::unique_ptr<AppModel> makeModel(QSettings* settings, UiServices* ui, WindowOpener* windows)
{
    AppEnvironment environment = AppEnvironment::standard(settings, ui);
    environment.windows = windows;
    environment.locale = QLocale::system();
    return std::make_unique<AppModel>(std::move(environment));
}

} // namespace

void QuillmarshApp::installTranslations()
{
    // The application object owns the translator, because installTranslator() keeps only a pointer
    // and the table has to last as long as texts are looked up. For a German locale the first load
    // tries names such as quillmarsh_de_DE.qm and then quillmarsh_de.qm.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("quillmarsh"), QStringLiteral("_"), QStringLiteral(":/i18n"))
        || translator->load(QStringLiteral(":/i18n/quillmarsh_en.qm")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

QuillmarshApp::QuillmarshApp(QObject* parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(AppNames::name(), AppNames::name()))
    , m_ui(std::make_unique<QtUiServices>())
    , m_model(makeModel(m_settings.get(), m_ui.get(), &m_windows))
    , m_delegate(*m_model, [this] { m_windows.activate(); })
{
    CrosswindleView::useLanguagesOf(AppInfo::main());
    // The preferences', cache and updater folders, made for the user alone
    // before a write of Qt's or a kit's makes them with the umask.
    for (const QString& folder : {QFileInfo(m_settings->fileName()).path(), CrosswindleLoader::defaultCacheDirectory(),
                                  QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)}) {
        // The try sits inside the loop, so one folder that can't be made doesn't keep the others
        // from being made.
        try {
            FileSystem::platform().makeFolder(folder, FileAccess::userOnly);
        } catch (const FileSystemError&) {
            // Whoever writes there says what failed.
        }
    }
    m_windows.provide(WindowID::main, [this] {
        auto* main = new MainWindow(*m_model);
        main->setCheckForUpdates([this] { checkForUpdates(); });
        return main;
    });
    m_delegate.startUpdater = [this] { updater(); };
    m_windows.provide(WindowID::help, [] { return HelpWindow::make(); });
    m_windows.provide(WindowID::crosswindle, [] { return CrosswindleWindow::make(); });
    m_windows.provide(WindowID::settings, [this] { return new SettingsWindow(*m_model); });
    // The desktop session ending is a quit like any other: save at once.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { m_model->saveNow(); });
}

// Defined here, where the types behind the header's unique_ptr members are complete; the header
// only declares them.
QuillmarshApp::~QuillmarshApp() = default;

Updater& QuillmarshApp::updater()
{
    if (!m_updater) {
        Updater::Options options;
        options.activate = [this] { m_windows.activate(); };
        options.controller.config.settings = m_settings.get();
        // The library is written before the new version replaces this one.
        options.controller.config.prepareForRelaunch = [this] {
            // An old problem is cleared first, so the result speaks only of this save: false when
            // saving set a problem.
            m_model->setProblem(std::nullopt);
            m_model->saveNow();
            return !m_model->problem();
        };
        m_updater = std::make_unique<Updater>(UpdateBanner::shared(), std::move(options));
    }
    return *m_updater;
}

void QuillmarshApp::checkForUpdates() { updater().checkForUpdates(); }

MainWindow* QuillmarshApp::mainWindow() const { return qobject_cast<MainWindow*>(m_windows.window(WindowID::main)); }

void QuillmarshApp::start()
{
    // The library is read before the window is made, so its first frame
    // shows the user's books, never an empty library in the meantime.
    m_delegate.didFinishLaunching();
    m_windows.open(WindowID::main);
}

void QuillmarshApp::reopen()
{
    const MainWindow* main = mainWindow();
    // A main window not made yet counts as not visible, like a hidden one, while a minimised one
    // is still visible to Qt.
    m_delegate.shouldHandleReopen(main && main->isVisible());
    m_windows.activate();
}

void QuillmarshApp::terminate() { m_delegate.willTerminate(); }
