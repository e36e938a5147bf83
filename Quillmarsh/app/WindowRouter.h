#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class AppModel;
class MainWindow;

// The application's two windows by id, "main" and "help" (the one help
// window of the process): each exists at most once; opening shows the
// existing window or makes it.
class WindowRouter
{
public:
    explicit WindowRouter(AppModel& model);
    ~WindowRouter();

    // Shows, raises and activates the window; null for an unknown id.
    QWidget* open(const QString& id);
    // The window if it was made, else null.
    QWidget* window(const QString& id) const;
    MainWindow* mainWindow() const;
    // Whether any of the windows is on screen.
    bool hasVisibleWindows() const;

    // Brings the application forward: its main window when shown, else the
    // window that is.
    void activate();

private:
    AppModel& m_model;
    QPointer<MainWindow> m_main;
};
