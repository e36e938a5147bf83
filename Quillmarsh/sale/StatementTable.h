#pragma once

#include "Quillmarsh/sale/StatementRow.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <QWidget>

#include <utility>

class ModelState;
class QVBoxLayout;
class StyledText;

// The statements of the Settlement tab: a header row and one row per
// consignor, drawn with the first of the two column layouts that fits the
// width it is given, wide else compact. Rows are kept by consignor and only
// told what changed.
class StatementTable : public QWidget
{
    Q_OBJECT

public:
    StatementTable(ModelState& model, const QUuid& saleID, QWidget* parent = nullptr);

    void setRows(const QList<StatementRowContent>& rows);
    // In table order.
    QList<StatementRow*> rows() const;
    // The first row of the consignor.
    StatementRow* row(const QUuid& consignorID) const { return m_rows.value({consignorID, 0}); }
    const StatementColumns& columns() const { return m_columns; }
    // The header's cells, "Consignor" to the empty one above the buttons.
    QList<QWidget*> headerCells() const { return m_headerCells; }

    // The layout for a width: the wide one when it fits, else the compact
    // one, its consignor column narrowed to the width when it must be.
    static StatementColumns columnsFor(int width);

    QSize minimumSizeHint() const override;
    // Its rows are one line each at any width (see StatementRow).
    bool hasHeightForWidth() const override { return false; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setColumns(const StatementColumns& columns);

    ModelState& m_model;
    QUuid m_saleID;
    StatementColumns m_columns = StatementColumns::wide();
    QVBoxLayout* m_layout = nullptr;
    QList<QWidget*> m_headerCells;
    // A consignor's id and which of the rows with it: two records that
    // share an id each have a statement.
    using Key = std::pair<QUuid, int>;
    QList<Key> m_order;
    QHash<Key, StatementRow*> m_rows;
    QHash<Key, QWidget*> m_dividers;
};
