/*
 * Builds lot menus over a sale model and checks their entries, the library edits they make and
 * what the inspector shows afterwards. Menus are made straight from the model and a set of lot
 * ids, or opened through the table, which turns a point into those ids. Triggering an entry
 * changes the library and the undo stack at once; widgets are read after SaleScreen::settle(). The
 * tests share no state, as each sets up its own SaleScreen, whose sale appears in the menus as
 * "Spring Estates".
 */
#include "testsupport/widgets/SaleTestSupport.h"

#include "Quillmarsh/lots/LotEditor.h"
#include "Quillmarsh/lots/LotInspector.h"
#include "Quillmarsh/lots/LotMenu.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    // Separators become a dash, so a list comparison also checks where the groups divide.
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("—") : action->text());
    return texts;
}

// Finds an entry by its exact text, with any doubled ampersand included; null when there is none,
// so callers name an entry they know is in the menu.
QAction* actionNamed(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The inspector's note as "title | message"; empty while the editor shows.
QString noteOf(const LotInspector* inspector)
{
    const auto* note = qobject_cast<EmptyState*>(inspector->currentWidget());
    if (!note)
        return {};
    const QList<StyledText*> texts = note->findChildren<StyledText*>();
    return texts.value(0)->text() + QStringLiteral(" | ") + texts.value(1)->text();
}

} // namespace

// Qt Test runs the private slots in the order declared. With Q_OBJECT in a .cpp file, the moc
// output has to be included after the class, as the last line does, or the program fails to link.
class LotMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void itemsFollowWhatTheMenuActsOn();
    void rightClickActsOnTheRowOrTheSelection();
    void moveToSaleGivesTheNextNumbers();
    void consignorSubmenuChangesConsignorsInOneStep();
    void insertLotAfterSelectsTheNewLot();
    void inspectorShowsTheSelection();
};

void LotMenuTest::itemsFollowWhatTheMenuActsOn()
{
    SaleScreen screen;
    LibraryBuilder& books = screen.rig.books();
    books.sale("Autumn & Winter", at(2026, 9, 1));
    books.sale("Older", at(2025, 1, 1));
    const Lot lot = books.lot(screen.sale.id, "1");
    const Lot intake = books.lot(std::nullopt, "");

    // Nothing to act on: no insert, the rest disabled.
    LotMenu none(screen.model, {});
    QCOMPARE(actionTexts(&none), (QStringList{"Move to Sale", "Consignor", "—", "Delete"}));
    QVERIFY(!none.insertAfterAction());
    QVERIFY(!none.moveMenu()->isEnabled());
    QVERIFY(!none.consignorMenu()->isEnabled());
    QVERIFY(!none.deleteAction()->isEnabled());

    // One lot of a sale; sales newest first, names as stored; no consignors yet.
    LotMenu one(screen.model, {lot.id});
    QCOMPARE(actionTexts(&one), (QStringList{"Insert Lot After", "Move to Sale", "Consignor", "—", "Delete"}));
    // A single & in an action's text marks the shortcut key, so a name holding one is doubled to
    // be drawn as written. The screen's own sale falls between September 2026 and January 2025.
    QCOMPARE(actionTexts(one.moveMenu()),
             (QStringList{"Autumn && Winter", "Spring Estates", "Older", "—", "Intake (No Sale)"}));
    QVERIFY(one.moveMenu()->isEnabled());
    QVERIFY(!one.consignorMenu()->isEnabled());
    QVERIFY(one.deleteAction()->isEnabled());

    // An intake lot, or two lots: no insert. Consignors by name, or code without one.
    books.consignor("Zoe", "Z1");
    books.consignor("", "C-9");
    books.consignor("Adam", "");
    // Made after the consignors were added, so its submenu has entries and is enabled, unlike the
    // one above. The nameless C-9 sorts by its code, between Adam and Zoe.
    LotMenu fromIntake(screen.model, {intake.id});
    QVERIFY(!fromIntake.insertAfterAction());
    QVERIFY(fromIntake.consignorMenu()->isEnabled());
    QCOMPARE(actionTexts(fromIntake.consignorMenu()), (QStringList{"Adam", "C-9", "Zoe"}));
    LotMenu two(screen.model, {lot.id, intake.id});
    QVERIFY(!two.insertAfterAction());
    // One id is not enough for an insert: it must belong to a lot in the library.
    LotMenu gone(screen.model, {QUuid::createUuid()});
    QVERIFY(!gone.insertAfterAction());
}

void LotMenuTest::rightClickActsOnTheRowOrTheSelection()
{
    SaleScreen screen;
    const QList<Lot> lots = screen.numberedLots({"1", "2", "3", "4"});
    screen.show();
    LotTable* table = screen.table();
    const QSet<QUuid> three{lots[0].id, lots[1].id, lots[2].id};
    screen.model.setSelectedLots(three);
    SaleScreen::settle();

    // A right-click leaves the selection alone.
    QTest::mouseClick(table->viewport(), Qt::RightButton, {}, screen.rowPoint(3));
    QCOMPARE(screen.model.selectedLots(), three);
    QCOMPARE(table->idsAt(screen.rowPoint(3)), QSet<QUuid>{lots[3].id});
    QCOMPARE(table->idsAt(screen.rowPoint(1)), three);
    // Five pixels above the bottom edge, which is below the four rows as long as the viewport is
    // taller than they are.
    const QPoint below(10, table->viewport()->height() - 5);
    QCOMPARE(table->idsAt(below), QSet<QUuid>());

    table->openMenu(screen.rowPoint(1));
    LotMenu* menu = table->findChild<LotMenu*>();
    QVERIFY(menu);
    QCOMPARE(menu->ids(), three);
    QVERIFY(!menu->insertAfterAction());
    menu->deleteAction()->trigger();
    menu->close();
    // The plural and the single step go together: one undo brings back all three, from 1 lot to 4.
    QCOMPARE(screen.rig.undo.undoText(), "Delete Lots");
    QCOMPARE(screen.model.library().lots.size(), 1);
    QVERIFY(screen.model.selectedLots().isEmpty());
    screen.rig.undo.undo();
    QCOMPARE(screen.model.library().lots.size(), 4);
    SaleScreen::settle();

    // The clicked row outside the selection: that lot alone.
    screen.model.setSelectedLots(three);
    table->openMenu(screen.rowPoint(3));
    SaleScreen::settle();
    // The closed menu must have left the table's children by now, or findChild could return it
    // with the old three ids.
    menu = table->findChild<LotMenu*>();
    QCOMPARE(menu->ids(), QSet<QUuid>{lots[3].id});
    QVERIFY(menu->insertAfterAction());
    menu->deleteAction()->trigger();
    menu->close();
    QCOMPARE(screen.rig.undo.undoText(), "Delete Lot");
    QCOMPARE(screen.model.selectedLots(), three);

    // Empty space: nothing to act on.
    table->openMenu(below);
    SaleScreen::settle();
    menu = table->findChild<LotMenu*>();
    QVERIFY(menu->ids().isEmpty());
    QVERIFY(!menu->deleteAction()->isEnabled());
    menu->close();
}

void LotMenuTest::moveToSaleGivesTheNextNumbers()
{
    SaleScreen screen;
    LibraryBuilder& books = screen.rig.books();
    const QList<Lot> lots = screen.numberedLots({"1", "2", "3"});
    const Sale autumn = books.sale("Autumn", at(2026, 9, 1));
    books.lot(autumn.id, "7");
    // Looked up afresh each time, as the lots in the list are copies from before the moves.
    const auto number = [&](const Lot& lot) { return screen.model.library().lot(lot.id)->lotNumber; };
    // A new menu per move, built from the library as it stands; the target is the entry's text in
    // the submenu.
    const auto move = [&](const QSet<QUuid>& ids, const QString& target) {
        LotMenu menu(screen.model, ids);
        actionNamed(menu.moveMenu(), target)->trigger();
    };

    // Into its own sale: after the highest of the others.
    move({lots[1].id}, "Spring Estates");
    // Lots 1 and 3 remain when lot 2 is left out of the count, so it becomes 4. On the second move
    // the others are still 1 and 3, the answer is 4 again, and no undo step is added.
    QCOMPARE(number(lots[1]), "4");
    QCOMPARE(screen.rig.undo.undoText(), "Move Lots");
    const int steps = screen.rig.undo.count();
    move({lots[1].id}, "Spring Estates");
    QCOMPARE(number(lots[1]), "4");
    QCOMPARE(screen.rig.undo.count(), steps);

    // Several lots keep their lot-number order, stay selected, and say so.
    screen.model.setSelectedLots({lots[0].id, lots[1].id, lots[2].id});
    // The set has no order of its own. The numbers are now 1, 4 and 3, so lots[0], lots[2] and
    // lots[1] follow Autumn's 7 as 8, 9 and 10.
    move({lots[2].id, lots[0].id, lots[1].id}, "Autumn");
    QCOMPARE(number(lots[0]), "8");
    QCOMPARE(number(lots[2]), "9");
    QCOMPARE(number(lots[1]), "10");
    QCOMPARE(screen.model.toast(), std::optional<QString>("3 lots moved to Autumn"));
    QCOMPARE(screen.model.selectedLots().size(), 3);

    // Into intake: no number, no sale, no toast.
    screen.model.showToast(QString());
    // The toast was blanked first, so that a new message would show. It then holds an empty
    // string, not nullopt.
    move({lots[0].id}, "Intake (No Sale)");
    QCOMPARE(number(lots[0]), QString());
    QVERIFY(!screen.model.library().lot(lots[0].id)->saleID);
    QCOMPARE(screen.model.toast(), std::optional<QString>(QString()));
}

void LotMenuTest::consignorSubmenuChangesConsignorsInOneStep()
{
    SaleScreen screen;
    LibraryBuilder& books = screen.rig.books();
    const Consignor ann = books.consignor("Ann", "A1");
    const Consignor bob = books.consignor("Bob", "B1");
    const Lot first = books.lot(screen.sale.id, "1", LotStatus::pending, std::nullopt, ann.id);
    const Lot second = books.lot(screen.sale.id, "2", LotStatus::pending, std::nullopt, bob.id);
    const int steps = screen.rig.undo.count();
    const auto consignorOf = [&](const Lot& lot) { return screen.model.library().lot(lot.id)->consignorID; };

    LotMenu menu(screen.model, {first.id, second.id});
    QCOMPARE(actionTexts(menu.consignorMenu()), (QStringList{"Ann", "Bob"}));
    // Bob already has the second lot, so the first is the one real change, yet the whole choice is
    // one step.
    actionNamed(menu.consignorMenu(), "Bob")->trigger();
    QCOMPARE(consignorOf(first), std::optional(bob.id));
    QCOMPARE(consignorOf(second), std::optional(bob.id));
    QCOMPARE(screen.rig.undo.count(), steps + 1);
    QCOMPARE(screen.rig.undo.undoText(), "Change Consignor");
    // Only the lot that changed is stamped.
    QCOMPARE(screen.model.library().lot(second.id)->modified, second.modified);
    QVERIFY(screen.model.library().lot(first.id)->modified != first.modified);

    // Nothing changes: no step.
    LotMenu again(screen.model, {first.id, second.id});
    actionNamed(again.consignorMenu(), "Bob")->trigger();
    QCOMPARE(screen.rig.undo.count(), steps + 1);
    // The repeated choice added nothing, so this undo reaches the first change and gives Ann her
    // lot back.
    screen.rig.undo.undo();
    QCOMPARE(consignorOf(first), std::optional(ann.id));
}

void LotMenuTest::insertLotAfterSelectsTheNewLot()
{
    SaleScreen screen;
    const Lot lot = screen.rig.books().lot(screen.sale.id, "27");
    // 27A is taken, so the lot inserted after 27 has to get 27B.
    screen.rig.books().lot(screen.sale.id, "27A");
    screen.show();
    LotMenu menu(screen.model, {lot.id});
    menu.insertAfterAction()->trigger();
    QCOMPARE(screen.rig.undo.undoText(), "Insert Lot");
    QCOMPARE(screen.model.selectedLots().size(), 1);
    // QCOMPARE leaves the test when it fails, so begin() is reached only with one id in the set.
    const QUuid made = *screen.model.selectedLots().begin();
    QCOMPARE(screen.model.library().lot(made)->lotNumber, "27B");
    SaleScreen::settle();
    QCOMPARE(screen.catalog()->inspector()->editedLot(), std::optional(made));
}

void LotMenuTest::inspectorShowsTheSelection()
{
    SaleScreen screen;
    const Lot first = screen.rig.books().lot(screen.sale.id, "1");
    const Lot second = screen.rig.books().lot(screen.sale.id, "2");
    screen.show();
    LotInspector* inspector = screen.catalog()->inspector();
    const QString none = "No Lot Selected | Choose a lot to edit its details, photos and result.";
    QCOMPARE(noteOf(inspector), none);

    screen.model.setSelectedLots({first.id});
    SaleScreen::settle();
    QCOMPARE(inspector->editedLot(), std::optional(first.id));
    LotEditor* editor = inspector->editor();
    QVERIFY(editor && inspector->currentWidget() == editor);

    // Another lot: a fresh editor.
    screen.model.setSelectedLots({second.id});
    SaleScreen::settle();
    // The old pointer is only compared, not followed, since that editor may be gone.
    QVERIFY(inspector->editor() != editor);
    QCOMPARE(inspector->editedLot(), std::optional(second.id));

    // One id of no lot reads as no selection.
    screen.model.setSelectedLots({QUuid::createUuid()});
    SaleScreen::settle();
    QCOMPARE(noteOf(inspector), none);
    QVERIFY(!inspector->editedLot());

    screen.model.setSelectedLots({first.id, second.id});
    SaleScreen::settle();
    QCOMPARE(noteOf(inspector),
             "2 lots selected | Right-click to move them to a sale, change their consignor or delete them.");
    QVERIFY(inspector->currentWidget()->findChildren<QPushButton*>().isEmpty());

    // Both deleted through the menu: the selection empties.
    LotMenu menu(screen.model, screen.model.selectedLots());
    menu.deleteAction()->trigger();
    SaleScreen::settle();
    QVERIFY(screen.model.selectedLots().isEmpty());
    QCOMPARE(noteOf(inspector), none);

    // The selected lot undone away: the note again.
    screen.rig.undo.undo();
    // The undo brought both lots back. This test has not cleared the stack, so the setup steps lie
    // beneath it and can be undone next.
    screen.model.setSelectedLots({first.id});
    SaleScreen::settle();
    QCOMPARE(inspector->editedLot(), std::optional(first.id));
    screen.rig.undo.undo(); // the second lot's setup
    screen.rig.undo.undo(); // the first lot's setup
    SaleScreen::settle();
    QVERIFY(!inspector->editedLot());
    QCOMPARE(noteOf(inspector), none);
}

SCREENS_TEST_MAIN(LotMenuTest)
#include "tst_lotmenu.moc"
