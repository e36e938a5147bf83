/*
 * Paints the tile by hand and leaves clicks and the pressed state to QAbstractButton. Painting
 * goes from back to front: the pressed tint, the dashed border, the focus ring, then the symbol
 * and caption as one centred block.
 */
#include "Quillmarsh/lots/AddPhotoTile.h"

#include "Quillmarsh/lots/PhotoCell.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/Symbols.h"

#include <QPainter>

AddPhotoTile::AddPhotoTile(QWidget* parent)
    : QAbstractButton(parent)
{
    setText(tr("Add"));
    setAccessibleName(tr("Add photos"));
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the tile, but a click doesn't give it the focus or the ring that goes with it.
    setFocusPolicy(Qt::TabFocus);
}

QSize AddPhotoTile::sizeHint() const { return {PhotoCell::side, PhotoCell::side}; }

void AddPhotoTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor secondary = Style::secondary(palette());
    if (isDown())
        painter.fillRect(rect(), Style::withAlpha(secondary, 0.12));

    // A 1-point dashed border inside the frame: dashes of 4, butt caps.
    QPen border(secondary, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths count in pen widths, so they equal points only while the pen is 1 wide.
    border.setDashPattern({4, 4});
    border.setMiterLimit(10);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    // A pen paints half its width on each side of the path, so an inset of 0.5 keeps the whole
    // line within the tile. The focus pen is 2 wide and needs an inset of 1.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    if (hasFocus()) {
        painter.setPen(QPen(Palette::accent(palette()), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }

    const QFont symbolFont = Style::font(Style::TextStyle::title3);
    const QFont captionFont = Style::font(Style::TextStyle::caption);
    const int symbol = Style::pixelSize(symbolFont);
    const QFontMetrics caption(captionFont);
    const int spacing = 4;
    // For a height of 80, a symbol of 16 and a caption of 14, the block is 34 high and starts at
    // 23; the caption then starts at 43.
    const int top = (height() - (symbol + spacing + caption.height())) / 2;
    painter.drawPixmap((width() - symbol) / 2, top,
                       Symbols::pixmap(QStringLiteral("plus"), symbol, secondary, devicePixelRatioF()));
    painter.setFont(captionFont);
    painter.setPen(secondary);
    painter.drawText(QRect(0, top + symbol + spacing, width(), caption.height()), Qt::AlignHCenter, text());
}
