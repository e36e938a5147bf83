#include "Quillmarsh/app/WindowRouter.h"

#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/app/Routes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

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
    delete m_help;
    delete m_main;
}

QWidget* WindowRouter::window(const QString& id) const
{
    if (id == QLatin1String("main"))
        return m_main;
    if (id == QLatin1String("help"))
        return m_help;
    return nullptr;
}

MainWindow* WindowRouter::mainWindow() const { return m_main; }

QWidget* WindowRouter::open(const QString& id)
{
    QWidget* target = nullptr;
    if (id == QLatin1String("main")) {
        if (!m_main) {
            m_main = new MainWindow(m_model);
            centre(m_main);
        }
        target = m_main;
    } else if (id == QLatin1String("help")) {
        if (!m_help) {
            m_help = new QWidget;
            m_help->setObjectName(QStringLiteral("help"));
            m_help->setWindowTitle(QCoreApplication::translate("WindowRouter", "Quillmarsh Help"));
            auto* layout = new QVBoxLayout(m_help);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(Routes::helpView());
            m_help->resize(helpSize);
            centre(m_help);
        }
        target = m_help;
    }
    if (target)
        bringForward(target);
    return target;
}

bool WindowRouter::hasVisibleWindows() const
{
    return (m_main && m_main->isVisible()) || (m_help && m_help->isVisible());
}

void WindowRouter::activate()
{
    if (m_main && m_main->isVisible())
        bringForward(m_main);
    else if (m_help && m_help->isVisible())
        bringForward(m_help);
}
