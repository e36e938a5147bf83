#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class Toast;

// The toast over the bottom centre of the application's frontmost window
// (the open sheet or dialog, else `home`), faded in and out, moved up clear
// of the control just used and the row it sits in. It never takes the
// mouse, so the content under it stays usable. When the window it stands
// on goes, it goes back to `home`.
class ToastOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit ToastOverlay(QWidget* home);
    ~ToastOverlay() override;

    // A text shows it (replacing a text on show at once); none fades it out.
    void show(const std::optional<QString>& text);
    // True from a text until the fade-out ends.
    bool isShowing() const { return isVisible(); }
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* frontmost() const;
    void standOn(QWidget* host);
    void place();
    void fadeTo(qreal opacity);

    QPointer<QWidget> m_home;
    QPointer<QWidget> m_used; // the control last pressed
    Toast* m_toast;
    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
    bool m_leaving = false;
};
