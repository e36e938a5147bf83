// The model on a data folder whose disk is really full: nothing already on
// the disk is lost, and every write that fails is said with the system's
// reason instead of being reported as done.

#include "Quillmarsh/model/BackupActions.h"
#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "testsupport/AppRig.h"

#include "testsupport/SmallDisk.h"

#include "QuillmarshKit/files/LibraryFile.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// A model whose data folder is on a small disk of its own, its library of
// one sale saved there while the disk still has room.
class FullDisk : public testing::Test
{
protected:
    SmallDisk disk;
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    AppRig rig;
    QByteArray saved;

    void SetUp() override
    {
        if (!disk.isMounted())
            GTEST_SKIP() << disk.whyNot().toStdString();
    }

    AppModel& startWithOneSaleSaved()
    {
        rig.dataRootPath = disk.filePath(QStringLiteral("data"));
        AppModel& model = rig.make();
        model.loadLibrary();
        SaleActions(model).newSale();
        model.saveNow();
        saved = AppRig::readFile(rig.libraryPath());
        return model;
    }
};

} // namespace

TEST_F(FullDisk, NothingIsLostAndEveryFailureIsSaid)
{
    startWithOneSaleSaved();
    ASSERT_FALSE(saved.isEmpty());

    // Starting and quitting on the full disk: the day's copy cannot be made
    // (quietly, as ever), and the save says why it failed.
    disk.fill();
    AppModel& model = rig.make();
    model.loadLibrary();
    EXPECT_FALSE(model.problem());
    EXPECT_EQ(model.library().sales.size(), 1);
    EXPECT_TRUE(QDir(rig.backupsPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    SaleActions(model).newSale();
    model.saveNow();
    EXPECT_EQ(model.problem(),
              QStringLiteral("Quillmarsh couldn’t save your library: “library.json”: %1").arg(noSpace));
    EXPECT_EQ(AppRig::readFile(rig.libraryPath()), saved);

    // A backup onto the full disk is no backup.
    model.setProblem(std::nullopt);
    rig.ui.folder = QUrl::fromLocalFile(disk.filePath(QStringLiteral("Drive")));
    BackupActions(model).backupNow();
    ASSERT_TRUE(model.problem());
    EXPECT_TRUE(model.problem()->startsWith(QStringLiteral("The backup couldn’t be saved: ")));
    EXPECT_TRUE(model.problem()->endsWith(noSpace)) << model.problem()->toStdString();
    EXPECT_FALSE(model.toast());
    EXPECT_FALSE(model.settings().lastBackup);

    // A photo that cannot be stored is no unreadable image.
    model.setProblem(std::nullopt);
    const QString picked = rig.root.filePath(QStringLiteral("picked.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picked));
    SaleActions(model).newLot(std::nullopt);
    SaleActions(model).addPhotos({QUrl::fromLocalFile(picked)}, model.library().lots[0].id);
    EXPECT_EQ(model.problem(), QStringLiteral("These photos couldn’t be saved: picked.png (%1)").arg(noSpace));
    EXPECT_TRUE(model.library().lots[0].photos.isEmpty());

    // Nor is an export.
    model.setProblem(std::nullopt);
    rig.ui.saveFile = QUrl::fromLocalFile(disk.filePath(QStringLiteral("Consignors.csv")));
    ImportExportActions(model).exportConsignorsCSV();
    EXPECT_EQ(model.problem(), QStringLiteral("The file couldn’t be saved: “Consignors.csv”: %1").arg(noSpace));
    EXPECT_FALSE(model.toast());
    EXPECT_FALSE(QFileInfo::exists(disk.filePath(QStringLiteral("Consignors.csv"))));

    // With room again, the next save writes everything.
    disk.empty();
    model.saveNow();
    EXPECT_EQ(LibraryFile(QUrl::fromLocalFile(rig.libraryPath())).load().library, model.library());
}

// A restore replaces the library only once the current one is on the disk
// beside it: on a full disk nothing changes, and the alert says why.
TEST_F(FullDisk, RestoreWaitsUntilTheCurrentLibraryIsKept)
{
    AppModel& model = startWithOneSaleSaved();
    const QUrl copy = QUrl::fromLocalFile(rig.root.filePath(QStringLiteral("library-2026-03-01.json")));
    AppRig::writeFile(copy.toLocalFile(), LibraryFile::encode(Library()));

    disk.fill();
    SaleActions(model).newSale();
    const Library current = model.library();
    model.setScreen(Screen::consignors());
    rig.ui.confirms = true;
    BackupActions(model).restoreDailyCopy(copy, QStringLiteral("2026-03-01"));
    EXPECT_EQ(model.problem(),
              QStringLiteral("Nothing was replaced, because your current library couldn’t be kept first: "
                             "“library.json”: %1")
                  .arg(noSpace));
    EXPECT_TRUE(model.library() == current);
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("New Sale"));
    EXPECT_EQ(model.screen(), Screen::consignors());
    EXPECT_FALSE(model.toast());
    EXPECT_EQ(AppRig::readFile(rig.libraryPath()), saved);

    // With room again the current library is saved and copied, then replaced.
    disk.empty();
    model.setProblem(std::nullopt);
    BackupActions(model).restoreDailyCopy(copy, QStringLiteral("2026-03-01"));
    EXPECT_FALSE(model.problem());
    EXPECT_TRUE(model.library() == Library());
    EXPECT_EQ(model.toast(), QStringLiteral("Library restored"));
    const QList<BackupActions::DailyCopy> copies = BackupActions(model).dailyCopies();
    ASSERT_FALSE(copies.isEmpty());
    EXPECT_TRUE(LibraryFile(copies.first().url).read().library == current);
}
