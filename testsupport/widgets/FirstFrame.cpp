/*
 * Notes the time, the start screen and the sale rows at the first paint event of a main window
 * outside others, just before that paint is handled. Painted then stops later paints from changing
 * the record, and events go on as usual.
 */
#include "testsupport/widgets/FirstFrame.h"

#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/app/Sidebar.h"

#include <QEvent>

bool FirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* main = widget && event->type() == QEvent::Paint ? qobject_cast<MainWindow*>(widget->window()) : nullptr;
    if (main && !painted && !others.contains(main)) {
        painted = true;
        at = std::chrono::steady_clock::now();
        const QWidget* start = main->findChild<QWidget*>(QStringLiteral("startScreen"));
        startScreen = start && start->isVisible();
        saleRows = shownSales(*main);
    }
    return QObject::eventFilter(watched, event);
}

int FirstFrame::shownSales(const MainWindow& main)
{
    const Sidebar* sidebar = main.sidebar();
    // With five rows under the sales index this gives 4.
    return sidebar->model()->rowCount(sidebar->salesIndex()) - 1;
}
