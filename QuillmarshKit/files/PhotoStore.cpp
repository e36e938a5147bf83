#include "QuillmarshKit/files/PhotoStore.h"

#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// Anything larger is treated as unreadable rather than decoded: no camera
// makes such photos, and a file of a few bytes can declare them (a 35-byte
// GIF of 14,000 x 14,000 pixels would take 800 MB and give a blank photo).
constexpr qint64 largestPixelCount = 100'000'000;
// Qt's default allocation limit (128 MB) refuses ordinary 48-megapixel
// photos; a decoded image may take what the largest photo takes at eight
// bytes a pixel, so that a source that declares no size stays bounded too.
constexpr int allocationLimitMegabytes = int(largestPixelCount * 8 / (1024 * 1024));
constexpr int jpegQuality = 88;

// `size` scaled so that its longer side is `longSide`, the aspect ratio kept
// and neither side below one pixel (a 1 x 10000 strip stays 1 pixel wide).
QSize withLongerSide(QSize size, int longSide)
{
    const qint64 longer = std::max(size.width(), size.height());
    const auto scaled = [&](int side) {
        return int(std::max<qint64>(1, (qint64(side) * longSide + longer / 2) / longer));
    };
    return size.width() >= size.height() ? QSize(longSide, scaled(size.height()))
                                         : QSize(scaled(size.width()), longSide);
}

// The first image of the source, upright, its longer side at most
// `maximumPixelSize` and never enlarged; a null image when none can be made.
QImage readUpright(QImageReader& reader, int maximumPixelSize)
{
    QImageReader::setAllocationLimit(allocationLimitMegabytes);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    // A drawing is rasterised at whatever size it declares and may pull in
    // other files; it is no photo.
    const QByteArray format = reader.format();
    if (format == "svg" || format == "svgz")
        return {};
    const QSize declared = reader.size(); // before any rotation
    if (declared.isValid() && qint64(declared.width()) * declared.height() > largestPixelCount)
        return {};

    QImage image = reader.read();
    if (image.isNull() || qint64(image.width()) * image.height() > largestPixelCount)
        return {};
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);

    // Rotation swaps the sides but keeps the longer one, so the decoded size
    // serves where the source declared none.
    const int longer = std::max({image.width(), image.height(), 1});
    const int target = std::min(longer, std::max(1, maximumPixelSize));
    if (target != longer)
        image = image.scaled(withLongerSide(image.size(), target), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The pixels alone, in sRGB, opaque: Qt's JPEG writer would otherwise carry
// the image's text keys and colour profile into the file, and transparent
// pixels would turn black.
QImage strippedForJpeg(QImage image)
{
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);

    QImage clean(image.size(), QImage::Format_RGB32);
    if (image.hasAlphaChannel()) {
        clean.fill(Qt::white);
        QPainter painter(&clean);
        painter.drawImage(0, 0, image);
    } else {
        const qsizetype lineBytes = qsizetype(image.width()) * 4;
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(clean.scanLine(y), image.constScanLine(y), size_t(lineBytes));
    }
    return clean;
}

QByteArray encodeJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw PhotoError::writeFailed();
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(image) || bytes.isEmpty())
        throw PhotoError::writeFailed();
    return bytes;
}

} // namespace

QString PhotoStore::fileName(const QUuid& photoID) { return Stored::uuidText(photoID) + QStringLiteral(".jpg"); }

const char* PhotoError::what() const noexcept
{
    return m_case == Case::unreadable ? "PhotoError::unreadable" : "PhotoError::writeFailed";
}

PhotoStore::PhotoStore(QUrl folder, const FileSystem& fileSystem)
    : m_folder(std::move(folder)), m_fileSystem(&fileSystem)
{
}

QUrl PhotoStore::temporaryFolder()
{
    return QUrl::fromLocalFile(QDir::tempPath() + QStringLiteral("/Quillmarsh-Photos"));
}

QUrl PhotoStore::fileURL(const QUuid& photoID) const { return QUrl::fromLocalFile(filePath(photoID)); }

QString PhotoStore::filePath(const QUuid& photoID) const
{
    return m_folder.toLocalFile() + u'/' + fileName(photoID);
}

bool PhotoStore::contains(const QUuid& photoID) const { return QFileInfo(filePath(photoID)).isFile(); }

QUuid PhotoStore::importImage(QByteArrayView bytes, int maximumPixelSize) const
{
    if (bytes.isEmpty())
        throw PhotoError::unreadable();
    QByteArray data = bytes.toByteArray();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage image = readUpright(reader, maximumPixelSize);
    if (image.isNull())
        throw PhotoError::unreadable();

    // Encoded before anything touches the disk, so a failed encoding leaves
    // neither file nor folder.
    const QByteArray jpeg = encodeJpeg(strippedForJpeg(image));
    m_fileSystem->makeFolder(m_folder.toLocalFile(), FileAccess::userOnly);
    const QUuid photoID = QUuid::createUuid();
    m_fileSystem->writeAtomically(filePath(photoID), jpeg, FileAccess::userOnly);
    return photoID;
}

QUuid PhotoStore::importFile(const QUrl& file) const
{
    return importImage(m_fileSystem->readAll(file.toLocalFile()), maxPixel);
}

std::optional<QImage> PhotoStore::thumbnail(const QUuid& photoID, int maximumPixelSize) const
{
    QImageReader reader(filePath(photoID));
    // Decoded at about the thumbnail's size where the format can (JPEG
    // scales while decoding), rather than whole and then scaled: a stored
    // photo is up to 2,400 pixels, a thumbnail a few hundred. Rotation keeps
    // the longer side, so the size as stored serves.
    const QSize declared = reader.size();
    const int target = std::max(1, maximumPixelSize);
    if (declared.isValid() && std::max(declared.width(), declared.height()) > target)
        reader.setScaledSize(withLongerSide(declared, target));
    QImage image = readUpright(reader, maximumPixelSize);
    if (image.isNull())
        return std::nullopt;
    return image;
}

PhotoExport PhotoStore::exportFiles(const QList<PhotoFile>& photos, const QUrl& targetFolder) const
{
    const QString target = targetFolder.toLocalFile();
    m_fileSystem->makeFolder(target, FileAccess::standard);
    PhotoExport result;
    for (const PhotoFile& photo : photos) {
        if (!contains(photo.photoID)) {
            result.missing.append(photo);
            continue;
        }
        const QString destination = target + u'/' + photo.fileName;
        if (m_fileSystem->anythingAt(destination))
            m_fileSystem->remove(destination);
        m_fileSystem->copy(filePath(photo.photoID), destination, FileAccess::standard);
        ++result.copied;
    }
    return result;
}

int PhotoStore::removeUnused(const QSet<QUuid>& keep) const
{
    int removed = 0;
    // Unsorted and hidden entries included; sub-folders are not listed.
    QDirIterator entries(m_folder.toLocalFile(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot < 0 || name.sliced(dot + 1).toLower() != u"jpg")
            continue;
        const std::optional<QUuid> photoID = Stored::uuidFromText(name.first(dot).toStdString());
        if (!photoID || keep.contains(*photoID))
            continue;
        try {
            m_fileSystem->remove(entries.filePath());
            ++removed;
        } catch (const FileSystemError&) {
            // Left for the next start-up.
        }
    }
    return removed;
}
