/*
 * Turns lots into the texts and colours of table cells. The owner passes the ids to show through
 * show() or reset(); data() then asks rowAt(), which builds a LotRow on first use and keeps it in
 * m_rows. The lots themselves stay in the owner's hash, which must be up to date before show() or
 * reset() is called, since rows are built from it at any later moment.
 */
#include "Quillmarsh/sale/LotTableModel.h"

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/Style.h"

#include "QuillmarshKit/ledger/Money.h"

#include <QFont>

namespace {

// A low of 200 and a high of 300 give both amounts joined by an en dash. With one of them set,
// that amount stands alone, with no hint whether it is the low or the high one; with neither the
// cell stays empty.
QString estimateText(const Lot& lot, const QString& currency, const QLocale& locale)
{
    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };
    if (lot.lowEstimate && lot.highEstimate)
        return money(*lot.lowEstimate) + u'–' + money(*lot.highEstimate);
    if (lot.lowEstimate)
        return money(*lot.lowEstimate);
    if (lot.highEstimate)
        return money(*lot.highEstimate);
    return {};
}

} // namespace

LotRow LotRow::make(const Lot& lot, const Library& library, const ResultChip::Wording& wording)
{
    LotRow row;
    row.id = lot.id;
    if (!lot.photos.isEmpty())
        row.photo = lot.photos.first();
    row.number = lot.lotNumber.isEmpty() ? QStringLiteral("—") : lot.lotNumber;
    // LotRow has no tr() of its own, so its fallback texts use the translation context of
    // LotTableModel.
    row.title = lot.title.isEmpty() ? LotTableModel::tr("Untitled lot") : lot.title;
    row.condition = lot.condition;
    const Consignor* consignor = library.consignor(lot.consignorID);
    row.consignor = consignor ? consignor->displayName() : LotTableModel::tr("None");
    // An id the library can't resolve also reads "None" but leaves this false, so data() colours
    // only lots without any id amber.
    row.withoutConsignor = !lot.consignorID.has_value();
    row.estimate = estimateText(lot, wording.currency, wording.locale);
    if (lot.reserve)
        row.reserve = Money::format(*lot.reserve, wording.currency, wording.locale);
    row.result = ResultChip::content(lot, wording);
    return row;
}

// Keeps a reference to the hash, not a copy: the owner's later edits are visible here, and the
// hash must live as long as rows are asked for.
LotTableModel::LotTableModel(AppModel& model, const QHash<QUuid, Lot>& lots, QObject* parent)
    : RowTableModel(columnCount, parent)
    , m_model(model)
    , m_lots(lots)
{
}

LotRow LotTableModel::build(const QUuid& id) const
{
    // value() falls back to a default-constructed Lot for an unknown id, so the call still returns
    // a row.
    return LotRow::make(m_lots.value(id), m_model.library(),
                        {Labels::label, m_model.currency(), m_model.locale()});
}

// Brings the kept rows up to date before showRows() announces anything, so a view that asks at
// once gets the new texts.
void LotTableModel::show(const QList<QUuid>& ids, const QSet<QUuid>& changed)
{
    QSet<QUuid> differ;
    for (const QUuid& id : changed) {
        const auto kept = m_rows.find(id);
        // No view has asked for this row yet; rowAt() will build it from the current lot when one
        // does.
        if (kept == m_rows.end())
            continue;
        // The lot has left the table. Its row must go, or it would come back with old texts if the
        // lot is listed again.
        if (!m_lots.contains(id)) {
            m_rows.erase(kept);
            continue;
        }
        LotRow fresh = build(id);
        // An edit to something the row doesn't show leaves the two equal, and the row is not
        // redrawn.
        if (fresh != *kept) {
            *kept = std::move(fresh);
            differ.insert(id);
        }
    }
    showRows(ids, differ, {});
}

// Drops the kept rows without comparing them, as an id found again in the new library may stand
// for a different lot.
void LotTableModel::reset(const QList<QUuid>& ids)
{
    resetRows(ids, [this] { m_rows.clear(); });
}

// The reference points into m_rows, and building another row may move the entries. Don't hold it
// across a call for a different row; data() calls itself only for the same index, whose row is
// already there.
const LotRow& LotTableModel::rowAt(int row) const
{
    const QUuid id = idAt(row);
    auto found = m_rows.find(id);
    if (found == m_rows.end())
        found = m_rows.insert(id, build(id));
    return *found;
}

QVariant LotTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const LotRow& row = rowAt(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case lotColumn: return row.number;
        case titleColumn: return row.title;
        case consignorColumn: return row.consignor;
        case estimateColumn: return row.estimate;
        case reserveColumn: return row.reserve;
        case resultColumn: return row.result.text;
        default: return {};
        }
    // The title cell adds its condition, as in "Oak chair, worn", since DisplayRole leaves it out.
    // Other cells read as they are displayed.
    case Qt::AccessibleTextRole:
        if (column == thumbnailColumn)
            return {};
        if (column == titleColumn && !row.condition.isEmpty())
            return row.title + QStringLiteral(", ") + row.condition;
        return data(index, Qt::DisplayRole);
    case Qt::ForegroundRole:
        if (column == consignorColumn && row.withoutConsignor)
            return Palette::amber();
        if (column == estimateColumn || column == reserveColumn)
            return Style::secondary();
        return {};
    case Qt::FontRole:
        if (column == lotColumn)
            return Style::font(Style::TextStyle::body, QFont::DemiBold);
        return {};
    case Qt::TextAlignmentRole:
        if (column == estimateColumn || column == reserveColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeading | Qt::AlignVCenter);
    // Goes through the accessible text, so the title's tooltip includes the condition too.
    case Qt::ToolTipRole:
        if (column == titleColumn || column == consignorColumn)
            return data(index, Qt::AccessibleTextRole);
        return {};
    // This role and the three after it ignore the column, so a delegate can ask for them on any
    // cell of the row. Without a photo the QVariant is invalid rather than a null id.
    case PhotoRole: return row.photo ? QVariant::fromValue(*row.photo) : QVariant();
    case ConditionRole: return row.condition;
    case ChipRole: return QVariant::fromValue(row.result);
    case WithoutConsignorRole: return row.withoutConsignor;
    default: return {};
    }
}

QVariant LotTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Must agree with the alignment in data(), or the headings would not stand over their amounts.
    if (role == Qt::TextAlignmentRole)
        return section == estimateColumn || section == reserveColumn ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                                     : int(Qt::AlignLeading | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case lotColumn: return tr("Lot");
    case titleColumn: return tr("Title");
    case consignorColumn: return tr("Consignor");
    case estimateColumn: return tr("Estimate");
    case reserveColumn: return tr("Reserve");
    case resultColumn: return tr("Result");
    default: return {};
    }
}

Qt::ItemFlags LotTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
