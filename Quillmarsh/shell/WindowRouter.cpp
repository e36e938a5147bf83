/*
 * Makes windows on demand from registered makers and brings them to the front. Opening looks the
 * id up among the windows already made and calls its maker only when there is none or the earlier
 * one was deleted, which the guarded pointers show as null.
 */
#include "Quillmarsh/shell/WindowRouter.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

void centre(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void bringForward(QWidget* window)
{
    // Only the minimized flag is dropped, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

WindowRouter::WindowRouter() = default;

WindowRouter::~WindowRouter()
{
    for (const QPointer<QWidget>& window : std::as_const(m_windows))
        delete window.data();
}

void WindowRouter::provide(const QString& id, Maker make)
{
    // Replacing a maker keeps the id's first place in the order; a window already made stays as it
    // is.
    if (!m_makers.contains(id))
        m_order.append(id);
    m_makers.insert(id, std::move(make));
}

bool WindowRouter::open(const QString& id)
{
    // The lookup inserts a null entry for an unknown id, which is why both failure paths remove it
    // again.
    QPointer<QWidget>& window = m_windows[id];
    if (!window) {
        const auto maker = m_makers.constFind(id);
        if (maker == m_makers.cend() || !*maker) {
            m_windows.remove(id);
            return false;
        }
        window = (*maker)();
        if (!window) {
            m_windows.remove(id);
            return false;
        }
        // Kept when closed; centred once, when made.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        centre(window);
    }
    bringForward(window);
    return true;
}

QWidget* WindowRouter::window(const QString& id) const { return m_windows.value(id); }

bool WindowRouter::hasVisibleWindows() const
{
    for (const QPointer<QWidget>& window : m_windows)
        if (window && window->isVisible())
            return true;
    return false;
}

void WindowRouter::activate()
{
    // Qt counts a minimized window as visible, so it is restored here too.
    if (QWidget* main = window(WindowID::main); main && main->isVisible()) {
        bringForward(main);
        return;
    }
    for (const QString& id : std::as_const(m_order))
        if (QWidget* other = window(id); other && other->isVisible()) {
            bringForward(other);
            return;
        }
}
