#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

// The package's own symbols and colours. A feed names a symbol and a tint
// by name; both resolve only through these fixed tables, never as a path.
namespace CrosswindleSymbols {

// Whether the package carries a symbol of that name.
bool has(const QString& name);
// The name itself when the package has it, else "app.fill".
QString resolved(const QString& name);
// The symbol drawn `size` square in one colour; null for an unknown name.
QPixmap pixmap(const QString& name, int size, const QColor& colour, qreal devicePixelRatio = 1);

// The colour of a tint name (exact); blue for any other text.
QColor tint(const QString& name);

} // namespace CrosswindleSymbols
