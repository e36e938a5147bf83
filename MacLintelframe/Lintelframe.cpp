/*
 * Builds the menu entries from the stored actions and help data and inserts them into the menus
 * passed in. The titles share one language from MenuHelp, and the handlers keep their own copies
 * of the functions, so the entries keep working after this object is gone.
 */
#include "MacLintelframe/Lintelframe.h"

#include <QAction>
#include <QMenu>

Lintelframe::Lintelframe(CloseWindowAction close, std::optional<MenuHelp> help)
    : close(std::move(close))
    , help(std::move(help))
{
}

Lintelframe::Lintelframe(CloseWindowAction close, MenuHelp help, const std::function<QList<QAction*>()>& helpItems)
    : close(std::move(close))
    , help(std::move(help))
    , helpItems(helpItems ? helpItems() : QList<QAction*>())
{
}

QAction* Lintelframe::install(QMenu* fileMenu, QAction* before, QMenu* helpMenu) const
{
    const QString language = MenuHelp::helpLocalization();

    auto* closeWindow = new QAction(MenuHelp::closeWindowTitle(language), fileMenu);
    closeWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // Closes whichever window is active, not only the one owning the menu bar.
    closeWindow->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(closeWindow, &QAction::triggered, closeWindow, [run = close.run] {
        if (run)
            run();
    });
    fileMenu->insertAction(before, closeWindow);
    if (before)
        fileMenu->insertSeparator(before);

    if (help && helpMenu) {
        // Taken before anything is inserted: placing each entry before this one gives help item,
        // first extra, second extra, then the old items. An empty menu gives null, which appends.
        QAction* top = helpMenu->actions().value(0, nullptr);
        auto* item = new QAction(MenuHelp::helpTitle(help->appName, language), helpMenu);
        if (help->shortcut)
            item->setShortcut(*help->shortcut);
        item->setShortcutContext(Qt::ApplicationShortcut);
        QObject::connect(item, &QAction::triggered, item, [action = help->action] {
            if (action)
                action();
        });
        helpMenu->insertAction(top, item);
        for (QAction* extra : helpItems) {
            // An entry that already has an owner keeps it; one without is handed to the menu,
            // which then deletes it.
            if (!extra->parent())
                extra->setParent(helpMenu);
            helpMenu->insertAction(top, extra);
        }
    }
    return closeWindow;
}
