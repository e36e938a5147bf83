// Consignors' names, addresses and payments are the user's alone: the data
// folder, its photos and copies, and backups are private whatever the umask.

#include "testsupport/AppRig.h"

#include "testsupport/FileModes.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(PrivateData, EverythingWrittenIsTheUsersAlone)
{
    const Umask umask(022); // what most systems use
    AppRig rig;
    AppModel& model = rig.make();
    model.loadLibrary();

    const QString picked = rig.root.filePath(QStringLiteral("picked.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picked));
    model.newLot(std::nullopt);
    const QUuid lot = model.library().lots[0].id;
    model.addPhotos({QUrl::fromLocalFile(picked)}, lot);
    model.saveNow();
    const QUuid photo = model.library().lots[0].photos.value(0);
    rig.make().loadLibrary(); // the day's copy

    const QString drive = rig.root.filePath(QStringLiteral("Drive"));
    QDir().mkpath(drive);
    rig.ui.folder = QUrl::fromLocalFile(drive);
    rig.model->backupNow();
    ASSERT_EQ(rig.model->toast(), QStringLiteral("Backup saved"));
    const QString backup = rig.ui.revealed.value(0).toLocalFile();
    const QString photoName = Stored::uuidText(photo) + QStringLiteral(".jpg");

    const QString data = rig.dataRoot() + QStringLiteral("/Quillmarsh");
    const struct
    {
        QString path;
        mode_t mode;
    } expected[] = {
        {data, 0700},
        {rig.libraryPath(), 0600},
        {rig.photosPath(), 0700},
        {rig.photosPath() + u'/' + photoName, 0600},
        {rig.backupsPath(), 0700},
        {rig.backupsPath() + u'/' + QDir(rig.backupsPath()).entryList(QDir::Files).value(0), 0600},
        {backup, 0700},
        {backup + QStringLiteral("/library.json"), 0600},
        {backup + QStringLiteral("/Photos"), 0700},
        {backup + QStringLiteral("/Photos/") + photoName, 0600},
    };
    for (const auto& e : expected)
        EXPECT_EQ(modeOf(e.path), e.mode) << e.path.toStdString();
}

// Folders an earlier version made open to every local user are closed at
// start-up, when they are the user's own.
TEST(PrivateData, FoldersMadeEarlierAreTightenedAtStartUp)
{
    AppRig rig;
    const QString data = rig.dataRoot() + QStringLiteral("/Quillmarsh");
    for (const QString& folder : {data, rig.photosPath(), rig.backupsPath()}) {
        QDir().mkpath(folder);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
    rig.make().loadLibrary();
    for (const QString& folder : {data, rig.photosPath(), rig.backupsPath()})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
}
