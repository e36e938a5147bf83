/*
 * Builds the intake screen and carries out the actions of its toolbar and footer. The constructor
 * makes the widgets, then ties them to the model: a change to the lots invalidates m_refresh,
 * which runs refresh(), while a change of selection goes to syncActions() alone. The selection
 * belongs to the model and is shared with other screens, so the move and receipt actions first
 * narrow it through selectedIntakeLots(). The changes themselves are left to SaleActions,
 * ImportExportActions and PaymentActions, each made on the spot for one call.
 */
#include "Quillmarsh/consignors/IntakeView.h"

#include "Quillmarsh/consignors/LotListFooter.h"
#include "Quillmarsh/consignors/SelectedLots.h"
#include "Quillmarsh/lots/InspectorSplitter.h"
#include "Quillmarsh/lots/LotInspector.h"
#include "Quillmarsh/lots/LotListToolbar.h"
#include "Quillmarsh/lots/LotMenu.h"
#include "Quillmarsh/lots/LotSearchField.h"
#include "Quillmarsh/lots/LotTable.h"
#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/Fields.h"
#include "Quillmarsh/shell/ListOrEmpty.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

IntakeView::IntakeView(ModelState& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("intake"));
    setWindowTitle(tr("Intake"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Sets m_toolbar, which is null until then and is used both on the next line and once the
    // splitter exists.
    buildToolbar();
    layout->addWidget(m_toolbar);

    auto* listPage = new QWidget;
    auto* list = new QVBoxLayout(listPage);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    // The table is given a function, not a list, so it can ask the library afresh whenever the
    // lots change.
    m_table = new LotTable(model, [](const Library& library) { return library.intakeLots(); });
    // Takes up a search already set in the model; lotSearchChanged below reports only later ones.
    m_table->setSearch(model.lotSearch());
    Fields::fillHeight(m_table, 120);
    list->addWidget(m_table, 1);

    m_footer = new LotListFooter;
    m_moveMenu = new QMenu(this);
    m_moveMenu->setObjectName(QStringLiteral("moveMenu"));
    // Filling the menu as it opens spares this view from following every change to the sales.
    connect(m_moveMenu, &QMenu::aboutToShow, this, &IntakeView::fillMoveMenu);
    m_move = new QToolButton;
    m_move->setObjectName(QStringLiteral("moveSelectedToSale"));
    m_move->setText(tr("Move Selected to Sale"));
    m_move->setPopupMode(QToolButton::InstantPopup);
    m_move->setMenu(m_moveMenu);
    m_footer->add(m_move);
    m_receipt = Buttons::standard(tr("Consignment Receipt…"), [this] { showReceipt(); });
    m_receipt->setObjectName(QStringLiteral("consignmentReceipt"));
    m_receipt->setToolTip(tr("A receipt for the selected lots of one consignor, with signature lines"));
    m_footer->add(m_receipt);
    list->addWidget(m_footer);
    // The footer sits on the list page with the table, so the empty state stands in for both.
    m_content = new ListOrEmpty(listPage);

    m_inspector = new LotInspector(model);
    m_splitter = new InspectorSplitter(m_content, m_inspector);
    layout->addWidget(m_splitter, 1);
    // This has to wait for the splitter, and the search field and details action are picked up
    // only after it.
    m_toolbar->addSearchAndDetails(m_splitter);
    m_search = m_toolbar->search();
    m_lotDetails = m_toolbar->lotDetails();

    connect(m_table, &LotTable::lotsShown, this, &IntakeView::showCount);
    // Made before whenChanged() is set up, as the callback there uses m_refresh without a null
    // check.
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(model, {.lots = true}, this, [this] { m_refresh->invalidate(); });
    connect(&model, &ModelState::selectedLotsChanged, this, &IntakeView::syncActions);
    connect(&model, &ModelState::lotSearchChanged, this, [this] { m_table->setSearch(m_model.lotSearch()); });
    // The first count and button states are set by hand, since the connections above act only on
    // later signals.
    showCount();
    syncActions();
}

// Both actions make the same calls as the two buttons of the empty state in refresh(), so a change
// to one pair belongs in the other too.
void IntakeView::buildToolbar()
{
    m_toolbar = new LotListToolbar(m_model, QStringLiteral("intakeToolbar"));
    m_toolbar->addAction(Symbols::toolIcon(QStringLiteral("plus"), this), tr("New Lot"), this,
                         [this] { SaleActions(m_model).newLot(std::nullopt); })
        ->setObjectName(QStringLiteral("newLot"));
    m_toolbar->addAction(Symbols::toolIcon(QStringLiteral("square.and.arrow.down"), this), tr("Import Catalog…"), this,
                         [this] { ImportExportActions(m_model).startCatalogImport(std::nullopt); })
        ->setObjectName(QStringLiteral("importCatalog"));
}

bool IntakeView::inspectorShown() const { return m_splitter->inspectorShown(); }

QToolBar* IntakeView::toolbar() const { return m_toolbar; }

// MARK: content

void IntakeView::refresh()
{
    const Library& library = m_model.library();
    // Asks the library, not the table: a search that matches nothing must leave the list in place
    // rather than claim that intake is empty.
    if (std::any_of(library.lots.begin(), library.lots.end(), [](const Lot& lot) { return !lot.saleID; })) {
        m_content->showList();
    } else {
        m_content->showEmpty([this] {
            auto* empty = new EmptyState(
                QStringLiteral("tray.and.arrow.down"), tr("Nothing in intake"),
                tr("Lots you receive before you know their sale wait here. Add them, then move them into a sale "
                   "when you build the catalog."),
                {Buttons::prominent(tr("New Lot"), [this] { SaleActions(m_model).newLot(std::nullopt); }),
                 Buttons::standard(tr("Import Catalog…"),
                                   [this] { ImportExportActions(m_model).startCatalogImport(std::nullopt); })});
            empty->setObjectName(QStringLiteral("nothingInIntake"));
            return empty;
        });
    }
    // A change to the lots can take a selected lot out of intake while the selection stays the
    // same. No selectedLotsChanged need follow then, so the buttons are brought up to date here.
    syncActions();
}

EmptyState* IntakeView::emptyState() const { return m_content->emptyState(); }

void IntakeView::showCount()
{
    // The row count replaces %n and also picks the plural form in a translation.
    m_footer->note()->setText(tr("%n lots waiting for a sale", nullptr, m_table->model()->rowCount()));
}

QList<QUuid> IntakeView::selectedIntakeLots() const
{
    // With A, B and C selected and intake listing D, C, A, the result is C, A: B stands elsewhere
    // and drops out, and D isn't selected.
    return SelectedLots::among(m_model.library().intakeLots(), m_model.selectedLots());
}

void IntakeView::syncActions()
{
    const bool any =
        SelectedLots::any(m_model.library(), m_model.selectedLots(), [](const Lot& lot) { return !lot.saleID; });
    // Both buttons need just one selected intake lot. Whether the lots can share a receipt is
    // settled only in showReceipt(), which can explain a refusal.
    m_move->setEnabled(any);
    m_receipt->setEnabled(any);
}

// MARK: actions

QMenu* IntakeView::moveMenu()
{
    // Nobody has opened the menu at this point, so aboutToShow hasn't filled it for the caller.
    fillMoveMenu();
    return m_moveMenu;
}

void IntakeView::fillMoveMenu()
{
    // Without this, each opening would add the sales once more below the old entries.
    m_moveMenu->clear();
    LotMenu::addSales(m_moveMenu, m_model.library().sortedSales(), [this](const QUuid& saleID) { moveSelected(saleID); });
    m_moveMenu->addSeparator();
    m_moveMenu->addAction(tr("New Sale…"), this, [this] { moveSelectedToNewSale(); })
        ->setObjectName(QStringLiteral("newSale"));
}

void IntakeView::moveSelected(const QUuid& saleID)
{
    // The lots stay selected, so the inspector goes on showing them.
    const QList<QUuid> ids = selectedIntakeLots();
    // The button is disabled in this case, but the method is public and can be called without it.
    if (!ids.isEmpty())
        SaleActions(m_model).moveLots(ids, saleID);
}

void IntakeView::moveSelectedToNewSale()
{
    // Taken first: the new sale empties the selection.
    const QList<QUuid> ids = selectedIntakeLots();
    // Stops before newSale(), so that no sale is made with nothing to put in it.
    if (ids.isEmpty())
        return;
    // After newSale() only the locals `ids` and `model` are used, so nothing below reads a member
    // of this view.
    ModelState& model = m_model; // the new sale's screen replaces this view (later in the turn)
    SaleActions(model).newSale();
    // The new sale's id is read from the screen that newSale() leads to. If that isn't a sale, the
    // lots stay where they are.
    if (model.screen().isSale())
        SaleActions(model).moveLots(ids, model.screen().saleID);
}

void IntakeView::showReceipt()
{
    // Without a consignor is a consignor of its own here: it can't share a
    // receipt with anyone.
    const QList<QUuid> ids = selectedIntakeLots();
    // A set, so ten lots of one consignor still count as one.
    QSet<QUuid> consignors;
    bool withoutConsignor = false;
    for (const QUuid& id : ids) {
        if (const Lot* lot = m_model.library().lot(id)) {
            if (lot->consignorID)
                consignors.insert(*lot->consignorID);
            else
                withoutConsignor = true;
        }
    }
    // Two lots of one consignor and one lot without give a set of size 1, and only the flag turns
    // them down. An empty selection ends here too, with size 0, so the set holds exactly one id
    // when begin() is dereferenced below.
    if (consignors.size() != 1 || withoutConsignor) {
        m_model.setProblem(tr("Choose lots of one consignor (and give each lot a consignor) to make a receipt."));
        return;
    }
    PaymentActions(m_model).showReceipt(*consignors.begin(), QSet<QUuid>(ids.begin(), ids.end()));
}
