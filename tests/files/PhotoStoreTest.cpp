/*
 * Imports images built in memory into a store on a temporary folder, then reads the stored JPEG
 * files back to check their size, orientation, colours, metadata and names. The tests also cover
 * thumbnails, export and the removal of unused files. Most read the stored file without applying
 * its orientation, so they see what was written. Two FileSystem subclasses make writing or
 * deleting fail and are handed to a second store on the same folder. That folder does not exist at
 * first, so a test must import something or create it before writing there directly.
 */
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/PhotoStore.h"
#include "QuillmarshKit/ledger/StoredForm.h"
#include "testsupport/KitTestSupport.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <set>

namespace {

// A failed write does not stop the test, which goes on with whatever bytes were produced. The
// buffer writes straight into bytes, which therefore has to outlive it.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// Left half red, right half blue, so a rotation shows in the pixels.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), width / 2, qRgb(255, 0, 0));
    return image;
}

// An APP1 Exif segment (big-endian TIFF, one entry: orientation) put right
// after the start-of-image marker.
QByteArray withOrientation(QByteArray jpeg, quint16 orientation)
{
    const char tiff[] = {'M', 'M', 0, 42, 0, 0, 0, 8,                       // header, IFD at 8
                         0, 1,                                              // one entry
                         0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, char(orientation), 0, 0, // orientation, SHORT, 1
                         0, 0, 0, 0};                                       // no next IFD
    QByteArray payload = QByteArray("Exif\0\0", 6) + QByteArray(tiff, sizeof tiff);
    // A JPEG segment length counts its own two bytes but not the marker: 6 + 26 payload bytes plus
    // 2 gives 34, written high byte first as 00 22.
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(payload);
    return jpeg.insert(2, segment);
}

// The marker codes of the segments before the image data.
std::set<int> jpegMarkers(const QByteArray& jpeg)
{
    std::set<int> markers;
    qsizetype pos = 2;
    // A segment needs four readable bytes, marker and length, so truncated data ends the walk
    // instead of being read past its end.
    while (pos + 4 <= jpeg.size() && quint8(jpeg[pos]) == 0xFF) {
        const int marker = quint8(jpeg[pos + 1]);
        // The compressed data after 0xDA is not made of segments with a length, so the walk cannot
        // go on.
        if (marker == 0xDA)
            break;
        markers.insert(marker);
        // The length includes its own two bytes, so adding two for the marker reaches the next
        // segment: a length of 34 moves pos by 36.
        pos += 2 + (quint8(jpeg[pos + 2]) << 8 | quint8(jpeg[pos + 3]));
    }
    return markers;
}

// A bitmap header that declares a size and carries no pixels.
QByteArray bitmapHeader(qint32 width, qint32 height)
{
    // 14 bytes of file header and 40 of info header. The declared file size and the pixel offset
    // are both 54, so the file ends where its pixels would begin.
    QByteArray bytes(54, '\0');
    // Bitmap fields are little-endian: 54 becomes 36 00 00 00 whatever the byte order of the
    // machine.
    const auto put32 = [&](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    bytes[26] = 1;  // planes
    bytes[28] = 24; // bits per pixel
    return bytes;
}

QImage stored(const PhotoStore& store, const QUuid& id)
{
    QImageReader reader(store.filePath(id));
    reader.setAutoTransform(false); // what is in the file, not what a viewer would make of it
    return reader.read();
}

// Hidden and system entries are included so that a leftover temporary file shows up too. A folder
// that does not exist gives an empty list.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// ASSERT_TRUE needs a void function and leaves only this helper, so after a failed open the
// calling test goes on. The parent folder must exist already.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fails every commit of an atomic write, as a full disk would.
class FailingCommit : public FileSystem
{
protected:
    ssize_t writeSome(int, std::span<const iovec>) const override
    {
        errno = ENOSPC;
        return -1;
    }
};

// Refuses to delete anything, as a read-only medium would.
class FailingRemove : public FileSystem
{
public:
    // Throws instead of returning a result: removeUnused is expected to absorb this, exportFiles
    // to let it through.
    void remove(const QString& path) const override { throw FileSystemError(path, QStringLiteral("refused")); }
};

// Members are built in the order declared, and each needs the one before it: folder uses temp,
// store uses folder. Every test gets its own fixture, and temp deletes its tree afterwards.
class PhotoStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir temp;
    QString folder = temp.filePath(QStringLiteral("Library/Photos"));
    PhotoStore store{QUrl::fromLocalFile(folder)};
};

// The caller sees the same unreadable error whatever the cause. The folder is checked after each
// case, so a refusal has to come before the store creates it.
TEST_F(PhotoStoreTest, RefusesBytesThatHoldNoImageWithoutTouchingTheDisk)
{
    const QByteArray jpeg = encoded(halves(64, 48), "jpeg");
    // The corrupt JPEG keeps its first four bytes, so it still begins like a real one. 10000 x
    // 10001 is 100,010,000 pixels, just over 100 million. The drawing is well-formed SVG and is
    // refused all the same.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("Lot 12, a pair of candlesticks\n")},
        {"corrupt JPEG", jpeg.first(4) + QByteArray(400, '\x5A')},
        {"declares 400 megapixels", bitmapHeader(20000, 20000)},
        {"declares just over 100 megapixels", bitmapHeader(10000, 10001)},
        // Small files that declare 14,000 x 14,000 pixels, refused before decoding.
        {"a 35-byte GIF", KitTest::testData("bomb-14000.gif")},
        {"a 630-byte JPEG", KitTest::testData("bomb-14000.jpg")},
        {"a 24 KB PNG", KitTest::testData("bomb-14000.png")},
        {"a drawing", QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                                 "<rect width='40' height='40' fill='red'/></svg>")},
    };
    for (const auto& c : cases) {
        try {
            store.importImage(c.bytes);
            ADD_FAILURE() << c.name << ": imported";
        } catch (const PhotoError& error) {
            EXPECT_EQ(error, PhotoError::unreadable()) << c.name;
        }
        EXPECT_FALSE(QFileInfo::exists(folder)) << c.name;
    }
}

// The longer side becomes the maximum and the other keeps the proportion: 4000 x 3000 at 2400
// gives 3000 * 2400 / 4000 = 1800. A side that would round to nothing is kept at 1: 1 x 5000 at
// 2400 would be 0.48 wide, and 2400 x 7 at 100 would be 0.29 high.
TEST_F(PhotoStoreTest, ScalesTheLongerSideDownAndNeverUp)
{
    const struct
    {
        QSize source;
        int maximum;
        QSize expected;
        const char* format;
    } cases[] = {
        {{4000, 3000}, 2400, {2400, 1800}, "jpeg"},
        {{1000, 800}, 2400, {1000, 800}, "png"},
        {{3000, 4000}, 320, {240, 320}, "png"},
        {{1, 5000}, 2400, {1, 2400}, "png"},
        {{2400, 7}, 100, {100, 1}, "bmp"},
        {{8000, 6000}, 2400, {2400, 1800}, "jpeg"}, // 48 megapixels, beyond Qt's default limit
    };
    for (const auto& c : cases) {
        const QUuid id = store.importImage(encoded(halves(c.source.width(), c.source.height()), c.format), c.maximum);
        EXPECT_EQ(stored(store, id).size(), c.expected) << c.source.width() << "x" << c.source.height();
    }
}

TEST_F(PhotoStoreTest, StoresTheImageUprightWithoutAnyMetadata)
{
    QImage source = halves(4000, 3000);
    source.setText(QStringLiteral("Description"), QStringLiteral("camera serial 1234"));
    source.setColorSpace(QColorSpace::AdobeRgb);
    const QByteArray jpeg = withOrientation(encoded(source, "jpeg"), 6);
    const std::set<int> sourceMarkers = jpegMarkers(jpeg);
    // Without this check the absences below could pass merely because the source had nothing to
    // strip.
    ASSERT_TRUE(sourceMarkers.count(0xE1) && sourceMarkers.count(0xE2) && sourceMarkers.count(0xFE))
        << "the source should carry Exif, a colour profile and a comment";

    // No maximum is given, so the default applies: 4000 x 3000 turns into 3000 x 4000 and is
    // scaled to 1800 x 2400.
    const QUuid id = store.importImage(jpeg);
    const QByteArray bytes = fileBytes(store.filePath(id));
    const std::set<int> markers = jpegMarkers(bytes);
    EXPECT_FALSE(markers.count(0xE1)) << "Exif";
    EXPECT_FALSE(markers.count(0xE2)) << "colour profile";
    EXPECT_FALSE(markers.count(0xFE)) << "comment";
    EXPECT_FALSE(bytes.contains("camera serial"));

    const QImage image = stored(store, id);
    ASSERT_EQ(image.size(), QSize(1800, 2400));
    // Turned a quarter clockwise: the red left half is now on top.
    const QColor top = image.pixelColor(900, 300), bottom = image.pixelColor(900, 2100);
    // The seam lies at row 1200 and both samples are 300 rows from an end, well away from it. The
    // margins leave room for JPEG loss.
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.blue(), 60);
    EXPECT_GT(bottom.blue(), 200);
    EXPECT_LT(bottom.red(), 60);
}

TEST_F(PhotoStoreTest, FlattensTransparencyOntoWhite)
{
    QImage source(40, 20, QImage::Format_ARGB32);
    // Qt::transparent is black with zero alpha, so merely dropping the alpha channel would give
    // black pixels instead of white.
    source.fill(Qt::transparent);
    const QUuid id = store.importImage(encoded(source, "png"));
    const QColor pixel = stored(store, id).pixelColor(20, 10);
    EXPECT_GT(pixel.red(), 245);
    EXPECT_GT(pixel.green(), 245);
    EXPECT_GT(pixel.blue(), 245);
}

TEST_F(PhotoStoreTest, EveryImportIsANewFileNamedByItsUuid)
{
    const QByteArray png = encoded(halves(30, 20), "png");
    // The same bytes imported twice give two ids and two files; equal content is not merged.
    const QUuid first = store.importImage(png);
    const QUuid second = store.importImage(png);
    EXPECT_NE(first, second);
    QStringList names = {Stored::uuidText(first) + ".jpg", Stored::uuidText(second) + ".jpg"};
    names.sort();
    EXPECT_EQ(entries(folder), names);
    EXPECT_EQ(store.fileURL(first), QUrl::fromLocalFile(folder + "/" + Stored::uuidText(first) + ".jpg"));
    EXPECT_TRUE(store.contains(first));
    EXPECT_FALSE(store.contains(QUuid::createUuid()));

    writeFile(temp.filePath("picked.png"), png);
    EXPECT_TRUE(store.contains(store.importFile(QUrl::fromLocalFile(temp.filePath("picked.png")))));
    // A missing source is a file error, not a PhotoError.
    EXPECT_THROW(store.importFile(QUrl::fromLocalFile(temp.filePath("gone.png"))), FileSystemError);
}

TEST_F(PhotoStoreTest, AFailedWriteLeavesNoFile)
{
    const FailingCommit fileSystem;
    const PhotoStore failing(QUrl::fromLocalFile(folder), fileSystem);
    EXPECT_THROW(failing.importImage(encoded(halves(30, 20), "png")), FileSystemError);
    // This holds whether or not the folder was created, since a missing one also lists as empty. A
    // partial or temporary file would fail it.
    EXPECT_EQ(entries(folder), QStringList());
}

TEST_F(PhotoStoreTest, ThumbnailsAreUprightAndBounded)
{
    // Import stores this upright at 300 x 400, so a bound of 100 gives 300 * 100 / 400 = 75 by
    // 100.
    const QUuid id = store.importImage(withOrientation(encoded(halves(400, 300), "jpeg"), 6));
    const std::optional<QImage> thumbnail = store.thumbnail(id, 100);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->size(), QSize(75, 100));
    EXPECT_FALSE(store.thumbnail(QUuid::createUuid(), 100));

    // Decoded at a smaller size, a file that is not upright still comes out
    // upright, its halves where they belong.
    const QUuid turned = QUuid::createUuid();
    // Written directly, bypassing import, so the file keeps its 400 x 300 pixels and its
    // orientation tag. The import above has already created the folder.
    writeFile(store.filePath(turned), withOrientation(encoded(halves(400, 300), "jpeg"), 6));
    const std::optional<QImage> upright = store.thumbnail(turned, 100);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->size(), QSize(75, 100));
    EXPECT_GT(upright->pixelColor(37, 10).red(), 200);  // the left half, turned to the top
    EXPECT_GT(upright->pixelColor(37, 90).blue(), 200);
    // Small enough already: taken as it is.
    EXPECT_EQ(store.thumbnail(id, 1000)->size(), QSize(300, 400));

    // A damaged file gives no thumbnail, the same answer as an unknown id, rather than an
    // exception.
    const QUuid broken = QUuid::createUuid();
    writeFile(store.filePath(broken), "not an image");
    EXPECT_FALSE(store.thumbnail(broken, 100));
}

TEST_F(PhotoStoreTest, ExportCopiesUnderTheGivenNamesAndListsTheMissing)
{
    const QUuid a = store.importImage(encoded(halves(30, 20), "png"));
    const QUuid b = store.importImage(encoded(halves(20, 30), "png"));
    const QUuid gone = QUuid::createUuid();
    const QString target = temp.filePath("Export/Photos");
    QDir().mkpath(target);
    writeFile(target + "/27_3.jpg", "an older export");

    const QList<PhotoFile> photos = {
        {a, "27_1.jpg"}, {gone, "27_2.jpg"}, {a, "27_3.jpg"}, {b, "27_1.jpg"},
    };
    // Three copies are counted though two files remain: b comes last under 27_1.jpg and replaces
    // the first copy of a. The missing photo is reported with its intended name and does not stop
    // the others.
    const PhotoExport result = store.exportFiles(photos, QUrl::fromLocalFile(target));
    EXPECT_EQ(result, (PhotoExport{3, {{gone, "27_2.jpg"}}}));
    EXPECT_EQ(fileBytes(target + "/27_1.jpg"), fileBytes(store.filePath(b)));
    EXPECT_EQ(fileBytes(target + "/27_3.jpg"), fileBytes(store.filePath(a)));
    EXPECT_EQ(entries(target), QStringList({"27_1.jpg", "27_3.jpg"}));

    // The target names exist by now, so replacing them needs a delete, and a refused delete makes
    // the export throw.
    const FailingRemove fileSystem;
    EXPECT_THROW(PhotoStore(QUrl::fromLocalFile(folder), fileSystem).exportFiles(photos, QUrl::fromLocalFile(target)),
                 FileSystemError);
}

TEST_F(PhotoStoreTest, RemovesOnlyUnusedFilesNamedByUuid)
{
    QDir().mkpath(folder);
    const QUuid used = QUuid::createUuid();
    const QUuid usedLower = QUuid::createUuid();
    const QString unusedUpper = Stored::uuidText(QUuid::createUuid());
    const QString unusedLower = Stored::uuidText(QUuid::createUuid()).toLower();
    const QString unusedHidden = Stored::uuidText(QUuid::createUuid());
    // A file can be removed when its name is a bare UUID in either case followed by .jpg in any
    // case. Braces, a leading dot, .jpeg or a further extension put it out of reach, used or not.
    const struct
    {
        QString name;
        bool stays;
    } files[] = {
        {Stored::uuidText(used) + ".jpg", true},
        {Stored::uuidText(usedLower).toLower() + ".jpg", true}, // in use whatever the case of its name
        {unusedUpper + ".jpg", false},
        {unusedLower + ".JPG", false},
        {unusedHidden + ".Jpg", false},
        {"notes.txt", true},
        {"cover.jpg", true},
        {unusedUpper + ".jpeg", true},
        {unusedUpper + ".jpg.txt", true},
        {"{" + unusedUpper + "}.jpg", true},
        {"." + unusedUpper + ".jpg", true},
    };
    for (const auto& f : files)
        writeFile(folder + "/" + f.name, "x");
    QDir().mkpath(folder + "/" + unusedUpper.toLower() + ".jpg"); // a sub-folder, never entered or removed
    writeFile(folder + "/" + unusedUpper.toLower() + ".jpg/" + unusedUpper + ".jpg", "x");

    // Has to run before the real removal, while all five files with matching names are still
    // there. With an empty set they are all unused, yet refused deletions are neither counted nor
    // thrown.
    const FailingRemove refusing;
    EXPECT_EQ(PhotoStore(QUrl::fromLocalFile(folder), refusing).removeUnused({}), 0);
    EXPECT_EQ(store.removeUnused({used, usedLower}), 3);
    for (const auto& f : files)
        EXPECT_EQ(QFileInfo::exists(folder + "/" + f.name), f.stays) << f.name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + unusedUpper.toLower() + ".jpg/" + unusedUpper + ".jpg"));

    EXPECT_EQ(PhotoStore(QUrl::fromLocalFile(temp.filePath("nowhere"))).removeUnused({}), 0);
}

} // namespace
