/*
 * Runs sale and lot actions on a real AppModel over a temporary folder and checks what they leave
 * behind: records, undo steps, selection, screen, toast or problem text, and files. SaleRig makes
 * the model and offers short helpers for adding records. The tests create a SaleActions on the
 * spot for each call, as what lasts is kept in the model. Where undo matters, the step count is
 * noted before the action, so set-up does not enter the result. Many tests go on from the state
 * their earlier calls left, so their order counts.
 */
#include "testsupport/AppRig.h"
#include "testsupport/SamplePhoto.h"

#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/model/ThumbnailCache.h"

#include "QuillmarshKit/files/PhotoStore.h"

#include <QCoreApplication>
#include <QImage>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Adds records and hands back their ids, which stay good while the library changes; references to
// records may not.
struct SaleRig : AppRig
{
    // Made along with the rig, before any helper can be called. Calling make() again in a test
    // would leave this reference pointing at a model that is gone.
    AppModel& model_ = make();

    QUuid addSale(const QString& name) { return books().sale(name).id; }
    QUuid addConsignor(const QString& name) { return books().consignor(name).id; }
    QUuid addLot(const std::optional<QUuid>& sale, const QString& number, LotStatus status = LotStatus::pending,
                 const std::optional<QUuid>& consignor = std::nullopt)
    {
        // A sold lot gets a price of 100 so that it counts as a full result; with another status
        // it has none.
        const std::optional<Decimal> hammer = status == LotStatus::sold ? std::optional(Decimal(100)) : std::nullopt;
        return books().lot(sale, number, status, hammer, consignor).id;
    }
    // Looks the lot up anew at each call, so a test sees the current record. The lot must exist,
    // as the result is used unchecked.
    const Lot& lot(const QUuid& id) const { return *model->library().lot(id); }
    // The steps this test made after the set-up, newest last.
    QString lastStep() const { return undo.undoText(); }
};

} // namespace

TEST(SaleActions, NewSaleIsDatedThreeWeeksOnAndShown)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    // A fixed start makes the date exact: 1 March at 10:00 plus three weeks is 22 March at 10:00.
    // Both are local times, so the hour holds even where summer time begins in between.
    rig.fixedNow = Instant::fromDateTime(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    // A rate of its own for the library, so that the 18 found in the new sale can be traced to
    // this default.
    model.mutate(QStringLiteral("setup"), [](Library& library) { library.defaultPremiumRate = 18; });
    // The selection and the results tab are set up to be wrong for a new sale, which has to clear
    // the one and leave the other.
    model.setSelectedLots({QUuid::createUuid()});
    model.setSaleTab(SaleTab::results);

    SaleActions(model).newSale();
    ASSERT_EQ(model.library().sales.size(), 1);
    const Sale& sale = model.library().sales.back();
    EXPECT_EQ(sale.name, QStringLiteral("New Sale"));
    EXPECT_EQ(sale.date.toDateTime().toLocalTime(), QDateTime(QDate(2026, 3, 22), QTime(10, 0)));
    EXPECT_EQ(sale.premiumRate, Decimal(18));
    EXPECT_EQ(sale.status, Sale::Status::cataloging);
    EXPECT_EQ(rig.lastStep(), QStringLiteral("New Sale"));
    EXPECT_EQ(model.screen(), Screen::sale(sale.id));
    EXPECT_EQ(model.saleTab(), SaleTab::catalog);
    EXPECT_TRUE(model.selectedLots().isEmpty());
}

TEST(SaleActions, DeletingASaleAsksAndUndoBringsItBack)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    const QUuid sale = rig.addSale(QStringLiteral("Spring"));
    const QUuid consignor = rig.addConsignor(QStringLiteral("Ann"));
    for (const char* number : {"1", "2", "3"})
        rig.addLot(sale, QString::fromLatin1(number), LotStatus::sold, consignor);
    model.mutate(QStringLiteral("setup"), [&](Library& library) {
        // Tied to the sale, to show that deleting the sale unlinks a payment and does not remove
        // it.
        library.payments.append(Payment{.consignorID = consignor, .saleID = sale, .amount = Decimal(5)});
    });
    model.setScreen(Screen::sale(sale));
    // A copy of the whole library, so that one comparison covers lots, numbers, results and
    // payments.
    const Library before = model.library();
    const int steps = rig.undo.count();

    // The rig still answers no here, so the question is asked and then nothing may change: not the
    // library, the screen or the undo count.
    SaleActions(model).deleteSale(sale);
    ASSERT_EQ(rig.ui.questions.size(), 1);
    EXPECT_EQ(rig.ui.questions[0].title, QStringLiteral("Delete “Spring”?"));
    EXPECT_EQ(rig.ui.questions[0].message,
              QStringLiteral("Its 3 lots go back to Intake without lot numbers or results, and payments for it stay "
                             "on each consignor’s account. Edit › Undo brings the sale back."));
    EXPECT_EQ(rig.ui.questions[0].action, QStringLiteral("Delete Sale"));
    EXPECT_TRUE(model.library() == before);
    EXPECT_EQ(model.screen(), Screen::sale(sale));
    EXPECT_EQ(rig.undo.count(), steps);

    rig.ui.confirms = true;
    // Now confirmed. The three lots lose their sale but stay in the library, and the screen moves
    // off the sale that is gone.
    SaleActions(model).deleteSale(sale);
    EXPECT_TRUE(model.library().sales.isEmpty());
    EXPECT_TRUE(model.library().intakeLots().size() == 3);
    EXPECT_FALSE(model.library().payments.front().saleID);
    EXPECT_EQ(model.screen(), Screen::overview());
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Delete Sale"));

    // One undo is enough, so the lots, the payment and the sale itself were all changed in a
    // single step.
    rig.undo.undo();
    EXPECT_TRUE(model.library() == before);

    SaleActions(model).deleteSale(QUuid::createUuid()); // gone: not even asked
    EXPECT_EQ(rig.ui.questions.size(), 2);
}

TEST(SaleActions, NewLotTakesTheDefaultConsignorOfTheScreen)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    const QUuid sale = rig.addSale(QStringLiteral("Spring"));
    const QUuid c = rig.addConsignor(QStringLiteral("C"));
    const QUuid d = rig.addConsignor(QStringLiteral("D"));
    // Added before lot 3 but higher by number, which is what counts: the new lot takes its
    // consignor D, and its number is 12 plus one, with the letter dropped.
    rig.addLot(sale, QStringLiteral("12B"), LotStatus::pending, d);
    rig.addLot(sale, QStringLiteral("3"), LotStatus::pending, c);

    struct Case
    {
        const char* name;
        Screen screen;
        std::optional<QUuid> saleID;
        std::optional<QUuid> expectedConsignor;
        QString expectedNumber;
    };
    const Case cases[] = {
        {"consignors screen", Screen::consignors(), std::nullopt, c, QString()},
        {"sale screen: the last lot by number", Screen::sale(sale), sale, d, QStringLiteral("13")},
        {"overview", Screen::overview(), std::nullopt, std::nullopt, QString()},
    };
    // Chosen once for all cases, yet only the consignors screen should use it; the overview has to
    // leave the new lot without a consignor.
    model.setSelectedConsignor(c);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Comes before newLot, which takes its default from the screen shown at that moment.
        model.setScreen(test.screen);
        SaleActions(model).newLot(test.saleID);
        const Lot& made = model.library().lots.back();
        EXPECT_EQ(made.consignorID, test.expectedConsignor);
        EXPECT_EQ(made.lotNumber, test.expectedNumber);
        EXPECT_EQ(made.saleID, test.saleID);
        // The new lot alone is selected, ready for typing, while the screen stays where it was.
        EXPECT_EQ(model.selectedLots(), QSet<QUuid>{made.id});
        EXPECT_EQ(rig.lastStep(), QStringLiteral("New Lot"));
        EXPECT_EQ(model.screen(), test.screen);
    }
    // A consignor given wins over the screen's.
    SaleActions(model).newLot(std::nullopt, d);
    // The loop ended on the overview, which gives no consignor, so this one can only come from the
    // argument.
    EXPECT_EQ(model.library().lots.back().consignorID, d);
}

TEST(SaleActions, InsertLotOnlyAfterALotOfASale)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    const QUuid sale = rig.addSale(QStringLiteral("Spring"));
    const QUuid numbered = rig.addLot(sale, QStringLiteral("27"));
    const QUuid intake = rig.addLot(std::nullopt, QString());
    model.setSelectedLots({intake});
    const int steps = rig.undo.count();

    // A lot in intake has no sale and no number to follow, so nothing happens: no step and the
    // same selection.
    SaleActions(model).insertLot(intake);
    EXPECT_EQ(rig.undo.count(), steps);
    EXPECT_EQ(model.selectedLots(), QSet<QUuid>{intake});

    SaleActions(model).insertLot(numbered);
    // The new lot stands at the end of the list. Its place in the sale comes from its number, 27A,
    // which leaves room before a 28 without renumbering.
    const Lot& made = model.library().lots.back();
    EXPECT_EQ(made.lotNumber, QStringLiteral("27A"));
    EXPECT_EQ(model.selectedLots(), QSet<QUuid>{made.id});
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Insert Lot"));
}

TEST(SaleActions, DeleteLotsIsNamedByCountAndUndone)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    const QUuid a = rig.addLot(std::nullopt, QString());
    const QUuid b = rig.addLot(std::nullopt, QString());
    const QUuid c = rig.addLot(std::nullopt, QString());
    model.setSelectedLots({a, b, c});
    const Library before = model.library();
    const int steps = rig.undo.count();

    // An empty selection must not leave an empty step on the undo stack.
    SaleActions(model).deleteLots({});
    EXPECT_EQ(rig.undo.count(), steps);

    // One lot gives the step its singular name, two give the plural. Each call is a step of its
    // own, so two undos are needed further down.
    SaleActions(model).deleteLots({a});
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Delete Lot"));
    SaleActions(model).deleteLots({b, c});
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Delete Lots"));
    EXPECT_TRUE(model.library().lots.isEmpty());
    // Deleted lots leave the selection too, or it would hold ids that no longer lead anywhere.
    EXPECT_TRUE(model.selectedLots().isEmpty());
    // Unlike deleting a sale, this asks nothing; undo is the way back.
    EXPECT_TRUE(rig.ui.questions.isEmpty());

    rig.undo.undo();
    rig.undo.undo();
    EXPECT_TRUE(model.library() == before);
}

TEST(SaleActions, RecordedResultsKeepAPriceOnlyWhereItMeansSomething)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    const QUuid sale = rig.addSale(QStringLiteral("Spring"));
    const QUuid lot = rig.addLot(sale, QStringLiteral("7"));

    // The price is what the user gives, stored is what the lot must hold afterwards.
    struct Case
    {
        LotStatus status;
        std::optional<Decimal> price;
        std::optional<Decimal> stored;
    };
    // Prices are rounded to cents: 12.345 becomes 12.35 and 80.004 becomes 80. Withdrawn and
    // pending drop the 40 they are given. All cases use one lot, so withdrawn must also clear the
    // 12.35 left by the case before it.
    const Case cases[] = {
        {LotStatus::sold, Decimal::fromText("12.345"), Decimal::fromText("12.35")},
        {LotStatus::withdrawn, Decimal(40), std::nullopt},
        {LotStatus::passed, Decimal::fromText("80.004"), Decimal(80)},
        {LotStatus::pending, Decimal(40), std::nullopt},
        {LotStatus::boughtBack, std::nullopt, std::nullopt},
    };
    for (const Case& test : cases) {
        SaleActions(model).recordLotResult(lot, test.status, test.price);
        EXPECT_EQ(rig.lot(lot).status, test.status);
        EXPECT_EQ(rig.lot(lot).hammer, test.stored);
        EXPECT_EQ(rig.lastStep(), QStringLiteral("Record Result"));
    }

    // “Lot 07” finds lot 7, so the word in front and the leading zero do not count. The price of
    // 99.995 rounds up to 100.
    const std::optional<Lot> byNumber = SaleActions(model).recordResultByNumber(
        sale, QStringLiteral("Lot 07"), LotStatus::sold, Decimal::fromText("99.995"));
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(rig.lot(lot).hammer, Decimal(100));
    const int steps = rig.undo.count();
    // The sale has no lot 8: nothing is returned and no step is made.
    EXPECT_FALSE(SaleActions(model).recordResultByNumber(sale, QStringLiteral("8"), LotStatus::sold, Decimal(1)));
    EXPECT_EQ(rig.undo.count(), steps);
}

TEST(SaleActions, TypingIntoALotSavesWithoutAnUndoStep)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    const QUuid lot = rig.addLot(std::nullopt, QString());
    // Lets a save still waiting from the set-up run now. Later it would write the file and be
    // taken for the work of the edit.
    rig.clock.advance(1s);
    // With the file gone, its return is the proof that a save took place.
    QFile::remove(rig.libraryPath());
    const Instant modified = rig.lot(lot).modified;
    const int steps = rig.undo.count();

    // The quantity is expected to be 1 already, so this edit changes nothing: no save follows and
    // the modified time stays.
    SaleActions(model).updateLot(lot, [](Lot& l) { l.quantity = 1; });
    rig.clock.advance(1s);
    EXPECT_FALSE(rig.libraryWritten());
    EXPECT_EQ(rig.lot(lot).modified, modified);

    SaleActions(model).updateLot(lot, [](Lot& l) { l.title = QStringLiteral("Chair"); });
    // Saving is delayed, so the clock has to move before the file can appear.
    rig.clock.advance(1s);
    EXPECT_TRUE(rig.libraryWritten());
    EXPECT_EQ(rig.lot(lot).title, QStringLiteral("Chair"));
    // Neither edit may add a step, even though the second one was saved.
    EXPECT_EQ(rig.undo.count(), steps);
}

TEST(SaleActions, MovingAndRelistingToastTheirCounts)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    const QUuid spring = rig.addSale(QStringLiteral("Spring"));
    const QUuid autumn = rig.addSale(QStringLiteral("Autumn"));
    rig.addLot(spring, QStringLiteral("27"));
    const QUuid a = rig.addLot(std::nullopt, QString());
    const QUuid b = rig.addLot(std::nullopt, QString());

    // Numbers follow on from 27, the highest in the sale, in the order the ids are given: b gets
    // 28 and a gets 29.
    SaleActions(model).moveLots({b, a}, spring);
    EXPECT_EQ(rig.lot(b).lotNumber, QStringLiteral("28"));
    EXPECT_EQ(rig.lot(a).lotNumber, QStringLiteral("29"));
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Move Lots"));
    EXPECT_EQ(model.toast(), QStringLiteral("2 lots moved to Spring"));

    // Lets the first toast run out. Moving back to intake shows none of its own, and an old one
    // still up would hide that.
    rig.clock.advance(3s);
    SaleActions(model).moveLots({a, b}, std::nullopt);
    EXPECT_TRUE(rig.lot(a).lotNumber.isEmpty());
    EXPECT_FALSE(model.toast());

    const QUuid passed1 = rig.addLot(spring, QStringLiteral("1"), LotStatus::passed);
    const QUuid passed2 = rig.addLot(spring, QStringLiteral("2"), LotStatus::withdrawn);
    const QUuid sold = rig.addLot(spring, QStringLiteral("3"), LotStatus::sold);
    // The sold lot is skipped, so three ids give a count of two.
    SaleActions(model).relistLots({passed1, sold, passed2}, autumn);
    EXPECT_EQ(model.toast(), QStringLiteral("2 lots relisted in Autumn"));
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Relist Lots"));
    // The old lot keeps its place in Spring and is only marked as relisted.
    EXPECT_EQ(rig.lot(passed1).unsoldAction, UnsoldAction::relisted);

    const int steps = rig.undo.count();
    // With nothing to relist the toast still reports the count, 0, but no undo step is added.
    SaleActions(model).relistLots({sold}, autumn);
    EXPECT_EQ(model.toast(), QStringLiteral("0 lots relisted in Autumn"));
    EXPECT_EQ(rig.undo.count(), steps);

    // The step takes the name the caller passes in.
    SaleActions(model).setUnsoldAction(QStringLiteral("Unsold Lots"), {passed2}, UnsoldAction::disposed);
    EXPECT_EQ(rig.lot(passed2).unsoldAction, UnsoldAction::disposed);
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Unsold Lots"));

    // Four lots are in Spring by now: 1, 2, 3 and 27. Relisting left the first two there, and the
    // two moved lots are back in intake. Starting from 10 with the prefix S gives S10 to S13.
    SaleActions(model).renumberLots(spring, 10, 0, QStringLiteral("S"));
    QStringList numbers;
    for (const Lot& lot : model.library().lotsInSale(spring, model.locale()))
        numbers << lot.lotNumber;
    EXPECT_EQ(numbers, (QStringList{"S10", "S11", "S12", "S13"}));
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Renumber Lots"));
}

TEST(SaleActions, PhotosFromAMixOfFiles)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    const QUuid lot = rig.addLot(std::nullopt, QString());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString folder = rig.root.filePath(QStringLiteral("picked"));
    QDir().mkpath(folder);
    ASSERT_TRUE(image.save(folder + QStringLiteral("/a.jpg")));
    ASSERT_TRUE(image.save(folder + QStringLiteral("/b.png")));
    // Has the start of a PDF, so it is no image by name or by content.
    AppRig::writeFile(folder + QStringLiteral("/notes.pdf"), "%PDF-1.4 not an image");
    // The unreadable file stands between two good ones, to show that it does not stop those after
    // it. The fake panel does not filter by type, so it can hand over a PDF.
    rig.ui.files = {QUrl::fromLocalFile(folder + QStringLiteral("/a.jpg")),
                    QUrl::fromLocalFile(folder + QStringLiteral("/notes.pdf")),
                    QUrl::fromLocalFile(folder + QStringLiteral("/b.png"))};
    const int steps = rig.undo.count();

    SaleActions(model).chooseAndAddPhotos(lot);
    EXPECT_EQ(rig.ui.fileTypes.value(0), QList<UiServices::ContentType>{UiServices::ContentType::image});
    EXPECT_EQ(rig.ui.panelMessages.value(0), QStringLiteral("Choose photos for this lot."));
    const QList<QUuid> photos = rig.lot(lot).photos;
    // Stops here if a photo is missing; the loop below would otherwise pass on a short list.
    ASSERT_EQ(photos.size(), 2);
    for (const QUuid& photo : photos)
        EXPECT_TRUE(model.photos().contains(photo));
    // One choice in the panel is one step, however many files it brought.
    EXPECT_EQ(rig.undo.count(), steps + 1);
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Add Photos"));
    EXPECT_EQ(model.problem(), QStringLiteral("These files aren’t images Quillmarsh can read: notes.pdf"));

    // No files is how the panel reports a cancel, which must not leave a step.
    rig.ui.files.clear();
    SaleActions(model).chooseAndAddPhotos(lot); // cancelled
    EXPECT_EQ(rig.undo.count(), steps + 1);
}

TEST(SaleActions, DroppedImagesAreOneStepEachAndNeverLeftForALotThatWent)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    const QUuid lot = rig.addLot(std::nullopt, QString());
    const int steps = rig.undo.count();

    // Two of the four can't be read, text and empty bytes, so two photos and two steps are made.
    // Files chosen in the panel share one step; dropped images have one each. Dropped data has no
    // file name, so the message can't name the culprit.
    SaleActions(model).addDroppedImages(
        lot, {samplePhotoJpeg(Qt::red), "not an image", QByteArray(), samplePhotoJpeg(Qt::blue)});
    const QList<QUuid> photos = rig.lot(lot).photos;
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(rig.undo.count(), steps + 2);
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Add Photos"));
    EXPECT_EQ(model.problem(), QStringLiteral("That image couldn’t be read."));
    // In the order dropped: the red one first.
    EXPECT_GT(model.thumbnail(photos[0]).pixelColor(5, 5).red(), 200);
    // JPEG does not keep colours exactly, so a strong blue is asked for and not the full value.
    EXPECT_GT(model.thumbnail(photos[1]).pixelColor(5, 5).blue(), 200);
    // The rejected images left no file behind.
    EXPECT_EQ(QDir(rig.photosPath()).entryList(QDir::Files).size(), 2);

    // Cleared so that the last check shows whether the late drop reported anything.
    model.setProblem(std::nullopt);
    SaleActions(model).deleteLots({lot});
    // The lot is gone by the time the image comes, so no step, file or message may follow. The two
    // older photo files stay although their lot was deleted, and undo can still bring that lot
    // back.
    SaleActions(model).addDroppedImages(lot, {samplePhotoJpeg()});
    EXPECT_EQ(rig.undo.count(), steps + 3); // the deletion only
    EXPECT_EQ(QDir(rig.photosPath()).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(model.problem());
}

TEST(SaleActions, ThumbnailsAreDecodedOnceAndKept)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    const QUuid photo = model.photos().importImage(samplePhotoJpeg(Qt::red, 1200, 900));
    const QImage thumbnail = model.thumbnail(photo);
    // The longer side is cut to the limit and the shape is kept: 1200 by 900 is 4 to 3, so a
    // height of 240 goes with a width of 320.
    EXPECT_EQ(thumbnail.size(), QSize(ThumbnailCache::maxPixels, 240));
    EXPECT_TRUE(model.thumbnails().contains(photo));
    // With its file gone the photo can't be decoded again, so a picture of the same size has to be
    // the kept one.
    QFile::remove(model.photos().filePath(photo));
    EXPECT_EQ(model.thumbnail(photo).size(), thumbnail.size()); // from the cache
    // An unknown photo gives a null image, which callers must expect.
    EXPECT_TRUE(model.thumbnail(QUuid::createUuid()).isNull());
}

TEST(SaleActions, MovingAndRemovingPhotos)
{
    SaleRig rig;
    AppModel& model = rig.model_;
    // No image files belong to these ids; moving and removing are checked on the lot's list alone.
    const QUuid p1 = QUuid::createUuid(), p2 = QUuid::createUuid(), p3 = QUuid::createUuid();
    const QUuid lot = rig.addLot(std::nullopt, QString());
    SaleActions(model).updateLot(lot, [&](Lot& l) { l.photos = {p1, p2, p3}; });

    struct Case
    {
        const char* name;
        QUuid photo;
        int offset;
        QList<QUuid> expected;
    };
    // The cases run on the same list, so each expected order is the start of the next. A move past
    // either end stops at the end: p1 by five goes from place 0 to place 2 and swaps with p3,
    // giving p3, p2, p1. Then p2 moves from place 1 to 0.
    const Case cases[] = {
        {"first towards the front", p1, -1, {p1, p2, p3}},
        {"last towards the back", p3, +1, {p1, p2, p3}},
        {"unknown photo", QUuid::createUuid(), +1, {p1, p2, p3}},
        {"first by five swaps with the last", p1, +5, {p3, p2, p1}},
        {"middle towards the front", p2, -1, {p2, p3, p1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const int steps = rig.undo.count();
        const QList<QUuid> before = rig.lot(lot).photos;
        SaleActions(model).movePhoto(lot, test.photo, test.offset);
        EXPECT_EQ(rig.lot(lot).photos, test.expected);
        // A move that changes nothing must not add a step, or Undo would seem to do nothing.
        EXPECT_EQ(rig.undo.count(), steps + (before == test.expected ? 0 : 1));
    }

    // The same photo twice: removing it takes out both entries, not only the first.
    SaleActions(model).updateLot(lot, [&](Lot& l) { l.photos = {p1, p2, p1}; });
    SaleActions(model).removePhoto(lot, p1);
    EXPECT_EQ(rig.lot(lot).photos, QList<QUuid>{p2});
    EXPECT_EQ(rig.lastStep(), QStringLiteral("Remove Photo"));
}

// The shipped English table gives counted texts their singular.
TEST(SaleActions, CountedTextsReadWellForOne)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/quillmarsh_en.qm")));
    // Installed before the first action, because a toast's text is fixed when it is made.
    QCoreApplication::installTranslator(&english);
    SaleRig rig;
    const QUuid sale = rig.addSale(QStringLiteral("Spring"));
    const QUuid lot = rig.addLot(std::nullopt, QString());
    SaleActions(rig.model_).moveLots({lot}, sale);
    EXPECT_EQ(rig.model_.toast(), QStringLiteral("1 lot moved to Spring"));
    // The same lot given twice counts as two, which is enough to test the plural with a single
    // lot.
    SaleActions(rig.model_).moveLots({lot, lot}, sale);
    EXPECT_EQ(rig.model_.toast(), QStringLiteral("2 lots moved to Spring"));
    // Taken out again so that the other tests keep meeting the source texts.
    QCoreApplication::removeTranslator(&english);
}
