#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QStyledItemDelegate>

// Draws a consignor list row: the name over the code, and the balance badge
// at the trailing end in red or blue.
class ConsignorRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ConsignorRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Every row draws with the same three, so they are made once.
    QFont m_titleFont, m_codeFont, m_badgeFont;
    QFontMetrics m_title, m_code, m_badge;
};
