#include "Quillmarsh/shell/Palette.h"

namespace Palette {

const QColor& green()
{
    static const QColor colour = QColor::fromRgbF(0.13f, 0.55f, 0.33f);
    return colour;
}

const QColor& amber()
{
    static const QColor colour = QColor::fromRgbF(0.85f, 0.52f, 0.05f);
    return colour;
}

const QColor& red()
{
    static const QColor colour = QColor::fromRgbF(0.80f, 0.17f, 0.15f);
    return colour;
}

const QColor& blue()
{
    static const QColor colour = QColor::fromRgbF(0.12f, 0.37f, 0.55f);
    return colour;
}

// Qt 6.4 has no accent role; the selection colour is the desktop's accent.
QColor accent(const QPalette& palette) { return palette.color(QPalette::Highlight); }

} // namespace Palette
