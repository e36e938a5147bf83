/*
 * Shows one lot's result as form rows and writes the user's edits back by two routes: the status
 * through SaleActions, the hammer and the unsold decision through field bindings. The rows are
 * built once in the constructor; showLot() then fills, shows or hides them. It has lineOf() settle
 * the lot and takes the under-reserve note, the breakdown and the unsold rows from that line. The
 * combo boxes listen to activated, which Qt emits for a user's choice and not for an index set in
 * code, so showing a lot doesn't write through them.
 */
#include "Quillmarsh/lots/LotResultSection.h"

#include "Quillmarsh/lots/LotFieldBinding.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/ResultChip.h"
#include "Quillmarsh/shell/StyledText.h"

#include "QuillmarshKit/ledger/Money.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {

ResultChip::Wording wordingOf(const ModelState& model)
{
    // Labels::label is overloaded, also taking statuses, charge kinds and unsold actions, so the
    // cast picks the one for an Outcome.
    return {static_cast<QString (*)(const Outcome&)>(&Labels::label), model.currency(), model.locale()};
}

// Made hidden and without a parent; the form adopts the caption when its row is added, and
// showLot() decides whether it is seen.
StyledText* caption(Tone tone)
{
    auto* text = new StyledText(QString(), Style::font(Style::TextStyle::caption), tone);
    text->hide();
    return text;
}

} // namespace

// Members are initialized in the order the class declares them, so m_breakdownBox has to stay
// declared before m_breakdownGrid, which is installed on it.
LotResultSection::LotResultSection(ModelState& model, const QUuid& lotID, QWidget* parent)
    : QGroupBox(tr("Result"), parent)
    , m_model(model)
    , m_lotID(lotID)
    , m_rows(new QFormLayout(this))
    , m_status(new QComboBox)
    , m_priceLabel(new QLabel)
    , m_price(new MoneyField(tr("Hammer price")))
    , m_chip(new ResultChip(Lot(), wordingOf(model)))
    , m_underReserve(caption(Tone::of(Palette::amber())))
    , m_breakdownBox(new QWidget)
    , m_breakdownGrid(new QGridLayout(m_breakdownBox))
    , m_unsold(new QComboBox)
    , m_relistedAs(caption(Tone::secondary()))
    , m_relistedFrom(caption(Tone::secondary()))
{
    m_rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_rows->setRowWrapPolicy(QFormLayout::DontWrapRows);

    m_status->setAccessibleName(tr("Result"));
    // Items follow allCases order, so an item's index is also the status's position there. The
    // handler below and showLot() both rely on that.
    for (const LotStatus status : allCases<LotStatus>())
        m_status->addItem(Labels::label(status));
    // Only a choice is recorded: showing the lot's status never is.
    connect(m_status, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < int(allCases<LotStatus>().size()))
            record(allCases<LotStatus>()[std::size_t(index)]);
    });
    m_rows->addRow(tr("Result"), m_status);

    m_priceLabel->setBuddy(m_price);
    m_rows->addRow(m_priceLabel, m_price);
    const LotFieldBinding<std::optional<Decimal>> hammer(model, lotID, &Lot::hammer, std::nullopt);
    // Stored to the cent, as every other way of entering a result stores
    // it; the field keeps what was typed until it is left.
    connect(m_price, &MoneyField::valueEdited, this, [hammer](const std::optional<Decimal>& typed) {
        // An emptied field stores no hammer at all, which is not the same as a hammer of 0.
        hammer.write(typed ? std::optional(Money::round(*typed)) : std::nullopt);
    });

    auto* chipRow = new QWidget;
    auto* chipLayout = new QHBoxLayout(chipRow);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->addWidget(m_chip);
    // Keeps the chip at its own width; the form would otherwise stretch it over the whole field
    // column.
    chipLayout->addStretch();
    m_rows->addRow(tr("Means"), chipRow);

    m_underReserve->setText(tr("The high bid was under the reserve, so the lot didn’t sell."));
    m_rows->addRow(m_underReserve);

    m_breakdownGrid->setContentsMargins(0, 4, 0, 4);
    m_breakdownGrid->setHorizontalSpacing(8);
    m_breakdownGrid->setVerticalSpacing(4);
    // Column 1 stays empty and takes the spare width, which pushes the labels in column 0 and the
    // amounts in column 2 apart.
    m_breakdownGrid->setColumnStretch(1, 1);
    m_rows->addRow(m_breakdownBox);

    m_unsold->setAccessibleName(tr("Unsold lot"));
    const LotFieldBinding<UnsoldAction> unsold(model, lotID, &Lot::unsoldAction, UnsoldAction::undecided);
    // The index counts in m_unsoldChoices, not in allCases, since "relisted" may be left out. The
    // list is read through `this` when the user chooses, so it matches the items shown at that
    // moment.
    connect(m_unsold, &QComboBox::activated, this, [this, unsold](int index) {
        if (index >= 0 && index < m_unsoldChoices.size())
            unsold.write(m_unsoldChoices[index]);
    });
    m_rows->addRow(tr("Unsold lot"), m_unsold);
    // The null label leaves the label column empty, so this caption sits under the combo box,
    // while the next one spans both columns.
    m_rows->addRow(static_cast<QWidget*>(nullptr), m_relistedAs);
    m_rows->addRow(m_relistedFrom);
}

void LotResultSection::record(LotStatus status)
{
    // One "Record Result" step of the model's own, with the hammer the lot
    // holds now; choosing the status it has records nothing.
    const Lot* lot = m_model.library().lot(m_lotID);
    SaleActions(m_model).recordLotResult(m_lotID, status, lot ? lot->hammer : std::nullopt);
}

LotLine LotResultSection::lineOf(const Lot& lot, const Library& library)
{
    const Consignor* consignor = library.consignor(lot.consignorID);
    const Sale* sale = library.sale(lot.saleID);
    // Without a sale the premium rate is 0.
    return Engine::lotLine(lot, consignor ? consignor->terms : library.defaultTerms,
                           sale ? sale->premiumRate : Decimal(0));
}

// Charges are held as positive amounts and shown negated. With proceeds of 500, charges of 50 and
// 10 and a premium of 100, the rows read 500, -50, -10, nets 440, then 100. The premium is no part
// of the net.
QList<BreakdownRow> LotResultSection::breakdown(const LotLine& line, const QString& currency, const QLocale& locale)
{
    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };
    QList<BreakdownRow> rows;
    // A lot that brought nothing has no hammer row but still gets the net row: a single charge of
    // 10 then gives a net of -10.
    if (line.proceeds > Decimal(0))
        rows.append({tr("Hammer"), money(line.proceeds)});
    for (const Charge& charge : line.charges) {
        // A charge of kind `other` goes by its own label when it has one; in all other cases the
        // kind names it.
        const QString label = charge.kind == ChargeKind::other && !charge.label.isEmpty() ? charge.label
                                                                                          : Labels::label(charge.kind);
        rows.append({label, money(-charge.amount)});
    }
    rows.append({tr("Consignor nets"), money(line.proceeds - line.totalCharges()), BreakdownRow::Kind::net});
    if (line.premium > Decimal(0))
        rows.append({tr("Buyer’s premium (paid by the buyer)"), money(line.premium), BreakdownRow::Kind::premium});
    return rows;
}

QString LotResultSection::relistText(const std::optional<QUuid>& link, bool to, const Library& library)
{
    const Lot* linked = library.lot(link);
    const Sale* sale = linked ? library.sale(linked->saleID) : nullptr;
    // The sentence names both the lot and the sale, so with either one missing the text is empty,
    // and showLot() hides the row for it.
    if (!sale)
        return {};
    // Both values go into one arg() call, so a "%2" that happens to stand in a lot number isn't
    // filled in as a placeholder.
    return to ? tr("Relisted as lot %1 in %2.").arg(linked->lotNumber, sale->name)
              : tr("Relisted from lot %1 in %2.").arg(linked->lotNumber, sale->name);
}

void LotResultSection::showLot(const Lot& lot, const Library& library)
{
    const auto statuses = allCases<LotStatus>();
    m_status->setCurrentIndex(int(std::find(statuses.begin(), statuses.end(), lot.status) - statuses.begin()));

    // Sold and bought-back lots have a hammer price, and a passed lot may have a high bid; both
    // are kept in lot.hammer, and only the label differs. Any other status hides the row, though
    // the field is still loaded so it is current when the row returns.
    const bool sold = lot.status == LotStatus::sold || lot.status == LotStatus::boughtBack;
    m_rows->setRowVisible(m_price, sold || lot.status == LotStatus::passed);
    m_priceLabel->setText(sold ? tr("Hammer price") : tr("High bid (if any)"));
    m_price->setValue(lot.hammer);

    // Renewed on each call, as the currency and the locale may have changed since the chip was
    // made.
    m_chip->setWording(wordingOf(m_model));
    m_chip->setLot(lot);

    // From here on the rows follow the outcome in the settled line, not the stored status that the
    // price row goes by.
    const LotLine line = lineOf(lot, library);
    m_rows->setRowVisible(m_underReserve,
                          line.outcome.kind == Outcome::Kind::passed && line.outcome.belowReserve);
    showBreakdown(breakdown(line, m_model.currency(), m_model.locale()));

    const bool unsold = line.outcome.isUnsold();
    showUnsoldChoices(lot);
    m_rows->setRowVisible(m_unsold, unsold);
    const QString relistedAs = relistText(lot.relistedTo, true, library);
    m_relistedAs->setText(relistedAs);
    // The link onward counts only while the lot is unsold. The link back, below, shows whatever
    // the outcome, as it tells where the lot came from.
    m_rows->setRowVisible(m_relistedAs, unsold && !relistedAs.isEmpty());
    const QString relistedFrom = relistText(lot.relistedFrom, false, library);
    m_relistedFrom->setText(relistedFrom);
    m_rows->setRowVisible(m_relistedFrom, !relistedFrom.isEmpty());
}

void LotResultSection::showUnsoldChoices(const Lot& lot)
{
    // "Relisted" only for a lot that was: relisting is done elsewhere.
    QList<UnsoldAction> choices;
    for (const UnsoldAction action : allCases<UnsoldAction>())
        if (action != UnsoldAction::relisted || lot.relistedTo)
            choices << action;
    if (choices != m_unsoldChoices) {
        // Stored together with the items, so that an index in the combo box always finds its
        // action in this list.
        m_unsoldChoices = choices;
        m_unsold->clear();
        for (const UnsoldAction action : choices)
            m_unsold->addItem(Labels::label(action));
    }
    // A stored decision with no choice shows blank and stays stored.
    m_unsold->setCurrentIndex(int(m_unsoldChoices.indexOf(lot.unsoldAction)));
}

void LotResultSection::showBreakdown(const QList<BreakdownRow>& rows)
{
    // Equal rows keep their widgets, so a refresh that changes nothing here rebuilds nothing.
    if (rows == m_breakdown)
        return;
    m_breakdown = rows;
    // takeAt() only detaches the layout item; the widget it holds and the item itself have to be
    // deleted separately.
    while (QLayoutItem* item = m_breakdownGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Counts grid rows, not breakdown rows, because the divider takes one of its own. A hammer and
    // two charges fill 0 to 2, the divider is 3, the net 4 and the premium 5.
    int row = 0;
    for (const BreakdownRow& line : rows) {
        if (line.kind == BreakdownRow::Kind::net) {
            auto* divider = new QFrame;
            divider->setFrameShape(QFrame::HLine);
            divider->setFrameShadow(QFrame::Plain);
            divider->setForegroundRole(QPalette::Mid);
            m_breakdownGrid->addWidget(divider, row++, 0, 1, 3);
        }
        const QFont font = Style::font(Style::TextStyle::callout, line.kind == BreakdownRow::Kind::net
                                                                      ? std::optional(QFont::DemiBold)
                                                                      : std::nullopt);
        const Tone tone = line.kind == BreakdownRow::Kind::premium ? Tone::secondary() : Tone::primary();
        auto* label = new StyledText(line.label, font, tone);
        auto* amount = new StyledText(line.amount, font, tone);
        amount->setAlignment(Qt::AlignTrailing);
        m_breakdownGrid->addWidget(label, row, 0);
        m_breakdownGrid->addWidget(amount, row, 2);
        ++row;
    }
}
