#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// What the window system does not say: the application's windows from
// front to back (the most recently activated first, then those never
// activated in the order the application holds them), a number for each
// window, and when a window is about to close, was minimised or became the
// active window.
class WindowTracker : public QObject
{
    Q_OBJECT

public:
    // Watches the application's events from first use on.
    static WindowTracker& shared();

    QList<QWidget*> frontToBack() const;
    // Numbers start at 1 and are never reused.
    int number(const QWidget* window);

signals:
    void windowWillClose(QWidget* window);
    void windowMiniaturized(QWidget* window);
    void windowBecameKey(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowTracker();

    QList<QPointer<QWidget>> m_recent;
    QHash<const QWidget*, int> m_numbers;
    int m_next = 1;
};
