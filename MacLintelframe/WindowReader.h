#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

// Tells a client which window a widget is shown in: each time the widget is
// shown (in its first window or after moving to another) and on every
// update(). Leaving a window reports nothing; the same window may be
// reported more than once.
class WindowReader : public QObject
{
    Q_OBJECT

public:
    using Found = std::function<void(QWidget* window)>;

    // Owned by `view`.
    WindowReader(QWidget* view, Found found);

    // Takes the current callback and, when the view is shown in a window,
    // reports that window at once.
    void update(Found found);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();

    QWidget* m_view;
    Found m_found;
};

// Guards the window that shows `view` with CloseGuard::shared(), again each
// time the view is shown.
void closeGuarded(QWidget* view);
