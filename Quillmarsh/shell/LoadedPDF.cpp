/*
 * Opens a read-only buffer over the stored bytes and loads the document through it.
 */
#include "Quillmarsh/shell/LoadedPDF.h"

LoadedPDF::LoadedPDF(const QByteArray& data)
    : bytes(data)
{
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
}
