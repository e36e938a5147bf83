#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "testsupport/FileModes.h"
#include "testsupport/PartWrites.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Exposed : public FileSystem
{
public:
    using FileSystem::syncFolder;
};

// One step of the atomic write fails with `error`, as a full or failing disk
// makes it fail.
class FailingStep : public FileSystem
{
public:
    enum class Step { writeAtOnce, writePartWay, writeLies, sync, close, rename };

    FailingStep(Step step, int error) : m_step(step), m_error(error) {}

protected:
    ssize_t writeSome(int fd, std::span<const iovec> pieces) const override
    {
        switch (m_step) {
        case Step::writeAtOnce:
            return failed();
        case Step::writePartWay:
            if (m_calls++ == 0)
                return FileSystem::writeSome(fd, halfOfTheFirst(pieces));
            return failed();
        case Step::writeLies: // as a buffer that never reaches the disk
            return ssize_t(pieces.front().iov_len);
        default:
            return FileSystem::writeSome(fd, pieces);
        }
    }
    int syncFile(int fd) const override { return m_step == Step::sync ? failed() : FileSystem::syncFile(fd); }
    int closeFile(int fd) const override
    {
        if (m_step != Step::close)
            return FileSystem::closeFile(fd);
        FileSystem::closeFile(fd);
        return failed();
    }
    int replaceFile(const char* from, const char* to) const override
    {
        return m_step == Step::rename ? failed() : FileSystem::replaceFile(from, to);
    }

private:
    int failed() const
    {
        errno = m_error;
        return -1;
    }

    Step m_step;
    int m_error;
    mutable int m_calls = 0;
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Some file systems cannot sync a folder at all (proc here; 9p and shared
// folders of virtual machines alike). The file is already in place then, so
// that is no failure; a folder that is not there still is.
TEST(FileSystem, SyncsFoldersWhereTheFileSystemCan)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const struct
    {
        QString folder;
        bool throws;
    } cases[] = {
        {temp.path(), false},
        {QStringLiteral("/proc"), false},
        {temp.filePath(QStringLiteral("missing")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        if (c.throws)
            EXPECT_THROW(Exposed().syncFolder(c.folder), FileSystemError);
        else
            EXPECT_NO_THROW(Exposed().syncFolder(c.folder));
    }
}

// Every step of an atomic write is checked: whichever fails, the previous
// file stays byte for byte, the temporary file goes, and the reason is the
// system's own.
TEST(FileSystem, AFailedStepCancelsTheWholeWrite)
{
    using Step = FailingStep::Step;
    const struct
    {
        const char* name;
        Step step;
        int error;
    } cases[] = {
        {"no space for the first byte", Step::writeAtOnce, ENOSPC},
        {"no space half way", Step::writePartWay, ENOSPC},
        {"bytes reported written never reach the file", Step::writeLies, EIO},
        {"the data sync fails", Step::sync, EIO},
        {"closing reports a late failure", Step::close, EDQUOT},
        {"the rename fails", Step::rename, EROFS},
    };
    const QByteArray bytes(40 * 1024, 'n');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        const QString path = temp.filePath(QStringLiteral("library.json"));
        FileSystem::platform().writeAtomically(path, "previous", FileAccess::userOnly);
        for (const QByteArray& written : {bytes, QByteArray("small")}) {
            try {
                FailingStep(c.step, c.error).writeAtomically(path, written, FileAccess::userOnly);
                ADD_FAILURE() << "reported as written";
            } catch (const FileSystemError& error) {
                EXPECT_EQ(error.path(), path);
                EXPECT_EQ(error.reason().toStdString(), std::strerror(c.error));
            }
            EXPECT_EQ(contents(path), "previous");
            EXPECT_EQ(entries(temp.path()), QStringList{QStringLiteral("library.json")});
        }
    }
}

// The process ends between the temporary file's creation and the rename:
// the library is untouched, and what was left is recognised and removed
// later, while other files stay.
TEST(FileSystem, AWriteKilledHalfWayLeavesATemporaryThatIsRemovedLater)
{
    class KilledHalfWay : public FileSystem
    {
    protected:
        ssize_t writeSome(int fd, std::span<const iovec> pieces) const override
        {
            FileSystem::writeSome(fd, halfOfTheFirst(pieces));
            ::raise(SIGKILL);
            return -1;
        }
    };
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("library.json"));
    FileSystem::platform().writeAtomically(path, "previous", FileAccess::userOnly);
    const QStringList others = {QStringLiteral(".quillmarsh-notes.tmp"), QStringLiteral("library.json.backup")};
    for (const QString& name : others)
        FileSystem::platform().writeAtomically(temp.filePath(name), "the user's", FileAccess::userOnly);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KilledHalfWay().writeAtomically(path, QByteArray(100000, 'n'), FileAccess::userOnly);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(contents(path), "previous");
    QStringList left = entries(temp.path());
    for (const QString& name : others + QStringList{QStringLiteral("library.json")})
        left.removeOne(name);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(FileSystem::isTemporaryName(left.first())) << left.first().toStdString();

    EXPECT_EQ(FileSystem::platform().removeStaleTemporaries(temp.path()), 1);
    EXPECT_EQ(entries(temp.path()), QStringList({others[0], QStringLiteral("library.json"), others[1]}));
}

// Whoever can write the folder could put a link where the library goes and
// have the write land on any file of the user's: only a file is replaced,
// and only a file is read, without blocking on a FIFO.
TEST(FileSystem, OnlyARegularFileIsWrittenOrRead)
{
    enum Kind { linkToFile, danglingLink, folder, fifo };
    const struct
    {
        const char* name;
        Kind kind;
        int error;
    } cases[] = {
        {"a link to a file", linkToFile, ELOOP},
        {"a dangling link", danglingLink, ELOOP},
        {"a folder", folder, EISDIR},
        {"a FIFO", fifo, EINVAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        const QString elsewhere = temp.filePath(QStringLiteral("Elsewhere/keep.txt"));
        FileSystem::platform().makeFolder(temp.filePath(QStringLiteral("Elsewhere")), FileAccess::userOnly);
        FileSystem::platform().writeAtomically(elsewhere, "the user's", FileAccess::userOnly);
        const QString path = temp.filePath(QStringLiteral("library.json"));
        const QByteArray name = QFile::encodeName(path);
        switch (c.kind) {
        case linkToFile:
            ASSERT_TRUE(QFile::link(elsewhere, path));
            break;
        case danglingLink:
            ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("Elsewhere/made.txt")), path));
            break;
        case folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case fifo:
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            break;
        }
        const QString reason = QString::fromLocal8Bit(std::strerror(c.error));
        for (const FileAccess access : {FileAccess::userOnly, FileAccess::standard}) {
            try {
                FileSystem::platform().writeAtomically(path, "new", access);
                ADD_FAILURE() << "written";
            } catch (const FileSystemError& e) {
                EXPECT_EQ(e.path(), path);
                EXPECT_EQ(e.reason(), reason);
            }
        }
        try {
            FileSystem::platform().readRegularFile(path);
            ADD_FAILURE() << "read";
        } catch (const FileSystemError& e) {
            EXPECT_EQ(e.reason(), reason);
        }
        EXPECT_EQ(contents(elsewhere), "the user's");
        EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("Elsewhere/made.txt"))));
        EXPECT_EQ(entries(temp.path()), QStringList({QStringLiteral("Elsewhere"), QStringLiteral("library.json")}));
    }
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("library.json"));
    FileSystem::platform().writeAtomically(file, "saved", FileAccess::userOnly);
    EXPECT_EQ(FileSystem::platform().readRegularFile(file), "saved");
}

// A large file replaced is let go of elsewhere; the new text, in pieces,
// is what stands, and only it.
TEST(FileSystem, ReplacesALargeFileWithPieces)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("library.json"));
    FileSystem::platform().writeAtomically(path, QByteArray(20 << 20, 'o'), FileAccess::userOnly);
    const std::string_view pieces[] = {"new", "", " text"};
    FileSystem::platform().writeAtomically(path, pieces, FileAccess::userOnly);
    EXPECT_EQ(contents(path), "new text");
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("library.json")});

    // A system that takes a few bytes at a time, across the pieces' ends,
    // and more pieces than one call may carry.
    class FewBytesAtATime : public FileSystem
    {
    protected:
        ssize_t writeSome(int fd, std::span<const iovec> pieces) const override
        {
            EXPECT_LE(pieces.size(), std::size_t(IOV_MAX));
            std::vector<iovec> some;
            std::size_t room = 7;
            for (const iovec& piece : pieces) {
                if (room == 0)
                    break;
                some.push_back(iovec{piece.iov_base, std::min(room, piece.iov_len)});
                room -= some.back().iov_len;
            }
            return FileSystem::writeSome(fd, some);
        }
    };
    std::vector<std::string> texts;
    QByteArray whole;
    for (int i = 0; i < 3000; ++i) {
        texts.push_back(std::string(std::size_t(i % 11), char('a' + i % 26)));
        whole += QByteArray::fromStdString(texts.back());
    }
    const std::vector<std::string_view> many(texts.begin(), texts.end());
    FewBytesAtATime().writeAtomically(path, many, FileAccess::userOnly);
    EXPECT_EQ(contents(path), whole);
}

TEST(FileSystem, PrivateFilesAndFoldersWhateverTheUmask)
{
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("Quillmarsh/Photos"));
        {
            const Umask umask(mask);
            FileSystem::platform().makeFolder(folder, FileAccess::userOnly);
            FileSystem::platform().writeAtomically(folder + QStringLiteral("/a.jpg"), "a", FileAccess::userOnly);
        }
        EXPECT_EQ(modeOf(temp.filePath(QStringLiteral("Quillmarsh"))), 0700u);
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(folder + QStringLiteral("/a.jpg")), 0600u);
    }

    // A file the user kept open to others is private after its next write.
    QTemporaryDir temp;
    const QString library = temp.filePath(QStringLiteral("library.json"));
    FileSystem::platform().writeAtomically(library, "old", FileAccess::standard);
    ASSERT_TRUE(QFile::setPermissions(library, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    FileSystem::platform().writeAtomically(library, "new", FileAccess::userOnly);
    EXPECT_EQ(modeOf(library), 0600u);
}

TEST(FileSystem, ExportsFollowTheSystemDefaults)
{
    QTemporaryDir temp;
    const Umask umask(027);
    const QString folder = temp.filePath(QStringLiteral("Export/Photos"));
    FileSystem::platform().makeFolder(folder, FileAccess::standard);
    EXPECT_EQ(modeOf(folder), 0750u);
    const QString file = temp.filePath(QStringLiteral("Export/Catalog.csv"));
    FileSystem::platform().writeAtomically(file, "Lot\r\n", FileAccess::standard);
    EXPECT_EQ(modeOf(file), 0640u);
    // A file replaced keeps the mode its owner gave it.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    FileSystem::platform().writeAtomically(file, "Lot\r\n1\r\n", FileAccess::standard);
    EXPECT_EQ(modeOf(file), 0604u);
    // An existing folder is left as it is.
    FileSystem::platform().makeFolder(folder, FileAccess::userOnly);
    EXPECT_EQ(modeOf(folder), 0750u);
}

TEST(FileSystem, ReadsOnlyRegularFilesAndNeverWaitsOnOne)
{
    QTemporaryDir temp;
    const QString file = temp.filePath(QStringLiteral("cache.json"));
    const QString fifo = temp.filePath(QStringLiteral("fifo"));
    const QString link = temp.filePath(QStringLiteral("link"));
    const QString dangling = temp.filePath(QStringLiteral("dangling"));
    FileSystem::platform().writeAtomically(file, "{\"schema\":1}", FileAccess::userOnly);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(file, link));
    ASSERT_TRUE(QFile::link(temp.filePath(QStringLiteral("gone")), dangling));

    EXPECT_EQ(readRegularFile(file), "{\"schema\":1}");
    EXPECT_EQ(readRegularFile(file, 4), "{\"sc");
    EXPECT_EQ(readRegularFile(link), "{\"schema\":1}");
    EXPECT_EQ(FileSystem::platform().readAll(file), "{\"schema\":1}");
    // A file the user picked may be a link to it; the program's own never is.
    EXPECT_EQ(FileSystem::platform().readAll(link), "{\"schema\":1}");
    EXPECT_THROW(FileSystem::platform().readRegularFile(link), FileSystemError);
    // Larger than one read, with room kept after the bytes; and a file whose
    // size says nothing of its bytes (the kernel's), read to its end.
    const QString large = temp.filePath(QStringLiteral("library.json"));
    QByteArray text;
    for (int i = 0; text.size() < 300'000; ++i)
        text += QByteArray::number(i) + ',';
    FileSystem::platform().writeAtomically(large, text, FileAccess::userOnly);
    const QByteArray read = FileSystem::platform().readRegularFile(large, 64);
    EXPECT_EQ(read, text);
    EXPECT_GE(read.capacity(), read.size() + 64);
    EXPECT_EQ(readRegularFile(large, 1000), text.first(1000));
    const QByteArray status = readRegularFile(QStringLiteral("/proc/self/status"));
    EXPECT_TRUE(status.startsWith("Name:")) << status.constData();
    EXPECT_TRUE(status.endsWith('\n'));
    // A FIFO without a writer would block a plain open for ever.
    const struct
    {
        const char* name;
        QString path;
        bool followLinks;
    } refused[] = {
        {"FIFO", fifo, true},
        {"folder", temp.path(), true},
        {"device", QStringLiteral("/dev/null"), true},
        {"missing", temp.filePath(QStringLiteral("gone")), true},
        {"link when links are refused", link, false},
        {"dangling link", dangling, true},
    };
    for (const auto& c : refused) {
        EXPECT_THROW(readRegularFile(c.path, 4096, c.followLinks), FileSystemError) << c.name;
        if (c.followLinks) {
            EXPECT_THROW(FileSystem::platform().readAll(c.path), FileSystemError) << c.name;
        }
    }
}

} // namespace

// A name the platform writes with a replacement character (a lone surrogate)
// is the same folder for making it and for checking it.
TEST(FileSystem, MakesFoldersWhatTheirNamesHold)
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(u'A' + QString(QChar(0xD800)) + QStringLiteral("/Photos"));
    EXPECT_NO_THROW(FileSystem::platform().makeFolder(folder, FileAccess::standard));
    EXPECT_TRUE(QFileInfo(temp.filePath(QStringLiteral("A\uFFFD/Photos"))).isDir());
    EXPECT_NO_THROW(FileSystem::platform().writeAtomically(folder + QStringLiteral("/1_1.jpg"), "a",
                                                           FileAccess::standard));
}
