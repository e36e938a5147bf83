/*
 * Turns the lots of a sale into the texts, figures and colours of the results table.
 * ResultRow::make() works out a whole row from a lot, its consignor and the sale's premium rate;
 * build() gathers these from the model and is the builder handed to m_rows. data() then looks a
 * row up through rowAt() and picks the part that the column and role ask for. flags() settles
 * which cells can be edited, which the delegates and the table's click handling both go by.
 */
#include "Quillmarsh/sale/ResultsTableModel.h"

#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/Style.h"

#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/Money.h"

#include <QFont>

// Amounts become text here, in the wording's currency and locale, so a row made earlier does not
// follow a later change of either. The hammer stays a number, since the editor needs its value.
ResultRow ResultRow::make(const Lot& lot, const Library& library, const Decimal& premiumRate,
                          const ResultChip::Wording& wording)
{
    const auto money = [&](const Decimal& amount) { return Money::format(amount, wording.currency, wording.locale); };
    ResultRow row;
    row.id = lot.id;
    // The dash and the untitled text stand in this row alone; the lot keeps its empty fields.
    row.number = lot.lotNumber.isEmpty() ? QStringLiteral("—") : lot.lotNumber;
    row.title = lot.title.isEmpty() ? LotTableModel::tr("Untitled lot") : lot.title;

    const Consignor* consignor = library.consignor(lot.consignorID);
    row.caption = consignor ? consignor->displayName() : QString();
    // The separator appears only between two parts: with a consignor the reserve follows the name
    // after a dot, without one it stands alone, and with neither the caption is empty.
    if (lot.reserve) {
        const QString reserve = ResultsTableModel::tr("Reserve %1").arg(money(*lot.reserve));
        row.caption = row.caption.isEmpty() ? reserve : row.caption + QStringLiteral(" · ") + reserve;
    }

    row.status = lot.status;
    row.hammer = lot.hammer;
    const Outcome outcome = Engine::outcome(lot);
    const ResultChip::Content chip = ResultChip::content(outcome, wording);
    // The wording may come without a label function; the chip then has no text but keeps its
    // symbol and tint.
    row.means = {wording.label ? wording.label(outcome) : QString(), chip.symbol, chip.tint};

    // A lot whose consignor is not found is reckoned on the library's default terms.
    const LotLine line = Engine::lotLine(lot, consignor ? consignor->terms : library.defaultTerms, premiumRate);
    // A premium of zero leaves the cell blank, while the net is written out even when it is zero.
    if (line.premium > Decimal(0))
        row.premium = money(line.premium);
    const Decimal nets = line.net();
    row.nets = money(nets);
    // Kept as a flag because the net is already text by now; data() uses it to colour the amount
    // red.
    row.netsBelowZero = nets.isNegative();
    return row;
}

ResultsTableModel::ResultsTableModel(ModelState& model, const QUuid& saleID, const QHash<QUuid, Lot>& lots,
                                     QObject* parent)
    : LotRowsModel(columnCount, parent)
    , m_model(model)
    , m_saleID(saleID)
    , m_lots(lots)
    , m_rows([this](const QUuid& id) { return build(id); })
{
}

// Copes with records that are gone: an unknown ID yields a row for a default Lot, and a sale that
// cannot be found counts as a premium rate of 0.
ResultRow ResultsTableModel::build(const QUuid& id) const
{
    const Library& library = m_model.library();
    const Sale* sale = library.sale(m_saleID);
    return ResultRow::make(m_lots.value(id), library, sale ? sale->premiumRate : Decimal(0),
                           {Labels::label, m_model.currency(), m_model.locale()});
}

const ResultRow& ResultsTableModel::rowAt(int row) const { return m_rows.at(idAt(row)); }

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const
{
    // Also turns away an index kept from before the list became shorter, which rowAt() could not
    // resolve.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ResultRow& row = rowAt(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case lotColumn: return row.number;
        case titleColumn: return row.title;
        case resultColumn: return Labels::label(row.status);
        // MoneyField words the amount, not Money::format(), because the cell is painted as such a
        // field.
        case hammerColumn: return MoneyField::amountText(row.hammer, m_model.locale());
        case meansColumn: return row.means.text;
        case premiumColumn: return row.premium;
        case netsColumn: return row.nets;
        default: return {};
        }
    case Qt::AccessibleTextRole:
        // The caption is drawn under its own role and is missing from the display text, so it is
        // joined on here; the title's tooltip uses the same text.
        if (column == titleColumn && !row.caption.isEmpty())
            return row.title + QStringLiteral(", ") + row.caption;
        return data(index, Qt::DisplayRole);
    // The same words, under the same translation context, as the accessible names the delegates
    // give their editors.
    case Qt::AccessibleDescriptionRole:
        if (column == resultColumn)
            return tr("Result for lot %1").arg(row.number);
        if (column == hammerColumn)
            return tr("Hammer price for lot %1").arg(row.number);
        return {};
    case Qt::ForegroundRole:
        if (column == premiumColumn)
            return Style::secondary();
        if (column == netsColumn && row.netsBelowZero)
            return Palette::red();
        return {};
    case Qt::FontRole:
        if (column == lotColumn)
            return Style::font(Style::TextStyle::body, QFont::DemiBold);
        return {};
    case Qt::TextAlignmentRole:
        if (column == premiumColumn || column == netsColumn || column == hammerColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeading | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (column == titleColumn)
            return data(index, Qt::AccessibleTextRole);
        return {};
    // Answered for whatever column is asked; it is up to the delegate to ask where it draws them.
    case CaptionRole: return row.caption;
    case ChipRole: return QVariant::fromValue(row.means);
    default: return {};
    }
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Has to name the same three columns as the alignment in data(), or headers and figures would
    // no longer line up.
    if (role == Qt::TextAlignmentRole)
        return section == premiumColumn || section == netsColumn || section == hammerColumn
                   ? int(Qt::AlignRight | Qt::AlignVCenter)
                   : int(Qt::AlignLeading | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case lotColumn: return tr("Lot");
    case titleColumn: return tr("Title");
    case resultColumn: return tr("Result");
    case hammerColumn: return tr("Hammer");
    case meansColumn: return tr("Means");
    case premiumColumn: return tr("Premium");
    case netsColumn: return tr("Consignor nets");
    default: return {};
    }
}

Qt::ItemFlags ResultsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The result can be changed on any lot, the hammer only while the lot's status takes one. A
    // lot set to such a status gets its hammer cell opened up through this test, with nothing else
    // to update.
    if (index.column() == resultColumn
        || (index.column() == hammerColumn && takesHammer(rowAt(index.row()).status)))
        flags |= Qt::ItemIsEditable;
    return flags;
}
