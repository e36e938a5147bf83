#pragma once

#include <QImage>
#include <QPalette>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

// The square thumbnail of a lot's photo, or a placeholder when there is no
// photo or no image for it.
class LotThumb : public QWidget
{
    Q_OBJECT

public:
    // Gives the thumbnail of a photo, or a null image.
    using Thumbnails = std::function<QImage(const QUuid& photo)>;

    LotThumb(Thumbnails thumbnails, const std::optional<QUuid>& photo, int size, QWidget* parent = nullptr);

    void setPhoto(const std::optional<QUuid>& photo);
    std::optional<QUuid> photo() const { return m_photo; }

    // The same square without a widget, for table cells: the image, or the
    // placeholder when it is null.
    static void paint(QPainter& painter, const QRect& square, const QImage& image, const QPalette& palette,
                      qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Thumbnails m_thumbnails;
    std::optional<QUuid> m_photo;
};
