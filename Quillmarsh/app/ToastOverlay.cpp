#include "Quillmarsh/app/ToastOverlay.h"

#include "Quillmarsh/shell/Toast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {

// The gap kept between the toast and the control it would cover.
constexpr int clearance = 8;

} // namespace

ToastOverlay::ToastOverlay(QWidget* home)
    : QWidget(home)
    , m_home(home)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toast = new Toast(QString(), this);
    layout->addWidget(m_toast);

    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
    m_fade = new QPropertyAnimation(m_opacity, "opacity", this);
    m_fade->setDuration(200);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        if (m_leaving) {
            hide();
            standOn(m_home);
        }
    });

    home->installEventFilter(this);
    // The control a click used, which a toast it brings must not cover.
    qApp->installEventFilter(this);
    hide();
}

ToastOverlay::~ToastOverlay() { qApp->removeEventFilter(this); }

QString ToastOverlay::text() const { return m_toast->text(); }

void ToastOverlay::show(const std::optional<QString>& text)
{
    if (!text) {
        if (isVisible() && !m_leaving) {
            m_leaving = true;
            fadeTo(0);
        }
        return;
    }
    m_leaving = false;
    m_toast->setText(*text);
    m_toast->setAccessibleDescription(*text);
    standOn(frontmost());
    place();
    if (!isVisible()) {
        m_opacity->setOpacity(0);
        QWidget::show();
    }
    raise();
    fadeTo(1);
}

QWidget* ToastOverlay::frontmost() const
{
    // A sheet or dialog of this window stands in front of it; an alert is
    // too small to hold a toast, so the toast goes under the alert's window.
    QWidget* front = QApplication::activeModalWidget();
    while (front && qobject_cast<QMessageBox*>(front))
        front = front->parentWidget() ? front->parentWidget()->window() : nullptr;
    if (!front) {
        QWidget* active = QApplication::activeWindow();
        if (qobject_cast<QDialog*>(active) && !qobject_cast<QMessageBox*>(active) && m_home
            && active->parentWidget() && active->parentWidget()->window() == m_home->window())
            front = active;
    }
    return front && front->isVisible() ? front : m_home.data();
}

void ToastOverlay::standOn(QWidget* host)
{
    if (!host || host == parentWidget())
        return;
    if (QWidget* before = parentWidget(); before && before != m_home)
        before->removeEventFilter(this);
    const bool shown = isVisible();
    setParent(host);
    if (host != m_home)
        host->installEventFilter(this);
    if (shown) {
        place();
        QWidget::show();
        raise();
    }
}

void ToastOverlay::place()
{
    QWidget* host = parentWidget();
    const QSize size = sizeHint().boundedTo(host->size());
    resize(size);
    QRect spot(QPoint((host->width() - size.width()) / 2, host->height() - size.height()), size);

    // Clear of the control just used, pressed or focused, and of the row
    // of controls it stands in.
    QWidget* used = m_used && m_used->window() == host->window() && m_used->isVisible() ? m_used.data()
                                                                                          : QApplication::focusWidget();
    // Through the screen: the control need not be inside the host (a
    // toolbar of the window, or the window itself).
    const auto onHost = [host](const QWidget* widget) {
        return QRect(host->mapFromGlobal(widget->mapToGlobal(QPoint())), widget->size());
    };
    if (used && used->window() == host->window() && used->isVisible() && host->isAncestorOf(used)) {
        QRect avoid = onHost(used);
        if (QWidget* row = used->parentWidget(); row && row != host && row->height() < 2 * used->height() + clearance)
            avoid = avoid.united(onHost(row));
        if (spot.intersects(avoid)) {
            if (avoid.top() - clearance - size.height() >= 0)
                spot.moveBottom(avoid.top() - clearance - 1);
            else if (avoid.bottom() + clearance + size.height() < host->height())
                spot.moveTop(avoid.bottom() + clearance + 1);
        }
    }
    move(spot.topLeft());
}

void ToastOverlay::fadeTo(qreal opacity)
{
    m_fade->stop();
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(opacity);
    m_fade->start();
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && watched->isWidgetType()) {
        if (auto* control = qobject_cast<QAbstractButton*>(watched))
            m_used = control;
        return false;
    }
    if (watched != parentWidget())
        return false;
    if (type == QEvent::Resize || type == QEvent::LayoutRequest) {
        place();
    } else if (watched != m_home && (type == QEvent::Hide || type == QEvent::DeferredDelete)) {
        // The sheet goes, and would take the toast with it.
        standOn(m_home);
    }
    return false;
}
