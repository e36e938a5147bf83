#pragma once

#include <QString>

#include <functional>

class AppModel;

// The application's answers to the desktop's launch, reopen and quit events.
// Windows open through the model's window opener.
class AppDelegate
{
public:
    AppDelegate(AppModel& model, std::function<void()> activate);

    // Starts the updater, loads the library, then asks for the welcome sheet
    // until onboarding is done.
    void didFinishLaunching();
    // Without visible windows: opens "main" when the model has an opener,
    // and activates the application. Always true.
    bool shouldHandleReopen(bool hasVisibleWindows);
    // Writes the pending change at once. A save that fails here is shown in
    // a blocking alert, since no window will be left to show the problem.
    void willTerminate();

    // How the failed save at quit is shown; a critical message box by default.
    std::function<void(const QString& text)> showFailedSave;
    // Makes the update checker, which starts the updater; empty: none.
    std::function<void()> startUpdater;

private:
    AppModel& m_model;
    std::function<void()> m_activate;
};
