#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>

// A PDF document read from bytes, kept with the bytes and the device it
// reads them from, which live as long as it does: for showing and printing.
struct LoadedPDF
{
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QPdfDocument document;

    explicit LoadedPDF(const QByteArray& data);
    // The bytes are a PDF the document could open.
    bool ready() const { return document.status() == QPdfDocument::Status::Ready; }
};
