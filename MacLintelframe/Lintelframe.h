#pragma once

#include "MacLintelframe/CloseGuard.h"
#include "MacLintelframe/MenuHelp.h"

#include <QList>

#include <functional>
#include <optional>

class QAction;
class QMenu;

// The menu baseline: File › Close Window (Ctrl+W) and, with a help item,
// the first items of the Help menu.
struct Lintelframe
{
    CloseWindowAction close;
    std::optional<MenuHelp> help;
    // Further Help entries after the help item; shown only with `help`.
    QList<QAction*> helpItems;

    explicit Lintelframe(CloseWindowAction close, std::optional<MenuHelp> help = std::nullopt);
    // `helpItems` is called once, here.
    Lintelframe(CloseWindowAction close, MenuHelp help, const std::function<QList<QAction*>()>& helpItems);

    // Puts Close Window into `fileMenu` before `before` (at the end when
    // null) and, with `help`, the help item and `helpItems` at the top of
    // `helpMenu`. Returns the Close Window action.
    QAction* install(QMenu* fileMenu, QAction* before, QMenu* helpMenu) const;
};
