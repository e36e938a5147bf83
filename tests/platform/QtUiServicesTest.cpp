/*
 * Exercises the Qt implementation of the interface services: printing a PDF, the confirmation
 * alert and the filters of file dialogs. The print test renders a real statement to bytes, prints
 * it into another PDF, then loads that file again to count its pages and measure the first. The
 * alert test answers the modal box from a timer, since confirm() doesn't return while the box is
 * open. The tests share no state of their own, but the widgets need the running QApplication.
 */
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/platform/QtUiServices.h"

#include "QuillmarshKit/documents/PDFFormat.h"
#include "QuillmarshKit/documents/StatementPDF.h"
#include "QuillmarshKit/ledger/Library.h"
#include "QuillmarshKit/ledger/Statements.h"

#include <QApplication>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A statement long enough for more than one page.
QByteArray statementPDF()
{
    Library library;
    Sale sale;
    sale.name = QStringLiteral("Spring");
    Consignor consignor;
    consignor.name = QStringLiteral("Ann Lee");
    library.sales.append(sale);
    library.consignors.append(consignor);
    for (int i = 1; i <= 80; ++i) {
        Lot lot;
        lot.saleID = sale.id;
        lot.consignorID = consignor.id;
        lot.lotNumber = QString::number(i);
        lot.title = QStringLiteral("Item %1").arg(i);
        lot.status = LotStatus::sold;
        lot.hammer = Decimal(100 + i);
        library.lots.append(lot);
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The statement is dereferenced at once, so the library built above must yield one for this
    // consignor and sale.
    return StatementPDF::render(*library.statement(consignor.id, sale.id, QLocale(QLocale::English, QLocale::UnitedStates)), library.house, Labels::statementText(),
                                PDFFormat::standard(QStringLiteral("USD"), english), Instant::now());
}

// Gives -1 for a file that can't be loaded, so a failed print can't pass for a page count;
// firstPage is then left as it was. Sizes are in points.
int pageCount(const QString& path, QSizeF* firstPage = nullptr)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return -1;
    if (firstPage)
        *firstPage = document.pagePointSize(0);
    return document.pageCount();
}

} // namespace

TEST(QtUiServices, PrintsEveryPageOfADocument)
{
    const QByteArray data = statementPDF();
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("source.pdf"));
    {
        // The block closes the file, which writes out buffered bytes before pageCount() opens it.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    const int pages = pageCount(source);
    // With a single page, a printer that stopped after the first would go unnoticed.
    ASSERT_GT(pages, 1);

    struct Case
    {
        const char* name;
        QPageLayout::Orientation orientation;
        bool landscape;
    };
    const Case cases[] = {{"portrait paper", QPageLayout::Portrait, false},
                          {"landscape paper: pages turned", QPageLayout::Landscape, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The orientation's number goes into the name, so the second print doesn't overwrite the
        // first.
        const QString output = folder.filePath(QStringLiteral("printed-%1.pdf").arg(int(test.orientation)));
        printer.setOutputFileName(output);
        printer.setPageOrientation(test.orientation);
        ASSERT_TRUE(QtUiServices::printDocument(data, printer));
        QSizeF first;
        EXPECT_EQ(pageCount(output, &first), pages);
        EXPECT_EQ(first.width() > first.height(), test.landscape);
    }

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("never.pdf")));
    EXPECT_FALSE(QtUiServices::printDocument("not a PDF", printer));
}

TEST(QtUiServices, PrintingDataThatIsNoPdfSaysSo)
{
    QtUiServices services;
    QString reported;
    // The message is checked right after the call, so the callback has to run before printPDF()
    // returns.
    services.printPDF("not a PDF", QStringLiteral("Job"), [&](const QString& text) { reported = text; });
    EXPECT_EQ(reported, QStringLiteral("The PDF couldn’t be made."));
}

// Return presses the default button, which is Cancel; only the action confirms.
// The title is the alert's heading, once: the title bar names the application.
TEST(QtUiServices, ConfirmationDefaultsToCancel)
{
    QtUiServices services;
    struct Case
    {
        bool pressAction;
        bool expected;
    };
    for (const Case test : {Case{false, false}, Case{true, true}}) {
        QStringList buttons;
        // A zero timer fires once the box's own event loop runs. The references it captures stay
        // valid because confirm() is still on the stack.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), QStringLiteral("Delete “Spring”?"));
            EXPECT_EQ(box->windowTitle(), QString());
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            // Case one keeps the default button and expects false; case two swaps in the action
            // button and expects true.
            QAbstractButton* pressed = box->defaultButton();
            if (test.pressAction)
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == QStringLiteral("Delete Sale"))
                        pressed = button;
            EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Cancel"));
            pressed->click();
        });
        EXPECT_EQ(services.confirm(QStringLiteral("Delete “Spring”?"), QStringLiteral("Its 3 lots…"),
                                   QStringLiteral("Delete Sale")),
                  test.expected);
        // The list is filled inside the timer, so a size of 2 also proves that the box was seen.
        EXPECT_EQ(buttons.size(), 2);
    }
}

TEST(QtUiServices, FiltersForTheAllowedTypes)
{
    using Type = UiServices::ContentType;
    const QStringList csv = QtUiServices::nameFilters(
        {Type::commaSeparatedText, Type::tabSeparatedText, Type::plainText, Type::text});
    // Four types merge into one filter, and an entry for all files comes last.
    EXPECT_EQ(csv.first(), QStringLiteral("Text (*.csv *.tsv *.tab *.txt)"));
    EXPECT_EQ(csv.last(), QStringLiteral("All files (*)"));
    const QStringList images = QtUiServices::nameFilters({Type::image});
    ASSERT_EQ(images.size(), 1);
    EXPECT_TRUE(images.first().contains(QStringLiteral("*.png")));
    // A PDF is saved as a PDF only.
    EXPECT_EQ(QtUiServices::nameFilters({Type::pdf}), QStringList({QStringLiteral("PDF (*.pdf)")}));
}
