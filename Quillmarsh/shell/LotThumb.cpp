/*
 * Draws a photo, or a symbol in its place, in a rounded square. The widget keeps a photo id and a
 * lookup function and asks that function for the image at paint time, then hands it to the static
 * paint(), which table cells can call with an image of their own.
 */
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
    // A missing photo or an empty lookup function gives a null image, which paint() turns into the
    // placeholder.
    paint(painter, rect(), m_photo && m_thumbnails ? m_thumbnails(*m_photo) : QImage(), palette(), devicePixelRatioF());
}

void LotThumb::paint(QPainter& painter, const QRect& square, const QImage& image, const QPalette& palette,
                     qreal devicePixelRatio)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(square), 5, 5);
    // Intersecting keeps a clip the caller has already set, such as a table cell's.
    painter.setClipPath(clip, Qt::IntersectClip);

    if (!image.isNull()) {
        // Scaled to fill: the shorter side fits, the longer one is cropped.
        const QSizeF scaled = QSizeF(image.size()).scaled(QSizeF(square.size()), Qt::KeepAspectRatioByExpanding);
        // An 80 by 60 image in a 40-pixel square scales to about 53 by 40 and starts 6.7 pixels
        // left of it; the clip cuts both sides.
        const QRectF target(QPointF(square.left() + (square.width() - scaled.width()) / 2,
                                    square.top() + (square.height() - scaled.height()) / 2),
                            scaled);
        painter.drawImage(target, image);
    } else {
        painter.fillRect(square, Style::withAlpha(Style::secondary(palette), 0.08));
        // A third of the square, but no more than twice the font's pixel size: with a 13-pixel
        // font, 48 gives 16 and 120 gives 26.
        const int symbol = qBound(10, square.width() / 3, Style::pixelSize(painter.font()) * 2);
        const QPixmap placeholder =
            Symbols::pixmap(QStringLiteral("photo"), symbol, Style::tertiary(palette), devicePixelRatio);
        painter.drawPixmap(QPoint(square.left() + (square.width() - symbol) / 2,
                                  square.top() + (square.height() - symbol) / 2),
                           placeholder);
    }
    painter.restore();
}
