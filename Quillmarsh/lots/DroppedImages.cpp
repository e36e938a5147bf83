/*
 * Handles a drag in stages, so that the disk is read last. accepts() answers while the drag
 * hovers, of() takes the paths or the data at the drop, and read() loads the files. Both accepts()
 * and of() look for files first, then image formats, then a decoded image. A drag that was
 * accepted can still give an empty result, as accepts() doesn't fetch the data.
 */
#include "Quillmarsh/lots/DroppedImages.h"

#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

namespace {

bool isImageType(const QMimeType& type) { return type.isValid() && type.name().startsWith(u"image/"); }

bool isImageFile(const QString& path)
{
    // By name: a drag over the strip must not wait for the disk.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (isImageType(type))
        return true;
    // A type may be named outside image/ and still derive from one within it.
    for (const QString& parent : type.allAncestors())
        if (parent.startsWith(u"image/"))
            return true;
    return false;
}

} // namespace

bool DroppedImages::accepts(const QMimeData& mime)
{
    for (const QUrl& url : mime.urls())
        if (url.isLocalFile() && isImageFile(url.toLocalFile()))
            return true;
    for (const QString& format : mime.formats())
        if (format.startsWith(u"image/"))
            return true;
    return mime.hasImage();
}

DroppedImages DroppedImages::of(const QMimeData& mime)
{
    DroppedImages images;
    for (const QUrl& url : mime.urls())
        if (url.isLocalFile() && isImageFile(url.toLocalFile()))
            images.files << url.toLocalFile();
    // Files win over data: of two photos and a text file, the two paths are kept and any image
    // data in the same drag is ignored.
    if (!images.files.isEmpty())
        return images;

    // The same image may come in several formats; the first one serves.
    for (const QString& format : mime.formats())
        if (format.startsWith(u"image/")) {
            const QByteArray bytes = mime.data(format);
            // A format can be offered and yet deliver nothing; the next one is tried then.
            if (!bytes.isEmpty()) {
                images.data << bytes;
                return images;
            }
        }
    // An image handed over within this program, decoded already.
    if (mime.hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime.imageData());
        QByteArray png;
        QBuffer buffer(&png);
        // A null image or a failed encoding leaves `data` empty, so isEmpty() holds for the
        // caller.
        if (!image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
            images.data << png;
    }
    return images;
}

QList<QByteArray> DroppedImages::read() const
{
    QList<QByteArray> bytes;
    for (const QString& path : files) {
        try {
            bytes << readRegularFile(path);
        } catch (const FileSystemError&) {
            // Keeps the place: if the second of three files fails, the result still has three
            // entries and the third stays third.
            bytes << QByteArray();
        }
    }
    return bytes + data;
}
