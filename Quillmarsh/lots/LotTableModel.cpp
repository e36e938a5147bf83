/*
 * Turns lots into what the lot table's cells show. LotRow::make() formats one lot, looking up its
 * sale and consignor in the library; the row cache calls build() to get such a row, and data()
 * picks the value for the column's kind and the role asked for. Rows hold finished text, amounts
 * included, so a change to a lot, a name or the currency shows only once the cached row is
 * refreshed or forgotten.
 */
#include "Quillmarsh/lots/LotTableModel.h"

#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/Style.h"

#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/Money.h"

#include <QFont>

namespace {

// Both estimates give a range, such as 100 and 200 joined by a dash. A single one gives that
// amount alone, with nothing to tell low from high, and none gives an empty text.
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
    row.number = lot.lotNumber;
    row.title = lot.title.isEmpty() ? LotTableModel::tr("Untitled lot") : lot.title;
    row.condition = lot.condition;
    if (const Sale* sale = library.sale(lot.saleID))
        row.sale = sale->name;
    if (const Consignor* consignor = library.consignor(lot.consignorID))
        row.consignor = consignor->displayName();
    // This goes by the id, not by the lookup above. A lot whose consignor id isn't in the library
    // has no name in its row either, but it doesn't count as being without a consignor.
    row.withoutConsignor = !lot.consignorID.has_value();
    row.estimate = estimateText(lot, wording.currency, wording.locale);
    if (lot.reserve)
        row.reserve = Money::format(*lot.reserve, wording.currency, wording.locale);
    const Outcome outcome = Engine::outcome(lot);
    // Only a passed lot fills this in, so for any other outcome the High bid cell stays empty.
    if (outcome.kind == Outcome::Kind::passed && outcome.highBid)
        row.highBid = Money::format(*outcome.highBid, wording.currency, wording.locale);
    row.result = ResultChip::content(outcome, wording);
    return row;
}

// The lots are held by reference, so a row is built from the lot as the owner's hash has it at
// that moment, not as it was when the model was made.
LotTableModel::LotTableModel(ModelState& model, const QHash<QUuid, Lot>& lots, QList<Column> columns, Wording wording,
                             QObject* parent)
    : LotRowsModel(int(columns.size()), parent)
    , m_model(model)
    , m_lots(lots)
    , m_columns(std::move(columns))
    , m_wording(std::move(wording))
    , m_rows([this](const QUuid& id) { return build(id); })
{
    // cell() dereferences these two without a check, so they must be set from here on. An empty
    // string given by the owner counts as set and is kept. The sale's wording may stay unset, as
    // cell() falls back to an empty text.
    if (!m_wording.noNumber)
        m_wording.noNumber = QStringLiteral("—");
    if (!m_wording.noConsignor)
        m_wording.noConsignor = tr("None");
}

// An id the hash doesn't hold yields a row made from a default-constructed Lot. The currency and
// locale are read at each build, so a cached row keeps those it was built with.
LotRow LotTableModel::build(const QUuid& id) const
{
    return LotRow::make(m_lots.value(id), m_model.library(),
                        {Labels::label, m_model.currency(), m_model.locale()});
}

const LotRow& LotTableModel::rowAt(int row) const { return m_rows.at(idAt(row)); }

QVariant LotTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= m_columns.size())
        return {};
    return cell(rowAt(index.row()), m_columns[index.column()], role);
}

namespace {

// Amounts are aligned right; cells and headers both ask here, so a heading stays on the same side
// as its figures.
bool alignsRight(LotTableModel::Column kind)
{
    return kind == LotTableModel::estimateColumn || kind == LotTableModel::reserveColumn
        || kind == LotTableModel::highBidColumn;
}

} // namespace

QVariant LotTableModel::cell(const LotRow& row, Column kind, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        switch (kind) {
        case lotColumn: return row.number.isEmpty() ? *m_wording.noNumber : row.number;
        case titleColumn: return row.title;
        case saleColumn: return row.sale.value_or(m_wording.noSale.value_or(QString()));
        case consignorColumn: return row.consignor.value_or(*m_wording.noConsignor);
        case estimateColumn: return row.estimate;
        case reserveColumn: return row.reserve;
        case highBidColumn: return row.highBid;
        case resultColumn: return row.result.text;
        // The photo has no text; its delegate draws it from PhotoRole.
        case thumbnailColumn: return {};
        }
        return {};
    case Qt::AccessibleTextRole:
        if (kind == thumbnailColumn)
            return {};
        // The condition is painted under the title but isn't part of the display text, so it is
        // added here: "Oak chair" in condition "Worn" reads "Oak chair, Worn".
        if (kind == titleColumn && !row.condition.isEmpty())
            return row.title + QStringLiteral(", ") + row.condition;
        return cell(row, kind, Qt::DisplayRole);
    case Qt::ForegroundRole:
        // Amber marks a lot with no consignor id. One whose id the library doesn't know shows the
        // same wording in the normal colour.
        if (kind == consignorColumn && row.withoutConsignor)
            return Palette::amber();
        if (kind == estimateColumn || kind == reserveColumn)
            return Style::secondary();
        return {};
    case Qt::FontRole:
        if (kind == lotColumn)
            return Style::font(Style::TextStyle::body, QFont::DemiBold);
        return {};
    case Qt::TextAlignmentRole:
        if (alignsRight(kind))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeading | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        // The tooltip repeats the accessible text, so a title and condition cut short in the cell
        // can be read in full.
        if (kind == titleColumn || kind == consignorColumn || kind == saleColumn)
            return cell(row, kind, Qt::AccessibleTextRole);
        return {};
    // No photo must give an invalid variant, not a null id, since LotThumbDelegate tests isValid()
    // before it looks up an image.
    case PhotoRole: return row.photo ? QVariant::fromValue(*row.photo) : QVariant();
    case ConditionRole: return row.condition;
    case ChipRole: return QVariant::fromValue(row.result);
    case WithoutConsignorRole: return row.withoutConsignor;
    default: return {};
    }
}

QVariant LotTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header has content; a vertical one would get no row numbers.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const Column kind = m_columns[section];
    if (role == Qt::TextAlignmentRole)
        return alignsRight(kind) ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeading | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (kind) {
    case thumbnailColumn: return {};
    case saleColumn: return tr("Sale");
    case highBidColumn: return tr("High bid");
    case lotColumn: return tr("Lot");
    case titleColumn: return tr("Title");
    case consignorColumn: return tr("Consignor");
    case estimateColumn: return tr("Estimate");
    case reserveColumn: return tr("Reserve");
    case resultColumn: return tr("Result");
    }
    return {};
}

Qt::ItemFlags LotTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without the editable flag no cell opens an editor, whatever edit triggers the view has.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
