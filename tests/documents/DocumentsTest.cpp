/*
 * Checks the layout of the building blocks for printed documents: letterhead, consignor block,
 * tables and page footer. The blocks draw one after another onto a Flow, which holds the current
 * height y and starts a new page in its PDFDoc when the room runs out, so each test checks both
 * what was drawn and where y ends up. Most tests replay a page into a recording device and compare
 * positions in points; the last one renders a real PDF and reads its text back. Content runs from
 * 42 to 570 across, 528 points wide, and starts 42 points from the top.
 */
#include "QuillmarshKit/documents/Documents.h"

#include "testsupport/documents/PdfReading.h"
#include "testsupport/documents/RecordingDevice.h"

#include <gtest/gtest.h>

namespace {

// Allows two of those steps, about 0.03 points, so rounding of text positions passes while a real
// shift in the layout does not.
constexpr double grid = 1.0 / 32; // text positions are kept in 1/64 point steps

// A width of 0 means "take what is left": here 528 - 46 - 72 = 410 points for the item.
const QList<Documents::Column> lotColumns = {
    {"Lot", 46, Ink::Align::left},
    {"Item", 0, Ink::Align::left},
    {"Hammer", 72, Ink::Align::right},
};

// Numbers start at 1, and each cell of a row has its own text, such as "45", "Item 45" and
// "$45.00", so a test can find a single cell on a page.
QList<QStringList> numberedRows(int count)
{
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QString::number(i), QStringLiteral("Item %1").arg(i), QStringLiteral("$%1.00").arg(i)});
    return rows;
}

// Creating the flow already adds a page, so a document with a flow has at least one page even if
// nothing is drawn.
TEST(Documents, FlowStartsOnItsFirstPage)
{
    PDFDoc doc;
    Documents::Flow flow(doc);
    EXPECT_EQ(doc.pages().size(), 1u);
    EXPECT_EQ(flow.y, 42);
    EXPECT_FALSE(flow.repeatHeader);
    flow.newPage(); // outside a table nothing repeats
    EXPECT_EQ(doc.pages().size(), 2u);
    EXPECT_EQ(flow.y, 42);
    EXPECT_TRUE(doc.pages().back().empty());
}

// The lower limit for rows is 738. Starting at 674 leaves 64 points and the table stays; starting
// at 690 leaves 48 and it moves. The title and header alone need only 34, so the table asks for
// more room than that and does not leave its heading alone at the foot of a page.
TEST(Documents, TableStartsOnANewPageOnlyWhenItsStartDoesNotFit)
{
    const struct {
        double start;
        size_t page;
        double titleTop;
    } cases[] = {{690, 1, 42}, {674, 0, 674}};
    for (const auto& c : cases) {
        PDFDoc doc;
        Documents::Flow flow(doc);
        flow.y = c.start;
        Documents::drawTable(flow, "Sold lots", lotColumns, {});
        ASSERT_EQ(doc.pages().size(), c.page + 1) << c.start;
        const RecordedPage page = recordPage(doc, c.page);
        ASSERT_TRUE(page.find("Sold lots"));
        EXPECT_NEAR(page.find("Sold lots")->top(), c.titleTop, grid);
        // Even without rows the table uses 16 for the title, 18 for the header and 12 for the gap
        // below: from 42 it ends at 88.
        EXPECT_EQ(flow.y, c.titleTop + 16 + 18 + 12);
    }
}

TEST(Documents, TableRepeatsItsHeaderOnEveryNewPage)
{
    PDFDoc doc;
    Documents::Flow flow(doc);
    Documents::drawTable(flow, "Sold lots", lotColumns, numberedRows(60));
    // Rows from 76, 15 each: 44 fit above 738 on the first page.
    ASSERT_EQ(doc.pages().size(), 2u);
    // The 44th row ends at 76 + 44 × 15 = 736, and the 45th would end at 751. The other 16 rows
    // follow on page two, where they start at 60 below the repeated header.
    EXPECT_EQ(flow.y, 60 + 16 * 15 + 12);
    EXPECT_FALSE(flow.repeatHeader);

    const RecordedPage first = recordPage(doc, 0);
    ASSERT_TRUE(first.find("44") && !first.find("45"));
    const RecordedPage second = recordPage(doc, 1);
    EXPECT_FALSE(second.find("Sold lots")) << "the section title is not repeated";
    ASSERT_FALSE(second.fills.empty());
    // The header's background is the first thing filled on the new page. It starts at the top
    // margin because the title's 16 points are not used again.
    EXPECT_EQ(second.fills[0].rect, QRectF(42, 42, 528, 16));
    EXPECT_EQ(second.fills[0].colour, Ink::fill());
    for (const QString title : {"Lot", "Item", "Hammer"}) {
        ASSERT_TRUE(second.find(title)) << title.toStdString();
        EXPECT_NEAR(second.find(title)->top(), 46, grid);
        EXPECT_DOUBLE_EQ(second.find(title)->size, 7.5);
    }
    ASSERT_TRUE(second.find("45"));
    EXPECT_NEAR(second.find("45")->top(), 63, grid);
    // The first column is bold and the others are not, so the lot number stands out.
    EXPECT_TRUE(second.find("45")->bold);
    EXPECT_FALSE(second.find("Item 45")->bold);
    // Right-aligned text ends 4 points inside its column: the column ends at 570, the amount at
    // 566.
    EXPECT_NEAR(second.find("$45.00")->right(), 42 + 46 + 410 + 72 - 4, grid);

    // The table must take its repeating header off the flow when it is done; otherwise the header
    // would appear above whatever comes next.
    flow.newPage(); // after the table nothing repeats
    EXPECT_TRUE(doc.pages().back().empty());
}

TEST(Documents, NotesTotalsAndRowHeights)
{
    const QString note = QStringLiteral(
        "Small chip to the rim, professionally restored; old collection label to the base; "
        "accompanied by the original fitted case, key and a handwritten provenance note from 1911.");
    PDFDoc doc;
    Documents::Flow flow(doc);
    const QList<Documents::Column> columns = {{"Lot", 46}, {"Item", 150}, {"Net", 0, Ink::Align::right}};
    // Makes sure that the note really needs more lines than the table prints, or the limit of
    // three below would prove nothing. The 8 points are the padding, 4 on each side of the column.
    ASSERT_GE(Ink::wrap(note, false, 150 - 8, 7.5).size(), 5);
    // There is one note for two rows: notes belong to rows by position, and a row beyond the end
    // of the list is drawn as a plain one.
    Documents::drawTable(flow, "Sold lots", columns, numberedRows(2), {note}, QStringList{"", "Total", "$3.00"});
    // 42 + 16 + 18, a noted row 15 + 3 × 9.5, a plain row 15, totals 17, then 12.
    EXPECT_DOUBLE_EQ(flow.y, 42 + 34 + 43.5 + 15 + 17 + 12);

    const RecordedPage page = recordPage(doc, 0);
    std::vector<const RecordingEngine::Text*> noteLines;
    // The header titles also use size 7.5 but are bold, so both conditions are needed to pick out
    // the note lines.
    for (const auto& t : page.texts)
        if (t.size == 7.5 && !t.bold)
            noteLines.push_back(&t);
    ASSERT_EQ(noteLines.size(), 3u);
    for (size_t g = 0; g < noteLines.size(); ++g) {
        // The note starts 14 points below the top of its row, under the item's text, and then
        // moves down 9.5 a line: 90, 99.5 and 109. It lines up with the item column, not with the
        // lot number.
        EXPECT_NEAR(noteLines[g]->top(), 76 + 14 + 9.5 * double(g), grid);
        EXPECT_NEAR(noteLines[g]->left(), 42 + 46 + 4, grid);
        EXPECT_EQ(noteLines[g]->colour, Ink::secondary());
    }
    // The totals start below the noted row and the plain row, at 134.5, and the closing rule lies
    // 16 points further down, at 150.5.
    const double totalsY = 76 + 43.5 + 15;
    ASSERT_TRUE(page.find("Total"));
    EXPECT_TRUE(page.find("Total")->bold);
    EXPECT_NEAR(page.find("Total")->top(), totalsY + 4, grid);
    const auto& last = page.lines.back();
    EXPECT_EQ(last.line, QLineF(42, totalsY + 16, 570, totalsY + 16));
    EXPECT_DOUBLE_EQ(last.width, 0.8);
    EXPECT_EQ(last.colour, Ink::secondary());
}

// Fixed widths are kept, and the zero columns share the rest: 528 - 326 = 202. In the second case
// 28 points are left for two columns, 14 each, so both are raised to the minimum of 40 even though
// the sum passes 528. Fixed widths that are too wide together are not shrunk.
TEST(Documents, ColumnWidths)
{
    auto columns = [](std::initializer_list<double> widths) {
        QList<Documents::Column> list;
        for (double w : widths)
            list.append({"", w});
        return list;
    };
    const struct {
        QList<Documents::Column> columns;
        QList<double> widths;
    } cases[] = {
        {columns({46, 0, 72, 72, 62, 74}), {46, 202, 72, 72, 62, 74}},
        {columns({0, 250, 0, 250}), {40, 250, 40, 250}},
        {columns({0, 0}), {264, 264}},
        {columns({300, 300}), {300, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Documents::columnWidths(c.columns), c.widths);
}

TEST(Documents, LetterheadLaysOutHouseAndRows)
{
    HouseProfile house;
    house.name = "Harrow & Finch Auctioneers";
    // The blank line is dropped and the carriage return is removed, so this address gives three
    // lines. Phone and email are joined into a fourth.
    house.address = "12 Mill Lane\n\nUnit 4\r\nLittle Wending";
    house.phone = "555-0100";
    house.email = "office@harrow.test";
    PDFDoc doc;
    Documents::Flow flow(doc);
    Documents::drawLetterhead(flow, house, "Consignor Statement",
                              {{"Sale", "Spring Sale"}, {"Sale date", "Mar 14, 2026"}, {"Statement date", ""}});
    // max(22 + 4 × 11.5, 21 + 3 × 12) + 10 = 78, then 14 below the rule.
    EXPECT_DOUBLE_EQ(flow.y, 42 + 78 + 14);

    const RecordedPage page = recordPage(doc, 0);
    const QString details[] = {"12 Mill Lane", "Unit 4", "Little Wending", QStringLiteral("555-0100 · office@harrow.test")};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(page.find(details[i])) << details[i].toStdString();
        EXPECT_NEAR(page.find(details[i])->top(), 42 + 22 + 11.5 * i, grid);
    }
    EXPECT_EQ(page.find(house.name)->colour, Ink::accent());
    EXPECT_NEAR(page.find("Consignor Statement")->right(), 570, grid);
    EXPECT_NEAR(page.find("Sale date")->left(), 342.4, grid);
    EXPECT_NEAR(page.find("Mar 14, 2026")->right(), 570, grid);
    // The second row sits one step of 12 below the first, which starts 21 points from the top.
    EXPECT_NEAR(page.find("Mar 14, 2026")->top(), 42 + 21 + 12, grid);
    EXPECT_TRUE(page.find("Statement date")) << "a label shows even without its value";
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(page.lines[0].line, QLineF(42, 120, 570, 120));
    EXPECT_DOUBLE_EQ(page.lines[0].width, 1.2);
}

TEST(Documents, ConsignorBlockLines)
{
    auto consignor = [](QString name, QString company, QString code) {
        Consignor c;
        c.name = name;
        c.company = company;
        c.code = code;
        c.address = "4 Orchard Row\nBexley";
        c.email = "jo@example.test";
        return c;
    };
    // The company has its own line only beside a person's name. Without one it is not listed again
    // under the display name, and surrounding spaces, tabs, no-break or ideographic spaces must
    // not bring it back.
    const struct {
        Consignor consignor;
        QStringList lines;
    } cases[] = {
        {consignor("Jo Marsh", "Marsh Antiques", "C-101"),
         {"Marsh Antiques", "4 Orchard Row", "Bexley", "jo@example.test", "Consignor no. C-101"}},
        {consignor("", "  Marsh Antiques ", "C-102"), {"4 Orchard Row", "Bexley", "jo@example.test", "Consignor no. C-102"}},
        {consignor("", QStringLiteral("\u00A0Marsh Antiques\t\u3000"), "C-103"),
         {"4 Orchard Row", "Bexley", "jo@example.test", "Consignor no. C-103"}},
        {consignor("Jo Marsh", "", ""), {"4 Orchard Row", "Bexley", "jo@example.test"}},
    };
    for (const auto& c : cases) {
        PDFDoc doc;
        Documents::Flow flow(doc);
        flow.y = 134;
        Documents::drawConsignorBlock(flow, c.consignor, "Consignor", "Consignor no.", 300);
        // The height follows the number of lines: five end the block at 134 + 28 + 57.5 + 8 =
        // 227.5, three at 204.5.
        EXPECT_DOUBLE_EQ(flow.y, 134 + 28 + 11.5 * double(c.lines.size()) + 8);
        const RecordedPage page = recordPage(doc, 0);
        // The two extra texts are the heading, drawn in capitals although it is passed as
        // "Consignor", and the display name.
        ASSERT_EQ(page.texts.size(), size_t(c.lines.size()) + 2);
        EXPECT_EQ(page.texts[0].text, "CONSIGNOR");
        EXPECT_EQ(page.texts[1].text, c.consignor.displayName());
        EXPECT_NEAR(page.texts[1].top(), 134 + 11, grid);
        for (qsizetype i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(page.texts[size_t(i) + 2].text, c.lines[i]);
            EXPECT_NEAR(page.texts[size_t(i) + 2].top(), 134 + 28 + 11.5 * double(i), grid);
        }
    }
}

// Texts are recorded in painting order, so the watermark coming first means that the footer is
// drawn over it and stays readable.
TEST(Documents, FinishPageDrawsWatermarkThenFooter)
{
    const RecordedPage page = recordDrawing([](QPainter& p) {
        Documents::finishPage(p, 2, 3, "Harrow & Finch · Spring Sale", "Page %1 of %2", QStringLiteral("DRAFT"));
    });
    ASSERT_EQ(page.texts.size(), 3u);
    EXPECT_EQ(page.texts[0].text, "DRAFT");
    EXPECT_EQ(page.texts[1].text, "Harrow & Finch · Spring Sale");
    EXPECT_EQ(page.texts[2].text, "Page 2 of 3");
    EXPECT_NEAR(page.texts[2].right(), 570, grid);
    EXPECT_NEAR(page.texts[2].top(), 756, grid);
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(page.lines[0].line, QLineF(42, 752, 570, 752));

    // Without a watermark only the two footer texts remain. The overlong left text is first shrunk
    // to 5 points and then cut with an ellipsis to stay within 369.6 points, 70 % of the width, so
    // it does not run into the page number.
    const RecordedPage plain = recordDrawing([](QPainter& p) {
        Documents::finishPage(p, 1, 1, QString(300, u'x'), "Page %1 of %2", std::nullopt);
    });
    ASSERT_EQ(plain.texts.size(), 2u);
    EXPECT_DOUBLE_EQ(plain.texts[0].size, 5.0);
    EXPECT_TRUE(plain.texts[0].text.endsWith(QStringLiteral("\u2026")));
    EXPECT_LE(plain.texts[0].right(), 42 + 369.6 + grid);
}

TEST(Documents, RenderedStatementFrame)
{
    HouseProfile house;
    house.name = "Harrow & Finch";
    Consignor consignor;
    consignor.name = "Jo Marsh";
    consignor.code = "C-101";
    PDFDoc doc;
    Documents::Flow flow(doc);
    Documents::drawLetterhead(flow, house, "Consignor Statement", {{"Sale", "Spring"}});
    Documents::drawConsignorBlock(flow, consignor, "Consignor", "Consignor no.", 290.4);
    Documents::drawTable(flow, "Sold lots", lotColumns, numberedRows(100));
    const int pages = int(doc.pages().size());
    // Three pages are certain to be needed: the first holds at most 44 rows and a continued page
    // 45, since 60 + 45 × 15 = 735, so two pages cannot take 100 rows.
    ASSERT_EQ(pages, 3);

    // The page callback runs at rendering, when the total is known; during the layout "of 3" could
    // not be written yet. Its page numbers count from 1.
    const ReadBack pdf = readBack(doc.render("Statement", "Quillmarsh", [](QPainter& p, int page, int count) {
        Documents::finishPage(p, page, count, "Harrow & Finch", "Page %1 of %2", QStringLiteral("DRAFT"));
    }));
    ASSERT_EQ(pdf.pageCount, pages);
    for (int i = 0; i < pages; ++i) {
        const QString& text = pdf.pageTexts[i];
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages))) << text.toStdString();
        EXPECT_TRUE(text.contains("DRAFT"));
        // The column header repeats on each page of the table, while the letterhead and the
        // table's title belong to the first page only.
        EXPECT_TRUE(text.contains("Hammer"));
        EXPECT_EQ(text.contains("Consignor Statement"), i == 0);
        EXPECT_EQ(text.contains("Sold lots"), i == 0);
    }
    EXPECT_TRUE(pdf.pageTexts[0].contains("Consignor no. C-101"));
    // The last row has to reach the last page, so no row was lost at a page break at the end.
    EXPECT_TRUE(pdf.pageTexts[2].contains("Item 100"));
}

} // namespace
