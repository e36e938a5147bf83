#include "Quillmarsh/app/AppDelegate.h"

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/WindowOpener.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

AppDelegate::AppDelegate(AppModel& model, std::function<void()> activate)
    : showFailedSave([](const QString& text) {
        QMessageBox::critical(nullptr, QApplication::translate("AppDelegate", "Something went wrong"), text);
    })
    , m_model(model)
    , m_activate(std::move(activate))
{
}

void AppDelegate::didFinishLaunching()
{
    Q_ASSERT(QThread::currentThread() == m_model.thread());
    // Before the library is read.
    if (startUpdater)
        startUpdater();
    m_model.loadLibrary();
    // Also after a failed or read-only load: the load's alert stands above the sheet.
    if (!m_model.settings().onboardingDone)
        m_model.setSheet(Sheet::welcome());
}

bool AppDelegate::shouldHandleReopen(bool hasVisibleWindows)
{
    Q_ASSERT(QThread::currentThread() == m_model.thread());
    if (hasVisibleWindows)
        return true;
    if (WindowOpener* windows = m_model.windows())
        windows->open(WindowID::main);
    if (m_activate)
        m_activate();
    return true;
}

void AppDelegate::willTerminate()
{
    Q_ASSERT(QThread::currentThread() == m_model.thread());
    // Not through the model's problem, which the window would show as well.
    if (const std::optional<QString> problem = m_model.saveAtQuit(); problem && showFailedSave)
        showFailedSave(*problem);
}
