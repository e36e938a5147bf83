/*
 * Keeps a table of lots in step with the model, and the selection in step both ways. note() only
 * gathers what changed; refresh(), run through ViewRefresh, patches the held lots or asks the
 * source again, filters them by the search and gives the ids to the rows model. showSelection()
 * carries the model's selection into the table and selectionEdited() carries the user's back, with
 * m_syncing keeping one from setting off the other. setRows() has to come before the first
 * refresh, which uses m_rows unchecked.
 */
#include "Quillmarsh/lots/LotRowsView.h"

#include "Quillmarsh/lots/LotRowsModel.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/WordSearch.h"

#include <QGuiApplication>
#include <QHeaderView>

#include <algorithm>
#include <utility>

LotRowsView::LotRowsView(ModelState& model, Source source, int rowHeight, QWidget* parent)
    : QTableView(parent)
    , m_model(model)
    , m_source(std::move(source))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    // Tab goes on to the next part of the window (the inspector); the
    // arrows move within the table.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);

    // Every row the same height: the view never measures a row.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionsMovable(false);
    header->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);

    // While a refresh is pending, a new selection may name lots that have no row yet. The
    // selection handler below therefore leaves it to refresh(), which ends by showing the
    // selection.
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    connect(&model, &ModelState::recordsChanged, this, &LotRowsView::note);
    connect(&model, &ModelState::selectedLotsChanged, this, [this] {
        // Nothing to wait for: the rows are there, only the selection moves.
        if (!m_refresh->isPending())
            showSelection();
    });
}

void LotRowsView::setRows(LotRowsModel* rows, const QList<ColumnWidth>& widths, int stretchColumn)
{
    m_rows = rows;
    m_widths = widths;
    m_stretchColumn = stretchColumn;
    // Has to come before the rest: it creates the sections sized below and replaces the selection
    // model connected at the end.
    setModel(rows);

    QHeaderView* header = horizontalHeader();
    // The header has one minimum for all its sections, so it gets the smallest. With least widths
    // of 40, 60 and 120 that is 40, and clampColumn() holds the other two to their own.
    int least = widths.isEmpty() ? 0 : widths.first().least;
    for (const ColumnWidth& width : widths)
        least = std::min(least, width.least);
    header->setMinimumSectionSize(least);
    for (int column = 0; column < widths.size(); ++column) {
        header->resizeSection(column, widths[column].ideal);
        if (widths[column].least == widths[column].most)
            header->setSectionResizeMode(column, QHeaderView::Fixed);
    }
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { clampColumn(column, width); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &LotRowsView::selectionEdited);
}

void LotRowsView::setSearch(const QString& text)
{
    if (text == m_search)
        return;
    m_search = text;
    // Text that folds to the same words finds the same lots, so no refresh is needed.
    const QStringList words = WordSearch::foldedWords(text);
    if (words == m_words)
        return;
    m_words = words;
    // Nothing is noted as changed, so unless other changes are waiting, refresh() keeps its lots
    // and their order and only filters again.
    m_refresh->invalidate();
}

void LotRowsView::refreshNow() { m_refresh->flush(); }

void LotRowsView::readAlso(const LibraryReads& everyRow, const std::optional<LibraryReads>& source)
{
    m_everyRowReads = everyRow;
    m_sourceReads = source;
    m_reads = everyRow;
    // Added whatever the caller asks for, because note() gathers the changed ids of both.
    m_reads.consignors = m_reads.lots = true;
}

void LotRowsView::note(const LibraryChange& change)
{
    if (!change.touches(m_reads))
        return;
    // A new library asks the source again anyway, and resets the rows.
    if (change.replaced)
        m_everything = true;
    else if (change.addsOrRemovesLots() || change.lots.reordered || (m_sourceReads && change.touches(*m_sourceReads)))
        m_lotsAddedOrRemoved = true;
    // Added to rather than replaced, since several changes can arrive before one refresh() takes
    // them all.
    m_changedLots += change.lots.changed;
    m_removedLots += change.lots.removed;
    m_changedConsignors += change.consignors.ids();
    if (change.touches(m_everyRowReads))
        m_everyRowChanged = true;
    m_refresh->invalidate();
}

void LotRowsView::refresh()
{
    const Library& library = m_model.library();
    // The notes are emptied as they are read, before the table is told anything, so a change noted
    // by a listener during this refresh is kept for the next.
    const bool everything = std::exchange(m_everything, false);
    // Both notes are taken, so none is left over for the next refresh.
    const bool addedOrRemoved = std::exchange(m_lotsAddedOrRemoved, false);
    bool again = everything || addedOrRemoved;
    const QSet<QUuid> changedLots = std::exchange(m_changedLots, {});
    // Removed lots count as changed rows, so that a LotRowCache asked to refresh them drops what
    // it kept.
    QSet<QUuid> changedRows = std::exchange(m_removedLots, {});

    // An edit that leaves a lot where it stands only refreshes its row; one
    // that moves it (a new number, another sale) asks the source again.
    for (const QUuid& id : changedLots) {
        // Done for every changed lot, even when the source is asked again, because the search text
        // cached for it may be out of date.
        m_folded.remove(id);
        changedRows.insert(id);
        if (again)
            continue;
        const Lot* lot = library.lot(id);
        const auto shown = m_lots.constFind(id);
        // A lot that is gone, wasn't listed before or has moved can't be patched in place. A lot
        // renumbered from 12 to 14 ends up here, while one with only its hammer edited just
        // replaces its copy in m_lots.
        if (!lot || shown == m_lots.cend() || !keepsPlace(*shown, *lot))
            again = true;
        else
            m_lots.insert(id, *lot);
    }
    if (again) {
        const QList<Lot> lots = m_source(library);
        // m_order and m_lots are rebuilt from the same list, so every id in the order has its lot
        // in the hash.
        m_order.clear();
        m_order.reserve(lots.size());
        m_lots.clear();
        for (const Lot& lot : lots) {
            m_order.append(lot.id);
            m_lots.insert(lot.id, lot);
        }
        // In a replaced library the same id may stand for different text, so nothing cached is
        // kept. Otherwise only the text of lots that left the list goes.
        if (everything)
            m_folded.clear();
        for (auto folded = m_folded.begin(); folded != m_folded.end();)
            folded = m_lots.contains(folded.key()) ? std::next(folded) : m_folded.erase(folded);
    }

    // Runs after m_lots is up to date, so the lots are matched by the consignor they have now.
    const QSet<QUuid> changedConsignors = std::exchange(m_changedConsignors, {});
    if (!changedConsignors.isEmpty())
        for (const Lot& lot : std::as_const(m_lots))
            if (lot.consignorID && changedConsignors.contains(*lot.consignorID))
                changedRows.insert(lot.id);
    if (std::exchange(m_everyRowChanged, false))
        changedRows.unite(QSet<QUuid>(m_order.cbegin(), m_order.cend()));

    const QList<QUuid> ids = kept();
    // Rows that go away take their table selection with them. Without the flag, a search that
    // hides a selected lot would also deselect it in the model.
    m_syncing = true;
    if (everything)
        m_rows->reset(ids);
    else
        m_rows->show(ids, changedRows);
    m_syncing = false;
    showSelection();
    // Emitted last, when the rows and the selection both stand.
    emit lotsShown();
}

QList<QUuid> LotRowsView::kept() const
{
    // With no words everything matches, so no text is folded at all. Otherwise the result keeps
    // the order of m_order.
    if (m_words.isEmpty())
        return m_order;
    QList<QUuid> result;
    for (const QUuid& id : m_order)
        if (WordSearch::containsAll(m_words, foldedText(id)))
            result.append(id);
    return result;
}

const QString& LotRowsView::foldedText(const QUuid& id) const
{
    auto found = m_folded.find(id);
    // Folded when a search first needs it and then kept, so the next keystroke only compares. The
    // reference returned lasts only until the hash changes; kept() uses it at once.
    if (found == m_folded.end())
        found = m_folded.insert(id, WordSearch::fold(m_lots.value(id).searchText()));
    return *found;
}

bool LotRowsView::keepsPlace(const Lot& before, const Lot& after) const
{
    return before.saleID == after.saleID && before.lotNumber == after.lotNumber && before.created == after.created;
}

// MARK: selection

QSet<QUuid> LotRowsView::selectedListedLots() const
{
    // Goes by the lots held, not by the rows on screen: a selected lot that the search hides still
    // counts, and one from another list doesn't.
    QSet<QUuid> ids;
    for (const QUuid& id : m_model.selectedLots())
        if (m_lots.contains(id))
            ids.insert(id);
    return ids;
}

void LotRowsView::showSelection()
{
    const QSet<QUuid>& wanted = m_model.selectedLots();
    QList<int> rows;
    // Selected lots without a row are passed over here but stay selected in the model.
    for (const QUuid& id : wanted)
        if (const int row = m_rows->rowOf(id); row >= 0)
            rows.append(row);
    std::sort(rows.begin(), rows.end());

    QList<int> shown;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        shown.append(index.row());
    std::sort(shown.begin(), shown.end());
    // Also leaves the current cell and the scroll position alone when the table already agrees.
    if (rows == shown)
        return;

    const int lastColumn = m_rows->columnCount() - 1;
    QItemSelection selection;
    // Neighbouring rows are joined into one range: rows 2, 3, 4 and 7 become 2 to 4 and 7. Large
    // selections then need few ranges.
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype end = i;
        while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1)
            ++end;
        selection.select(m_rows->index(rows[i], 0), m_rows->index(rows[end], lastColumn));
        i = end + 1;
    }
    m_syncing = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // A single lot also becomes the current cell, so the arrow keys go on from it, and is scrolled
    // into view. NoUpdate leaves the selection just made as it is. Without a stretching column
    // (-1), column 0 is used.
    if (rows.size() == 1) {
        const QModelIndex current = m_rows->index(rows.first(), std::max(m_stretchColumn, 0));
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        scrollTo(current);
    }
    m_syncing = false;
}

void LotRowsView::selectionEdited()
{
    // Changes made by refresh() and showSelection() come from the model or from rows moving, and
    // must not be written back.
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
    // If the model answers with selectedLotsChanged, showSelection() finds the same rows selected
    // and stops, so the two don't loop.
    m_model.setSelectedLots(selected);
}

// MARK: columns

void LotRowsView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void LotRowsView::fitColumns()
{
    // Wide enough: every column at its ideal width and the stretching one
    // taking the rest. Narrower: every column gives up the same share of
    // what it has above its least width; below the least widths the table
    // scrolls.
    QHeaderView* header = horizontalHeader();
    int ideal = 0;
    int least = 0;
    for (const ColumnWidth& width : std::as_const(m_widths)) {
        ideal += width.ideal;
        least += width.least;
    }
    const int room = viewport()->width();
    // With an ideal total of 600, a least total of 400 and room for 500, the share is 0.5, and a
    // column with an ideal of 100 and a least of 60 gets 80. The clamp holds it at 1 above 600 and
    // at 0 below 400; equal totals give 1 and avoid dividing by zero.
    const qreal share = ideal > least ? std::clamp(qreal(room - least) / (ideal - least), 0.0, 1.0) : 1.0;
    // Keeps clampColumn() out of the widths set here.
    m_fitting = true;
    for (int column = 0; column < m_widths.size(); ++column) {
        if (column == m_stretchColumn)
            continue;
        const ColumnWidth& width = m_widths[column];
        header->resizeSection(column, width.least + qRound(share * (width.ideal - width.least)));
    }
    if (m_stretchColumn >= 0) {
        // A stretching section takes what the others leave, which below the least total would be
        // less than its own least width. It is then made Interactive and held at that width, so
        // the columns overflow the viewport and the table scrolls.
        const QHeaderView::ResizeMode mode = room >= least ? QHeaderView::Stretch : QHeaderView::Interactive;
        if (header->sectionResizeMode(m_stretchColumn) != mode)
            header->setSectionResizeMode(m_stretchColumn, mode);
        if (mode == QHeaderView::Interactive)
            header->resizeSection(m_stretchColumn, m_widths[m_stretchColumn].least);
    }
    m_fitting = false;
}

void LotRowsView::clampColumn(int column, int width)
{
    if (m_fitting || column < 0 || column >= m_widths.size())
        return;
    const ColumnWidth& limits = m_widths[column];
    int clamped = std::max(width, limits.least);
    // A `most` of 0 means no upper limit. With 60 and 200 as limits, a drag to 250 ends at 200 and
    // one to 40 at 60.
    if (limits.most > 0)
        clamped = std::min(clamped, limits.most);
    if (clamped == width)
        return;
    // resizeSection() emits sectionResized again, and the flag makes that nested call return at
    // once.
    m_fitting = true;
    horizontalHeader()->resizeSection(column, clamped);
    m_fitting = false;
}
