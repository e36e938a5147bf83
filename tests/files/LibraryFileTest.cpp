/*
 * Runs LibraryFile against a temporary folder and checks what load, read and save return, throw
 * and leave on disk. The fixture hands each LibraryFile a TestFileSystem, whose clock stands still
 * and whose flags make one chosen step fail, so names and failures are predictable. One table of
 * malformed inputs drives two tests: the first follows each input through read and then load, the
 * second compares two readers on the same bytes. The later tests pin the saved text byte by byte
 * and then check that text reused between saves equals a whole new encoding.
 */
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/LibraryFile.h"
#include "testsupport/FileModes.h"
#include "testsupport/PartWrites.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/StoredTree.h"
#include "testsupport/TreeReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <optional>
#include <random>

// Readable failures: the case and its payload.
void PrintTo(const LibraryFileError& e, std::ostream* out)
{
    // GoogleTest finds this overload by argument-dependent lookup, so it stands outside the
    // unnamed namespace below. Only the payload that belongs to the case is printed: the new place
    // for a damaged file, the number for a newer one.
    if (e.kind() == LibraryFileError::Case::damaged)
        *out << "damaged(" << e.movedTo().toString().toStdString() << ")";
    else
        *out << "newerVersion(" << e.version() << ")";
}

namespace {

// The version expected when the number in the file does not fit: 1e30 and 99999999999999999999 are
// both reported as this value.
constexpr long long largest = std::numeric_limits<long long>::max();
// The test clock's 14:05:09.750 as it appears in file names: the milliseconds are dropped and
// hyphens stand where the time would have colons.
const char* const stamp = "2026-03-07T14-05-09Z";

// The platform with a fixed clock and steps that can be made to fail.
class TestFileSystem : public FileSystem
{
public:
    // A flag holds until the test clears it, so a test that goes on after a failure has to reset
    // it first.
    bool failMakeFolder = false;
    bool failWritePartWay = false;
    // This one acts on replaceFile, the last step of a save, while failRename acts on rename,
    // which moves a damaged file aside.
    bool failCommit = false;
    bool failRename = false;

    QDateTime currentDateTimeUtc() const override
    {
        // The 750 milliseconds are there to show that the stamp cuts the fraction off: rounding
        // would give 10 seconds instead of 09.
        return QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9, 750), QTimeZone::utc());
    }
    void makeFolder(const QString& path, FileAccess access) const override
    {
        // Throws before the base class is called, so the disk is untouched when the step fails.
        if (failMakeFolder)
            throw FileSystemError(path, "No space left on device");
        FileSystem::makeFolder(path, access);
    }
    void rename(const QString& from, const QString& to) const override
    {
        if (failRename)
            throw FileSystemError(from, "Read-only file system");
        FileSystem::rename(from, to);
    }

protected:
    ssize_t writeSome(int fd, std::span<const iovec> pieces) const override
    {
        // The failure takes two calls. The first passes on only part of the data and returns a
        // short count, so the caller has to come back for the rest; the second call then fails as
        // a full disk would. The file being written is thus left incomplete, which a failure on
        // the first call would not show.
        if (!failWritePartWay)
            return FileSystem::writeSome(fd, pieces);
        if (!m_halfWritten) {
            m_halfWritten = true;
            return FileSystem::writeSome(fd, halfOfTheFirst(pieces));
        }
        // Back to the starting state, so that a later save with the flag set again fails part way
        // too, not at once.
        m_halfWritten = false;
        // The system call convention: the result is -1 and the reason is in errno, which has to be
        // set before returning.
        errno = ENOSPC;
        return -1;
    }
    int replaceFile(const char* from, const char* to) const override
    {
        if (!failCommit)
            return FileSystem::replaceFile(from, to);
        // Nothing is replaced here, so the data has been written in full but the old file still
        // stands under its name.
        errno = EROFS;
        return -1;
    }

private:
    // Remembers between calls that the short write has happened. It is mutable because writeSome
    // is const.
    mutable bool m_halfWritten = false;
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file. Where the
    // difference matters, the tests also look at entries() or at whether the path exists.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT macros need a function that returns void, and a failure leaves only this helper, not
    // the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList entries(const QString& folder)
{
    // Hidden brings in names that begin with a dot and System brings in dangling links, so a
    // leftover temporary file shows up in the comparison. Sorting by name makes the list
    // comparable with a literal one.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class LibraryFileTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with its own empty
    // folder and with all failure flags off.
    QTemporaryDir temp;
    TestFileSystem fs;

    // Only the path: the folder is not created here, because several tests check whether load or
    // save creates it.
    QString folder() const { return temp.filePath("Quillmarsh"); }
    QString libraryPath() const { return folder() + "/library.json"; }
    // Gives a new object on each call, so file().save() followed by file().load() goes through two
    // different LibraryFile objects.
    LibraryFile file() const { return LibraryFile(QUrl::fromLocalFile(libraryPath()), fs); }
    QString damagedPath(const QString& suffix = {}) const
    {
        // The suffix goes inside the brackets: " 2" gives "library (damaged 2026-03-07T14-05-09Z
        // 2).json".
        return folder() + "/library (damaged " + stamp + suffix + ").json";
    }
    void putLibrary(const QByteArray& bytes)
    {
        // Uses Qt directly and not fs, so the set-up works even while a failure flag is set.
        QDir().mkpath(folder());
        put(libraryPath(), bytes);
    }
};

// A small library holding the values the stored form must keep exactly.
Library exactValues()
{
    Library library;
    library.house.name = "Harbour \"Street\"";
    Payment payment;
    // One UUID is given in lower case and the next in upper case; both must be stored in upper
    // case.
    payment.id = QUuid("6a11a7e0-0000-4000-8000-00000000a002");
    payment.consignorID = QUuid("6A11A7E0-0000-4000-8000-00000000A001");
    // One day and a half second after the reference date, so that the fraction has to survive in
    // the text.
    payment.date = Instant{86400.5};
    // The last zero counts: the stored text must read 12.50, not 12.5.
    payment.amount = *Decimal::fromText("12.50");
    payment.method = Payment::Method::bankTransfer;
    payment.reference = "Check 1001";
    library.payments.append(payment);
    return library;
}

TEST_F(LibraryFileTest, NoFileGivesNewLibraryAndWritesNothing)
{
    // A missing file is no error for load: it returns the defaults with fromFile false, and leaves
    // even the folder uncreated.
    const LibraryReading reading = file().load();
    EXPECT_EQ(reading.library, Library());
    EXPECT_EQ(reading.library.version, 1);
    EXPECT_EQ(reading.library.defaultPremiumRate, Decimal(20));
    EXPECT_TRUE(reading.library.lots.isEmpty());
    EXPECT_FALSE(reading.fromFile);
    EXPECT_FALSE(reading.lossy);
    EXPECT_FALSE(QFileInfo::exists(folder()));

    // The first save has to create the folder itself, and the file must be the only entry, with no
    // temporary file beside it.
    file().save(Library());
    EXPECT_TRUE(QFileInfo::exists(libraryPath()));
    EXPECT_EQ(entries(folder()), QStringList{"library.json"});
}

TEST_F(LibraryFileTest, LocationsBesideTheFile)
{
    // Compares paths only; none of these folders has to exist for the answers.
    const LibraryFile f(QUrl::fromLocalFile("/data/Quillmarsh/library.json"));
    EXPECT_EQ(f.url(), QUrl::fromLocalFile("/data/Quillmarsh/library.json"));
    EXPECT_EQ(f.folder(), QUrl::fromLocalFile("/data/Quillmarsh"));
    EXPECT_EQ(f.photosFolder(), QUrl::fromLocalFile("/data/Quillmarsh/Photos"));
    EXPECT_EQ(f.backupsFolder(), QUrl::fromLocalFile("/data/Quillmarsh/Backups"));
}

// The per-user data folder and the parents it needs are made for the user
// alone, even under umask 000.
TEST_F(LibraryFileTest, StandardLocationCreatesOnlyTheDataFolder)
{
    // The environment belongs to the whole process, so the old value is kept and put back at the
    // end for the tests that follow.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const QString data = temp.filePath("home/.local/share");
    qputenv("XDG_DATA_HOME", data.toUtf8());
    // With an empty umask the permission bits are those the code asked for. Under 022, a folder
    // requested as 0777 would look partly restricted just by chance. The mask is also shared by
    // the process, so it is restored right after the call.
    const mode_t mask = ::umask(0);
    const LibraryFile f = LibraryFile::atStandardLocation("Quillmarsh");
    ::umask(mask);
    EXPECT_EQ(f.path(), data + "/Quillmarsh/library.json");
    EXPECT_TRUE(QFileInfo(data).isDir());
    // The application's own folder is left for the first save to create; only its parents exist by
    // now.
    EXPECT_FALSE(QFileInfo::exists(data + "/Quillmarsh"));
    for (const QString& folder : {temp.filePath("home"), temp.filePath("home/.local"), data})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();

    // A data folder that cannot be created: a file stands in its path.
    put(temp.filePath("plain"), "x");
    // A folder cannot be made below a plain file, so this fails for any user, even one whom
    // permission bits would not stop.
    qputenv("XDG_DATA_HOME", temp.filePath("plain/share").toUtf8());
    EXPECT_THROW(LibraryFile::atStandardLocation("Quillmarsh"), FileSystemError);
    qputenv("XDG_DATA_HOME", saved);
}

// One input and what must come of it. In the table the values follow the order of these fields,
// and trailing ones may be left out.
struct Malformed
{
    const char* name;
    QByteArray bytes;
    // With damaged, read throws a JSON error and load moves the file aside. With newer, both throw
    // and the file stays where it is. With loads, both return a library.
    enum Outcome { damaged, newer, loads } outcome;
    // Looked at only when the outcome is newer.
    long long newerVersion = 0;
    // True when something in the file had to be dropped or replaced by a default. A null or a
    // missing key does not count, a value of the wrong kind does.
    bool lossy = false;
    // May be empty, so it is tested before being called.
    std::function<void(const Library&)> check = {};
};

QByteArray nested(int depth)
{
    // The brackets sit inside the object, so the whole depth is one more than the argument:
    // nested(2) gives {"lots":[[]]}, three levels deep.
    return "{\"lots\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// A real encoding, to be cut short at different places.
QByteArray savedTiny() { return LibraryFile::encode(generateLibrary(GeneratorScale::tiny())); }

// Versions are judged on the digits as written, not on a double. A fraction above 1 counts up, so
// 1.5 gives 2, and so does a 1 followed by forty zeros and a 1, which a double would round to
// exactly 1. In the same way 0.999… with many nines stays below 1 and is damaged. A version beyond
// the range of a double, such as 1.9e308, is still newer, while a hammer of 1e400 makes the file
// damaged.
std::vector<Malformed> malformedFiles()
{
    // Saved text ends in a brace and a newline, so two bytes have to go before the object is
    // incomplete; cutting one would leave valid JSON.
    const QByteArray tiny = savedTiny();
    using M = Malformed;
    // The NUL entry gives its length, 13 characters and the NUL, because a plain literal would end
    // at the NUL and leave a valid file. C3 28 is a lead byte without its continuation, and C0 AF
    // is a slash in a longer form than UTF-8 allows.
    return {
        {"empty", "", M::damaged},
        {"not JSON", "library of the house", M::damaged},
        {"truncated after one byte", tiny.first(1), M::damaged},
        {"truncated in the middle", tiny.first(tiny.size() / 2), M::damaged},
        {"truncated before the last brace", tiny.first(tiny.size() - 2), M::damaged},
        {"trailing content", "{} x", M::damaged},
        {"NUL byte", QByteArray("{\"version\":1}\0", 14), M::damaged},
        {"top level array", "[]", M::damaged},
        {"top level text", "\"library\"", M::damaged},
        {"top level number", "1", M::damaged},
        {"top level null", "null", M::damaged},
        {"number beyond double range", "{\"lots\":[{\"hammer\":1e400}]}", M::damaged},
        {"invalid UTF-8", "{\"house\":{\"name\":\"\xC3\x28\"}}", M::damaged},
        {"overlong UTF-8", "{\"house\":{\"name\":\"\xC0\xAF\"}}", M::damaged},
        {"unpaired surrogate escape", "{\"house\":{\"name\":\"\\udc00\"}}", M::damaged},
        {"unpaired surrogate escape in capitals", "{\"house\":{\"name\":\"a\\uDFFF\"}}", M::damaged},
        {"unpaired surrogate escape in a key", "{\"house\":{\"\\udc00\":1}}", M::damaged},
        {"escaped backslash before u", "{\"house\":{\"name\":\"\\\\udc00\"}}", M::loads, 0, false,
         [](const Library& l) { EXPECT_EQ(l.house.name, QStringLiteral("\\udc00")); }},
        {"nested beyond the limit", nested(600), M::damaged},
        {"newer version 2", "{\"version\":2}", M::newer, 2},
        {"newer version 2.0", "{\"version\":2.0}", M::newer, 2},
        {"newer version 1.5", "{\"version\":1.5}", M::newer, 2},
        {"newer version 2.5", "{\"version\":2.5}", M::newer, 2},
        {"newer version 7E0", "{\"version\":7E0}", M::newer, 7},
        {"newer version 1e30", "{\"version\":1e30}", M::newer, largest},
        {"newer version 1e300", "{\"version\":1e300}", M::newer, largest},
        {"newer version beyond 64 bits", "{\"version\":99999999999999999999}", M::newer, largest},
        {"newer version with damaged lists", "{\"version\":3,\"lots\":7}", M::newer, 3},
        {"duplicate version, last newer", "{\"version\":1,\"version\":2}", M::newer, 2},
        {"duplicate version, last older", "{\"version\":2,\"version\":1}", M::loads, 0, false,
         [](const Library& l) { EXPECT_EQ(l.version, 1); }},
        {"version as text", "{\"version\":\"2\"}", M::loads, 0, true,
         [](const Library& l) { EXPECT_EQ(l.version, 1); }},
        {"newer version 1.0e309", "{\"version\":1.0e309}", M::newer, largest},
        {"newer version 1.9e308", "{\"version\":1.9e308}", M::newer, largest},
        {"newer version 11E+308", "{\"version\":11E+308}", M::newer, largest},
        {"newer version 1 and a digit beyond 38", "{\"version\":1.00000000000000000000000000000000000000001}",
         M::newer, 2},
        {"version 1.0", "{\"version\":1.0}", M::loads, 0, false, [](const Library& l) { EXPECT_EQ(l.version, 1); }},
        {"version 10E-1", "{\"version\":10E-1}", M::loads, 0, false,
         [](const Library& l) { EXPECT_EQ(l.version, 1); }},
        // No version at all: never rewritten, as a damaged file is not.
        {"version 0", "{\"version\":0}", M::damaged},
        {"version -0", "{\"version\":-0}", M::damaged},
        {"version -3", "{\"version\":-3}", M::damaged},
        {"version -1e309", "{\"version\":-1e309}", M::damaged},
        {"version 0.5", "{\"version\":0.5}", M::damaged},
        {"version just below 1", "{\"version\":0.99999999999999999999999999999999999999999}", M::damaged},
        {"version 1e-400", "{\"version\":1e-400}", M::damaged},
        {"empty object", "{}", M::loads, 0, false, [](const Library& l) { EXPECT_EQ(l, Library()); }},
        {"byte-order mark", "\xEF\xBB\xBF{\"defaultPremiumRate\":15}", M::loads, 0, false,
         [](const Library& l) { EXPECT_EQ(l.defaultPremiumRate, Decimal(15)); }},
        {"nested within the limit", nested(500), M::loads, 0, true,
         [](const Library& l) { EXPECT_TRUE(l.lots.isEmpty()); }},
        {"duplicate keys, last wins", "{\"defaultPremiumRate\":10,\"defaultPremiumRate\":15}", M::loads, 0, false,
         [](const Library& l) { EXPECT_EQ(l.defaultPremiumRate, Decimal(15)); }},
        {"non-object list elements skipped", "{\"lots\":[1,{\"title\":\"Clock\"},null,\"x\",[]]}", M::loads, 0,
         true,
         [](const Library& l) {
             // Has to be an ASSERT: the next line reads element 0, which must not happen if the
             // list came back empty.
             ASSERT_EQ(l.lots.size(), 1);
             EXPECT_EQ(l.lots[0].title, "Clock");
         }},
        {"house of the wrong kind", "{\"house\":[]}", M::loads, 0, true,
         [](const Library& l) { EXPECT_EQ(l.house, HouseProfile()); }},
        {"terms of the wrong kind", "{\"defaultTerms\":\"standard\"}", M::loads, 0, true,
         [](const Library& l) { EXPECT_EQ(l.defaultTerms, ContractTerms::standard()); }},
        {"premium of the wrong kind", "{\"defaultPremiumRate\":true}", M::loads, 0, true,
         [](const Library& l) { EXPECT_EQ(l.defaultPremiumRate, Decimal(20)); }},
        {"premium as text", "{\"defaultPremiumRate\":\"17.5\"}", M::loads, 0, false,
         [](const Library& l) { EXPECT_EQ(l.defaultPremiumRate, *Decimal::fromText("17.5")); }},
        {"consignors of the wrong kind", "{\"consignors\":{}}", M::loads, 0, true,
         [](const Library& l) { EXPECT_TRUE(l.consignors.isEmpty()); }},
        {"sales of the wrong kind", "{\"sales\":\"none\"}", M::loads, 0, true,
         [](const Library& l) { EXPECT_TRUE(l.sales.isEmpty()); }},
        {"lots of the wrong kind", "{\"lots\":5}", M::loads, 0, true,
         [](const Library& l) { EXPECT_TRUE(l.lots.isEmpty()); }},
        {"payments of the wrong kind", "{\"payments\":{\"a\":1}}", M::loads, 0, true,
         [](const Library& l) { EXPECT_TRUE(l.payments.isEmpty()); }},
        {"templates of the wrong kind", "{\"templates\":true}", M::loads, 0, true,
         [](const Library& l) { EXPECT_TRUE(l.templates.isEmpty()); }},
        {"nulls stand for missing keys", "{\"version\":null,\"house\":null,\"lots\":null}", M::loads, 0, false,
         [](const Library& l) { EXPECT_EQ(l, Library()); }},
    };
}

// Loads leniently or is handled exactly as intended, and whatever could not
// be read is never overwritten or lost.
TEST_F(LibraryFileTest, MalformedFiles)
{
    for (const Malformed& c : malformedFiles()) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty folder. The clock stands still, so a damaged file left by the
        // case before would hold the plain name and push this one to " 2".
        temp.remove();
        ASSERT_TRUE(QDir().mkpath(temp.path()));
        putLibrary(c.bytes);

        // The reader never moves or changes the file.
        switch (c.outcome) {
        case Malformed::damaged:
        {
            // Either exception type will do, as the table does not say at which stage the input is
            // refused. Anything else escapes and fails the test.
            bool decodingError = false;
            try {
                file().read();
            } catch (const Json::ParseError&) {
                decodingError = true;
            } catch (const Json::DecodeError&) {
                decodingError = true;
            }
            EXPECT_TRUE(decodingError);
            break;
        }
        case Malformed::newer:
            try {
                file().read();
                ADD_FAILURE() << "read a newer file";
            } catch (const LibraryFileError& e) {
                // Compares the payload too, so a version that was read wrongly fails here even
                // though the right case was thrown.
                EXPECT_EQ(e, LibraryFileError::newerVersion(c.newerVersion));
            }
            break;
        case Malformed::loads: {
            const LibraryReading reading = file().read();
            EXPECT_EQ(reading.lossy, c.lossy);
            EXPECT_TRUE(reading.fromFile);
            if (c.check)
                c.check(reading.library);
            break;
        }
        }
        // Reached after all three outcomes, and placed before load, which moves a damaged file
        // away.
        EXPECT_EQ(contents(libraryPath()), c.bytes);

        if (c.outcome == Malformed::loads) {
            // For a file that can be read, load has to agree with read and must not write a tidied
            // form back, even when the reading was lossy.
            const LibraryReading reading = file().load();
            EXPECT_EQ(reading.lossy, c.lossy);
            EXPECT_EQ(contents(libraryPath()), c.bytes);
            continue;
        }
        try {
            file().load();
            ADD_FAILURE() << "loaded";
        } catch (const LibraryFileError& e) {
            if (c.outcome == Malformed::newer) {
                // The newer file stays under its own name, with no copy beside it, so the program
                // that wrote it can still open it.
                EXPECT_EQ(e, LibraryFileError::newerVersion(c.newerVersion));
                EXPECT_EQ(contents(libraryPath()), c.bytes);
                EXPECT_EQ(entries(folder()), QStringList{"library.json"});
            } else {
                // The error tells the caller where the file went. The list of entries shows that
                // it was moved and not copied, and the contents that its bytes are unchanged.
                EXPECT_EQ(e, LibraryFileError::damaged(QUrl::fromLocalFile(damagedPath())));
                EXPECT_EQ(entries(folder()), QStringList{QFileInfo(damagedPath()).fileName()});
                EXPECT_EQ(contents(damagedPath()), c.bytes);
            }
        }
    }
}

// Each malformed file comes to the same with the one-pass reader as with
// the whole tree read first.
TEST(LibraryFileReaderTest, MalformedFilesReadAsTheTreeReader)
{
    for (const Malformed& c : malformedFiles()) {
        SCOPED_TRACE(c.name);
        // The view gets its length explicitly, so the NUL case is not cut short. It borrows the
        // bytes of c and is valid only within this pass.
        const std::string_view bytes(c.bytes.constData(), std::size_t(c.bytes.size()));
        // Compares the two results whole, so the readers have to agree on failures as well as on
        // what they read.
        EXPECT_EQ(streamedReading(bytes), treeReading(bytes));
    }
}

TEST_F(LibraryFileTest, DamagedFilesTakeTheFirstFreeName)
{
    // A check that follows links would report the dangling one as absent and take its name for
    // free.
    QDir().mkpath(folder());
    // A dangling link holds the first name.
    ASSERT_TRUE(QFile::link(temp.filePath("gone"), damagedPath()));
    // The link holds the plain name, so the first damaged file gets " 2". That file stays, which
    // sends the next to " 3" and the one after to " 4".
    for (const char* suffix : {" 2", " 3", " 4"}) {
        // The suffix also serves as content: " 2" is a number at the top level and therefore
        // damaged, and it tells the three files apart afterwards.
        put(libraryPath(), suffix);
        try {
            file().load();
            ADD_FAILURE() << "loaded";
        } catch (const LibraryFileError& e) {
            EXPECT_EQ(e, LibraryFileError::damaged(QUrl::fromLocalFile(damagedPath(suffix))));
        }
        EXPECT_EQ(contents(damagedPath(suffix)), suffix);
    }
    EXPECT_FALSE(QFileInfo::exists(libraryPath()));
}

TEST_F(LibraryFileTest, DamagedFileThatCannotBeMovedStays)
{
    putLibrary("not JSON");
    // The failed move has to surface as a FileSystemError. A damaged error would name a place
    // where no file had arrived.
    fs.failRename = true;
    EXPECT_THROW(file().load(), FileSystemError);
    EXPECT_EQ(contents(libraryPath()), "not JSON");
    EXPECT_EQ(entries(folder()), QStringList{"library.json"});
}

TEST_F(LibraryFileTest, UnreadableOrMissingFiles)
{
    EXPECT_THROW(file().read(), FileSystemError); // no new library for a missing daily copy
    QDir().mkpath(libraryPath());                   // a folder where the file should be
    // Something exists at the path but cannot be read as a file. Taking that for a missing file
    // would give the user an empty library, so load has to throw.
    EXPECT_THROW(file().load(), FileSystemError);
    EXPECT_THROW(file().read(), FileSystemError);
    // The folder was not moved aside as damaged either: being unreadable is not the same as having
    // bad content.
    EXPECT_EQ(entries(folder()), QStringList{"library.json"});
}

TEST_F(LibraryFileTest, FailedSaveLeavesThePreviousFile)
{
    struct Case
    {
        const char* name;
        // A pointer to member, so that the table can name the flag to set and the loop can work on
        // the fixture's own fs.
        bool TestFileSystem::*failure;
    };
    // The cases follow the order of a save: make the folder, write the data, put the new file in
    // place of the old. The first one throws although the folder is already there, so save has to
    // call makeFolder every time.
    const Case cases[] = {
        {"folder cannot be made", &TestFileSystem::failMakeFolder},
        {"write fails part way", &TestFileSystem::failWritePartWay},
        {"rename fails", &TestFileSystem::failCommit},
    };
    const Library library = generateLibrary(GeneratorScale::tiny());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putLibrary("previous");
        fs.*c.failure = true;
        EXPECT_THROW(file().save(library), FileSystemError);
        // Cleared before the next case, which would otherwise stop at this step and not reach its
        // own.
        fs.*c.failure = false;
        EXPECT_EQ(contents(libraryPath()), "previous");
        // Since hidden names are listed too, this shows that a half-written file was removed after
        // the failure.
        EXPECT_EQ(entries(folder()), QStringList{"library.json"});
    }

    // Without a previous file, a failed save leaves nothing behind.
    temp.remove();
    fs.failMakeFolder = true;
    EXPECT_THROW(file().save(library), FileSystemError);
    EXPECT_FALSE(QFileInfo::exists(folder()));
    fs.failMakeFolder = false;

    // The platform's own failure: a file stands where the folder should be.
    ASSERT_TRUE(QDir().mkpath(temp.path()));
    // No flag is set now, so the error comes from the real system call.
    put(folder(), "in the way");
    EXPECT_THROW(file().save(library), FileSystemError);
    EXPECT_EQ(contents(folder()), "in the way");
}

TEST_F(LibraryFileTest, SavedFileFollowsTheValueRules)
{
    // The terms are left out of the comparison: the first check ends where they open, and the
    // second runs from the house to the final newline.
    file().save(exactValues());
    const QByteArray text = contents(libraryPath());
    // Written by hand: sorted keys, UUIDs upper case, the decimal's digits,
    // the date in seconds since 2001 with its fraction, no saleID on account.
    EXPECT_TRUE(text.startsWith("{\n  \"consignors\": [],\n  \"defaultPremiumRate\": 20,\n  \"defaultTerms\": {\n"));
    EXPECT_TRUE(text.contains("  \"house\": {\n"
                              "    \"address\": \"\",\n"
                              "    \"currencyCode\": \"USD\",\n"
                              "    \"email\": \"\",\n"
                              "    \"name\": \"Harbour \\\"Street\\\"\",\n"
                              "    \"phone\": \"\",\n"
                              "    \"statementNote\": \"\",\n"
                              "    \"website\": \"\"\n"
                              "  },\n"
                              "  \"lots\": [],\n"
                              "  \"payments\": [\n"
                              "    {\n"
                              "      \"amount\": 12.50,\n"
                              "      \"consignorID\": \"6A11A7E0-0000-4000-8000-00000000A001\",\n"
                              "      \"date\": 86400.5,\n"
                              "      \"id\": \"6A11A7E0-0000-4000-8000-00000000A002\",\n"
                              "      \"method\": \"bankTransfer\",\n"
                              "      \"note\": \"\",\n"
                              "      \"reference\": \"Check 1001\"\n"
                              "    }\n"
                              "  ],\n"
                              "  \"sales\": [],\n"
                              "  \"templates\": [],\n"
                              "  \"version\": 1\n"
                              "}\n"))
        << text.constData();
}

// Every object's keys ascend and no value is null, at every depth.
void expectSortedWithoutNull(const Json::Value& value, int& objects)
{
    // Leaves only the current call when it fails; the callers go on with the remaining values.
    ASSERT_FALSE(value.isNull());
    // Both items() and members() are asked of every value, whatever its kind, so the walk relies
    // on an empty result where the kind does not fit.
    for (const Json::Value& item : value.items())
        expectSortedWithoutNull(item, objects);
    if (value.isObject())
        ++objects;
    const auto& members = value.members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) {
            // Strictly less, so a key that occurs twice in one object fails as well.
            EXPECT_LT(members[i - 1].key, members[i].key);
        }
        expectSortedWithoutNull(members[i].value, objects);
    }
}

TEST_F(LibraryFileTest, RoundTrip)
{
    Library library = generateLibrary(GeneratorScale::tiny());
    Lot lot = library.lots[3];
    // More digits than a double holds. The literal becomes the nearest double, and exactly that
    // double must come back.
    lot.created = Instant{812345678.123456789};
    // Negative, so just before the reference date, and small enough that common number formatting
    // would choose an exponent.
    lot.modified = Instant{-0.000001};
    lot.receivedDate = Instant{1e-7};
    lot.hammer = Decimal::fromText("12.50");
    // A zero with three decimals, different in text from a plain 0; the places have to be kept.
    lot.weight = Decimal::fromText("0.000");
    // 38 digits, far more than a double can carry, so this fails if a decimal passes through one
    // on the way.
    lot.height = Decimal::fromText("12345678901234567890123456789012345678");
    lot.otherCharge = *Decimal::fromText("-0.10");
    // Covers what JSON must escape (quotes, backslash, line ends, a control character) and what it
    // may leave alone: a character of four UTF-8 bytes and the line separator U+2028.
    lot.description = QString::fromUtf8("Line one\r\nTab\there \"quoted\" \\ \x01 \xF0\x9F\x95\xB0 \xE2\x80\xA8");
    library.lots.replace(3, lot);

    file().save(library);
    const LibraryReading reading = file().load();
    EXPECT_FALSE(reading.lossy);
    EXPECT_TRUE(reading.fromFile);
    EXPECT_EQ(reading.library, library);
    const Lot& back = reading.library.lots[3];
    // EXPECT_EQ compares doubles exactly, without a tolerance, so even a change in the last bit is
    // caught.
    EXPECT_EQ(back.created.seconds, 812345678.123456789);
    EXPECT_EQ(back.modified.seconds, -0.000001);
    EXPECT_EQ(back.receivedDate->seconds, 1e-7);
    // Compared as text, so that the number of decimals is checked along with the value.
    EXPECT_EQ(back.hammer->toPlain(), "12.50");
    EXPECT_EQ(back.weight->toPlain(), "0.000");

    const QByteArray text = contents(libraryPath());
    EXPECT_TRUE(text.contains("\"hammer\": 12.50,"));
    EXPECT_TRUE(text.contains("\"height\": 12345678901234567890123456789012345678,"));
    EXPECT_TRUE(text.contains("\"otherCharge\": -0.10,"));
    EXPECT_FALSE(text.contains("null"));
    // Matches both cases on purpose: a UUID in lower case has to be found for the comparison with
    // its upper-case form to fail.
    const QRegularExpression uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}",
                                  QRegularExpression::CaseInsensitiveOption);
    int uuids = 0;
    for (const QRegularExpressionMatch& m : uuid.globalMatch(QString::fromUtf8(text))) {
        EXPECT_EQ(m.captured(), m.captured().toUpper());
        ++uuids;
    }
    // Guards against a loop that found nothing: with an id for each lot and further records
    // besides, there must be more UUIDs than lots.
    EXPECT_GT(uuids, library.lots.size());
    EXPECT_FALSE(QString::fromUtf8(text).contains(QRegularExpression(": -?[0-9.]+[eE]"))); // no number in exponent form
    int objects = 0;
    // The tree borrows nothing that changes here: text is a constant and outlives both the walk
    // and the printing.
    const Json::Value tree = Json::parse(std::string_view(text.constData(), std::size_t(text.size())));
    expectSortedWithoutNull(tree, objects);
    // Shows that the walk really went down into the lots and did not stop at the top.
    EXPECT_GT(objects, library.lots.size());
    EXPECT_EQ(Json::print(tree), text); // laid out as the general printer lays it out

    // Saving what was loaded writes the same bytes.
    file().save(reading.library);
    EXPECT_EQ(contents(libraryPath()), text);
}

// U+FEFF is a character like any other inside a text; only the byte-order
// mark that may open the file itself is no content.
TEST_F(LibraryFileTest, ATextBeginningWithU_FEFFKeepsIt)
{
    Library library;
    // The character is tried at the start of a text, as the whole text, doubled and at the end.
    // Dropping it would make the statement note empty, and dropping just one of the pair would
    // still change the consignor's name.
    library.house.name = QString(QChar(0xFEFF)) + QStringLiteral("Marsh & Sons");
    library.house.statementNote = QString(QChar(0xFEFF));
    Consignor consignor;
    consignor.name = QString(2, QChar(0xFEFF)) + QStringLiteral("Ann");
    library.consignors.append(consignor);
    Lot lot;
    lot.title = QStringLiteral("Vase") + QChar(0xFEFF);
    library.lots.append(lot);

    file().save(library);
    // The saved file itself opens with the brace, without a byte-order mark.
    EXPECT_TRUE(contents(libraryPath()).startsWith('{'));
    EXPECT_EQ(file().load().library, library);
    EXPECT_EQ(file().read().library, library);

    // With a byte-order mark before it, the file still reads the same.
    putLibrary("\xEF\xBB\xBF" + contents(libraryPath()));
    EXPECT_EQ(file().load().library, library);
}

TEST(LibraryFileErrorTest, Equality)
{
    const QUrl here = QUrl::fromLocalFile("/data/library (damaged 2026-03-07T14-05-09Z).json");
    const QUrl there = QUrl::fromLocalFile("/data/library (damaged 2026-03-07T14-05-09Z 2).json");
    struct Case
    {
        LibraryFileError a, b;
        bool equal;
    };
    // The pair of an empty URL and version 0 has both payloads at their blank values, so it is
    // told apart only if the comparison includes the case itself.
    const Case cases[] = {
        {LibraryFileError::damaged(here), LibraryFileError::damaged(here), true},
        {LibraryFileError::damaged(here), LibraryFileError::damaged(there), false},
        {LibraryFileError::newerVersion(2), LibraryFileError::newerVersion(2), true},
        {LibraryFileError::newerVersion(2), LibraryFileError::newerVersion(3), false},
        {LibraryFileError::damaged(QUrl()), LibraryFileError::newerVersion(0), false},
        {LibraryFileError::damaged(here), LibraryFileError::newerVersion(2), false},
    };
    // Compares the result of == with the expected flag, so one loop checks equal and unequal pairs
    // alike.
    for (const Case& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.what() << " / " << c.b.what();
    EXPECT_EQ(LibraryFileError::damaged(here).kind(), LibraryFileError::Case::damaged);
    EXPECT_EQ(LibraryFileError::newerVersion(2).kind(), LibraryFileError::Case::newerVersion);
}

} // namespace

// A save copies the text of records that did not change from the last one;
// whatever the edits in between, the bytes are those a whole new encoding
// gives.
TEST(LibraryTextTest, ReusedTextEqualsAFreshEncoding)
{
    const Instant when{800000000};
    // Returns an edit for later use. The inner lambda holds i by value, because the parameter is
    // gone by the time the edit runs.
    const auto retitle = [](qsizetype i) {
        return [i](Library& l) {
            Lot lot = l.lots[i];
            // The dash takes three bytes in UTF-8 but is one character, so offsets counted in
            // characters would cut the reused text wrongly.
            lot.title += QString::fromUtf8(" \xE2\x80\x94 edited");
            l.lots.replace(i, lot);
        };
    };
    // The edits build on each other, so their order matters. Lots 63 and 64 lie on either side of
    // a chunk boundary. Lot 150 is swapped after a third of the lots has gone, which needs at
    // least 226 at the start: inserting, appending and removing leave 227, and thinning those
    // leaves 151.
    const std::vector<std::pair<const char*, std::function<void(Library&)>>> edits = {
        {"one lot changed", retitle(5)},
        {"first lot of a chunk", retitle(64)},
        {"last lot of a chunk", retitle(63)},
        {"first lot", retitle(0)},
        {"last lot", [&](Library& l) { retitle(l.lots.size() - 1)(l); }},
        {"lot edited in place", [&](Library& l) { l.updateLot(l.lots[200].id, when, [](Lot& lot) { lot.notes = "n"; }); }},
        {"lot inserted into a full chunk", [](Library& l) { l.lots.insert(70, Lot::made(Instant{5})); }},
        {"lot appended", [](Library& l) { l.lots.append(Lot::made(Instant{6})); }},
        {"lot removed at a boundary", [](Library& l) { l.lots.removeAt(128); }},
        {"every third lot removed", [](Library& l) {
             // Counts the calls, so it relies on the lots being visited once each and in order;
             // lots 0, 3, 6 and so on go.
             qsizetype i = 0;
             l.lots.removeIf([&](const Lot&) { return i++ % 3 == 0; });
         }},
        {"two lots swapped", [](Library& l) {
             // Copied first, since the next line overwrites position 10.
             const Lot first = l.lots[10];
             l.lots.replace(10, l.lots[150]);
             l.lots.replace(150, first);
         }},
        {"lot moved to the front", [](Library& l) {
             // Takes the lot out before putting it back in, so the records ahead of it all shift
             // by one while their content stays the same.
             const Lot lot = l.lots[90];
             l.lots.removeAt(90);
             l.lots.insert(0, lot);
         }},
        {"consignor changed", [](Library& l) {
             l.updateConsignor(l.consignors[2].id, [](Consignor& c) { c.name = "Ada \"Q\" Lovell"; });
         }},
        {"house changed", [](Library& l) { l.house.name = "Elsewhere"; }},
        {"payments emptied", [](Library& l) { l.payments.clear(); }},
        {"first payment added", [](Library& l) { l.payments.append(Payment{}); }},
        {"sale removed", [](Library& l) { l.sales.removeAt(0); }},
        {"lots emptied", [](Library& l) { l.lots.clear(); }},
    };

    Library library = generateLibrary(GeneratorScale::tiny());
    WrittenText kept;
    // The kept text is carried from one call to the next, so each call tests reuse against
    // whatever library was written before it.
    const auto reusedText = [&](const Library& l) {
        l.write(kept);
        return kept.joined();
    };
    // Nothing has been kept yet, so this first call has to encode everything and sets the base for
    // those that follow.
    EXPECT_EQ(reusedText(library), LibraryFile::encode(library));
    // The only holder of a chunk besides the kept text changes it.
    library.lots.replace(1, Lot::made(Instant{7}));
    // If the chunk were changed in place and still taken for the one written before, the old text
    // of lot 1 would appear here.
    EXPECT_EQ(reusedText(library), LibraryFile::encode(library));

    // Holds the library before the first edit and after each one, for the walk back below.
    std::vector<Library> versions{library};
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        edit(library);
        versions.push_back(library);
        const QByteArray reused = reusedText(library);
        // Stops the test at the first difference, because the following steps would start from a
        // wrong kept text.
        ASSERT_EQ(reused, LibraryFile::encode(library));
        // Written again with nothing changed, everything is copied.
        EXPECT_EQ(reusedText(library), reused);
    }
    // Undo, one step at a time and then back to the start at once.
    for (auto it = versions.rbegin(); it != versions.rend(); ++it) {
        // Counts steps back from the newest version, so 0 is the state already written last.
        SCOPED_TRACE(it - versions.rbegin());
        ASSERT_EQ(reusedText(*it), LibraryFile::encode(*it));
    }
    // The walk ended at the oldest version, so these two calls jump across all the edits at once,
    // first forward to the emptied lots and then back to the full library.
    EXPECT_EQ(reusedText(versions.back()), LibraryFile::encode(versions.back()));
    EXPECT_EQ(reusedText(versions.front()), LibraryFile::encode(versions.front()));
}

TEST_F(LibraryFileTest, SavesAfterChangesWriteTheWholeText)
{
    Library library = generateLibrary(GeneratorScale::tiny());
    // One object for both saves, unlike the other tests, so that the second save can draw on what
    // the first one wrote.
    const LibraryFile saving = file();
    saving.save(library);
    library.updateLot(library.lots[65].id, Instant{9}, [](Lot& lot) { lot.title = "Changed"; });
    saving.save(library);
    // The file must equal a whole new encoding, so neither the old title nor a partial write can
    // go unnoticed.
    EXPECT_EQ(contents(libraryPath()), LibraryFile::encode(library));
    EXPECT_EQ(file().load().library, library);
}
