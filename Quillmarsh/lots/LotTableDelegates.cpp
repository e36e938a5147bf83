/*
 * Paints the lot table's cells that need more than one line of plain text: the photo, the title
 * above its condition, and the result chip. Each paint() first has the style draw the empty cell
 * through paintBackground(), then puts its own content on top, read from the index through the
 * display role or the roles of LotTableModel. Content is centred vertically in the cell, and the
 * text and the chip are kept to the cell's width less its padding.
 */
#include "Quillmarsh/lots/LotTableDelegates.h"

#include "Quillmarsh/lots/LotTableModel.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/LotThumb.h"
#include "Quillmarsh/shell/Style.h"

#include <QApplication>
#include <QPainter>

namespace {

// The row's background and selection as the style draws an empty cell.
void paintBackground(QPainter* painter, const QStyleOptionViewItem& option)
{
    // The view's option carries the state; without the index's text the
    // style draws only the background, the selection and the focus.
    const QStyleOptionViewItem& background = option;
    const QWidget* widget = option.widget;
    // An option without a widget is drawn in the application's style.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
}

constexpr int cellPadding = 6;

} // namespace

LotThumbDelegate::LotThumbDelegate(Thumbnails thumbnails, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_thumbnails(std::move(thumbnails))
{
}

void LotThumbDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintBackground(painter, option);
    const QVariant photo = index.data(LotTableModel::PhotoRole);
    // A lot without a photo has an invalid variant here; it gets a null image, and the lookup
    // isn't called.
    const QImage image = photo.isValid() && m_thumbnails ? m_thumbnails(photo.value<QUuid>()) : QImage();
    // Centred both ways: in a cell 40 wide and 44 high, the 34-pixel square starts 3 pixels from
    // the left and 5 from the top.
    const QRect square(option.rect.left() + (option.rect.width() - side) / 2,
                       option.rect.top() + (option.rect.height() - side) / 2, side, side);
    const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    LotThumb::paint(*painter, square, image, option.palette, ratio);
}

void LotTitleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintBackground(painter, option);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QRect box = option.rect.adjusted(cellPadding, 0, -cellPadding, 0);

    const QFont titleFont = option.font;
    const QFontMetrics titleMetrics(titleFont);
    const QString title = titleMetrics.elidedText(index.data().toString(), Qt::ElideRight, box.width());
    const QString condition = index.data(LotTableModel::ConditionRole).toString();

    const QFont captionFont = Style::font(Style::TextStyle::caption);
    const QFontMetrics captionMetrics(captionFont);
    const int gap = 1;
    // The one or two lines are centred as a block. With a title 16 high and a caption 13 high, the
    // block is 16 + 1 + 13 = 30 and starts 7 pixels down a 44-pixel cell; without a condition it
    // is 16 and starts 14 down.
    const int height = titleMetrics.height() + (condition.isEmpty() ? 0 : gap + captionMetrics.height());
    int y = box.top() + (box.height() - height) / 2;

    // The view paints other cells with the same painter, so the font and pen set below must not
    // outlast this call.
    painter->save();
    painter->setFont(titleFont);
    painter->setPen(text);
    // drawText() with a point takes the text's baseline, not its top, hence the ascent added to y.
    painter->drawText(QPoint(box.left(), y + titleMetrics.ascent()), title);
    if (!condition.isEmpty()) {
        y += titleMetrics.height() + gap;
        painter->setFont(captionFont);
        painter->setPen(selected ? text : Style::secondary(option.palette));
        painter->drawText(QPoint(box.left(), y + captionMetrics.ascent()),
                          captionMetrics.elidedText(condition, Qt::ElideRight, box.width()));
    }
    painter->restore();
}

void ResultChipDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    paintBackground(painter, option);
    const auto content = index.data(LotTableModel::ChipRole).value<ResultChip::Content>();
    if (content.text.isEmpty())
        return;
    const QSize size = Chip::sizeFor(content.text, true);
    const QRect box = option.rect.adjusted(cellPadding, 0, -cellPadding, 0);
    // The chip starts at the left padding and is cut to the room there is: in a column 130 wide, a
    // chip that wants 140 gets 130 - 12 = 118.
    const QRect chip(box.left(), box.top() + (box.height() - size.height()) / 2, qMin(size.width(), box.width()),
                     size.height());
    const qreal ratio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    // On a selected row the tint would vanish into the highlight.
    const QColor tint = option.state & QStyle::State_Selected ? option.palette.color(QPalette::HighlightedText)
                                                              : content.tint;
    Chip::paint(*painter, chip, content.text, content.symbol, tint, ratio);
}
