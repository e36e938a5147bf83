/*
 * Records drawing operations page by page and later replays them in order through one QPainter
 * into a PDF held in memory. A failed open, begin, newPage or end gives an empty result instead of
 * partial bytes.
 */
#include "QuillmarshKit/documents/PDFDoc.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

void PDFDoc::draw(Operation operation)
{
    if (m_pages.empty())
        addPage();
    m_pages.back().push_back(std::move(operation));
}

QByteArray PDFDoc::render(const QString& title, const QString& creator, const PageEnd& pageEnd) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        // Lives in its own block so that the writer is destroyed, and has written everything out,
        // before the buffer closes.
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(title);
        writer.setCreator(creator);

        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        const int count = int(m_pages.size());
        for (int i = 0; i < count; ++i) {
            // The writer already starts on its first page, so a new one is asked for only from the
            // second on.
            if (i > 0 && !writer.newPage()) {
                painter.end();
                return {};
            }
            // QPainter is already y-down from the top left corner.
            painter.save();
            for (const Operation& operation : m_pages[size_t(i)])
                operation(painter);
            if (pageEnd)
                pageEnd(painter, i + 1, count);
            painter.restore();
        }
        if (!painter.end())
            return {};
    }
    buffer.close();
    return bytes;
}
