// Consignors' names, addresses and payments are the user's alone: the data
// folder, its photos and copies, and backups are private whatever the umask.

#include "Quillmarsh/model/BackupActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "testsupport/AppRig.h"

#include "testsupport/FileModes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <unistd.h>

// Goes through a day's work, from a photo added and saved to a restart and a backup, then checks
// the mode of each folder and file this left.
TEST(PrivateData, EverythingWrittenIsTheUsersAlone)
{
    // Under this umask a plain new folder would be 0755 and a plain new file at most 0644, so the
    // 0700 and 0600 expected below have to be asked for by the code that writes them.
    const Umask umask(022); // what most systems use
    AppRig rig;
    AppModel& model = rig.make();
    model.loadLibrary();

    const QString picked = rig.root.filePath(QStringLiteral("picked.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // The picked file is a PNG, while its stored copy is looked for below under a name ending in
    // .jpg.
    ASSERT_TRUE(image.save(picked));
    SaleActions(model).newLot(std::nullopt);
    const QUuid lot = model.library().lots[0].id;
    SaleActions(model).addPhotos({QUrl::fromLocalFile(picked)}, lot);
    model.saveNow();
    // With no photo added, value(0) gives a null id; the file of that name does not exist and the
    // mode check fails, instead of the test reading past the list.
    const QUuid photo = model.library().lots[0].photos.value(0);
    // Comes after saveNow, since the copy is made from the saved library. It also replaces the
    // model: the reference above ends here, and the backup below goes through rig.model.
    rig.make().loadLibrary(); // the day's copy

    const QString drive = rig.root.filePath(QStringLiteral("Drive"));
    QDir().mkpath(drive);
    rig.ui.folder = QUrl::fromLocalFile(drive);
    BackupActions(*rig.model).backupNow();
    ASSERT_EQ(rig.model->toast(), QStringLiteral("Backup saved"));
    // The backup's folder name is not worked out here; it is taken from the location the action
    // asked to reveal.
    const QString backup = rig.ui.revealed.value(0).toLocalFile();
    const QString photoName = Stored::uuidText(photo) + QStringLiteral(".jpg");

    const QString data = rig.dataRoot() + QStringLiteral("/Quillmarsh");
    // Folders need the execute bit for their owner to enter them, hence 0700, while files get
    // 0600. The day's copy is found by listing its folder, so the test does not depend on the
    // date.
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
        // Set outright, as the mode mkpath leaves depends on the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }
    // Starting is enough; nothing is edited or saved before the modes are read.
    rig.make().loadLibrary();
    for (const QString& folder : {data, rig.photosPath(), rig.backupsPath()})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
}

// A data folder another user can change is no place to write: the folder,
// or anything in it, owned by someone else, and a link at the library's
// name, each open read-only with the reason, and change no file.
TEST(PrivateData, AFolderSomeoneElseControlsIsOnlyRead)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    // A numeric id is enough for lchown; no such account has to exist.
    const uid_t stranger = 54321;
    // A null owned selects the link case. Its reason is null as well, because that message holds
    // the system's own error text and is put together below.
    const struct
    {
        const char* name;
        const char* owned; // relative to the data root; none: a link at library.json
        const char* reason;
    } cases[] = {
        {"the folder", "Quillmarsh",
         "“Quillmarsh” in your data folder belongs to another user, so Quillmarsh doesn’t write there."},
        {"the library", "Quillmarsh/library.json",
         "“Quillmarsh/library.json” in your data folder belongs to another user, so Quillmarsh doesn’t write there."},
        {"a copy", "Quillmarsh/Backups/library-2026-03-01.json",
         "“Quillmarsh/Backups/library-2026-03-01.json” in your data folder belongs to another user, so Quillmarsh "
         "doesn’t write there."},
        {"a link at the library's name", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRig rig;
        rig.make();
        rig.books().sale(QStringLiteral("Spring"));
        rig.model->saveNow();
        // Written by hand so that one case can give it away, and so that each case starts with
        // exactly one copy.
        AppRig::writeFile(rig.backupsPath() + QStringLiteral("/library-2026-03-01.json"), "{}");
        const QString victim = rig.root.filePath(QStringLiteral("victim.txt"));
        AppRig::writeFile(victim, "the user's");
        if (c.owned) {
            ASSERT_EQ(::lchown(QFile::encodeName(rig.dataRoot() + u'/' + QString::fromUtf8(c.owned)).constData(),
                               stranger, stranger),
                      0);
        } else {
            // A link can't be made while a file has that name.
            QFile::remove(rig.libraryPath());
            ASSERT_TRUE(QFile::link(victim, rig.libraryPath()));
        }
        // In the link case this reads through the link and gives the other file's text.
        const QByteArray before = AppRig::readFile(rig.libraryPath());

        // Ownership was changed after the first model saved, so a second start is needed to meet
        // it.
        AppModel& model = rig.make();
        model.loadLibrary();
        // The test runs as root, whom file modes do not hold back, so the refusal must come from
        // the model's own check and not from a failed write.
        EXPECT_TRUE(model.readOnly());
        if (c.reason) {
            EXPECT_EQ(model.readOnlyReason(), QString::fromUtf8(c.reason));
            EXPECT_EQ(model.problem(), QString::fromUtf8(c.reason));
            // Read-only still means read: the sale saved before is there.
            EXPECT_EQ(model.library().sales.size(), 1);
        } else {
            // ELOOP is what the system reports when a file is opened without following links and
            // the name is one. Its text comes from strerror, as systems word it differently.
            EXPECT_EQ(model.problem(),
                      QStringLiteral("Your library couldn’t be opened: “library.json”: %1")
                          .arg(QString::fromLocal8Bit(std::strerror(ELOOP))));
        }
        // An edit and a direct request to save, the two things that would normally write the file.
        SaleActions(model).newSale();
        model.saveNow();
        EXPECT_EQ(AppRig::readFile(rig.libraryPath()), before);
        EXPECT_EQ(AppRig::readFile(victim), "the user's");
        // The link must still be a link, not replaced by a new file of that name; in the other
        // cases there must be none.
        EXPECT_TRUE(QFileInfo(rig.libraryPath()).isSymLink() == !c.owned);
        // Only the copy written by hand is there, so this start added none.
        EXPECT_EQ(QDir(rig.backupsPath()).entryList(QDir::Files).size(), 1);
    }
}
