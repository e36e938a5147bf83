/*
 * Checks how a title becomes a name the disk accepts, and how a save gets a new folder under that
 * name. The first test is plain input and output. The second works in a real temporary folder: the
 * fake panel answers with a parent, a free name is found there, the folder is made, and the
 * caller's step then fills it. All calls share that parent, so a folder made by one is taken for
 * the next.
 */
#include "testsupport/AppRig.h"

#include "Quillmarsh/model/FilePanels.h"

#include "QuillmarshKit/files/FileErrors.h"

#include <gtest/gtest.h>

TEST(FilePanels, SafeFileNames)
{
    // Slash and colon become "-", outer blanks go, and a name with nothing left becomes
    // "Quillmarsh". A line break inside stays.
    const std::pair<const char*, const char*> cases[] = {
        {"Statements · Spring 3/4", "Statements · Spring 3-4"},
        {"A/B: Spring", "A-B- Spring"},
        {" \tC-7 Ann Lee \t", "C-7 Ann Lee"},
        {"   ", "Quillmarsh"},
        {"", "Quillmarsh"},
        {"line\nbreak", "line\nbreak"},
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(FilePanels::safeFileName(QString::fromUtf8(name)), QString::fromUtf8(safe)) << name;

    // Cut to a file name with the suffix kept; no NUL.
    EXPECT_EQ(FilePanels::safeFileName(QString(300, u'a'), u" 2.pdf"), QString(249, u'a') + QStringLiteral(" 2.pdf"));
    EXPECT_EQ(FilePanels::safeFileName(QStringLiteral("Ann") + QChar(u'\0') + QStringLiteral("Lee"), u".pdf"),
              QStringLiteral("Ann-Lee.pdf"));
}

TEST(FilePanels, NewFolderTakesTheFirstFreeName)
{
    QTemporaryDir parent;
    FakeUi ui;
    ui.folder = QUrl::fromLocalFile(parent.path());
    QDir(parent.path()).mkdir(QStringLiteral("Quillmarsh"));
    // A plain file takes a name just as a folder does, so the search goes on to 3.
    AppRig::writeFile(parent.filePath(QStringLiteral("Quillmarsh 2")), "a file");
    QStringList failures;
    QUrl written;

    const std::optional<QUrl> folder = FilePanels::saveIntoNewFolder(
        ui, QStringLiteral("  "), [&](const QUrl& url) { written = url; },
        [&](const QString& text) { failures << text; });
    EXPECT_EQ(folder, QUrl::fromLocalFile(parent.filePath(QStringLiteral("Quillmarsh 3"))));
    EXPECT_EQ(written, folder);
    EXPECT_EQ(ui.panelMessages.value(0), QStringLiteral("Choose where to put the new folder “Quillmarsh”."));

    // A failing step is reported; the folder it made stays.
    const std::optional<QUrl> failed = FilePanels::saveIntoNewFolder(
        ui, QStringLiteral("Out"), [](const QUrl& url) { throw FileSystemError(url.toLocalFile() + QStringLiteral("/x"), QStringLiteral("Disk full")); },
        [&](const QString& text) { failures << text; });
    EXPECT_FALSE(failed);
    // One text in all, so the successful call above reported nothing.
    EXPECT_EQ(failures, QStringList{QStringLiteral("“x”: Disk full")});
    EXPECT_TRUE(QFileInfo(parent.filePath(QStringLiteral("Out"))).isDir());

    // A name too long for a folder is cut, its " 2" kept.
    const QString longName = QString(300, u'L');
    // The second pass needs the first one's folder: 255 letters are taken, so 253 plus " 2" make
    // 255 again.
    for (const QString& expected : {QString(255, u'L'), QString(253, u'L') + QStringLiteral(" 2")}) {
        const std::optional<QUrl> made = FilePanels::saveIntoNewFolder(ui, longName, [](const QUrl&) {}, [](const QString&) {});
        ASSERT_TRUE(made);
        EXPECT_EQ(made->fileName().toStdString(), expected.toStdString());
    }

    ui.folder.reset();
    EXPECT_FALSE(FilePanels::saveIntoNewFolder(ui, QStringLiteral("Out"), [](const QUrl&) {}, [](const QString&) {}));
}
