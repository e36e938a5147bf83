#pragma once

#include "QuillmarshKit/documents/DocumentText.h"
#include "QuillmarshKit/documents/LaidOutDocument.h"
#include "QuillmarshKit/documents/PDFFormat.h"
#include "QuillmarshKit/ledger/Records.h"
#include "QuillmarshKit/ledger/Statements.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class QPainter;

// One consignor's settlement statement for one sale: letterhead, consignor
// and balance, the lot tables, the summary from gross sales to the balance,
// and the closing notes; a DRAFT watermark while a lot waits for its result.
namespace StatementPDF {

// The PDF bytes; empty when no PDF could be made. Never throws.
QByteArray render(const Statement& statement, const HouseProfile& house, const StatementText& text,
                  const PDFFormat& format, Instant date);

// The same document before it is rendered.
LaidOutDocument layout(const Statement& statement, const HouseProfile& house, const StatementText& text,
                       const PDFFormat& format, Instant date);

struct SummaryLine
{
    QString label;
    QString value;
    bool bold = false;

    friend bool operator==(const SummaryLine&, const SummaryLine&) = default;
};

void drawBalanceBox(QPainter& painter, const QString& caption, const QString& amount, const QColor& amountColour,
                    double width, double top);
// Both take the lines the text wrapped to during layout, so what was measured is drawn.
void drawDraftNote(QPainter& painter, const QStringList& lines, double top);
void drawSummary(QPainter& painter, const QString& heading, const QList<SummaryLine>& lines, double left, double top,
                 double width);
void drawNote(QPainter& painter, const QStringList& lines, double top);

// A charge name as it reads after "Less ": first letter lowered, unless the
// name is one character or starts like an acronym (VAT stays VAT).
QString lowercasedFirst(const QString& text);

} // namespace StatementPDF

namespace Documents {

// A lot line's charges other than commission and buy-back, each named and
// priced, joined with " · "; nothing when it has none.
std::optional<QString> feeLines(const LotLine& line, const StatementText& text, const PDFFormat& format);

} // namespace Documents
