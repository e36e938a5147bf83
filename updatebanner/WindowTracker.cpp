/*
 * Watches events through a filter on the application object and turns them into signals and an
 * activation order. eventFilter() keeps m_recent up to date, and frontToBack() completes it with
 * the windows that were never activated.
 */
#include "updatebanner/WindowTracker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

WindowTracker& WindowTracker::shared()
{
    // Needs a running application object, which becomes the tracker's parent and deletes it.
    static WindowTracker* tracker = new WindowTracker;
    return *tracker;
}

WindowTracker::WindowTracker()
    : QObject(QCoreApplication::instance())
{
    QCoreApplication::instance()->installEventFilter(this);
}

QList<QWidget*> WindowTracker::frontToBack() const
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    QList<QWidget*> ordered;
    for (const QPointer<QWidget>& window : m_recent) {
        // Skips windows that were destroyed or are no longer top-level.
        if (window && windows.contains(window.data()))
            ordered.append(window.data());
    }
    for (QWidget* window : windows) {
        if (!ordered.contains(window))
            ordered.append(window);
    }
    return ordered;
}

int WindowTracker::number(const QWidget* window)
{
    auto found = m_numbers.constFind(window);
    if (found != m_numbers.constEnd())
        return *found;
    const int assigned = m_next++;
    m_numbers.insert(window, assigned);
    // A later window may get the same address; without this removal it would inherit the old
    // number.
    connect(window, &QObject::destroyed, this, [this, window] { m_numbers.remove(window); });
    return assigned;
}

bool WindowTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow())
        return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Removing before prepending keeps each window in the list once, and the order is settled
        // before the signal goes out.
        m_recent.removeAll(widget);
        m_recent.removeAll(nullptr);
        m_recent.prepend(widget);
        emit windowBecameKey(widget);
        break;
    case QEvent::Close:
        // Sent before the window handles the event, so it may still refuse to close.
        emit windowWillClose(widget);
        break;
    case QEvent::WindowStateChange:
        if (widget->isMinimized() && !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
            emit windowMiniaturized(widget);
        break;
    default:
        break;
    }
    // False lets the event go on to its receiver.
    return false;
}
