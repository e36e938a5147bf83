/*
 * Starts the model over a real folder prepared in different states and checks what it reads,
 * reports, removes and leaves alone. Files a test needs go in place before rig.make() and
 * loadLibrary(), because loading is the step that cleans up, copies or sets aside. The save after
 * a later mutate() follows once rig.clock is advanced, so the tests don't wait in real time.
 */
#include "testsupport/AppRig.h"
#include "testsupport/StoredTree.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A photo's file name is its id's text plus .jpg; names of another shape, such as cover.jpg, are
// not taken for the model's own photos.
QString photoName(const QUuid& id) { return Stored::uuidText(id) + QStringLiteral(".jpg"); }

// One lot holds the given photos, and an empty list gives a valid library that refers to none. The
// lot's status is left at its default, which is encoded as "pending"; LossyReadKeepsPhotos
// searches the bytes for that word.
QByteArray libraryWithPhotos(const QList<QUuid>& photos)
{
    Library library;
    Lot lot;
    lot.title = QStringLiteral("Tea caddy");
    lot.photos = photos;
    library.lots.append(lot);
    return Json::print(Stored::encoded(library));
}

// Hidden files are listed too, so a leftover dot file would make a comparison fail. The names are
// sorted the same way as the expected lists, and a folder that doesn't exist gives an empty list.
QStringList entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

} // namespace

TEST(Startup, FirstStartWritesNothingUntilTheFirstChange)
{
    AppRig rig;
    AppModel& model = rig.make();
    QSignalSpy library(&model, &AppModel::libraryChanged);
    model.loadLibrary();
    EXPECT_EQ(library.count(), 0);
    EXPECT_FALSE(model.problem() || model.readOnly());
    // Not even the folder may be created before there is something to save.
    EXPECT_FALSE(QFileInfo::exists(rig.dataRoot() + QStringLiteral("/Quillmarsh")));

    Sale sale;
    model.mutate(QStringLiteral("New Sale"), [&](Library& l) { l.sales.append(sale); });
    rig.clock.advance(600ms);
    EXPECT_TRUE(rig.libraryWritten());
}

TEST(Startup, LoadedLibraryKeepsOnlyItsPhotosAndMakesOneCopyADay)
{
    AppRig rig;
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    AppRig::writeFile(rig.libraryPath(), libraryWithPhotos({a, b}));
    // Only c's file should go: it has the form of a photo name but no lot refers to it. The last
    // two names aren't ids, so they stay although no lot refers to them either.
    for (const QString& name : {photoName(a), photoName(b), photoName(c), QStringLiteral("notes.txt"),
                                QStringLiteral("cover.jpg")})
        AppRig::writeFile(rig.photosPath() + u'/' + name, "jpeg");

    AppModel& model = rig.make();
    model.loadLibrary();
    EXPECT_EQ(model.library().lots.size(), 1);
    EXPECT_FALSE(model.problem());
    QStringList expected{photoName(a), photoName(b), QStringLiteral("notes.txt"), QStringLiteral("cover.jpg")};
    expected.sort();
    EXPECT_EQ(entries(rig.photosPath()), expected);
    ASSERT_EQ(entries(rig.backupsPath()).size(), 1);
    EXPECT_TRUE(entries(rig.backupsPath()).front().startsWith(QStringLiteral("library-")));

    // A second launch the same day.
    rig.make().loadLibrary();
    EXPECT_EQ(entries(rig.backupsPath()).size(), 1);
}

// What a save cut short by a crash left beside the library, among its
// photos and its copies goes at the next start; nothing else does.
TEST(Startup, TemporaryFilesLeftByACrashAreRemoved)
{
    AppRig rig;
    AppRig::writeFile(rig.libraryPath(), libraryWithPhotos({}));
    const QString stale = QStringLiteral(".quillmarsh-x7Qa2Z.tmp");
    const QString folders[] = {rig.dataRoot() + QStringLiteral("/Quillmarsh"), rig.photosPath(), rig.backupsPath()};
    for (const QString& folder : folders) {
        // The content is a complete library, so the file can't be picked out by failing to parse.
        AppRig::writeFile(folder + u'/' + stale, libraryWithPhotos({}));
        AppRig::writeFile(folder + QStringLiteral("/library.json.backup"), "the user's own");
    }
    rig.make().loadLibrary();
    for (const QString& folder : folders) {
        EXPECT_FALSE(QFileInfo::exists(folder + u'/' + stale)) << folder.toStdString();
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/library.json.backup"))) << folder.toStdString();
    }
}

TEST(Startup, DamagedFileIsSetAsideAndPhotosStay)
{
    AppRig rig;
    const QUuid a = QUuid::createUuid();
    AppRig::writeFile(rig.libraryPath(), "{ not json");
    AppRig::writeFile(rig.photosPath() + u'/' + photoName(a), "jpeg");

    AppModel& model = rig.make();
    model.loadLibrary();
    EXPECT_FALSE(model.readOnly());
    EXPECT_TRUE(model.library() == Library());
    EXPECT_FALSE(rig.libraryWritten());
    const QStringList aside = QDir(rig.dataRoot() + QStringLiteral("/Quillmarsh"))
                                  .entryList({QStringLiteral("library (damaged *).json")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    ASSERT_TRUE(model.problem());
    EXPECT_EQ(*model.problem(),
              QStringLiteral("Your saved library couldn’t be read, so Quillmarsh started a new one. The old file was "
                             "kept as “%1” in the same folder, and daily copies are in Settings › Data.")
                  .arg(aside.front()));
    // The new library refers to no photos, so the usual clean-up would delete a's file, which the
    // set-aside library may still need.
    EXPECT_EQ(entries(rig.photosPath()), QStringList{photoName(a)});

    // The new library is saved normally.
    model.mutate(QStringLiteral("New Sale"), [](Library& l) { l.sales.append(Sale()); });
    rig.clock.advance(600ms);
    EXPECT_TRUE(rig.libraryWritten());
}

TEST(Startup, NewerOrUnreadableFilesAreNeverWritten)
{
    struct Case
    {
        const char* name;
        std::function<void(const AppRig&)> prepare;
        // A check instead of a fixed text, because the second message ends in a reason that isn't
        // known here.
        std::function<bool(const QString&)> message;
    };
    const Case cases[] = {
        {"newer version",
         [](const AppRig& rig) { AppRig::writeFile(rig.libraryPath(), R"({"version": 2, "lots": []})"); },
         [](const QString& text) {
             return text == QStringLiteral("Your library was saved by a newer version of Quillmarsh. Update "
                                           "Quillmarsh to open it; nothing was changed.");
         }},
        {"cannot be read",
         [](const AppRig& rig) { QDir().mkpath(rig.libraryPath() + QStringLiteral("/in the way")); },
         [](const QString& text) {
             const QString prefix = QStringLiteral("Your library couldn’t be opened: ");
             return text.startsWith(prefix) && text.size() > prefix.size();
         }},
    };
    for (const Case& c : cases) {
        AppRig rig;
        c.prepare(rig);
        const QUuid photo = QUuid::createUuid();
        AppRig::writeFile(rig.photosPath() + u'/' + photoName(photo), "jpeg");
        // In the second case a directory stands at the library's path, so there are no bytes to
        // compare and the check after quitting is skipped.
        const QByteArray before = QFileInfo(rig.libraryPath()).isFile() ? AppRig::readFile(rig.libraryPath()) : "";

        AppModel& model = rig.make();
        model.loadLibrary();
        EXPECT_TRUE(model.readOnly()) << c.name;
        ASSERT_TRUE(model.problem()) << c.name;
        EXPECT_TRUE(c.message(*model.problem())) << c.name << ": " << model.problem()->toStdString();
        // The reason stays for the window to show, in the alert's words.
        EXPECT_FALSE(model.readOnlyReason().isEmpty()) << c.name;
        EXPECT_TRUE(model.problem()->startsWith(model.readOnlyReason())) << c.name;
        EXPECT_TRUE(model.library() == Library()) << c.name;

        // Changes stay in memory and undoable; neither the timer nor quitting writes.
        model.mutate(QStringLiteral("New Sale"), [](Library& l) { l.sales.append(Sale()); });
        EXPECT_EQ(rig.undo.count(), 1) << c.name;
        rig.clock.advance(1h);
        model.saveNow();
        // Destroys the model, as quitting does; the model reference must not be used after this.
        rig.model.reset();
        if (QFileInfo(rig.libraryPath()).isFile()) {
            EXPECT_EQ(AppRig::readFile(rig.libraryPath()), before) << c.name;
        }
        EXPECT_FALSE(QFileInfo::exists(rig.backupsPath())) << c.name;
        // The photo belongs to no lot in the empty library in memory, yet nothing is cleaned up
        // while the real library is unread.
        EXPECT_EQ(entries(rig.photosPath()), QStringList{photoName(photo)}) << c.name;
    }
}

TEST(Startup, LossyReadKeepsPhotos)
{
    AppRig rig;
    const QUuid a = QUuid::createUuid(), unused = QUuid::createUuid();
    QByteArray bytes = libraryWithPhotos({a});
    bytes.replace("\"pending\"", "\"Sold\""); // an unknown status reads as pending, with a loss
    AppRig::writeFile(rig.libraryPath(), bytes);
    AppRig::writeFile(rig.photosPath() + u'/' + photoName(unused), "jpeg");

    AppModel& model = rig.make();
    model.loadLibrary();
    EXPECT_FALSE(model.readOnly() || model.problem());
    EXPECT_EQ(model.library().lots.size(), 1);
    // After a clean read this file would be removed, as c's is above. Here the part that was lost
    // might have referred to it, so it stays. Photo a has no file and none is made.
    EXPECT_EQ(entries(rig.photosPath()), QStringList{photoName(unused)});
}
