#pragma once

#include "Quillmarsh/lots/LotRowsView.h"

#include <QUuid>

class ResultsTableModel;

// The table of the Results tab: a sale's lots with their result, hammer,
// what the result means, the buyer's premium and what the consignor nets.
// A click on a lot's result or hammer edits it in place.
class ResultsTable : public LotRowsView
{
    Q_OBJECT

public:
    ResultsTable(ModelState& model, const QUuid& saleID, Source source, QWidget* parent = nullptr);

    ResultsTableModel* resultsModel() const { return m_rows; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUuid m_saleID;
    ResultsTableModel* m_rows = nullptr;
};
