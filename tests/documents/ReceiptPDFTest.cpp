/*
 * Checks the consignment receipt from the order of its lots to the place of its signatures. Small
 * builders make lots, a consignor and a house with fixed values, and ReceiptPDF lays them out.
 * Positions, sizes and colours are read from a recorded page, while wording is read from the
 * rendered PDF after flat has joined its lines. Expected positions are sums of row, title and gap
 * heights in points, so a change to the layout's spacing has to be carried into these sums.
 */
#include "QuillmarshKit/documents/ReceiptPDF.h"

#include "QuillmarshKit/documents/Ink.h"

#include "testsupport/documents/PdfReading.h"
#include "testsupport/documents/RecordingDevice.h"
#include "testsupport/KitTestSupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using KitTest::d;

constexpr double grid = 1.0 / 32;

// Noon keeps the calendar day the same when the instant is shifted by a few hours.
Instant day(int dayOfMonth) { return Instant::fromDateTime(QDateTime(QDate(2026, 3, dayOfMonth), QTime(12, 0))); }

// The currency and locale are fixed, so expected amounts such as $1,500.00 do not depend on the
// machine's settings.
const PDFFormat us = PDFFormat::standard("USD", QLocale(QLocale::English, QLocale::UnitedStates));

Lot lot(const QString& number, const QString& title, int createdDay = 1)
{
    // The creation day matters for lots without a number, which are ordered by it.
    Lot l = Lot::made(day(createdDay));
    l.lotNumber = number;
    l.title = title;
    return l;
}

Consignor consignor()
{
    Consignor c;
    c.name = "Jo Marsh";
    c.code = "C-101";
    c.address = "4 Orchard Row\nBexley";
    // Notes are printed as a bullet under the terms, so clearing them leaves just the lines a test
    // passes in.
    c.terms.notes.clear();
    return c;
}

HouseProfile house()
{
    HouseProfile h;
    h.name = "Harrow & Finch";
    return h;
}

// Lets an expected string run across a line break in the extracted text. Each character is
// replaced on its own, so \r\n becomes two spaces.
QString flat(QString text) { return text.replace(u'\n', u' ').replace(u'\r', u' '); }

// The first-column cells of the items table, top to bottom.
QStringList lotCells(const RecordedPage& page)
{
    QStringList cells;
    // A lot cell is recognised by its look: bold, 8.5 points, starting at 46, which is the margin
    // of 42 plus 4 of padding. A number shrunk to fit its column would have another size and be
    // left out.
    for (const auto& t : page.texts)
        if (t.bold && t.size == 8.5 && std::abs(t.left() - 46) < grid)
            cells.append(t.text);
    return cells;
}

TEST(ReceiptPDF, LotsAreOrderedNumberedFirstAndUnnumberedByPosition)
{
    // The input is shuffled on purpose. Numbered lots come first in numeric order, so 27A falls
    // between 27 and 100, where a plain text sort would put 100 first. The lots without a number
    // follow by creation day, 2 before 9, and show their place in the whole list, 4 and 5.
    const QList<Lot> lots = {lot("", "Late arrival", 9), lot("100", "Clock"), lot("27A", "Vase"),
                             lot("", "Early arrival", 2), lot("27", "Chair")};
    const LaidOutDocument doc = ReceiptPDF::layout(consignor(), lots, {}, house(), ReceiptText::english(), us, day(20));
    EXPECT_EQ(lotCells(recordPage(doc.doc, 0)), (QStringList{"27", "27A", "100", "4.", "5."}));
    // The recorded cells show only the numbers; the text read back shows which title stands beside
    // each position.
    const QString text = flat(readBack(doc.render()).pageTexts.value(0));
    EXPECT_TRUE(text.contains("4. Early arrival")) << text.toStdString();
    EXPECT_TRUE(text.contains("5. Late arrival"));
}

// The lot order is the format's locale's: Ö comes after Z in Swedish.
TEST(ReceiptPDF, LotsAreOrderedInTheFormatsLocale)
{
    const QList<Lot> lots = {lot("1P", "Plate"), lot("1Ö", "Bowl")};
    const PDFFormat swedish = PDFFormat::standard("SEK", QLocale(QLocale::Swedish, QLocale::Sweden));
    // English sorts Ö with O, before P. Both calls use the English texts, so the format alone
    // decides the order.
    EXPECT_EQ(lotCells(recordPage(ReceiptPDF::layout(consignor(), lots, {}, house(), ReceiptText::english(), us, day(20)).doc, 0)),
              (QStringList{"1Ö", "1P"}));
    EXPECT_EQ(lotCells(recordPage(
                  ReceiptPDF::layout(consignor(), lots, {}, house(), ReceiptText::english(), swedish, day(20)).doc, 0)),
              (QStringList{"1P", "1Ö"}));
}

TEST(ReceiptPDF, RowCells)
{
    // The number is left empty, so the first cell falls back to the position in the list.
    auto priced = [](std::optional<Decimal> low, std::optional<Decimal> high, std::optional<Decimal> reserve) {
        Lot l = lot("", "Vase");
        l.condition = "Chip to rim";
        l.lowEstimate = low;
        l.highEstimate = high;
        l.reserve = reserve;
        return l;
    };
    // Two estimates make a range with an en dash, while one alone is printed as a plain amount
    // whichever end it is. Missing amounts leave an empty cell, so a row keeps its five columns.
    const struct {
        Lot lot;
        QStringList cells;
    } cases[] = {
        {priced(d("100"), d("1500"), d("80")), {"3.", "Vase", "Chip to rim", QStringLiteral("$100.00–$1,500.00"), "$80.00"}},
        {priced(d("100"), std::nullopt, std::nullopt), {"3.", "Vase", "Chip to rim", "$100.00", ""}},
        {priced(std::nullopt, d("150"), std::nullopt), {"3.", "Vase", "Chip to rim", "$150.00", ""}},
        {priced(std::nullopt, std::nullopt, d("5")), {"3.", "Vase", "Chip to rim", "", "$5.00"}},
    };
    // The index counts from zero, so 2 is shown as "3."; the check after the loop shows that a
    // lot's own number replaces the position and takes no full stop.
    for (const auto& c : cases)
        EXPECT_EQ(Documents::receiptRow(2, c.lot, us), c.cells);
    EXPECT_EQ(Documents::receiptRow(2, lot("12B", "Vase"), us).first(), "12B");
}

TEST(ReceiptPDF, ReadsBackWithTermsAndSignatures)
{
    Consignor c = consignor();
    // The consignor's notes must appear as the last bullet, after the lines passed to render.
    c.terms.notes = "Unsold lots are returned within 30 days.";
    QList<Lot> lots;
    for (int i = 1; i <= 3; ++i)
        lots.append(lot(QString::number(i), QStringLiteral("Staffordshire spaniel %1").arg(i)));
    const ReadBack pdf = readBack(ReceiptPDF::render(c, lots, {"Commission 15% of the hammer price.", "Photography $5.00 per lot."},
                                                     house(), ReceiptText::english(), us, day(20)));
    ASSERT_EQ(pdf.status, QPdfDocument::Status::Ready);
    ASSERT_EQ(pdf.pageCount, 1);
    EXPECT_EQ(pdf.title, QStringLiteral("Consignment Receipt · Jo Marsh"));
    EXPECT_EQ(pdf.creator, "Quillmarsh");
    const QString text = flat(pdf.pageTexts[0]);
    for (const QString& expected :
         {QStringLiteral("Received Mar 20, 2026"), QStringLiteral("Consignor no. C-101"), QStringLiteral("Items received"),
          QStringLiteral("Lot Item Condition Estimate Reserve"), QStringLiteral("3 Staffordshire spaniel 3"),
          QStringLiteral("• Commission 15% of the hammer price."),
          QStringLiteral("• Photography $5.00 per lot.  • Unsold lots are returned within 30 days."),
          QStringLiteral("The consignor confirms they own these items"), QStringLiteral("Consignor signature"),
          QStringLiteral("For the house"), QStringLiteral("Harrow & Finch · Jo Marsh"), QStringLiteral("Page 1 of 1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n in: " << text.toStdString();
    // The receipt is expected to carry no draft watermark.
    EXPECT_FALSE(text.contains("DRAFT"));
}

TEST(ReceiptPDF, NoLotsAndNoTerms)
{
    Consignor empty;
    empty.terms.notes.clear();
    const LaidOutDocument doc = ReceiptPDF::layout(empty, {}, {}, HouseProfile{}, ReceiptText::english(), us, day(20));
    // The title keeps its separator even when the consignor has no name, whereas the footer is
    // empty when both names are missing.
    EXPECT_EQ(doc.title, QStringLiteral("Consignment Receipt · "));
    EXPECT_EQ(doc.footer, "");
    const RecordedPage page = recordPage(doc.doc, 0);
    // The table's title and header are drawn even without lots. The assertion also protects the
    // find results that are dereferenced below.
    ASSERT_TRUE(page.find("Items received") && page.find("Reserve"));
    EXPECT_FALSE(page.find("Terms"));
    // Table: title, header, then 12 below it; the acknowledgement follows directly.
    const auto acknowledgement = std::find_if(page.texts.begin(), page.texts.end(),
                                               [](const auto& t) { return t.text.startsWith("The consignor confirms"); });
    ASSERT_NE(acknowledgement, page.texts.end());
    // The title takes 16, the header 18 and the gap 12, so with no rows and no terms the
    // acknowledgement starts 46 below the table's title.
    EXPECT_NEAR(acknowledgement->top(), page.find("Items received")->top() + 16 + 18 + 12, grid);
    EXPECT_EQ(acknowledgement->colour, Ink::secondary());
}

TEST(ReceiptPDF, LongBulletsWrapAndSignaturesMoveWhole)
{
    const QString longLine = QString("The house may photograph and describe every item for its catalogue. ").repeated(4);
    // Wrapped with the same bullet, width and size as the page uses, so that the resulting lines
    // can be looked up by their exact text.
    const QStringList wrappedLong = Ink::wrap(QStringLiteral("\u2022 ") + longLine, false, 528, 9);
    ASSERT_GE(wrappedLong.size(), 2);
    QList<Lot> lots;
    for (int i = 1; i <= 10; ++i)
        lots.append(lot(QString::number(i), "Chair"));
    const Consignor c = consignor();
    const double acknowledgementHeight =
        11.7 * double(Ink::wrap(ReceiptText::english().acknowledgement, false, 528, 9).size());
    // Letterhead to 99, consignor block to 169.5, ten rows: the terms start at
    // 381.5. Enough bullets to leave less than the signatures need, all on page 1.
    const double bulletHeight = 11.7 * double(wrappedLong.size()) + 2;
    // Finds the smallest number of bullets after which less than 10 + 90 + acknowledgementHeight
    // remains above 738. With three lines to a bullet and two to the acknowledgement, a bullet
    // takes 37.1, so 234.1 / 37.1 rounds up to 7. These end at 641.2 and leave 96.8, where 123.4
    // would be needed.
    const int many = int(std::ceil((738 - 381.5 - 10 - 90 - acknowledgementHeight + 1) / bulletHeight));
    // The bullets themselves must not spill over, or a second page would prove nothing about the
    // signatures.
    ASSERT_LE(381.5 + many * bulletHeight, 738);

    // One bullet leaves the signatures on page 1; the larger count must push them to page 2.
    for (const int bullets : {1, many}) {
        QStringList lines(bullets, longLine);
        const LaidOutDocument doc = ReceiptPDF::layout(c, lots, lines, house(), ReceiptText::english(), us, day(20));
        const RecordedPage first = recordPage(doc.doc, 0);
        ASSERT_TRUE(first.find("Terms"));
        const double bulletTop = first.find("Terms")->top() + 16;
        ASSERT_TRUE(first.find(wrappedLong[0]));
        EXPECT_NEAR(first.find(wrappedLong[0])->top(), bulletTop, grid);
        const auto* continuation = first.find(wrappedLong[1]);
        ASSERT_TRUE(continuation);
        // Continuation lines start at the margin, under the bullet sign and not indented past it.
        EXPECT_NEAR(continuation->left(), 42, grid);
        EXPECT_NEAR(continuation->top(), bulletTop + 11.7, grid);

        const bool moved = doc.doc.pages().size() == 2;
        EXPECT_EQ(moved, bullets == many);
        // When nothing moved, this is page 1 again, so the checks below serve both runs.
        const RecordedPage last = recordPage(doc.doc, doc.doc.pages().size() - 1);
        const auto* signature = last.find("Consignor signature");
        ASSERT_TRUE(signature);
        const auto acknowledgement = std::find_if(last.texts.begin(), last.texts.end(), [](const auto& t) {
            return t.text.startsWith("The consignor confirms");
        });
        ASSERT_NE(acknowledgement, last.texts.end());
        if (moved) {
            // The acknowledgement moves together with the signatures and opens the new page at its
            // top margin, so nobody signs on a page without the wording.
            EXPECT_NEAR(acknowledgement->top(), 42, grid);
        }
        // The labels stand 48 points below the end of the acknowledgement, on either page, which
        // shows that the block kept its shape when it moved.
        EXPECT_NEAR(signature->top(), acknowledgement->top() + acknowledgementHeight + 44 + 4, grid);
        EXPECT_NEAR(last.find("For the house")->left(), 321, grid);
        EXPECT_LE(signature->top(), 738);
    }
}

} // namespace
