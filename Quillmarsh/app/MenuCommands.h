#pragma once

#include <QMap>
#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

class AppModel;
class QAction;
class QMenu;
class QMenuBar;
class QUndoStack;
class ViewRefresh;

// The menu bar's commands: File, Edit, Lot, Sale and Help. Each item is a
// thin entry into the model; the items decide only when they are enabled and
// what they call. Enablement and titles follow every change of the model's
// screen, lot selection and lots, since a disabled item's shortcut never
// fires: once per turn of the event loop, while the menu bar's window is on
// screen (a hidden window's shortcuts do not fire either).
class MenuCommands : public QObject
{
    Q_OBJECT

public:
    enum class Item {
        newLot, newSale, newConsignor, closeWindow,
        importCatalog, importResults, importConsignors,
        exportCatalog, exportConsignors, backUpNow, restoreFromBackup, quit,
        undo, redo, settings,
        insertLotAfter, addPhotos, deleteLots,
        catalogTab, resultsTab, settlementTab, exportTab, renumberLots, exportAllStatements, deleteSale,
        help, about, moreApps, checkForUpdates,
    };
    Q_ENUM(Item)

    // What the items need beyond the model, whose window opener brings the
    // main window forward and opens the help and More Mac Apps windows;
    // either may stay empty.
    struct Hooks
    {
        std::function<void()> showAbout;       // empty: the About panel
        std::function<void()> quit;            // empty: the application quits
        std::function<void()> checkForUpdates; // the update check; empty: nothing
    };

    MenuCommands(AppModel& model, Hooks hooks, QObject* parent = nullptr);

    // Builds the five menus into `bar`, in order.
    void install(QMenuBar* bar);
    // Undo and Redo act on `stack` (the model's when null at install).
    void setUndoStack(QUndoStack* stack);

    QAction* action(Item item) const { return m_actions.value(item); }
    QMenu* fileMenu() const { return m_file; }
    QMenu* editMenu() const { return m_edit; }
    QMenu* lotMenu() const { return m_lot; }
    QMenu* saleMenu() const { return m_sale; }
    QMenu* helpMenu() const { return m_help; }

    // Titles and enablement from the model as it is now.
    void update();
    // The same once the current turn of the event loop is done.
    void scheduleUpdate();

private:
    QAction* make(Item item, const QString& title, std::function<void()> run, QMenu* menu);
    std::optional<QUuid> currentSale() const;
    std::optional<QUuid> singleSelectedLot() const;
    void forward() const;
    void updateUndo();

    AppModel& m_model;
    Hooks m_hooks;
    QMap<Item, QAction*> m_actions;
    QMenu* m_file = nullptr;
    QMenu* m_edit = nullptr;
    QMenu* m_lot = nullptr;
    QMenu* m_sale = nullptr;
    QMenu* m_help = nullptr;
    QUndoStack* m_undoStack = nullptr;
    ViewRefresh* m_refresh = nullptr;
    QList<QMetaObject::Connection> m_undoConnections;
};
