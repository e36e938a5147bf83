#include "testsupport/AppRig.h"

#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/model/SaleActions.h"

#include "QuillmarshKit/documents/PDFFormat.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One fixed instant for newLot, insertLot and updateLot, so that the records made here do not
// depend on when the tests run.
Instant moment() { return Instant{800'000'000}; }

} // namespace

TEST(AppModel, StartsEmptyOnTheOverview)
{
    AppRig rig;
    AppModel& model = rig.make();
    EXPECT_TRUE(model.library() == Library());
    EXPECT_EQ(model.screen(), Screen::overview());
    EXPECT_EQ(model.saleTab(), SaleTab::catalog);
    EXPECT_EQ(model.consignorTab(), ConsignorTab::details);
    EXPECT_FALSE(model.selectedConsignor());
    EXPECT_TRUE(model.selectedLots().isEmpty());
    // An optional counts as true as soon as it holds a value, even an empty text, so this one line
    // requires the problem to be absent and not merely blank.
    EXPECT_FALSE(model.sheet() || model.problem() || model.toast() || model.readOnly());
    EXPECT_EQ(model.settings(), AppSettings());
    // Making the model creates nothing in the data folder.
    EXPECT_FALSE(QFileInfo::exists(rig.dataRoot() + QStringLiteral("/Quillmarsh")));
}

TEST(AppModel, WritesNotifyOnlyWhenTheValueChanges)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QUuid sale = QUuid::createUuid();
    // Both texts read as "Café", but this one ends in the single code point U+00E9 and the next in
    // a plain e followed by the combining accent U+0301. QString's own == compares code units and
    // finds them different. The model's text setters must treat them as equal, or the second write
    // would send a signal.
    const QString composed = QStringLiteral("Caf\u00e9");
    const QString decomposed = QStringLiteral("Cafe\u0301");

    struct Case
    {
        const char* name;
        void (AppModel::*signal)();
        std::function<void()> first, second;
        int expected;
    };
    // The cases share one model and run in order, so each starts from what the last one left.
    // "another sale" expects 1 because the screen already shows that sale: the first write is
    // silent and the second is not. "problem dismissed twice" likewise needs the problem left by
    // the case before it. A sheet is announced on both writes although they are equal, hence 2.
    // Moving or inserting a case can change the counts of those after it.
    const Case cases[] = {
        {"screen", &AppModel::screenChanged, [&] { model.setScreen(Screen::sale(sale)); },
         [&] { model.setScreen(Screen::sale(sale)); }, 1},
        {"another sale", &AppModel::screenChanged, [&] { model.setScreen(Screen::sale(sale)); },
         [&] { model.setScreen(Screen::sale(QUuid::createUuid())); }, 1},
        {"sale tab", &AppModel::saleTabChanged, [&] { model.setSaleTab(SaleTab::export_); },
         [&] { model.setSaleTab(SaleTab::export_); }, 1},
        {"consignor tab", &AppModel::consignorTabChanged, [&] { model.setConsignorTab(ConsignorTab::account); },
         [&] { model.setConsignorTab(ConsignorTab::account); }, 1},
        {"selected consignor", &AppModel::selectedConsignorChanged, [&] { model.setSelectedConsignor(sale); },
         [&] { model.setSelectedConsignor(sale); }, 1},
        {"selected lots", &AppModel::selectedLotsChanged, [&] { model.setSelectedLots({sale}); },
         [&] { model.setSelectedLots({sale}); }, 1},
        {"search in another normalization", &AppModel::lotSearchChanged, [&] { model.setLotSearch(composed); },
         [&] { model.setLotSearch(decomposed); }, 1},
        {"consignor search", &AppModel::consignorSearchChanged, [&] { model.setConsignorSearch(composed); },
         [&] { model.setConsignorSearch(QStringLiteral("x")); }, 2},
        {"problem", &AppModel::problemChanged, [&] { model.setProblem(composed); },
         [&] { model.setProblem(decomposed); }, 1},
        {"problem dismissed twice", &AppModel::problemChanged, [&] { model.setProblem(std::nullopt); },
         [&] { model.setProblem(std::nullopt); }, 1},
        {"none is not an empty text", &AppModel::problemChanged, [&] { model.setProblem(QString()); },
         [&] { model.setProblem(std::nullopt); }, 2},
        {"sheet", &AppModel::sheetChanged, [&] { model.setSheet(Sheet::welcome()); },
         [&] { model.setSheet(Sheet::welcome()); }, 2},
        {"settings", &AppModel::settingsChanged, [&] { model.setSettings(AppSettings{.onboardingDone = true}); },
         [&] { model.setSettings(AppSettings{.onboardingDone = true}); }, 1},
        // A change without an undo step compares first; a named change tells
        // its observers whatever it did.
        {"library edited in place", &AppModel::libraryChanged, [&] { model.editWithoutUndo([](Library&) {}); },
         [&] { model.mutate(QStringLiteral("Nothing"), [](Library&) {}); }, 1},
    };
    for (const Case& c : cases) {
        // A new spy for each case starts counting at zero, so signals from earlier cases do not
        // add up.
        QSignalSpy spy(&model, c.signal);
        c.first();
        c.second();
        EXPECT_EQ(spy.count(), c.expected) << c.name;
    }
    // Nothing changed, so nothing is announced by id.
    QSignalSpy records(&model, &AppModel::recordsChanged);
    model.editWithoutUndo([](Library&) {});
    // As the last case above shows, mutate sends libraryChanged even for an empty change.
    // recordsChanged does not follow it there, so an observer of that signal hears of real
    // differences alone.
    model.mutate(QStringLiteral("Nothing"), [](Library&) {});
    EXPECT_EQ(records.count(), 0);
}

// Every way the library changes announces what it touched, by id.
TEST(AppModel, ChangesAnnounceTheRecordsTheyTouched)
{
    AppRig rig;
    AppModel& model = rig.make();
    const Sale spring = rig.books().sale(QStringLiteral("Spring"));
    const Consignor ann = rig.books().consignor(QStringLiteral("Ann"));
    // The lot belongs to the sale and to the consignor. Deleting the sale later therefore has a
    // lot to send back to intake.
    const Lot lot = rig.books().lot(spring.id, QStringLiteral("1"), LotStatus::pending, std::nullopt, ann.id);
    rig.fixedNow = moment();

    struct Case
    {
        // The expected value is a function because some ids exist only after act has run: newLot
        // and made are filled in by the action and captured by reference. Calling expected()
        // before act() would compare against null ids.
        const char* name;
        std::function<void()> act;
        std::function<LibraryChange()> expected;
    };
    // Builds a change with just one list filled, chosen by pointer to member. The other lists stay
    // empty, so comparing against the result also proves that nothing else was announced.
    const auto only = [](RecordChanges LibraryChange::*list, RecordChanges changes) {
        LibraryChange change;
        change.*list = std::move(changes);
        return change;
    };
    QUuid made, newLot;
    // The order matters here too. The undo and redo cases act on the step made by "a new lot", and
    // the deleted sale counts that lot among its own. Undo reports the new lot alone because the
    // typing in the first two cases came before that step and is part of the state it goes back
    // to.
    const Case cases[] = {
        {"typing into a lot", [&] { SaleActions(model).updateLot(lot.id, [](Lot& l) { l.title = QStringLiteral("Clock"); }); },
         [&] { return only(&LibraryChange::lots, {.changed = {lot.id}}); }},
        {"typing into a consignor",
         [&] { ConsignorActions(model).updateConsignor(ann.id, [](Consignor& c) { c.email = QStringLiteral("ann@example.com"); }); },
         [&] { return only(&LibraryChange::consignors, {.changed = {ann.id}}); }},
        {"a new lot", [&] { SaleActions(model).newLot(spring.id); newLot = model.library().lots.back().id; },
         [&] { return only(&LibraryChange::lots, {.added = {newLot}}); }},
        {"undo of the new lot", [&] { rig.undo.undo(); },
         [&] { return only(&LibraryChange::lots, {.removed = {newLot}}); }},
        {"redo of the new lot", [&] { rig.undo.redo(); },
         [&] { return only(&LibraryChange::lots, {.added = {newLot}}); }},
        {"a payment",
         [&] { PaymentActions(model).recordPayment({.consignorID = ann.id, .amount = Decimal(5)}); made = model.library().payments.back().id; },
         [&] { return only(&LibraryChange::payments, {.added = {made}}); }},
        {"a deleted sale", [&] { rig.ui.confirms = true; SaleActions(model).deleteSale(spring.id); },
         [&] {
             // Deleting a sale does not delete its lots. The sale is reported as removed, and both
             // lots that stood in it as changed.
             LibraryChange change = only(&LibraryChange::sales, {.removed = {spring.id}});
             change.lots.changed = {lot.id, newLot}; // back in intake
             return change;
         }},
        {"the house's name", [&] { model.editWithoutUndo([](Library& l) { l.house.name = QStringLiteral("Marsh"); }); },
         [&] { LibraryChange change; change.houseAndDefaults = true; return change; }},
    };
    for (const Case& c : cases) {
        QSignalSpy records(&model, &AppModel::recordsChanged);
        QSignalSpy library(&model, &AppModel::libraryChanged);
        c.act();
        // This has to be an ASSERT: with no signal recorded, records.first() below would read from
        // an empty list.
        ASSERT_EQ(records.count(), 1) << c.name;
        EXPECT_EQ(library.count(), 1) << c.name;
        const LibraryChange found = records.first().first().value<LibraryChange>();
        const LibraryChange expected = c.expected();
        EXPECT_EQ(found.lots, expected.lots) << c.name;
        EXPECT_EQ(found.consignors, expected.consignors) << c.name;
        EXPECT_EQ(found.sales, expected.sales) << c.name;
        EXPECT_EQ(found.payments, expected.payments) << c.name;
        EXPECT_EQ(found.houseAndDefaults, expected.houseAndDefaults) << c.name;
        // Undo and redo of an ordinary change also pass through here, so they must report ids and
        // not a whole replacement.
        EXPECT_FALSE(found.replaced) << c.name;
    }
}

// A library loaded or restored whole is announced as replaced, and so are
// the undo and redo of a restore: views start afresh rather than update.
TEST(AppModel, ReplacedLibrariesAreAnnouncedAsSuch)
{
    AppRig rig;
    AppModel& model = rig.make();
    QSignalSpy records(&model, &AppModel::recordsChanged);
    Library restored;
    LibraryBuilder(restored).sale(QStringLiteral("Restored"));
    // The replacement, its undo and its redo send one signal each, which makes the three counted
    // below.
    model.replaceLibrary(QStringLiteral("Restore Backup"), restored);
    rig.undo.undo();
    rig.undo.redo();
    ASSERT_EQ(records.count(), 3);
    for (const QList<QVariant>& signal : records)
        EXPECT_TRUE(signal.first().value<LibraryChange>().replaced);
    // The replaced flag does not take the place of the id lists: the first signal still names the
    // incoming sale as added.
    EXPECT_EQ(records.first().first().value<LibraryChange>().sales.added, QSet<QUuid>{restored.sales[0].id});
}

TEST(AppModel, CurrencyFallsBackToDollars)
{
    AppRig rig;
    AppModel& model = rig.make();
    // Only the empty code falls back. A single blank is returned as it is, so the code is not
    // trimmed before the test for emptiness.
    const std::pair<QString, QString> cases[] = {{"", "USD"}, {"EUR", "EUR"}, {" ", " "}};
    for (const auto& [code, expected] : cases) {
        model.editWithoutUndo([&](Library& l) { l.house.currencyCode = code; });
        EXPECT_EQ(model.currency(), expected) << code.toStdString();
    }
    model.editWithoutUndo([](Library& l) { l.house.currencyCode = QStringLiteral("EUR"); });
    // The format is asked for after the house's currency has changed and must carry the new one:
    // 1234 comes out with the euro sign, a grouping comma and two decimals.
    EXPECT_EQ(model.documentFormat().money(Decimal(1234)), QStringLiteral("€1,234.00"));
    // The documents order lots in the model's locale too, never the process's.
    EXPECT_EQ(model.documentFormat().locale, model.locale());
}

TEST(AppModel, NamedChangeIsOneUndoStepUnderItsName)
{
    AppRig rig;
    AppModel& model = rig.make();
    Sale sale;
    model.mutate(QStringLiteral("New Sale"), [&](Library& l) { sale = LibraryBuilder(l).sale(QStringLiteral("Spring")); });
    // Showing the new sale first gives the undo something to take off the screen. Without this the
    // overview would prove nothing, as the model starts there.
    model.setScreen(Screen::sale(sale.id));
    const Library after = model.library();

    ASSERT_EQ(rig.undo.count(), 1);
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("New Sale"));

    rig.undo.undo();
    EXPECT_TRUE(model.library().sales.isEmpty());
    EXPECT_EQ(model.screen(), Screen::overview()); // the sale on screen is gone
    EXPECT_EQ(rig.undo.redoText(), QStringLiteral("New Sale"));

    rig.undo.redo();
    EXPECT_TRUE(model.library() == after);
    // A second round shows that the step can be replayed: the stored states must survive being
    // used once.
    rig.undo.undo();
    rig.undo.redo();
    EXPECT_TRUE(model.library() == after);
    // An undo stack's count includes steps that are undone, so it would grow if undo or redo
    // pushed steps of their own.
    EXPECT_EQ(rig.undo.count(), 1);
}

TEST(AppModel, ChangeThatChangesNothingLeavesNoTrace)
{
    AppRig rig;
    AppModel& model = rig.make();
    Lot intakeLot;
    model.mutate(QStringLiteral("New Lot"), [&](Library& l) { intakeLot = l.newLot(std::nullopt, std::nullopt, moment()); });
    // Lets the write for "New Lot" happen and then removes the file, so that a file found at the
    // end could come only from the changes below.
    rig.clock.advance(1s);
    QFile::remove(rig.libraryPath());

    model.mutate(QStringLiteral("Delete Lots"), [](Library& l) { l.deleteLots({}); });
    // The lot is in no sale, and inserting it alters nothing. Unlike the empty deletion before it,
    // this call names a real record, so what counts is whether the library differs and not whether
    // a call was made.
    model.mutate(QStringLiteral("Insert Lot"), [&](Library& l) { l.insertLot(intakeLot.id, moment()); });
    EXPECT_FALSE(model.editWithoutUndo([](Library&) {}));
    // Ten seconds is far beyond the 600 ms pause, so a write that was wrongly scheduled would have
    // happened by now.
    rig.clock.advance(10s);
    EXPECT_EQ(rig.undo.count(), 1);
    EXPECT_FALSE(rig.libraryWritten());
}

TEST(AppModel, UndoPrunesTheSelectionAndRedoDoesNotReselect)
{
    AppRig rig;
    AppModel& model = rig.make();
    Lot kept;
    model.mutate(QStringLiteral("New Lot"), [&](Library& l) { kept = l.newLot(std::nullopt, std::nullopt, moment()); });
    Consignor consignor;
    Lot lot;
    model.mutate(QStringLiteral("New Lot"), [&](Library& l) {
        // The consignor and the lot are added in one named change, so a single undo removes both
        // and leaves both selections pointing at records that are gone.
        l.consignors.append(consignor);
        lot = l.newLot(std::nullopt, consignor.id, moment());
    });
    model.setSelectedLots({lot.id, kept.id});
    model.setSelectedConsignor(consignor.id);

    rig.undo.undo();
    // Only the id that no longer exists is dropped; the lot from the earlier step stays selected.
    EXPECT_EQ(model.selectedLots(), QSet<QUuid>{kept.id});
    EXPECT_FALSE(model.selectedConsignor());
    rig.undo.redo();
    EXPECT_TRUE(model.library().lot(lot.id));
    // Redo restores records, not selections: the lot is back in the library but has to be selected
    // again by hand.
    EXPECT_EQ(model.selectedLots(), QSet<QUuid>{kept.id});
    EXPECT_FALSE(model.selectedConsignor());
}

TEST(AppModel, UndoOfADeletionRestoresRecordsAndKeepsTheSelection)
{
    AppRig rig;
    AppModel& model = rig.make();
    Lot a, b;
    model.mutate(QStringLiteral("New Lot"), [&](Library& l) {
        a = l.newLot(std::nullopt, std::nullopt, moment());
        b = l.newLot(std::nullopt, std::nullopt, moment());
    });
    model.setSelectedLots({a.id});
    model.mutate(QStringLiteral("Delete Lots"), [&](Library& l) { l.deleteLots({a.id, b.id}); });
    // The selection held lot a before the deletion and is emptied after it. Undo must leave it as
    // it stands now and not go back to the earlier one.
    model.setSelectedLots({});
    rig.undo.undo();
    EXPECT_TRUE(model.library().lot(a.id) && model.library().lot(b.id));
    EXPECT_TRUE(model.selectedLots().isEmpty());
}

TEST(AppModel, TypingMakesNoUndoStepAndUndoTakesItBack)
{
    AppRig rig;
    AppModel& model = rig.make();
    Lot lot;
    model.mutate(QStringLiteral("New Lot"), [&](Library& l) { lot = l.newLot(std::nullopt, std::nullopt, moment()); });
    const QString typed = QStringLiteral("Pair of brass candlesticks");
    // Imitates typing with one edit per character. Starting at 1 means that every edit lengthens
    // the title, so each returns true. The 26 edits together leave the undo count at 1, the step
    // that made the lot.
    for (int n = 1; n <= typed.size(); ++n)
        EXPECT_TRUE(model.editWithoutUndo(
            [&](Library& l) { l.updateLot(lot.id, moment(), [&](Lot& x) { x.title = typed.left(n); }); }));
    EXPECT_EQ(rig.undo.count(), 1);
    EXPECT_EQ(model.library().lot(lot.id)->title, typed);

    // The pause runs from the last change, and all the typing took place at one instant of the
    // fake clock, so one wait of 600 ms covers the lot and its title.
    rig.clock.advance(600ms);
    EXPECT_TRUE(rig.libraryWritten());

    rig.undo.undo();
    EXPECT_TRUE(model.library().lots.isEmpty());
    // Redo brings back exactly what Undo took away, the typing included.
    rig.undo.redo();
    EXPECT_EQ(model.library().lot(lot.id)->title, typed);
}

TEST(AppModel, RedoRestoresTheLibraryAsItStoodJustBeforeUndo)
{
    AppRig rig;
    AppModel& model = rig.make();
    const Consignor ann = rig.books().consignor(QStringLiteral("Ann"));
    Lot lot;
    model.mutate(QStringLiteral("New Lot"), [&](Library& l) { lot = l.newLot(std::nullopt, ann.id, moment()); });
    const Library afterChange = model.library();
    SaleActions(model).updateLot(lot.id, [](Lot& x) { x.title = QStringLiteral("Brass candlesticks"); });
    ConsignorActions(model).updateConsignor(ann.id, [](Consignor& c) { c.phone = QStringLiteral("555 0101"); });
    const Library typed = model.library();
    // Guards the rest of the test: if the typing had changed nothing, a redo to the older state
    // would pass unnoticed.
    ASSERT_FALSE(typed == afterChange);

    // Undo takes the library back to before the named change, typing and all.
    rig.undo.undo();
    EXPECT_FALSE(model.library().lot(lot.id));
    // The phone number belongs to another record than the one the step created, yet it goes too,
    // because undo puts back the whole library as it was before the step.
    EXPECT_EQ(model.library().consignor(ann.id)->phone, QString());
    EXPECT_EQ(rig.undo.redoText(), QStringLiteral("New Lot"));

    // Redo brings back the library as it stood just before the Undo, as often
    // as the user alternates.
    for (int round = 0; round < 2; ++round) {
        rig.undo.redo();
        EXPECT_TRUE(model.library() == typed) << round;
        EXPECT_EQ(rig.undo.undoText(), QStringLiteral("New Lot"));
        rig.undo.undo();
        EXPECT_FALSE(model.library().lot(lot.id)) << round;
    }

    // Typing after a Redo is what the next Undo and Redo carry.
    rig.undo.redo();
    // This edit follows the redo, so the state kept at the next undo must replace the one kept at
    // the earlier undos. A redo that held on to its first copy would bring back the shorter title.
    SaleActions(model).updateLot(lot.id, [](Lot& x) { x.title = QStringLiteral("Brass candlesticks, a pair"); });
    const Library retyped = model.library();
    rig.undo.undo();
    rig.undo.redo();
    EXPECT_TRUE(model.library() == retyped);
    EXPECT_EQ(rig.undo.count(), 2); // the set-up and "New Lot"
}

TEST(AppModel, ReplacingTheLibraryIsUndoable)
{
    AppRig rig;
    AppModel& model = rig.make();
    model.mutate(QStringLiteral("New Sale"), [](Library& l) { LibraryBuilder(l).sale(QStringLiteral("Mine")); });
    const Library mine = model.library();
    Library restored;
    LibraryBuilder(restored).sale(QStringLiteral("Restored"));
    model.replaceLibrary(QStringLiteral("Restore Backup"), restored);
    // The incoming library takes the place of the old one and is not merged with it: "Mine" is
    // gone until the undo.
    EXPECT_TRUE(model.library() == restored);
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("Restore Backup"));
    rig.undo.undo();
    EXPECT_TRUE(model.library() == mine);
}

TEST(AppModel, WithoutAnUndoStackChangesAreStillSaved)
{
    AppRig rig;
    // Built straight from the environment and not by make(), so no undo stack is attached. mutate
    // must then apply the change itself instead of relying on a pushed step.
    AppModel model(rig.environment());
    model.mutate(QStringLiteral("New Sale"), [](Library& l) { LibraryBuilder(l).sale(QStringLiteral("Spring")); });
    EXPECT_EQ(model.library().sales.size(), 1);
    rig.clock.advance(600ms);
    EXPECT_TRUE(rig.libraryWritten());
}

TEST(AppModel, TwoQuickChangesAreWrittenOnceAfterTheSecond)
{
    AppRig rig;
    AppModel& model = rig.make();
    model.mutate(QStringLiteral("New Sale"), [](Library& l) { LibraryBuilder(l).sale(QStringLiteral("One")); });
    rig.clock.advance(300ms);
    model.mutate(QStringLiteral("New Sale"), [](Library& l) { LibraryBuilder(l).sale(QStringLiteral("Two")); });
    EXPECT_EQ(rig.undo.count(), 2);
    // The second change starts the pause again. At this point 899 ms have passed since the first
    // change but only 599 since the second, so nothing may be written yet. The next millisecond
    // completes the 600.
    rig.clock.advance(599ms);
    EXPECT_FALSE(rig.libraryWritten());
    rig.clock.advance(1ms);
    ASSERT_TRUE(rig.libraryWritten());
    // With the file removed, even an identical second write would show up as a new file.
    QFile::remove(rig.libraryPath());
    rig.clock.advance(1h);
    EXPECT_FALSE(rig.libraryWritten()); // no second write
}

TEST(AppModel, UndoAndRedoAreSaved)
{
    AppRig rig;
    AppModel& model = rig.make();
    model.mutate(QStringLiteral("New Sale"), [](Library& l) { LibraryBuilder(l).sale(QStringLiteral("One")); });
    rig.clock.advance(600ms);
    // Removing the file written for the sale leaves the undo as the only source of a new one.
    QFile::remove(rig.libraryPath());
    rig.undo.undo();
    rig.clock.advance(600ms);
    EXPECT_TRUE(rig.libraryWritten());
}

TEST(AppModel, SaveNowWritesWithoutAPendingSave)
{
    AppRig rig;
    AppModel& model = rig.make();
    // The clock is not advanced: saveNow writes before it returns, even though nothing has changed
    // since the model was made.
    model.saveNow();
    EXPECT_TRUE(rig.libraryWritten());
}

TEST(AppModel, AModelThatIsGoneWritesNothing)
{
    AppRig rig;
    rig.make().mutate(QStringLiteral("New Sale"), [](Library& l) { LibraryBuilder(l).sale(QStringLiteral("One")); });
    // Destroys the model while its write is still pending. The write is dropped, not hurried
    // through, and the callback must not fire on a model that no longer exists.
    rig.model.reset();
    rig.clock.advance(1s);
    EXPECT_FALSE(rig.libraryWritten());
}

TEST(AppModel, FailedWritesSetTheProblemEachTime)
{
    AppRig rig;
    AppModel& model = rig.make();
    // A file where the library's folder should be: the folder cannot be made.
    AppRig::writeFile(rig.dataRoot() + QStringLiteral("/Quillmarsh"), "in the way");
    const QString prefix = QStringLiteral("Quillmarsh couldn’t save your library: ");

    model.mutate(QStringLiteral("New Sale"), [](Library& l) { LibraryBuilder(l).sale(QStringLiteral("One")); });
    rig.clock.advance(600ms);
    ASSERT_TRUE(model.problem());
    EXPECT_TRUE(model.problem()->startsWith(prefix)) << model.problem()->toStdString();
    // A text longer than the prefix means that a reason follows it. The reason itself is not
    // compared.
    EXPECT_GT(model.problem()->size(), prefix.size());
    EXPECT_EQ(model.library().sales.size(), 1); // nothing lost from memory

    // Clearing the problem first shows that the second failure sets it again, even if its text is
    // the same as before.
    model.setProblem(std::nullopt);
    model.saveNow();
    EXPECT_TRUE(model.problem());

    // With the obstacle out of the way the next save succeeds, although the problem stays until it
    // is dismissed.
    QFile::remove(rig.dataRoot() + QStringLiteral("/Quillmarsh"));
    model.saveNow();
    EXPECT_TRUE(rig.libraryWritten());
    EXPECT_TRUE(model.problem()); // the user dismisses it
}

TEST(AppModel, WithoutALibraryFileNothingIsWritten)
{
    AppRig rig;
    // Passing false makes a model without a library file. Changes and undo work in memory as
    // usual, while saving and loading do nothing.
    AppModel& model = rig.make(false);
    EXPECT_FALSE(model.file());
    model.mutate(QStringLiteral("New Sale"), [](Library& l) { LibraryBuilder(l).sale(QStringLiteral("One")); });
    rig.clock.advance(1s);
    model.saveNow();
    model.loadLibrary();
    // loadLibrary with no file to read must leave the library in memory alone and not replace it
    // with an empty one.
    EXPECT_EQ(model.library().sales.size(), 1);
    EXPECT_EQ(rig.undo.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(rig.dataRoot()));
    // Photos go to a folder of this user's alone.
    const QFileInfo photos(model.photosFolder());
    EXPECT_EQ(photos.fileName(), QStringLiteral("Quillmarsh-Photos"));
    EXPECT_TRUE(photos.isDir());
    // Masks out three permission bits and requires all of them to be off: reading by the group,
    // and reading or writing by others.
    EXPECT_EQ(photos.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST(AppModel, ToastClearsAfterTheLastOne)
{
    AppRig rig;
    AppModel& model = rig.make();
    QSignalSpy spy(&model, &AppModel::toastChanged);
    model.showToast(QStringLiteral("Lot deleted"));
    rig.clock.advance(1s);
    model.showToast(QStringLiteral("Sale created"));
    EXPECT_EQ(model.toast(), QStringLiteral("Sale created"));
    // A toast lasts 2600 ms counted from the latest one. The first would have ended 1600 ms after
    // the second appeared, so a countdown that was not restarted would already have cleared the
    // text here.
    rig.clock.advance(2599ms);
    EXPECT_EQ(model.toast(), QStringLiteral("Sale created"));
    rig.clock.advance(1ms);
    EXPECT_FALSE(model.toast());
    // Two toasts shown and one cleared make three signals.
    EXPECT_EQ(spy.count(), 3);
}

// Without timers given, the model writes on real ones, of itself once the
// pause has passed. How long it waits is checked on the fake clock above.
TEST(AppModel, WithoutTimersGivenTheModelWritesOnRealOnes)
{
    AppRig rig;
    AppEnvironment environment = rig.environment();
    // An empty timer factory makes the model fall back on real timers, which the rig's fake clock
    // cannot move.
    environment.timers = {};
    AppModel model(environment);
    model.mutate(QStringLiteral("New Sale"), [](Library& l) { LibraryBuilder(l).sale(QStringLiteral("One")); });
    // What is due at once runs; the write is not yet due.
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.libraryWritten());
    // qWaitFor runs the event loop while it waits, which the real timer needs in order to fire.
    // The ten seconds are an upper limit; the wait ends as soon as the file exists.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.libraryWritten(); }, 10000));
}

// A real timer fires once, on the event loop, and can be stopped.
TEST(ModelTimer, RealTimerFiresOnceAndStops)
{
    int fired = 0;
    // realTimers() gives a factory, which is called here with an interval and a callback. The
    // timer it returns is idle until start().
    const std::unique_ptr<ModelTimer> timer = realTimers()(1ms, [&] { ++fired; });
    EXPECT_FALSE(timer->isActive());
    timer->start();
    EXPECT_TRUE(timer->isActive());
    // The callback runs from the event loop, so it cannot have run yet, however long the lines
    // above took.
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 10000));
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isActive());
    // A timer that has fired can be started again. Here it is stopped before the event loop gets a
    // turn.
    timer->start();
    timer->stop();
    EXPECT_FALSE(timer->isActive());
}
