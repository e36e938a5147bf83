/*
 * Puts one yes-or-no question, shouldClose, in front of closing a window. A close event on an
 * attached window reaches eventFilter(), which asks and then accepts or ignores it. closeClicked()
 * and, for main, closeKeyWindow() ask first through closeIfAllowed(); closeDirectly() then marks
 * the window in m_closing so the filter lets that close through without asking again. It is meant
 * for the main thread, and attach() has to come first for a close button to be guarded.
 */
#include "MacLintelframe/CloseGuard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QThread>

namespace {

void checkMainThread()
{
    Q_ASSERT_X(!qApp || QThread::currentThread() == qApp->thread(), "CloseGuard", "used off the main thread");
}

bool hasCloseButton(const QWidget* window)
{
    // Without CustomizeWindowHint the window gets the default title bar, which has a close button;
    // with it, only the explicit hint counts.
    const Qt::WindowFlags flags = window->windowFlags();
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint);
}

} // namespace

const CloseWindowAction& CloseWindowAction::standard()
{
    static const CloseWindowAction action{[] {
        if (QWidget* window = QApplication::activeWindow())
            window->close();
    }};
    return action;
}

const CloseWindowAction& CloseWindowAction::guarded()
{
    static const CloseWindowAction action{[] { CloseGuard::shared().closeKeyWindow(); }};
    return action;
}

CloseGuard::CloseGuard(QObject* parent)
    : QObject(parent)
{
    checkMainThread();
    // Stands in for the platform's main window: the window that was active
    // last, for when none is active now.
    if (qApp)
        connect(qApp, &QApplication::focusChanged, this, [this] {
            if (QWidget* active = QApplication::activeWindow())
                m_lastActive = active;
        });
}

CloseGuard& CloseGuard::shared()
{
    static CloseGuard guard;
    return guard;
}

void CloseGuard::attach(QWidget* window)
{
    if (!window)
        return;
    window = window->window();
    // Set even when the window has no close button, so the commands still ask for it though no
    // filter is installed.
    main = window;
    if (!hasCloseButton(window) || m_watched.contains(window))
        return;
    m_watched.removeAll(nullptr);
    m_watched.append(window);
    window->installEventFilter(this);
}

bool CloseGuard::allowed() const
{
    return !shouldClose || shouldClose();
}

void CloseGuard::closeClicked(QObject* sender)
{
    checkMainThread();
    QWidget* window = nullptr;
    if (auto* view = qobject_cast<QWidget*>(sender); view && view->window()->isVisible())
        window = view->window();
    if (!window)
        window = main;
    if (window)
        closeIfAllowed(window);
}

bool CloseGuard::closeIfAllowed(QWidget* window)
{
    const bool answer = allowed();
    if (answer && window)
        closeDirectly(window);
    return answer;
}

void CloseGuard::closeKeyWindow()
{
    if (!qApp)
        return;
    QWidget* window = QApplication::activeWindow();
    if (!window && m_lastActive && m_lastActive->isVisible() && !m_lastActive->isMinimized())
        window = m_lastActive;
    if (!window)
        return;
    // A window attached before the current main is closed the usual way, yet is still asked about,
    // because it stays in m_watched.
    if (window == main)
        closeIfAllowed(window);
    else
        window->close();
}

void CloseGuard::closeDirectly(QWidget* window)
{
    // An unwatched window gets the filter just for this call, since the filter is what bypasses
    // its closeEvent().
    const bool watched = m_watched.contains(window);
    if (!watched)
        window->installEventFilter(this);
    m_closing = window;
    window->close();
    m_closing = nullptr;
    if (!watched)
        window->removeEventFilter(this);
}

bool CloseGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window)
        return false;
    // Swallowing an accepted close event lets the close go ahead without
    // the window's own closeEvent() having a say.
    if (window == m_closing) {
        event->accept();
        return true;
    }
    if (!m_watched.contains(window))
        return false;
    // The close button, or a close asked for as if it were clicked.
    checkMainThread();
    // A refusal leaves the event ignored, which makes close() return false and the window stay.
    event->setAccepted(allowed());
    return true;
}
