/*
 * Shows the lots of a source as table rows and ties their selection to the model's. Library
 * changes arrive in note(), which only records them and invalidates the ViewRefresh; refresh()
 * then brings m_order and m_lots up to date, filters them through kept(), hands the ids to the row
 * model and ends by putting the model's selection back on the rows. The order matters, because the
 * row model reads m_lots by reference and the selection can only be mapped once the rows are
 * there. Selection changes by the user go the other way, through selectionEdited() into the model.
 * m_syncing and m_fitting mark changes the table makes itself, so that its own handlers ignore
 * them.
 */
#include "Quillmarsh/sale/LotTable.h"

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/sale/LotMenu.h"
#include "Quillmarsh/sale/LotTableDelegates.h"
#include "Quillmarsh/sale/LotTableModel.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/WordSearch.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int lotRowHeight = 44;

bool samePlace(const Lot& before, const Lot& after)
{
    return before.saleID == after.saleID && before.lotNumber == after.lotNumber && before.created == after.created;
}

} // namespace

// Each entry gives ideal, least and greatest width. The ideal widths add up to 854 and the least
// widths to 584, the two bounds between which fitColumns() shrinks the columns.
QList<LotTable::Column> LotTable::catalogColumns()
{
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

LotTable::LotTable(AppModel& model, Source source, QWidget* parent)
    : LotTable(model, std::move(source), Setup{}, parent)
{
}

LotTable::LotTable(AppModel& model, Source source, Setup setup, QWidget* parent)
    : QTableView(parent)
    , m_model(model)
    , m_source(std::move(source))
    , m_setup(std::move(setup))
{
    // An empty std::function throws when called, and refresh() calls keepsPlace without testing
    // it.
    if (!m_setup.keepsPlace)
        m_setup.keepsPlace = samePlace;
    setObjectName(QStringLiteral("lotTable"));
    setAccessibleName(tr("Lots"));
    QList<LotTableModel::Column> kinds;
    for (const Column& column : std::as_const(m_setup.columns))
        kinds.append(column.kind);
    m_rows = new LotTableModel(model, m_lots, kinds, m_setup.wording, this);
    setModel(m_rows);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);

    // Every row the same height: the view never measures a row.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(lotRowHeight);
    verticalHeader()->setDefaultSectionSize(lotRowHeight);

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    // The header knows one minimum for all its sections, so it gets the smallest of the least
    // widths, 40 for the catalog columns. The larger minimum of a single column is kept by
    // clampColumn().
    int least = std::numeric_limits<int>::max();
    for (const Column& column : std::as_const(m_setup.columns))
        least = std::min(least, column.least);
    header->setMinimumSectionSize(least);
    header->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    for (int column = 0; column < m_setup.columns.size(); ++column) {
        header->resizeSection(column, m_setup.columns[column].ideal);
        // Equal limits, such as 40 and 40 for the thumbnail, leave nothing to drag. Fixed stops
        // the user but not resizeSection(), which fitColumns() still calls on the column.
        if (m_setup.columns[column].least == m_setup.columns[column].most)
            header->setSectionResizeMode(column, QHeaderView::Fixed);
    }
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { clampColumn(column, width); });

    // A setup may leave a column out; a negative index then skips its delegate. The view does not
    // own a delegate it is given, so each one gets the table as parent.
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
        // The shortcut works only while the table itself has the focus, so Backspace typed in a
        // text field elsewhere in the window deletes no lots.
        m_delete->setShortcutContext(Qt::WidgetShortcut);
        connect(m_delete, &QAction::triggered, this, [this] {
            // Looked up when the key is pressed, not when the action is made. Selected lots that
            // the search hides are deleted too, as long as the source lists them.
            const QSet<QUuid> ids = selectedListedLots();
            if (!ids.isEmpty())
                m_model.deleteLots(ids);
        });
        addAction(m_delete);
    }

    if (m_setup.lotMenu) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this, &LotTable::openMenu);
    }
    // setModel() installs a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &LotTable::selectionEdited);

    // m_everything starts out true, so whichever refresh runs first asks the source and resets the
    // rows.
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    connect(&model, &AppModel::recordsChanged, this, &LotTable::note);
    // While a refresh is pending the rows may be out of date, and refresh() ends with
    // showSelection() anyway.
    connect(&model, &AppModel::selectedLotsChanged, this, [this] {
        // Nothing to wait for: the rows are there, only the selection moves.
        if (!m_refresh->isPending())
            showSelection();
    });
}

// Going from "Lamp" to "lamp" changes the text but not the folded words: search() returns the new
// text, yet no refresh is asked for.
void LotTable::setSearch(const QString& text)
{
    if (text == m_search)
        return;
    m_search = text;
    QStringList words = WordSearch::words(text);
    for (QString& word : words)
        word = WordSearch::fold(word);
    if (words == m_words)
        return;
    m_words = words;
    m_refresh->invalidate();
}

void LotTable::refreshNow() { m_refresh->flush(); }

// Several changes may arrive before one refresh, so the sets grow and the flags stay set until
// refresh() takes them. Nothing is looked up here, as a later change could make the answer stale.
void LotTable::note(const LibraryChange& change)
{
    if (change.replaced)
        m_everything = true;
    m_changedLots += change.lots.changed;
    m_removedLots += change.lots.removed;
    // A mere reordering counts as well: m_order comes from the source alone, so a new order can't
    // be had without asking it.
    if (!change.lots.added.isEmpty() || !change.lots.removed.isEmpty() || change.lots.reordered)
        m_lotsAddedOrRemoved = true;
    m_changedConsignors += change.consignors.ids();
    const bool sales = m_setup.readsSales && !change.sales.isEmpty();
    if (sales)
        m_lotsAddedOrRemoved = true;
    if (change.houseAndDefaults || sales)
        m_everyRowChanged = true;
    if (change.replaced || !change.lots.isEmpty() || !change.consignors.isEmpty() || change.houseAndDefaults || sales)
        m_refresh->invalidate();
}

// Works in a fixed sequence: edited lots, then the source if needed, then the rows touched by
// consignors or the currency, then the row model, then the selection. Each step reads what the one
// before it left in m_lots and m_order.
void LotTable::refresh()
{
    const Library& library = m_model.library();
    const bool everything = std::exchange(m_everything, false);
    bool again = everything || std::exchange(m_lotsAddedOrRemoved, false);
    // Exchanging the set for an empty one takes what has gathered so far and leaves later changes
    // to the next refresh.
    const QSet<QUuid> changedLots = std::exchange(m_changedLots, {});
    // Removed lots count as changed rows so that the row model looks them up, finds them gone from
    // m_lots and drops the rows it kept for them.
    QSet<QUuid> changedRows = std::exchange(m_removedLots, {});

    // An edit that leaves a lot where it stands only refreshes its row; one
    // that moves it (a new number, another sale) asks the source again.
    for (const QUuid& id : changedLots) {
        // The folded text came from the lot before the edit; kept() below would otherwise match
        // the search against the old words.
        m_folded.remove(id);
        changedRows.insert(id);
        // Once the source is to be asked, it delivers the lots anew. The loop then goes on only to
        // drop folded texts and mark rows.
        if (again)
            continue;
        const Lot* lot = library.lot(id);
        const auto shown = m_lots.constFind(id);
        // Three cases ask the source: the lot is gone from the library, the table didn't list it
        // before and the edit may have brought it in, or the edit moved it. Otherwise the copy in
        // m_lots is replaced and m_order stays as it is.
        if (!lot || shown == m_lots.cend() || !m_setup.keepsPlace(*shown, *lot))
            again = true;
        else
            m_lots.insert(id, *lot);
    }
    if (again) {
        const QList<Lot> lots = m_source(library);
        m_order.clear();
        m_order.reserve(lots.size());
        m_lots.clear();
        for (const Lot& lot : lots) {
            m_order.append(lot.id);
            m_lots.insert(lot.id, lot);
        }
        // After a whole replacement the same id may stand for a lot with other text, so no folded
        // text can be kept.
        if (everything)
            m_folded.clear();
        // Drops the texts of lots the source no longer lists. erase() returns the next iterator,
        // so the loop moves on exactly once either way.
        for (auto folded = m_folded.begin(); folded != m_folded.end();)
            folded = m_lots.contains(folded.key()) ? std::next(folded) : m_folded.erase(folded);
    }

    // A row shows its consignor's name, so an edit to a consignor touches each listed lot that
    // carries its id. m_lots is searched rather than the rows on show, because the row model may
    // also keep rows the search hides.
    const QSet<QUuid> changedConsignors = std::exchange(m_changedConsignors, {});
    if (!changedConsignors.isEmpty())
        for (const Lot& lot : std::as_const(m_lots))
            if (lot.consignorID && changedConsignors.contains(*lot.consignorID))
                changedRows.insert(lot.id);
    if (std::exchange(m_everyRowChanged, false))
        changedRows.unite(QSet<QUuid>(m_order.cbegin(), m_order.cend()));

    const QList<QUuid> ids = kept();
    // Taking rows away makes the view drop them from its selection. Without the flag
    // selectionEdited() would write that back, and a selected lot would be lost from the model as
    // soon as the search hides it.
    m_syncing = true;
    if (everything)
        m_rows->reset(ids);
    else
        m_rows->show(ids, changedRows);
    m_syncing = false;
    showSelection();
    emit lotsShown();
}

// Filters m_order without sorting, so the source's order carries over to the rows.
QList<QUuid> LotTable::kept() const
{
    if (m_words.isEmpty())
        return m_order;
    QList<QUuid> result;
    for (const QUuid& id : m_order)
        if (WordSearch::containsAll(m_words, foldedText(id)))
            result.append(id);
    return result;
}

// Folds a lot's text on first use and keeps it, so typing on in the search doesn't fold it again.
// The reference points into m_folded and holds only until that hash changes; kept() uses it at
// once.
const QString& LotTable::foldedText(const QUuid& id) const
{
    auto found = m_folded.find(id);
    if (found == m_folded.end())
        found = m_folded.insert(id, WordSearch::fold(m_lots.value(id).searchText()));
    return *found;
}

// MARK: selection

void LotTable::showSelection()
{
    // Ids without a row, hidden by the search or listed only elsewhere, are passed over here but
    // stay selected in the model.
    const QSet<QUuid>& wanted = m_model.selectedLots();
    QList<int> rows;
    for (const QUuid& id : wanted)
        if (const int row = m_rows->rowOf(id); row >= 0)
            rows.append(row);
    // A set has no order, and both the comparison and the grouping into runs below need ascending
    // rows.
    std::sort(rows.begin(), rows.end());

    QList<int> shown;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        shown.append(index.row());
    std::sort(shown.begin(), shown.end());
    // Ends the round trip after a click: selectionEdited() has set the model, and the rows it asks
    // for are already selected. It also spares the view a needless scroll.
    if (rows == shown)
        return;

    QItemSelection selection;
    // Joins neighbouring rows into one range each: rows 2, 3, 4 and 7 become the ranges 2 to 4 and
    // 7 to 7. A large selection thus stays a short list of ranges.
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype end = i;
        while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1)
            ++end;
        selection.select(m_rows->index(rows[i], 0), m_rows->index(rows[end], m_rows->columnCount() - 1));
        i = end + 1;
    }
    m_syncing = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // With a single lot the current index follows it, so the arrow keys go on from there. NoUpdate
    // moves the index without touching the selection just made; without a title column the first
    // column serves.
    if (rows.size() == 1) {
        const QModelIndex current = m_rows->index(rows.first(), std::max(0, m_rows->columnOf(LotTableModel::titleColumn)));
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        scrollTo(current);
    }
    m_syncing = false;
}

// Suppose A and B are selected and the search hides B. A plain click on C leaves only C; a
// Ctrl-click on C gives A, B and C. Lots selected on another screen have no row here and are
// treated like B.
void LotTable::selectionEdited()
{
    if (m_syncing)
        return;
    QSet<QUuid> selected;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        selected.insert(m_rows->idAt(index.row()));
    // A plain click or arrow key chooses what is on screen; one that extends
    // the selection keeps the lots the search hides in it.
    if (QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        for (const QUuid& id : m_model.selectedLots())
            if (m_rows->rowOf(id) < 0)
                selected.insert(id);
    m_model.setSelectedLots(selected);
}

QSet<QUuid> LotTable::selectedListedLots() const
{
    QSet<QUuid> ids;
    for (const QUuid& id : m_model.selectedLots())
        if (m_lots.contains(id))
            ids.insert(id);
    return ids;
}

QSet<QUuid> LotTable::idsAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    const QUuid id = m_rows->idAt(index.row());
    if (m_model.selectedLots().contains(id))
        return selectedListedLots();
    return {id};
}

void LotTable::openMenu(const QPoint& point)
{
    // popup() returns at once, so the menu has to live on the heap and delete itself when it
    // closes. The point is in viewport coordinates, as both indexAt() and the mapping to the
    // screen expect.
    auto* menu = new LotMenu(m_model, idsAt(point), this);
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
    QTableView::mousePressEvent(event);
}

void LotTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QSet<QUuid> ids = idsAt(event->position().toPoint());
    if (ids.isEmpty())
        return;
    // Selected before the signal goes out, so a receiver already finds these lots in the model.
    // idsAt() leaves out selected lots this table doesn't list, so they drop out of the shared
    // selection here.
    if (m_setup.doubleClickSelects)
        m_model.setSelectedLots(ids);
    emit doubleClicked(ids);
}

// MARK: columns

void LotTable::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

// With the catalog columns and a viewport of 719, share is (719 - 584) / (854 - 584) = 0.5. The
// consignor column gets 100 + 0.5 * 50 = 125, and stretching leaves the title 220, halfway between
// its 160 and 280. Widths the user dragged are replaced at each resize.
void LotTable::fitColumns()
{
    // Wide enough: every column at its ideal width and the title taking the
    // rest. Narrower: every column gives up the same share of what it has
    // above its least width; below the least widths the table scrolls.
    QHeaderView* header = horizontalHeader();
    const int stretching = m_rows->columnOf(LotTableModel::titleColumn);
    int ideal = 0;
    int least = 0;
    for (const Column& column : std::as_const(m_setup.columns)) {
        ideal += column.ideal;
        least += column.least;
    }
    const int room = viewport()->width();
    // Equal sums would divide by zero and count as a full share. The clamp keeps columns at their
    // least width in a narrow view and at their ideal width in a wide one.
    const qreal share = ideal > least ? std::clamp(qreal(room - least) / (ideal - least), 0.0, 1.0) : 1.0;
    // resizeSection() emits sectionResized, which would call clampColumn() in the middle of the
    // layout.
    m_fitting = true;
    for (int column = 0; column < m_setup.columns.size(); ++column) {
        if (column == stretching)
            continue;
        const Column& width = m_setup.columns[column];
        header->resizeSection(column, width.least + qRound(share * (width.ideal - width.least)));
    }
    if (stretching >= 0) {
        // A stretched section can shrink to the header's common minimum, 40 for the catalog, well
        // under the title's own 160. Below the sum of least widths the title therefore leaves
        // Stretch and is set to its least width by hand.
        const QHeaderView::ResizeMode title = room >= least ? QHeaderView::Stretch : QHeaderView::Interactive;
        if (header->sectionResizeMode(stretching) != title)
            header->setSectionResizeMode(stretching, title);
        if (title == QHeaderView::Interactive)
            header->resizeSection(stretching, m_setup.columns[stretching].least);
    }
    m_fitting = false;
}

// With limits of 44 and 80, a drag to 95 comes back to 80 and one to 30 goes up to 44. A greatest
// width of 0 means no upper limit.
void LotTable::clampColumn(int column, int width)
{
    if (m_fitting || column < 0 || column >= m_setup.columns.size())
        return;
    const Column& limits = m_setup.columns[column];
    int clamped = std::max(width, limits.least);
    if (limits.most > 0)
        clamped = std::min(clamped, limits.most);
    if (clamped == width)
        return;
    // Setting the width emits sectionResized again; the flag keeps that from calling back into
    // this method.
    m_fitting = true;
    horizontalHeader()->resizeSection(column, clamped);
    m_fitting = false;
}
