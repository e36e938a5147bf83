#pragma once

#include <QDialog>

// Every window of the standard update interface. The property
// "quillmarshUpdaterWindow" tells them apart from the application's own.
class UpdaterWindow : public QDialog
{
    Q_OBJECT

public:
    explicit UpdaterWindow(QWidget* parent = nullptr);

    static bool isUpdaterWindow(const QWidget* window);

    // Shows the window in front and gives it the keyboard.
    void present();
};
