/*
 * Lays out the page blocks of the documents from top to bottom. Each block reads the flow's y,
 * hands the document a closure that draws at that fixed position, and moves y on by a height
 * worked out from the same offsets the drawing function uses. Those two sets of numbers must
 * therefore change together. Tables ask for room before each row and have their header repeated on
 * a new page, while the letterhead and the consignor block never ask, so their caller must place
 * them where they fit.
 */
#include "QuillmarshKit/documents/Documents.h"

#include "QuillmarshKit/ledger/Text.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace Documents {

namespace {

// The non-empty parts between line breaks, untrimmed.
QStringList nonEmptyLines(const QString& text)
{
    QStringList parts;
    qsizetype start = 0;
    // Runs one step past the end so that the last part is added too. In "A\r\n\r\nB" the breaks
    // next to each other enclose nothing, which leaves just A and B.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        const QChar c = end ? QChar() : text.at(i);
        if (end || c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            if (i > start)
                parts.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

void strokeLine(QPainter& painter, QPointF from, QPointF to, double width, const QColor& colour)
{
    painter.save();
    // A flat cap ends the line exactly at its end points. Qt's default square cap would carry a
    // 1.2 wide rule 0.6 past each margin.
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    painter.restore();
}

constexpr double letterheadLeftWidth = contentWidth * 0.55;

} // namespace

QString joinNonEmpty(const QStringList& parts, const QString& separator)
{
    // Empty parts are dropped before joining, so a missing email between phone and website leaves
    // one separator, not two.
    QStringList kept;
    for (const QString& part : parts)
        if (!part.isEmpty())
            kept.append(part);
    return kept.join(separator);
}

// Only a reference is kept, so the document must outlive the flow.
Flow::Flow(PDFDoc& document) : doc(document) { doc.addPage(); }

void Flow::ensureRoom(double height)
{
    // A block that ends exactly at bodyBottom stays: 723 + 15 = 738 fits. The page breaks at most
    // once, and a block taller than a page is not split.
    if (y + height > bodyBottom)
        newPage();
}

void Flow::newPage()
{
    doc.addPage();
    y = margin;
    if (repeatHeader) {
        // The closure gets its own copy, because drawTable clears repeatHeader when the table
        // ends.
        const RepeatHeader header = repeatHeader;
        doc.draw([header](QPainter& painter) { header(&painter, margin); });
        // Without a painter the header only reports its height, so rows go on at 42 + 18 = 60.
        y += repeatHeader(nullptr, margin);
    }
}

void drawLetterhead(Flow& flow, const HouseProfile& house, const QString& title, const QList<LabelledValue>& rows)
{
    QStringList details = nonEmptyLines(house.address);
    const QString contact = joinNonEmpty({house.phone, house.email, house.website});
    if (!contact.isEmpty())
        details.append(contact);

    const double top = flow.y;
    flow.doc.draw([name = house.name, details, title, top, rows](QPainter& painter) {
        drawLetterheadText(painter, name, details, title, top, letterheadLeftWidth, rows);
    });
    // The taller side decides. With 4 detail lines and 3 rows it is max(22 + 46, 21 + 36) + 10 =
    // 78, so from a top of 42 the rule lies at 120 and the next block starts at 134.
    const double height = std::max(22 + 11.5 * double(details.size()), 21 + 12 * double(rows.size())) + 10;
    flow.y = top + height;
    const double ruleY = flow.y;
    flow.doc.draw([ruleY](QPainter& painter) { drawLetterheadRule(painter, ruleY); });
    flow.y += 14;
}

void drawLetterheadText(QPainter& painter, const QString& houseName, const QStringList& detailLines,
                        const QString& title, double top, double leftWidth, const QList<LabelledValue>& rows)
{
    Ink::drawText(painter, houseName, margin, top, leftWidth, 16, true, Ink::accent(), Ink::Align::left);
    for (qsizetype i = 0; i < detailLines.size(); ++i)
        Ink::drawText(painter, detailLines[i], margin, top + 22 + 11.5 * double(i), leftWidth, 8.5, false,
                      Ink::secondary(), Ink::Align::left);

    // With the letterhead's left width of 290.4 the right side starts at 342.4 and is 227.6 wide,
    // shared 45 to 55 between labels and values.
    const double rightX = margin + leftWidth + 10;
    const double rightWidth = rightEdge - rightX;
    Ink::drawText(painter, title, rightX, top, rightWidth, 14, true, Ink::ink(), Ink::Align::right);
    const double labelWidth = rightWidth * 0.45;
    const double valueWidth = rightWidth * 0.55;
    for (qsizetype m = 0; m < rows.size(); ++m) {
        const double rowTop = top + 21 + 12 * double(m);
        Ink::drawText(painter, rows[m].first, rightX, rowTop, labelWidth, 8.5, false, Ink::secondary(),
                      Ink::Align::left);
        Ink::drawText(painter, rows[m].second, rightX + labelWidth, rowTop, valueWidth, 8.5, true, Ink::ink(),
                      Ink::Align::right);
    }
}

void drawLetterheadRule(QPainter& painter, double y)
{
    strokeLine(painter, {margin, y}, {rightEdge, y}, 1.2, Ink::accent());
}

void drawConsignorBlock(Flow& flow, const Consignor& consignor, const QString& heading, const QString& numberLabel,
                        double width)
{
    const QString name = consignor.displayName();
    QStringList lines;
    // Compared trimmed: a firm named only by a padded company is the display name already.
    if (!consignor.company.isEmpty() && Text::trimSpacesAndTabs(consignor.company) != name)
        lines.append(consignor.company);
    lines.append(nonEmptyLines(consignor.address));
    const QString contact = joinNonEmpty({consignor.email, consignor.phone});
    if (!contact.isEmpty())
        lines.append(contact);
    if (!consignor.code.isEmpty())
        lines.append(numberLabel + u' ' + consignor.code);

    const double top = flow.y;
    flow.doc.draw([heading, name, lines, top, width](QPainter& painter) {
        drawConsignorBlockText(painter, heading, name, lines, top, width);
    });
    // 28 is where drawConsignorBlockText starts its lines and 8 is the gap below, so three lines
    // take 28 + 34.5 + 8 = 70.5.
    flow.y = top + 28 + 11.5 * double(lines.size()) + 8;
}

void drawConsignorBlockText(QPainter& painter, const QString& heading, const QString& name, const QStringList& lines,
                            double top, double width)
{
    Ink::drawText(painter, heading.toUpper(), margin, top, width, 7.5, true, Ink::secondary(), Ink::Align::left);
    Ink::drawText(painter, name, margin, top + 11, width, 12, true, Ink::ink(), Ink::Align::left);
    for (qsizetype i = 0; i < lines.size(); ++i)
        Ink::drawText(painter, lines[i], margin, top + 28 + 11.5 * double(i), width, 9, false, Ink::ink(),
                      Ink::Align::left);
}

QList<double> columnWidths(const QList<Column>& columns)
{
    double fixed = 0;
    int shared = 0;
    for (const Column& column : columns) {
        if (column.width != 0)
            fixed += column.width;
        else
            ++shared;
    }
    // Two fixed columns of 60 and 100 leave 368, so two shared columns get 184 each. The floor of
    // 40 below wins over the page width: after 500 of fixed columns a single shared one gets 40,
    // not 28.
    const double share = shared > 0 ? (contentWidth - fixed) / shared : 0;
    QList<double> widths;
    widths.reserve(columns.size());
    for (const Column& column : columns)
        widths.append(column.width != 0 ? column.width : std::max(share, 40.0));
    return widths;
}

void drawTable(Flow& flow, const QString& title, const QList<Column>& columns, const QList<QStringList>& rows,
               const QList<std::optional<QString>>& notes, const std::optional<QStringList>& totals)
{
    const QList<double> widths = columnWidths(columns);
    // The title takes 16 and the header 18, which leaves 30 for a first row: enough for one with a
    // single note line (24.5), so the heading does not stand alone above it.
    flow.ensureRoom(64);

    const double titleY = flow.y;
    flow.doc.draw([title, titleY](QPainter& painter) { drawSectionTitle(painter, title, titleY); });
    flow.y += 16;
    const double headerY = flow.y;
    flow.doc.draw([columns, widths, headerY](QPainter& painter) { drawTableHeader(&painter, columns, widths, headerY); });
    flow.y += 18;

    // Set only after the first header is placed; earlier, a break made for the title would have
    // put a header above it.
    flow.repeatHeader = [columns, widths](QPainter* painter, double top) {
        return drawTableHeader(painter, columns, widths, top);
    };

    // The same width and the same 7.5 size as in drawRow, so that lines wrapped here are not
    // shortened there.
    const double noteWidth = columns.size() >= 2 ? widths[1] - 8 : contentWidth;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList noteLines;
        // The notes list may be shorter than the rows, and an entry may be empty; both give a row
        // of plain height 15.
        if (i < notes.size() && notes[i])
            noteLines = Ink::wrap(*notes[i], false, noteWidth, 7.5).mid(0, 3);
        const double height = 15 + 9.5 * double(noteLines.size());
        // Must come before y is read, since a page break changes it.
        flow.ensureRoom(height);
        const double rowY = flow.y;
        flow.doc.draw([columns, cells = rows[i], widths, noteLines, rowY, height](QPainter& painter) {
            drawRow(painter, columns, cells, widths, noteLines, rowY, height);
        });
        flow.y += height;
    }

    if (totals) {
        // The row is 15 high and its rule lies 1 below that, so 17 covers both. The header is
        // still set here, so totals that move to a new page appear under it.
        flow.ensureRoom(17);
        const double totalsY = flow.y;
        flow.doc.draw([columns, cells = *totals, widths, totalsY](QPainter& painter) {
            drawTotalsRow(painter, columns, cells, widths, totalsY, 15);
        });
        flow.y += 17;
    }

    // Otherwise page breaks in later blocks would repeat this table's header.
    flow.repeatHeader = nullptr;
    flow.y += 12;
}

void drawSectionTitle(QPainter& painter, const QString& title, double y)
{
    Ink::drawText(painter, title, margin, y, contentWidth, 10.5, true, Ink::accent(), Ink::Align::left);
}

double drawTableHeader(QPainter* painter, const QList<Column>& columns, const QList<double>& widths, double y)
{
    // 18 is the band of 16 and a gap of 2. It has to match the return below and the step drawTable
    // takes after the first header.
    if (!painter)
        return 18;
    painter->fillRect(QRectF(margin, y, contentWidth, 16), Ink::fill());
    double x = margin;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        Ink::drawText(*painter, columns[c].title, x + 4, y + 4, widths[c] - 8, 7.5, true, Ink::secondary(),
                      columns[c].align);
        x += widths[c];
    }
    return 18;
}

void drawRow(QPainter& painter, const QList<Column>& columns, const QStringList& cells, const QList<double>& widths,
             const QStringList& noteLines, double y, double height)
{
    double x = margin;
    // Stops at the shorter list, so missing cells at the end of a row stay blank.
    for (qsizetype c = 0; c < columns.size() && c < cells.size(); ++c) {
        Ink::drawText(painter, cells[c], x + 4, y + 3, widths[c] - 8, 8.5, c == 0, Ink::ink(), columns[c].align);
        x += widths[c];
    }
    if (!noteLines.isEmpty() && columns.size() >= 2) {
        // Note lines start 14 below the row's top, in step with the 15 + 9.5 per line that
        // drawTable reserves: a third line starts at 33 in a row of 43.5.
        for (qsizetype g = 0; g < noteLines.size(); ++g)
            Ink::drawText(painter, noteLines[g], margin + widths[0] + 4, y + 14 + 9.5 * double(g), widths[1] - 8,
                          7.5, false, Ink::secondary(), Ink::Align::left);
    }
    strokeLine(painter, {margin, y + height}, {rightEdge, y + height}, 0.5, Ink::rule());
}

void drawTotalsRow(QPainter& painter, const QList<Column>& columns, const QStringList& cells,
                   const QList<double>& widths, double y, double height)
{
    double x = margin;
    // Cells are matched to columns by position, so a column without a total needs an empty string
    // to hold its place.
    for (qsizetype c = 0; c < columns.size() && c < cells.size(); ++c) {
        Ink::drawText(painter, cells[c], x + 4, y + 4, widths[c] - 8, 8.5, true, Ink::ink(), columns[c].align);
        x += widths[c];
    }
    strokeLine(painter, {margin, y + height + 1}, {rightEdge, y + height + 1}, 0.8, Ink::secondary());
}

void drawFooter(QPainter& painter, const QString& leftText, const QString& rightText)
{
    // The rule at 752 lies 14 below bodyBottom, clear of blocks that keep to that limit.
    strokeLine(painter, {margin, footerRule}, {rightEdge, footerRule}, 0.5, Ink::rule());
    const double leftWidth = contentWidth * 0.7;
    Ink::drawText(painter, leftText, margin, footerTop, leftWidth, 7.5, false, Ink::secondary(), Ink::Align::left);
    Ink::drawText(painter, rightText, margin + leftWidth, footerTop, contentWidth * 0.3, 7.5, false, Ink::secondary(),
                  Ink::Align::right);
}

void finishPage(QPainter& painter, int page, int pageCount, const QString& footerText,
                const QString& pageLabelFormat, const std::optional<QString>& watermark)
{
    if (watermark)
        Ink::drawWatermark(painter, *watermark, pageWidth, pageHeight);
    // Both numbers are passed as strings, since arg would take a second integer as a field width.
    // Page 2 of 5 gives "Page 2 of 5" in the English wording.
    drawFooter(painter, footerText, pageLabelFormat.arg(QString::number(page), QString::number(pageCount)));
}

} // namespace Documents
