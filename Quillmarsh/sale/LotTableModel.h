#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

// After the Qt headers: see Decimal.h.
#include "Quillmarsh/shell/ResultChip.h"
#include "Quillmarsh/shell/RowTableModel.h"

#include "QuillmarshKit/ledger/Records.h"

#include <optional>

class AppModel;
struct Library;

// One line of the lot table, its cells as shown.
struct LotRow
{
    QUuid id;
    std::optional<QUuid> photo; // the first photo
    QString number;             // "—" for none
    QString title;              // "Untitled lot" for none
    QString condition;
    QString consignor;          // "None" when there is no such consignor
    bool withoutConsignor = false; // no consignor id at all
    QString estimate;
    QString reserve;
    ResultChip::Content result;

    static LotRow make(const Lot& lot, const Library& library, const ResultChip::Wording& wording);

    friend bool operator==(const LotRow&, const LotRow&) = default;
};

// The rows of the lot table over the lots its owner keeps by id. A row is
// worked out when a view first asks for it and kept until its lot, its
// consignor or the currency changes, so a search or a keystroke costs only
// the rows on screen.
class LotTableModel : public RowTableModel
{
    Q_OBJECT

public:
    enum Column { thumbnailColumn, lotColumn, titleColumn, consignorColumn, estimateColumn, reserveColumn, resultColumn,
                  columnCount };
    enum Role { PhotoRole = Qt::UserRole + 1, ConditionRole, ChipRole, WithoutConsignorRole };

    // `lots` holds every lot that can be on show, as the library has it now.
    LotTableModel(AppModel& model, const QHash<QUuid, Lot>& lots, QObject* parent = nullptr);

    // These rows in this order; `changed` the lots whose rows may differ
    // (edited, or their consignor or the currency changed). Only rows that
    // were drawn and now read differently are announced.
    void show(const QList<QUuid>& ids, const QSet<QUuid>& changed);
    // A library replaced whole.
    void reset(const QList<QUuid>& ids);

    const LotRow& rowAt(int row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    LotRow build(const QUuid& id) const;

    AppModel& m_model;
    const QHash<QUuid, Lot>& m_lots;
    mutable QHash<QUuid, LotRow> m_rows;
};

Q_DECLARE_METATYPE(ResultChip::Content)
