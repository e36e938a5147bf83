#pragma once

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

// Turns the mouse wheel over `widget` at `position` (its centre when none)
// as the window system does: to the deepest widget under the pointer, as a
// spontaneous event the application passes up while it is ignored. A
// positive count of notches turns it up (away from the user).
inline void turnWheel(QWidget* widget, int notches, std::optional<QPoint> position = std::nullopt)
{
    const QPoint local = position.value_or(widget->rect().center());
    QWidget* under = widget->childAt(local);
    if (!under)
        under = widget;
    const QPointF global = widget->mapToGlobal(QPointF(local));
    QWheelEvent wheel(under->mapFromGlobal(global), global, QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel);
}
