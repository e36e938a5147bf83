#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class Exposed : public FileSystem
{
public:
    using FileSystem::syncFolder;
};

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

} // namespace
