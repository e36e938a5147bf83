/*
 * Stacks the header, a section bar and one tab page for a sale, and swaps the page when the
 * model's sale tab changes. The model decides which tab is on show: a click on the bar only sets
 * the model's tab, and the model's signal then runs showTab(), which aligns the bar and builds the
 * page. A change from elsewhere, such as a button on the settlement tab, takes the same path.
 * m_syncing keeps the bar from reporting an index that showTab() itself has set.
 */
#include "Quillmarsh/sale/SaleView.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/sale/CatalogTab.h"
#include "Quillmarsh/sale/ExportTab.h"
#include "Quillmarsh/sale/ResultsTab.h"
#include "Quillmarsh/sale/SaleHeader.h"
#include "Quillmarsh/sale/SettlementTab.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// An entry's position is its index in the tab bar, and it is used in both directions. A tab must
// be listed here for showTab() to find its index.
constexpr SaleTab sectionOrder[] = {SaleTab::catalog, SaleTab::results, SaleTab::settlement, SaleTab::export_};

} // namespace

SaleView::SaleView(ModelState& model, const QUuid& saleID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_saleID(saleID)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_header = new SaleHeader(model, saleID);
    m_layout->addWidget(m_header);

    m_sections = new QTabBar;
    m_sections->setObjectName(QStringLiteral("sections"));
    m_sections->setAccessibleName(tr("Section"));
    m_sections->setExpanding(false);
    m_sections->setDrawBase(false);
    m_sections->setMaximumWidth(520);
    for (const SaleTab tab : sectionOrder)
        m_sections->addTab(title(tab));
    auto* picker = new QHBoxLayout;
    picker->setContentsMargins(20, 0, 20, 10);
    picker->addStretch();
    picker->addWidget(m_sections);
    picker->addStretch();
    m_layout->addLayout(picker);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    m_layout->addWidget(divider);

    // Connected after the tabs are added, because adding the first one already makes it current
    // and would set the model to the catalog. The index is -1 when the bar has no current tab.
    connect(m_sections, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_syncing && index >= 0 && index < int(std::size(sectionOrder)))
            m_model.setSaleTab(sectionOrder[index]);
    });
    connect(&model, &ModelState::saleTabChanged, this, &SaleView::showTab);
    // The signal reports later changes only, so the first page is built by hand.
    showTab();

    m_title = new ViewRefresh(this, [this] { syncTitle(); });
    whenChanged(model, {.saleIDs = {m_saleID}}, this, [this] { m_title->invalidate(); });
    syncTitle();
}

void SaleView::showTab()
{
    const SaleTab tab = m_model.saleTab();
    const int index = int(std::find(std::begin(sectionOrder), std::end(sectionOrder), tab) - std::begin(sectionOrder));
    if (m_sections->currentIndex() != index) {
        m_syncing = true;
        m_sections->setCurrentIndex(index);
        m_syncing = false;
    }
    // m_tabShown starts as the catalog, so without the test of m_tab a first call for the catalog
    // would build nothing.
    if (m_tab && tab == m_tabShown)
        return;

    QWidget* next = nullptr;
    switch (tab) {
    case SaleTab::catalog: next = new CatalogTab(m_model, m_saleID); break;
    case SaleTab::results: next = new ResultsTab(m_model, m_saleID); break;
    case SaleTab::settlement: next = new SettlementTab(m_model, m_saleID); break;
    case SaleTab::export_: next = new ExportTab(m_model, m_saleID); break;
    }
    if (m_tab) {
        m_layout->replaceWidget(m_tab, next);
        // Deleted once the event that switched tabs is done with it.
        m_tab->hide();
        m_tab->setParent(nullptr);
        m_tab->deleteLater();
    } else {
        m_layout->addWidget(next, 1);
    }
    m_tab = next;
    m_tabShown = tab;
    // At once rather than at the layout's next turn: keys typed meanwhile
    // (a new lot's title) find their field on show.
    next->show();
}

void SaleView::syncTitle()
{
    // A sale that no longer exists leaves the title empty.
    const Sale* sale = m_model.library().sale(m_saleID);
    setWindowTitle(sale ? sale->name : QString());
}
