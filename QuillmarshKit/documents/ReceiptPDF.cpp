/*
 * Lays out a consignor's receipt as recorded drawing operations and renders it to PDF bytes. The
 * layout moves down the page through one flow: letterhead, consignor block, sorted lot table, term
 * bullets, then the signature block, each part leaving flow.y where the next begins. The drawing
 * functions run only when the document is rendered, so they receive positions and wrapped lines as
 * captured values. Sorting has to come before the rows are built, because an unnumbered lot is
 * labelled by its place in the sorted list.
 */
#include "QuillmarshKit/documents/ReceiptPDF.h"

#include "QuillmarshKit/documents/Documents.h"
#include "QuillmarshKit/documents/Ink.h"
#include "QuillmarshKit/documents/TextBlocks.h"
#include "QuillmarshKit/ledger/LotNumbers.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace ReceiptPDF {

namespace {

constexpr double lineHeight = 11.7;
// Wrapping and drawing share this size. Drawing larger than the text was wrapped would make the
// fit rule in drawText shrink or cut the lines.
constexpr double textSize = 9;
constexpr double signatureWidth = 169.32;
// A signature column spans 184.26 + 64.74 = 249 points, which leaves 30 before the next one at
// 279; 14.94 points separate a signature line from its date line.
constexpr double dateOffset = 184.26;
constexpr double dateWidth = 64.74;

QStringList wrapped(const QString& text)
{
    return Ink::wrap(text, false, Documents::contentWidth, textSize);
}

void drawLines(QPainter& painter, const QStringList& lines, double top, const QColor& colour)
{
    for (qsizetype j = 0; j < lines.size(); ++j)
        Ink::drawText(painter, lines[j], Documents::margin, top + lineHeight * double(j), Documents::contentWidth,
                      textSize, false, colour, Ink::Align::left);
}

} // namespace

void drawTermsHeading(QPainter& painter, const QString& heading, double top)
{
    Ink::drawText(painter, heading, Documents::margin, top, Documents::contentWidth, 10.5, true, Ink::accent(),
                  Ink::Align::left);
}

void drawBullet(QPainter& painter, const QStringList& lines, double top)
{
    drawLines(painter, lines, top, Ink::ink());
}

void drawSignatures(QPainter& painter, const ReceiptText& text, const QStringList& acknowledgement, double top,
                    double acknowledgementHeight)
{
    drawLines(painter, acknowledgement, top, Ink::secondary());
    // With two acknowledgement lines the height is 23.4, so the rules sit 67.4 below the top and
    // their captions 4 lower.
    const double lineY = top + acknowledgementHeight + 44;
    painter.save();
    painter.setPen(QPen(Ink::ink(), 0.7, Qt::SolidLine, Qt::FlatCap));
    for (int c = 0; c < 2; ++c) {
        const double x = Documents::margin + 279 * c;
        painter.drawLine(QPointF(x, lineY), QPointF(x + signatureWidth, lineY));
        painter.drawLine(QPointF(x + dateOffset, lineY), QPointF(x + dateOffset + dateWidth, lineY));
    }
    painter.restore();
    for (int c = 0; c < 2; ++c) {
        const double x = Documents::margin + 279 * c;
        Ink::drawText(painter, c == 0 ? text.consignorSignature : text.houseSignature, x, lineY + 4, signatureWidth,
                      8, false, Ink::secondary(), Ink::Align::left);
        Ink::drawText(painter, text.date, x + dateOffset, lineY + 4, dateWidth, 8, false, Ink::secondary(),
                      Ink::Align::left);
    }
}

LaidOutDocument layout(const Consignor& consignor, const QList<Lot>& lots, const QStringList& lines,
                       const HouseProfile& house, const ReceiptText& text, const PDFFormat& givenFormat, Instant date)
{
    using Documents::Column;
    using Ink::Align;

    const PDFFormat format = completedFormat(givenFormat, house.currencyCode);
    LaidOutDocument result;
    Documents::Flow flow(result.doc);

    Documents::drawLetterhead(flow, house, text.title, {{text.received, format.date(date)}});
    Documents::drawConsignorBlock(flow, consignor, text.consignor, text.consignorNumber, Documents::contentWidth);

    // The stable sort keeps lots that compare equal in the order the caller gave them.
    QList<Lot> sorted = lots;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Lot& a, const Lot& b) { return Documents::lotOrder(a, b, format.locale); });
    QList<QStringList> rows;
    rows.reserve(sorted.size());
    for (qsizetype i = 0; i < sorted.size(); ++i)
        rows.append(Documents::receiptRow(i, sorted[i], format));
    const QList<Column> columns = {{text.lot, 46, Align::left},
                                   {text.item, 0, Align::left},
                                   {text.condition, 110, Align::left},
                                   {text.estimate, 104, Align::right},
                                   {text.reserve, 66, Align::right}};
    Documents::drawTable(flow, text.itemsReceived, columns, rows);

    // The contract notes become one last bullet, even when they hold several lines.
    QStringList terms = lines;
    if (!consignor.terms.notes.isEmpty())
        terms.append(consignor.terms.notes);
    if (!terms.isEmpty()) {
        flow.ensureRoom(40);
        // Read after ensureRoom, so the heading goes where that call leaves the flow.
        const double headingTop = flow.y;
        flow.doc.draw([heading = text.terms, headingTop](QPainter& painter) {
            drawTermsHeading(painter, heading, headingTop);
        });
        flow.y += 16;
        // The bullet sign is wrapped together with its text, so continuation lines start at the
        // left margin, under the sign itself.
        for (const QString& line : terms)
            Documents::placeLines(flow, wrapped(QStringLiteral("\u2022 ") + line), lineHeight, 2,
                                  [](QPainter& painter, const QStringList& part, double top) {
                                      drawBullet(painter, part, top);
                                  });
        flow.y += 10;
    }

    const QStringList acknowledgement = wrapped(text.acknowledgement);
    const double acknowledgementHeight = double(acknowledgement.size()) * lineHeight;
    // The block is recorded as one operation and cannot be split across pages, so room is asked
    // for all of it at once. The 90 points take in the 44 down to the rules, the captions and some
    // space below.
    flow.ensureRoom(90 + acknowledgementHeight);
    const double signaturesTop = flow.y;
    flow.doc.draw([text, acknowledgement, signaturesTop, acknowledgementHeight](QPainter& painter) {
        drawSignatures(painter, text, acknowledgement, signaturesTop, acknowledgementHeight);
    });
    flow.y += 90 + acknowledgementHeight;

    const QString name = consignor.displayName();
    result.title = text.title + Documents::dotSeparator + name;
    result.footer = Documents::joinNonEmpty({house.name, name});
    result.pageLabel = text.page;
    return result;
}

QByteArray render(const Consignor& consignor, const QList<Lot>& lots, const QStringList& lines,
                  const HouseProfile& house, const ReceiptText& text, const PDFFormat& format, Instant date)
{
    return layout(consignor, lots, lines, house, text, format, date).render();
}

} // namespace ReceiptPDF

namespace Documents {

// A strict "comes before", as std::stable_sort requires: two unnumbered lots created at the same
// instant compare false both ways and so count as equal.
bool lotOrder(const Lot& a, const Lot& b, const QLocale& locale)
{
    const bool aNumbered = !a.lotNumber.isEmpty();
    const bool bNumbered = !b.lotNumber.isEmpty();
    if (aNumbered != bNumbered)
        return aNumbered;
    if (aNumbered)
        return LotNumbers::precedes(a.lotNumber, b.lotNumber, locale);
    return a.created < b.created;
}

QStringList receiptRow(qsizetype position, const Lot& lot, const PDFFormat& format)
{
    // The position is the one in the sorted list, where numbered lots come first: after three
    // numbered lots, the first unnumbered one reads "4.".
    const QString number = lot.lotNumber.isEmpty() ? QString::number(position + 1) + u'.' : lot.lotNumber;
    QString estimate;
    // Tests whether an estimate is present, not its amount, so an estimate of zero still prints;
    // with neither, the cell stays empty.
    if (lot.lowEstimate && lot.highEstimate)
        estimate = format.money(*lot.lowEstimate) + u'\u2013' + format.money(*lot.highEstimate);
    else if (lot.lowEstimate)
        estimate = format.money(*lot.lowEstimate);
    else if (lot.highEstimate)
        estimate = format.money(*lot.highEstimate);
    const QString reserve = lot.reserve ? format.money(*lot.reserve) : QString();
    return {number, lot.title, lot.condition, estimate, reserve};
}

} // namespace Documents
