/*
 * Puts a finished PDF in a dialog with its title and buttons to print, save or close. The sheet
 * keeps the item it is given, hands its bytes to the preview once, and passes the same item to
 * PaymentActions for printing and saving, so the preview and both actions work from the same data.
 */
#include "Quillmarsh/sheets/PDFSheet.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/sheets/PDFPreview.h"
#include "Quillmarsh/shell/SheetParts.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

PDFSheet::PDFSheet(PDFItem item, ModelState& model, QWidget* parent)
    : QDialog(parent)
    , m_item(std::move(item))
    , m_model(model)
{
    // Read from m_item, since item was moved from above.
    setWindowTitle(m_item.title);
    setMinimumSize(760, 640);
    resize(860, 760);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 12);
    // The model has worded the title already.
    m_title = new StyledText(m_item.title, Style::font(Style::TextStyle::headline));
    m_title->setMaxLines(1);
    bar->addWidget(m_title, 1, Qt::AlignVCenter);
    // Both handlers use m_model by reference when clicked, so the model has to outlive the sheet.
    m_print = SheetParts::plainButton(tr("Print…"), [this] { PaymentActions(m_model).printPDF(m_item); });
    m_save = SheetParts::plainButton(tr("Save PDF…"), [this] { PaymentActions(m_model).savePDF(m_item); });
    m_done = SheetParts::defaultButton(tr("Done"), [this] { accept(); });
    bar->addWidget(m_print);
    bar->addWidget(m_save);
    bar->addWidget(m_done);
    column->addLayout(bar);
    column->addWidget(SheetParts::divider());

    m_preview = new PDFPreview;
    m_preview->setData(m_item.data);
    // The document's bytes are fixed: a change to the library leaves it as it is.
    column->addWidget(m_preview, 1);
}
