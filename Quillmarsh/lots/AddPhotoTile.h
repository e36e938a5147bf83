#pragma once

#include <QAbstractButton>

// The last tile of a lot's photo strip: a dashed square with "plus" over
// "Add", which opens the panel for choosing photos.
class AddPhotoTile : public QAbstractButton
{
    Q_OBJECT

public:
    explicit AddPhotoTile(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
