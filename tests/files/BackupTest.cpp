/*
 * Checks the backup functions on real files in a temporary directory, from writing and reading a
 * backup to restoring photos and making daily copies. Each fixture test starts from the photo
 * store and one-lot library built in SetUp, and judges results mainly by folder listings and file
 * bytes. Failures come from a file system object passed into the call, which refuses one chosen
 * commit. The last test stands apart and changes the process's time zone, which it puts back at
 * the end.
 */
#include "QuillmarshKit/files/Backup.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/LibraryFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {

// Creates the parent folders first. ASSERT_TRUE returns from this helper only, so when the file
// can't be opened the calling test still runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries are listed too, so a dot-named leftover would make a comparison fail. Capitals
// sort before small letters, and a missing folder gives an empty list, as an empty one does.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString photoName(const QUuid& id) { return Stored::uuidText(id) + ".jpg"; }

Instant utc(int year, int month, int day, int hour = 12, int minute = 0)
{
    return Instant::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC));
}

// Fails the n-th atomic write from now on, as a disk that fills up would.
class FailingNthCommit : public FileSystem
{
public:
    explicit FailingNthCommit(int n) : m_left(n) {}

protected:
    // Counts down on each call and fails only the one that reaches zero. With n = 2 the first call
    // leaves 1 and goes through, the second leaves 0 and fails, and a third would leave -1 and go
    // through again.
    int replaceFile(const char* from, const char* to) const override
    {
        if (--m_left == 0) {
            errno = ENOSPC;
            return -1;
        }
        return FileSystem::replaceFile(from, to);
    }

private:
    mutable int m_left;
};

class BackupTest : public ::testing::Test
{
protected:
    QString path(const QString& relative) const { return temp.filePath(relative); }
    QUrl url(const QString& relative) const { return QUrl::fromLocalFile(path(relative)); }

    // A library whose lot refers to two photos the store has and one it lacks;
    // the store also holds a photo no lot refers to.
    void SetUp() override
    {
        // The contents carry the photo's own id, so a copy saved under the wrong name would
        // differ.
        for (const QUuid& id : {stored, alsoStored, unused})
            writeFile(store.filePath(id), "jpeg of " + Stored::uuidText(id).toUtf8());
        Lot lot;
        lot.lotNumber = QStringLiteral("27");
        lot.title = QStringLiteral("A pair of candlesticks");
        // The absent photo stands between the two present ones, so a backup that stopped at it
        // would lose alsoStored.
        lot.photos = {stored, missing, alsoStored};
        library.lots.append(lot);
        library.house.name = QStringLiteral("Marsh & Sons");
    }

    // Declared before store, whose initializer asks it for a path; members are built in
    // declaration order.
    QTemporaryDir temp;
    PhotoStore store{QUrl::fromLocalFile(temp.filePath("Library/Photos"))};
    QUuid stored = QUuid::createUuid(), alsoStored = QUuid::createUuid();
    QUuid missing = QUuid::createUuid(), unused = QUuid::createUuid();
    Library library;
};

TEST_F(BackupTest, WritesTheLibraryAndItsPhotosAndReadsThemBack)
{
    const QUrl folder = Backup::write(library, store, url("Drive"), "Quillmarsh Backup 2026-03-07");
    EXPECT_EQ(folder, url("Drive/Quillmarsh Backup 2026-03-07"));
    EXPECT_EQ(entries(folder.toLocalFile()), QStringList({"Photos", "library.json"}));
    // The ids are random, so the expected names have to be sorted to match the listing. Neither
    // the missing photo nor the unreferenced one belongs in it.
    QStringList photos = {photoName(stored), photoName(alsoStored)};
    photos.sort();
    EXPECT_EQ(entries(folder.toLocalFile() + "/Photos"), photos);
    EXPECT_EQ(fileBytes(folder.toLocalFile() + "/Photos/" + photoName(stored)), fileBytes(store.filePath(stored)));
    EXPECT_EQ(fileBytes(folder.toLocalFile() + "/library.json"), LibraryFile::encode(library));

    const BackupReading reading = Backup::read(folder);
    EXPECT_EQ(reading.library, library);
    EXPECT_FALSE(reading.lossy);
    EXPECT_EQ(reading.photosFolder, url("Drive/Quillmarsh Backup 2026-03-07/Photos"));
    // The library file itself names the same backup.
    EXPECT_EQ(Backup::read(QUrl::fromLocalFile(folder.toLocalFile() + "/library.json")), reading);

    // A lone copy without a photo folder beside it.
    writeFile(path("Copies/library-2026-03-07.json"), LibraryFile::encode(library));
    const BackupReading lone = Backup::read(url("Copies/library-2026-03-07.json"));
    EXPECT_EQ(lone.library, library);
    EXPECT_EQ(lone.photosFolder, std::nullopt);
}

TEST_F(BackupTest, TakenNamesGetANumber)
{
    const Library empty;
    const QString name = "Quillmarsh Backup 2026-03-07";
    EXPECT_EQ(Backup::write(empty, store, url("Drive"), name), url("Drive/" + name));
    // Numbering starts at 2. A plain file blocks a name as a folder does, so with 3 taken the next
    // backup becomes 4.
    EXPECT_EQ(Backup::write(empty, store, url("Drive"), name), url("Drive/" + name + " 2"));
    writeFile(path("Drive/" + name + " 3"), "a file in the way");
    EXPECT_EQ(Backup::write(empty, store, url("Drive"), name), url("Drive/" + name + " 4"));
    EXPECT_EQ(entries(path("Drive/" + name + " 4/Photos")), QStringList());
}

TEST_F(BackupTest, WhatIsNoBackup)
{
    writeFile(path("Empty/notes.txt"), "x");
    writeFile(path("Newer/library.json"), R"({"version": 3, "lots": []})");
    writeFile(path("Broken/library.json"), "{ not json");
    // A folder without library.json, a missing folder and unparsable JSON all give the same error,
    // while a newer version gives its own, carrying the number found.
    const struct
    {
        const char* place;
        BackupError expected;
    } cases[] = {
        {"Empty", BackupError::notABackup()},
        {"Nowhere", BackupError::notABackup()},
        {"Newer", BackupError::newerVersion(3)},
        {"Broken", BackupError::notABackup()},
        {"Broken/library.json", BackupError::notABackup()},
    };
    for (const auto& c : cases) {
        try {
            Backup::read(url(c.place));
            ADD_FAILURE() << c.place << ": read";
        } catch (const BackupError& error) {
            EXPECT_EQ(error, c.expected) << c.place;
        }
    }
    EXPECT_EQ(fileBytes(path("Broken/library.json")), "{ not json");
    EXPECT_EQ(entries(path("Broken")), QStringList({"library.json"}));
}

TEST_F(BackupTest, AFailureHalfWayIsThrownAndTouchesNothingElse)
{
    const LibraryFile live(url("Library/library.json"));
    live.save(library);
    const QByteArray liveBytes = fileBytes(live.path());
    const QByteArray photoBytes = fileBytes(store.filePath(stored));

    const FailingNthCommit fileSystem(2); // the first photo is copied, the second is not
    EXPECT_THROW(Backup::write(library, store, url("Drive"), "Quillmarsh Backup 2026-03-07", fileSystem),
                 FileSystemError);
    EXPECT_EQ(fileBytes(live.path()), liveBytes);
    EXPECT_EQ(fileBytes(store.filePath(stored)), photoBytes);
    EXPECT_EQ(entries(path("Library/Photos")).size(), 3);
    // Without its library file the partial folder is never taken for a backup.
    EXPECT_EQ(entries(path("Drive/Quillmarsh Backup 2026-03-07/Photos")).size(), 1);
    // This holds because library.json is written after the photos: the failing second commit is a
    // photo, so that file was not there yet.
    EXPECT_THROW(Backup::read(url("Drive/Quillmarsh Backup 2026-03-07")), BackupError);
}

TEST_F(BackupTest, RestoresOnlyMissingPhotos)
{
    const QUuid inBackupOnly = QUuid::createUuid();
    writeFile(path("Backup/Photos/" + photoName(stored)), "the backup's older copy");
    writeFile(path("Backup/Photos/" + photoName(inBackupOnly)), "restored");
    const QByteArray current = fileBytes(store.filePath(stored));

    // The result counts photos actually copied. Of the three ids, stored is already in the store
    // and keeps its current bytes, inBackupOnly is copied, and missing is in neither place and is
    // passed over without an error, which gives 1.
    EXPECT_EQ(Backup::restorePhotos(url("Backup/Photos"), store, {stored, inBackupOnly, missing}), 1);
    EXPECT_EQ(fileBytes(store.filePath(stored)), current);
    EXPECT_EQ(fileBytes(store.filePath(inBackupOnly)), "restored");
    EXPECT_FALSE(store.contains(missing));

    const PhotoStore fresh(url("Elsewhere/Photos"));
    EXPECT_EQ(Backup::restorePhotos(url("Backup/Photos"), fresh, {}), 0);
    EXPECT_TRUE(QFileInfo(path("Elsewhere/Photos")).isDir());
}

TEST_F(BackupTest, OneDailyCopyADayAndOnlyTheNewestKept)
{
    const QString libraryPath = path("Library/library.json");
    const QUrl libraryURL = QUrl::fromLocalFile(libraryPath);
    const QUrl copies = url("Library/Backups");

    // Nothing to copy: nothing done, not even the folder.
    EXPECT_EQ(Backup::dailyCopy(libraryURL, copies, 14, utc(2026, 3, 7)), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(copies.toLocalFile()));

    writeFile(libraryPath, "morning");
    EXPECT_EQ(Backup::dailyCopy(libraryURL, copies, 14, utc(2026, 3, 7, 8)), url("Library/Backups/library-2026-03-07.json"));
    writeFile(libraryPath, "evening");
    EXPECT_EQ(Backup::dailyCopy(libraryURL, copies, 14, utc(2026, 3, 7, 18)), std::nullopt);
    EXPECT_EQ(fileBytes(path("Library/Backups/library-2026-03-07.json")), "morning");

    // Fifteen copies, then a call on a day that already has its copy.
    for (int day = 1; day <= 14; ++day)
        writeFile(path(QString("Library/Backups/library-2026-02-%1.json").arg(day, 2, 10, QChar('0'))), "old");
    const QStringList strays = {"library-2026-03-08.JSON", "Library-2026-03-08.json", "library-2026-03-08.txt"};
    for (const QString& stray : strays)
        writeFile(path("Library/Backups/" + stray), "not a copy");
    writeFile(path("Library/Backups/library-notes.json"), "counts as a copy");

    // No copy is made, but pruning still runs. With library-notes.json there are 16 matching names
    // against a limit of 14, so the two lowest, 2026-02-01 and 2026-02-02, are removed.
    EXPECT_EQ(Backup::dailyCopy(libraryURL, copies, 14, utc(2026, 3, 7, 20)), std::nullopt);
    QStringList expected = strays;
    expected << "library-2026-03-07.json" << "library-notes.json";
    for (int day = 3; day <= 14; ++day)
        expected << QString("library-2026-02-%1.json").arg(day, 2, 10, QChar('0'));
    expected.sort();
    EXPECT_EQ(entries(copies.toLocalFile()), expected);

    // The order is by name, not by file time: the February files were written after the March one
    // yet come later in the list, and library-notes.json leads because 'n' sorts after the digits.
    const QList<QUrl> listed = Backup::dailyCopies(copies);
    ASSERT_EQ(listed.size(), 14);
    EXPECT_EQ(listed.first(), url("Library/Backups/library-notes.json"));
    EXPECT_EQ(listed[1], url("Library/Backups/library-2026-03-07.json"));
    EXPECT_EQ(listed.last(), url("Library/Backups/library-2026-02-03.json"));
    EXPECT_EQ(Backup::dailyCopies(url("Nowhere")), QList<QUrl>());
}

TEST_F(BackupTest, AFailedDailyCopyPrunesNothing)
{
    writeFile(path("Library/library.json"), "today");
    writeFile(path("Library/Backups/library-2026-03-01.json"), "old");
    writeFile(path("Library/Backups/library-2026-03-02.json"), "old");
    // The limit of 1 would allow a single copy, so both old files surviving shows that pruning
    // waits until the new copy is in place.
    const FailingNthCommit fileSystem(1);
    EXPECT_THROW(Backup::dailyCopy(url("Library/library.json"), url("Library/Backups"), 1, utc(2026, 3, 7), fileSystem),
                 FileSystemError);
    EXPECT_EQ(entries(path("Library/Backups")), QStringList({"library-2026-03-01.json", "library-2026-03-02.json"}));
}

TEST(BackupDayStampTest, IsTheLocalDate)
{
    const QByteArray saved = qgetenv("TZ");
    // The number in a TZ string is what must be added to local time to reach UTC, so XYZ-10 lies
    // east and XYZ+5 west. In the third case 03:00 minus five hours is 22:00 on March 6.
    const struct
    {
        const char* zone;
        Instant moment;
        const char* expected;
    } cases[] = {
        {"UTC", utc(2026, 3, 7, 14, 5), "2026-03-07"},
        {"XYZ-10", utc(2026, 3, 6, 14, 30), "2026-03-07"}, // 00:30 the next morning, ten hours east
        {"XYZ+5", utc(2026, 3, 7, 3, 0), "2026-03-06"},    // still the evening before
        {"UTC", utc(1999, 12, 31, 23, 59), "1999-12-31"},
    };
    for (const auto& c : cases) {
        qputenv("TZ", c.zone);
        tzset();
        EXPECT_EQ(Backup::dayStamp(c.moment), c.expected) << c.zone;
    }
    // A variable that was unset must be removed again, since an empty TZ is not the same as none.
    // The checks above are EXPECTs, so a failed one doesn't keep this from running.
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

} // namespace
