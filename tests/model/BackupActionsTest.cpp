/*
 * Runs BackupActions against real folders: backing up, restoring from a backup folder or a daily
 * copy, listing those copies and showing the data folder. The rig's ui plays the user, with folder
 * as the answer to the folder panel and confirms as the answer to the question, and it records
 * what was asked, opened and revealed. A restore first reads its source, then asks, then keeps a
 * copy of the current library, and only then replaces it as one undo step. A failure at any of
 * these points sets the problem and leaves the library alone.
 */
#include "testsupport/AppRig.h"

#include "Quillmarsh/model/BackupActions.h"

#include "QuillmarshKit/files/Backup.h"
#include "QuillmarshKit/files/LibraryFile.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// One sale, one consignor and no lots, which are the numbers the restore question quotes below.
Library libraryWith(const QString& saleName)
{
    LibraryBuilder books;
    books.sale(saleName);
    books.consignor(QStringLiteral("Ann"));
    return books.library();
}

} // namespace

TEST(BackupActions, BackUpThenRestoreAndUndo)
{
    AppRig rig;
    AppModel& model = rig.make();
    // At 23:30 UTC it is already 15 March in time zones further east, so the folder's name below
    // also shows which day was taken.
    rig.fixedNow = Instant::fromDateTime(QDateTime(QDate(2026, 3, 14), QTime(23, 30), Qt::UTC));
    const Library original = libraryWith(QStringLiteral("Spring"));
    model.replaceLibrary(QStringLiteral("setup"), original);
    const QString place = rig.root.filePath(QStringLiteral("drive"));
    QDir().mkpath(place);

    // No folder has been set on the rig yet, which stands for closing the panel. That is neither a
    // success nor a problem, so no message appears.
    BackupActions(model).backupNow(); // cancelled
    EXPECT_FALSE(model.toast());
    rig.ui.folder = QUrl::fromLocalFile(place);
    BackupActions(model).backupNow();
    // A second backup on the same day must not write into the first: it goes to a folder with " 2"
    // after the name.
    BackupActions(model).backupNow();
    EXPECT_EQ(rig.ui.panelMessages.value(0),
              QStringLiteral("Choose where to save the backup folder (an external drive is a good place)."));
    const QString backup = place + QStringLiteral("/Quillmarsh Backup 2026-03-14");
    EXPECT_TRUE(QFileInfo(backup + QStringLiteral("/library.json")).isFile());
    EXPECT_TRUE(QFileInfo(backup + QStringLiteral(" 2")).isDir());
    EXPECT_EQ(model.toast(), QStringLiteral("Backup saved"));
    EXPECT_EQ(model.settings().lastBackup, rig.fixedNow);
    EXPECT_EQ(rig.ui.revealed.value(0), QUrl::fromLocalFile(backup));

    // The library changes after the backup; restoring the backup brings back the old one.
    model.mutate(QStringLiteral("edit"), [](Library& library) { library.sales.removeAt(0); });
    const Library changed = model.library();
    // Puts the model on another screen with a lot selected, so that the reset after a restore can
    // be seen, and so can its absence after a refusal.
    model.setSelectedLots({QUuid::createUuid()});
    model.setScreen(Screen::consignors());
    rig.ui.folder = QUrl::fromLocalFile(backup);

    BackupActions(model).restoreFromBackup(); // cancelled at the question
    ASSERT_EQ(rig.ui.questions.size(), 1);
    EXPECT_EQ(rig.ui.questions[0].title, QStringLiteral("Replace your library with “Quillmarsh Backup 2026-03-14”?"));
    EXPECT_EQ(rig.ui.questions[0].message,
              QStringLiteral("It has 1 consignors, 1 sales and 0 lots. Your current library is kept as a daily copy, "
                             "and Edit › Undo also brings it back."));
    EXPECT_EQ(rig.ui.questions[0].action, QStringLiteral("Replace"));
    EXPECT_TRUE(model.library() == changed);
    EXPECT_EQ(model.screen(), Screen::consignors());

    rig.ui.confirms = true;
    BackupActions(model).restoreFromBackup();
    // Reading the backup gives back a library equal to the original, so nothing was lost on the
    // way through the file.
    EXPECT_TRUE(model.library() == original);
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("Restore Backup"));
    EXPECT_EQ(model.toast(), QStringLiteral("Library restored"));
    EXPECT_EQ(model.screen(), Screen::overview());
    EXPECT_TRUE(model.selectedLots().isEmpty());
    // The library before the restore was saved and kept as the day's copy.
    const QString day = Backup::dayStamp(*rig.fixedNow);
    const QString copy = rig.backupsPath() + QStringLiteral("/library-") + day + QStringLiteral(".json");
    // The clock was never advanced after the edit, so its delayed write was still pending. The
    // restore must save the current library itself before copying it, or the copy would miss the
    // edit.
    EXPECT_TRUE(LibraryFile(QUrl::fromLocalFile(copy)).read().library == changed);

    rig.undo.undo();
    EXPECT_TRUE(model.library() == changed);

    // A second restore the same day keeps the day's first copy and writes one of its own.
    BackupActions(model).restoreFromBackup();
    const QString before = rig.backupsPath() + QStringLiteral("/library-") + day + QStringLiteral("-before-restore.json");
    // The undo brought the edited library back, so this restore replaces the same content again
    // and both copies hold it. What differs is the name: the day's file was taken, so
    // "-before-restore" is added.
    EXPECT_TRUE(LibraryFile(QUrl::fromLocalFile(before)).read().library == changed);
    EXPECT_TRUE(LibraryFile(QUrl::fromLocalFile(copy)).read().library == changed);
}

// Each restore on one day keeps the library it replaces under a name of its
// own; the copies are listed and pruned like any other.
TEST(BackupActions, EveryRestoreOfADayKeepsItsOwnCopy)
{
    AppRig rig;
    AppModel& model = rig.make();
    rig.fixedNow = Instant::fromDateTime(QDateTime(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC));
    rig.ui.confirms = true;
    const QString day = Backup::dayStamp(*rig.fixedNow);
    const QString copies = rig.backupsPath() + QStringLiteral("/library-");
    const QUrl old = QUrl::fromLocalFile(copies + QStringLiteral("2026-03-01.json"));
    AppRig::writeFile(old.toLocalFile(), LibraryFile::encode(libraryWith(QStringLiteral("Old"))));

    // Each round puts in "Edit n" and restores the old copy over it, so round n must keep "Edit
    // n". The three names are the plain day, then "-before-restore", then "-before-restore 2".
    for (int n = 1; n <= 3; ++n) {
        model.replaceLibrary(QStringLiteral("edit"), libraryWith(QStringLiteral("Edit %1").arg(n)));
        BackupActions(model).restoreDailyCopy(old, QStringLiteral("2026-03-01"));
    }
    // Gives the name of the first sale in a stored library, or an empty text if it has none, so a
    // wrong file fails the comparison instead of reading past the end of a list.
    const auto saleIn = [](const QString& path) {
        const Library library = LibraryFile(QUrl::fromLocalFile(path)).read().library;
        return library.sales.isEmpty() ? QString() : library.sales.front().name;
    };
    EXPECT_EQ(saleIn(copies + day + QStringLiteral(".json")), QStringLiteral("Edit 1"));
    EXPECT_EQ(saleIn(copies + day + QStringLiteral("-before-restore.json")), QStringLiteral("Edit 2"));
    EXPECT_EQ(saleIn(copies + day + QStringLiteral("-before-restore 2.json")), QStringLiteral("Edit 3"));

    QStringList days;
    for (const BackupActions::DailyCopy& copy : BackupActions(model).dailyCopies())
        days << copy.day;
    // Copies are listed in descending order of name. A suffix puts a name after its plain day, so
    // the latest copy of a day comes first.
    EXPECT_EQ(days, (QStringList{day + QStringLiteral("-before-restore 2"), day + QStringLiteral("-before-restore"),
                                 day, QStringLiteral("2026-03-01")}));

    // Twelve older copies make sixteen; the next start keeps the newest 14.
    for (int d = 1; d <= 12; ++d)
        AppRig::writeFile(copies + QStringLiteral("2026-02-%1.json").arg(d, 2, 10, QLatin1Char('0')), "{}");
    // Loading is what prunes, so a new model is made and told to load. The files just added hold
    // only "{}", which does not matter because copies are chosen by name.
    rig.make().loadLibrary();
    const QList<BackupActions::DailyCopy> kept = BackupActions(*rig.model).dailyCopies();
    ASSERT_EQ(kept.size(), 14);
    EXPECT_EQ(kept.first().day, day + QStringLiteral("-before-restore 2"));
    // Of the sixteen, the two oldest are removed, 2026-02-01 and 2026-02-02, which leaves this one
    // last.
    EXPECT_EQ(kept.last().day, QStringLiteral("2026-02-03"));
}

TEST(BackupActions, RestoreCopiesMissingPhotosIn)
{
    AppRig rig;
    AppModel& model = rig.make();
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString source = rig.root.filePath(QStringLiteral("photo.png"));
    image.save(source);
    const QUuid photo = model.photos().importFile(QUrl::fromLocalFile(source));
    Library library = libraryWith(QStringLiteral("Spring"));
    Lot lot;
    lot.photos = {photo};
    // The lot refers to the photo, which ties the image to the library that is backed up.
    library.lots.append(lot);
    model.replaceLibrary(QStringLiteral("setup"), library);
    const QString place = rig.root.filePath(QStringLiteral("drive"));
    QDir().mkpath(place);
    rig.ui.folder = QUrl::fromLocalFile(place);
    BackupActions(model).backupNow();

    // With the photo's file deleted and the library emptied, both can return only from the backup
    // folder.
    QFile::remove(model.photos().filePath(photo));
    model.replaceLibrary(QStringLiteral("setup"), Library());
    rig.ui.folder = QUrl::fromLocalFile(rig.ui.revealed.value(0).toLocalFile());
    rig.ui.confirms = true;
    BackupActions(model).restoreFromBackup();
    EXPECT_TRUE(model.library() == library);
    EXPECT_TRUE(model.photos().contains(photo));
}

TEST(BackupActions, FoldersThatAreNoBackups)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QString empty = rig.root.filePath(QStringLiteral("empty"));
    const QString newer = rig.root.filePath(QStringLiteral("newer"));
    QDir().mkpath(empty);
    AppRig::writeFile(newer + QStringLiteral("/library.json"), R"({"version": 2})");
    // The user would agree to anything, so an empty list of questions below means that the folder
    // was rejected before the question and not declined.
    rig.ui.confirms = true;

    struct Case
    {
        QString folder;
        const char* problem;
    };
    const Case cases[] = {
        {empty, "That folder isn’t a Quillmarsh backup (it needs a library.json)."},
        {newer, "That backup was made by a newer version of Quillmarsh. Update Quillmarsh first."},
    };
    for (const Case& test : cases) {
        rig.ui.folder = QUrl::fromLocalFile(test.folder);
        BackupActions(model).restoreFromBackup();
        EXPECT_EQ(model.problem(), QString::fromUtf8(test.problem));
        EXPECT_TRUE(rig.ui.questions.isEmpty());
        EXPECT_TRUE(model.library() == Library());
    }
    EXPECT_EQ(rig.ui.panelMessages.value(0),
              QStringLiteral("Choose a Quillmarsh backup folder (it holds library.json and Photos)."));
}

TEST(BackupActions, DailyCopiesAreListedAndRestored)
{
    AppRig rig;
    AppModel& model = rig.make();
    const Library old = libraryWith(QStringLiteral("Old"));
    AppRig::writeFile(rig.backupsPath() + QStringLiteral("/library-2026-03-01.json"), LibraryFile::encode(old));
    AppRig::writeFile(rig.backupsPath() + QStringLiteral("/library-2026-03-02.json"), "not json");
    AppRig::writeFile(rig.backupsPath() + QStringLiteral("/notes.txt"), "x");

    const QList<BackupActions::DailyCopy> copies = BackupActions(model).dailyCopies();
    // Files are listed by name without being read: the copy that is not JSON counts, while
    // notes.txt does not.
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies[0].day, QStringLiteral("2026-03-02"));
    EXPECT_EQ(copies[1].day, QStringLiteral("2026-03-01"));

    // Opening the copy is where a bad one is found out, before the user is asked anything.
    BackupActions(model).restoreDailyCopy(copies[0].url, copies[0].day);
    EXPECT_EQ(model.problem(), QStringLiteral("That copy couldn’t be read: It isn’t a library Quillmarsh can read."));
    BackupActions(model).restoreDailyCopy(QUrl::fromLocalFile(rig.backupsPath() + QStringLiteral("/library-gone.json")),
                                          QStringLiteral("gone"));
    // A missing file is named in the message, and the reason after it is left open here.
    EXPECT_TRUE(model.problem()->startsWith(QStringLiteral("That copy couldn’t be read: “library-gone.json”: ")))
        << model.problem()->toStdString();
    EXPECT_TRUE(rig.ui.questions.isEmpty());

    rig.ui.confirms = true;
    BackupActions(model).restoreDailyCopy(copies[1].url, copies[1].day);
    // The question uses the day passed in by the caller as the name of what is restored.
    EXPECT_EQ(rig.ui.questions.value(0).title, QStringLiteral("Replace your library with “2026-03-01”?"));
    EXPECT_TRUE(model.library() == old);
}

TEST(BackupActions, DataFolderIsShown)
{
    AppRig rig;
    AppModel& model = rig.make();
    BackupActions(model).showDataFolder();
    // No library has been written yet, so there is no file to point at and the folder itself is
    // opened. After saveNow the file exists and is revealed instead.
    EXPECT_EQ(rig.ui.opened, QList<QUrl>{model.file()->folder()});
    model.saveNow();
    BackupActions(model).showDataFolder();
    EXPECT_EQ(rig.ui.revealed, QList<QUrl>{model.file()->url()});

    AppRig noFile;
    AppModel& bare = noFile.make(false);
    // Without a library file there is no folder to show, and the call does nothing.
    BackupActions(bare).showDataFolder();
    EXPECT_TRUE(BackupActions(bare).dailyCopies().isEmpty());
    EXPECT_TRUE(noFile.ui.opened.isEmpty() && noFile.ui.revealed.isEmpty());
}

TEST(BackupActions, ABackupThatCannotBeWrittenSaysWhy)
{
    AppRig rig;
    AppModel& model = rig.make();
    // A plain file stands where the chosen folder should be, so the backup folder cannot be made
    // inside it.
    const QString file = rig.root.filePath(QStringLiteral("not-a-folder"));
    AppRig::writeFile(file, "x");
    rig.ui.folder = QUrl::fromLocalFile(file);
    BackupActions(model).backupNow();
    ASSERT_TRUE(model.problem());
    EXPECT_TRUE(model.problem()->startsWith(QStringLiteral("The backup couldn’t be saved: "))) << model.problem()->toStdString();
    // The date of the last backup must not move on a failure, or the user would believe in a
    // backup that does not exist.
    EXPECT_FALSE(model.settings().lastBackup);
    EXPECT_FALSE(model.toast());
    EXPECT_TRUE(rig.ui.revealed.isEmpty());
}

// The library saved but no copy of it possible (something else stands where
// the copies go): the restore would leave it in no file, so none happens.
TEST(BackupActions, ARestoreThatCannotKeepACopyChangesNothing)
{
    AppRig rig;
    AppModel& model = rig.make();
    AppRig::writeFile(rig.backupsPath(), "not a folder");
    // The copy to restore lies outside the blocked backups path, so reading it works and only
    // keeping the current library fails.
    const QUrl copy = QUrl::fromLocalFile(rig.root.filePath(QStringLiteral("library-2026-03-01.json")));
    AppRig::writeFile(copy.toLocalFile(), LibraryFile::encode(libraryWith(QStringLiteral("Old"))));
    model.replaceLibrary(QStringLiteral("edit"), libraryWith(QStringLiteral("Current")));
    const Library current = model.library();

    rig.ui.confirms = true;
    BackupActions(model).restoreDailyCopy(copy, QStringLiteral("2026-03-01"));
    ASSERT_TRUE(model.problem());
    EXPECT_TRUE(model.problem()->startsWith(
        QStringLiteral("Nothing was replaced, because your current library couldn’t be kept first: “Backups”: ")))
        << model.problem()->toStdString();
    EXPECT_TRUE(model.library() == current);
    // The latest undo step is still the edit: the restore stopped before it added a step of its
    // own.
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("edit"));
    EXPECT_FALSE(model.toast());
    // The file in the way is left as it was, neither deleted nor overwritten to make room.
    EXPECT_EQ(AppRig::readFile(rig.backupsPath()), "not a folder");
}
