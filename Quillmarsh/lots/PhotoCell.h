#pragma once

#include "Quillmarsh/shell/LotThumb.h"

#include <QString>
#include <QStringList>
#include <QUuid>

class ModelState;
class QMenu;

// One photo of a lot's strip: its thumbnail with its position in a badge.
// Its context menu and its accessibility actions move it one place left or
// right and remove it, each one step of the model; screen readers read it
// as one element, "Photo 2 of 3".
class PhotoCell : public LotThumb
{
    Q_OBJECT

public:
    static constexpr int side = 84;

    PhotoCell(ModelState& model, const QUuid& lotID, const QUuid& photoID, QWidget* parent = nullptr);

    QUuid photoID() const { return m_photoID; }
    // 1-based, among `count` photos.
    void setPosition(int position, int count);
    int position() const { return m_position; }
    QString accessibleText() const;

    // The three actions by their names, as the menu and screen readers offer them.
    static QStringList actionNames();
    void act(const QString& action);
    // "Move Left", "Move Right", a divider and "Remove Photo", each enabled
    // only where it would change something.
    QMenu* makeMenu(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ModelState& m_model;
    QUuid m_lotID;
    QUuid m_photoID;
    int m_position = 1;
    int m_count = 1;
};
