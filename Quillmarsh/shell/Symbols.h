#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QWidget;

// Named symbols, drawn from bundled outlines in one colour.
namespace Symbols {
bool has(const QString& name);
// A null pixmap for a name without an outline.
QPixmap pixmap(const QString& name, int size, const QColor& tint, qreal devicePixelRatio = 1);
// The symbol at 16 points in the primary text colour of `widget`, for tool
// bar buttons and menus.
QIcon toolIcon(const QString& name, const QWidget* widget);
} // namespace Symbols
