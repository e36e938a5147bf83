#pragma once

#include "selfupdate/UpdaterWindow.h"

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

// A short message with its buttons: up to date, an error, installed, and
// the question whether to check on its own. Closing the window counts as
// the first button, the one that commits to nothing.
class UpdateAlertWindow : public UpdaterWindow
{
    Q_OBJECT

public:
    // `buttons` from left to right; the last is the default. `answered` is
    // called once with the index of the button chosen.
    UpdateAlertWindow(const QString& text, const QString& informative, const QStringList& buttons,
                      std::function<void(int)> answered, QWidget* parent = nullptr);

    QString text() const;
    QString informativeText() const;
    QList<QPushButton*> buttons() const { return m_buttons; }

private:
    void answer(int index);

    QLabel* m_text = nullptr;
    QLabel* m_informative = nullptr;
    QList<QPushButton*> m_buttons;
    std::function<void(int)> m_answered;
};
