#pragma once

#include "QuillmarshKit/documents/PDFDoc.h"
#include "QuillmarshKit/documents/PDFFormat.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A document after layout and before rendering: its pages of drawing
// operations and what every page end and the PDF information need.
struct LaidOutDocument
{
    PDFDoc doc;
    QString title;
    QString footer;
    QString pageLabel;                 // %1 the page, %2 the page count
    std::optional<QString> watermark;  // drawn over every page when set

    // Watermark and footer, the step run at the end of every page.
    PDFDoc::PageEnd pageEnd() const;
    // The PDF bytes, with the product as creator; empty when no PDF could be made.
    QByteArray render() const;
};

// The format with any missing function filled in with the standard one for
// the currency in the format's locale, so that laying out never calls an
// empty function.
PDFFormat completedFormat(const PDFFormat& format, const QString& currencyCode);
