#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

// The status colours, fixed in light and dark appearance, and the accent.
namespace Palette {
const QColor& green();
const QColor& amber();
const QColor& red();
const QColor& blue();
QColor accent(const QPalette& palette = QGuiApplication::palette());
} // namespace Palette
