/*
 * Lists the lots that wait for a decision and applies one to those selected. A change to the lots
 * invalidates m_refresh, and refresh() then picks the list or the empty state and updates the
 * footer; a change of selection updates the footer alone. relist() and decide() follow one path:
 * narrow the shared selection with selectedUnsoldLots(), stop if nothing is left, hand the ids to
 * SaleActions, then clear the selection.
 */
#include "Quillmarsh/consignors/UnsoldView.h"

#include "Quillmarsh/consignors/LotListFooter.h"
#include "Quillmarsh/consignors/SelectedLots.h"
#include "Quillmarsh/lots/LotMenu.h"
#include "Quillmarsh/lots/LotTable.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/Fields.h"
#include "Quillmarsh/shell/ListOrEmpty.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/Engine.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

UnsoldView::UnsoldView(ModelState& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("unsold"));
    setWindowTitle(tr("Unsold Lots"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    LotTable::Setup setup;
    setup.columns = {
        {LotTableModel::thumbnailColumn, 40, 40, 40},
        {LotTableModel::saleColumn, 160, 110},
        {LotTableModel::lotColumn, 50, 40},
        {LotTableModel::titleColumn, 220, 140},
        {LotTableModel::consignorColumn, 140, 100},
        {LotTableModel::resultColumn, 130, 100},
        {LotTableModel::highBidColumn, 90, 70},
        {LotTableModel::reserveColumn, 80, 60},
    };
    setup.wording = {QString(), QString(), QString()};
    setup.conditionUnderTitle = false;
    setup.lotMenu = false;
    setup.deletes = false;
    setup.doubleClickSelects = false;
    // A result or a decision changes whether a lot waits here at all.
    setup.keepsPlace = [](const Lot& before, const Lot& after) {
        // A new title alone passes all four comparisons, so the lot keeps its place. Marking it as
        // disposed changes unsoldAction, and a new bid counts only if it changes the outcome.
        return before.saleID == after.saleID && before.lotNumber == after.lotNumber
            && before.unsoldAction == after.unsoldAction && Engine::outcome(before) == Engine::outcome(after);
    };
    setup.readsSales = true;

    auto* listPage = new QWidget;
    auto* list = new QVBoxLayout(listPage);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    // The locale is read from the model at each call, not captured once, so a later call uses the
    // one then set.
    m_table = new LotTable(model, [this](const Library& library) { return library.unsoldLots(m_model.locale()); },
                           setup);
    Fields::fillHeight(m_table, 120);
    list->addWidget(m_table, 1);

    m_footer = new LotListFooter(tr("Choose lots, then what happens to them."));
    m_relistMenu = new QMenu(this);
    m_relistMenu->setObjectName(QStringLiteral("relistMenu"));
    // The targets depend on each sale's status, which may have changed since the menu was last
    // open.
    connect(m_relistMenu, &QMenu::aboutToShow, this, &UnsoldView::fillRelistMenu);
    m_relist = new QToolButton;
    m_relist->setObjectName(QStringLiteral("relistInSale"));
    m_relist->setText(tr("Relist in Sale"));
    m_relist->setPopupMode(QToolButton::InstantPopup);
    m_relist->setMenu(m_relistMenu);
    m_footer->add(m_relist);
    m_returned = Buttons::standard(tr("Returned to Consignor"), [this] { decide(UnsoldAction::returnedToConsignor); });
    m_returned->setObjectName(QStringLiteral("returnedToConsignor"));
    m_footer->add(m_returned);
    m_disposed = Buttons::standard(tr("Disposed Of"), [this] { decide(UnsoldAction::disposed); });
    m_disposed->setObjectName(QStringLiteral("disposedOf"));
    m_footer->add(m_disposed);
    list->addWidget(m_footer);
    m_content = new ListOrEmpty(listPage);
    layout->addWidget(m_content);

    // The callback on the next line uses m_refresh, so it has to exist first.
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(model, {.lots = true}, this, [this] { m_refresh->invalidate(); });
    connect(&model, &ModelState::selectedLotsChanged, this, &UnsoldView::syncActions);
    // Nothing has been signalled yet, so the footer's first state is set here.
    syncActions();
}

void UnsoldView::refresh()
{
    const Library& library = m_model.library();
    // The same test as in syncActions(), here without regard to the selection.
    if (std::any_of(library.lots.begin(), library.lots.end(), Library::awaitsDecision)) {
        m_content->showList();
    } else {
        m_content->showEmpty([] {
            auto* empty = new EmptyState(QStringLiteral("checkmark.seal"), tr("No unsold lots waiting"),
                                         tr("Lots that pass or are withdrawn show up here until you relist them, "
                                            "return them or dispose of them."));
            empty->setObjectName(QStringLiteral("noUnsoldLots"));
            return empty;
        });
    }
    // A decision made elsewhere, or undone, can change which selected lots wait here without
    // touching the selection, so the footer is worked out again.
    syncActions();
}

EmptyState* UnsoldView::emptyState() const { return m_content->emptyState(); }

QList<QUuid> UnsoldView::selectedUnsoldLots() const
{
    // Uses the same locale as the table's own list, so the ids come in the order of that list.
    return SelectedLots::among(m_model.library().unsoldLots(m_model.locale()), m_model.selectedLots());
}

void UnsoldView::syncActions()
{
    // Disabling the row disables all that stands in it, so the three buttons need no state of
    // their own and the note is greyed with them.
    m_footer->row()->setEnabled(SelectedLots::any(m_model.library(), m_model.selectedLots(), Library::awaitsDecision));
}

QMenu* UnsoldView::relistMenu()
{
    // Fills the menu for a caller that looks at it without opening it.
    fillRelistMenu();
    return m_relistMenu;
}

void UnsoldView::fillRelistMenu()
{
    m_relistMenu->clear();
    // A list of its own, as the next step removes sales from it.
    QList<Sale> targets = m_model.library().sortedSales();
    // Only sales in cataloging or live stay: of one cataloging, one live and one in another
    // status, two reach the menu.
    targets.removeIf([](const Sale& sale) {
        return sale.status != Sale::Status::cataloging && sale.status != Sale::Status::live;
    });
    LotMenu::addSales(m_relistMenu, targets, [this](const QUuid& saleID) { relist(saleID); });
    // Checked after addSales(), before anything else is added, so an empty menu means there was no
    // sale to offer. The entry only informs; being disabled, it can't be chosen.
    if (m_relistMenu->isEmpty())
        m_relistMenu->addAction(tr("No sale is cataloging; add one first."))->setEnabled(false);
}

// The sale's status is filtered in fillRelistMenu(), not here, so a caller that passes its own id
// chooses the target itself.
void UnsoldView::relist(const QUuid& saleID)
{
    const QList<QUuid> ids = selectedUnsoldLots();
    if (ids.isEmpty())
        return;
    SaleActions(m_model).relistLots(ids, saleID);
    // Clears the whole shared selection, including lots chosen on other screens.
    // IntakeView::moveSelected() differs here: it leaves the lots selected.
    m_model.setSelectedLots({});
}

void UnsoldView::decide(UnsoldAction action)
{
    // Taken as a list of its own before the change, since the lots stop waiting once the action is
    // set.
    const QList<QUuid> ids = selectedUnsoldLots();
    if (ids.isEmpty())
        return;
    SaleActions(m_model).setUnsoldAction(tr("Unsold Lots"), ids, action);
    m_model.setSelectedLots({});
}
