#pragma once

#include <QWidget>

class QHBoxLayout;
class StyledText;

// The bar under a list of lots: a divider, then one row of a note in the
// secondary style on the left and the list's buttons on the right.
class LotListFooter : public QWidget
{
    Q_OBJECT

public:
    explicit LotListFooter(const QString& text = {}, QWidget* parent = nullptr);

    StyledText* note() const { return m_note; }
    // Adds `widget` at the right end of the row.
    void add(QWidget* widget);
    // The row under the divider, which an owner may disable as a whole.
    QWidget* row() const { return m_row; }

private:
    StyledText* m_note;
    QWidget* m_row;
    QHBoxLayout* m_items;
};
