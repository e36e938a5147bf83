#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QPainter;

// Drawing helpers shared by every document: the palette, the font rule,
// measuring, the single-line fit rule, wrapping and the draft watermark.
// Lengths are PDF points; y grows downwards and a text's y is its top.
namespace Ink {

enum class Align { left, center, right };

// The document palette; each colour is made once and then shared.
const QColor& ink();
const QColor& secondary();
const QColor& rule();
const QColor& fill();
const QColor& accent();
const QColor& amber();
const QColor& red();

// The system interface font (bold: its bold face) at `size` points, or
// "Helvetica" when the system names none. Ligatures stay off so the text
// layer extracts and searches as typed.
QFont font(double size, bool bold);

// Typographic width of the text on one line.
double measure(const QString& text, double size, bool bold);

struct Fitted
{
    QString text;
    double size = 0;

    friend bool operator==(const Fitted&, const Fitted&) = default;
};

// Shrinks in 0.5-point steps down to about 70 % of `size`, then cuts the
// text with "…", keeping at least one character.
Fitted fit(const QString& text, double width, double size, bool bold);

// One line, fitted to the box [x, x + width], top at y.
void drawText(QPainter& painter, const QString& text, double x, double y, double width, double size,
              bool bold, const QColor& colour, Align align);

// The lines the text breaks into at max(10, width). Words longer than a line
// are broken inside; empty lines of the text stay empty lines.
QStringList wrap(const QString& text, bool bold, double width, double size);

// The text large, bold, rotated and translucent across the middle of the page.
void drawWatermark(QPainter& painter, const QString& text, double pageWidth, double pageHeight);

} // namespace Ink
