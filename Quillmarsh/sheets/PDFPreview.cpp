#include "Quillmarsh/sheets/PDFPreview.h"

#include "Quillmarsh/shell/LoadedPDF.h"

#include <QPdfDocument>

PDFPreview::PDFPreview(QWidget* parent)
    : QPdfView(parent)
{
    setPageMode(PageMode::MultiPage);
    setZoomMode(ZoomMode::FitToWidth);
    setAccessibleName(tr("PDF preview"));
    // The pages stand on a darker ground, as a document viewer shows them.
    setBackgroundRole(QPalette::Mid);
    viewport()->setBackgroundRole(QPalette::Mid);
    setPageSpacing(12);
    setDocumentMargins(QMargins(16, 16, 16, 16));
}

PDFPreview::~PDFPreview()
{
    // The view lets go of the document before it goes.
    setDocument(nullptr);
}

void PDFPreview::setData(const QByteArray& data)
{
    if (m_loaded && m_loaded->ready() && m_loaded->bytes == data)
        return;
    auto loaded = std::make_unique<LoadedPDF>(data);
    setDocument(loaded->ready() ? &loaded->document : nullptr);
    m_loaded = std::move(loaded);
}

QPdfDocument* PDFPreview::shownDocument() const { return document(); }
