#include "Quillmarsh/screens/OverviewView.h"

#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/shell/AdaptiveGrid.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/Card.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/LinkButton.h"
#include "Quillmarsh/shell/ScreenHeader.h"
#include "Quillmarsh/shell/ScrollPage.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SummaryCard.h"
#include "Quillmarsh/shell/SymbolView.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/FileNameOrder.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Statements.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

QString count(qsizetype n) { return QString::number(n); }

QColor statusTint(Sale::Status status)
{
    switch (status) {
    case Sale::Status::cataloging: return Palette::accent();
    case Sale::Status::live: return Palette::amber();
    case Sale::Status::closed: return Palette::blue();
    case Sale::Status::settled: return Palette::green();
    }
    return Palette::accent();
}

struct OwedConsignor
{
    const Consignor* consignor;
    Decimal balance;
};

// The first `limit` consignors owed, largest balance first and equal balances
// in display-name order, as a stable sort by balance of the consignors sorted
// by name gives them; `total` is every positive balance added up, a record
// that repeats an id counted again, and `more` the number owed beyond those.
// Only the consignors that can stand among the first are sorted by name.
std::vector<OwedConsignor> consignorsOwed(const Library& library, const QHash<QUuid, Decimal>& balances,
                                          const QLocale& locale, qsizetype limit, Decimal& total, qsizetype& more)
{
    struct Candidate
    {
        const Consignor* consignor;
        Decimal balance;
        qsizetype stored; // the record's place: equal names keep it
        QByteArray name;
    };
    std::vector<Candidate> owed;
    qsizetype stored = 0;
    for (const Consignor& c : library.consignors) {
        const Decimal balance = balances.value(c.id);
        if (balance > Decimal()) {
            total += balance;
            owed.push_back({&c, balance, stored, {}});
        }
        ++stored;
    }
    more = std::max<qsizetype>(0, qsizetype(owed.size()) - limit);
    const auto larger = [](const Candidate& a, const Candidate& b) { return a.balance > b.balance; };
    if (qsizetype(owed.size()) > limit) {
        std::nth_element(owed.begin(), owed.begin() + (limit - 1), owed.end(), larger);
        const Decimal least = owed[std::size_t(limit - 1)].balance;
        std::erase_if(owed, [&](const Candidate& c) { return c.balance < least; });
    }
    for (Candidate& c : owed)
        c.name = FileNameOrder::sortKey(c.consignor->displayName(), locale);
    std::sort(owed.begin(), owed.end(), [&](const Candidate& a, const Candidate& b) {
        if (larger(a, b) || larger(b, a))
            return larger(a, b);
        if (a.name != b.name)
            return a.name < b.name;
        return a.stored < b.stored;
    });
    std::vector<OwedConsignor> first;
    for (std::size_t i = 0; i < owed.size() && qsizetype(i) < limit; ++i)
        first.push_back({owed[i].consignor, owed[i].balance});
    return first;
}

} // namespace

// MARK: content

bool OverviewContent::nothingWaiting() const
{
    return resultTasks.isEmpty() && paymentTasks.isEmpty() && !unsoldTask && catalogTasks.isEmpty();
}

QString OverviewContent::moreConsignorsText() const
{
    if (moreConsignors <= 0)
        return {};
    return OverviewView::tr("And %n more consignors with a balance due.", nullptr, int(moreConsignors));
}

OverviewContent OverviewContent::make(const Library& library, const AppSettings& settings, const QLocale& locale,
                                      Instant now)
{
    OverviewContent content;
    if (library.isEmpty()) {
        content.startScreen = true;
        return content;
    }
    const QString currency = AppModel::currency(library);
    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };

    content.subtitle = library.house.name.isEmpty() ? OverviewView::tr("Your consignors, sales and what you owe")
                                                    : library.house.name;

    // Every figure from one pass of each kind over the library, never a scan
    // per consignor or per sale.
    const QList<Sale> sales = library.sortedSales();
    const QHash<QUuid, SaleSummary> summaries = library.saleSummaries();
    qsizetype waiting = 0;
    for (const Sale& sale : sales) {
        if (sale.date > now)
            continue;
        const qsizetype pending = summaries.value(sale.id).pendingCount;
        waiting += pending;
        if (pending > 0)
            content.resultTasks.append({
                QStringLiteral("clock"), Palette::amber(), OverviewView::tr("Enter results for %1").arg(sale.name),
                OverviewView::tr("%n lots have no result yet.", nullptr, int(pending)), OverviewView::tr("Enter Results"),
                ScreenTarget::sale(sale.id, SaleTab::results)});
    }

    const QHash<QUuid, Decimal> balances = library.accountBalances();
    Decimal owedTotal;
    const std::vector<OwedConsignor> owed = consignorsOwed(library, balances, locale, paymentRowLimit, owedTotal,
                                                           content.moreConsignors);
    for (const OwedConsignor& entry : owed)
        content.paymentTasks.append({
            QStringLiteral("banknote"), Palette::blue(), OverviewView::tr("Pay %1").arg(entry.consignor->displayName()),
            OverviewView::tr("%1 due").arg(money(entry.balance)), OverviewView::tr("Open Account"),
            ScreenTarget::consignor(entry.consignor->id, ConsignorTab::account)});

    qsizetype unsold = 0;
    qsizetype intake = 0;
    for (const Lot& lot : library.lots) {
        if (!lot.saleID)
            ++intake;
        else if (Library::awaitsDecision(lot))
            ++unsold;
    }
    if (unsold > 0)
        content.unsoldTask = TaskRow{
            QStringLiteral("arrow.uturn.left.circle"), Palette::amber(), OverviewView::tr("Decide on unsold lots"),
            OverviewView::tr("%n lots to relist, return or dispose of.", nullptr, int(unsold)),
            OverviewView::tr("Unsold Lots"), ScreenTarget::of(Screen::unsold())};

    const ExportTemplate chosen = settings.exportTemplateIn(library);
    const QHash<QUuid, const Consignor*> consignorsByID = AppModel::consignorsByID(library);
    for (const Sale& sale : sales) {
        if (sale.status != Sale::Status::cataloging)
            continue;
        const CatalogExport check = AppModel::checkCatalog(library, sale.id, chosen, locale, consignorsByID);
        const bool errors = check.hasErrors();
        content.catalogTasks.append({
            QStringLiteral("square.and.arrow.up"), errors ? Palette::red() : Palette::accent(),
            OverviewView::tr("Catalog for %1").arg(sale.name),
            errors ? OverviewView::tr("%n problems to fix before export", nullptr, int(check.errors().size()))
                   : OverviewView::tr("%n lots, ready to export", nullptr, int(check.lotCount)),
            OverviewView::tr("Check Catalog"), ScreenTarget::sale(sale.id, SaleTab::export_)});
    }

    content.figures = {
        {OverviewView::tr("Owed to consignors"), money(owedTotal), QStringLiteral("banknote"),
         Palette::blue(), ScreenTarget::of(Screen::consignors())},
        {OverviewView::tr("Lots waiting for a result"), count(waiting), QStringLiteral("clock"),
         waiting == 0 ? Palette::green() : Palette::amber(), std::nullopt},
        {OverviewView::tr("Unsold lots to decide on"), count(unsold), QStringLiteral("arrow.uturn.left.circle"),
         unsold > 0 ? Palette::amber() : Palette::green(), ScreenTarget::of(Screen::unsold())},
        {OverviewView::tr("Lots in intake"), count(intake), QStringLiteral("tray.and.arrow.down"), Palette::accent(),
         ScreenTarget::of(Screen::intake())},
        {OverviewView::tr("Consignors"), count(library.consignors.size()), QStringLiteral("person.2"),
         Palette::accent(), ScreenTarget::of(Screen::consignors())},
    };

    const auto date = PDFFormat::standard(currency, locale).date;
    for (const Sale& sale : sales) {
        const SaleSummary summary = summaries.value(sale.id);
        content.sales.append({sale.id, sale.name, date(sale.date), count(summary.lotCount), count(summary.soldCount),
                              money(summary.hammerTotal), money(summary.netToConsignors - summary.paidToConsignors),
                              Labels::label(sale.status), statusTint(sale.status),
                              ScreenTarget::sale(sale.id, SaleTab::catalog)});
    }
    return content;
}

// MARK: pieces

namespace {

class TaskRowView : public QWidget
{
    Q_OBJECT

public:
    TaskRowView(const TaskRow& row, AppModel* model)
        : m_tint(row.tint)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->setSpacing(12);
        const QFont body = Style::font(Style::TextStyle::body, QFont::Medium);
        auto* symbol = new SymbolView(row.symbol, 18, Tone::of(row.tint));
        symbol->setFixedWidth(22);
        layout->addWidget(symbol, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(new StyledText(row.title, body));
        texts->addWidget(new StyledText(row.detail, Style::font(Style::TextStyle::callout), Tone::secondary()));
        layout->addLayout(texts, 1);
        layout->addWidget(Buttons::standard(row.button, [model, target = row.target] { model->open(target); }), 0,
                          Qt::AlignVCenter);
        setAccessibleName(row.title + QStringLiteral(", ") + row.detail);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Style::withAlpha(m_tint, 0.07));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }

private:
    QColor m_tint;
};

// A hairline across its width.
class Divider : public QWidget
{
    Q_OBJECT

public:
    Divider() { setFixedHeight(1); setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Style::withAlpha(Style::primary(palette()), 0.12));
    }
};

QWidget* startScreen(AppModel* model)
{
    return new EmptyState(
        QStringLiteral("hammer"), OverviewView::tr("Start your books"),
        OverviewView::tr("Add your consignors and their terms, then a sale and its lots. Or bring in the spreadsheet "
                         "you use today."),
        {Buttons::standard(OverviewView::tr("New Consignor"), [model] { model->newConsignor(); }),
         Buttons::prominent(OverviewView::tr("New Sale"), [model] { model->newSale(); }),
         Buttons::standard(OverviewView::tr("Import Consignors…"), [model] { model->importConsignors(); })});
}

QWidget* needsYou(AppModel* model, const OverviewContent& content)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (content.nothingWaiting()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        const QFont body = Style::font(Style::TextStyle::body);
        row->addWidget(new SymbolView(QStringLiteral("checkmark.seal"), Style::pixelSize(body) + 2,
                                      Tone::of(Palette::green())), 0, Qt::AlignVCenter);
        row->addWidget(new StyledText(
                           OverviewView::tr("Nothing waiting. Every sale has its results and every consignor is paid."),
                           body, Tone::of(Palette::green())), 1);
        column->addLayout(row);
        return box;
    }
    for (const TaskRow& row : content.resultTasks)
        column->addWidget(new TaskRowView(row, model));
    for (const TaskRow& row : content.paymentTasks)
        column->addWidget(new TaskRowView(row, model));
    if (content.moreConsignors > 0)
        column->addWidget(new StyledText(content.moreConsignorsText(), Style::font(Style::TextStyle::callout),
                                            Tone::secondary()));
    if (content.unsoldTask)
        column->addWidget(new TaskRowView(*content.unsoldTask, model));
    for (const TaskRow& row : content.catalogTasks)
        column->addWidget(new TaskRowView(row, model));
    return box;
}

QWidget* salesGrid(AppModel* model, const OverviewContent& content)
{
    auto* box = new QWidget;
    if (content.sales.isEmpty()) {
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new StyledText(OverviewView::tr("No sales yet."), Style::font(Style::TextStyle::body),
                                         Tone::secondary()), 0, Qt::AlignVCenter);
        row->addWidget(Buttons::standard(OverviewView::tr("New Sale"), [model] { model->newSale(); }), 0,
                       Qt::AlignVCenter);
        row->addStretch();
        return box;
    }
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(8);
    const Qt::Alignment cellAlignment = Qt::AlignLeading | Qt::AlignVCenter;
    const QStringList headers{OverviewView::tr("Sale"),   OverviewView::tr("Date"),
                              OverviewView::tr("Lots"),   OverviewView::tr("Sold"),
                              OverviewView::tr("Hammer"), OverviewView::tr("Owed to consignors"),
                              OverviewView::tr("Status")};
    const QFont caption = Style::font(Style::TextStyle::caption, QFont::DemiBold);
    for (int c = 0; c < headers.size(); ++c) {
        auto* header = new StyledText(headers[c], caption, Tone::secondary());
        header->setMaxLines(1);
        grid->addWidget(header, 0, c, cellAlignment);
    }
    grid->addWidget(new Divider, 1, 0, 1, int(headers.size()) + 1);
    const QFont body = Style::font(Style::TextStyle::body);
    int r = 2;
    for (const SaleGridRow& sale : content.sales) {
        auto* name = new LinkButton(sale.name, [model, target = sale.target] { model->open(target); });
        name->setFont(body);
        grid->addWidget(name, r, 0, cellAlignment);
        const QStringList cells{sale.date, sale.lots, sale.sold, sale.hammer, sale.owed};
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new StyledText(cells[c], body);
            cell->setMaxLines(1);
            grid->addWidget(cell, r, c + 1, cellAlignment);
        }
        grid->addWidget(new Chip(sale.status, std::nullopt, sale.statusTint), r, int(cells.size()) + 1, cellAlignment);
        ++r;
    }
    // Spare width goes after the last column.
    grid->setColumnStretch(int(headers.size()), 1);
    return box;
}

} // namespace

// MARK: view

OverviewView::OverviewView(AppModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    m_stack = new QStackedLayout(this);
    m_start = startScreen(model);
    m_start->setObjectName(QStringLiteral("startScreen"));
    m_stack->addWidget(m_start);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setBackgroundRole(QPalette::Window);
    m_stack->addWidget(m_scroll);

    m_refresh = new ViewRefresh(this, [this] { rebuild(); });
    connect(model, &AppModel::libraryChanged, m_refresh, &ViewRefresh::invalidate);
    connect(model, &AppModel::settingsChanged, m_refresh, &ViewRefresh::invalidate);
}

void OverviewView::setClock(std::function<Instant()> now)
{
    m_now = std::move(now);
    m_refresh->invalidate();
}

void OverviewView::refresh() { m_refresh->flush(); }

void OverviewView::rebuild()
{
    ++m_rebuilds;
    OverviewContent content = OverviewContent::make(m_model->library(), m_model->settings(), m_model->locale(),
                                                    m_now ? m_now() : m_model->now());
    // The same figures need no new page: the reader keeps their place.
    if (content == m_shown)
        return;
    if (content.startScreen) {
        m_stack->setCurrentWidget(m_start);
        m_scroll->setWidget(new QWidget);
    } else {
        const int position = m_scroll->verticalScrollBar()->value();
        m_scroll->setWidget(makePage(content));
        m_stack->setCurrentWidget(m_scroll);
        QTimer::singleShot(0, m_scroll, [bar = m_scroll->verticalScrollBar(), position] { bar->setValue(position); });
    }
    const QString title = content.startScreen ? QString() : tr("Overview");
    m_shown = std::move(content);
    if (title != m_title) {
        m_title = title;
        emit titleChanged();
    }
}

QWidget* OverviewView::makePage(const OverviewContent& content)
{
    auto* page = new ScrollPage;
    page->setAutoFillBackground(false);
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(0);
    auto* columnBox = new QWidget;
    columnBox->setMaximumWidth(1100);
    columnBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    outer->addWidget(columnBox, 1);
    outer->addStretch(0);

    auto* column = new QVBoxLayout(columnBox);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(new ScreenHeader(tr("Overview"), content.subtitle));

    auto* cards = new QWidget;
    auto* grid = new AdaptiveGrid(190, 12);
    cards->setLayout(grid);
    for (const SummaryFigure& figure : content.figures)
        grid->addWidget(new SummaryCard(figure.title, figure.value, figure.symbol, figure.tint, std::nullopt,
                                        figure.target ? std::function<void()>([this, target = *figure.target] {
                                            m_model->open(target);
                                        }) : std::function<void()>()));
    column->addWidget(cards);

    column->addWidget(new Card(tr("Needs you"), QStringLiteral("checklist"), tr("In the order to do it."),
                               needsYou(m_model, content)));
    column->addWidget(new Card(tr("Sales"), QStringLiteral("building.columns"), std::nullopt,
                               salesGrid(m_model, content)));
    column->addStretch();
    return page;
}

#include "OverviewView.moc"
