/*
 * Lists one consignor's lots in a table with a footer, or an empty state in their place. The table
 * works its rows out through rows(), while refresh() only chooses between the list and the empty
 * state. Opening a lot, starting a new one and the receipt all go through the model: they set the
 * selection or the screen there, or hand over to the action classes, and change no lot here.
 */
#include "Quillmarsh/consignors/ConsignorLots.h"

#include "Quillmarsh/consignors/LotListFooter.h"
#include "Quillmarsh/lots/LotTable.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/Fields.h"
#include "Quillmarsh/shell/ListOrEmpty.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/LotNumbers.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <vector>

QList<Lot> ConsignorLots::rows(const Library& library, const QUuid& consignorID, const QLocale& locale)
{
    QList<Lot> lots = library.lotsOfConsignor(consignorID);
    // Lot-number order first; the stable sort by date then keeps it within
    // each date, and the library's order among equal numbers.
    LotNumbers::sortLots(lots, locale);
    // Dates are looked up by sale id, so each lot needs no search through the sales. Of two sales
    // with the same id, the first one's date holds.
    QHash<QUuid, double> saleDates;
    for (const Sale& sale : library.sales)
        if (!saleDates.contains(sale.id))
            saleDates.insert(sale.id, sale.date.seconds);
    // The largest double stands for intake, so that the descending sort puts those lots before any
    // dated sale.
    constexpr double intake = std::numeric_limits<double>::max();
    std::vector<std::pair<double, qsizetype>> order;
    order.reserve(std::size_t(lots.size()));
    // Pairs of date and index are sorted instead of the lots themselves. With lots 1 in a sale at
    // 100, 2 in intake and 3 in a sale at 200, the order becomes 2, 3, 1.
    for (qsizetype i = 0; i < lots.size(); ++i)
        order.emplace_back(lots[i].saleID ? saleDates.value(*lots[i].saleID, intake) : intake, i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<Lot> sorted;
    sorted.reserve(lots.size());
    // Each index occurs once in the order, so no lot is moved from twice.
    for (const auto& entry : order)
        sorted.append(std::move(lots[entry.second]));
    return sorted;
}

ConsignorLots::ConsignorLots(ModelState& model, const QUuid& consignorID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_consignorID(consignorID)
{
    setObjectName(QStringLiteral("consignorLots"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    LotTable::Setup setup;
    setup.columns = {
        {LotTableModel::thumbnailColumn, 40, 40, 40},
        {LotTableModel::saleColumn, 160, 100},
        {LotTableModel::lotColumn, 50, 40},
        {LotTableModel::titleColumn, 240, 140},
        {LotTableModel::resultColumn, 140, 100},
    };
    setup.wording = {tr("Intake"), QString(), {}};
    setup.conditionUnderTitle = false;
    setup.deletes = false;
    setup.doubleClickSelects = false;
    // A lot given to another consignor leaves; one moved takes its new place.
    setup.keepsPlace = [](const Lot& before, const Lot& after) {
        return before.saleID == after.saleID && before.lotNumber == after.lotNumber
            && before.consignorID == after.consignorID;
    };
    // The order depends on sale dates, so the rows read the sales as well as the lots.
    setup.readsSales = true;

    auto* listPage = new QWidget;
    auto* list = new QVBoxLayout(listPage);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    m_table = new LotTable(model, [this](const Library& library) {
        return rows(library, m_consignorID, m_model.locale());
    }, setup);
    Fields::fillHeight(m_table, 120);
    connect(m_table, &LotTable::doubleClicked, this, &ConsignorLots::open);
    list->addWidget(m_table, 1);

    m_footer = new LotListFooter(tr("Double-click a lot to open it."));
    m_receipt = Buttons::standard(tr("Consignment Receipt…"), [this] { showReceipt(); });
    m_receipt->setObjectName(QStringLiteral("consignmentReceipt"));
    m_receipt->setToolTip(tr("For the selected lots, or every lot without a result when none are selected"));
    m_footer->add(m_receipt);
    list->addWidget(m_footer);
    m_pages = new ListOrEmpty(listPage);
    layout->addWidget(m_pages);

    // Only a change to the lots can fill or empty this list, so nothing else needs to ask for the
    // choice of page again.
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(model, {.lots = true}, this, [this] { m_refresh->invalidate(); });
}

void ConsignorLots::refresh()
{
    const auto& lots = m_model.library().lots;
    if (std::any_of(lots.begin(), lots.end(), [this](const Lot& lot) { return lot.consignorID == m_consignorID; })) {
        m_pages->showList();
        return;
    }
    // The panel is passed as a recipe, not as a finished widget, so the stack decides when one is
    // made.
    m_pages->showEmpty([this] {
        return new EmptyState(QStringLiteral("square.stack"), tr("No lots yet"),
                              tr("Add this consignor’s items in Intake or straight into a sale."),
                              {Buttons::standard(tr("New Lot in Intake"), [this] { newLotInIntake(); })});
    });
}

EmptyState* ConsignorLots::emptyState() const { return m_pages->emptyState(); }

void ConsignorLots::open(const QSet<QUuid>& ids)
{
    if (ids.isEmpty())
        return;
    // A set has no order: with several ids, which one opens is not defined. An id no longer in the
    // library opens nothing.
    const Lot* lot = m_model.library().lot(*ids.begin());
    if (!lot)
        return;
    // The pointer leads into the library, so what is needed later is copied before the model is
    // told to change anything.
    const QUuid id = lot->id;
    const std::optional<QUuid> saleID = lot->saleID;
    m_model.setSelectedLots({id});
    if (saleID)
        Navigation(m_model).openSale(*saleID, SaleTab::catalog);
    else
        m_model.setScreen(Screen::intake());
}

void ConsignorLots::showReceipt()
{
    // Only this consignor's lots: lots of others chosen elsewhere stay off it.
    QSet<QUuid> chosen;
    // Selected ids that are no longer in the library drop out here too. If none remain, the empty
    // set goes on and means every lot of the consignor without a result.
    for (const QUuid& id : m_model.selectedLots())
        if (const Lot* lot = m_model.library().lot(id); lot && lot->consignorID == m_consignorID)
            chosen.insert(id);
    PaymentActions(m_model).showReceipt(m_consignorID, chosen);
}

void ConsignorLots::newLotInIntake()
{
    // No sale means intake, so the screen to show afterwards is the intake one.
    SaleActions(m_model).newLot(std::nullopt, m_consignorID);
    m_model.setScreen(Screen::intake());
}
