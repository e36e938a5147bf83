#pragma once

#include <QDialog>

// The About panel: name, icon, version and the credits. One per process.
class AboutPanel : public QDialog
{
    Q_OBJECT

public:
    explicit AboutPanel(QWidget* parent = nullptr);

    // The two credit lines.
    static QString credits();

    // Shows the panel, making it the first time, and brings it to the front.
    static AboutPanel* present();
};
