/*
 * Paints a fixed square tile with a gradient of the tint and a white symbol in its middle. The
 * symbol name is resolved once, on construction, and each paint fetches the pixmap for the current
 * screen scale.
 */
#include "CrosswindleKit/CrosswindleIconTile.h"

#include "CrosswindleKit/CrosswindleSymbols.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int tileSize = 36;
constexpr qreal cornerRadius = 8;
constexpr int symbolSize = 20;
} // namespace

CrosswindleIconTile::CrosswindleIconTile(const QString& symbol, const QColor& tint, QWidget* parent)
    : QWidget(parent)
    , m_symbol(CrosswindleSymbols::resolved(symbol))
    , m_tint(tint)
{
    setFixedSize(tileSize, tileSize);
    // Clicks go through to the widget beneath, so the tile does not swallow them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CrosswindleIconTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Lighter at the top, the tint itself at the bottom.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_tint.lighter(125));
    gradient.setColorAt(1, m_tint);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(tile, gradient);

    const QPixmap glyph = CrosswindleSymbols::pixmap(m_symbol, symbolSize, Qt::white, devicePixelRatioF());
    // Centres the glyph: (36 - 20) / 2 leaves 8 pixels on each side.
    const QPoint corner((width() - symbolSize) / 2, (height() - symbolSize) / 2);
    painter.drawPixmap(corner, glyph);
}
