/*
 * Paints the application's window icon in a fixed square, or draws a substitute tile when there is
 * none. The static pixmap does the work and can be used without a widget; paintEvent calls it
 * afresh each time, so a changed palette, screen scale or window icon shows at the next repaint.
 */
#include "Quillmarsh/shell/AppIcon.h"

#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/Symbols.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

AppIcon::AppIcon(int size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    setFixedSize(size, size);
}

QPixmap AppIcon::pixmap(int size, const QPalette& palette, qreal devicePixelRatio)
{
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        return icon.pixmap(QSize(size, size), devicePixelRatio);
    QPixmap tile(QSize(size, size) * devicePixelRatio);
    // From here the painter works in device-independent pixels, so the sizes below need no
    // scaling.
    tile.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's content is undefined, and the corners outside the rounded tile must stay
    // clear.
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::accent(palette));
    const qreal inset = size / 32.0;
    painter.drawRoundedRect(QRectF(0, 0, size, size).adjusted(inset, inset, -inset, -inset), size * 0.22, size * 0.22);
    // At a size of 32 the glyph is 18 and starts at 7, which centres it.
    const int glyph = qRound(size * 0.5625);
    const int offset = (size - glyph) / 2;
    painter.drawPixmap(offset, offset, Symbols::pixmap(QStringLiteral("hammer"), glyph, Qt::white, devicePixelRatio));
    return tile;
}

void AppIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap(m_size, palette(), devicePixelRatioF()));
}
