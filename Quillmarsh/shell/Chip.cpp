/*
 * Measures and draws a pill-shaped label, both as a widget and for delegates. The widget's size
 * hint and painting go through the static sizeFor and paint, so a chip in a table cell looks the
 * same as one in a layout. Both use the font, padding and spacing below; a change to how one uses
 * them must be made in the other as well, or text would be cut or off centre.
 */
#include "Quillmarsh/shell/Chip.h"

#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/Symbols.h"

#include <QPainter>

namespace {
const QMargins chipPadding(7, 3, 7, 3);
constexpr int chipSpacing = 4;
QFont chipFont() { return Style::font(Style::TextStyle::caption, QFont::Medium); }
} // namespace

Chip::Chip(const QString& text, const std::optional<QString>& symbol, const QColor& tint, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_symbol(symbol)
    , m_tint(tint)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(chipFont());
    setAccessibleName(text);
}

void Chip::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void Chip::setSymbol(const std::optional<QString>& symbol)
{
    if (symbol == m_symbol)
        return;
    // Only gaining or losing the symbol changes the width, as every symbol takes the same square.
    // Swapping one for another needs just a repaint.
    const bool resized = symbol.has_value() != m_symbol.has_value();
    m_symbol = symbol;
    if (resized)
        updateGeometry();
    update();
}

void Chip::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

QSize Chip::sizeHint() const { return sizeFor(m_text, m_symbol.has_value()); }

QSize Chip::sizeFor(const QString& text, bool withSymbol)
{
    const QFont font = chipFont();
    const QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(text);
    if (withSymbol)
        width += Style::pixelSize(font) + chipSpacing;
    return {chipPadding.left() + width + chipPadding.right(), chipPadding.top() + metrics.height() + chipPadding.bottom()};
}

void Chip::paint(QPainter& painter, const QRect& box, const QString& text, const std::optional<QString>& symbol,
                 const QColor& tint, qreal devicePixelRatio)
{
    // The painter may belong to a delegate, so its pen, brush, font and hints are put back at the
    // end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the height as radius makes the ends full half circles.
    const qreal radius = box.height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Style::withAlpha(tint, 0.13));
    painter.drawRoundedRect(QRectF(box), radius, radius);

    const QFont font = chipFont();
    const QFontMetrics metrics(font);
    int x = box.left() + chipPadding.left();
    if (symbol) {
        const int size = Style::pixelSize(font);
        const QPixmap image = Symbols::pixmap(*symbol, size, tint, devicePixelRatio);
        if (!image.isNull())
            painter.drawPixmap(QPoint(x, box.top() + (box.height() - size) / 2), image);
        // The room is kept even when the image is null, so the text stays where sizeFor expects
        // it.
        x += size + chipSpacing;
    }
    painter.setFont(font);
    painter.setPen(tint);
    // Cut rather than spill when the cell is narrower than the chip.
    const int room = box.right() - chipPadding.right() - x + 1;
    const bool fits = metrics.horizontalAdvance(text) <= room;
    painter.drawText(QPoint(x, box.top() + chipPadding.top() + metrics.ascent()),
                     fits ? text : metrics.elidedText(text, Qt::ElideRight, room));
    painter.restore();
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect(), m_text, m_symbol, m_tint, devicePixelRatioF());
}
