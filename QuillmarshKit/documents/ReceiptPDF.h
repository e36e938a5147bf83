#pragma once

#include "QuillmarshKit/documents/DocumentText.h"
#include "QuillmarshKit/documents/LaidOutDocument.h"
#include "QuillmarshKit/documents/PDFFormat.h"
#include "QuillmarshKit/ledger/Records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;

// The receipt a house gives a consignor for the lots it has taken in: the
// items, the terms, the acknowledgement and two signature columns.
namespace ReceiptPDF {

// `lines` are the terms, worded by the caller; the consignor's contract notes
// follow them. The PDF bytes; empty when no PDF could be made. Never throws.
QByteArray render(const Consignor& consignor, const QList<Lot>& lots, const QStringList& lines,
                  const HouseProfile& house, const ReceiptText& text, const PDFFormat& format, Instant date);

// The same document before it is rendered.
LaidOutDocument layout(const Consignor& consignor, const QList<Lot>& lots, const QStringList& lines,
                       const HouseProfile& house, const ReceiptText& text, const PDFFormat& format, Instant date);

void drawTermsHeading(QPainter& painter, const QString& heading, double top);
// The wrapped lines of one bullet, drawn from the left margin.
void drawBullet(QPainter& painter, const QStringList& lines, double top);
// The acknowledgement's wrapped lines and, `acknowledgementHeight` below the
// top plus 44, both signature and date lines with their captions.
void drawSignatures(QPainter& painter, const ReceiptText& text, const QStringList& acknowledgement, double top,
                    double acknowledgementHeight);

} // namespace ReceiptPDF

namespace Documents {

// Numbered lots first in lot-number order for `locale`, then unnumbered ones
// oldest first.
bool lotOrder(const Lot& a, const Lot& b, const QLocale& locale);

// Lot number (or the position from 1 and "." when it has none), title,
// condition, estimate range and reserve.
QStringList receiptRow(qsizetype position, const Lot& lot, const PDFFormat& format);

} // namespace Documents
