/*
 * Loads PDF bytes from memory and copies out what tests compare, so the result outlives the
 * document.
 */
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A rendered PDF read back the way a viewer would read it.
struct ReadBack
{
    QPdfDocument::Status status = QPdfDocument::Status::Null;
    int pageCount = 0;
    // In points, one entry a page, in step with pageTexts.
    QList<QSizeF> pageSizes;
    QStringList pageTexts;
    QString title;
    QString creator;
};

inline ReadBack readBack(QByteArray bytes)
{
    ReadBack result;
    // The buffer is declared before the document that reads from it, and so is destroyed after it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    result.status = pdf.status();
    result.pageCount = pdf.pageCount();
    // A failed load has no pages, which leaves both lists empty and the status to tell why.
    for (int i = 0; i < pdf.pageCount(); ++i) {
        result.pageSizes.append(pdf.pagePointSize(i));
        result.pageTexts.append(pdf.getAllText(i).text());
    }
    result.title = pdf.metaData(QPdfDocument::MetaDataField::Title).toString();
    result.creator = pdf.metaData(QPdfDocument::MetaDataField::Creator).toString();
    return result;
}
