#pragma once

#include "Quillmarsh/lots/LotRowsModel.h"
#include "Quillmarsh/shell/ResultChip.h"

#include "QuillmarshKit/ledger/Records.h"

#include <QHash>
#include <QString>
#include <QUuid>

#include <optional>

class ModelState;
struct Library;

// One line of the lot table, its cells as shown.
struct LotRow
{
    QUuid id;
    std::optional<QUuid> photo; // the first photo
    QString number;             // as stored; empty for none
    QString title;              // "Untitled lot" for none
    QString condition;
    std::optional<QString> sale; // the sale's name; none without a sale the library has
    std::optional<QString> consignor; // the display name; none without a consignor the library has
    bool withoutConsignor = false; // no consignor id at all
    QString estimate;
    QString reserve;
    QString highBid;            // a passed lot's high bid; empty for none
    ResultChip::Content result;

    static LotRow make(const Lot& lot, const Library& library, const ResultChip::Wording& wording);

    friend bool operator==(const LotRow&, const LotRow&) = default;
};

// The rows of the lot table over the lots its owner keeps by id. A row is
// worked out when a view first asks for it and kept until its lot, its
// consignor, its sale or the currency changes, so a search or a keystroke
// costs only the rows on screen. Which cells a table shows, and in which
// order, is its owner's choice.
class LotTableModel : public LotRowsModel
{
    Q_OBJECT

public:
    // The kinds of cell; the catalog shows the first seven in this order.
    enum Column { thumbnailColumn, lotColumn, titleColumn, consignorColumn, estimateColumn, reserveColumn, resultColumn,
                  saleColumn, highBidColumn };
    enum Role { PhotoRole = Qt::UserRole + 1, ConditionRole, ChipRole, WithoutConsignorRole };

    // What the Sale, Lot and Consignor cells read for a lot without a sale,
    // a number or a consignor; none: the catalog's wording (nothing, "—"
    // and "None").
    struct Wording
    {
        std::optional<QString> noSale;
        std::optional<QString> noNumber;
        std::optional<QString> noConsignor;
    };

    // `lots` holds every lot that can be on show, as the library has it now;
    // `columns` the kind of each column, left to right.
    LotTableModel(ModelState& model, const QHash<QUuid, Lot>& lots, QList<Column> columns, Wording wording,
                  QObject* parent = nullptr);

    const QList<Column>& columns() const { return m_columns; }
    // The column showing `kind`; -1 for none.
    int columnOf(Column kind) const { return int(m_columns.indexOf(kind)); }

    const LotRow& rowAt(int row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    QSet<QUuid> refreshRows(const QSet<QUuid>& changed) override { return m_rows.refresh(changed, m_lots); }
    void forgetRows() override { m_rows.clear(); }

private:
    LotRow build(const QUuid& id) const;
    QVariant cell(const LotRow& row, Column kind, int role) const;

    ModelState& m_model;
    const QHash<QUuid, Lot>& m_lots;
    QList<Column> m_columns;
    Wording m_wording;
    LotRowCache<LotRow> m_rows;
};

Q_DECLARE_METATYPE(ResultChip::Content)
