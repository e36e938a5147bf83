/*
 * Puts up Qt dialogs for choosing files and folders, confirming an action and printing a PDF, and
 * asks the desktop to show files and folders. No state is kept between calls: a dialog lives on
 * the stack and its answer is read once exec() returns. The file choosers share nameFilters, which
 * builds Qt filter strings from content types, and the folder choosers share askForFolder.
 * printPDF checks the data and the printer before showing the panel, then leaves the painting to
 * printDocument.
 */
#include "Quillmarsh/platform/QtUiServices.h"

#include "Quillmarsh/shell/LoadedPDF.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#ifdef QUILL_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

#include <algorithm>

namespace {

// Asked anew for each dialog, since the active window changes. Null when no window is active, and
// the dialog then has no parent.
QWidget* dialogParent() { return QApplication::activeWindow(); }

QStringList patterns(UiServices::ContentType type)
{
    using Type = UiServices::ContentType;
    switch (type) {
    case Type::image: {
        QStringList list;
        // The formats depend on the image plugins Qt finds at run time, so the list can differ
        // between machines. A format "png" becomes "*.png".
        for (const QByteArray& format : QImageReader::supportedImageFormats())
            list << QStringLiteral("*.") + QString::fromLatin1(format);
        return list;
    }
    case Type::commaSeparatedText: return {QStringLiteral("*.csv")};
    case Type::tabSeparatedText: return {QStringLiteral("*.tsv"), QStringLiteral("*.tab")};
    case Type::plainText: return {QStringLiteral("*.txt")};
    // Repeats the patterns of the three narrower text types, so combining it with one of them
    // gives duplicates that filter() removes.
    case Type::text:
        return {QStringLiteral("*.csv"), QStringLiteral("*.tsv"), QStringLiteral("*.tab"), QStringLiteral("*.txt")};
    case Type::pdf: return {QStringLiteral("*.pdf")};
    }
    return {};
}

QString typeName(UiServices::ContentType type)
{
    using Type = UiServices::ContentType;
    switch (type) {
    case Type::image: return QCoreApplication::translate("QtUiServices", "Images");
    case Type::commaSeparatedText: return QCoreApplication::translate("QtUiServices", "Comma-separated text");
    case Type::tabSeparatedText: return QCoreApplication::translate("QtUiServices", "Tab-separated text");
    case Type::plainText: return QCoreApplication::translate("QtUiServices", "Plain text");
    case Type::text: return QCoreApplication::translate("QtUiServices", "Text");
    case Type::pdf: return QCoreApplication::translate("QtUiServices", "PDF");
    }
    return {};
}

QString filter(const QString& name, QStringList list)
{
    // The list is a by-value copy, so the caller's stays as it was. Qt reads the patterns from the
    // parentheses, split by spaces, as in "Tab-separated text (*.tsv *.tab)".
    list.removeDuplicates();
    return name + QStringLiteral(" (") + list.join(u' ') + u')';
}

std::optional<QUrl> askForFolder(const QString& message, const QString& prompt, bool newFolders)
{
    QFileDialog dialog(dialogParent(), message);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The read-only model is what keeps the dialog from making folders.
    dialog.setOption(QFileDialog::ReadOnly, !newFolders);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    // first() needs an entry, so an accepted dialog without a selection is treated like a
    // cancelled one.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty())
        return std::nullopt;
    return dialog.selectedUrls().first();
}

} // namespace

QStringList QtUiServices::nameFilters(const QList<ContentType>& types)
{
    QStringList all;
    for (ContentType type : types)
        all << patterns(type);
    QStringList filters;
    // A single type needs no combined entry, since it would repeat its own.
    if (types.size() == 1) {
        filters << filter(typeName(types.first()), all);
    } else if (!types.isEmpty()) {
        // For comma- and tab-separated text this gives "Text (*.csv *.tsv *.tab)", then one entry
        // for each type, then "All files (*)". The combined entry leads because the dialog starts
        // on the first filter. If images are among the types, it is called Images.
        filters << filter(typeName(types.contains(ContentType::image) ? ContentType::image : ContentType::text), all);
        for (ContentType type : types)
            filters << filter(typeName(type), patterns(type));
    }
    // A document is saved as what it is; text may come under any name.
    if (!types.contains(ContentType::image) && !types.contains(ContentType::pdf))
        filters << QCoreApplication::translate("QtUiServices", "All files (*)");
    return filters;
}

QList<QUrl> QtUiServices::chooseFiles(const QList<ContentType>& types, bool several,
                                      const std::optional<QString>& message)
{
    QFileDialog dialog(dialogParent(), message.value_or(QString()));
    // Both modes accept existing files only; they differ in how many may be picked.
    dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilters(nameFilters(types));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedUrls();
}

std::optional<QUrl> QtUiServices::chooseFolder(const QString& message, const QString& prompt)
{
    return askForFolder(message, prompt, false);
}

std::optional<QUrl> QtUiServices::chooseSaveFolder(const QString& message)
{
    return askForFolder(message, QCoreApplication::translate("QtUiServices", "Save Here"), true);
}

std::optional<QUrl> QtUiServices::chooseSaveFile(const QString& proposedName, ContentType type)
{
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user type the name of a file that doesn't exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters({type}));
    // Added when the user types a name without an extension: with "lots.csv" proposed, "june" is
    // returned as "june.csv". A proposed name without an extension adds nothing.
    dialog.setDefaultSuffix(QFileInfo(proposedName).suffix());
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty())
        return std::nullopt;
    return dialog.selectedUrls().first();
}

bool QtUiServices::confirm(const QString& title, const QString& message, const QString& actionTitle)
{
    // The title is the heading; the title bar names the application.
    QMessageBox box(QMessageBox::Warning, QString(), title, QMessageBox::NoButton, dialogParent());
    box.setInformativeText(message);
    // Cancel first and default, so Return never destroys anything.
    QPushButton* cancel = box.addButton(QCoreApplication::translate("QtUiServices", "Cancel"), QMessageBox::RejectRole);
    QPushButton* action = box.addButton(actionTitle, QMessageBox::AcceptRole);
    box.setDefaultButton(cancel);
    // Escape and closing the box count as Cancel, so both return false.
    box.setEscapeButton(cancel);
    box.exec();
    // Compares the button itself, because exec() doesn't return a standard button code for buttons
    // added by hand.
    return box.clickedButton() == action;
}

bool QtUiServices::printDocument(const QByteArray& data, QPrinter& printer)
{
    // The document reference points into pdf, which therefore has to live until the last page is
    // rendered.
    LoadedPDF pdf(data);
    QPdfDocument& document = pdf.document;
    // Checked before the painter begins, so data that can't be printed starts no print job. A PDF
    // without pages also counts as a failure.
    if (!pdf.ready() || document.pageCount() < 1)
        return false;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Only the size of the printable area is taken, in printer pixels. The painter's origin is
    // already at that area's corner, so the rectangle starts at zero.
    const QRectF area(QPointF(0, 0), QSizeF(printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    // A Letter page at 1200 dpi would take half a gigabyte as one image.
    const double pixelsPerPointLimit = std::min(printer.resolution(), 600) / 72.0;
    for (int i = 0; i < document.pageCount(); ++i) {
        // begin() has already opened the first sheet, so a new one is asked for from the second
        // page on.
        if (i > 0)
            printer.newPage();
        const QSizeF page = document.pagePointSize(i);
        // A page without a size would make the scale divide by zero. It is skipped after
        // newPage(), so its sheet stays blank and later pages keep their places.
        if (page.isEmpty())
            continue;
        // A landscape page of 792×612 points on portrait paper is turned and measured as 612×792.
        // A square counts as portrait.
        const bool rotated = (page.width() > page.height()) != (area.width() > area.height());
        const QSizeF shown = rotated ? page.transposed() : page;
        // The smaller ratio makes both sides fit. For 612×792 points on 4800×6600 pixels the
        // ratios are 7.84 and 8.33; 7.84 gives 4800×6212, and centring leaves about 194 pixels
        // above and below.
        const double scale = std::min(area.width() / shown.width(), area.height() / shown.height());
        const QSizeF drawn = shown * scale;
        const QRectF target(area.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
        // Rendered in the page's own orientation, as the painter does the turning. At 1200 dpi the
        // limit of 600 / 72 = 8.33 pixels per point holds a 612×792 page to 5100×6600, and drawing
        // stretches it to the target.
        const QImage image = document.render(i, (page * std::min(scale, pixelsPerPointLimit)).toSize());

        // Paired with restore(), so one page's rotation doesn't carry over to the next.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (rotated) {
            painter.translate(target.center());
            painter.rotate(90);
            // After the quarter turn the x axis runs down the sheet, so width and height change
            // places, and the rectangle is centred on the moved origin.
            painter.drawImage(QRectF(-drawn.height() / 2, -drawn.width() / 2, drawn.height(), drawn.width()), image);
        } else {
            painter.drawImage(target, image);
        }
        painter.restore();
    }
    painter.end();
    return true;
}

void QtUiServices::printPDF(const QByteArray& data, const QString& jobTitle,
                            const std::function<void(const QString&)>& failure)
{
    // Checked before any panel opens, so the user isn't asked to choose a printer for data that
    // can't be read.
    if (!LoadedPDF(data).ready()) {
        failure(QCoreApplication::translate("QtUiServices", "The PDF couldn’t be made."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid()) {
        failure(QCoreApplication::translate("QtUiServices", "The print panel couldn’t open."));
        return;
    }
    printer.setDocName(jobTitle);
    QPrintDialog dialog(&printer, dialogParent());
    dialog.setWindowTitle(jobTitle);
    // Cancelling is an answer, not an error, so the failure callback isn't called.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // What the printer does with the job is the system's business.
    printDocument(data, printer);
}

void QtUiServices::reveal(const QUrl& location)
{
#ifdef QUILL_HAVE_DBUS
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{location.toString()} << QString();
    // Blocks for at most 5 seconds. An error or a timeout comes back as another message type and
    // falls through to the folder below.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return;
#endif
    // No file manager on the bus: open the folder that holds it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(location.toLocalFile()).absolutePath()));
}

void QtUiServices::openFolder(const QUrl& folder) { QDesktopServices::openUrl(folder); }
