/*
 * Works out a sale's totals and statement rows as one snapshot, and shows them as cards, a banner
 * for lots without a result, and a table or an empty state. A change in the model invalidates
 * m_refresh, which runs rebuild(). That makes a new snapshot, compares it with m_shown part by
 * part and hands only the changed parts to showCards(), showPending() and showStatements(). These
 * keep existing widgets where they can, and m_shown is replaced only after they have run.
 */
#include "Quillmarsh/sale/SettlementTab.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/sale/StatementTable.h"
#include "Quillmarsh/shell/AdaptiveGrid.h"
#include "Quillmarsh/shell/Banner.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/Card.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/ScrollPage.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/SummaryCard.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/Money.h"

#include <QAction>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

// `before` is the previous snapshot, or null on the first pass. Its rows are looked up by
// consignor, so a row finds its predecessor even if the statements have changed order.
SettlementContent SettlementContent::make(const Library& library, const QUuid& saleID, const QString& currency,
                                          const QLocale& locale, const SettlementContent* before)
{
    // Holds pointers into `before`, which therefore must not change during the call. rebuild()
    // replaces m_shown only afterwards.
    QHash<QUuid, const StatementRowContent*> shown;
    if (before) {
        shown.reserve(before->rows.size());
        for (const StatementRowContent& row : before->rows)
            shown.insert(row.consignorID, &row);
    }
    // The sale's statements and totals in one pass, as statementsForSale and
    // summary give them.
    const SaleSettlement settlement = library.settlement(saleID, locale);
    const QList<Statement>& statements = settlement.statements;
    const SaleSummary& summary = settlement.summary;
    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };

    SettlementContent content;
    content.pendingCount = summary.pendingCount;
    QList<Decimal> due;
    QList<Decimal> owed;
    content.rows.reserve(statements.size());
    for (const Statement& statement : statements) {
        // value() gives a null pointer for a consignor who had no row before.
        content.rows << StatementRowContent::make(statement, currency, locale, shown.value(statement.consignor.id));
        const Decimal balance = content.rows.last().balanceAmount();
        // Debts in the two directions are kept apart and never offset. Balances of 300, -50, 0 and
        // 120 give 420 still due and 50 owed to the house, and the zero counts in neither.
        if (balance > Decimal(0))
            due << balance;
        else if (balance < Decimal(0))
            owed << balance;
    }
    const Decimal stillDue = Money::sum(due);
    // The collected balances are negative, so the sum is negated to show a positive amount.
    const Decimal owedToHouse = -Money::sum(owed);

    content.cards << TotalCard{SettlementTab::tr("Net to consignors"), money(summary.netToConsignors),
                               QStringLiteral("person.2"), Palette::blue()}
                  << TotalCard{SettlementTab::tr("Paid"), money(summary.paidToConsignors),
                               QStringLiteral("checkmark.circle"), Palette::green()}
                  << TotalCard{SettlementTab::tr("Still due to consignors"), money(stillDue), QStringLiteral("banknote"),
                               stillDue > Decimal(0) ? Palette::amber() : Palette::green()};
    // Present only when a consignor owes something, so there are six cards or seven. A change
    // between the two makes showCards() lay out all of them anew.
    if (owedToHouse > Decimal(0))
        content.cards << TotalCard{SettlementTab::tr("Owed to the house"), money(owedToHouse),
                                   QStringLiteral("exclamationmark.circle"), Palette::red()};
    content.cards << TotalCard{SettlementTab::tr("Commission"), money(summary.commissionTotal), QStringLiteral("percent"),
                               Palette::accent()}
                  << TotalCard{SettlementTab::tr("Fees and charges"), money(summary.feeTotal),
                               QStringLiteral("list.bullet.rectangle"), Palette::accent()}
                  << TotalCard{SettlementTab::tr("Buyer’s premium (separate)"), money(summary.premiumTotal),
                               QStringLiteral("person.crop.circle.badge.plus"), Style::secondary()};
    return content;
}

// The count is passed to tr() as its number, so that a translation can choose the plural form.
QString SettlementContent::pendingText(qsizetype count)
{
    return SettlementTab::tr("%n lots have no result yet, so their consignors’ statements are drafts.", nullptr,
                             int(count));
}

// Sets up the toolbar and the page with an empty card grid. The banner, the table and the empty
// state are made on demand by rebuild(), which is reached through m_refresh and not called here.
SettlementTab::SettlementTab(ModelState& model, const QUuid& saleID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_saleID(saleID)
{
    setObjectName(QStringLiteral("settlementTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolbar = new QToolBar;
    m_toolbar->setObjectName(QStringLiteral("settlementToolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setContentsMargins(12, 4, 12, 4);
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Takes the spare width and so pushes the export action to the far end.
    m_toolbar->addWidget(spacer);
    m_exportAll = m_toolbar->addAction(Symbols::toolIcon(QStringLiteral("doc.on.doc"), this), tr("Export All Statements…"),
                                       this, [this] { PaymentActions(m_model).saveAllStatements(m_saleID); });
    m_exportAll->setObjectName(QStringLiteral("exportAllStatements"));
    m_exportAll->setToolTip(tr("Save every consignor’s statement for this sale as PDFs in a new folder"));
    // Stays off until rebuild() has found at least one statement to export.
    m_exportAll->setEnabled(false);
    layout->addWidget(m_toolbar);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* page = new ScrollPage;
    page->setAutoFillBackground(false);
    page->setKeepsLeastWidth(true);
    m_page = new QVBoxLayout(page);
    m_page->setContentsMargins(16, 16, 16, 16);
    m_page->setSpacing(14);
    m_cardGrid = new QWidget;
    m_cardGrid->setObjectName(QStringLiteral("totals"));
    m_cardGrid->setLayout(new AdaptiveGrid(170, 12));
    m_page->addWidget(m_cardGrid);
    // Must remain the last item of the page: showStatements() inserts in front of it and changes
    // its stretch factor by position.
    m_page->addStretch(1);
    // The page has its layout by now, as QScrollArea needs it to before setWidget().
    m_scroll->setWidget(page);
    layout->addWidget(m_scroll, 1);

    m_refresh = new ViewRefresh(this, [this] { rebuild(); });
    // Statements read lots, consignors (names, codes, terms), payments, the
    // sale (its premium) and the house's currency and default terms.
    whenChanged(model, {.house = true, .consignors = true, .sales = true, .lots = true, .payments = true}, this,
                [this] { m_refresh->invalidate(); });
}

void SettlementTab::refresh() { m_refresh->flush(); }

// Null before the first rebuild and while the sale has no statements.
Card* SettlementTab::statementsCard() const { return m_card; }

// Null before the first rebuild and while the sale has statements.
EmptyState* SettlementTab::emptyState() const { return m_empty; }

// m_first forces each part to be shown once, even where the new content equals the default values
// in m_shown.
void SettlementTab::rebuild()
{
    // Counts each pass, including those that find nothing changed.
    ++m_rebuilds;
    SettlementContent content = SettlementContent::make(m_model.library(), m_saleID, m_model.currency(),
                                                        m_model.locale(), m_first ? nullptr : &m_shown);
    if (!m_first && content == m_shown)
        return;
    if (m_first || content.cards != m_shown.cards)
        showCards(content.cards);
    if (m_first || content.pendingCount != m_shown.pendingCount)
        showPending(content.pendingCount);
    if (m_first || content.rows != m_shown.rows)
        showStatements(content.rows);
    m_exportAll->setEnabled(!content.rows.isEmpty());
    // Comes after the show functions, because showCards() still compares with the old cards.
    // `content` is moved from here and must not be read afterwards.
    m_shown = std::move(content);
    m_first = false;
}

// Tiles are kept only if titles and tints match, since a kept tile gets nothing but a new value.
// When the amount still due drops to zero, its tint turns from amber to green and all the tiles
// are rebuilt.
void SettlementTab::showCards(const QList<TotalCard>& cards)
{
    // The same cards take their new values; another set is laid out anew.
    const bool sameCards = std::equal(cards.begin(), cards.end(), m_shown.cards.begin(), m_shown.cards.end(),
                                      [](const TotalCard& a, const TotalCard& b) {
                                          return a.title == b.title && a.tint == b.tint;
                                      });
    // The comparison also requires equal lengths, so m_cards has a tile for each index below.
    if (!m_first && sameCards) {
        for (qsizetype i = 0; i < cards.size(); ++i)
            m_cards[i]->setValue(cards[i].value);
        return;
    }
    // qDeleteAll() frees the tiles but leaves their pointers in the list, so the list is cleared
    // before it is filled again.
    qDeleteAll(m_cards);
    m_cards.clear();
    for (const TotalCard& card : cards) {
        auto* tile = new SummaryCard(card.title, card.value, card.symbol, card.tint);
        m_cardGrid->layout()->addWidget(tile);
        m_cards << tile;
    }
}

// Below 1 there is no banner. Otherwise an existing banner takes the new text, and one is built
// only if there is none.
void SettlementTab::showPending(qsizetype count)
{
    if (count < 1) {
        delete m_pending;
        m_pending = nullptr;
        return;
    }
    if (m_pending) {
        m_pending->setText(SettlementContent::pendingText(count));
        return;
    }
    // The button switches the sale's tab, which makes SaleView replace this whole tab. SaleView
    // uses deleteLater(), so the banner outlives the click it is handling.
    m_pending = new Banner(QStringLiteral("clock"), SettlementContent::pendingText(count), Palette::amber(),
                           tr("Enter Results"), [this] { m_model.setSaleTab(SaleTab::results); });
    m_pending->setObjectName(QStringLiteral("pending"));
    // Placed right under the cards, and so above the statements or the empty state, whichever is
    // there.
    m_page->insertWidget(m_page->indexOf(m_cardGrid) + 1, m_pending);
}

// Leaves either the card or the empty state on the page, never both: each branch removes the
// other's widget before it adds its own.
void SettlementTab::showStatements(const QList<StatementRowContent>& rows)
{
    if (rows.isEmpty()) {
        if (m_card) {
            // The table was handed to the card, so both pointers are cleared together and the next
            // rows build a new pair.
            delete m_card;
            m_card = nullptr;
            m_table = nullptr;
        }
        if (!m_empty) {
            m_empty = new EmptyState(QStringLiteral("doc.text"), tr("No statements yet"),
                                     tr("Statements appear here once this sale has lots with consignors."),
                                     {Buttons::standard(tr("Go to Catalog"),
                                                        [this] { m_model.setSaleTab(SaleTab::catalog); })});
            m_empty->setObjectName(QStringLiteral("noStatements"));
            // count() - 1 is the index of the trailing stretch, so the widget goes in just before
            // it.
            m_page->insertWidget(m_page->count() - 1, m_empty, 1);
            // The empty state takes the room left, not the stretch.
            m_page->setStretch(m_page->count() - 1, 0);
        }
        return;
    }
    if (m_empty) {
        delete m_empty;
        m_empty = nullptr;
        // Gives the trailing stretch its factor of 1 back, so that the spare height gathers below
        // the card again.
        m_page->setStretch(m_page->count() - 1, 1);
    }
    if (!m_card) {
        m_table = new StatementTable(m_model, m_saleID);
        m_card = new Card(tr("Consignor statements"), QStringLiteral("doc.text"),
                          tr("Who is owed what for this sale. Every statement adds up: hammer, less commission and "
                             "fees, less payments, equals the balance."),
                          m_table);
        m_card->setObjectName(QStringLiteral("statementsCard"));
        // Added without a stretch factor, unlike the empty state, so the trailing stretch keeps
        // the room left.
        m_page->insertWidget(m_page->count() - 1, m_card);
    }
    // Reached for a new table and a kept one alike. Keeping the table means that changed rows do
    // not rebuild the card around it.
    m_table->setRows(rows);
}
