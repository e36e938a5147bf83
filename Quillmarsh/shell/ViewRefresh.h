#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Runs a view's refresh once per turn of the event loop after something it
// shows changed, and only while the view is on screen: a change made while
// it is hidden waits for the next time it is shown. Many changes in one
// turn (a keystroke's edit, its save, its selection) make one refresh.
// A new one has a change waiting, so the view's first showing refreshes it.
class ViewRefresh : public QObject
{
    Q_OBJECT

public:
    // Owned by `view`, which it watches; `refresh` brings the view up to date.
    ViewRefresh(QWidget* view, std::function<void()> refresh);

    // Something the view shows changed.
    void invalidate();
    // Refreshes now when a change is waiting, shown or not.
    void flush();
    bool isPending() const { return m_pending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_view;
    std::function<void()> m_refresh;
    bool m_pending = true;
    bool m_queued = false;
};
