/*
 * Works out what a sales house still has to do and shows it as a page of figures, tasks and sales.
 * OverviewContent::make turns the library, the settings, a locale and a point in time into plain
 * values, and OverviewView::rebuild makes widgets from them only when they differ from the ones
 * last shown. A change of library or settings invalidates the ViewRefresh, whose action is
 * rebuild. Rows and cards carry a screen target, which Navigation opens on a click. Result tasks,
 * catalog tasks and sales go through LazyRows, which makes row widgets near the visible part only.
 * The click handlers keep a reference to the model, so it must outlive the view.
 */
#include "Quillmarsh/screens/OverviewView.h"

#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/model/SaleActions.h"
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

#include "QuillmarshKit/documents/PDFFormat.h"
#include "QuillmarshKit/ledger/FileNameOrder.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/SaleLots.h"
#include "QuillmarshKit/ledger/Statements.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Plain digits with no grouping, whatever the locale: 12500 gives "12500". Amounts of money go
// through Money::format instead, which is given the locale.
QString count(qsizetype n) { return QString::number(n); }

QColor statusTint(Sale::Status status)
{
    switch (status) {
    case Sale::Status::cataloging: return Palette::accent();
    case Sale::Status::live: return Palette::amber();
    case Sale::Status::closed: return Palette::blue();
    case Sale::Status::settled: return Palette::green();
    }
    // Reached only by a value without a case above. With no default in the switch, a compiler can
    // still warn when an enumerator is added and not handled here.
    return Palette::accent();
}

// One payment row's data. The pointer leads into library.consignors, so an entry is good only
// while that list stays unchanged.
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
    // A consignor with a positive balance. The name stays empty until the list has been cut down,
    // so that sort keys are made only for those who need one.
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
        // An id without an entry gives a default Decimal, which fails the test below: consignors
        // with no balance, or a negative one, are left out of both the list and the total.
        const Decimal balance = balances.value(c.id);
        if (balance > Decimal()) {
            // Added to what the caller passes in, never reset here, so the caller has to start
            // from zero.
            total += balance;
            owed.push_back({&c, balance, stored, {}});
        }
        // Counts every record, owed or not, so that it is the place in the library and not in the
        // list of candidates.
        ++stored;
    }
    // Taken before the list is cut, since afterwards its size no longer tells how many are owed.
    // With 5 owed and a limit of 3 this is 2; with 2 owed it is 0, not -1.
    more = std::max<qsizetype>(0, qsizetype(owed.size()) - limit);
    const auto larger = [](const Candidate& a, const Candidate& b) { return a.balance > b.balance; };
    // Needs a limit of at least 1, as limit - 1 is used as an index. The partial sort puts the
    // limit-th largest balance in its place without ordering the rest.
    if (qsizetype(owed.size()) > limit) {
        std::nth_element(owed.begin(), owed.begin() + (limit - 1), owed.end(), larger);
        const Decimal least = owed[std::size_t(limit - 1)].balance;
        // Ties with the last place have to stay, because the name decides between them. With
        // balances 50, 30, 30, 30, 10 and a limit of 3, the least is 30: only the 10 goes, and the
        // four left are sorted before the first three are taken.
        std::erase_if(owed, [&](const Candidate& c) { return c.balance < least; });
    }
    // Keys are made once per candidate rather than in the comparison, which the sort calls many
    // times.
    for (Candidate& c : owed)
        c.name = FileNameOrder::sortKey(c.consignor->displayName(), locale);
    std::sort(owed.begin(), owed.end(), [&](const Candidate& a, const Candidate& b) {
        // True when the balances differ in either direction; only equal ones go on to the name.
        if (larger(a, b) || larger(b, a))
            return larger(a, b);
        if (a.name != b.name)
            return a.name < b.name;
        // std::sort does not keep equal elements in order, so the stored place settles equal names
        // and makes the result the same on each run.
        return a.stored < b.stored;
    });
    std::vector<OwedConsignor> first;
    // Ties kept above can leave more than the limit, so the cut is made here, after sorting.
    for (std::size_t i = 0; i < owed.size() && qsizetype(i) < limit; ++i)
        first.push_back({owed[i].consignor, owed[i].balance});
    return first;
}

} // namespace

// MARK: content

bool OverviewContent::nothingWaiting() const
{
    // The number of further consignors needs no test of its own: it is above zero only when
    // payment rows exist. A cataloging sale always has a catalog row, even without errors, so its
    // presence alone makes this false.
    return resultTasks.isEmpty() && paymentTasks.isEmpty() && !unsoldTask && catalogTasks.isEmpty();
}

QString OverviewContent::moreConsignorsText() const
{
    // Zero means that all who are owed have a row of their own, and then there is no line to show.
    if (moreConsignors <= 0)
        return {};
    return OverviewView::tr("And %n more consignors with a balance due.", nullptr, int(moreConsignors));
}

// Makes no widgets and reads the time only from its argument, so equal input gives content that
// rebuild can compare with the last one. The order of the appended tasks and figures is the order
// on the page.
OverviewContent OverviewContent::make(const Library& library, const AppSettings& settings, const QLocale& locale,
                                      Instant now)
{
    OverviewContent content;
    // An empty library sets only the flag; the other fields keep their defaults, and rebuild shows
    // the start screen without reading them.
    if (library.isEmpty()) {
        content.startScreen = true;
        return content;
    }
    const QString currency = ModelState::currency(library);
    // Holds the currency and locale by reference, so it must not be kept beyond this call.
    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };

    content.subtitle = library.house.name.isEmpty() ? OverviewView::tr("Your consignors, sales and what you owe")
                                                    : library.house.name;

    // Every figure from one pass of each kind over the library, never a scan
    // per consignor or per sale.
    const QList<Sale> sales = library.sortedSales();
    const Library::Totals totals = library.totals();
    const QHash<QUuid, SaleSummary>& summaries = totals.summaries;
    qsizetype waiting = 0;
    for (const Sale& sale : sales) {
        // A sale still to come is not late with its results, so its pending lots count neither as
        // a task nor in the waiting figure. A sale dated exactly now does count.
        if (sale.date > now)
            continue;
        const qsizetype pending = summaries.value(sale.id).pendingCount;
        // Summed over the same sales that get a row, so the figure on the card equals the rows'
        // numbers added up: 3 and 4 pending lots show as 7.
        waiting += pending;
        if (pending > 0)
            content.resultTasks.append({
                QStringLiteral("clock"), Palette::amber(), OverviewView::tr("Enter results for %1").arg(sale.name),
                OverviewView::tr("%n lots have no result yet.", nullptr, int(pending)), OverviewView::tr("Enter Results"),
                ScreenTarget::sale(sale.id, SaleTab::results)});
    }

    // Starts at zero, as consignorsOwed adds to it. It ends up covering everyone owed, also those
    // beyond the row limit, so the card can show more than the payment rows add up to.
    Decimal owedTotal;
    const std::vector<OwedConsignor> owed = consignorsOwed(library, totals.balances, locale, paymentRowLimit, owedTotal,
                                                           content.moreConsignors);
    for (const OwedConsignor& entry : owed)
        content.paymentTasks.append({
            QStringLiteral("banknote"), Palette::blue(), OverviewView::tr("Pay %1").arg(entry.consignor->displayName()),
            OverviewView::tr("%1 due").arg(money(entry.balance)), OverviewView::tr("Open Account"),
            ScreenTarget::consignor(entry.consignor->id, ConsignorTab::account)});

    qsizetype unsold = 0;
    qsizetype intake = 0;
    for (const Lot& lot : library.lots) {
        // A lot without a sale is in intake and is not asked about a decision, so no lot counts in
        // both figures.
        if (!lot.saleID)
            ++intake;
        else if (Library::awaitsDecision(lot))
            ++unsold;
    }
    // One row for all unsold lots together, since they are dealt with on one screen; without any,
    // the optional stays empty.
    if (unsold > 0)
        content.unsoldTask = TaskRow{
            QStringLiteral("arrow.uturn.left.circle"), Palette::amber(), OverviewView::tr("Decide on unsold lots"),
            OverviewView::tr("%n lots to relist, return or dispose of.", nullptr, int(unsold)),
            OverviewView::tr("Unsold Lots"), ScreenTarget::of(Screen::unsold())};

    // The same template checks each sale below, so a change of the template in the settings can
    // change every catalog row.
    const ExportTemplate chosen = settings.exportTemplateIn(library);
    const QHash<QUuid, const Consignor*> consignorsByID = ImportExportActions::consignorsByID(library);
    // Every cataloging sale's lots from one pass, rather than a scan of all
    // lots for each sale; a check needs them in no particular order.
    QHash<QUuid, SaleLots::Refs> catalogLots;
    // The keys put in here decide which lots are collected: the pass below only looks ids up, so
    // lots of sales in another status, or with an unknown sale id, are passed over. The lists hold
    // pointers into library.lots.
    for (const Sale& sale : sales)
        if (sale.status == Sale::Status::cataloging)
            catalogLots.insert(sale.id, {});
    if (!catalogLots.isEmpty())
        for (const Lot& lot : library.lots)
            if (lot.saleID)
                if (const auto found = catalogLots.find(*lot.saleID); found != catalogLots.end())
                    found->push_back(&lot);
    for (const Sale& sale : sales) {
        if (sale.status != Sale::Status::cataloging)
            continue;
        const SaleLots::Refs& refs = catalogLots[sale.id];
        // The check takes lots by value in a QList, so they are copied for one sale at a time and
        // released before the next.
        QList<Lot> lots;
        lots.reserve(qsizetype(refs.size()));
        for (const Lot* lot : refs)
            lots.append(*lot);
        const CatalogExport check = ImportExportActions::checkCatalog(lots, chosen, locale, consignorsByID);
        // Errors change the tint and the text but not whether there is a row. The text counts
        // errors in one case and lots in the other.
        const bool errors = check.hasErrors();
        content.catalogTasks.append({
            QStringLiteral("square.and.arrow.up"), errors ? Palette::red() : Palette::accent(),
            OverviewView::tr("Catalog for %1").arg(sale.name),
            errors ? OverviewView::tr("%n problems to fix before export", nullptr, int(check.errors().size()))
                   : OverviewView::tr("%n lots, ready to export", nullptr, int(check.lotCount)),
            OverviewView::tr("Check Catalog"), ScreenTarget::sale(sale.id, SaleTab::export_)});
    }

    // Cards in page order. The waiting figure has no target, as its lots may be spread over
    // several sales; makePage gives such a card no action.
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

    // A copy of the formatter, because the PDFFormat it comes from is a temporary that ends with
    // this statement.
    const auto date = PDFFormat::standard(currency, locale).date;
    for (const Sale& sale : sales) {
        // Each sale gets a line, future ones included, unlike the result tasks. A sale without a
        // summary shows the values of a default one.
        const SaleSummary summary = summaries.value(sale.id);
        // The owed column is what is still open for this sale: a net of 900 with 400 paid shows
        // 500. It is worked out per sale, apart from the balances behind the card's total.
        content.sales.append({sale.id, sale.name, date(sale.date), count(summary.lotCount), count(summary.soldCount),
                              money(summary.hammerTotal), money(summary.netToConsignors - summary.paidToConsignors),
                              Labels::label(sale.status), statusTint(sale.status),
                              ScreenTarget::sale(sale.id, SaleTab::catalog)});
    }
    return content;
}

// MARK: pieces

namespace {

// A tinted row with symbol, title, detail and button. It copies what it needs from the TaskRow, so
// the row may be gone afterwards; the model is kept by reference. Q_OBJECT on a class in a source
// file is why the .moc is included at the end.
class TaskRowView : public QWidget
{
    Q_OBJECT

public:
    TaskRowView(const TaskRow& row, ModelState& model)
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
        // One line each: every row of a list has the same height.
        auto* title = new StyledText(row.title, body);
        title->setMaxLines(1);
        texts->addWidget(title);
        auto* detail = new StyledText(row.detail, Style::font(Style::TextStyle::callout), Tone::secondary());
        detail->setMaxLines(1);
        texts->addWidget(detail);
        layout->addLayout(texts, 1);
        // The target is captured by value, because the click comes long after the constructor's
        // argument has gone.
        layout->addWidget(
            Buttons::standard(row.button, [&model, target = row.target] { Navigation(model).open(target); }), 0,
            Qt::AlignVCenter);
        // Gives a screen reader the title and detail as one phrase for the whole row.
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
        // The colour is read from the palette on each paint, so the line follows a change of
        // palette.
        QPainter(this).fillRect(rect(), Style::withAlpha(Style::primary(palette()), 0.12));
    }
};

// A column of rows of one height, of which only those near the visible part
// of the page's scroll area exist as widgets: a list of thousands of rows
// costs what is on screen to lay out and to paint.
class LazyRows : public QWidget
{
    Q_OBJECT

public:
    // `make` is called with indexes from 0 to count - 1, first here and again whenever a row comes
    // near, so it must own or outlive what it uses. It returns a new widget without a parent. Row
    // 0 sets the height for all, so the rows have to be alike in height.
    LazyRows(qsizetype count, int spacing, std::function<QWidget*(qsizetype)> make)
        : m_count(count)
        , m_spacing(spacing)
        , m_make(std::move(make))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (m_count > 0) {
            // A sample row gives the height and the width every row wants.
            const std::unique_ptr<QWidget> sample(m_make(0));
            const QSize hint = sample->sizeHint();
            m_rowHeight = hint.height();
            m_width = hint.width();
        }
        // The full height is fixed from the start, though no row exists yet, so the scroll bar has
        // its right range and does not jump as rows come and go.
        setFixedHeight(totalHeight());
    }

    QSize sizeHint() const override { return {m_width, totalHeight()}; }
    // No minimum width, so a wide row does not stop the page from becoming narrower.
    QSize minimumSizeHint() const override { return {0, totalHeight()}; }
    // How many rows exist as widgets now.
    qsizetype madeRows() const { return m_rows.size(); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // The scroll area is looked for on showing, not in the constructor, since the widget is
        // built before its page is put into one. The test keeps a second showing from connecting
        // again.
        if (!m_area)
            for (QWidget* up = parentWidget(); up; up = up->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(up)) {
                    m_area = area;
                    area->viewport()->installEventFilter(this);
                    // Scrolling moves the page, not this widget within its parent, so it brings no
                    // move event here and has to be followed through the scroll bar.
                    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyRows::place);
                    break;
                }
        place();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        place();
    }
    // Something above growing or shrinking shifts the column, and with it the rows that are near
    // the view.
    void moveEvent(QMoveEvent* event) override
    {
        QWidget::moveEvent(event);
        place();
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A taller viewport shows more rows even when this widget keeps its size. The event is
        // only observed and goes on to the viewport.
        if (m_area && watched == m_area->viewport() && event->type() == QEvent::Resize)
            place();
        return QWidget::eventFilter(watched, event);
    }

private:
    int pitch() const { return m_rowHeight + m_spacing; }
    // No spacing after the last row: 100 rows of 44 with a spacing of 8 have a pitch of 52 and
    // take 5200 - 8 = 5192.
    int totalHeight() const { return m_count == 0 ? 0 : int(m_count) * pitch() - m_spacing; }

    // Brings the row widgets in line with the scroll position: works out the range of rows wanted,
    // drops those outside it, makes the missing ones and places them all. It can be called at any
    // time and makes nothing while hidden; showEvent calls it again.
    void place()
    {
        if (m_count == 0 || !isVisible())
            return;
        // The visible part and a screen's height on either side.
        QRect visible = rect();
        // The viewport's rectangle in this widget's coordinates. Without a scroll area the whole
        // column counts as visible and all rows are made.
        if (m_area)
            visible = QRect(mapFrom(m_area->viewport(), QPoint(0, 0)), m_area->viewport()->size());
        // With a viewport 600 high at 2600, top is 2000 and bottom 3199 + 600 = 3799. At a pitch
        // of 52 that gives rows 38 to 73, 36 widgets however long the list is.
        const int top = visible.top() - visible.height();
        const int bottom = visible.bottom() + visible.height();
        const qsizetype first = std::clamp<qsizetype>(top / pitch(), 0, m_count - 1);
        const qsizetype last = std::clamp<qsizetype>(bottom / pitch(), 0, m_count - 1);
        for (auto row = m_rows.begin(); row != m_rows.end();) {
            // The clamp turns a range above the column into row 0, so a negative bottom is tested
            // separately and drops that row too.
            if (row.key() < first || row.key() > last || bottom < 0) {
                // Deleted later, as scrolling can start from an event that a row is still
                // handling. It leaves the hash at once, so the row would be made afresh if needed
                // again.
                row.value()->deleteLater();
                row = m_rows.erase(row);
            } else {
                ++row;
            }
        }
        // The column is far from the view. Without this the clamped range would still make its
        // first or last row.
        if (bottom < 0 || top > height())
            return;
        for (qsizetype i = first; i <= last; ++i) {
            QWidget*& row = m_rows[i];
            if (!row) {
                // A new child of a visible widget stays hidden until shown, hence the call to
                // show. As a child it is also deleted along with this widget.
                row = m_make(i);
                row->setParent(this);
                row->show();
            }
            // Done for rows that already exist as well, so they follow a new width.
            row->setGeometry(0, int(i) * pitch(), width(), m_rowHeight);
        }
    }

    qsizetype m_count;
    int m_spacing;
    std::function<QWidget*(qsizetype)> m_make;
    int m_rowHeight = 0;
    int m_width = 0;
    // Becomes null by itself when the scroll area is deleted, which the tests above rely on.
    QPointer<QScrollArea> m_area;
    QHash<qsizetype, QWidget*> m_rows;
};

// The sales grid's columns: each as wide as its widest cell.
struct GridColumns
{
    QList<int> widths;
    int rowHeight = 0;
};

// Measures the text of all sales up front. The row widgets are made only on scrolling, so widths
// taken from them would differ between lines or shift along the way. Widths, headers and cells
// share one order and number of columns.
GridColumns gridColumns(const QStringList& headers, const QList<SaleGridRow>& sales)
{
    const QFontMetrics caption(Style::font(Style::TextStyle::caption, QFont::DemiBold));
    const QFontMetrics body(Style::font(Style::TextStyle::body));
    GridColumns columns;
    for (const QString& header : headers)
        columns.widths.append(caption.horizontalAdvance(header) + 1);
    // Keyed by text alone, so the extra pixels are added outside: a text 140 wide is stored as 140
    // and gives 142 as a name and 141 in another column.
    QHash<QString, int> measured; // dates, counts and labels repeat
    const auto width = [&](const QString& text, int extra) {
        auto found = measured.constFind(text);
        if (found == measured.cend())
            found = measured.insert(text, body.horizontalAdvance(text));
        return *found + extra;
    };
    for (const SaleGridRow& sale : sales) {
        const QList<int> cells{width(sale.name, 2), width(sale.date, 1), width(sale.lots, 1), width(sale.sold, 1),
                               width(sale.hammer, 1), width(sale.owed, 1), Chip::sizeFor(sale.status, false).width()};
        // Widths start from the headers, so a column is never narrower than its heading.
        for (int c = 0; c < cells.size(); ++c)
            columns.widths[c] = std::max(columns.widths[c], cells[c]);
    }
    // Fits the taller of a text line and a chip.
    columns.rowHeight = std::max(body.height() + 2, Chip::sizeFor(QStringLiteral("X"), false).height());
    return columns;
}

// One line of the grid, its cells as wide as their columns.
QWidget* gridLine(const QList<QWidget*>& cells, const GridColumns& columns)
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    for (int c = 0; c < cells.size(); ++c) {
        // The last cell keeps its own width: nothing stands after it.
        if (c + 1 < cells.size())
            cells[c]->setFixedWidth(columns.widths[c]);
        row->addWidget(cells[c], 0, Qt::AlignLeading | Qt::AlignVCenter);
    }
    // Spare width goes after the last column.
    row->addStretch(1);
    return line;
}

// Made once by the view's constructor and kept in the stack, since nothing on it depends on the
// library's content.
QWidget* startScreen(ModelState& model)
{
    return new EmptyState(
        QStringLiteral("hammer"), OverviewView::tr("Start your books"),
        OverviewView::tr("Add your consignors and their terms, then a sale and its lots. Or bring in the spreadsheet "
                         "you use today."),
        {Buttons::standard(OverviewView::tr("New Consignor"), [&model] { ConsignorActions(model).newConsignor(); }),
         Buttons::prominent(OverviewView::tr("New Sale"), [&model] { SaleActions(model).newSale(); }),
         Buttons::standard(OverviewView::tr("Import Consignors…"),
                           [&model] { ImportExportActions(model).importConsignors(); })});
}

// The tasks from top to bottom: results, payments, unsold lots, catalogs, as the card's subtitle
// promises an order to work in. Payment rows are made outright, because make caps their number.
QWidget* needsYou(ModelState& model, const OverviewContent& content)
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
    // A list of sales can be long: its rows are made as they come into view.
    const auto taskList = [&model](const QList<TaskRow>& rows) {
        // The rows are copied into the closure: rebuild moves the content away after the page is
        // made, while LazyRows goes on calling this as the user scrolls.
        return new LazyRows(rows.size(), 8, [&model, rows](qsizetype i) { return new TaskRowView(rows[i], model); });
    };
    if (!content.resultTasks.isEmpty())
        column->addWidget(taskList(content.resultTasks));
    for (const TaskRow& row : content.paymentTasks)
        column->addWidget(new TaskRowView(row, model));
    if (content.moreConsignors > 0)
        column->addWidget(new StyledText(content.moreConsignorsText(), Style::font(Style::TextStyle::callout),
                                            Tone::secondary()));
    if (content.unsoldTask)
        column->addWidget(new TaskRowView(*content.unsoldTask, model));
    if (!content.catalogTasks.isEmpty())
        column->addWidget(taskList(content.catalogTasks));
    return box;
}

QWidget* salesGrid(ModelState& model, const OverviewContent& content)
{
    auto* box = new QWidget;
    if (content.sales.isEmpty()) {
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new StyledText(OverviewView::tr("No sales yet."), Style::font(Style::TextStyle::body),
                                         Tone::secondary()), 0, Qt::AlignVCenter);
        row->addWidget(Buttons::standard(OverviewView::tr("New Sale"), [&model] { SaleActions(model).newSale(); }), 0,
                       Qt::AlignVCenter);
        row->addStretch();
        return box;
    }
    auto* grid = new QVBoxLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    const QStringList headers{OverviewView::tr("Sale"),   OverviewView::tr("Date"),
                              OverviewView::tr("Lots"),   OverviewView::tr("Sold"),
                              OverviewView::tr("Hammer"), OverviewView::tr("Owed to consignors"),
                              OverviewView::tr("Status")};
    // Header and rows use the same widths, which keeps separate line widgets aligned as one grid.
    const GridColumns columns = gridColumns(headers, content.sales);
    const QFont caption = Style::font(Style::TextStyle::caption, QFont::DemiBold);
    QList<QWidget*> headerCells;
    for (const QString& text : headers) {
        auto* header = new StyledText(text, caption, Tone::secondary());
        header->setMaxLines(1);
        headerCells.append(header);
    }
    grid->addWidget(gridLine(headerCells, columns));
    grid->addWidget(new Divider);
    const QList<SaleGridRow> sales = content.sales;
    // Sales and columns are captured by value, as rows are still made after this function and the
    // caller's content are done.
    grid->addWidget(new LazyRows(sales.size(), 8, [&model, sales, columns](qsizetype i) {
        const SaleGridRow& sale = sales[i];
        const QFont body = Style::font(Style::TextStyle::body);
        auto* name = new LinkButton(sale.name, [&model, target = sale.target] { Navigation(model).open(target); });
        name->setFont(body);
        QList<QWidget*> cells{name};
        // Must keep the order of the headers and of the cells in gridColumns, or texts land in
        // columns measured for others.
        for (const QString& text : {sale.date, sale.lots, sale.sold, sale.hammer, sale.owed}) {
            auto* cell = new StyledText(text, body);
            cell->setMaxLines(1);
            cells.append(cell);
        }
        cells.append(new Chip(sale.status, std::nullopt, sale.statusTint));
        QWidget* line = gridLine(cells, columns);
        line->setFixedHeight(columns.rowHeight);
        return line;
    }));
    return box;
}

} // namespace

// MARK: view

OverviewView::OverviewView(ModelState& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    // The stack holds the start screen and the scroll area throughout; rebuild switches between
    // them and replaces only the page inside the scroll area.
    m_stack = new QStackedLayout(this);
    m_start = startScreen(model);
    m_start->setObjectName(QStringLiteral("startScreen"));
    m_stack->addWidget(m_start);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The page takes the viewport's width, so there is no sideways scrolling and its height alone
    // decides the scroll range.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setBackgroundRole(QPalette::Window);
    m_stack->addWidget(m_scroll);

    m_refresh = new ViewRefresh(this, [this] { rebuild(); });
    connect(&model, &ModelState::libraryChanged, m_refresh, &ViewRefresh::invalidate);
    connect(&model, &ModelState::settingsChanged, m_refresh, &ViewRefresh::invalidate);
}

void OverviewView::setClock(std::function<Instant()> now)
{
    // Replaces the model's time as the `now` of later rebuilds; an empty function goes back to the
    // model's. What is shown may depend on the time, hence the invalidation.
    m_now = std::move(now);
    m_refresh->invalidate();
}

void OverviewView::refresh() { m_refresh->flush(); }

void OverviewView::rebuild()
{
    // Counts runs, including those that find nothing changed and keep the page.
    ++m_rebuilds;
    OverviewContent content = OverviewContent::make(m_model.library(), m_model.settings(), m_model.locale(),
                                                    m_now ? m_now() : m_model.now());
    // The same figures need no new page: the reader keeps their place.
    if (content == m_shown)
        return;
    if (content.startScreen) {
        m_stack->setCurrentWidget(m_start);
        // An empty widget takes the old page's place; QScrollArea deletes the widget it held, and
        // the rows and handlers go with it.
        m_scroll->setWidget(new QWidget);
    } else {
        // Read before the page is replaced, as the new one changes the scroll bar's range and
        // value.
        const int position = m_scroll->verticalScrollBar()->value();
        m_scroll->setWidget(makePage(content));
        m_stack->setCurrentWidget(m_scroll);
        // Put back once the event loop runs, when the new page has had its layout. A position
        // beyond a page that has become shorter is limited by the scroll bar: 800 with a maximum
        // of 500 ends at 500. The timer is dropped if the scroll area goes first.
        QTimer::singleShot(0, m_scroll, [bar = m_scroll->verticalScrollBar(), position] { bar->setValue(position); });
    }
    // Worked out before the content is moved into m_shown, which leaves nothing reliable to read
    // in it.
    const QString title = content.startScreen ? QString() : tr("Overview");
    m_shown = std::move(content);
    if (title != m_title) {
        // Stored before the signal, so that a receiver asking for the title gets the new one.
        m_title = title;
        emit titleChanged();
    }
}

// Builds a whole new page and hands it to the caller; the scroll area then owns it. Nothing in it
// is updated later: a change in content leads to another page.
QWidget* OverviewView::makePage(const OverviewContent& content)
{
    auto* page = new ScrollPage;
    page->setAutoFillBackground(false);
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(0);
    auto* columnBox = new QWidget;
    // Keeps lines readable in a wide window. In one of 1400 the margins leave 1360, the column
    // takes 1100 and the stretch after it the other 260.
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
    // A figure without a target passes an empty function, so its card has nothing to open.
    for (const SummaryFigure& figure : content.figures)
        grid->addWidget(new SummaryCard(figure.title, figure.value, figure.symbol, figure.tint, std::nullopt,
                                        figure.target ? std::function<void()>([this, target = *figure.target] {
                                            Navigation(m_model).open(target);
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
