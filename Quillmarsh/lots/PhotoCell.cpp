/*
 * Menu entries and accessibility actions both end in act(), which compares the text it is given
 * with the three translated labels and calls SaleActions on a match. The labels are therefore
 * identifiers as well as display text, and both routes take them from the same three functions. A
 * move doesn't renumber the cell here: the painted number, the accessible name and the menu's
 * enabled entries all use the position and count last given to setPosition().
 */
#include "Quillmarsh/lots/PhotoCell.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/Style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

namespace {

QString moveLeft() { return PhotoCell::tr("Move Left"); }
QString moveRight() { return PhotoCell::tr("Move Right"); }
QString removePhoto() { return PhotoCell::tr("Remove Photo"); }

// The cell as one element with three named actions, which are never
// disabled: at an end of the strip a move simply changes nothing.
class PhotoCellAccessible : public QAccessibleWidget
{
public:
    explicit PhotoCellAccessible(PhotoCell* cell) : QAccessibleWidget(cell, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return cell()->accessibleText();
        return QAccessibleWidget::text(t);
    }
    // With no children reported, a screen reader stops at the cell and doesn't go on to anything
    // inside it.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QStringList actionNames() const override { return PhotoCell::actionNames(); }
    QString localizedActionName(const QString& name) const override { return name; }
    QString localizedActionDescription(const QString& name) const override { return name; }
    void doAction(const QString& name) override { cell()->act(name); }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    PhotoCell* cell() const { return static_cast<PhotoCell*>(widget()); }
};

QAccessibleInterface* photoCellAccessible(const QString& className, QObject* object)
{
    // The name and widget checks come before the static_cast, which verifies nothing itself. Null
    // leaves the object to the other accessibility factories.
    if (className == QLatin1String(PhotoCell::staticMetaObject.className()) && object && object->isWidgetType())
        return new PhotoCellAccessible(static_cast<PhotoCell*>(object));
    return nullptr;
}

} // namespace

// The thumbnail lookup captures the model by reference and m_model is a reference too, so the
// model must outlive the cell.
PhotoCell::PhotoCell(ModelState& model, const QUuid& lotID, const QUuid& photoID, QWidget* parent)
    : LotThumb([&model](const QUuid& photo) { return model.thumbnail(photo); }, photoID, side, parent)
    , m_model(model)
    , m_lotID(lotID)
    , m_photoID(photoID)
{
    // A local static is initialized once, so the first cell installs the factory and later cells
    // don't add it again. The comma expression gives the void call a value to store.
    static const bool installed = (QAccessible::installFactory(photoCellAccessible), true);
    Q_UNUSED(installed);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void PhotoCell::setPosition(int position, int count)
{
    if (position == m_position && count == m_count)
        return;
    m_position = position;
    m_count = count;
    update();
    // The name holds both numbers, so a new count alone is announced too, as when "Photo 2 of 3"
    // becomes "Photo 2 of 4".
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

QString PhotoCell::accessibleText() const { return tr("Photo %1 of %2").arg(m_position).arg(m_count); }

QStringList PhotoCell::actionNames() { return {moveLeft(), moveRight(), removePhoto()}; }

// A text that matches none of the labels is ignored.
void PhotoCell::act(const QString& action)
{
    // Each a step of the model; one that changes nothing records none.
    if (action == moveLeft())
        SaleActions(m_model).movePhoto(m_lotID, m_photoID, -1);
    else if (action == moveRight())
        SaleActions(m_model).movePhoto(m_lotID, m_photoID, +1);
    else if (action == removePhoto())
        SaleActions(m_model).removePhoto(m_lotID, m_photoID);
}

void PhotoCell::paintEvent(QPaintEvent* event)
{
    LotThumb::paintEvent(event);

    // The position on a small translucent disc at the top-leading corner.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = Style::scaled(Style::font(Style::TextStyle::caption), 11.0 / 10);
    font.setBold(true);
    painter.setFont(font);
    const QString number = QString::number(m_position);
    const QFontMetrics metrics(font);
    // The larger measure sets the size, so wide numbers widen the disc: text 14 high and 20 wide
    // gives 20 + 6 = 26.
    const int diameter = std::max(metrics.height(), metrics.horizontalAdvance(number)) + 2 * 3;
    QRect disc(3, 3, diameter, diameter);
    // QRect's right edge is its last pixel, so width() - 4 leaves the same 3 pixels free as on the
    // left: in a cell 84 wide the disc ends at pixel 80, and 81 to 83 stay clear.
    if (layoutDirection() == Qt::RightToLeft)
        disc.moveRight(width() - 4);
    const bool dark = Style::isDark(palette());
    painter.setPen(Qt::NoPen);
    painter.setBrush(dark ? QColor(30, 30, 30, 190) : QColor(255, 255, 255, 200));
    painter.drawEllipse(disc);
    painter.setPen(dark ? Qt::white : Qt::black);
    painter.drawText(disc, Qt::AlignCenter, number);
}

QMenu* PhotoCell::makeMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // Whether a move is enabled is settled while the menu is built; a single photo, 1 of 1,
    // disables both.
    menu->addAction(moveLeft(), this, [this] { act(moveLeft()); })->setEnabled(m_position > 1);
    menu->addAction(moveRight(), this, [this] { act(moveRight()); })->setEnabled(m_position < m_count);
    menu->addSeparator();
    menu->addAction(removePhoto(), this, [this] { act(removePhoto()); });
    return menu;
}

void PhotoCell::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeMenu(this);
    // popup() returns at once, so the menu has to outlive this function. Without this attribute,
    // each opening would leave another menu behind as a child of the cell.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
