#pragma once

#include <QList>
#include <QUuid>
#include <QWidget>

class AddPhotoTile;
class ModelState;
class PhotoCell;
class QHBoxLayout;
class QScrollArea;

// A lot's photos in their order as a row of thumbnails that scrolls
// sideways, then the tile that adds more. Image files and image data
// dropped on it are read off the main thread and then imported one step
// each at the end; the strip is highlighted while such a drag is over it.
class LotPhotoStrip : public QWidget
{
    Q_OBJECT

public:
    LotPhotoStrip(ModelState& model, const QUuid& lotID, QWidget* parent = nullptr);

    // The lot's photos as the library holds them now; cells are kept by
    // photo id and only renumbered when the order changes.
    void showPhotos(const QList<QUuid>& photos);
    QList<PhotoCell*> cells() const { return m_cells; }
    AddPhotoTile* addTile() const { return m_addTile; }
    // A drag the strip can take is over it.
    bool isDropping() const { return m_dropping; }

signals:
    // A drop's files were read and handed to the model (for tests).
    void dropHandled();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDropping(bool dropping);

    ModelState& m_model;
    QUuid m_lotID;
    QScrollArea* m_scroll;
    QHBoxLayout* m_row;
    AddPhotoTile* m_addTile;
    QList<QUuid> m_shown;
    QList<PhotoCell*> m_cells;
    bool m_dropping = false;
};
