#include "Quillmarsh/app/ToastOverlay.h"

#include "Quillmarsh/shell/Toast.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QVBoxLayout>

ToastOverlay::ToastOverlay(QWidget* host)
    : QWidget(host)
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
        if (m_leaving)
            hide();
    });

    host->installEventFilter(this);
    hide();
}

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
    place();
    if (!isVisible()) {
        m_opacity->setOpacity(0);
        QWidget::show();
    }
    raise();
    fadeTo(1);
}

void ToastOverlay::fadeTo(qreal opacity)
{
    m_fade->stop();
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(opacity);
    m_fade->start();
}

void ToastOverlay::place()
{
    QWidget* host = parentWidget();
    const QSize size = sizeHint().boundedTo(host->size());
    resize(size);
    move((host->width() - size.width()) / 2, host->height() - size.height());
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    return QWidget::eventFilter(watched, event);
}
