/*
 * Wraps a settings view in a window; Qt::Window keeps it separate even when it has a parent, and
 * adding the view to the layout makes the window its owner.
 */
#include "Quillmarsh/settings/SettingsWindow.h"

#include "Quillmarsh/settings/SettingsView.h"

#include <QVBoxLayout>

SettingsWindow::SettingsWindow(ModelState& model, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_view(new SettingsView(model))
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(tr("Settings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFixedWidth(SettingsView::fixedWidth);
    resize(SettingsView::fixedWidth, 640);
}
