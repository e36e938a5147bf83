/*
 * Drives the application's menu bar against an AppModel and checks what its entries say, which
 * keys they have, when they are enabled and what triggering them does. Rig ties a model, a small
 * library and a QMenuBar to the MenuCommands under test, and every test builds its own. A test
 * moves the model through enter() or its own calls and then runs settle(), because entries such as
 * Insert Lot After catch up when the event loop turns. Results are read back from the QActions,
 * the model and the counts in Rig.
 */
#include "testsupport/widgets/ScreenTestSupport.h"

#include "Quillmarsh/app/MenuCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QHash>
#include <QMetaEnum>

using Item = MenuCommands::Item;

namespace {

// A sale with lots A and B and one lot in intake.
struct Books
{
    // The builder in the constructor fills this library and Rig hands it to the model, so the ids
    // below name a sale and lots the model knows.
    Library library;
    QUuid sale, lotA, lotB, intakeLot;

    Books()
    {
        LibraryBuilder books(library);
        sale = books.sale(QStringLiteral("Spring")).id;
        lotA = books.lot(sale, QStringLiteral("1")).id;
        lotB = books.lot(sale, QStringLiteral("2")).id;
        // A lot without a sale id is in intake; actions() relies on the same rule when it expects
        // std::nullopt.
        intakeLot = books.lot(std::nullopt, QString()).id;
    }
};

// The screens and selections the menus are checked in.
const QStringList contexts{"overview", "consignors", "intake", "unsold", "intake one lot",
                           "sale",     "sale one lot", "sale two lots", "sale gone lot"};

// Puts the model in one of the contexts above. "intake" is matched as a prefix so that it covers
// "intake one lot" too, and whatever is left, such as "sale two lots", opens the sale. A misspelt
// context would therefore land on the sale without a failure.
void enter(AppModel& model, const Books& books, const QString& context)
{
    QSet<QUuid> selection;
    if (context == "overview")
        model.setScreen(Screen::overview());
    else if (context == "consignors")
        model.setScreen(Screen::consignors());
    else if (context == "unsold")
        model.setScreen(Screen::unsold());
    else if (context.startsWith("intake"))
        model.setScreen(Screen::intake());
    else
        model.setScreen(Screen::sale(books.sale));
    // The selection is set after the screen, so it ends as named here whatever the change of
    // screen did to it. Contexts that name no lot set an empty one. "sale gone lot" selects a
    // fresh id that belongs to no lot in the library.
    if (context == "intake one lot")
        selection = {books.intakeLot};
    else if (context == "sale one lot")
        selection = {books.lotA};
    else if (context == "sale two lots")
        selection = {books.lotA, books.lotB};
    else if (context == "sale gone lot")
        selection = {QUuid::createUuid()};
    model.setSelectedLots(selection);
}

// Portable text does not vary with the user's language, so the tables can hold plain strings.
// Several keys are joined in order, as in "Ctrl+?, F1" for Help, and an action without keys gives
// an empty string.
QString shortcuts(const QAction* action)
{
    QStringList texts;
    for (const QKeySequence& key : action->shortcuts())
        texts << key.toString(QKeySequence::PortableText);
    return texts.join(", ");
}

// Separators become "-", so an expected list pins the grouping as well as the order. A submenu
// shows up by its title alone; its own entries need a second call on its menu().
QStringList entries(const QMenu* menu)
{
    QStringList result;
    for (const QAction* action : menu->actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// Members are built from top to bottom and destroyed in reverse. The commands use the model and
// count into the fields above them, so they have to stay last and go away first.
struct Rig
{
    AppRig screen;
    AppModel& model = screen.make(false);
    Books books;
    QMenuBar bar;
    int aboutShown = 0;
    int updateChecks = 0;
    MenuCommands commands;

    Rig()
        : commands(model, {[this] { ++aboutShown; }, [] {}, [this] { ++updateChecks; }})
    {
        screen.setLibrary(books.library);
        commands.install(&bar);
        // The menus follow the model while their window is on screen, once
        // per turn of the event loop.
        bar.show();
    }

    // Runs the pending events, which lets a deferred menu update happen. A check made before this
    // call can still see an action's earlier state.
    void settle() { QCoreApplication::processEvents(); }
    // Times the main window was brought forward, and the help, More Mac Apps
    // and settings windows opened.
    int forwarded() const { return int(screen.windows.count(WindowID::main)); }
    int helpOpened() const { return int(screen.windows.count(WindowID::help)); }
    int moreAppsShown() const { return int(screen.windows.count(WindowID::crosswindle)); }
    int settingsOpened() const { return int(screen.windows.count(WindowID::settings)); }
};

} // namespace

// Qt Test calls a slot ending in _data to fill the table for the test of that name, then runs the
// test once per row. items() and actions() thus get a fresh Rig for each row.
class MenuCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void menusInOrder();
    void items_data();
    void items();
    void shortcutsLeaveTheDesktopsKeysAndNeverClash();
    void undoFollowsTheHistory();
    void followsTheModelOncePerTurnWhileShown();
    void actions_data();
    void textsAreInTheTable();
    void actions();
};

void MenuCommandsTest::menusInOrder()
{
    Rig rig;
    QStringList menus;
    for (const QAction* action : rig.bar.actions())
        menus << action->text();
    QCOMPARE(menus, QStringList({"&File", "&Edit", "&Lot", "&Sale", "&Help"}));
    QCOMPARE(entries(rig.commands.fileMenu()),
             QStringList({"New Lot", "New Sale", "New Consignor", "Close Window", "-", "Import", "Export Catalog…",
                          "Export Consignors as CSV…", "-", "Back Up Now…", "Restore from Backup…", "-", "Quit"}));
    // Index 5 is Import: New Lot is 0, Close Window is 3 and the separator counts as 4. An entry
    // added above Import shifts this number.
    QCOMPARE(entries(rig.commands.fileMenu()->actions()[5]->menu()),
             QStringList({"Catalog from CSV…", "Results from CSV…", "Consignors from CSV…"}));
    QCOMPARE(entries(rig.commands.editMenu()), QStringList({"Undo", "Redo", "-", "Settings…"}));
    QCOMPARE(entries(rig.commands.lotMenu()), QStringList({"Insert Lot After", "Add Photos…", "-", "Delete Lot"}));
    QCOMPARE(entries(rig.commands.saleMenu()),
             QStringList({"Catalog", "Results", "Settlement", "Export", "-", "Renumber Lots…",
                          "Export All Statements…", "-", "Delete Sale…"}));
    QCOMPARE(entries(rig.commands.helpMenu()),
             QStringList({"Quillmarsh Help", "About Quillmarsh", "More Mac Apps…", "Check for Updates…"}));
}

// Crosses every item with every context: 29 items in 9 contexts give 261 rows. An item is thus
// also checked to be disabled wherever its row does not list the context.
void MenuCommandsTest::items_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");

    const QStringList all = contexts;
    const QStringList sale{"sale", "sale one lot", "sale two lots", "sale gone lot"};
    struct Row { Item item; QString title; QString shortcut; QStringList enabledIn; };
    // The lot entries ask different things of the selection. Insert Lot After wants exactly one
    // lot that is on the sale, so an intake lot, two lots or a gone id disable it. Add Photos
    // wants one selected id and Delete Lot at least one; both stay enabled for an id the library
    // does not have. Undo and Redo list no context, because a new Rig has no history yet.
    const QList<Row> rows{
        {Item::newLot, "New Lot", "Ctrl+N", all},
        {Item::newSale, "New Sale", "Ctrl+Shift+N", all},
        {Item::newConsignor, "New Consignor", "Ctrl+Alt+N", all},
        {Item::closeWindow, "Close Window", "Ctrl+W", all},
        {Item::importCatalog, "Catalog from CSV…", "", all},
        {Item::importResults, "Results from CSV…", "", sale},
        {Item::importConsignors, "Consignors from CSV…", "", all},
        {Item::exportCatalog, "Export Catalog…", "Ctrl+Shift+E", sale},
        {Item::exportConsignors, "Export Consignors as CSV…", "", all},
        {Item::backUpNow, "Back Up Now…", "", all},
        {Item::restoreFromBackup, "Restore from Backup…", "", all},
        {Item::quit, "Quit", "Ctrl+Q", all},
        {Item::undo, "Undo", "Ctrl+Z", {}},
        {Item::redo, "Redo", "Ctrl+Shift+Z", {}},
        {Item::settings, "Settings…", "Ctrl+,", all},
        {Item::insertLotAfter, "Insert Lot After", "Ctrl+Alt+Shift+N", {"sale one lot"}},
        {Item::addPhotos, "Add Photos…", "", {"intake one lot", "sale one lot", "sale gone lot"}},
        {Item::deleteLots, "Delete Lot", "", {"intake one lot", "sale one lot", "sale two lots", "sale gone lot"}},
        {Item::catalogTab, "Catalog", "Ctrl+1", sale},
        {Item::resultsTab, "Results", "Ctrl+2", sale},
        {Item::settlementTab, "Settlement", "Ctrl+3", sale},
        {Item::exportTab, "Export", "Ctrl+4", sale},
        {Item::renumberLots, "Renumber Lots…", "", sale},
        {Item::exportAllStatements, "Export All Statements…", "", sale},
        {Item::deleteSale, "Delete Sale…", "", sale},
        {Item::help, "Quillmarsh Help", "Ctrl+?, F1", all},
        {Item::about, "About Quillmarsh", "", all},
        {Item::moreApps, "More Mac Apps…", "", all},
        {Item::checkForUpdates, "Check for Updates…", "", all},
    };
    const QMetaEnum names = QMetaEnum::fromType<Item>();
    for (const Row& row : rows) {
        for (const QString& context : contexts) {
            const QString title = row.item == Item::deleteLots && context == "sale two lots" ? "Delete Lots" : row.title;
            // The row name joins the enum key and the context, as in "newLot, overview", which
            // keeps the names unique. The item travels as an int and is cast back in items().
            QTest::addRow("%s, %s", names.valueToKey(int(row.item)), qPrintable(context))
                << int(row.item) << context << title << row.shortcut << row.enabledIn.contains(context);
        }
    }
}

void MenuCommandsTest::items()
{
    QFETCH(int, item);
    QFETCH(QString, context);
    QFETCH(QString, title);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    Rig rig;
    // Entered after the menus exist: they follow the model's signals.
    enter(*rig.screen.model, rig.books, context);
    rig.settle();
    const QAction* action = rig.commands.action(Item(item));
    // QVERIFY leaves the test on failure, so the lines below never use a null action.
    QVERIFY(action);
    QCOMPARE(action->text(), title);
    QCOMPARE(shortcuts(action), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
    // An application shortcut works whichever of the program's windows is active. Undo and Redo
    // are exempt from this rule.
    if (Item(item) != Item::undo && Item(item) != Item::redo)
        QCOMPARE(action->shortcutContext(), Qt::ApplicationShortcut);
}

void MenuCommandsTest::shortcutsLeaveTheDesktopsKeysAndNeverClash()
{
    Rig rig;
    QHash<QKeySequence, QString> taken;
    const QMetaEnum names = QMetaEnum::fromType<Item>();
    // The loop walks the enum itself, so a newly added Item is covered at once and fails if it has
    // no action. It uses value(i) rather than i, as enum values need not run from 0 without gaps.
    for (int i = 0; i < names.keyCount(); ++i) {
        const QAction* action = rig.commands.action(Item(names.value(i)));
        QVERIFY2(action, names.key(i));
        for (const QKeySequence& keys : action->shortcuts()) {
            // The Super key belongs to the desktop.
            QVERIFY2(!(keys[0].keyboardModifiers() & Qt::MetaModifier), names.key(i));
            // The map remembers which item took a key, so a clash names both items.
            QVERIFY2(!taken.contains(keys), qPrintable(taken.value(keys) + " and " + names.key(i)));
            taken.insert(keys, QString::fromLatin1(names.key(i)));
        }
    }
}

void MenuCommandsTest::undoFollowsTheHistory()
{
    Rig rig;
    AppModel& model = *rig.screen.model;
    model.mutate("Rename Sale", [](Library& l) { l.sales.append(Sale{}); });
    QAction* undo = rig.commands.action(Item::undo);
    QAction* redo = rig.commands.action(Item::redo);
    // No settle() comes between the mutation and these checks: Undo has to follow the history at
    // once, with the name given to mutate() at the end of its title.
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QString("Undo Rename Sale"));
    undo->trigger();
    // Books made one sale and the mutation a second, so undoing must bring the count from 2 back
    // to 1.
    QCOMPARE(model.library().sales.size(), 1);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QString("Redo Rename Sale"));
    // The library may change the lot under a selection.
    model.setScreen(Screen::sale(rig.books.sale));
    model.setSelectedLots({rig.books.lotA});
    rig.settle();
    QVERIFY(rig.commands.action(Item::insertLotAfter)->isEnabled());
    // Moving the lot to no sale puts it in intake. The test touches neither the screen nor the
    // selection here, so the entry has to react to the library change alone.
    model.mutate("Move", [&](Library& l) { l.moveLots({rig.books.lotA}, std::nullopt, Instant{}); });
    rig.settle();
    QVERIFY(!rig.commands.action(Item::insertLotAfter)->isEnabled());
}

void MenuCommandsTest::followsTheModelOncePerTurnWhileShown()
{
    Rig rig;
    AppModel& model = *rig.screen.model;
    QAction* insert = rig.commands.action(Item::insertLotAfter);
    // While the bar is hidden the entry stays as it was, even after a turn of the event loop,
    // although the selection of lotA would enable it.
    rig.bar.hide();
    model.setScreen(Screen::sale(rig.books.sale));
    model.setSelectedLots({rig.books.lotA});
    rig.settle();
    QVERIFY(!insert->isEnabled());
    // Showing the bar has to bring the entry up to date by itself, since no settle() follows
    // before the check.
    rig.bar.show();
    QVERIFY(insert->isEnabled());

    // Typing into a lot leaves the menus alone until its turn is over.
    model.setSelectedLots({rig.books.lotB});
    QVERIFY(insert->isEnabled());
    model.mutate("Move", [&](Library& l) { l.moveLots({rig.books.lotB}, std::nullopt, Instant{}); });
    QVERIFY(insert->isEnabled());
    rig.settle();
    QVERIFY(!insert->isEnabled());
}

void MenuCommandsTest::actions_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("context");
    QTest::addColumn<int>("forwarded");
    QTest::addColumn<QString>("screen"); // "sale" or "other" after the action
    // actions() starts each row on the results tab, so a row that ends on results expects the tab
    // to be left alone.
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("renumberSheet");
    QTest::addColumn<QString>("newLotIn"); // "sale", "intake" or "" for no new lot

    const int catalog = int(SaleTab::catalog), results = int(SaleTab::results);
    // New Lot depends on the screen: on a sale the lot joins that sale and the catalog opens,
    // while from the consignors it lands in intake. Either way the main window comes forward once.
    QTest::newRow("new lot on a sale's results")
        << int(Item::newLot) << "sale results" << 1 << "sale" << catalog << false << "sale";
    QTest::newRow("new lot on consignors")
        << int(Item::newLot) << "consignors" << 1 << "other" << results << false << "intake";
    QTest::newRow("new sale") << int(Item::newSale) << "consignors" << 1 << "sale" << catalog << false << "";
    QTest::newRow("export catalog") << int(Item::exportCatalog) << "sale results" << 1 << "sale"
                                    << int(SaleTab::export_) << false << "";
    QTest::newRow("export consignors stays") << int(Item::exportConsignors) << "consignors" << 0 << "other" << results
                                             << false << "";
    QTest::newRow("back up stays") << int(Item::backUpNow) << "consignors" << 0 << "other" << results << false << "";
    QTest::newRow("restore comes forward") << int(Item::restoreFromBackup) << "consignors" << 1 << "other" << results
                                           << false << "";
    QTest::newRow("settlement tab") << int(Item::settlementTab) << "sale results" << 0 << "sale"
                                    << int(SaleTab::settlement) << false << "";
    QTest::newRow("renumber") << int(Item::renumberLots) << "sale results" << 0 << "sale" << results << true << "";
    QTest::newRow("help stays") << int(Item::help) << "consignors" << 0 << "other" << results << false << "";
    QTest::newRow("more apps stays") << int(Item::moreApps) << "consignors" << 0 << "other" << results << false << "";
    QTest::newRow("check for updates stays") << int(Item::checkForUpdates) << "consignors" << 0 << "other" << results
                                             << false << "";
    QTest::newRow("settings stays") << int(Item::settings) << "sale results" << 0 << "sale" << results << false
                                    << "";
}

void MenuCommandsTest::actions()
{
    QFETCH(int, item);
    QFETCH(QString, context);
    QFETCH(int, forwarded);
    QFETCH(QString, screen);
    QFETCH(int, tab);
    QFETCH(bool, renumberSheet);
    QFETCH(QString, newLotIn);
    Rig rig;
    AppModel& model = *rig.screen.model;
    model.setScreen(context == "consignors" ? Screen::consignors() : Screen::sale(rig.books.sale));
    model.setSaleTab(SaleTab::results);
    // QAction ignores trigger() while it is disabled, and the sale entries need this update to
    // become enabled.
    rig.settle();
    // Attached after the setup, so it counts just the sheet changes the action causes.
    QSignalSpy sheets(&model, &AppModel::sheetChanged);

    // Books has three lots, so New Lot must give four and the other commands leave three.
    const qsizetype lots = model.library().lots.size();
    rig.commands.action(Item(item))->trigger();
    QCOMPARE(model.library().lots.size(), lots + (newLotIn.isEmpty() ? 0 : 1));
    if (!newLotIn.isEmpty()) {
        // A new lot is expected at the end of the library's list.
        const Lot& made = *(model.library().lots.end() - 1);
        QCOMPARE(made.saleID, newLotIn == "sale" ? std::optional(rig.books.sale) : std::nullopt);
    }
    QCOMPARE(rig.forwarded(), forwarded);
    QCOMPARE(model.screen().isSale() ? QString("sale") : QString("other"), screen);
    QCOMPARE(int(model.saleTab()), tab);
    // has_value() is asked first, because all rows but the renumber one expect no sheet and an
    // empty optional must not be read.
    QCOMPARE(model.sheet().has_value() && model.sheet()->id() == Sheet::renumber(rig.books.sale).id(), renumberSheet);
    QCOMPARE(sheets.count(), renumberSheet ? 1 : 0);
    QCOMPARE(rig.helpOpened(), Item(item) == Item::help ? 1 : 0);
    QCOMPARE(rig.moreAppsShown(), Item(item) == Item::moreApps ? 1 : 0);
    QCOMPARE(rig.updateChecks, Item(item) == Item::checkForUpdates ? 1 : 0);
    QCOMPARE(rig.settingsOpened(), Item(item) == Item::settings ? 1 : 0);
}

void MenuCommandsTest::textsAreInTheTable()
{
    // A text can be caught only if it comes up while the lambda runs. Passing through each context
    // brings up both "Delete Lot" and "Delete Lots".
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        Rig rig;
        for (const QString& context : contexts) {
            enter(*rig.screen.model, rig.books, context);
            rig.settle();
        }
        // The named titles need a history: the mutation gives "Undo Rename Sale", and undoing it
        // gives "Redo Rename Sale".
        rig.screen.model->mutate("Rename Sale", [](Library& l) { l.sales.append(Sale{}); });
        rig.screen.undo.undo();
    });
    QCOMPARE(missing, QStringList());
}

SCREENS_TEST_MAIN(MenuCommandsTest)
#include "tst_menucommands.moc"
