/*
 * Paints a row from the outside in: the style's background first, then the badge at the right
 * edge, then the name and the code in the width the badge leaves. Size and painting use the same
 * font metrics and insets, so the text fits the height the view was given. Selection changes the
 * text colours and puts a capsule behind the badge.
 */
#include "Quillmarsh/consignors/ConsignorRowDelegate.h"

#include "Quillmarsh/consignors/ConsignorBalance.h"
#include "Quillmarsh/consignors/ConsignorListModel.h"
#include "Quillmarsh/shell/Style.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int horizontalInset = 10;
constexpr int verticalInset = 2 + 5; // the row's own 2 and the list's spacing
constexpr int lineSpacing = 2;
constexpr int badgeGap = 8;
constexpr int capsulePadding = 5; // each side of the amount, in a selected row

} // namespace

ConsignorRowDelegate::ConsignorRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
    , m_titleFont(Style::font(Style::TextStyle::body))
    , m_codeFont(Style::font(Style::TextStyle::caption))
    , m_badgeFont(Style::font(Style::TextStyle::callout))
    , m_title(m_titleFont)
    , m_code(m_codeFont)
    , m_badge(m_badgeFont)
{
}

QSize ConsignorRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // With a name line of 16 and a code line of 13, the height is 16 + 2 + 13 + 14 = 45. It does
    // not depend on the index, which the list relies on when it treats all items as equally tall.
    return {200, m_title.height() + lineSpacing + m_code.height() + 2 * verticalInset};
}

void ConsignorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The selection and hover background as the style draws them, without text.
    QStyleOptionViewItem background = option;
    // This fills in the text from the model, so the text is cleared after it; otherwise the style
    // would draw the name under the one painted below.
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
    // The view uses one painter for many rows, so the font, pen, brush and antialiasing set below
    // must not carry over to the next.
    painter->save();

    const QString badge = index.data(ConsignorListModel::BadgeRole).toString();
    if (!badge.isEmpty()) {
        const int width = m_badge.horizontalAdvance(badge);
        // QRect's right edge is its last pixel, hence the 1: with the area ending at 259 and a
        // width of 40, the badge spans 220 to 259.
        QRect badgeRect(area.right() - width + 1, area.top(), width, area.height());
        const bool owes = index.data(ConsignorListModel::OwesHouseRole).toBool();
        if (selected) {
            // Red or blue on the highlight would be lost: the amount keeps its
            // colour on a capsule in the highlight's text colour.
            badgeRect.translate(-capsulePadding, 0);
            // The shift above leaves room for the padding on the right. In the same example the
            // text starts at 215 and the capsule spans 50 pixels from 210, ending where the
            // unselected amount would.
            const QRectF capsule(badgeRect.left() - capsulePadding, badgeRect.center().y() - m_badge.height() / 2.0 - 1,
                                 width + 2 * capsulePadding, m_badge.height() + 2);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette.color(QPalette::HighlightedText));
            painter->drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        }
        painter->setFont(m_badgeFont);
        painter->setPen(ConsignorBalance::tint(owes));
        painter->drawText(badgeRect, Qt::AlignVCenter | Qt::AlignRight, badge);
        // The name and code give way to the badge: here they end at 212, or at 202 in a selected
        // row, where the capsule takes more room. Without a badge they keep the full width.
        area.setRight(badgeRect.left() - (selected ? capsulePadding : 0) - badgeGap);
    }

    const QRect titleRect(area.left(), area.top(), area.width(), m_title.height());
    painter->setFont(m_titleFont);
    painter->setPen(primary);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      m_title.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, area.width()));

    // bottom() is the last pixel of the name's line, so 1 is added before the spacing, in step
    // with the height in sizeHint().
    const QRect codeRect(area.left(), titleRect.bottom() + 1 + lineSpacing, area.width(), m_code.height());
    painter->setFont(m_codeFont);
    painter->setPen(secondary);
    painter->drawText(codeRect, Qt::AlignLeft | Qt::AlignVCenter,
                      m_code.elidedText(index.data(ConsignorListModel::CodeRole).toString(), Qt::ElideRight,
                                        area.width()));
    painter->restore();
}
