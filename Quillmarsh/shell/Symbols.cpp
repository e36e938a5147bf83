/*
 * Turns bundled SVG outlines into single-colour pixmaps. pixmap() renders an outline at device
 * resolution, replaces its colours with the tint and keeps the result in a cache shared by all
 * callers. toolIcon() builds on it with a widget's palette and pixel ratio.
 */
#include "Quillmarsh/shell/Symbols.h"

#include "Quillmarsh/shell/Style.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include <cmath>

namespace Symbols {

namespace {
QString path(const QString& name) { return QStringLiteral(":/Quillmarsh/symbols/%1.svg").arg(name); }
} // namespace

bool has(const QString& name) { return QFile::exists(path(name)); }

QPixmap pixmap(const QString& name, int size, const QColor& tint, qreal devicePixelRatio)
{
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(name).arg(size).arg(tint.rgba()).arg(devicePixelRatio);
    if (auto found = cache.constFind(key); found != cache.constEnd())
        return *found;

    QPixmap result;
    QSvgRenderer renderer(path(name));
    if (renderer.isValid() && size > 0) {
        // Size 16 at a ratio of 1.5 gives 24 pixels; rounding up keeps a fraction from being lost.
        const int pixels = qCeil(size * devicePixelRatio);
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        // The outline's own colour is ignored: only its coverage counts.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
        // The painter must let go of the image before it is converted.
        painter.end();
        result = QPixmap::fromImage(image);
        result.setDevicePixelRatio(devicePixelRatio);
    }
    // Null results are kept too, so a missing outline is looked up once per key.
    cache.insert(key, result);
    return result;
}

QIcon toolIcon(const QString& name, const QWidget* widget)
{
    QIcon icon;
    icon.addPixmap(pixmap(name, 16, Style::primary(widget->palette()), widget->devicePixelRatioF()));
    return icon;
}

} // namespace Symbols
