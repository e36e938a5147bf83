#include "Quillmarsh/shell/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

bool isValueControl(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

bool holdsFocus(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

QAbstractScrollArea* scrollAreaAround(QWidget* control)
{
    for (QWidget* widget = control; !widget->isWindow() && widget->parentWidget();) {
        widget = widget->parentWidget();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            return area;
    }
    return nullptr;
}

} // namespace

void WheelGuard::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->findChild<WheelGuard*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* guard = new WheelGuard(application);
    application->installEventFilter(guard);
    // Controls made before the guard are polished already.
    QEvent polish(QEvent::Polish);
    for (QWidget* widget : QApplication::allWidgets())
        guard->eventFilter(widget, &polish);
}

QWidget* WheelGuard::valueControl(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (isValueControl(widget))
            return widget;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        // The application gives the focus before any filter sees the wheel,
        // so a control that took it from the wheel would take the turn too.
        if (isValueControl(widget) && widget->focusPolicy() == Qt::WheelFocus)
            widget->setFocusPolicy(Qt::StrongFocus);
        break;
    case QEvent::Wheel: {
        QWidget* control = valueControl(widget);
        if (!control || holdsFocus(control))
            break;
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (QAbstractScrollArea* area = scrollAreaAround(control)) {
            QWidget* viewport = area->viewport();
            // Sent, not spontaneous: it stops at the area and never comes back up.
            QWheelEvent scroll(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                               wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(), wheel->modifiers(),
                               wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
            QCoreApplication::sendEvent(viewport, &scroll);
        }
        // Taken, so it reaches neither the control nor its parents.
        wheel->accept();
        return true;
    }
    default: break;
    }
    return false;
}
