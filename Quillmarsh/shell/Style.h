#pragma once

#include "Quillmarsh/shell/Palette.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <optional>

class QWidget;

// The text styles and the colours text and hairlines take from the palette.
namespace Style {

enum class TextStyle { body, largeTitle, title2, title3, headline, callout, caption };

// The application font scaled for a text style; headline is semibold and
// largeTitle (a window's own title) bold.
QFont font(TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);
// The font `scale` times as large, in points or pixels as it is given.
QFont scaled(QFont font, qreal scale);
// The pixel size of a style's font, for symbols drawn alongside it.
int pixelSize(const QFont& font);

QColor primary(const QPalette& palette = QGuiApplication::palette());
QColor secondary(const QPalette& palette = QGuiApplication::palette());
QColor tertiary(const QPalette& palette = QGuiApplication::palette());
QColor controlBackground(const QPalette& palette = QGuiApplication::palette());
bool isDark(const QPalette& palette = QGuiApplication::palette());

QColor withAlpha(QColor colour, qreal opacity);

// Fills the widget with a rounded box and, when given, a 1-pixel border
// inside the same shape: the background of the cards, tiles and banners.
void paintRoundedBox(QWidget* widget, qreal radius, const QColor& fill, const std::optional<QColor>& border);

} // namespace Style

// How a piece of text or a symbol takes its colour: from the palette at
// paint time, so it follows the appearance, or a fixed tint.
struct Tone
{
    enum class Kind { primary, secondary, tertiary, accent, tint } kind = Kind::primary;
    QColor tint;

    static Tone primary() { return {}; }
    static Tone secondary() { return {Kind::secondary, {}}; }
    static Tone tertiary() { return {Kind::tertiary, {}}; }
    static Tone accent() { return {Kind::accent, {}}; }
    static Tone of(const QColor& colour) { return {Kind::tint, colour}; }

    QColor colour(const QPalette& palette) const;
};
