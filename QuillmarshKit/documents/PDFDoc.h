#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

// A document under construction: layout records drawing operations page by
// page and nothing is drawn until render() replays them into a PDF.
class PDFDoc
{
public:
    using Operation = std::function<void(QPainter&)>;
    using Page = std::vector<Operation>;
    // Run at the end of every page with its 1-based number and the page count.
    using PageEnd = std::function<void(QPainter&, int page, int pageCount)>;

    explicit PDFDoc(QSizeF size = QSizeF(612, 792)) : m_size(size) {}

    QSizeF size() const { return m_size; }
    const std::vector<Page>& pages() const { return m_pages; }

    // Appends an empty page; later operations land on it.
    void addPage() { m_pages.emplace_back(); }

    // Appends the operation to the last page, making page 1 when there is none.
    void draw(Operation operation);

    // The PDF bytes, US Letter, one unit per point, y downwards from the top
    // left corner; empty when no PDF could be made. A document without pages
    // still gives one blank page, since a PDF cannot have none.
    QByteArray render(const QString& title, const QString& creator, const PageEnd& pageEnd = {}) const;

private:
    QSizeF m_size;
    std::vector<Page> m_pages;
};
