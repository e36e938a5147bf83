#pragma once

#include <QObject>

class QWidget;

// A wheel over a value control (a picker, a stepper, a date field, a
// slider) that does not have the keyboard focus scrolls the view around it
// and changes nothing: scrolling a form never rewrites what it passes over.
// A focused control still takes the wheel, and a wheel never hands a
// control the focus. One guard serves every window of the application.
class WheelGuard : public QObject
{
    Q_OBJECT

public:
    // Puts the one guard on the application; later calls change nothing.
    static void install();

    // The value control a wheel over `widget` would change, or null.
    static QWidget* valueControl(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
