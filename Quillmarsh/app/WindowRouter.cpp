/*
 * Finds, makes and raises the application's two windows by id. The main window is made on the
 * first open and held through a QPointer, so once destroyed it reads as null and the next open
 * makes another; the help window is asked of HelpWindow at each call.
 */
#include "Quillmarsh/app/WindowRouter.h"

#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/screens/HelpView.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

void centre(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void bringForward(QWidget* window)
{
    // Only the minimized flag is cleared, so a maximized window comes back maximized.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

WindowRouter::WindowRouter(AppModel& model)
    : m_model(model)
{
}

WindowRouter::~WindowRouter()
{
    // The help window goes with the application's other windows.
    delete HelpWindow::instance();
    // Null, and so harmless to delete, if the window was never opened or is already destroyed.
    delete m_main;
}

QWidget* WindowRouter::window(const QString& id) const
{
    if (id == QLatin1String("main"))
        return m_main;
    if (id == QLatin1String("help"))
        return HelpWindow::instance();
    return nullptr;
}

MainWindow* WindowRouter::mainWindow() const { return m_main; }

QWidget* WindowRouter::open(const QString& id)
{
    if (id == QLatin1String("main")) {
        if (!m_main) {
            m_main = new MainWindow(m_model);
            // Centred only when made: opening it again leaves it where the user moved it.
            centre(m_main);
        }
        bringForward(m_main);
        return m_main;
    }
    if (id == QLatin1String("help"))
        return HelpWindow::open();
    return nullptr;
}

bool WindowRouter::hasVisibleWindows() const
{
    const QWidget* help = HelpWindow::instance();
    return (m_main && m_main->isVisible()) || (help && help->isVisible());
}

void WindowRouter::activate()
{
    if (m_main && m_main->isVisible())
        bringForward(m_main);
    else if (QWidget* help = HelpWindow::instance(); help && help->isVisible())
        bringForward(help);
}
