/*
 * Checks the sheet that shows a finished PDF, mostly with a real statement made from a filled
 * library. The helpers sell ninety lots for one consignor, let PaymentActions put the PDFItem into
 * the model's sheet slot and open a PDFSheet on a copy of it. The tests then press the sheet's
 * buttons or feed its preview new bytes, and compare with what the fake services in the rig
 * recorded. An Untouched snapshot taken just before an action shows whether the action changed the
 * books. Page counts come from a second, independent load of the same bytes.
 */
#include "testsupport/widgets/SheetTestSupport.h"

#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/platform/QtUiServices.h"
#include "Quillmarsh/sheets/PDFPreview.h"
#include "Quillmarsh/sheets/PDFSheet.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPushButton>
#include <QScrollBar>

namespace {

// A consignor with enough lots for a statement of several pages, shown as
// the model shows it.
PDFItem statement(AppRig& rig)
{
    // The slash in the name is deliberate: the title keeps it, but the file name proposed on
    // saving must turn it into a dash.
    const QUuid sale = rig.books().sale(QStringLiteral("Spring 3/4"), at(2026, 3, 4)).id;
    const QUuid ann = rig.books().consignor(QStringLiteral("Ann Lee"), QStringLiteral("C-7")).id;
    // Prices run from 101 to 190, one lot per number, so no two lines of the statement are alike.
    for (int n = 1; n <= 90; ++n)
        rig.books().lot(sale, QString::number(n), LotStatus::sold, Decimal(100 + n), ann,
                        [n](Lot& lot) { lot.title = QStringLiteral("Walnut side table no. %1").arg(n); });
    // showStatement() leaves its result in the model's sheet slot. std::get throws if anything
    // other than a PDFItem is there, so a failed statement stops the test here. The item is
    // returned by value and stays the same when the slot is filled again later.
    PaymentActions(*rig.model).showStatement(ann, sale);
    return std::get<PDFItem>(rig.model->sheet()->value);
}

// The sheet on screen with that statement.
struct OpenStatement
{
    // Members are built in the order written, and that order matters: make() has to run before
    // statement(), which dereferences rig.model, and the sheet needs both the item and the model.
    // Destruction runs backwards, so the sheet goes before the model and rig it uses.
    AppRig rig;
    AppModel& model = rig.make();
    PDFItem item = statement(rig);
    PDFSheet sheet{item, model};
    bool shown = present(sheet);
};

// Counts pages without the preview's help, as a yardstick for it. Bytes that don't load give 0.
int pagesOf(const QByteArray& data)
{
    // The buffer is declared before the document so that it is destroyed after it; QPdfDocument
    // reads from the device it was given and doesn't own it.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.status() == QPdfDocument::Status::Ready ? document.pageCount() : 0;
}

} // namespace

class PDFSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void showsARealStatement();
    void identicalBytesKeepThePlace();
    void printAndSaveLeaveItOpen();
    void bytesThatAreNoPdf();
    void doneAndEscapeChangeNothing();
    void textsAreInTheTable();
};

void PDFSheetTest::showsARealStatement()
{
    OpenStatement open;
    // The names are references to the members of open, not copies, so the sheet under test and its
    // model are the very ones on screen.
    auto& [rig, model, item, sheet, shown] = open;
    QVERIFY(shown);

    QCOMPARE(sheet.titleText()->text(), QStringLiteral("Statement · Ann Lee · Spring 3/4"));
    PDFPreview* preview = sheet.preview();
    QVERIFY(preview->shownDocument());
    const int pages = pagesOf(item.data);
    // At least three pages are needed for the scrolling checks to mean anything; the actual count
    // is printed on failure.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QCOMPARE(preview->shownDocument()->pageCount(), pages);
    QCOMPARE(preview->pageMode(), QPdfView::PageMode::MultiPage);
    QCOMPARE(preview->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    QCOMPARE(preview->accessibleName(), QStringLiteral("PDF preview"));
    // Pages one under another: there is a long way to scroll.
    QVERIFY(preview->verticalScrollBar()->maximum() > preview->viewport()->height());

    // The title, then the three buttons in order; "Done" answers Return.
    QCOMPARE(sheet.printButton()->text(), QStringLiteral("Print…"));
    QCOMPARE(sheet.saveButton()->text(), QStringLiteral("Save PDF…"));
    QCOMPARE(sheet.doneButton()->text(), QStringLiteral("Done"));
    QVERIFY(sheet.titleText()->x() < sheet.printButton()->x());
    QVERIFY(sheet.printButton()->x() < sheet.saveButton()->x());
    QVERIFY(sheet.saveButton()->x() < sheet.doneButton()->x());
    QVERIFY(sheet.doneButton()->isDefault());
    QVERIFY(sheet.width() >= 760 && sheet.height() >= 640);
}

void PDFSheetTest::identicalBytesKeepThePlace()
{
    OpenStatement open;
    auto& [rig, model, item, sheet, shown] = open;
    QVERIFY(shown);
    PDFPreview* preview = sheet.preview();
    QPdfDocument* document = preview->shownDocument();

    // Zoomed in and scrolled down to the third page.
    preview->setZoomMode(QPdfView::ZoomMode::Custom);
    preview->setZoomFactor(1.6);
    QScrollBar* scroll = preview->verticalScrollBar();
    // The scroll range can follow the new zoom only after some events, so this waits for it; with
    // a maximum of 0 the place below would be 0 and prove nothing.
    QTRY_VERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum() * 2 / 3);
    const int place = scroll->value();

    // The library changes behind the sheet: drawn again, nothing moves.
    model.mutate(QStringLiteral("New Sale"), [](Library& library) { library.sales.append(Sale{}); });
    QCoreApplication::processEvents();
    preview->setData(item.data);
    QCOMPARE(scroll->value(), place);
    QCOMPARE(preview->zoomFactor(), 1.6);
    QVERIFY(preview->shownDocument() == document);

    // Other bytes are another document.
    model.mutate(QStringLiteral("Record Payment"), [&](Library& library) {
        library.payments.append(Payment{.consignorID = library.consignors.front().id,
                                        .saleID = library.sales.front().id, .amount = Decimal(40)});
    });
    PaymentActions(model).showStatement(model.library().consignors.front().id, model.library().sales.front().id);
    const QByteArray other = std::get<PDFItem>(model.sheet()->value).data;
    // Guards the checks after it: with equal bytes they would pass without any document having
    // been replaced.
    QVERIFY(other != item.data);
    preview->setData(other);
    QVERIFY(preview->shownDocument());
    QCOMPARE(preview->shownDocument()->pageCount(), pagesOf(other));
}

void PDFSheetTest::printAndSaveLeaveItOpen()
{
    OpenStatement open;
    auto& [rig, model, item, sheet, shown] = open;
    QVERIFY(shown);
    // Taken after the statement was made and shown, so it covers printing and saving alone.
    const Untouched before{rig};

    sheet.printButton()->click();
    // The rig's fake service only records the job, so the bytes and title can be compared without
    // a printer.
    QCOMPARE(rig.ui.printed.size(), 1);
    QCOMPARE(rig.ui.printed[0].data, item.data);
    QCOMPARE(rig.ui.printed[0].jobTitle, item.title);
    QVERIFY(sheet.isVisible());

    const QString target = rig.root.filePath(QStringLiteral("statement.pdf"));
    // The fake save panel answers with this file, so it has to be set before the click.
    rig.ui.saveFile = QUrl::fromLocalFile(target);
    sheet.saveButton()->click();
    // "Spring 3/4" becomes "Spring 3-4" here, because a slash would be read as a folder separator.
    QCOMPARE(rig.ui.proposedNames, QList<QString>({"Statement · Ann Lee · Spring 3-4.pdf"}));
    QCOMPARE(AppRig::readFile(target), item.data);
    QCOMPARE(pagesOf(AppRig::readFile(target)), sheet.preview()->shownDocument()->pageCount());
    QCOMPARE(model.toast(), std::optional<QString>("PDF saved"));
    QVERIFY(!model.problem());
    QVERIFY(sheet.isVisible());
    QVERIFY(before.stillSo());
}

void PDFSheetTest::bytesThatAreNoPdf()
{
    AppRig rig;
    AppModel& model = rig.make();
    // The bytes are HTML, so no page can be loaded from them, yet the sheet must still open.
    const PDFItem item = PDFItem::make(QStringLiteral("Statement · Broken"), "<html>not a document</html>");
    PDFSheet sheet(item, model);
    QVERIFY(present(sheet));
    QVERIFY(!sheet.preview()->shownDocument());

    // Save still writes the bytes as they are.
    const QString target = rig.root.filePath(QStringLiteral("broken.pdf"));
    rig.ui.saveFile = QUrl::fromLocalFile(target);
    sheet.saveButton()->click();
    QCOMPARE(AppRig::readFile(target), item.data);
    QCOMPARE(model.toast(), std::optional<QString>("PDF saved"));

    // Print, through the real printing service, says the document can't be made.
    QtUiServices panels;
    AppEnvironment environment = rig.environment();
    environment.ui = &panels;
    AppModel printing(environment);
    PDFSheet printed(item, printing);
    QVERIFY(present(printed));
    printed.printButton()->click();
    // The problem is reported on the model this second sheet was given, and the sheet stays open
    // after it.
    QCOMPARE(printing.problem(), std::optional<QString>("The PDF couldn’t be made."));
    QVERIFY(printed.isVisible());
}

void PDFSheetTest::doneAndEscapeChangeNothing()
{
    AppRig rig;
    AppModel& model = rig.make();
    const PDFItem item = statement(rig);
    // Preparing the statement fills the library, so the snapshot has to wait until after that.
    const Untouched before{rig};
    PDFSheet escapedSheet(item, model);
    QVERIFY(present(escapedSheet));
    QVERIFY(escaped(escapedSheet));

    PDFSheet done(item, model);
    QVERIFY(present(done));
    // The key goes to the dialog itself, not to a button, so it closes only if "Done" is the
    // default button.
    QTest::keyClick(&done, Qt::Key_Return);
    QVERIFY(!done.isVisible());
    QCOMPARE(done.result(), int(QDialog::Accepted));
    QVERIFY(before.stillSo());
    QVERIFY(!model.toast());
}

void PDFSheetTest::textsAreInTheTable()
{
    AppRig rig;
    AppModel& model = rig.make();
    const PDFItem item = statement(rig);
    // The lambda runs the sheet through a successful save, so that the toast's text is asked for
    // as well as the labels. An empty list means the table has them all.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [&] {
        PDFSheet sheet(item, model);
        rig.ui.saveFile = QUrl::fromLocalFile(rig.root.filePath(QStringLiteral("t.pdf")));
        sheet.saveButton()->click();
    });
    QCOMPARE(missing, QStringList());
}

SCREENS_TEST_MAIN(PDFSheetTest)
#include "tst_pdfsheet.moc"
