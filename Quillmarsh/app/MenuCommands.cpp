/*
 * Fills a menu bar with actions that call into the model and keeps their titles and enabled state
 * in step with it. install() creates the actions, files them by item in a shared map, then sets up
 * the undo connections and the refresher; until then the update paths find no actions and do
 * nothing. Model signals pass through scheduleUpdate() to the refresher, which runs update(). Undo
 * and Redo take a separate path, driven by the undo stack's own signals. Handlers read the current
 * sale, selection and stack when triggered, not when built.
 */
#include "Quillmarsh/app/MenuCommands.h"

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/BackupActions.h"
#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/model/WindowOpener.h"
#include "Quillmarsh/screens/AboutPanel.h"
#include "Quillmarsh/screens/Product.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "CrosswindleKit/CrosswindleListView.h"
#include "MacLintelframe/Lintelframe.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QThread>
#include <QUndoStack>

namespace {

// Menu handlers touch the model and widgets, which belong to the application's thread. Q_ASSERT
// checks this in debug builds and vanishes when QT_NO_DEBUG is defined.
void assertMainThread() { Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread()); }

} // namespace

// The model is held by reference, so it must outlive this object. Signals that arrive before
// install() are harmless, because scheduleUpdate() has no refresher yet and install() ends with a
// full update().
MenuCommands::MenuCommands(AppModel& model, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_hooks(std::move(hooks))
{
    connect(&model, &AppModel::screenChanged, this, &MenuCommands::scheduleUpdate);
    connect(&model, &AppModel::selectedLotsChanged, this, &MenuCommands::scheduleUpdate);
    // Of the library, the menus read one lot's sale.
    whenChanged(model, {.lots = true}, this, [this] { scheduleUpdate(); });
}

// Several changes in one turn, such as a new screen together with a new selection, only mark the
// refresher; the actions are then recomputed once.
void MenuCommands::scheduleUpdate()
{
    if (m_refresh)
        m_refresh->invalidate();
}

std::optional<QUuid> MenuCommands::currentSale() const
{
    const Screen screen = m_model.screen();
    return screen.isSale() ? std::optional(screen.saleID) : std::nullopt;
}

// An empty or multiple selection gives nullopt: a QSet has no order, so with two lots there would
// be no definite one to insert after or add photos to. The size check also keeps begin() from
// being read on an empty set.
std::optional<QUuid> MenuCommands::singleSelectedLot() const
{
    const QSet<QUuid>& selected = m_model.selectedLots();
    return selected.size() == 1 ? std::optional(*selected.begin()) : std::nullopt;
}

// Called first by items whose outcome appears in the main window, since their shortcuts also fire
// while another window is in front. Without an opener the command still runs, just without raising
// the window.
void MenuCommands::forward() const
{
    if (WindowOpener* windows = m_model.windows())
        windows->open(WindowID::main);
}

// Creates, registers and appends one action, so the order of calls is the order in the menu. The
// menu owns the action and m_actions only points to it. The action is returned so that callers can
// add a shortcut or change its context.
QAction* MenuCommands::make(Item item, const QString& title, std::function<void()> run, QMenu* menu)
{
    auto* action = new QAction(title, menu);
    // The object name is the enumerator's own spelling: Item::newLot gives "newLot". Renaming an
    // enumerator therefore renames the action for anything that looks it up by name.
    action->setObjectName(QString::fromLatin1(QMetaEnum::fromType<Item>().valueToKey(int(item))));
    // Shortcuts work in every window of the application, not only the main one.
    action->setShortcutContext(Qt::ApplicationShortcut);
    // With `this` as the context object, the connection ends when this object is destroyed, so a
    // menu that lives longer cannot run a handler on a dead object.
    connect(action, &QAction::triggered, this, [run = std::move(run)] {
        assertMainThread();
        run();
    });
    menu->addAction(action);
    m_actions.insert(item, action);
    return action;
}

// Needs a bar that already sits in its window, because the refresher is tied to bar->window() as
// it is at that moment. Another call would append five more menus and point the map at the new
// actions.
void MenuCommands::install(QMenuBar* bar)
{
    // Handlers capture this by reference, which binds to the model itself, so they stay valid
    // after install() returns.
    AppModel& model = m_model;

    // File
    m_file = bar->addMenu(tr("&File"));
    make(Item::newLot, tr("New Lot"), [this, &model] {
        forward();
        // Read once, before the lot is made, so the same answer decides both where the lot goes
        // and whether to switch tabs. Outside a sale screen newLot() gets nullopt and the tab is
        // left alone.
        const std::optional<QUuid> sale = currentSale();
        SaleActions(model).newLot(sale, std::nullopt);
        if (sale)
            model.setSaleTab(SaleTab::catalog);
    }, m_file)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    make(Item::newSale, tr("New Sale"), [this, &model] {
        forward();
        SaleActions(model).newSale();
    }, m_file)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    make(Item::newConsignor, tr("New Consignor"), [this, &model] {
        forward();
        ConsignorActions(model).newConsignor();
    }, m_file)->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));

    QMenu* import = m_file->addMenu(tr("Import"));
    make(Item::importCatalog, tr("Catalog from CSV…"), [this, &model] {
        forward();
        // The sale is optional here, so this item stays enabled on every screen; importing results
        // needs a sale and is disabled without one.
        ImportExportActions(model).startCatalogImport(currentSale());
    }, import);
    make(Item::importResults, tr("Results from CSV…"), [this, &model] {
        forward();
        // Asked again although update() disables the item without a sale: the refresh comes later
        // than the change, so a shortcut may fire in between.
        if (const std::optional<QUuid> sale = currentSale())
            ImportExportActions(model).startResultsImport(*sale);
    }, import);
    make(Item::importConsignors, tr("Consignors from CSV…"), [this, &model] {
        forward();
        ImportExportActions(model).importConsignors();
    }, import);
    make(Item::exportCatalog, tr("Export Catalog…"), [this, &model] {
        forward();
        // The export itself starts from the sale's Export tab.
        if (const std::optional<QUuid> sale = currentSale())
            Navigation(model).openSale(*sale, SaleTab::export_);
    }, m_file)->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    make(
        Item::exportConsignors, tr("Export Consignors as CSV…"),
        [&model] { ImportExportActions(model).exportConsignorsCSV(); }, m_file);
    m_file->addSeparator();
    make(Item::backUpNow, tr("Back Up Now…"), [&model] { BackupActions(model).backupNow(); }, m_file);
    make(Item::restoreFromBackup, tr("Restore from Backup…"), [this, &model] {
        forward();
        BackupActions(model).restoreFromBackup();
    }, m_file);
    m_file->addSeparator();
    make(Item::quit, tr("Quit"), [this] {
        if (m_hooks.quit)
            m_hooks.quit();
        else
            QCoreApplication::quit();
    }, m_file)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Edit: Undo and Redo act on the main window's history, so they stay
    // with that window.
    m_edit = bar->addMenu(tr("&Edit"));
    for (const Item item : {Item::undo, Item::redo}) {
        QAction* action = make(item, item == Item::undo ? tr("Undo") : tr("Redo"), [this, item] {
            // The stack is looked up at trigger time, so setUndoStack() can swap it without
            // rebuilding the actions. With no stack, nothing happens.
            if (m_undoStack)
                item == Item::undo ? m_undoStack->undo() : m_undoStack->redo();
        }, m_edit);
        // Replaces the application-wide context that make() has just set.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcut(item == Item::undo ? QKeySequence(Qt::CTRL | Qt::Key_Z)
                                               : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    }
    m_edit->addSeparator();
    // The settings window is a window of its own; the main window stays where it is.
    make(Item::settings, tr("Settings…"), [&model] {
        if (WindowOpener* windows = model.windows())
            windows->open(WindowID::settings);
    }, m_edit)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));

    // Lot
    m_lot = bar->addMenu(tr("&Lot"));
    // The Super key belongs to the desktop, and Ctrl+Shift+N is New Sale.
    make(Item::insertLotAfter, tr("Insert Lot After"), [this, &model] {
        if (const std::optional<QUuid> lot = singleSelectedLot())
            SaleActions(model).insertLot(*lot);
    }, m_lot)->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_N));
    make(Item::addPhotos, tr("Add Photos…"), [this, &model] {
        if (const std::optional<QUuid> lot = singleSelectedLot())
            SaleActions(model).chooseAndAddPhotos(*lot);
    }, m_lot);
    m_lot->addSeparator();
    make(Item::deleteLots, tr("Delete Lot"), [&model] { SaleActions(model).deleteLots(model.selectedLots()); }, m_lot);

    // Sale
    m_sale = bar->addMenu(tr("&Sale"));
    // The two arrays are matched by index and must keep the same order. The index also picks the
    // key: i = 0 is Catalog on Ctrl+1, i = 3 is Export on Ctrl+4.
    const Item tabItems[] = {Item::catalogTab, Item::resultsTab, Item::settlementTab, Item::exportTab};
    const SaleTab tabs[] = {SaleTab::catalog, SaleTab::results, SaleTab::settlement, SaleTab::export_};
    for (int i = 0; i < 4; ++i) {
        make(tabItems[i], title(tabs[i]), [this, &model, tab = tabs[i]] {
            if (const std::optional<QUuid> sale = currentSale())
                Navigation(model).openSale(*sale, tab);
        }, m_sale)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)));
    }
    m_sale->addSeparator();
    make(Item::renumberLots, tr("Renumber Lots…"), [this, &model] {
        if (const std::optional<QUuid> sale = currentSale())
            model.setSheet(Sheet::renumber(*sale));
    }, m_sale);
    make(Item::exportAllStatements, tr("Export All Statements…"), [this, &model] {
        if (const std::optional<QUuid> sale = currentSale())
            PaymentActions(model).saveAllStatements(*sale);
    }, m_sale);
    m_sale->addSeparator();
    make(Item::deleteSale, tr("Delete Sale…"), [this, &model] {
        if (const std::optional<QUuid> sale = currentSale())
            SaleActions(model).deleteSale(*sale); // asks first
    }, m_sale);

    // Help: the help item and Close Window from the menu baseline, then
    // About, More Mac Apps and the update check (the other platform's
    // application menu).
    m_help = bar->addMenu(tr("&Help"));
    // This action and the next two are built by hand because make() would append them to the menu
    // at once. They are handed to the frame instead, and so need their name, context, thread check
    // and map entry set here.
    auto* about = new QAction(tr("About %1").arg(Product::name()), m_help);
    about->setObjectName(QStringLiteral("about"));
    about->setShortcutContext(Qt::ApplicationShortcut);
    connect(about, &QAction::triggered, this, [this] {
        assertMainThread();
        if (m_hooks.showAbout)
            m_hooks.showAbout();
        else
            AboutPanel::present();
    });
    m_actions.insert(Item::about, about);
    // The package's own title, shown unchanged.
    auto* moreApps = new QAction(CrosswindleListView::menuTitle(), m_help);
    moreApps->setObjectName(QStringLiteral("moreApps"));
    moreApps->setShortcutContext(Qt::ApplicationShortcut);
    connect(moreApps, &QAction::triggered, this, [this] {
        assertMainThread();
        if (WindowOpener* windows = m_model.windows())
            windows->open(WindowID::crosswindle);
    });
    m_actions.insert(Item::moreApps, moreApps);
    auto* checkForUpdates = new QAction(tr("Check for Updates…"), m_help);
    checkForUpdates->setObjectName(QStringLiteral("checkForUpdates"));
    checkForUpdates->setShortcutContext(Qt::ApplicationShortcut);
    connect(checkForUpdates, &QAction::triggered, this, [this] {
        assertMainThread();
        if (m_hooks.checkForUpdates)
            m_hooks.checkForUpdates();
    });
    m_actions.insert(Item::checkForUpdates, checkForUpdates);
    // The help window opens on its own; the main window stays where it is.
    MenuHelp help(Product::name(), QKeySequence(Qt::CTRL | Qt::Key_Question), [this] {
        if (WindowOpener* windows = m_model.windows())
            windows->open(WindowID::help);
    });
    const Lintelframe frame(CloseWindowAction::standard(), help, [about, moreApps, checkForUpdates] {
        return QList<QAction*>{about, moreApps, checkForUpdates};
    });
    QAction* closeWindow = frame.install(m_file, import->menuAction(), m_help);
    closeWindow->setObjectName(QStringLiteral("closeWindow"));
    m_actions.insert(Item::closeWindow, closeWindow);
    // Takes the first entry of the Help menu as the help item, so this must come after
    // frame.install(), and an entry placed ahead of it would be mistaken for help.
    QAction* helpItem = m_help->actions().value(0);
    helpItem->setObjectName(QStringLiteral("help"));
    // setShortcuts() replaces the whole list, so Ctrl+? is repeated here to survive beside F1.
    helpItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(Qt::Key_F1)});
    m_actions.insert(Item::help, helpItem);

    setUndoStack(m_model.undoStack());
    m_refresh = new ViewRefresh(bar->window(), [this] { update(); });
    // Run directly rather than scheduled, so the items are right before the menu bar is first
    // shown.
    update();
}

// Dropping the old connections first makes repeated calls harmless, even with the same stack:
// MainWindow's stack arrives once through install() and again right after it, yet each signal
// stays connected once.
void MenuCommands::setUndoStack(QUndoStack* stack)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_undoConnections))
        disconnect(connection);
    m_undoConnections.clear();
    m_undoStack = stack;
    if (stack) {
        m_undoConnections = {connect(stack, &QUndoStack::indexChanged, this, &MenuCommands::updateUndo),
                             connect(stack, &QUndoStack::cleanChanged, this, &MenuCommands::updateUndo),
                             connect(stack, &QObject::destroyed, this, [this] {
                                 // Cleared before updateUndo(), which would otherwise query a
                                 // stack already being destroyed. MainWindow's stack is a member
                                 // and dies before the window's child objects, so this does run
                                 // while the actions still exist.
                                 m_undoStack = nullptr;
                                 updateUndo();
                             })};
    }
    updateUndo();
}

void MenuCommands::updateUndo()
{
    QAction* undo = action(Item::undo);
    QAction* redo = action(Item::redo);
    // Both are null when a stack is set before install(), which calls setUndoStack() itself once
    // the actions exist.
    if (!undo || !redo)
        return;
    const bool canUndo = m_undoStack && m_undoStack->canUndo();
    const bool canRedo = m_undoStack && m_undoStack->canRedo();
    undo->setEnabled(canUndo);
    redo->setEnabled(canRedo);
    // A step named "Rename" reads "Undo Rename"; an unnamed step or an empty history falls back to
    // plain "Undo".
    undo->setText(canUndo && !m_undoStack->undoText().isEmpty() ? tr("Undo %1").arg(m_undoStack->undoText())
                                                                : tr("Undo"));
    redo->setText(canRedo && !m_undoStack->redoText().isEmpty() ? tr("Redo %1").arg(m_undoStack->redoText())
                                                                : tr("Redo"));
}

void MenuCommands::update()
{
    // Past this check the actions are used without null tests, so each item named below must have
    // been registered by install().
    if (m_actions.isEmpty())
        return;
    const bool sale = currentSale().has_value();
    const std::optional<QUuid> single = singleSelectedLot();
    const qsizetype selected = m_model.selectedLots().size();

    action(Item::importResults)->setEnabled(sale);
    action(Item::exportCatalog)->setEnabled(sale);

    // Null when no single lot is selected or the library has no lot with that ID. Inserting after
    // a lot also needs that lot to belong to a sale, while adding photos needs just the single
    // selection.
    const Lot* lot = single ? m_model.library().lot(single) : nullptr;
    action(Item::insertLotAfter)->setEnabled(lot && lot->saleID.has_value());
    action(Item::addPhotos)->setEnabled(single.has_value());
    QAction* remove = action(Item::deleteLots);
    // None selected gives a disabled "Delete Lot", one an enabled "Delete Lot", and three an
    // enabled "Delete Lots".
    remove->setText(selected < 2 ? tr("Delete Lot") : tr("Delete Lots"));
    remove->setEnabled(selected > 0);

    // Disabling these also silences their shortcuts, so Ctrl+1 to Ctrl+4 do nothing away from a
    // sale screen.
    for (const Item item : {Item::catalogTab, Item::resultsTab, Item::settlementTab, Item::exportTab,
                            Item::renumberLots, Item::exportAllStatements, Item::deleteSale})
        action(item)->setEnabled(sale);
}
