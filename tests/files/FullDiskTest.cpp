// Every write of the file layer on a disk that is really full: each fails
// whole with the system's reason and leaves what was there before, byte for
// byte, and no temporary file. Small files are the hard case: their bytes
// wait in a buffer until the final flush.

#include "QuillmarshKit/files/Backup.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/LibraryFile.h"
#include "QuillmarshKit/files/PhotoStore.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/SamplePhoto.h"
#include "testsupport/SmallDisk.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

namespace {

const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

// A library of a small house: a few kilobytes of JSON.
Library smallLibrary(const QList<QUuid>& photos = {})
{
    Library library;
    library.house.name = QStringLiteral("Marsh & Sons");
    for (int n = 1; n <= 8; ++n) {
        Lot lot;
        lot.lotNumber = QString::number(n);
        lot.title = QStringLiteral("Lot %1, a pair of candlesticks").arg(n);
        if (n == 1)
            lot.photos = photos;
        library.lots.append(lot);
    }
    return library;
}

// Every file under the folder with its size and a digest of its bytes, the
// disk's filler left out.
std::map<std::string, std::string> snapshot(const QString& folder)
{
    std::map<std::string, std::string> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName() == QStringLiteral(".filler"))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        files[QDir(folder).relativeFilePath(path).toStdString()] = std::to_string(bytes.size()) + " bytes "
            + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12).toStdString();
    }
    return files;
}

class FullDiskTest : public ::testing::Test
{
protected:
    SmallDisk disk{512 * 1024};

    void SetUp() override
    {
        if (!disk.isMounted())
            GTEST_SKIP() << disk.whyNot().toStdString();
    }

    QString at(const QString& relative) const { return disk.filePath(relative); }
    QUrl urlAt(const QString& relative) const { return QUrl::fromLocalFile(at(relative)); }
};

TEST_F(FullDiskTest, EveryWriteFailsWholeAndKeepsWhatWasThere)
{
    const LibraryFile live(urlAt(QStringLiteral("Quillmarsh/library.json")));
    const PhotoStore store(urlAt(QStringLiteral("Quillmarsh/Photos")));
    const QUuid photo = store.importImage(samplePhotoJpeg());
    const Library library = smallLibrary({photo});
    live.save(library);
    ASSERT_LT(QFileInfo(live.path()).size(), 16 * 1024);
    FileSystem::platform().makeFolder(at(QStringLiteral("Export")), FileAccess::standard);
    FileSystem::platform().writeAtomically(at(QStringLiteral("Export/Catalog.csv")), "Lot,Title\r\n1,Old\r\n",
                                           FileAccess::standard);

    Library changed = library;
    changed.house.name = QStringLiteral("Marsh & Daughters");
    const Instant day = Instant::fromDateTime(QDateTime(QDate(2026, 3, 7), QTime(12, 0), Qt::UTC));

    const struct
    {
        const char* name;
        std::function<void()> write;
    } cases[] = {
        {"library save", [&] { live.save(changed); }},
        {"backup", [&] { Backup::write(changed, store, urlAt(QStringLiteral("Drive")), QStringLiteral("Backup")); }},
        {"daily copy", [&] { Backup::dailyCopy(live.url(), live.backupsFolder(), 14, day); }},
        {"photo import", [&] { store.importImage(samplePhotoJpeg()); }},
        {"photo export",
         [&] { store.exportFiles({PhotoFile{photo, QStringLiteral("1_1.jpg")}}, urlAt(QStringLiteral("Export"))); }},
        {"export file",
         [&] {
             FileSystem::platform().writeAtomically(at(QStringLiteral("Export/Catalog.csv")), "Lot\r\n1\r\n",
                                                    FileAccess::standard);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disk.fill();
        const std::map<std::string, std::string> before = snapshot(disk.path());
        try {
            c.write();
            ADD_FAILURE() << "reported as written";
        } catch (const FileSystemError& error) {
            EXPECT_EQ(error.reason().toStdString(), noSpace.toStdString()) << error.what();
        }
        // Folders a backup made before it failed may stay; no file does.
        EXPECT_EQ(snapshot(disk.path()), before);
        disk.empty();
    }
    EXPECT_EQ(live.load().library, library);
}

// A file larger than any buffer on a nearly full disk: the system's reason,
// not an unknown error.
TEST_F(FullDiskTest, ALargerFileSaysWhyItFailed)
{
    const LibraryFile live(urlAt(QStringLiteral("library.json")));
    live.save(smallLibrary());
    const QByteArray before = FileSystem::platform().readAll(live.path());
    disk.fill(64 * 1024);
    try {
        live.save(generateLibrary(GeneratorScale::tiny()));
        ADD_FAILURE() << "reported as written";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.reason().toStdString(), noSpace.toStdString()) << error.what();
    }
    EXPECT_EQ(FileSystem::platform().readAll(live.path()), before);
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral(".filler"), QStringLiteral("library.json")}));
}

} // namespace
