#pragma once

#include <QDialog>

class ModelState;
class QPushButton;

// The first-start sheet: what the application does, a way into the help
// window, and "Get Started", which records the introduction as seen.
class WelcomeView : public QDialog
{
    Q_OBJECT

public:
    // "Help" opens the help window through the model's window opener.
    explicit WelcomeView(ModelState& model, QWidget* parent = nullptr);

    QPushButton* helpButton() const { return m_help; }
    QPushButton* getStartedButton() const { return m_getStarted; }

    // Its width is fixed; its height follows the text.
    static constexpr int fixedWidth = 520;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void getStarted();

    ModelState& m_model;
    QPushButton* m_help;
    QPushButton* m_getStarted;
};
