#pragma once

#include <QPalette>
#include <QPixmap>
#include <QWidget>

// The application's icon, `size` square.
class AppIcon : public QWidget
{
    Q_OBJECT

public:
    explicit AppIcon(int size, QWidget* parent = nullptr);

    // The window icon at `size` device-independent pixels; the hammer on an
    // accent tile while the application has none.
    static QPixmap pixmap(int size, const QPalette& palette, qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
};
