/*
 * Checks that drawing operations are collected page by page and replayed when the document is
 * rendered to PDF bytes. The tests queue operations with draw and addPage, call render, and then
 * look either at a log written by the callbacks or at the PDF as read back by a reader or an
 * external text extractor. Because the operations run late, whatever they capture must still be
 * alive when render is called.
 */
#include "QuillmarshKit/documents/Ink.h"
#include "QuillmarshKit/documents/PDFDoc.h"

#include "testsupport/documents/PdfReading.h"
#include "testsupport/documents/RecordingDevice.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

void writeLine(PDFDoc& doc, const QString& text)
{
    // The text is captured by value because the operation runs during render, after this function
    // has returned. The box spans the 612 point page less a margin of 42 on each side.
    doc.draw([text](QPainter& p) { Ink::drawText(p, text, 42, 42, 528, 12, false, Ink::ink(), Ink::Align::left); });
}

TEST(PDFDoc, FirstDrawingMakesThePageAndPagesEndInOrder)
{
    PDFDoc doc;
    EXPECT_TRUE(doc.pages().empty());
    std::vector<std::pair<int, int>> log; // (page, 0) for an operation, (page, count) for the page end
    // No addPage comes before this: the first drawing has to create page 1 itself.
    doc.draw([&](QPainter&) { log.push_back({1, 0}); });
    ASSERT_EQ(doc.pages().size(), 1u);
    doc.addPage();
    doc.draw([&](QPainter&) { log.push_back({2, 0}); });
    doc.addPage();
    doc.draw([&](QPainter&) { log.push_back({3, 0}); });

    const QByteArray bytes = doc.render("T", "Quillmarsh", [&](QPainter&, int page, int count) {
        log.push_back({page, count});
    });
    EXPECT_FALSE(bytes.isEmpty());
    // The operations were queued before render, yet each one is logged next to its own page end,
    // so they run page by page during rendering. Every page end already knows the total of 3, and
    // page numbers start at 1.
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {1, 3}, {2, 0}, {2, 3}, {3, 0}, {3, 3}};
    EXPECT_EQ(log, expected);
}

TEST(PDFDoc, RendersSearchableLetterPages)
{
    PDFDoc doc;
    writeLine(doc, "Office filing of 10 fluffy affidavits");
    doc.addPage();
    writeLine(doc, "Ölgemälde · Straße");
    doc.addPage(); // a blank page still counts

    for (int pass = 0; pass < 2; ++pass) { // rendering leaves the document as it was
        const ReadBack pdf = readBack(doc.render("Statement C-101", "Quillmarsh"));
        // A failed load must end the test here, since the page texts are indexed below.
        ASSERT_EQ(pdf.status, QPdfDocument::Status::Ready);
        ASSERT_EQ(pdf.pageCount, 3);
        // Letter paper in points: 8.5 by 11 inches at 72 points to the inch.
        for (const QSizeF& size : pdf.pageSizes)
            EXPECT_EQ(size, QSizeF(612, 792));
        EXPECT_EQ(pdf.title, "Statement C-101");
        EXPECT_EQ(pdf.creator, "Quillmarsh");
        EXPECT_TRUE(pdf.pageTexts[0].contains("Office filing of 10 fluffy affidavits")) << pdf.pageTexts[0].toStdString();
        EXPECT_TRUE(pdf.pageTexts[1].contains("Ölgemälde · Straße"));
    }
}

// The PDF reader above folds ligature glyphs back into letters; a plain text
// extractor does not, so a search for "file" would miss "ﬁle".
TEST(PDFDoc, TextLayerHasNoLigatures)
{
    const QString extractor = QStandardPaths::findExecutable("pdftotext");
    if (extractor.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    PDFDoc doc;
    writeLine(doc, "file10 office fluff affidavit");
    QProcess process;
    // The two dashes make the tool read the PDF from standard input and write the text to standard
    // output, so no temporary file is needed.
    process.start(extractor, {"-", "-"});
    process.write(doc.render("T", "Quillmarsh"));
    // Signals the end of the input; without it the extractor would go on waiting for more bytes
    // until the timeout.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(10000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(text.contains("file10 office fluff affidavit")) << text.toStdString();
}

TEST(PDFDoc, DocumentWithoutPagesGivesOneBlankPage)
{
    int pageEnds = 0;
    const ReadBack pdf = readBack(PDFDoc().render("T", "Quillmarsh", [&](QPainter&, int, int) { ++pageEnds; }));
    EXPECT_EQ(pdf.pageCount, 1);
    // The blank page exists only in the output, so no page end is reported for it and it would
    // carry no footer.
    EXPECT_EQ(pageEnds, 0);
}

} // namespace
