#pragma once

#include <QStyledItemDelegate>

// Draws a consignor list row: the name over the code, and the balance badge
// at the trailing end in red or blue.
class ConsignorRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
