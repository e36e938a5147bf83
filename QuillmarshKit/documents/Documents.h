#pragma once

#include "QuillmarshKit/documents/Ink.h"
#include "QuillmarshKit/documents/PDFDoc.h"
#include "QuillmarshKit/ledger/Records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QPainter;

// The frame both documents share: page geometry, the page flow and the blocks
// laid out against it (letterhead, consignor block, tables, footer).
namespace Documents {

inline constexpr double pageWidth = 612;
inline constexpr double pageHeight = 792;
inline constexpr double margin = 42;
inline constexpr double rightEdge = 570;
inline constexpr double contentWidth = 528;
inline constexpr double bodyBottom = 738;
inline constexpr double footerRule = 752;
inline constexpr double footerTop = 756;

// What joins the parts of one line: a middle dot between spaces.
inline const QString dotSeparator = QStringLiteral(" \u00B7 ");

// The parts that are not empty, joined.
QString joinNonEmpty(const QStringList& parts, const QString& separator = dotSeparator);

struct Column
{
    QString title;
    double width = 0; // 0: a share of what the fixed columns leave
    Ink::Align align = Ink::Align::left;

    friend bool operator==(const Column&, const Column&) = default;
};

// Draws a header at the top y when given a painter; returns its height either way.
using RepeatHeader = std::function<double(QPainter* painter, double top)>;

// Where the next block goes and when a page ends. Measures, never draws:
// blocks record their drawing on `doc`.
class Flow
{
public:
    // Appends the document's first page.
    explicit Flow(PDFDoc& doc);

    PDFDoc& doc;
    double y = margin;
    // Set only while a table is laid out; a page break repeats it.
    RepeatHeader repeatHeader;

    // A new page unless a block of that height still ends by bodyBottom.
    void ensureRoom(double height);
    void newPage();
};

using LabelledValue = std::pair<QString, QString>;

void drawLetterhead(Flow& flow, const HouseProfile& house, const QString& title, const QList<LabelledValue>& rows);
void drawLetterheadText(QPainter& painter, const QString& houseName, const QStringList& detailLines,
                        const QString& title, double top, double leftWidth, const QList<LabelledValue>& rows);
void drawLetterheadRule(QPainter& painter, double y);

void drawConsignorBlock(Flow& flow, const Consignor& consignor, const QString& heading, const QString& numberLabel,
                        double width);
void drawConsignorBlockText(QPainter& painter, const QString& heading, const QString& name, const QStringList& lines,
                            double top, double width);

// A titled table whose header repeats on every page it runs onto. A row may
// have fewer cells than columns; notes[i] belongs to rows[i] and shows under
// the second column, at most three lines.
void drawTable(Flow& flow, const QString& title, const QList<Column>& columns, const QList<QStringList>& rows,
               const QList<std::optional<QString>>& notes = {}, const std::optional<QStringList>& totals = {});

QList<double> columnWidths(const QList<Column>& columns);

void drawSectionTitle(QPainter& painter, const QString& title, double y);
// Without a painter only reports its height, 18.
double drawTableHeader(QPainter* painter, const QList<Column>& columns, const QList<double>& widths, double y);
void drawRow(QPainter& painter, const QList<Column>& columns, const QStringList& cells, const QList<double>& widths,
             const QStringList& noteLines, double y, double height);
void drawTotalsRow(QPainter& painter, const QList<Column>& columns, const QStringList& cells,
                   const QList<double>& widths, double y, double height);

void drawFooter(QPainter& painter, const QString& leftText, const QString& rightText);

// The page-end step of both documents: the watermark over the content when
// a word is given, then the footer with the page label (%1 the page, %2 the count).
void finishPage(QPainter& painter, int page, int pageCount, const QString& footerText,
                const QString& pageLabelFormat, const std::optional<QString>& watermark);

} // namespace Documents
