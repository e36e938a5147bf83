#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class Toast;

// The toast over the bottom centre of `host`, faded in and out. It never
// takes the mouse, so the content under it stays usable.
class ToastOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit ToastOverlay(QWidget* host);

    // A text shows it (replacing a text on show at once); none fades it out.
    void show(const std::optional<QString>& text);
    // True from a text until the fade-out ends.
    bool isShowing() const { return isVisible(); }
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void fadeTo(qreal opacity);

    Toast* m_toast;
    QGraphicsOpacityEffect* m_opacity;
    QPropertyAnimation* m_fade;
    bool m_leaving = false;
};
