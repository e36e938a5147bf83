#include "Quillmarsh/consignors/ConsignorRowDelegate.h"

#include "Quillmarsh/consignors/ConsignorListModel.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/Style.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int horizontalInset = 10;
constexpr int verticalInset = 2 + 5; // the row's own 2 and the list's spacing
constexpr int lineSpacing = 2;
constexpr int badgeGap = 8;

QFont titleFont() { return Style::font(Style::TextStyle::body); }
QFont codeFont() { return Style::font(Style::TextStyle::caption); }
QFont badgeFont() { return Style::font(Style::TextStyle::callout); }

} // namespace

QSize ConsignorRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    const int height = QFontMetrics(titleFont()).height() + lineSpacing + QFontMetrics(codeFont()).height();
    return {200, height + 2 * verticalInset};
}

void ConsignorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The selection and hover background as the style draws them, without text.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    const QColor primary = selected ? palette.color(QPalette::HighlightedText) : Style::primary(palette);
    const QColor secondary = selected ? Style::withAlpha(palette.color(QPalette::HighlightedText), 0.75)
                                      : Style::secondary(palette);

    QRect area = option.rect.adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset);
    painter->save();

    const QString badge = index.data(ConsignorListModel::BadgeRole).toString();
    if (!badge.isEmpty()) {
        const QFont font = badgeFont();
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(badge);
        const QRect badgeRect(area.right() - width + 1, area.top(), width, area.height());
        const bool owes = index.data(ConsignorListModel::OwesHouseRole).toBool();
        painter->setFont(font);
        painter->setPen(selected ? primary : (owes ? Palette::red() : Palette::blue()));
        painter->drawText(badgeRect, Qt::AlignVCenter | Qt::AlignRight, badge);
        area.setRight(badgeRect.left() - badgeGap);
    }

    const QFont title = titleFont();
    const QFontMetrics titleMetrics(title);
    const QRect titleRect(area.left(), area.top(), area.width(), titleMetrics.height());
    painter->setFont(title);
    painter->setPen(primary);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, area.width()));

    const QFont code = codeFont();
    const QFontMetrics codeMetrics(code);
    const QRect codeRect(area.left(), titleRect.bottom() + 1 + lineSpacing, area.width(), codeMetrics.height());
    painter->setFont(code);
    painter->setPen(secondary);
    painter->drawText(codeRect, Qt::AlignLeft | Qt::AlignVCenter,
                      codeMetrics.elidedText(index.data(ConsignorListModel::CodeRole).toString(), Qt::ElideRight,
                                             area.width()));
    painter->restore();
}
