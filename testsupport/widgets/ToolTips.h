#pragma once

#include <QCoreApplication>
#include <QHelpEvent>
#include <QString>
#include <QToolTip>
#include <QWidget>

// The tooltip a widget shows when the pointer rests on it, "" for none: what
// the user reads, whatever the widget keeps in its toolTip property.
inline QString shownToolTip(QWidget* widget)
{
    QToolTip::hideText();
    const QPoint inside = widget->rect().center();
    QHelpEvent event(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
    QCoreApplication::sendEvent(widget, &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}
