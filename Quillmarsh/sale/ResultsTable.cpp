/*
 * Sets up the table of a sale's results and makes a single click enough to edit a cell. The base
 * view gets a ResultsTableModel for its rows, and delegates paint the title, result, hammer and
 * means columns. Which cells open is left to the model's flags.
 */
#include "Quillmarsh/sale/ResultsTable.h"

#include "Quillmarsh/lots/LotTableDelegates.h"
#include "Quillmarsh/sale/ResultsTableDelegates.h"
#include "Quillmarsh/sale/ResultsTableModel.h"

#include <QComboBox>
#include <QMouseEvent>

ResultsTable::ResultsTable(ModelState& model, const QUuid& saleID, Source source, QWidget* parent)
    : LotRowsView(model, std::move(source), 44, parent)
    , m_saleID(saleID)
{
    setObjectName(QStringLiteral("resultsTable"));
    setAccessibleName(tr("Results"));
    // Of the view's own triggers only the edit key is kept; the mouse is handled in
    // mouseReleaseEvent().
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    // The sale's premium rate is in every row's figures.
    readAlso({.house = true, .saleIDs = {saleID}});
    m_rows = new ResultsTableModel(model, saleID, lots(), this);
    setRows(m_rows,
            {
                {40, 34, 70},  // lot
                {160, 120, 0}, // title
                {104, 96, 0},  // result
                {86, 76, 0},   // hammer
                {104, 90, 0},  // means
                {72, 60, 0},   // premium
                {110, 70, 0},  // consignor nets: room for its header
            },
            ResultsTableModel::titleColumn);

    setItemDelegateForColumn(ResultsTableModel::titleColumn, new LotTitleDelegate(this));
    setItemDelegateForColumn(ResultsTableModel::resultColumn, new ResultPickerDelegate(model, this));
    setItemDelegateForColumn(ResultsTableModel::hammerColumn, new HammerFieldDelegate(model, this));
    setItemDelegateForColumn(ResultsTableModel::meansColumn, new ResultChipDelegate(this));
}

void ResultsTable::mouseReleaseEvent(QMouseEvent* event)
{
    LotRowsView::mouseReleaseEvent(event);
    // One click opens a cell's control, as it would a control of its own.
    const QModelIndex index = indexAt(event->position().toPoint());
    // Modified clicks are left to selection, and a cell whose control is already open is not
    // opened again.
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier || !index.isValid()
        || !(index.flags() & Qt::ItemIsEditable) || indexWidget(index))
        return;
    // AllEditTriggers makes the view edit whatever triggers are set, so the key-only setting above
    // does not stop the click.
    if (!edit(index, QAbstractItemView::AllEditTriggers, event))
        return;
    // A picker drops its list at once, sparing a second click; for the hammer field the cast gives
    // null.
    if (auto* picker = qobject_cast<QComboBox*>(indexWidget(index)))
        picker->showPopup();
}
