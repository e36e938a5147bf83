/*
 * Keeps a list and a detail pane in step with the model, in both directions. What the user types
 * or selects goes to the model, and the model's signals come back to the sync methods, which
 * update the widgets with m_syncing set so that the change is not sent round again. The list is
 * made in two stages: all rows from the books, kept in m_everyone, then the part that matches the
 * search. List and pane each have a refresh that gathers changes, so one edit that raises several
 * signals need not rebuild them each time.
 */
#include "Quillmarsh/consignors/ConsignorsView.h"

#include "Quillmarsh/consignors/ConsignorDetail.h"
#include "Quillmarsh/consignors/ConsignorListModel.h"
#include "Quillmarsh/consignors/ConsignorRowDelegate.h"
#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/ListOrEmpty.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int listWidth = 270;

QIcon symbolIcon(const QString& name, const QWidget* widget)
{
    // The picture is drawn once, in the colour and pixel ratio the widget has now.
    return QIcon(Symbols::pixmap(name, 18, Style::primary(widget->palette()), widget->devicePixelRatioF()));
}

} // namespace

ConsignorsView::ConsignorsView(ModelState& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setWindowTitle(tr("Consignors"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolbar = new QToolBar;
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar->setIconSize({18, 18});
    QAction* newConsignor = toolbar->addAction(symbolIcon(QStringLiteral("person.badge.plus"), this),
                                               tr("New Consignor"), &model,
                                               [&model] { ConsignorActions(model).newConsignor(); });
    newConsignor->setObjectName(QStringLiteral("newConsignor"));
    newConsignor->setToolTip(tr("Add a consignor with your default terms"));
    auto* exchange = new QToolButton;
    exchange->setObjectName(QStringLiteral("importAndExport"));
    exchange->setText(tr("Import and Export"));
    exchange->setIcon(symbolIcon(QStringLiteral("arrow.up.arrow.down.square"), this));
    exchange->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    exchange->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(exchange);
    QAction* importAction = menu->addAction(tr("Import Consignors from CSV…"), &model,
                                            [&model] { ImportExportActions(model).importConsignors(); });
    importAction->setObjectName(QStringLiteral("importConsignors"));
    m_exportAction = menu->addAction(tr("Export Consignors as CSV…"), &model,
                                     [&model] { ImportExportActions(model).exportConsignorsCSV(); });
    m_exportAction->setObjectName(QStringLiteral("exportConsignors"));
    exchange->setMenu(menu);
    toolbar->addWidget(exchange);
    column->addWidget(toolbar);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addLayout(row, 1);

    // The list column: the search over the list, or an empty state in its place.
    auto* listColumn = new QWidget;
    listColumn->setFixedWidth(listWidth);
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(8, 8, 8, 0);
    listLayout->setSpacing(6);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("consignorSearch"));
    m_search->setPlaceholderText(tr("Search consignors"));
    m_search->setClearButtonEnabled(true);
    // Text set by syncSearch() came from the model and must not be written back to it.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_syncing)
            m_model.setConsignorSearch(text);
    });
    listLayout->addWidget(m_search);

    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("consignorList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Holds because the delegate gives the same size for every row.
    m_list->setUniformItemSizes(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setItemDelegate(new ConsignorRowDelegate(m_list));
    m_rows = new ConsignorListModel(this);
    m_list->setModel(m_rows);
    connect(m_list, &QListView::customContextMenuRequested, this, &ConsignorsView::showContextMenu);
    // Rows leaving the list can deselect the current one. While m_syncing is set that is no choice
    // of the user's, and passing it on would clear the model's selection whenever a search hid the
    // selected consignor.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_syncing)
            return;
        const QModelIndexList chosen = m_list->selectionModel()->selectedRows();
        m_model.setSelectedConsignor(chosen.isEmpty() ? std::nullopt
                                                       : std::optional(m_rows->idAt(chosen.first().row())));
    });
    m_listStack = new ListOrEmpty(m_list);
    listLayout->addWidget(m_listStack, 1);
    row->addWidget(listColumn);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    row->addWidget(divider);

    m_pane = new QStackedWidget;
    m_noSelection = new EmptyState(QStringLiteral("person.crop.rectangle"), tr("No Consignor Selected"),
                                   tr("Choose a consignor to see their contract, lots and account."));
    m_noSelection->setObjectName(QStringLiteral("noConsignorSelected"));
    m_pane->addWidget(m_noSelection);
    row->addWidget(m_pane, 1);

    m_listRefresh = new ViewRefresh(this, [this] { listRows(); });
    m_paneRefresh = new ViewRefresh(this, [this] { syncPane(); });
    // Naming nothing: only a new library starts the list afresh.
    whenChanged(model, {}, this, [this] { m_resetPending = true; });
    // Any lot, sale or payment may move a balance; templates show nowhere here.
    whenChanged(model, {.house = true, .consignors = true, .sales = true, .lots = true, .payments = true}, this,
                [this] {
                    // Dropping the kept rows is what makes the next listing read the books again.
                    // A change to the search leaves them, so typing only filters.
                    m_everyone.reset();
                    m_listRefresh->invalidate();
                });
    // The pane needs to know only whether its consignor still exists, so lots, sales and payments
    // do not concern it here.
    whenChanged(model, {.consignors = true}, this, [this] { m_paneRefresh->invalidate(); });
    connect(&model, &ModelState::consignorSearchChanged, this, [this] {
        // The field follows at once, while the list waits for its refresh.
        syncSearch();
        m_listRefresh->invalidate();
    });
    // A consignor just made takes the typing at once, not at the next turn.
    connect(&model, &ModelState::typingTargetChanged, this, [this] {
        // The first test is needed because two empty optionals compare equal: with no target and
        // no selection there is nothing to flush for.
        if (m_model.typingTarget() && m_model.typingTarget() == m_model.selectedConsignor())
            m_paneRefresh->flush();
    });
    connect(&model, &ModelState::selectedConsignorChanged, this, [this] {
        // The row is marked at once; the detail, which costs more to build, waits for the refresh.
        syncSelection();
        m_paneRefresh->invalidate();
    });
    // The model may already hold a search from before this screen was made.
    syncSearch();
}

void ConsignorsView::rebuildList()
{
    // Without this, listRows() would reuse the rows kept from the last reading of the books.
    m_everyone.reset();
    listRows();
}

void ConsignorsView::listRows()
{
    ++m_rebuilds;
    if (!m_everyone)
        m_everyone = ConsignorListContent::everyone(m_model.library(), m_model.locale());
    ConsignorListContent content = ConsignorListContent::make(*m_everyone, m_model.consignorSearch());
    // Covers the selection signals that removed, moved or reset rows can raise; syncSelection()
    // below puts the mark back from the model.
    m_syncing = true;
    // The flag is used up here, so one new library gives one reset and later listings update
    // single rows. It starts out true, which makes the first listing a reset as well.
    m_rows->show(content, std::exchange(m_resetPending, false));
    m_syncing = false;
    // Moved only after the rows have been read from it, and before showEmptyState(), which looks
    // at m_shown.
    m_shown = std::move(content);
    // Goes by the whole library and not by the rows on show: a search without matches leaves the
    // export enabled.
    m_exportAction->setEnabled(!m_model.library().consignors.isEmpty());
    showEmptyState();
    // Comes last because it looks for the selected consignor among the new rows. One that was
    // filtered out and matches again gets its mark back here.
    syncSelection();
}

void ConsignorsView::showEmptyState()
{
    switch (m_shown.empty) {
    case ConsignorListContent::Empty::none: m_listStack->showList(); return;
    case ConsignorListContent::Empty::noConsignors: m_listStack->showEmpty([this] { return noConsignors(); }); return;
    case ConsignorListContent::Empty::noMatches: {
        // The panel names the search, so it is made for each one. A search
        // that finds nothing is never empty: its key is never the one above.
        const QString search = m_model.consignorSearch();
        m_listStack->showEmpty([&search] { return noMatches(search); }, search);
        return;
    }
    }
}

EmptyState* ConsignorsView::noConsignors()
{
    auto* buttons = new QWidget;
    auto* buttonColumn = new QVBoxLayout(buttons);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    // One over the other, as wide as each other: the column is narrow.
    for (QPushButton* button :
         {Buttons::prominent(tr("New Consignor"), [this] { ConsignorActions(m_model).newConsignor(); }),
          Buttons::standard(tr("Import from CSV…"), [this] { ImportExportActions(m_model).importConsignors(); })}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttonColumn->addWidget(button);
    }
    auto* empty = new EmptyState(QStringLiteral("person.2"), tr("No Consignors Yet"),
                                 tr("Add the people you sell for, with their commission and fees."), {buttons});
    empty->setObjectName(QStringLiteral("noConsignors"));
    return empty;
}

EmptyState* ConsignorsView::noMatches(const QString& search)
{
    auto* empty = new EmptyState(QStringLiteral("magnifyingglass"), tr("No Results for “%1”").arg(search),
                                 tr("Check the spelling or try a new search."));
    empty->setObjectName(QStringLiteral("noMatches"));
    return empty;
}

void ConsignorsView::syncSearch()
{
    const QString search = m_model.consignorSearch();
    // While the user types, the model's signal comes back with the text already in the field.
    // Setting it again would throw the cursor to the end in the middle of a word.
    if (m_search->text() == search)
        return;
    m_syncing = true;
    m_search->setText(search);
    m_syncing = false;
}

void ConsignorsView::syncSelection()
{
    // The search never changes the selection: a consignor filtered out of
    // the list stays selected, with no row to mark.
    const std::optional<QUuid> selected = m_model.selectedConsignor();
    // A negative row stands both for no selection and for a selected consignor that is not in the
    // list.
    const int row = selected ? m_rows->rowOf(*selected) : -1;
    QItemSelectionModel* selection = m_list->selectionModel();
    m_syncing = true;
    if (row < 0) {
        // Clears only the view's mark; with m_syncing set, the model keeps its selected consignor.
        selection->clear();
    } else if (const QModelIndex index = m_rows->index(row, 0); !selection->isSelected(index)) {
        // Only a row not yet marked gets here, so a rebuild with the same selection does not
        // scroll the list away from where the user left it.
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(index);
    }
    m_syncing = false;
}

void ConsignorsView::syncPane()
{
    const std::optional<QUuid> selected = m_model.selectedConsignor();
    // The selection can name a consignor that has been deleted, so having an id is not enough to
    // show a detail.
    const bool exists = selected && m_model.library().consignor(selected);
    // A detail for the same consignor stays, so edits to that consignor do not replace the fields
    // the user is typing in. A switch from one consignor to another passes through both blocks:
    // the old detail goes, then a new one is made.
    if (m_detail && (!exists || m_detail->consignorID() != *selected)) {
        // The stack lets go of the widget but does not delete it, which is why the next step has
        // to.
        m_pane->removeWidget(m_detail);
        m_detail->deleteLater(); // it may hold the button that asked for this
        m_detail = nullptr;
    }
    if (exists && !m_detail) {
        m_detail = new ConsignorDetail(m_model, *selected);
        m_pane->addWidget(m_detail);
    }
    m_pane->setCurrentWidget(m_detail ? static_cast<QWidget*>(m_detail) : m_noSelection);
}

void ConsignorsView::showContextMenu(const QPoint& position)
{
    // The position is in the viewport's coordinates, which both this lookup and the mapping to the
    // screen below depend on.
    const QModelIndex index = m_list->indexAt(position);
    if (!index.isValid())
        return;
    // The id is kept and not the row, since rows can move or go while the menu is open.
    const QUuid id = m_rows->idAt(index.row());
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu cannot be deleted here and does it itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Delete Consignor…"), this, [this, id] { ConsignorActions(m_model).deleteConsignor(id); });
    menu->popup(m_list->viewport()->mapToGlobal(position));
}
