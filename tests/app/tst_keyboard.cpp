/*
 * Sends keys to a live main window without naming the widget they are for, and checks where they
 * ended up: in the model, on the undo stack or in the widget with the focus. Each test begins with
 * open(), which builds a rig, a sale with numbered lots and an active window, all on one model.
 * press() and type() then work on that window, and the outcome is read back through model(). The
 * window has to be active before the first key, and has to go before the rig that holds its model.
 */
#include "testsupport/widgets/AppTestSupport.h"

#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/app/MenuCommands.h"
#include "Quillmarsh/app/Sidebar.h"
#include "Quillmarsh/lots/LotEditor.h"
#include "Quillmarsh/lots/LotInspector.h"
#include "Quillmarsh/lots/LotMenu.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/sale/CatalogTab.h"
#include "Quillmarsh/sale/ResultsTab.h"
#include "Quillmarsh/sale/SaleHeader.h"
#include "Quillmarsh/shell/EmptyState.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// How the user asks for a new lot.
enum class Way { shortcut, menu, toolbar, emptyState, insertAfterToolbar, insertAfterLotMenu };

// Keys as the keyboard sends them: to whatever has the focus when each arrives.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // With a null widget QTest looks up the target at the moment of the call, starting from the
    // focus window. The cast picks the QWidget overload; a bare nullptr would fit the QWindow one
    // as well.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}
// One click per character, each finding its own target: a focus that moves in the middle splits
// the text between two widgets.
void type(const QString& text) { QTest::keyClicks(static_cast<QWidget*>(nullptr), text); }

} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

private:
    // Declared before the window, so that the window, which uses the rig's model, is destroyed
    // first.
    std::unique_ptr<AppRig> rig;
    std::unique_ptr<MainWindow> window;
    Sale sale;

    AppModel& model() { return *rig->model; }

    static void settle()
    {
        // Handling one event may post others; the later passes pick those up.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // The main window, active, over a sale with lots of these numbers.
    bool open(const QStringList& numbers, SaleTab tab = SaleTab::catalog)
    {
        rig = std::make_unique<AppRig>();
        rig->make(false);
        rig->fixedNow = at(2026, 5, 2, 15);
        sale = rig->books().sale(QStringLiteral("Spring Sale"), at(2026, 5, 20));
        for (const QString& number : numbers)
            rig->books().lot(sale.id, number);
        window = std::make_unique<MainWindow>(model());
        window->undoStack()->clear();
        window->show();
        window->activateWindow();
        // Returned rather than verified: QVERIFY leaves with a bare return, which a bool function
        // can't have. The callers wrap open() in QVERIFY instead.
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        Navigation(model()).openSale(sale.id, tab);
        settle();
        // The Results tab's summary cards may flash a window of their own,
        // which takes the activation for a moment.
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    CatalogTab* catalog() const { return window->findChild<CatalogTab*>(); }
    const Lot* lotNumbered(const QString& number) const
    {
        // The first lot with the number wins; none gives null. The tests ask again after each step
        // instead of keeping the pointer while the library changes.
        for (const Lot& lot : rig->model->library().lots)
            if (lot.lotNumber == number)
                return rig->model->library().lot(lot.id);
        return nullptr;
    }

    // Runs no event loop of its own, and the caller types at once. Both insert ways work from the
    // lot selected at the time.
    void ask(Way way)
    {
        switch (way) {
        case Way::shortcut: press(Qt::Key_N, Qt::ControlModifier); break;
        case Way::menu: window->commands()->action(MenuCommands::Item::newLot)->trigger(); break;
        case Way::toolbar: catalog()->newLotAction()->trigger(); break;
        // The second lot is asked for when the first is already there; if the empty state has gone
        // by then, the toolbar's action takes over.
        case Way::emptyState:
            if (EmptyState* empty = catalog()->emptyState())
                empty->findChild<QPushButton*>()->click();
            else
                catalog()->newLotAction()->trigger();
            break;
        case Way::insertAfterToolbar: catalog()->findChild<QAction*>(QStringLiteral("insertAfter"))->trigger(); break;
        case Way::insertAfterLotMenu: {
            // Built for the current selection and never popped up: trigger() runs the action
            // directly, and the menu goes at the end of the block.
            LotMenu menu(model(), model().selectedLots());
            menu.findChild<QAction*>(QStringLiteral("insertLotAfter"))->trigger();
            break;
        }
        }
    }

private slots:
    void cleanup()
    {
        window.reset();
        rig.reset();
    }

    void undoKeysReachTheWindowFromAFieldWithNothingToUndo()
    {
        QVERIFY(open({"1", "2", "3"}, SaleTab::results));
        auto* results = window->findChild<ResultsTab*>();
        QVERIFY(results);
        QTRY_VERIFY(results->numberField()->hasFocus());
        const Library before = model().library();

        // The field's own typing first, then the window's steps.
        type(QStringLiteral("9"));
        press(Qt::Key_Z, Qt::ControlModifier);
        // The first Ctrl+Z is spent on the field's own "9"; the library must not have moved.
        QCOMPARE(results->numberField()->text(), QString());
        QVERIFY(model().library() == before);

        for (const QString& number : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            // One round per lot: number, two Tabs, price, Return. Return records the sale and
            // brings the focus back, so the next number can follow without a further key.
            type(number);
            press(Qt::Key_Tab); // the result: Sold
            press(Qt::Key_Tab); // the hammer price
            type(QStringLiteral("100"));
            press(Qt::Key_Return);
            QCOMPARE(lotNumbered(number)->status, LotStatus::sold);
            QVERIFY(results->numberField()->hasFocus());
        }
        // One step for each Return, though it sets both the result and the price: three lots,
        // three steps.
        QCOMPARE(window->undoStack()->count(), 3);

        // The number field is empty again, so these go past it to the window and take back lots 3,
        // 2 and 1 in turn.
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(results->numberField()->hasFocus());
        QCOMPARE(results->numberField()->text(), QString());
        QVERIFY(model().library() == before);

        // A single redo brings back the oldest step, lot 1; lot 2 stays pending.
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(lotNumbered(QStringLiteral("1"))->status, LotStatus::sold);
        QCOMPARE(lotNumbered(QStringLiteral("2"))->status, LotStatus::pending);
    }

    void newLotTakesTheTypingInItsTitle_data()
    {
        // QTest runs the test of the same name once for each row. In startIn, "results" chooses
        // the tab to open and "" leaves the focus where it is.
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("startIn"); // where the focus is before
        QTest::addColumn<bool>("inspectorShown");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("shortcut from the table") << Way::shortcut << "table" << true << QStringList{"1", "2"};
        QTest::newRow("shortcut from a title") << Way::shortcut << "title" << true << QStringList{"1", "2"};
        QTest::newRow("shortcut, inspector closed") << Way::shortcut << "table" << false << QStringList{"1"};
        QTest::newRow("shortcut from the Results tab") << Way::shortcut << "results" << true << QStringList{"1"};
        QTest::newRow("menu") << Way::menu << "table" << true << QStringList{"1"};
        QTest::newRow("toolbar") << Way::toolbar << "table" << true << QStringList{"1"};
        QTest::newRow("empty state") << Way::emptyState << "" << true << QStringList{};
        QTest::newRow("insert after, toolbar") << Way::insertAfterToolbar << "title" << true << QStringList{"1"};
        QTest::newRow("insert after, lot menu") << Way::insertAfterLotMenu << "table" << false << QStringList{"1"};
    }

    // Ctrl+N, a title, Ctrl+N, a title: no key is lost on the way.
    void newLotTakesTheTypingInItsTitle()
    {
        QFETCH(Way, way);
        QFETCH(QString, startIn);
        QFETCH(bool, inspectorShown);
        QFETCH(QStringList, numbers);
        QVERIFY(open(numbers, startIn == QStringLiteral("results") ? SaleTab::results : SaleTab::catalog));
        // The first lot is the one the insert rows insert after.
        if (!numbers.isEmpty())
            model().setSelectedLots({lotNumbered(numbers.first())->id});
        settle();
        if (CatalogTab* tab = catalog()) {
            tab->setInspectorShown(inspectorShown);
            settle();
            if (startIn == QStringLiteral("table"))
                tab->findChild<QTableView*>()->setFocus(Qt::MouseFocusReason);
            else if (startIn == QStringLiteral("title"))
                tab->findChild<LotInspector*>()->editor()->findChild<QLineEdit*>()->setFocus(); // any field of it
        }
        settle();

        const QStringList titles{QStringLiteral("Georgian chair"), QStringLiteral("Oak table")};
        QList<QUuid> made;
        for (const QString& title : titles) {
            // No settle() between asking and typing: a focus that arrived one key late would make
            // the first title "eorgian chair".
            ask(way);
            type(title);
            QCOMPARE(model().selectedLots().size(), 1);
            made << *model().selectedLots().begin();
        }
        settle();
        for (int i = 0; i < titles.size(); ++i)
            QCOMPARE(model().library().lot(made[i])->title, titles[i]);
        // This holds for the rows that began with the inspector closed or on the Results tab too:
        // a new lot must bring the inspector up.
        QVERIFY(catalog() && catalog()->inspectorShown());
        auto* title = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(title);
        QCOMPARE(title->accessibleName(), QStringLiteral("Title"));
        QVERIFY(catalog()->findChild<LotInspector*>()->isAncestorOf(title));
    }

    void newConsignorAndNewSaleTakeTheTypingInTheirName()
    {
        QVERIFY(open({"1"}));
        press(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
        type(QStringLiteral("Ada Byron"));
        QCOMPARE(model().library().consignors.size(), 1);
        QCOMPARE(model().library().consignors[0].name, QStringLiteral("Ada Byron"));

        press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        type(QStringLiteral("Autumn Sale"));
        QVERIFY(model().screen().isSale());
        QCOMPARE(model().library().sale(model().screen().saleID)->name, QStringLiteral("Autumn Sale"));
    }

    void sidebarArrowsRunThroughWorkspaceAndSales()
    {
        QVERIFY(open({"1"}));
        // Made after the window opened, hence the refresh() below before the first key.
        const Sale older = rig->books().sale(QStringLiteral("Winter Sale"), at(2026, 1, 10));
        model().setScreen(Screen::overview());
        settle();
        Sidebar* sidebar = window->sidebar();
        sidebar->refresh();
        sidebar->setFocus(Qt::TabFocusReason);

        // Starting on the overview, each Down moves one row and passes over the "Sales" header.
        // The sale of 20 May comes before that of 10 January.
        const QList<Screen> down{Screen::consignors(), Screen::intake(), Screen::unsold(), Screen::sale(sale.id),
                                 Screen::sale(older.id)};
        for (const Screen& screen : down) {
            press(Qt::Key_Down);
            QVERIFY(model().screen() == screen);
        }
        // On to "New Sale", which Return presses; the sale stays on show till then.
        press(Qt::Key_Down);
        QVERIFY(model().screen() == Screen::sale(older.id));
        QCOMPARE(sidebar->currentIndex(), sidebar->newSaleIndex());
        press(Qt::Key_Down);
        QCOMPARE(sidebar->currentIndex(), sidebar->newSaleIndex());
        // Back up from "New Sale": the winter sale, the spring sale, then Unsold Lots.
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        QVERIFY(model().screen() == Screen::unsold());
        press(Qt::Key_End);
        press(Qt::Key_Return);
        QCOMPARE(model().library().sales.size(), 3);
        settle();
        // The new sale took the typing for its name; back in the sidebar.
        sidebar->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Home);
        QVERIFY(model().screen() == Screen::overview());
    }

    // Tab from the sidebar goes into the screen, on to the inspector and
    // round to the sidebar again.
    void tabRunsFromTheSidebarThroughTheScreenAndTheInspector()
    {
        QVERIFY(open({"1", "2"}));
        model().setSelectedLots({lotNumbered(QStringLiteral("1"))->id});
        settle();
        auto* inspector = window->findChild<LotInspector*>();
        QVERIFY(inspector && inspector->editor());
        window->sidebar()->setFocus(Qt::TabFocusReason);

        QStringList visited{QStringLiteral("sidebar")};
        // Several stops in one part count once, so a full round gives four entries. The limit of
        // 200 makes a Tab that never gets round a failure instead of an endless loop.
        for (int i = 0; i < 200 && visited.size() < 4; ++i) {
            press(Qt::Key_Tab);
            const QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            // The inspector is asked about before the screen, since it sits inside the screen and
            // would count as that.
            const QString part = focus == window->sidebar()          ? QStringLiteral("sidebar")
                                 : inspector->isAncestorOf(focus)     ? QStringLiteral("inspector")
                                 : window->detail()->isAncestorOf(focus) ? QStringLiteral("screen")
                                                                         : QStringLiteral("elsewhere");
            if (part != visited.last())
                visited << part;
        }
        QCOMPARE(visited, (QStringList{"sidebar", "screen", "inspector", "sidebar"}));
    }
};

// The class has Q_OBJECT and is declared in a .cpp file, so moc's output for it is included right
// after this.
QUILL_ISOLATED_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
