/*
 * Assembles a lot table from its Setup: the column list decides the model's cells, the widths and
 * the painting delegates, and the flags decide whether there is a delete action and a lot menu.
 * The menu and the double-click both find the lots they act on through idsAt(), while the delete
 * action takes the listed part of the selection directly. Search, row updates and column fitting
 * are left to LotRowsView, which reads the same lots as the model built here.
 */
#include "Quillmarsh/lots/LotTable.h"

#include "Quillmarsh/lots/LotMenu.h"
#include "Quillmarsh/lots/LotTableDelegates.h"
#include "Quillmarsh/lots/LotTableModel.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"

#include <QAction>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr int lotRowHeight = 44;

} // namespace

QList<LotTable::Column> LotTable::catalogColumns()
{
    // Widths are ideal, least, greatest; where the last is left out it is 0, no limit. The
    // thumbnail's three are equal, so it stays at 40. The ideal widths add up to 854 and the least
    // ones to 584.
    return {
        {LotTableModel::thumbnailColumn, 40, 40, 40},
        {LotTableModel::lotColumn, 54, 44, 80},
        {LotTableModel::titleColumn, 280, 160},
        {LotTableModel::consignorColumn, 150, 100},
        {LotTableModel::estimateColumn, 120, 90},
        {LotTableModel::reserveColumn, 80, 60},
        {LotTableModel::resultColumn, 130, 90},
    };
}

LotTable::LotTable(ModelState& model, Source source, QWidget* parent)
    : LotTable(model, std::move(source), Setup{}, parent)
{
}

LotTable::LotTable(ModelState& model, Source source, Setup setup, QWidget* parent)
    : LotRowsView(model, std::move(source), lotRowHeight, parent)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("lotTable"));
    setAccessibleName(tr("Lots"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first argument replaces the default of the house alone, so the house is named again;
    // without it a change of currency would no longer redraw the rows.
    if (m_setup.readsSales)
        readAlso({.house = true, .sales = true}, LibraryReads{.sales = true});
    QList<LotTableModel::Column> kinds;
    QList<ColumnWidth> widths;
    for (const Column& column : std::as_const(m_setup.columns)) {
        kinds.append(column.kind);
        widths.append({column.ideal, column.least, column.most});
    }
    m_rows = new LotTableModel(model, lots(), kinds, m_setup.wording, this);
    setRows(m_rows, widths, m_rows->columnOf(LotTableModel::titleColumn));

    // The view doesn't own a column's delegate, so each one gets the table as its parent. A column
    // the setup leaves out has index -1 and gets no delegate.
    if (const int column = m_rows->columnOf(LotTableModel::thumbnailColumn); column >= 0)
        setItemDelegateForColumn(column, new LotThumbDelegate([&model](const QUuid& photo) { return model.thumbnail(photo); },
                                                              this));
    if (const int column = m_rows->columnOf(LotTableModel::titleColumn); column >= 0 && m_setup.conditionUnderTitle)
        setItemDelegateForColumn(column, new LotTitleDelegate(this));
    if (const int column = m_rows->columnOf(LotTableModel::resultColumn); column >= 0)
        setItemDelegateForColumn(column, new ResultChipDelegate(this));

    if (m_setup.deletes) {
        m_delete = new QAction(tr("Delete"), this);
        m_delete->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
        // The keys work only while the table itself has the focus, so Backspace in a text field
        // elsewhere in the window still edits text.
        m_delete->setShortcutContext(Qt::WidgetShortcut);
        connect(m_delete, &QAction::triggered, this, [this] {
            const QSet<QUuid> ids = selectedListedLots();
            if (!ids.isEmpty())
                SaleActions(appModel()).deleteLots(ids);
        });
        addAction(m_delete);
    }

    if (m_setup.lotMenu) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, &LotTable::openMenu);
    }
}

bool LotTable::keepsPlace(const Lot& before, const Lot& after) const
{
    return m_setup.keepsPlace ? m_setup.keepsPlace(before, after) : LotRowsView::keepsPlace(before, after);
}

// With lots A and B selected, a click on A gives both and a click on an unselected C gives C
// alone. Selected lots that the search hides are included.
QSet<QUuid> LotTable::idsAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    const QUuid id = m_rows->idAt(index.row());
    if (appModel().selectedLots().contains(id))
        return selectedListedLots();
    return {id};
}

void LotTable::openMenu(const QPoint& point)
{
    auto* menu = new LotMenu(appModel(), idsAt(point), this);
    // popup() returns at once, so the menu has to outlive this call and deletes itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(viewport()->mapToGlobal(point));
}

void LotTable::mousePressEvent(QMouseEvent* event)
{
    // A right-click leaves the selection alone: the menu decides what it
    // acts on from the row under the pointer.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    LotRowsView::mousePressEvent(event);
}

void LotTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    LotRowsView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QSet<QUuid> ids = idsAt(event->position().toPoint());
    if (ids.isEmpty())
        return;
    if (m_setup.doubleClickSelects)
        appModel().setSelectedLots(ids);
    // This is the signal declared in LotTable, which carries lot ids and hides the view's own
    // doubleClicked(), which carries an index.
    emit doubleClicked(ids);
}
