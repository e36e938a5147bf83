#pragma once

#include "Quillmarsh/app/AppDelegate.h"
#include "Quillmarsh/shell/WindowRouter.h"

#include <QObject>

#include <memory>

class AppModel;
class MainWindow;
class Updater;
class QSettings;
class UiServices;

// The application object: the one model, the delegate and the windows.
// The model is made first, before any window; it hands the window router
// to the views as their window opener.
class QuillmarshApp : public QObject
{
    Q_OBJECT

public:
    // Over the user's standard folders and preferences.
    explicit QuillmarshApp(QObject* parent = nullptr);
    ~QuillmarshApp() override;

    // The application's translation table, in the user's language where
    // there is one, else English, which also holds the singular forms of
    // the counted texts. Once per process, before any text is shown.
    static void installTranslations();

    AppModel& model() { return *m_model; }
    AppDelegate& delegate() { return m_delegate; }
    // Every window by id; later parts provide theirs here.
    WindowRouter& windows() { return m_windows; }
    // The window "main" once it was made, else null.
    MainWindow* mainWindow() const;
    // The one update checker: made when launching has finished, or by the
    // first "Check for Updates…" before that.
    Updater& updater();
    Updater* updaterIfMade() const { return m_updater.get(); }
    void checkForUpdates();

    // Runs the launch steps (the library loaded, the welcome sheet asked
    // for), then opens the window "main" over what they produced.
    void start();
    // A later launch asks for the application: without its main window on
    // show, the reopen steps bring it back; in every case it comes forward.
    void reopen();
    // Before the process ends.
    void terminate();

private:
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<UiServices> m_ui;
    // Holds the router's address, which it uses only once windows open.
    std::unique_ptr<AppModel> m_model;
    AppDelegate m_delegate;
    std::unique_ptr<Updater> m_updater;
    // Last, so the windows go before the model they show.
    WindowRouter m_windows;
};
