/*
 * Reports the window a view sits in whenever the view is shown, or at once from update() if it is
 * visible; closeGuarded() uses this to attach that window to the shared CloseGuard.
 */
#include "MacLintelframe/WindowReader.h"

#include "MacLintelframe/CloseGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

WindowReader::WindowReader(QWidget* view, Found found)
    : QObject(view)
    , m_view(view)
    , m_found(std::move(found))
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    view->installEventFilter(this);
}

void WindowReader::update(Found found)
{
    m_found = std::move(found);
    report();
}

void WindowReader::report()
{
    if (m_found && m_view->isVisible())
        m_found(m_view->window());
}

bool WindowReader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Show)
        report();
    return false;
}

void closeGuarded(QWidget* view)
{
    // The view owns the reader, which is deleted with it.
    new WindowReader(view, [](QWidget* window) { CloseGuard::shared().attach(window); });
}
