/*
 * Merges change notices into one posted refresh. One flag says a change is waiting, the other that
 * a call is already posted; a hidden view posts nothing and catches up on its Show event.
 */
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QEvent>
#include <QMetaObject>

ViewRefresh::ViewRefresh(QWidget* view, std::function<void()> refresh)
    : QObject(view)
    , m_view(view)
    , m_refresh(std::move(refresh))
{
    view->installEventFilter(this);
}

void ViewRefresh::invalidate()
{
    m_pending = true;
    if (m_queued || !m_view || !m_view->isVisible())
        return;
    m_queued = true;
    // A posted call, not a timer: it runs before input that arrives later.
    QMetaObject::invokeMethod(this, [this] {
        m_queued = false;
        if (m_view && m_view->isVisible())
            flush();
    }, Qt::QueuedConnection);
}

void ViewRefresh::flush()
{
    if (!m_pending)
        return;
    // Cleared before the callback, so a change reported during the refresh is kept for another
    // one.
    m_pending = false;
    if (m_refresh)
        m_refresh();
}

bool ViewRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Show)
        flush();
    return QObject::eventFilter(watched, event);
}
