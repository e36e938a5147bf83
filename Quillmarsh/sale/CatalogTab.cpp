/*
 * Shows one sale's lots in a table with an inspector beside it and a toolbar above, and puts an
 * empty state in the table's place when the sale has no lots. The tab stores the sale's id and
 * reads the lots from the model. Lot changes invalidate m_refresh, which runs refresh() to choose
 * between table and empty state; selection changes update the Insert After button; search changes
 * go to the table, whose lotsShown signal leads to showNoResults(). Buttons and menu items act
 * through SaleActions and ImportExportActions.
 */
#include "Quillmarsh/sale/CatalogTab.h"

#include "Quillmarsh/lots/InspectorSplitter.h"
#include "Quillmarsh/lots/LotInspector.h"
#include "Quillmarsh/lots/LotListToolbar.h"
#include "Quillmarsh/lots/LotSearchField.h"
#include "Quillmarsh/lots/LotTable.h"
#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

CatalogTab::CatalogTab(ModelState& model, const QUuid& saleID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_saleID(saleID)
{
    setObjectName(QStringLiteral("catalogTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Has to come before syncInsertAfter() can run, since it makes the action that method enables.
    buildToolbar();
    layout->addWidget(m_toolbar);

    m_content = new QStackedWidget;
    // The table is given a way to fetch its lots rather than a list, so it can read the current
    // library again. The lambda uses this tab, which must outlive the table.
    m_table = new LotTable(model, [this](const Library& library) { return library.lotsInSale(m_saleID, m_model.locale()); });
    m_table->setSearch(model.lotSearch());
    // The no-results overlay lies on the viewport outside any layout, so the tab watches for
    // resizes to keep it fitted.
    m_table->viewport()->installEventFilter(this);
    m_content->addWidget(m_table);

    m_inspector = new LotInspector(model);
    m_splitter = new InspectorSplitter(m_content, m_inspector);
    layout->addWidget(m_splitter, 1);
    // Needs the finished splitter, so it can't be part of buildToolbar(). The search field and
    // details button are fetched after it has added them.
    m_toolbar->addSearchAndDetails(m_splitter);
    m_search = m_toolbar->search();
    m_lotDetails = m_toolbar->lotDetails();

    connect(m_table, &LotTable::lotsShown, this, &CatalogTab::showNoResults);
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(model, {.lots = true}, this, [this] { m_refresh->invalidate(); });
    connect(&model, &ModelState::selectedLotsChanged, this, &CatalogTab::syncInsertAfter);
    connect(&model, &ModelState::lotSearchChanged, this, [this] { m_table->setSearch(m_model.lotSearch()); });
    // Sets the button's first state, as no selection signal has come yet.
    syncInsertAfter();
}

void CatalogTab::buildToolbar()
{
    m_toolbar = new LotListToolbar(m_model, QStringLiteral("catalogToolbar"));

    // The shortcut is the Lot menu's New Lot; the button has none of its own.
    m_newLot = m_toolbar->addAction(Symbols::toolIcon(QStringLiteral("plus"), this), tr("New Lot"), this,
                                    [this] { SaleActions(m_model).newLot(m_saleID); });
    m_newLot->setObjectName(QStringLiteral("newLot"));
    m_newLot->setToolTip(tr("Add a lot numbered after the last one (Ctrl+N)"));

    m_insertAfter = m_toolbar->addAction(Symbols::toolIcon(QStringLiteral("text.insert"), this), tr("Insert After"), this, [this] {
        const QSet<QUuid>& selected = m_model.selectedLots();
        // The check also keeps begin() from being read on an empty set, should the action run
        // without a selection.
        if (selected.size() == 1)
            SaleActions(m_model).insertLot(*selected.begin());
    });
    m_insertAfter->setObjectName(QStringLiteral("insertAfter"));
    m_insertAfter->setToolTip(tr("Slip a lot in after the selected one (27 → 27A)"));

    m_moreMenu = new QMenu(this);
    m_moreMenu->setObjectName(QStringLiteral("moreMenu"));
    // Refilled at each opening, so the count of intake lots is current.
    connect(m_moreMenu, &QMenu::aboutToShow, this, &CatalogTab::fillMoreMenu);
    m_more = new QToolButton;
    m_more->setObjectName(QStringLiteral("more"));
    m_more->setText(tr("More"));
    m_more->setIcon(Symbols::toolIcon(QStringLiteral("ellipsis.circle"), this));
    m_more->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setMenu(m_moreMenu);
    m_toolbar->addWidget(m_more);
}

bool CatalogTab::inspectorShown() const { return m_splitter->inspectorShown(); }

QSplitter* CatalogTab::splitter() const { return m_splitter; }

QToolBar* CatalogTab::toolbar() const { return m_toolbar; }

void CatalogTab::setInspectorShown(bool on) { m_splitter->setInspectorShown(on); }

// MARK: content

void CatalogTab::refresh()
{
    const Library& library = m_model.library();
    // One pass answers both questions and stops once both are true. A lot without a sale is in
    // intake; a lot of another sale counts for neither.
    bool saleHasLots = false;
    bool intakeHasLots = false;
    for (const Lot& lot : library.lots) {
        if (!lot.saleID)
            intakeHasLots = true;
        else if (*lot.saleID == m_saleID)
            saleHasLots = true;
        if (saleHasLots && intakeHasLots)
            break;
    }
    if (saleHasLots) {
        m_content->setCurrentWidget(m_table);
        if (m_empty) {
            m_content->removeWidget(m_empty);
            // removeWidget() doesn't delete. deleteLater() matters because this can run from a
            // click on one of the empty state's own buttons, which must outlive its handler.
            m_empty->deleteLater();
            m_empty = nullptr;
        }
    } else {
        showEmptyState(intakeHasLots);
    }
    // A lot change can remove the selected lot or move it out of its sale without changing the
    // selection, so the button is checked here as well.
    syncInsertAfter();
}

void CatalogTab::showEmptyState(bool intakeHasLots)
{
    // The intake button is fixed when the widget is built, so the empty state is reused while that
    // offer still holds and rebuilt when it changes.
    if (m_empty && m_emptyOffersIntake == intakeHasLots) {
        m_content->setCurrentWidget(m_empty);
        return;
    }
    QList<QWidget*> actions{Buttons::prominent(tr("New Lot"), [this] { SaleActions(m_model).newLot(m_saleID); }),
                            Buttons::standard(tr("Import Catalog…"), [this] { ImportExportActions(m_model).startCatalogImport(m_saleID); })};
    if (intakeHasLots)
        actions << Buttons::standard(tr("Move All from Intake"), [this] { moveAllFromIntake(); });
    auto* empty = new EmptyState(QStringLiteral("square.stack.3d.up"), tr("No lots in this sale yet"),
                                 tr("Add lots one by one, bring in a catalog spreadsheet, or move lots in from Intake."),
                                 actions);
    empty->setObjectName(QStringLiteral("noLots"));
    m_content->addWidget(empty);
    // The new page is shown before the old one is removed, so the stack doesn't fall back to the
    // table in between.
    m_content->setCurrentWidget(empty);
    if (m_empty) {
        m_content->removeWidget(m_empty);
        m_empty->deleteLater();
    }
    m_empty = empty;
    m_emptyOffersIntake = intakeHasLots;
}

EmptyState* CatalogTab::emptyState() const { return m_content->currentWidget() == m_empty ? m_empty : nullptr; }

// Asks whether the overlay was hidden explicitly. isVisible() would also be false while the tab
// itself is off screen.
EmptyState* CatalogTab::noResults() const { return m_noResults && !m_noResults->isHidden() ? m_noResults : nullptr; }

void CatalogTab::showNoResults()
{
    // There are lots, but the search leaves no rows. A sale without lots doesn't count, as the
    // empty state covers it.
    const bool none = m_table->lotCount() > 0 && m_table->model()->rowCount() == 0;
    if (!none) {
        if (m_noResults)
            m_noResults->hide();
        return;
    }
    const QString search = m_table->search();
    // The title contains the search text, so a new text needs a new widget, while the same text
    // reuses the old one. Deleting null the first time does nothing.
    if (!m_noResults || m_noResultsSearch != search) {
        delete m_noResults;
        m_noResults = new EmptyState(QStringLiteral("magnifyingglass"), tr("No Results for “%1”").arg(search),
                                     tr("Check the spelling or try a new search."), {}, m_table->viewport());
        m_noResults->setObjectName(QStringLiteral("noResults"));
        m_noResultsSearch = search;
    }
    m_noResults->setGeometry(m_table->viewport()->rect());
    m_noResults->show();
}

bool CatalogTab::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches the resize: the event is still passed on, so the table handles it as usual.
    if (m_noResults && watched == m_table->viewport() && event->type() == QEvent::Resize)
        m_noResults->setGeometry(m_table->viewport()->rect());
    return QWidget::eventFilter(watched, event);
}

// MARK: toolbar

void CatalogTab::syncInsertAfter()
{
    const QSet<QUuid>& selected = m_model.selectedLots();
    // Needs exactly one selected lot that still exists and belongs to a sale. A selected id that
    // is no longer in the library gives null and disables the button.
    const Lot* lot = selected.size() == 1 ? m_model.library().lot(*selected.begin()) : nullptr;
    m_insertAfter->setEnabled(lot && lot->saleID);
}

QMenu* CatalogTab::moreMenu()
{
    // Filled here too, because aboutToShow fires only when the menu opens, and a caller may want
    // its entries without that.
    fillMoreMenu();
    return m_moreMenu;
}

void CatalogTab::fillMoreMenu()
{
    // Deletes the entries the menu owns, so a pointer to one must not be kept across openings.
    m_moreMenu->clear();
    m_moreMenu->addAction(tr("Import Catalog…"), this, [this] { ImportExportActions(m_model).startCatalogImport(m_saleID); })
        ->setObjectName(QStringLiteral("importCatalog"));
    m_moreMenu->addAction(tr("Renumber Lots…"), this, [this] { m_model.setSheet(Sheet::renumber(m_saleID)); })
        ->setObjectName(QStringLiteral("renumberLots"));
    // Offered only when something is waiting: three intake lots read "Move All from Intake (3)",
    // none leave the entry out.
    if (const qsizetype waiting = intakeLots().size(); waiting > 0)
        m_moreMenu->addAction(tr("Move All from Intake (%1)").arg(waiting), this, [this] { moveAllFromIntake(); })
            ->setObjectName(QStringLiteral("moveAllFromIntake"));
}

QList<QUuid> CatalogTab::intakeLots() const
{
    // Ids are copied out, so the move doesn't depend on references into the lots it is changing.
    QList<QUuid> ids;
    for (const Lot& lot : m_model.library().intakeLots())
        ids.append(lot.id);
    return ids;
}

void CatalogTab::moveAllFromIntake()
{
    // Newest first, so the newest intake lot takes the lowest new number.
    const QList<QUuid> ids = intakeLots();
    // The ids are read at the click, not when the menu was filled. If intake has emptied since,
    // nothing runs; moveLots would otherwise show a toast for 0 lots.
    if (!ids.isEmpty())
        SaleActions(m_model).moveLots(ids, m_saleID);
}
