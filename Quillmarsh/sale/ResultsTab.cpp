/*
 * Lays out one sale's results page: toolbar, summary cards, a quick-entry card, and a stack that
 * holds either the table or an empty state. An entry runs from the row's fields through record(),
 * which has SaleActions write the result by lot number and then confirms it and empties the row.
 * Refusals go to the model as its problem, and the model's signal that the problem is gone brings
 * the focus back to the lot number. Changes to lots reach refresh() through m_refresh, and
 * refresh() decides which page of the stack is shown. statusChosen() and syncRecord() keep the
 * hammer field and the Record button in step with what is typed.
 */
#include "Quillmarsh/sale/ResultsTab.h"

#include "Quillmarsh/lots/LotListToolbar.h"
#include "Quillmarsh/lots/LotSearchField.h"
#include "Quillmarsh/model/ImportExportActions.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/sale/ResultsSummary.h"
#include "Quillmarsh/sale/ResultsTable.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/Card.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/Fields.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The results quick entry offers; "no result" is the table's alone.
constexpr LotStatus entryStatuses[] = {LotStatus::sold, LotStatus::passed, LotStatus::boughtBack,
                                       LotStatus::withdrawn};

} // namespace

// The order matters: buildToolbar() makes the toolbar that is then added to the layout,
// buildQuickEntry() makes the row's fields while the card is being constructed, and refresh()
// comes last because it needs both m_content and m_table.
ResultsTab::ResultsTab(ModelState& model, const QUuid& saleID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_saleID(saleID)
{
    setObjectName(QStringLiteral("resultsTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolbar();
    layout->addWidget(m_toolbar);

    auto* stack = new QVBoxLayout;
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(12);
    layout->addLayout(stack, 1);

    m_summary = new ResultsSummaryStrip(model, saleID);
    stack->addWidget(m_summary);
    m_quickEntry = new Card(tr("Quick entry"), QStringLiteral("keyboard"),
                            tr("Type the lot number and the hammer price, then press Return."), buildQuickEntry());
    m_quickEntry->setObjectName(QStringLiteral("quickEntry"));
    // Return anywhere in the card records, as a default button would; the
    // fields and the closed picker pass it on, the open picker keeps it.
    m_quickEntry->installEventFilter(this);
    stack->addWidget(m_quickEntry);

    m_content = new QStackedWidget;
    // The source takes the locale from the model at each call, so lots are listed by the locale in
    // force then, not the one at construction.
    m_table = new ResultsTable(model, saleID,
                               [this](const Library& library) { return library.lotsInSale(m_saleID, m_model.locale()); });
    // Search text set before this tab was built brings no signal, so it is applied here once; the
    // connection below covers later changes.
    m_table->setSearch(model.lotSearch());
    Fields::fillHeight(m_table, 160);
    m_content->addWidget(m_table);
    Fields::fillHeight(m_content, 160);
    stack->addWidget(m_content, 1);

    connect(&model, &ModelState::lotSearchChanged, this, [this] { m_table->setSearch(m_model.lotSearch()); });
    // Setting a problem leaves the focus alone, as a problem is then present. When it goes away
    // the focus moves only if m_alertOpen says the refusal came from this tab, so closing some
    // other alert does not pull the focus here.
    connect(&model, &ModelState::problemChanged, this, [this] {
        if (m_alertOpen && !m_model.problem()) {
            m_alertOpen = false;
            focusNumber();
            // Selected, so the correction replaces the refused number.
            m_number->selectAll();
        }
    });
    // Made before the subscription below, whose callback uses it. The direct refresh() after that
    // gives the stack its right page from the start, without waiting for a change.
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(model, {.lots = true}, this, [this] { m_refresh->invalidate(); });
    refresh();
}

void ResultsTab::buildToolbar()
{
    m_toolbar = new LotListToolbar(m_model, QStringLiteral("resultsToolbar"));

    m_importResults = m_toolbar->addAction(Symbols::toolIcon(QStringLiteral("square.and.arrow.down"), this),
                                           tr("Import Results…"), this,
                                           [this] { ImportExportActions(m_model).startResultsImport(m_saleID); });
    m_importResults->setObjectName(QStringLiteral("importResults"));
    m_importResults->setToolTip(tr("Read results from your bidding platform’s CSV, matched by lot number"));

    m_toolbar->addSearch();
    m_search = m_toolbar->search();
}

QWidget* ResultsTab::buildQuickEntry()
{
    auto* row = new QWidget;
    auto* items = new QHBoxLayout(row);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(10);

    m_number = new QLineEdit;
    m_number->setObjectName(QStringLiteral("lotNumber"));
    m_number->setPlaceholderText(tr("Lot"));
    m_number->setAccessibleName(tr("Lot"));
    m_number->setFixedWidth(90);
    // textChanged also comes for text set by code, so when record() empties the field the Record
    // button goes off again.
    connect(m_number, &QLineEdit::textChanged, this, &ResultsTab::syncRecord);
    items->addWidget(m_number, 0, Qt::AlignVCenter);

    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("result"));
    m_status->setAccessibleName(tr("Result"));
    // The status travels as the item's int data, which chosenStatus() casts back. Filled before
    // the signal is connected: the first item added moves the current index from -1 to 0, which
    // would otherwise run statusChosen() while m_hammer and m_record are still null.
    for (const LotStatus status : entryStatuses)
        m_status->addItem(Labels::label(status), int(status));
    m_status->setFixedWidth(140);
    // The row's own state: nothing is written until Record.
    connect(m_status, &QComboBox::currentIndexChanged, this, &ResultsTab::statusChosen);
    items->addWidget(m_status, 0, Qt::AlignVCenter);

    m_hammer = new MoneyField(tr("Hammer price"));
    m_hammer->setObjectName(QStringLiteral("hammer"));
    m_hammer->setLocale(m_model.locale());
    m_hammer->setFixedWidth(150);
    connect(m_hammer, &QLineEdit::textChanged, this, &ResultsTab::syncRecord);
    items->addWidget(m_hammer, 0, Qt::AlignVCenter);

    m_record = Buttons::prominent(tr("Record"), [this] { record(); });
    m_record->setObjectName(QStringLiteral("record"));
    items->addWidget(m_record, 0, Qt::AlignVCenter);

    m_last = new StyledText(QString(), Style::font(Style::TextStyle::callout), Tone::of(Palette::green()));
    m_last->setObjectName(QStringLiteral("lastRecorded"));
    m_last->setMaxLines(1);
    m_last->hide();
    items->addWidget(m_last, 1, Qt::AlignVCenter);
    items->addStretch(0);

    // Run by hand once the row is complete, since it touches both m_hammer and m_record; it sets
    // the first placeholder and leaves Record disabled while no number is typed.
    statusChosen();
    return row;
}

LotStatus ResultsTab::chosenStatus() const { return LotStatus(m_status->currentData().toInt()); }

// Ends in syncRecord() because an unreadable price counts only while the hammer field is enabled:
// with such a price typed, a change to withdrawn makes Record available again, and a change back
// blocks it.
void ResultsTab::statusChosen()
{
    const LotStatus status = chosenStatus();
    m_hammer->setPlaceholderText(status == LotStatus::passed ? tr("High bid (optional)") : tr("Hammer price"));
    m_hammer->setEnabled(status != LotStatus::withdrawn);
    syncRecord();
}

void ResultsTab::syncRecord()
{
    // A price the field cannot read would record the amount it had before.
    const bool unreadable = m_hammer->isEnabled() && m_hammer->isInvalid();
    // Spaces and tabs around the number do not count: " 12 " enables Record, a field of blanks
    // does not.
    m_record->setEnabled(!Text::trimSpacesAndTabs(m_number->text()).isEmpty() && !unreadable);
}

// Asks isHidden(), not isVisible(): the label counts as hidden only until record() shows it, so
// the text can still be read while the tab itself is off screen.
QString ResultsTab::lastRecorded() const { return m_last->isHidden() ? QString() : m_last->text(); }

// Works through its checks before anything is written: a blank number returns silently, a missing
// price or an unknown lot ends in refused(), and only a recorded result empties the row. The blank
// check repeats syncRecord()'s because this method is public and can be called without the button.
void ResultsTab::record()
{
    const QString typed = Text::trimSpacesAndTabs(m_number->text()).toString();
    if (typed.isEmpty())
        return;
    const LotStatus status = chosenStatus();
    const std::optional<Decimal> hammer = m_hammer->value();
    // An empty price counts as 0, so sold and bought back need an amount above zero: no price or 0
    // is refused, 150 goes on. A passed lot may go without, its price being an optional high bid.
    if ((status == LotStatus::sold || status == LotStatus::boughtBack) && !(hammer.value_or(Decimal(0)) > Decimal(0))) {
        refused(tr("Enter the hammer price for lot %1.").arg(typed));
        return;
    }

    // One "Record Result" step of the model's own; the same result twice adds none.
    const std::optional<Lot> lot = SaleActions(m_model).recordResultByNumber(m_saleID, typed, status, hammer);
    if (!lot) {
        refused(tr("No lot numbered “%1” in this sale.").arg(typed));
        return;
    }

    // The confirmation is worded from the lot that came back, not from the fields, so it shows the
    // number as stored. The kind of outcome, not the picker's choice, decides whether an amount
    // follows.
    const Outcome outcome = Engine::outcome(*lot);
    const QString label = Labels::label(outcome);
    const bool withAmount = outcome.kind == Outcome::Kind::sold || outcome.kind == Outcome::Kind::boughtBack;
    m_last->setText(withAmount ? tr("Lot %1: %2 %3")
                                     .arg(lot->lotNumber, label,
                                          Money::format(outcome.hammer, m_model.currency(), m_model.locale()))
                               : tr("Lot %1: %2").arg(lot->lotNumber, label));
    m_last->show();

    // Emptied anew rather than cleared: an undo in the field then has
    // nothing of the recorded lot to bring back, and reaches the window's.
    m_number->setText(QString());
    m_hammer->reset();
    // Back to sold, the first of entryStatuses. If the last result was another, this runs
    // statusChosen(), which also enables the hammer field again after a withdrawn lot.
    m_status->setCurrentIndex(0);
    focusNumber();
}

void ResultsTab::refused(const QString& problem)
{
    // The fields keep what was typed, so it can be put right.
    m_alertOpen = true;
    // The flag above is set first, so it already stands whenever the model reports that this
    // problem is gone. The focus goes to the number now and once more when the problem is cleared.
    m_model.setProblem(problem);
    focusNumber();
}

void ResultsTab::focusNumber() { m_number->setFocus(Qt::OtherFocusReason); }

// Sees the key presses that reach the card itself, those its children did not accept. The keypad
// modifier is masked out because the keypad's Enter carries it; Return with Shift, Control or
// another modifier is left to the normal handling.
bool ResultsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_quickEntry && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A disabled default button does not answer Return either.
            if (m_record->isEnabled())
                record();
            // Consumed even when Record is disabled, so Return does not travel on to the widgets
            // around the card.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ResultsTab::showEvent(QShowEvent* event)
{
    // The timer is tied to this tab, so the call is dropped if the tab is destroyed before the
    // event loop gets to it.
    QWidget::showEvent(event);
    // Once the tab is on screen and the window can hand out the focus.
    QTimer::singleShot(0, this, [this] { focusNumber(); });
}

// MARK: content

void ResultsTab::refresh()
{
    // Looks through the whole library, whatever the search says, and stops at the sale's first
    // lot. A search without matches therefore keeps the table instead of claiming that the sale
    // has no lots.
    bool saleHasLots = false;
    for (const Lot& lot : m_model.library().lots)
        if (lot.saleID == m_saleID) {
            saleHasLots = true;
            break;
        }
    if (saleHasLots) {
        m_content->setCurrentWidget(m_table);
        if (m_empty) {
            // removeWidget() takes the page out of the stack without deleting it, hence
            // deleteLater(). The pointer is cleared at once, so that the next time the sale runs
            // out of lots a new page is built.
            m_content->removeWidget(m_empty);
            m_empty->deleteLater();
            m_empty = nullptr;
        }
        return;
    }
    // The page is already up, and further changes that leave the sale without lots must not stack
    // a second one.
    if (m_empty)
        return;
    m_empty = new EmptyState(QStringLiteral("list.number"), tr("No lots to record"), tr("Add lots in the Catalog first."),
                             {Buttons::standard(tr("Go to Catalog"), [this] {
                                 if (m_model.saleTab() != SaleTab::catalog)
                                     m_model.setSaleTab(SaleTab::catalog);
                             })});
    m_empty->setObjectName(QStringLiteral("noLotsToRecord"));
    m_content->addWidget(m_empty);
    m_content->setCurrentWidget(m_empty);
}

// While the table is current this gives null, whether or not m_empty is set.
EmptyState* ResultsTab::emptyState() const { return m_content->currentWidget() == m_empty ? m_empty : nullptr; }
