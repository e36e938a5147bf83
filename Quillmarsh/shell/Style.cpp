/*
 * Derives fonts and colours from the application's font and a palette, so that text and fills
 * follow the desktop's settings. The secondary and tertiary colours are the primary one made
 * fainter, not colours of their own. A Tone holds a kind rather than a finished colour, and is
 * resolved against the palette passed to colour().
 */
#include "Quillmarsh/shell/Style.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QWidget>

namespace Style {

QFont scaled(QFont font, qreal scale)
{
    // A font sized in pixels reports a point size of -1, so its pixel size is scaled instead, to
    // no less than 1.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * scale)));
    return font;
}

QFont font(TextStyle style, std::optional<QFont::Weight> weight)
{
    // The platform's text styles relative to its 13-point body text.
    qreal scale = 1;
    QFont::Weight defaultWeight = QFont::Normal;
    switch (style) {
    case TextStyle::body: break;
    case TextStyle::largeTitle: scale = 22.0 / 13; defaultWeight = QFont::Bold; break;
    case TextStyle::title2: scale = 17.0 / 13; break;
    case TextStyle::title3: scale = 15.0 / 13; break;
    case TextStyle::headline: defaultWeight = QFont::DemiBold; break;
    case TextStyle::callout: scale = 12.0 / 13; break;
    case TextStyle::caption: scale = 10.0 / 13; break;
    }
    // With a 13-point application font title2 comes to 17 points; with a 10-point one, to about
    // 13.1.
    QFont result = scaled(QApplication::font(), scale);
    result.setWeight(weight.value_or(defaultWeight));
    return result;
}

// QFont::pixelSize() gives -1 for a font sized in points; QFontInfo gives the size of the font in
// use.
int pixelSize(const QFont& font) { return QFontInfo(font).pixelSize(); }

QColor withAlpha(QColor colour, qreal opacity)
{
    // Multiplies the opacity the colour already has: 0.5 at 0.3 becomes 0.15.
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

QColor primary(const QPalette& palette) { return palette.color(QPalette::WindowText); }
QColor secondary(const QPalette& palette) { return withAlpha(primary(palette), 0.55); }
QColor tertiary(const QPalette& palette) { return withAlpha(primary(palette), 0.3); }
QColor controlBackground(const QPalette& palette) { return palette.color(QPalette::Base); }
bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightnessF() < 0.5; }

void paintRoundedBox(QWidget* widget, qreal radius, const QColor& fill, const std::optional<QColor>& border)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(widget->rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    if (border) {
        // Inside the same shape: half the 1-pixel line in from the edge.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(*border, 1));
        // The radius shrinks by the same half pixel, so the line's corners run parallel to the
        // fill's edge.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
}

} // namespace Style

QColor Tone::colour(const QPalette& palette) const
{
    switch (kind) {
    case Kind::primary: return Style::primary(palette);
    case Kind::secondary: return Style::secondary(palette);
    case Kind::tertiary: return Style::tertiary(palette);
    case Kind::accent: return Palette::accent(palette);
    // A tint is a fixed colour, the one kind that ignores the palette.
    case Kind::tint: return tint;
    }
    return Style::primary(palette);
}
