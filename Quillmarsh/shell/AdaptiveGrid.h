#pragma once

#include <QLayout>
#include <QList>

// As many columns as fit, each at least `minimum` wide, `spacing` between
// columns and rows; the items fill it row by row and the items of a row
// share its height.
class AdaptiveGrid : public QLayout
{
    Q_OBJECT

public:
    AdaptiveGrid(int minimum, int spacing, QWidget* parent = nullptr);
    ~AdaptiveGrid() override;

    // How many columns a width holds.
    int columnsFor(int width) const;

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    int place(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    int m_minimum;
    int m_gap;
};
