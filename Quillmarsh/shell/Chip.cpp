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
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void Chip::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

QSize Chip::sizeHint() const
{
    const QFont font = chipFont();
    const QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(m_text);
    if (m_symbol)
        width += Style::pixelSize(font) + chipSpacing;
    return {chipPadding.left() + width + chipPadding.right(), chipPadding.top() + metrics.height() + chipPadding.bottom()};
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Style::withAlpha(m_tint, 0.13));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);

    const QFont font = chipFont();
    const QFontMetrics metrics(font);
    int x = chipPadding.left();
    if (m_symbol) {
        const int size = Style::pixelSize(font);
        const QPixmap image = Symbols::pixmap(*m_symbol, size, m_tint, devicePixelRatioF());
        if (!image.isNull())
            painter.drawPixmap(QPoint(x, (height() - size) / 2), image);
        x += size + chipSpacing;
    }
    painter.setFont(font);
    painter.setPen(m_tint);
    painter.drawText(QPoint(x, chipPadding.top() + metrics.ascent()), m_text);
}
