#pragma once

#include <QImage>
#include <QStyledItemDelegate>
#include <QUuid>

#include <functional>

// The painted cells of the lot table: no widgets in cells, so a table of
// thousands of lots costs only the rows on screen.

// The first photo as a small rounded square, or the placeholder.
class LotThumbDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using Thumbnails = std::function<QImage(const QUuid& photo)>;
    static constexpr int side = 34;

    explicit LotThumbDelegate(Thumbnails thumbnails, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Thumbnails m_thumbnails;
};

// The title on one line and, when there is one, the condition below it in
// the caption style.
class LotTitleDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The result chip.
class ResultChipDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
