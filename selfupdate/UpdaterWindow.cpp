/*
 * Marks each updater dialog with a dynamic property at construction, so that a plain QWidget
 * pointer can later be recognised as one.
 */
#include "selfupdate/UpdaterWindow.h"

namespace {
const char* const marker = "quillmarshUpdaterWindow";
}

UpdaterWindow::UpdaterWindow(QWidget* parent)
    : QDialog(parent)
{
    setProperty(marker, true);
    setWindowTitle(tr("Software Update"));
}

bool UpdaterWindow::isUpdaterWindow(const QWidget* window)
{
    return window && window->property(marker).toBool();
}

void UpdaterWindow::present()
{
    show();
    raise();
    activateWindow();
}
