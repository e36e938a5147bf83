#pragma once

#include "QuillmarshKit/documents/Documents.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace Documents {

// Places a block of wrapped lines `lineHeight` apart, `extra` points taller
// than its lines, and records draw(painter, lines, top) for it. The block
// moves whole to the next page when it does not fit; only a block taller than
// a whole page is split, at line boundaries, since no page could hold it.
template <typename Draw>
void placeLines(Flow& flow, const QStringList& lines, double lineHeight, double extra, Draw draw)
{
    const double height = double(lines.size()) * lineHeight + extra;
    if (height <= bodyBottom - margin) {
        flow.ensureRoom(height);
        const double top = flow.y;
        flow.doc.draw([draw, lines, top](QPainter& painter) { draw(painter, lines, top); });
        flow.y += height;
        return;
    }
    qsizetype start = 0;
    while (start < lines.size()) {
        if (flow.y + lineHeight > bodyBottom)
            flow.newPage();
        const qsizetype fits = std::max<qsizetype>(1, qsizetype((bodyBottom - flow.y) / lineHeight));
        const QStringList part = lines.mid(start, fits);
        const double top = flow.y;
        flow.doc.draw([draw, part, top](QPainter& painter) { draw(painter, part, top); });
        flow.y += double(part.size()) * lineHeight;
        start += part.size();
    }
    flow.y += extra;
}

} // namespace Documents
