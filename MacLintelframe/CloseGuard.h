#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// What File › Close Window does.
struct CloseWindowAction
{
    std::function<void()> run;

    // Asks the active window to close as its close button would; nothing
    // happens when no window is active.
    static const CloseWindowAction& standard();
    // CloseGuard::shared().closeKeyWindow().
    static const CloseWindowAction& guarded();
};

// Asks the application before its guarded window closes, whether through the
// window's close button or through the guarded Close Window command.
class CloseGuard : public QObject
{
    Q_OBJECT

public:
    explicit CloseGuard(QObject* parent = nullptr);

    // The one guard of the process, made on first use.
    static CloseGuard& shared();

    // Asked on the main thread before the guarded window closes.
    std::function<bool()> shouldClose = [] { return true; };
    // The guarded window; null once it is destroyed.
    QPointer<QWidget> main;

    // Guards `window`: it becomes `main`, and its close button goes through
    // the guard. Attaching a window again changes nothing.
    void attach(QWidget* window);

    // What a guarded window's close button does: the window is the sender's
    // (when it is a widget in a visible window), else `main`; closes it
    // directly when shouldClose allows.
    void closeClicked(QObject* sender);

    // Asks shouldClose and, when it allows, closes `window` directly.
    bool closeIfAllowed(QWidget* window);

    // The guarded Close Window command: the active window, else the last
    // active one still shown. The guarded window is closed directly when
    // shouldClose allows; any other is asked to close as usual.
    void closeKeyWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool allowed() const;
    // Closes without consulting the window's own closeEvent().
    void closeDirectly(QWidget* window);

    QList<QPointer<QWidget>> m_watched;
    QPointer<QWidget> m_closing;
    QPointer<QWidget> m_lastActive;
};
