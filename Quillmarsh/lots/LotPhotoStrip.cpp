/*
 * Lays a lot's photos out as a row of cells and takes in dropped images. showPhotos() brings the
 * row in line with a new list and reuses the cells it can. The drag handlers only accept or refuse
 * and switch the highlight; dropEvent() starts the reading on a worker and passes the bytes to the
 * model when that ends. A drop adds no cells by itself: they come with the next showPhotos() call
 * that lists the new photos.
 */
#include "Quillmarsh/lots/LotPhotoStrip.h"

#include "Quillmarsh/lots/AddPhotoTile.h"
#include "Quillmarsh/lots/DroppedImages.h"
#include "Quillmarsh/lots/PhotoCell.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/Style.h"

#include <QDragEnterEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHash>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QtConcurrent>

namespace {
constexpr int cellSpacing = 8;
constexpr int rowMargin = 2;
} // namespace

LotPhotoStrip::LotPhotoStrip(ModelState& model, const QUuid& lotID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_lotID(lotID)
    , m_scroll(new QScrollArea)
    , m_addTile(new AddPhotoTile)
{
    setAcceptDrops(true);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(rowMargin, rowMargin, rowMargin, rowMargin);
    m_row->setSpacing(cellSpacing);
    m_row->addWidget(m_addTile);
    // The stretch takes the spare width, so a short row stays packed at the leading edge. Cells
    // are later inserted in front of the tile, which keeps tile and stretch last.
    m_row->addStretch();
    connect(m_addTile, &QAbstractButton::clicked, this, [this] { SaleActions(m_model).chooseAndAddPhotos(m_lotID); });

    // Clear, so the highlight behind the strip shows through.
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for the scroll bar below the row, so it never covers a photo.
    m_scroll->setFixedHeight(PhotoCell::side + 2 * rowMargin + m_scroll->horizontalScrollBar()->sizeHint().height());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
}

void LotPhotoStrip::showPhotos(const QList<QUuid>& photos)
{
    if (photos == m_shown)
        return;
    m_shown = photos;

    // The cells that stay are moved, not made again; a repeated id keeps
    // one cell per occurrence.
    QHash<QUuid, QList<PhotoCell*>> kept;
    // Every cell leaves the layout and waits in a pool under its photo id. Going from A, B, C to
    // C, A takes the cells of C and A out of their pools and leaves B's behind.
    for (PhotoCell* cell : std::as_const(m_cells)) {
        m_row->removeWidget(cell);
        kept[cell->photoID()].append(cell);
    }
    m_cells.clear();
    for (const QUuid& photo : photos) {
        // operator[] makes an empty pool for an id not seen before, and that is what calls for a
        // new cell.
        QList<PhotoCell*>& pool = kept[photo];
        PhotoCell* cell = pool.isEmpty() ? new PhotoCell(m_model, m_lotID, photo) : pool.takeFirst();
        m_cells.append(cell);
    }
    // Still pooled are the cells of photos that are gone and of repeats that no longer occur.
    for (const QList<PhotoCell*>& pool : std::as_const(kept))
        qDeleteAll(pool);
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        // The new cells have no parent until the layout gives them one, so this must come before
        // show(), which would otherwise open them as windows of their own. Positions are counted
        // from 1.
        m_row->insertWidget(int(i), m_cells[i]);
        m_cells[i]->setPosition(int(i + 1), int(m_cells.size()));
        m_cells[i]->show();
    }
}

void LotPhotoStrip::setDropping(bool dropping)
{
    if (dropping == m_dropping)
        return;
    m_dropping = dropping;
    update();
}

void LotPhotoStrip::dragEnterEvent(QDragEnterEvent* event)
{
    // Once the enter event is refused, Qt sends no moves for this drag, so the highlight never
    // starts and dragMoveEvent() needs no check of its own.
    if (!event->mimeData() || !DroppedImages::accepts(*event->mimeData())) {
        event->ignore();
        return;
    }
    // Always a copy, whatever the source proposes: a move could lead the source to delete its
    // originals.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setDropping(true);
}

void LotPhotoStrip::dragMoveEvent(QDragMoveEvent* event)
{
    // Anywhere on the strip: new photos always go to the end.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void LotPhotoStrip::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDropping(false);
    event->accept();
}

void LotPhotoStrip::dropEvent(QDropEvent* event)
{
    // A drop ends the drag without a leave event, so the highlight goes off here, before the early
    // return for a drop without images.
    setDropping(false);
    const DroppedImages images = event->mimeData() ? DroppedImages::of(*event->mimeData()) : DroppedImages();
    if (images.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();

    // The files are read on the shared pool; the model imports them on
    // the main thread. The watcher belongs to the model, so the photos
    // still reach the lot when this editor closes meanwhile.
    auto* watcher = new QFutureWatcher<QList<QByteArray>>(&m_model);
    ModelState* model = &m_model;
    const QUuid lotID = m_lotID;
    // The lambda can run after the strip is deleted; the QPointer is null by then, and only the
    // signal is left out.
    QPointer<LotPhotoStrip> strip(this);
    connect(watcher, &QFutureWatcherBase::finished, model, [watcher, model, lotID, strip] {
        SaleActions(*model).addDroppedImages(lotID, watcher->result());
        watcher->deleteLater();
        if (strip)
            emit strip->dropHandled();
    });
    // Started last, with the finished handler already connected, so even a very quick read is
    // noticed. The worker has its own copy of `images` and needs neither the event nor the strip.
    watcher->setFuture(QtConcurrent::run([images] { return images.read(); }));
}

void LotPhotoStrip::paintEvent(QPaintEvent*)
{
    if (!m_dropping)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Style::withAlpha(Palette::accent(palette()), 0.12));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}
