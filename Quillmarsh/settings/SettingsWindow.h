#pragma once

#include <QWidget>

class ModelState;
class SettingsView;

// The settings window: a window of its own beside the main window, so the
// main window's sheets never block it. The application makes it once and
// keeps it when it is closed; every edit was stored when it was made.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsWindow(ModelState& model, QWidget* parent = nullptr);

    SettingsView* view() const { return m_view; }

private:
    SettingsView* m_view;
};
