#pragma once

#include <QDialog>
#include <QPointer>

class QVBoxLayout;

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

    // A line the application adds under the credits; replaces an earlier one.
    void setFooter(QWidget* footer);
    QWidget* footer() const { return m_footer; }

private:
    QVBoxLayout* m_column = nullptr;
    QPointer<QWidget> m_footer;
};
