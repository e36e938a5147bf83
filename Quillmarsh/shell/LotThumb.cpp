#include "Quillmarsh/shell/LotThumb.h"

#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/Symbols.h"

#include <QPainter>
#include <QPainterPath>

LotThumb::LotThumb(Thumbnails thumbnails, const std::optional<QUuid>& photo, int size, QWidget* parent)
    : QWidget(parent)
    , m_thumbnails(std::move(thumbnails))
    , m_photo(photo)
{
    setFixedSize(size, size);
}

void LotThumb::setPhoto(const std::optional<QUuid>& photo)
{
    if (photo == m_photo)
        return;
    m_photo = photo;
    update();
}

void LotThumb::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 5, 5);
    painter.setClipPath(clip);

    const QImage image = m_photo && m_thumbnails ? m_thumbnails(*m_photo) : QImage();
    if (!image.isNull()) {
        // Scaled to fill: the shorter side fits, the longer one is cropped.
        const QSizeF scaled = QSizeF(image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        painter.drawImage(target, image);
        return;
    }
    painter.fillRect(rect(), Style::withAlpha(Style::secondary(palette()), 0.08));
    const int symbol = qBound(10, width() / 3, Style::pixelSize(font()) * 2);
    const QPixmap placeholder = Symbols::pixmap(QStringLiteral("photo"), symbol, Style::tertiary(palette()),
                                                devicePixelRatioF());
    painter.drawPixmap(QPoint((width() - symbol) / 2, (height() - symbol) / 2), placeholder);
}
