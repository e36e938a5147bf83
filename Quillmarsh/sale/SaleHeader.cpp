/*
 * Turns one sale of the library into a snapshot of field values and chips, and keeps the header's
 * controls matched to it. Data runs in a loop: a user's edit goes through write() into the sale,
 * the model's change report invalidates m_refresh, and refresh() makes a new snapshot and touches
 * the controls that differ. m_updating is raised while refresh() fills the controls, so that a
 * date set by code is not written back as an edit. m_shown holds the last snapshot, against which
 * the next one's chips are compared.
 */
#include "Quillmarsh/sale/SaleHeader.h"

#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/PercentField.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Statements.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// Works from its arguments alone, so refresh() can make a snapshot at any time and compare it with
// the last. The summary is asked for even when no sale has the id, so there are chips in that case
// too.
SaleHeaderContent SaleHeaderContent::make(const Library& library, const QUuid& saleID, const QString& currency,
                                          const QLocale& locale, Instant now)
{
    SaleHeaderContent content;
    if (const Sale* sale = library.sale(saleID)) {
        content.name = sale->name;
        content.status = sale->status;
        content.date = sale->date;
        content.venue = sale->venue;
        content.premiumRate = sale->premiumRate;
    } else {
        content.date = now;
    }

    // The order of the chips matters, since showChips() matches them to the row by position. When
    // the pending chip appears, the third chip changes from the hammer total to the pending count
    // and the ones after it move along by one.
    const SaleSummary summary = library.summary(saleID);
    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };
    content.chips << HeaderChip{SaleHeader::tr("%n lots", nullptr, int(summary.lotCount)), QStringLiteral("number"),
                                Style::secondary()}
                  << HeaderChip{SaleHeader::tr("%n sold", nullptr, int(summary.soldCount)),
                                QStringLiteral("checkmark.circle"), Palette::green()};
    if (summary.pendingCount >= 1)
        content.chips << HeaderChip{SaleHeader::tr("%n without a result", nullptr, int(summary.pendingCount)),
                                    QStringLiteral("clock"), Palette::amber()};
    content.chips << HeaderChip{SaleHeader::tr("Hammer %1").arg(money(summary.hammerTotal)), QStringLiteral("hammer"),
                                Palette::blue()};
    // Shown once at least one lot has a result: with 5 lots, 5 pending leaves the chip out and 4
    // pending brings it in. A sale without lots compares 0 with 0 and has no such chip.
    if (summary.pendingCount < summary.lotCount) {
        // What the house owes: consignors who owe it take nothing away.
        QList<Decimal> owed;
        // Balances of 300, -50 and 120 give 420 here, not 370.
        for (const Statement& statement : library.statementsForSale(saleID, locale))
            if (const Decimal balance = statement.balance(); balance > Decimal(0))
                owed.append(balance);
        content.chips << HeaderChip{SaleHeader::tr("Owed to consignors %1").arg(money(Money::sum(owed))),
                                    QStringLiteral("banknote"), Palette::blue()};
    }
    return content;
}

// Builds all the controls before the first refresh(), which uses each of them without a null
// check.
SaleHeader::SaleHeader(ModelState& model, const QUuid& saleID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_saleID(saleID)
{
    setObjectName(QStringLiteral("saleHeader"));
    // Made before the fields, because their editingFinished connections below need it as the
    // receiver.
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    // A target set while the header is hidden is left untaken, and showEvent() asks for it later.
    connect(&model, &ModelState::typingTargetChanged, this, [this] {
        if (isVisible())
            takeTyping();
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(10);

    auto* first = new QHBoxLayout;
    first->setSpacing(12);
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("saleName"));
    m_name->setFrame(false);
    m_name->setPlaceholderText(tr("Sale name"));
    m_name->setAccessibleName(tr("Sale name"));
    m_name->setFont(Style::font(Style::TextStyle::title2, QFont::DemiBold));
    // textEdited comes from the user's typing and not from setText(), so filling the field in
    // refresh() writes nothing back.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { write([&](Sale& s) { s.name = text; }); });
    // Leaving the field shows what is stored, should the sale have changed meanwhile.
    connect(m_name, &QLineEdit::editingFinished, m_refresh, &ViewRefresh::invalidate);
    first->addWidget(m_name, 1);

    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("saleStatus"));
    m_status->setAccessibleName(tr("Status"));
    for (const Sale::Status status : allCases<Sale::Status>())
        m_status->addItem(Labels::label(status), int(status));
    m_status->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated, unlike currentIndexChanged, is sent only for a choice by the user, so refresh()
    // can set the index without a guard.
    connect(m_status, &QComboBox::activated, this, [this](int index) {
        const auto status = Sale::Status(m_status->itemData(index).toInt());
        write([&](Sale& s) { s.status = status; });
    });
    first->addWidget(new StyledText(tr("Status")), 0, Qt::AlignVCenter);
    first->addWidget(m_status, 0, Qt::AlignVCenter);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(16);
    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(6);
    m_date = new QDateEdit;
    m_date->setObjectName(QStringLiteral("saleDate"));
    m_date->setAccessibleName(tr("Date"));
    m_date->setCalendarPopup(true);
    // The locale's short form, with the whole year.
    QString dateFormat = m_model.locale().dateFormat(QLocale::ShortFormat);
    // "dd/MM/yy" becomes "dd/MM/yyyy". Without the check, a format that has "yyyy" already would
    // have each "yy" doubled and end up with eight letters.
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    m_date->setDisplayFormat(dateFormat);
    m_date->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // dateChanged is also sent when refresh() calls setDate(), which is why this handler needs
    // m_updating where the text fields do not.
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!m_updating)
            writeDate(date);
    });
    connect(m_date, &QDateEdit::editingFinished, m_refresh, &ViewRefresh::invalidate);
    dateRow->addWidget(new StyledText(tr("Date")), 0, Qt::AlignVCenter);
    dateRow->addWidget(m_date, 0, Qt::AlignVCenter);
    second->addLayout(dateRow);

    m_venue = new QLineEdit;
    m_venue->setObjectName(QStringLiteral("saleVenue"));
    m_venue->setPlaceholderText(tr("Venue or platform"));
    m_venue->setAccessibleName(tr("Venue or platform"));
    m_venue->setMaximumWidth(220);
    connect(m_venue, &QLineEdit::textEdited, this,
            [this](const QString& text) { write([&](Sale& s) { s.venue = text; }); });
    connect(m_venue, &QLineEdit::editingFinished, m_refresh, &ViewRefresh::invalidate);
    second->addWidget(m_venue, 1);

    auto* premiumRow = new QHBoxLayout;
    premiumRow->setSpacing(6);
    m_premium = new PercentField(tr("Buyer’s premium"));
    m_premium->setObjectName(QStringLiteral("salePremium"));
    m_premium->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_premium->setToolTip(tr("Paid by buyers. Shown separately; never part of a consignor’s statement."));
    m_premium->field()->setToolTip(m_premium->toolTip());
    connect(m_premium, &PercentField::valueEdited, this,
            [this](const Decimal& rate) { write([&](Sale& s) { s.premiumRate = rate; }); });
    premiumRow->addWidget(new StyledText(m_premium->title()), 0, Qt::AlignVCenter);
    premiumRow->addWidget(m_premium, 0, Qt::AlignVCenter);
    second->addLayout(premiumRow);
    second->addStretch();
    column->addLayout(second);

    m_chipRow = new QWidget;
    m_chipRow->setObjectName(QStringLiteral("saleChips"));
    m_chips = new QHBoxLayout(m_chipRow);
    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chips->setSpacing(8);
    // Chips are inserted in front of this stretch, which keeps them together at the leading edge.
    m_chips->addStretch();
    column->addWidget(m_chipRow);

    // The chips read lots, consignors' terms, payments, the defaults and the currency.
    whenChanged(model, {.house = true, .consignors = true, .sales = true, .lots = true, .payments = true}, this,
                [this] { m_refresh->invalidate(); });
    // Called directly, so the controls and shown() are filled by the time the constructor returns.
    refresh();
}

// The one way from the controls into the sale. The callers' lambdas capture their values by
// reference, so the edit must run before this call returns and must not be kept.
void SaleHeader::write(const std::function<void(Sale&)>& edit) { SaleActions(m_model).updateSale(m_saleID, edit); }

// Works in local time because refresh() shows the local day. A sale stored as 19:30 local time on
// 3 May and moved to 10 May stays at 19:30 local time.
void SaleHeader::writeDate(const QDate& date)
{
    // The date changes; the stored time of day stays.
    const Sale* sale = m_model.library().sale(m_saleID);
    if (!sale || !date.isValid())
        return;
    QDateTime moment = sale->date.toDateTime().toLocalTime();
    moment.setDate(date);
    // Worked out before the edit starts, so the lambda does not read through the `sale` pointer
    // while the sale is being changed.
    const Instant chosen = Instant::fromDateTime(moment);
    write([&](Sale& s) { s.date = chosen; });
}

// Picks up a typing target that was set before the header came on screen.
void SaleHeader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    takeTyping();
}

void SaleHeader::takeTyping()
{
    // A sale just made: what the user types next is its name.
    if (m_model.takeTypingTarget(m_saleID)) {
        m_name->setFocus(Qt::OtherFocusReason);
        // With the whole name selected, the first key typed replaces it.
        m_name->selectAll();
    }
}

// Compares the controls themselves, not m_shown, with the new content, since the user may have
// changed them since the last pass.
void SaleHeader::refresh()
{
    const SaleHeaderContent content =
        SaleHeaderContent::make(m_model.library(), m_saleID, m_model.currency(), m_model.locale(), m_model.now());
    // Reads the flag and clears it in one step, so just the first pass sees true.
    const bool first = std::exchange(m_first, false);

    // Each control is set only when it shows something else, so the cursor
    // and selection of a field stay put.
    m_updating = true;
    if (!m_name->hasFocus() && m_name->text() != content.name)
        m_name->setText(content.name);
    // Finds the entry by the status stored as its data, so the order of the list does not matter.
    if (const int index = m_status->findData(int(content.status)); index != m_status->currentIndex())
        m_status->setCurrentIndex(index);
    // The same conversion to local time as in writeDate(), so the day shown is the day an edit
    // starts from.
    const QDate date = content.date.toDateTime().toLocalTime().date();
    if (!m_date->hasFocus() && m_date->date() != date)
        m_date->setDate(date);
    if (!m_venue->hasFocus() && m_venue->text() != content.venue)
        m_venue->setText(content.venue);
    // The first pass sets the rate even if it equals the value the new field reports.
    if (first || content.premiumRate != m_premium->value())
        m_premium->setValue(content.premiumRate);
    m_updating = false;

    if (first || content.chips != m_shown.chips)
        showChips(content.chips);
    // Replaced last, because the comparison of the chips above needs the previous snapshot.
    m_shown = content;
}

// Relies on the child order being the row order. That holds because chips are added and removed at
// the end of the row only.
void SaleHeader::showChips(const QList<HeaderChip>& chips)
{
    // Kept chips are relabelled in place; only a chip that comes or goes
    // changes the row.
    QList<Chip*> shown = m_chipRow->findChildren<Chip*>(Qt::FindDirectChildrenOnly);
    // Going from 5 chips to 4 deletes the last one, and the loop below relabels the other four.
    // Deleting a widget also takes it out of its layout.
    while (shown.size() > chips.size())
        delete shown.takeLast();
    for (qsizetype i = 0; i < chips.size(); ++i) {
        const HeaderChip& chip = chips[i];
        if (i < shown.size()) {
            shown[i]->setText(chip.text);
            shown[i]->setSymbol(chip.symbol);
            shown[i]->setTint(chip.tint);
        } else {
            // Reached only past the kept chips, so i is the place right before the trailing
            // stretch.
            m_chips->insertWidget(int(i), new Chip(chip.text, chip.symbol, chip.tint));
        }
    }
}
