/*
 * Lays out items row by row in equal cells, with the column count taken from the width. One
 * routine, place, does both measuring and moving: heightForWidth runs it without applying and
 * setGeometry runs it with applying, so the height asked for matches the height used. The items
 * belong to the layout until takeAt hands one out.
 */
#include "Quillmarsh/shell/AdaptiveGrid.h"

#include <QWidget>

#include <algorithm>

AdaptiveGrid::AdaptiveGrid(int minimum, int spacing, QWidget* parent)
    : QLayout(parent)
    , m_minimum(minimum)
    , m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

AdaptiveGrid::~AdaptiveGrid() { qDeleteAll(m_items); }

// A gap is added to the width because n columns have only n - 1 gaps. With a minimum of 200 and a
// gap of 10, 620 gives 630 / 210 = 3 columns and 619 gives 2. Never more columns than items, and
// never fewer than one, so callers can divide by it.
int AdaptiveGrid::columnsFor(int width) const
{
    return std::max(1, std::min(int(m_items.size()), (width + m_gap) / (m_minimum + m_gap)));
}

QLayoutItem* AdaptiveGrid::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize AdaptiveGrid::minimumSize() const { return {m_minimum, heightForWidth(m_minimum)}; }

// Asks for all items in one row: four items at 200 with gaps of 10 make 830.
QSize AdaptiveGrid::sizeHint() const
{
    const int columns = int(std::max<qsizetype>(1, m_items.size()));
    const int width = columns * m_minimum + (columns - 1) * m_gap;
    return {width, heightForWidth(width)};
}

void AdaptiveGrid::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
}

int AdaptiveGrid::place(const QRect& rect, bool apply) const
{
    // Without this the final subtraction would return a negative gap as the height.
    if (m_items.isEmpty())
        return 0;
    const int width = rect.width();
    const int columns = columnsFor(width);
    // Whole pixels only: 631 wide with three columns and gaps of 10 gives cells of 203, and the
    // last 2 pixels stay free at the right.
    const int cell = std::max(1, (width - (columns - 1) * m_gap) / columns);
    int y = rect.y();
    for (qsizetype start = 0; start < m_items.size(); start += columns) {
        const qsizetype end = std::min<qsizetype>(start + columns, m_items.size());
        int height = 0;
        for (qsizetype i = start; i < end; ++i) {
            QLayoutItem* item = m_items[i];
            const int own = item->hasHeightForWidth() ? item->heightForWidth(cell) : item->sizeHint().height();
            height = std::max(height, own);
        }
        if (apply)
            for (qsizetype i = start; i < end; ++i)
                m_items[i]->setGeometry(QRect(rect.x() + int(i - start) * (cell + m_gap), y, cell, height));
        y += height + m_gap;
    }
    // The loop adds a gap after the last row too, so one is taken off.
    return y - m_gap - rect.y();
}
