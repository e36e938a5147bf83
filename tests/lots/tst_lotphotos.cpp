/*
 * Drives the photo strip of a lot's form by drag and drop, context menu, accessibility actions and
 * the add tile, and checks the order of the photos, the cells on screen and the undo steps.
 * PhotoRig gives the lot its sample photos before the form opens. Imported photos get new ids, so
 * tests tell them apart by colour. Dropped files are read after the drop event has returned, and
 * dropHandled reports the end, so results may be checked only after that signal.
 */
#include "testsupport/widgets/EditorRig.h"

#include "Quillmarsh/lots/AddPhotoTile.h"
#include "Quillmarsh/lots/LotPhotoStrip.h"
#include "Quillmarsh/lots/PhotoCell.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/model/ThumbnailCache.h"
#include "Quillmarsh/shell/StyledText.h"
#include "QuillmarshKit/files/PhotoStore.h"
#include "testsupport/SamplePhoto.h"

#include <QAccessible>
#include <QDir>
#include <QMenu>
#include <QMimeData>

namespace {

// A rig whose lot has `count` photos in the store, red, green, blue….
struct PhotoRig : EditorRig
{
    // The ids the lot starts with, in order. Later changes to the lot don't touch this list, so a
    // test can compare the current order with it.
    QList<QUuid> photos;

    explicit PhotoRig(int count = 0, const QString& lotNumber = QStringLiteral("12"))
    {
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < count; ++i)
            photos << model.photos().importImage(samplePhotoJpeg(colours[i % 4], 60, 40));
        // All the ids go into the lot in one update, after the files are in the store. As this
        // runs in the constructor, open() already finds the photos there.
        SaleActions(model).updateLot(lot.id, [&](Lot& l) {
            l.photos = photos;
            l.lotNumber = lotNumber;
        });
    }

    LotPhotoStrip* strip() const { return editor->findChild<LotPhotoStrip*>(); }
    // Reads the ids from the cells and not from the library, so comparing it with stored()->photos
    // shows whether the strip has kept up.
    QList<QUuid> shown() const
    {
        QList<QUuid> ids;
        for (PhotoCell* cell : strip()->cells())
            ids << cell->photoID();
        return ids;
    }
    // Positions count from 1, as PhotoCell::position() does. A position without a cell gives null,
    // because value() doesn't assert on a bad index.
    PhotoCell* cell(int position) const { return strip()->cells().value(position - 1); }

    // A file beside the store: a photo of `colour`, or bytes that are none.
    QUrl file(const QString& name, std::optional<QColor> colour)
    {
        const QString path = root.filePath(QStringLiteral("dragged/") + name);
        // The bytes are a JPEG whatever the name says. notes.txt therefore holds a readable image
        // and can only be refused for its name.
        writeFile(path, colour ? samplePhotoJpeg(*colour) : QByteArray("no image at all"));
        return QUrl::fromLocalFile(path);
    }

    bool dragEnters(const QMimeData& mime)
    {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(strip(), &enter);
        return enter.isAccepted();
    }

    // Drags `mime` onto the strip, drops it there and waits until its
    // files are read and imported; false when it is refused.
    bool drop(const QMimeData& mime)
    {
        // The spy has to exist before the drop is sent. The wait below comes only after the drop
        // was accepted, so a refused drag returns at once instead of using up the five seconds.
        QSignalSpy handled(strip(), &LotPhotoStrip::dropHandled);
        if (!dragEnters(mime))
            return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(strip(), &dropped);
        if (!dropped.isAccepted())
            return false;
        const bool done = handled.wait(5000);
        settle();
        return done;
    }

    QString footer() const
    {
        // Looked up by its opening words, since the rest contains the example file name that the
        // tests vary.
        for (StyledText* text : editor->findChildren<StyledText*>())
            if (text->text().startsWith(QStringLiteral("Drag photos here")))
                return text->text();
        return {};
    }
};

// JPEG doesn't keep colours exactly, so callers test a channel against 200 instead of comparing
// whole colours.
QColor colourOf(AppModel& model, const QUuid& photo) { return model.thumbnail(photo).pixelColor(5, 5); }

QStringList enabledItems(QMenu* menu)
{
    QStringList items;
    // Separators are listed too, so an index in this list is also the index in menu->actions():
    // with two moves and a separator in front, "Remove Photo" is number 3.
    for (QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("—") : action->text() + (action->isEnabled() ? "" : " (off)"));
    return items;
}

} // namespace

class LotPhotosTest : public QObject
{
    Q_OBJECT

private slots:
    void droppedFilesAreOneStepEachInOrder();
    void aDamagedFileAmongSeveralGivesOneAlert();
    void droppedImageData();
    void dragsWithoutImagesAreRefused();
    void aLotGoneWhileTheFilesAreReadGetsNothing();
    void movesAndRemovalsAreStepsOfTheirOwn();
    void accessibilityActions();
    void addTileOpensThePanel();
    void footerNamesTheExportedFiles_data();
    void footerNamesTheExportedFiles();
    void thumbnailsComeFromTheCache();
};

void LotPhotosTest::droppedFilesAreOneStepEachInOrder()
{
    PhotoRig rig(1);
    QVERIFY(rig.open());
    QMimeData mime;
    // The suffixes differ in case and spelling on purpose, and each of the three has to be taken
    // as an image.
    mime.setUrls({rig.file(QStringLiteral("b.jpg"), Qt::blue), rig.file(QStringLiteral("g.JPG"), Qt::green),
                  rig.file(QStringLiteral("y.jpeg"), Qt::yellow)});
    QVERIFY(rig.dragEnters(mime));
    QVERIFY(rig.strip()->isDropping());
    const int steps = rig.undo.count();

    QVERIFY(rig.drop(mime));
    QVERIFY(!rig.strip()->isDropping());
    const QList<QUuid> photos = rig.stored()->photos;
    QCOMPARE(photos.size(), 4);
    QCOMPARE(photos.first(), rig.photos.first());
    // The dropped photos follow the red one that was there, in the order of the URLs: blue, green,
    // yellow. Yellow is the one with both red and green high.
    QVERIFY(colourOf(rig.model, photos[1]).blue() > 200);
    QVERIFY(colourOf(rig.model, photos[2]).green() > 200);
    QVERIFY(colourOf(rig.model, photos[3]).red() > 200 && colourOf(rig.model, photos[3]).green() > 200);
    QCOMPARE(rig.undo.count(), steps + 3);
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Add Photos"));
    QCOMPARE(rig.shown(), photos);
    QCOMPARE(rig.cell(4)->position(), 4);
    QCOMPARE(rig.model.problem(), std::nullopt);

    // With one step for each file, a single undo takes back only the last photo, the yellow one.
    rig.undo.undo();
    rig.settle();
    QCOMPARE(rig.shown(), photos.mid(0, 3));
}

void LotPhotosTest::aDamagedFileAmongSeveralGivesOneAlert()
{
    PhotoRig rig;
    QVERIFY(rig.open());
    QSignalSpy alerts(&rig.model, &AppModel::problemChanged);
    QMimeData mime;
    // Two of the five files are no images and one doesn't exist. The two good ones must still be
    // added, and the three failures together change the reported problem only once.
    mime.setUrls({rig.file(QStringLiteral("broken.jpg"), std::nullopt), rig.file(QStringLiteral("a.png"), Qt::red),
                  rig.file(QStringLiteral("damaged.jpg"), std::nullopt),
                  QUrl::fromLocalFile(rig.root.filePath(QStringLiteral("dragged/vanished.jpg"))),
                  rig.file(QStringLiteral("b.jpg"), Qt::blue)});
    QVERIFY(rig.drop(mime));
    QCOMPARE(rig.stored()->photos.size(), 2);
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Add Photos"));
    QCOMPARE(rig.model.problem(), QStringLiteral("That image couldn’t be read."));
    QCOMPARE(alerts.size(), 1);
    // Nothing kept of the damaged ones.
    QCOMPARE(QDir(rig.photosPath()).entryList(QDir::Files).size(), 2);
}

void LotPhotosTest::droppedImageData()
{
    PhotoRig rig;
    QVERIFY(rig.open());
    QMimeData mime;
    // The image comes as raw data without any file URL, so this takes the other way into the
    // strip.
    mime.setData(QStringLiteral("image/jpeg"), samplePhotoJpeg(Qt::blue));
    QVERIFY(rig.dragEnters(mime));
    QVERIFY(rig.drop(mime));
    QCOMPARE(rig.stored()->photos.size(), 1);
    QVERIFY(colourOf(rig.model, rig.stored()->photos.first()).blue() > 200);

    // Image data that is no image: accepted as a drop, reported on import.
    QMimeData bad;
    bad.setData(QStringLiteral("image/png"), "not a png");
    QVERIFY(rig.drop(bad));
    QCOMPARE(rig.stored()->photos.size(), 1);
    QCOMPARE(rig.model.problem(), QStringLiteral("That image couldn’t be read."));
}

void LotPhotosTest::dragsWithoutImagesAreRefused()
{
    PhotoRig rig;
    QVERIFY(rig.open());
    const int steps = rig.undo.count();
    QMimeData text;
    text.setText(QStringLiteral("a vase"));
    QMimeData document;
    // The first URL is a local file with the wrong suffix, and the second has the right suffix but
    // isn't local. Neither is enough to have the drag accepted.
    document.setUrls({rig.file(QStringLiteral("notes.txt"), Qt::red), QUrl(QStringLiteral("https://example.com/a.jpg"))});
    for (const QMimeData* mime : {&text, &document}) {
        QVERIFY(!rig.dragEnters(*mime));
        QVERIFY(!rig.strip()->isDropping());
        QVERIFY(!rig.drop(*mime));
    }
    QCOMPARE(rig.undo.count(), steps);
    QVERIFY(rig.stored()->photos.isEmpty());

    // A drag that leaves takes the highlight with it.
    QMimeData image;
    // These bytes are no image either. On entering, the announced format is what counts, and the
    // content matters only at the import.
    image.setData(QStringLiteral("image/png"), "bytes");
    QVERIFY(rig.dragEnters(image));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(rig.strip(), &leave);
    QVERIFY(!rig.strip()->isDropping());
}

void LotPhotosTest::aLotGoneWhileTheFilesAreReadGetsNothing()
{
    PhotoRig rig;
    QVERIFY(rig.open());
    QMimeData mime;
    mime.setUrls({rig.file(QStringLiteral("a.jpg"), Qt::red)});
    // The steps of drop() are written out here because the deletion has to fall between the drop
    // event and the end of the reading.
    QSignalSpy handled(rig.strip(), &LotPhotoStrip::dropHandled);
    QVERIFY(rig.dragEnters(mime));
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(rig.strip(), &dropped);
    // Deleted before the read comes back (another window, say).
    SaleActions(rig.model).deleteLots({rig.lot.id});
    // Counted after the deletion, which is a step itself, so that one more step could only come
    // from the dropped photo.
    const int steps = rig.undo.count();
    QVERIFY(handled.wait(5000));
    QCOMPARE(rig.undo.count(), steps);
    QVERIFY(!QDir(rig.photosPath()).exists() || QDir(rig.photosPath()).entryList(QDir::Files).isEmpty());
}

void LotPhotosTest::movesAndRemovalsAreStepsOfTheirOwn()
{
    PhotoRig one(1);
    QVERIFY(one.open());
    // The menu is made without a parent, so the unique_ptr is its only owner, and each reset()
    // below deletes the menu before it.
    std::unique_ptr<QMenu> menu(one.cell(1)->makeMenu(nullptr));
    QCOMPARE(enabledItems(menu.get()), (QStringList{"Move Left (off)", "Move Right (off)", "—", "Remove Photo"}));

    PhotoRig rig(3);
    QVERIFY(rig.open());
    const auto [a, b, c] = std::tuple{rig.photos[0], rig.photos[1], rig.photos[2]};
    menu.reset(rig.cell(2)->makeMenu(nullptr));
    QCOMPARE(enabledItems(menu.get()), (QStringList{"Move Left", "Move Right", "—", "Remove Photo"}));
    menu.reset(rig.cell(1)->makeMenu(nullptr));
    QCOMPARE(enabledItems(menu.get()), (QStringList{"Move Left (off)", "Move Right", "—", "Remove Photo"}));
    menu.reset(rig.cell(3)->makeMenu(nullptr));
    QCOMPARE(enabledItems(menu.get()), (QStringList{"Move Left", "Move Right (off)", "—", "Remove Photo"}));

    // This takes index() and not count(): after an undo the step stays on the stack for a redo, so
    // the count would remain higher while the index goes back.
    const int steps = rig.undo.index();
    PhotoCell* first = rig.cell(1);
    menu.reset(first->makeMenu(nullptr));
    menu->actions()[1]->trigger(); // Move Right
    rig.settle();
    QCOMPARE(rig.stored()->photos, (QList<QUuid>{b, a, c}));
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Move Photo"));
    // The same cell, renumbered.
    QCOMPARE(rig.cell(2), first);
    QCOMPARE(first->position(), 2);
    rig.undo.undo();
    rig.settle();
    QCOMPARE(rig.shown(), (QList<QUuid>{a, b, c}));
    QCOMPARE(rig.undo.index(), steps);

    menu.reset(rig.cell(2)->makeMenu(nullptr));
    menu->actions()[3]->trigger(); // Remove Photo
    rig.settle();
    QCOMPARE(rig.shown(), (QList<QUuid>{a, c}));
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Remove Photo"));
    QVERIFY(rig.model.photos().contains(b)); // the file stays for the undo
    rig.undo.undo();
    rig.settle();
    QCOMPARE(rig.shown(), (QList<QUuid>{a, b, c}));
    QCOMPARE(rig.cell(2)->photoID(), b);
}

void LotPhotosTest::accessibilityActions()
{
    PhotoRig rig(3);
    QVERIFY(rig.open());
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(rig.cell(1));
    QVERIFY(first && first->actionInterface());
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Photo 1 of 3"));
    QCOMPARE(first->childCount(), 0);
    QCOMPARE(first->actionInterface()->actionNames(), (QStringList{"Move Left", "Move Right", "Remove Photo"}));

    // Never disabled: at the front, Move Left simply changes nothing.
    const int steps = rig.undo.count();
    // The list of actions is the same for each position, so the call goes through and has to end
    // without a step or a change of order.
    first->actionInterface()->doAction(QStringLiteral("Move Left"));
    rig.settle();
    QCOMPARE(rig.undo.count(), steps);
    QCOMPARE(rig.stored()->photos, rig.photos);

    first->actionInterface()->doAction(QStringLiteral("Move Right"));
    rig.settle();
    QCOMPARE(rig.stored()->photos, (QList<QUuid>{rig.photos[1], rig.photos[0], rig.photos[2]}));
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Photo 2 of 3"));
    // The cell in front was moved to second place above, so removing the third photo changes only
    // the total in its name, to "Photo 2 of 2". The interface fetched at the start still answers
    // with current values.
    QAccessible::queryAccessibleInterface(rig.cell(3))->actionInterface()->doAction(QStringLiteral("Remove Photo"));
    rig.settle();
    QCOMPARE(rig.stored()->photos.size(), 2);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Photo 2 of 2"));
    QCOMPARE(rig.undo.count(), steps + 2);
}

void LotPhotosTest::addTileOpensThePanel()
{
    PhotoRig rig;
    QVERIFY(rig.open());
    AddPhotoTile* tile = rig.strip()->addTile();
    QCOMPARE(tile->accessibleName(), QStringLiteral("Add photos"));
    QCOMPARE(tile->size(), QSize(84, 84));
    QVERIFY(rig.shown().isEmpty());
    rig.ui.files = {rig.file(QStringLiteral("a.jpg"), Qt::red), rig.file(QStringLiteral("b.jpg"), Qt::blue)};
    const int steps = rig.undo.count();
    QTest::mouseClick(tile, Qt::LeftButton);
    rig.settle();
    // value(0) gives an empty text if no panel was opened, so the test fails on this comparison
    // and doesn't crash.
    QCOMPARE(rig.ui.panelMessages.value(0), QStringLiteral("Choose photos for this lot."));
    QCOMPARE(rig.undo.count(), steps + 1); // the panel's photos are one step
    QCOMPARE(rig.shown().size(), 2);
}

void LotPhotosTest::footerNamesTheExportedFiles_data()
{
    QTest::addColumn<QString>("lotNumber");
    QTest::addColumn<QString>("example");

    // A slash would split the file name into a folder and a name, so 12/3 is shown as 12-3. A lot
    // without a number still gets a complete example name.
    QTest::newRow("suffix") << "27A" << "27A_1.jpg";
    QTest::newRow("no number") << "" << "12_1.jpg";
    QTest::newRow("slash") << "12/3" << "12-3_1.jpg";
}

void LotPhotosTest::footerNamesTheExportedFiles()
{
    QFETCH(QString, lotNumber);
    QFETCH(QString, example);

    PhotoRig rig(0, lotNumber);
    QVERIFY(rig.open());
    QCOMPARE(rig.footer(), QStringLiteral("Drag photos here from your file manager. Right-click a photo to reorder or "
                                          "remove it. Exports name them by lot number (%1, …).")
                               .arg(example));
}

void LotPhotosTest::thumbnailsComeFromTheCache()
{
    PhotoRig rig(2);
    QVERIFY(rig.open());
    // grab() paints the form, and painting the cells is what puts their thumbnails into the cache.
    rig.editor->grab();
    QVERIFY(rig.model.thumbnails().contains(rig.photos[0]));
    QVERIFY(rig.model.thumbnails().contains(rig.photos[1]));
    QCOMPARE(rig.cell(1)->size(), QSize(84, 84));
    // Painted again from the cache, not from the file.
    QFile::remove(rig.model.photos().filePath(rig.photos[0]));
    // The first photo is red. With its file gone, red at this point of the cell can only come from
    // the cached thumbnail.
    const QImage painted = rig.cell(1)->grab().toImage();
    QVERIFY(painted.pixelColor(42, 60).red() > 200);
}

SCREENS_TEST_MAIN(LotPhotosTest)
#include "tst_lotphotos.moc"
