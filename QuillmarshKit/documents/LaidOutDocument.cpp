/*
 * Carries a finished layout into PDF bytes, running the watermark and footer step on each page,
 * and fills the gaps in a caller's format before layout starts.
 */
#include "QuillmarshKit/documents/LaidOutDocument.h"

#include "AppNames.h"
#include "QuillmarshKit/documents/Documents.h"

PDFDoc::PageEnd LaidOutDocument::pageEnd() const
{
    // Copies are captured, so the returned function still works once this document is gone.
    return [footer = footer, pageLabel = pageLabel, watermark = watermark](QPainter& painter, int page, int count) {
        Documents::finishPage(painter, page, count, footer, pageLabel, watermark);
    };
}

QByteArray LaidOutDocument::render() const
{
    return doc.render(title, AppNames::displayName(), pageEnd());
}

PDFFormat completedFormat(const PDFFormat& format, const QString& currencyCode)
{
    if (format.money && format.date)
        return format;
    const PDFFormat standard = PDFFormat::standard(currencyCode, format.locale);
    return {format.money ? format.money : standard.money, format.date ? format.date : standard.date, format.locale};
}
