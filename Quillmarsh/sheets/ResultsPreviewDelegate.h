#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints the results preview's rows in their frames: a skipped row's
// number, lot and reason; a change's lot, old result, arrow and new result;
// the section titles as headers. Every row is one line high but the list
// of lots not in the file, which wraps to the view's width.
class ResultsPreviewDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ResultsPreviewDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The width the wrapped text has; the view tells the delegate when it changes.
    void viewWidthChanged(const QModelIndex& wrapped);

private:
    int lineHeight() const;
    int wrapWidth() const;

    QAbstractItemView* m_view;
};
