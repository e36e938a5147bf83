/*
 * Maps names to drawings and colours through tables built on first use and not changed afterwards.
 * A symbol name must be in its table before it becomes part of a resource path; the drawing then
 * serves as a mask for a single colour. Lookups are exact, so case matters.
 */
#include "CrosswindleKit/CrosswindleSymbols.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QtMath>

namespace CrosswindleSymbols {

namespace {

// Every symbol under :/CrosswindleKit/symbols/, by name.
const QSet<QString>& names()
{
    // Each name needs an SVG resource of the same name; without one, has still says yes but pixmap
    // returns null.
    static const QSet<QString> known{
        "app.fill",         "arrow.up.forward.app", "square.grid.2x2.fill", "hammer.fill",   "doc.text.fill",
        "calendar",         "book.closed.fill",     "camera.fill",          "chart.bar.fill", "cart.fill",
        "leaf.fill",        "music.note",           "photo.fill",           "tray.full.fill", "envelope.fill",
        "checklist",        "star.fill",            "clock.fill"};
    return known;
}

} // namespace

bool has(const QString& name) { return names().contains(name); }

// The pixmap function has no such fallback, so a caller that wants a picture for any name resolves
// it first.
QString resolved(const QString& name) { return has(name) ? name : QStringLiteral("app.fill"); }

QPixmap pixmap(const QString& name, int size, const QColor& colour, qreal devicePixelRatio)
{
    if (!has(name) || size <= 0)
        return {};
    QSvgRenderer outline(QStringLiteral(":/CrosswindleKit/symbols/%1.svg").arg(name));
    if (!outline.isValid())
        return {};
    // Rounded up to whole pixels: 15 at a ratio of 1.5 is 22.5 and becomes 23.
    const int pixels = qCeil(size * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    outline.render(&painter, QRectF(0, 0, pixels, pixels));
    // Only the outline's coverage counts; the colour is ours.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    // Painting must end before the image is converted.
    painter.end();
    QPixmap result = QPixmap::fromImage(image);
    // Makes a 32-pixel image at ratio 2 take up 16 units in a layout.
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QColor tint(const QString& name)
{
    // The standard named colours, as sRGB.
    static const QHash<QString, QColor> colours{
        {"red", QColor::fromRgbF(1.00f, 0.23f, 0.19f)},    {"orange", QColor::fromRgbF(1.00f, 0.58f, 0.00f)},
        {"yellow", QColor::fromRgbF(1.00f, 0.80f, 0.00f)}, {"green", QColor::fromRgbF(0.20f, 0.78f, 0.35f)},
        {"mint", QColor::fromRgbF(0.00f, 0.78f, 0.75f)},   {"teal", QColor::fromRgbF(0.19f, 0.69f, 0.78f)},
        {"cyan", QColor::fromRgbF(0.20f, 0.68f, 0.90f)},   {"blue", QColor::fromRgbF(0.00f, 0.48f, 1.00f)},
        {"indigo", QColor::fromRgbF(0.35f, 0.34f, 0.84f)}, {"purple", QColor::fromRgbF(0.69f, 0.32f, 0.87f)},
        {"pink", QColor::fromRgbF(1.00f, 0.18f, 0.33f)},   {"brown", QColor::fromRgbF(0.64f, 0.52f, 0.37f)},
        {"gray", QColor::fromRgbF(0.56f, 0.56f, 0.58f)}};
    return colours.value(name, colours.value(QStringLiteral("blue")));
}

} // namespace CrosswindleSymbols
