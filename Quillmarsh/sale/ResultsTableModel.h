#pragma once

#include "Quillmarsh/lots/LotRowsModel.h"
#include "Quillmarsh/lots/LotTableModel.h"
#include "Quillmarsh/shell/ResultChip.h"

#include "QuillmarshKit/ledger/Records.h"

#include <QHash>
#include <QString>
#include <QUuid>

#include <optional>

class ModelState;
struct Library;

// One line of the results table, its cells as shown.
struct ResultRow
{
    QUuid id;
    QString number;  // "—" for none
    QString title;   // "Untitled lot" for none
    QString caption; // the consignor's name and the reserve
    LotStatus status = LotStatus::pending;
    std::optional<Decimal> hammer;
    ResultChip::Content means; // the outcome's wording, without an amount
    QString premium;           // empty when there is none
    QString nets;
    bool netsBelowZero = false;

    // `premiumRate`: the sale's.
    static ResultRow make(const Lot& lot, const Library& library, const Decimal& premiumRate,
                          const ResultChip::Wording& wording);

    friend bool operator==(const ResultRow&, const ResultRow&) = default;
};

// The rows of the results table over the lots its owner keeps by id, each
// kept until its lot, its consignor, the sale's premium or the house's
// defaults change. The result and hammer cells are edited in place.
class ResultsTableModel : public LotRowsModel
{
    Q_OBJECT

public:
    enum Column { lotColumn, titleColumn, resultColumn, hammerColumn, meansColumn, premiumColumn, netsColumn,
                  columnCount };
    // The roles the lot table's title and chip cells read.
    enum Role { CaptionRole = LotTableModel::ConditionRole, ChipRole = LotTableModel::ChipRole };

    ResultsTableModel(ModelState& model, const QUuid& saleID, const QHash<QUuid, Lot>& lots, QObject* parent = nullptr);

    const ResultRow& rowAt(int row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A price can be typed only once the lot has a result that takes one.
    static bool takesHammer(LotStatus status) { return status != LotStatus::pending && status != LotStatus::withdrawn; }

protected:
    QSet<QUuid> refreshRows(const QSet<QUuid>& changed) override { return m_rows.refresh(changed, m_lots); }
    void forgetRows() override { m_rows.clear(); }

private:
    ResultRow build(const QUuid& id) const;

    ModelState& m_model;
    QUuid m_saleID;
    const QHash<QUuid, Lot>& m_lots;
    LotRowCache<ResultRow> m_rows;
};
