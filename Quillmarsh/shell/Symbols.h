#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// Named symbols, drawn from bundled outlines in one colour.
namespace Symbols {
bool has(const QString& name);
// A null pixmap for a name without an outline.
QPixmap pixmap(const QString& name, int size, const QColor& tint, qreal devicePixelRatio = 1);
} // namespace Symbols
