/*
 * Lays out the settlement statement for one consignor and one sale, then renders it to PDF bytes.
 * The balance is worked out first, because the box beside the consignor block and the closing
 * summary both show it. The lots follow in up to four tables (sold, bought back, unsold, pending),
 * then the summary and the notes, all placed from top to bottom through one flow. Drawing
 * functions run only at rendering, so each recorded operation captures its text and position by
 * value. A statement with pending lots is a draft, which adds a note at the top and a watermark.
 */
#include "QuillmarshKit/documents/StatementPDF.h"

#include "QuillmarshKit/documents/Documents.h"
#include "QuillmarshKit/documents/Ink.h"
#include "QuillmarshKit/documents/TextBlocks.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace StatementPDF {

namespace {

const QString minusSign = QStringLiteral("\u2212");

constexpr double balanceBoxWidth = 190;
constexpr double balanceBoxHeight = 58;
constexpr double summaryWidth = 306.24;
// Places the summary flush with the right edge of the content, in line with the balance box above
// it.
constexpr double summaryLeft = Documents::rightEdge - summaryWidth;
// Used both to draw the draft note and to advance the flow past it, so the two stay in step.
constexpr double draftLineHeight = 11.7;
constexpr double noteLineHeight = 10.4;
// Notes are wrapped and drawn at this one size; a larger size in drawing would make drawText
// shrink or cut full lines.
constexpr double noteSize = 8;

// The record's naming functions may have been cleared; fall back to English.
QString chargeName(const StatementText& text, ChargeKind kind)
{
    return text.charge ? text.charge(kind) : StatementText::chargeName(kind);
}

QString methodName(const StatementText& text, Payment::Method method)
{
    return text.method ? text.method(method) : StatementText::methodName(method);
}

// Made once per layout and shown twice: the balance box uses all three fields, the last summary
// line only the caption and the amount.
struct BalanceWording
{
    QString caption;
    QString amount;
    QColor colour;
};

BalanceWording balanceWording(const Decimal& balance, const StatementText& text, const PDFFormat& format)
{
    // The caption and the colour carry the sign, so the amount is printed as a magnitude: a
    // balance of -200 shows as 200 in red under the balanceOwed caption.
    if (balance.isNegative())
        return {text.balanceOwed, format.money(-balance), Ink::red()};
    if (balance.isZero())
        return {text.settled, format.money(Decimal(0)), Ink::accent()};
    return {text.balanceDue, format.money(balance), Ink::accent()};
}

// A deduction shown as "−" and the amount; a negative one adds to the
// balance, so it reads "+" and the magnitude rather than "−-".
QString deduction(const Decimal& amount, const PDFFormat& format)
{
    if (amount.isNegative())
        return u'+' + format.money(-amount);
    return minusSign + format.money(amount);
}

QString resultWords(const Outcome& outcome, const StatementText& text, const PDFFormat& format)
{
    if (outcome.kind == Outcome::Kind::withdrawn)
        return text.withdrawn;
    // A lot below its reserve with no high bid recorded has no amount to put in the sentence, so
    // it falls through to the plain wording.
    if (outcome.belowReserve && outcome.highBid)
        return text.passedUnderReserve.arg(format.money(*outcome.highBid));
    return text.passed;
}

// Puts the hammer price ahead of the lot's fees, because the table row shows only a dash in the
// hammer column. Without fees the note is the price alone; it is absent only when the joined text
// comes out empty.
std::optional<QString> buyBackNote(const LotLine& line, const StatementText& text, const PDFFormat& format)
{
    const QString joined = Documents::joinNonEmpty(
        {text.boughtBackAt.arg(format.money(line.outcome.hammer)),
         Documents::feeLines(line, text, format).value_or(QString())});
    if (joined.isEmpty())
        return std::nullopt;
    return joined;
}

// Reads as a running calculation: gross 1000, less charges of 150 and 30, gives net 820; a payment
// of 500 then leaves a balance of 320. The charge lines add up to the net only as long as
// chargeTotals() and totalCharges() agree. Bold marks the two results, net and balance.
QList<SummaryLine> summaryLines(const Statement& statement, const StatementText& text, const PDFFormat& format,
                                const BalanceWording& balance)
{
    const Decimal gross = statement.gross();
    QList<SummaryLine> lines;
    lines.append({text.grossSales, format.money(gross), false});
    for (const auto& [kind, total] : statement.chargeTotals())
        lines.append({text.lessPrefix + lowercasedFirst(chargeName(text, kind)), deduction(total, format), false});
    lines.append({text.netProceeds, format.money(gross - statement.totalCharges()), true});
    for (const Payment& payment : statement.payments) {
        const QString methodAndReference =
            Documents::joinNonEmpty({methodName(text, payment.method), payment.reference}, " ");
        // Both values go into one arg() call, so a payment reference that happens to contain "%1"
        // or "%2" is printed as it is and not replaced.
        lines.append({text.paymentLine.arg(format.date(payment.date), methodAndReference),
                      deduction(payment.amount, format), false});
    }
    lines.append({balance.caption, balance.amount, true});
    return lines;
}

} // namespace

// Lets a charge name follow the "less" prefix in mid-sentence: "Insurance" becomes "insurance",
// while "VAT" stays, since a capital in second place marks an abbreviation. A text of fewer than
// two characters is returned unchanged.
QString lowercasedFirst(const QString& text)
{
    // Works on whole code points, so a first letter stored as a surrogate pair is not cut in half;
    // first.size() is then 2 and mid() skips both units.
    const QList<uint> points = text.toUcs4();
    if (points.size() < 2 || QChar::isUpper(char32_t(points[1])))
        return text;
    const QString first = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), 1);
    return first.toLower() + text.mid(first.size());
}

void drawBalanceBox(QPainter& painter, const QString& caption, const QString& amount, const QColor& amountColour,
                    double width, double top)
{
    const QRectF box(Documents::rightEdge - width, top, width, balanceBoxHeight);
    // The palette colour is shared, so the transparency is set on a copy.
    QColor fill = Ink::accent();
    fill.setAlphaF(0.07f);
    QColor stroke = Ink::accent();
    stroke.setAlphaF(0.35f);
    painter.save();
    painter.fillRect(box, fill);
    painter.setPen(QPen(stroke, 0.8));
    // The fill is already painted; without clearing the brush, drawRect could fill the box a
    // second time.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.restore();

    const double textLeft = box.left() + 10;
    const double textWidth = width - 20;
    Ink::drawText(painter, caption.toUpper(), textLeft, top + 9, textWidth, 7.5, true, Ink::secondary(),
                  Ink::Align::left);
    Ink::drawText(painter, amount, textLeft, top + 23, textWidth, 20, true, amountColour, Ink::Align::left);
}

// The lines must have been wrapped bold at 9 points, as drawn here, to fit the content width
// unshrunk.
void drawDraftNote(QPainter& painter, const QStringList& lines, double top)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        Ink::drawText(painter, lines[i], Documents::margin, top + draftLineHeight * double(i), Documents::contentWidth,
                      9, true, Ink::amber(), Ink::Align::left);
}

void drawSummary(QPainter& painter, const QString& heading, const QList<SummaryLine>& lines, double left, double top,
                 double width)
{
    Ink::drawText(painter, heading, left, top, width, 10.5, true, Ink::accent(), Ink::Align::left);
    // Labels take 66 % of the width and values the rest: about 202 and 104 points at the summary's
    // 306.24.
    const double labelWidth = 0.66 * width;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const SummaryLine& line = lines[k];
        // Lines stand 15 points apart, the first 18 below the heading's top. With top at 100, the
        // third line has t = 148, its text at 150 and, when bold, its rule at 147.
        const double t = top + 18 + 15 * double(k);
        if (line.bold) {
            painter.save();
            painter.setPen(QPen(Ink::secondary(), 0.8, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(left, t - 1), QPointF(left + width, t - 1));
            painter.restore();
        }
        Ink::drawText(painter, line.label, left, t + 2, labelWidth, 9, line.bold, Ink::ink(), Ink::Align::left);
        Ink::drawText(painter, line.value, left + labelWidth, t + 2, width - labelWidth, 9, line.bold, Ink::ink(),
                      Ink::Align::right);
    }
}

void drawNote(QPainter& painter, const QStringList& lines, double top)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        Ink::drawText(painter, lines[i], Documents::margin, top + noteLineHeight * double(i), Documents::contentWidth,
                      noteSize, false, Ink::secondary(), Ink::Align::left);
}

LaidOutDocument layout(const Statement& statement, const HouseProfile& house, const StatementText& text,
                       const PDFFormat& givenFormat, Instant date)
{
    const PDFFormat format = completedFormat(givenFormat, house.currencyCode);
    using Documents::Column;
    using Ink::Align;

    LaidOutDocument result;
    Documents::Flow flow(result.doc);

    // Negative when charges and payments together exceed the gross sales, which means the
    // consignor owes the house.
    const Decimal balance = statement.gross() - statement.totalCharges() - statement.paid();
    const bool draft = statement.pendingCount() > 0;
    const BalanceWording wording = balanceWording(balance, text, format);

    Documents::drawLetterhead(flow, house, text.title,
                              {{text.sale, statement.sale.name},
                               {text.saleDate, format.date(statement.sale.date)},
                               {text.statementDate, format.date(date)}});

    // Kept before the consignor block moves the flow, so that the balance box can start level with
    // it.
    const double blockTop = flow.y;
    Documents::drawConsignorBlock(flow, statement.consignor, text.consignor, text.consignorNumber, 322);
    flow.doc.draw([wording, blockTop](QPainter& painter) {
        drawBalanceBox(painter, wording.caption, wording.amount, wording.colour, balanceBoxWidth, blockTop);
    });
    // The two blocks stand side by side, so the flow continues below the taller one. If the
    // consignor block ends 50 points down, the box decides: 58 + 10 + 6 puts the next part 74
    // below blockTop.
    flow.y = std::max(flow.y, blockTop + balanceBoxHeight + 10) + 6;

    if (draft) {
        // The first line takes 18 points and each further line its own line
        // height, so a note that wraps never runs into the table below it.
        const QStringList lines = Ink::wrap(text.draftNote, true, Documents::contentWidth, 9);
        const double top = flow.y;
        flow.doc.draw([lines, top](QPainter& painter) { drawDraftNote(painter, lines, top); });
        flow.y += 18 + draftLineHeight * double(std::max<qsizetype>(lines.size(), 1) - 1);
    }

    const QList<Column> columnsA = {{text.lot, 46, Align::left},        {text.item, 0, Align::left},
                                    {text.hammer, 72, Align::right},    {text.commission, 72, Align::right},
                                    {text.fees, 62, Align::right},      {text.net, 74, Align::right}};
    const QList<Column> columnsB = {{text.lot, 46, Align::left},    {text.item, 0, Align::left},
                                    {text.result, 170, Align::left}, {text.fees, 62, Align::right},
                                    {text.net, 74, Align::right}};
    const QList<Column> columnsC = {
        {text.lot, 46, Align::left}, {text.item, 0, Align::left}, {text.result, 140, Align::left}};
    // Called only during layout, so a reference to the local format is enough here, unlike in the
    // recorded operations.
    const auto money = [&format](const Decimal& amount) { return format.money(amount); };

    if (const QList<LotLine> sold = statement.soldLines(); !sold.isEmpty()) {
        QList<QStringList> rows;
        QList<std::optional<QString>> notes;
        rows.reserve(sold.size());
        notes.reserve(sold.size());
        // Totals are summed from the Decimal values and formatted once at the end, so rounding in
        // the printed cells does not build up.
        Decimal hammer, commission, fees, net;
        for (const LotLine& line : sold) {
            // Buy-back charges share the commission column. feeLines leaves out the same two
            // kinds, so the note under a row does not list them again.
            const Decimal lineCommission = line.amountOf(ChargeKind::commission) + line.amountOf(ChargeKind::buyBack);
            const Decimal lineFees = line.fees();
            // Taken from all the charges of the lot rather than from the two columns beside it.
            const Decimal lineNet = line.proceeds - line.totalCharges();
            rows.append({line.lotNumber, line.title, money(line.proceeds), money(lineCommission), money(lineFees),
                         money(lineNet)});
            notes.append(Documents::feeLines(line, text, format));
            hammer += line.proceeds;
            commission += lineCommission;
            fees += lineFees;
            net += lineNet;
        }
        Documents::drawTable(flow, text.soldLots, columnsA, rows, notes,
                             QStringList{QString(), QString(), money(hammer), money(commission), money(fees),
                                         money(net)});
    }

    if (const QList<LotLine> boughtBack = statement.boughtBackLines(); !boughtBack.isEmpty()) {
        QList<QStringList> rows;
        QList<std::optional<QString>> notes;
        for (const LotLine& line : boughtBack) {
            // The dash keeps the price of a lot that was not sold out of the hammer column;
            // buyBackNote gives it below the row. This table has no totals row.
            rows.append({line.lotNumber, line.title, QStringLiteral("\u2014"),
                         money(line.amountOf(ChargeKind::commission) + line.amountOf(ChargeKind::buyBack)),
                         money(line.fees()), money(line.proceeds - line.totalCharges())});
            notes.append(buyBackNote(line, text, format));
        }
        Documents::drawTable(flow, text.boughtBackLots, columnsA, rows, notes);
    }

    if (const QList<LotLine> unsold = statement.unsoldLines(); !unsold.isEmpty()) {
        QList<QStringList> rows;
        QList<std::optional<QString>> notes;
        for (const LotLine& line : unsold) {
            // There is no commission column here, so the fees cell takes the total of all charges,
            // commission included.
            rows.append({line.lotNumber, line.title, resultWords(line.outcome, text, format),
                         money(line.totalCharges()), money(line.proceeds - line.totalCharges())});
            notes.append(Documents::feeLines(line, text, format));
        }
        Documents::drawTable(flow, text.unsoldLots, columnsB, rows, notes);
    }

    // Lots without a result show no amounts, only the wording that the result is still open.
    if (const QList<LotLine> pending = statement.pendingLines(); !pending.isEmpty()) {
        QList<QStringList> rows;
        for (const LotLine& line : pending)
            rows.append({line.lotNumber, line.title, text.noResultYet});
        Documents::drawTable(flow, text.pendingLots, columnsC, rows);
    }

    const QList<SummaryLine> lines = summaryLines(statement, text, format, wording);
    // Five lines need 105 points: 18 down to the first line, 75 for the lines and 12 to spare. The
    // summary is a single operation, so its full height is asked for before its top is read.
    const double needed = double(lines.size()) * 15 + 30;
    flow.ensureRoom(needed);
    const double summaryTop = flow.y;
    flow.doc.draw([heading = text.summary, lines, summaryTop](QPainter& painter) {
        drawSummary(painter, heading, lines, summaryLeft, summaryTop, summaryWidth);
    });
    flow.y = summaryTop + needed + 6;

    // The house's own note comes first; an empty note is skipped and takes up no space.
    for (const QString& note : {house.statementNote, text.premiumNote, text.recordsNote}) {
        if (note.isEmpty())
            continue;
        Documents::placeLines(flow, Ink::wrap(note, false, Documents::contentWidth, noteSize), noteLineHeight, 4,
                   [](QPainter& painter, const QStringList& part, double top) { drawNote(painter, part, top); });
    }

    const QString name = statement.consignor.displayName();
    result.title = text.title + Documents::dotSeparator + name + Documents::dotSeparator + statement.sale.name;
    result.footer = Documents::joinNonEmpty({house.name, name, statement.sale.name});
    result.pageLabel = text.page;
    // Left unset otherwise, so the page end step draws no watermark on a final statement.
    if (draft)
        result.watermark = text.draft;
    return result;
}

QByteArray render(const Statement& statement, const HouseProfile& house, const StatementText& text,
                  const PDFFormat& format, Instant date)
{
    return layout(statement, house, text, format, date).render();
}

} // namespace StatementPDF

namespace Documents {

// Joins the lot's charges other than commission and buy-back into one line of names and amounts.
// No value, rather than an empty string, tells the table that the row has no note.
std::optional<QString> feeLines(const LotLine& line, const StatementText& text, const PDFFormat& format)
{
    QStringList parts;
    for (const Charge& charge : line.charges) {
        if (charge.kind == ChargeKind::commission || charge.kind == ChargeKind::buyBack)
            continue;
        // A custom label counts only for the "other" kind: one labelled "Framing" prints that
        // word, while an unlabelled one, like the remaining kinds, takes the kind's general name.
        const QString name = charge.kind == ChargeKind::other && !charge.label.isEmpty()
                                 ? charge.label
                                 : StatementPDF::chargeName(text, charge.kind);
        parts.append(name + u' ' + format.money(charge.amount));
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(dotSeparator);
}

} // namespace Documents
