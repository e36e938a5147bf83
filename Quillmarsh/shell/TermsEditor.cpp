/*
 * Builds a form for contract terms and keeps it in step with the terms behind it. User input goes
 * through edit(), which reads the terms, changes a copy, writes it back if it differs and then
 * calls refresh(). refresh() goes the other way, from the terms into the controls, and also runs
 * when the library changes elsewhere. All sections must be built before the first refresh(),
 * because it touches controls in each of them. The example table and the tier rules are computed
 * from the terms alone, without reading the controls.
 */
#include "Quillmarsh/shell/TermsEditor.h"

#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/AmountRow.h"
#include "Quillmarsh/shell/Fields.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/InlineWarning.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/PercentField.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/Money.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A picker over every case of an enumeration, in declaration order, each
// shown by its display wording.
template <typename E>
QComboBox* picker(const QString& name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    // Callers cast an index straight to an enumerator and back, so allCases() has to yield the
    // values 0, 1, 2 and so on; a gap or another order would store the wrong case.
    for (const E value : allCases<E>())
        box->addItem(Labels::label(value));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

QLabel* secondaryLabel(const QString& text, Style::TextStyle style = Style::TextStyle::body)
{
    auto* label = new QLabel(text);
    label->setFont(Style::font(style));
    QPalette palette = label->palette();
    // Only the role a QLabel draws its text with is changed; the rest of the palette stays as it
    // was.
    palette.setColor(QPalette::WindowText, Style::secondary(palette));
    label->setPalette(palette);
    return label;
}

} // namespace

TermsEditor::TermsEditor(ModelState& model, TermsBinding terms, const QString& intro, QWidget* extra, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_terms(std::move(terms))
{
    QVBoxLayout* sections = GroupedForm::scrollingPage(this);

    QGroupBox* opening = GroupedForm::section(QString());
    GroupedForm::column(opening)->addWidget(
        new StyledText(intro, Style::font(Style::TextStyle::callout), Tone::secondary()));
    // May be null; otherwise the layout gives it a parent inside the opening section, below the
    // intro.
    if (extra)
        GroupedForm::column(opening)->addWidget(extra);
    sections->addWidget(opening);

    buildCommission(sections);
    buildFees(sections);
    buildUnsold(sections);
    buildBuyBack(sections);
    buildNotes(sections);
    buildExamples(sections);
    sections->addStretch();
    GroupedForm::alignLabels(this);

    // Undo, or any other change made elsewhere, shows here too.
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    connect(&m_model, &ModelState::libraryChanged, m_refresh, &ViewRefresh::invalidate);
    // Nothing has been shown yet, so this first call cannot take the early return and fills every
    // control.
    refresh();
}

// MARK: sections

void TermsEditor::buildCommission(QVBoxLayout* sections)
{
    QGroupBox* box = GroupedForm::section(tr("Commission"));
    // Kept in a member because refresh() shows and hides single rows of this form to suit the
    // commission kind.
    m_commissionRows = GroupedForm::addRows(box);
    QFormLayout* rows = m_commissionRows;

    m_kind = picker<CommissionKind>(QStringLiteral("commission.kind"));
    rows->addRow(tr("Commission"), m_kind);
    // activated comes only from the user's choice. setCurrentIndex() in refresh() does not send
    // it, so showing the stored kind does not write it back.
    connect(m_kind, &QComboBox::activated, this, [this](int index) {
        edit([index](ContractTerms& t) { t.commission.kind = CommissionKind(index); });
    });

    // The rate, the flat amount and the tiers are stored apart, so switching the kind and back
    // brings the earlier figures up again.
    m_rate = percentField(rows, tr("Rate"), QStringLiteral("commission.rate"),
                          [](ContractTerms& t, const Decimal& v) { t.commission.rate = v; });
    m_flatAmount = amountRow(rows, tr("Per sold lot"), QStringLiteral("commission.flatAmount"),
                             [](ContractTerms& t, const Decimal& v) { t.commission.flatAmount = v; });

    m_tierMode = picker<TierMode>(QStringLiteral("commission.tierMode"));
    rows->addRow(tr("How tiers apply"), m_tierMode);
    connect(m_tierMode, &QComboBox::activated, this, [this](int index) {
        edit([index](ContractTerms& t) { t.commission.tierMode = TierMode(index); });
    });

    // One form row holds the whole tier list, so refresh() can hide it in one step while
    // syncTierRows() adds and removes rows inside.
    m_tiers = new QWidget;
    m_tierList = new QVBoxLayout(m_tiers);
    m_tierList->setContentsMargins(0, 0, 0, 0);
    m_tierList->setSpacing(6);
    rows->addRow(m_tiers);

    m_addTier = new QPushButton(tr("Add Tier"));
    m_addTier->setObjectName(QStringLiteral("addTier"));
    m_addTier->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // In a dialog a push button is otherwise auto-default, and Enter typed in a field could add a
    // tier.
    m_addTier->setAutoDefault(false);
    rows->addRow(m_addTier);
    connect(m_addTier, &QPushButton::clicked, this, [this] { edit([](ContractTerms& t) { t = withTierAdded(t); }); });

    m_tierWarning =
        new InlineWarning(tr("Below the first tier the rate is 0%. Add a tier from 0 to charge every lot."));
    m_tierWarning->setObjectName(QStringLiteral("tierWarning"));
    GroupedForm::column(box)->addWidget(m_tierWarning);

    // A second form, so that the warning can sit between the two. Its rows are not in
    // m_commissionRows and stay visible for every commission kind.
    rows = GroupedForm::addRows(box);
    m_minimum = amountRow(rows, tr("Minimum per sold lot"), QStringLiteral("commission.minimumPerLot"),
                          [](ContractTerms& t, const Decimal& v) { t.commission.minimumPerLot = v; });

    m_cap = new QCheckBox(tr("Never more than the hammer price"));
    m_cap->setObjectName(QStringLiteral("commission.capAtHammer"));
    m_cap->setToolTip(tr("With a minimum, a very cheap lot then nets the consignor nothing instead of costing them"));
    rows->addRow(m_cap);
    // Only the user's clicks write; showing the stored value does not.
    connect(m_cap, &QCheckBox::clicked, this, [this](bool on) {
        edit([on](ContractTerms& t) { t.commission.capAtHammer = on; });
    });

    sections->addWidget(box);
}

void TermsEditor::buildFees(QVBoxLayout* sections)
{
    QGroupBox* box = GroupedForm::section(tr("Fees for every lot"));
    // These rows depend on no picker, so the form is not kept and refresh() only sets their
    // values.
    QFormLayout* rows = GroupedForm::addRows(box);
    m_photoFee = amountRow(rows, tr("Photography per lot"), QStringLiteral("photoFeePerLot"),
                           [](ContractTerms& t, const Decimal& v) { t.photoFeePerLot = v; });
    m_lottingFee = amountRow(rows, tr("Lotting and cataloging per lot"), QStringLiteral("lottingFeePerLot"),
                             [](ContractTerms& t, const Decimal& v) { t.lottingFeePerLot = v; });
    m_insurance = percentField(rows, tr("Insurance (of the hammer price)"), QStringLiteral("insuranceRate"),
                               [](ContractTerms& t, const Decimal& v) { t.insuranceRate = v; });
    sections->addWidget(box);
}

void TermsEditor::buildUnsold(QVBoxLayout* sections)
{
    QGroupBox* box = GroupedForm::section(tr("Lots that don’t sell"));
    m_unsoldRows = GroupedForm::addRows(box);
    // The pointer to member tells the shared builder which of the two fees its controls read their
    // target from when they write.
    m_passedFee = feeBlock(m_unsoldRows, tr("Passed lot (no sale or under the reserve)"), QStringLiteral("passedFee"),
                           &ContractTerms::passedFee);
    m_unsoldRows->addItem(new QSpacerItem(0, 6));
    m_withdrawnFee = feeBlock(m_unsoldRows, tr("Withdrawn by the consignor"), QStringLiteral("withdrawnFee"),
                              &ContractTerms::withdrawnFee);
    sections->addWidget(box);
}

void TermsEditor::buildBuyBack(QVBoxLayout* sections)
{
    QGroupBox* box = GroupedForm::section(tr("Buy-backs"));
    m_buyBackRows = GroupedForm::addRows(box);
    QFormLayout* rows = m_buyBackRows;
    m_buyBackBasis = picker<BuyBackRule::Basis>(QStringLiteral("buyBack.basis"));
    rows->addRow(tr("Lots the consignor buys back"), m_buyBackBasis);
    connect(m_buyBackBasis, &QComboBox::activated, this, [this](int index) {
        edit([index](ContractTerms& t) { t.buyBack.basis = BuyBackRule::Basis(index); });
    });
    // Both fields write the same amount, and the basis decides which one is shown. Changing the
    // basis leaves the number alone: 5 entered as a percentage becomes a flat 5.
    const auto store = [](ContractTerms& t, const Decimal& v) { t.buyBack.amount = v; };
    m_buyBackPercent = percentField(rows, tr("Buy-back fee"), QStringLiteral("buyBack.percent"), store);
    m_buyBackAmount = amountRow(rows, tr("Buy-back fee"), QStringLiteral("buyBack.amount"), store);
    GroupedForm::addNote(box, tr("A bought-back lot isn’t paid out: the consignor was the buyer. The buyer’s premium "
                                 "is on their buyer invoice, not here."));
    sections->addWidget(box);
}

void TermsEditor::buildNotes(QVBoxLayout* sections)
{
    QGroupBox* box = GroupedForm::section(tr("Other terms"));
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setAccessibleName(tr("Other terms"));
    m_notes->setMinimumHeight(50);
    m_notes->setFixedHeight(72);
    // Tab moves on to the next control instead of typing a tab into the notes.
    m_notes->setTabChangesFocus(true);
    GroupedForm::column(box)->addWidget(m_notes);
    // The editor has no signal for the user's typing alone: a flag keeps
    // the stored text shown from being written back.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showingNotes)
            return;
        const QString text = Fields::typedText(m_notes);
        // Capturing the text by reference works because edit() calls the change before it returns.
        edit([&text](ContractTerms& t) { t.notes = text; });
    });
    GroupedForm::addNote(box, tr("Printed on the consignment receipt."));
    sections->addWidget(box);
}

void TermsEditor::buildExamples(QVBoxLayout* sections)
{
    QGroupBox* box = GroupedForm::section(tr("Examples"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    const QStringList headers{tr("Hammer"), tr("Commission"), tr("Fees"), tr("Consignor nets")};
    // The order of the headers has to match the order of the amounts in showExamples().
    for (int c = 0; c < 4; ++c) {
        QLabel* header = secondaryLabel(headers[c], Style::TextStyle::caption);
        header->setFont(Style::font(Style::TextStyle::caption, QFont::DemiBold));
        grid->addWidget(header, 0, c, c == 0 ? Qt::AlignLeading : Qt::AlignTrailing);
    }
    // One row for each sample hammer price. The cells start empty and are filled by
    // showExamples(); the headers take grid row 0, hence the r + 1 below.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            auto* cell = new QLabel;
            cell->setObjectName(QStringLiteral("example.%1.%2").arg(r).arg(c));
            if (c == 3)
                cell->setFont(Style::font(Style::TextStyle::body, QFont::DemiBold));
            grid->addWidget(cell, r + 1, c, c == 0 ? Qt::AlignLeading : Qt::AlignTrailing);
            m_exampleCells[r][c] = cell;
        }
    }
    // An empty fifth column takes the spare width and keeps the four real ones together.
    grid->setColumnStretch(4, 1);
    GroupedForm::column(box)->addLayout(grid);
    GroupedForm::addNote(box, tr("Shipping and other charges are added per lot."));
    sections->addWidget(box);
}

TermsEditor::FeeBlock TermsEditor::feeBlock(QFormLayout* rows, const QString& title, const QString& name,
                                            FeeAmount ContractTerms::*fee)
{
    FeeBlock block;
    block.basis = picker<FeeAmount::Basis>(name + QStringLiteral(".basis"));
    rows->addRow(title, block.basis);
    connect(block.basis, &QComboBox::activated, this, [this, fee](int index) {
        edit([fee, index](ContractTerms& t) { (t.*fee).basis = FeeAmount::Basis(index); });
    });
    // The flat amount and the percentage share one stored number, as with the buy-back fee, so
    // both fields get the same store function.
    const auto store = [fee](ContractTerms& t, const Decimal& v) { (t.*fee).amount = v; };
    block.amount = amountRow(rows, tr("Amount"), name + QStringLiteral(".amount"), store);
    block.percent = percentField(rows, tr("Percent"), name + QStringLiteral(".percent"), store);
    return block;
}

AmountRow* TermsEditor::amountRow(QFormLayout* rows, const QString& title, const QString& name,
                                  const std::function<void(ContractTerms&, const Decimal&)>& store)
{
    auto* row = new AmountRow(title, m_model.currency());
    row->setObjectName(name);
    rows->addRow(title, row);
    // The store function is captured by value, since the parameter is gone by the time the signal
    // arrives. The inner lambda can use references because edit() runs it at once.
    connect(row, &AmountRow::valueEdited, this,
            [this, store](const Decimal& value) { edit([&](ContractTerms& t) { store(t, value); }); });
    return row;
}

PercentField* TermsEditor::percentField(QFormLayout* rows, const QString& title, const QString& name,
                                        const std::function<void(ContractTerms&, const Decimal&)>& store)
{
    auto* field = new PercentField(title);
    field->setObjectName(name);
    rows->addRow(title, field);
    // Takes the same path as amountRow(), but has no currency and so is absent from the currency
    // loop in refresh().
    connect(field, &PercentField::valueEdited, this,
            [this, store](const Decimal& value) { edit([&](ContractTerms& t) { store(t, value); }); });
    return field;
}

// MARK: tiers

TermsEditor::TierRow TermsEditor::makeTierRow(qsizetype position)
{
    // Positions count from 0 and the spoken names from 1: position 0 reads as tier 1.
    const int shown = int(position) + 1;
    TierRow tier;
    tier.row = new QWidget;
    tier.row->setObjectName(QStringLiteral("tier"));
    auto* line = new QHBoxLayout(tier.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(secondaryLabel(tr("From")), 0, Qt::AlignVCenter);
    // Each field is tied to a position and a member of Tier, never to a Tier object, because every
    // edit replaces the list.
    tier.from = tierField(tr("From"), QStringLiteral("tier.from"), tr("Tier %1 starts at").arg(shown), 100, position,
                          &Tier::from);
    line->addWidget(tier.from, 0, Qt::AlignVCenter);
    tier.currency = secondaryLabel(m_currency, Style::TextStyle::caption);
    line->addWidget(tier.currency, 0, Qt::AlignVCenter);
    line->addStretch();
    line->addWidget(secondaryLabel(tr("Rate")), 0, Qt::AlignVCenter);
    tier.rate =
        tierField(tr("Rate"), QStringLiteral("tier.rate"), tr("Tier %1 rate").arg(shown), 70, position, &Tier::rate);
    line->addWidget(tier.rate, 0, Qt::AlignVCenter);
    line->addWidget(secondaryLabel(tr("%")), 0, Qt::AlignVCenter);
    tier.remove = new QToolButton;
    tier.remove->setObjectName(QStringLiteral("tier.remove"));
    tier.remove->setAutoRaise(true);
    tier.remove->setIcon(QIcon(Symbols::pixmap(QStringLiteral("minus.circle"), 16, Style::secondary(palette()),
                                               devicePixelRatioF())));
    tier.remove->setAccessibleName(tr("Remove tier %1").arg(shown));
    tier.remove->setToolTip(tier.remove->accessibleName());
    line->addWidget(tier.remove, 0, Qt::AlignVCenter);

    // The position stays right for the row's whole life, since rows are only added and removed at
    // the end of the list.
    connect(tier.remove, &QToolButton::clicked, this,
            [this, position] { edit([position](ContractTerms& t) { t = withTierRemoved(t, position); }); });
    return tier;
}

MoneyField* TermsEditor::tierField(const QString& title, const QString& name, const QString& accessibleName, int width,
                                   qsizetype position, Decimal Tier::*value)
{
    auto* field = new MoneyField(title);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    field->setFixedWidth(width);
    // The row finds its tier by position on every write: a tier that has
    // left the list takes nothing, and an emptied field stores 0.
    connect(field, &MoneyField::valueEdited, this, [this, position, value](const std::optional<Decimal>& typed) {
        // A write past the end leaves the copy unchanged, so edit() stores nothing.
        edit([&](ContractTerms& t) {
            if (position < t.commission.tiers.size())
                t.commission.tiers[position].*value = typed.value_or(Decimal());
        });
    });
    return field;
}

void TermsEditor::syncTierRows(const ContractTerms& terms)
{
    const QList<Tier>& tiers = terms.commission.tiers;
    // Rows stand for positions, so only the count decides which exist: the
    // rows that stay keep their fields, and the one being typed in its focus.
    while (m_tierRows.size() > tiers.size()) {
        // The last row goes whichever tier was removed. Removing the second of three drops the
        // third row, and the loop at the end puts the former third tier's values into the second.
        TierRow gone = m_tierRows.takeLast();
        // Its remove button may be the one that sent this change.
        gone.row->hide();
        gone.row->deleteLater();
    }
    while (m_tierRows.size() < tiers.size()) {
        // The current count is the next free position, so each row must be appended before the
        // following one is made.
        TierRow tier = makeTierRow(m_tierRows.size());
        m_tierList->addWidget(tier.row);
        m_tierRows.append(tier);
    }
    // Rows that were kept are filled as well, because after a removal they may stand for another
    // tier.
    for (qsizetype p = 0; p < tiers.size(); ++p) {
        const TierRow& row = m_tierRows[p];
        // A stored 0 shows as a number here, not as an empty field.
        row.from->setValue(tiers[p].from);
        row.rate->setValue(tiers[p].rate);
        row.currency->setText(m_currency);
    }
}

// MARK: refreshing

void TermsEditor::edit(const std::function<void(ContractTerms&)>& change)
{
    // Read afresh instead of taken from m_shown, so that a change made elsewhere but not yet shown
    // here is not overwritten by this one.
    const ContractTerms before = m_terms.read();
    ContractTerms after = before;
    change(after);
    // Choosing the value already stored neither writes nor refreshes.
    if (after == before)
        return;
    m_terms.write(after);
    // Updates dependent rows and examples at once. If the write also leads to a refresh through
    // libraryChanged, that one finds the same terms and returns.
    refresh();
}

void TermsEditor::refresh()
{
    const ContractTerms terms = m_terms.read();
    const QString currency = m_model.currency();
    // The currency is compared too, since it can change while the terms stay equal and the amounts
    // still have to be relabelled.
    if (m_shown && *m_shown == terms && currency == m_currency)
        return;
    m_shown = terms;
    // Has to be set before syncTierRows() and showExamples(), which both read it.
    m_currency = currency;
    const CommissionRule& rule = terms.commission;

    m_kind->setCurrentIndex(int(rule.kind));
    m_rate->setValue(rule.rate);
    m_flatAmount->setValue(rule.flatAmount);
    m_tierMode->setCurrentIndex(int(rule.tierMode));
    syncTierRows(terms);
    m_minimum->setValue(rule.minimumPerLot);
    m_cap->setChecked(rule.capAtHammer);
    const bool tiered = rule.kind == CommissionKind::tiered;
    // Hiding the row takes its label along, which hiding the field alone would not do. Of the
    // rate, the flat amount and the tier controls, only those of the current kind stay visible.
    m_commissionRows->setRowVisible(m_rate, rule.kind == CommissionKind::percent);
    m_commissionRows->setRowVisible(m_flatAmount, rule.kind == CommissionKind::flat);
    m_commissionRows->setRowVisible(m_tierMode, tiered);
    // An empty list is hidden as well, so that it leaves no gap above the button for adding a
    // tier.
    m_commissionRows->setRowVisible(m_tiers, tiered && !rule.tiers.isEmpty());
    m_commissionRows->setRowVisible(m_addTier, tiered);
    m_tierWarning->setVisible(warnsAboutTiers(terms));

    m_photoFee->setValue(terms.photoFeePerLot);
    m_lottingFee->setValue(terms.lottingFeePerLot);
    m_insurance->setValue(terms.insuranceRate);

    // Both blocks get the stored amount in both fields, so the right number is in place whichever
    // row the basis brings up. Here any basis other than flat shows the percentage.
    for (const auto& [block, fee] : {std::pair{&m_passedFee, &terms.passedFee}, {&m_withdrawnFee, &terms.withdrawnFee}}) {
        block->basis->setCurrentIndex(int(fee->basis));
        block->amount->setValue(fee->amount);
        block->percent->setValue(fee->amount);
        m_unsoldRows->setRowVisible(block->amount, fee->basis == FeeAmount::Basis::flat);
        m_unsoldRows->setRowVisible(block->percent, fee->basis != FeeAmount::Basis::flat);
    }

    m_buyBackBasis->setCurrentIndex(int(terms.buyBack.basis));
    m_buyBackPercent->setValue(terms.buyBack.amount);
    m_buyBackAmount->setValue(terms.buyBack.amount);
    // Two separate tests, unlike the fees above: a basis that is neither of these hides both rows.
    m_buyBackRows->setRowVisible(m_buyBackPercent, terms.buyBack.basis == BuyBackRule::Basis::percentOfHammer);
    m_buyBackRows->setRowVisible(m_buyBackAmount, terms.buyBack.basis == BuyBackRule::Basis::flat);

    // Setting the text again would move the cursor to the start and clear the editor's undo
    // history while the user types, so equal text is left alone.
    if (Fields::typedText(m_notes) != terms.notes) {
        // setPlainText() sends textChanged before it returns, so the flag has to be up for just
        // this call.
        m_showingNotes = true;
        m_notes->setPlainText(terms.notes);
        m_showingNotes = false;
    }

    // Percentage fields need no currency, and the tier rows already got theirs in syncTierRows().
    for (AmountRow* row : {m_flatAmount, m_minimum, m_photoFee, m_lottingFee, m_passedFee.amount,
                           m_withdrawnFee.amount, m_buyBackAmount})
        row->setCurrency(currency);

    showExamples(terms);
}

void TermsEditor::showExamples(const ContractTerms& terms)
{
    const QList<TermsExample> rows = examples(terms);
    const auto money = [this](const Decimal& amount) { return Money::format(amount, m_currency, m_model.locale()); };
    // Relies on examples() returning four rows, one for each sample price.
    for (int r = 0; r < 4; ++r) {
        const TermsExample& example = rows[r];
        // Same order as the columns, with the net last: column 3 is the one that can turn red.
        const std::array<Decimal, 4> amounts{example.hammer, example.commission, example.fees, example.net};
        for (int c = 0; c < 4; ++c)
            m_exampleCells[r][c]->setText(money(amounts[c]));
        // A net of exactly 0 is not a loss.
        m_exampleRed[r] = example.net < Decimal(0);
        QLabel* net = m_exampleCells[r][3];
        if (m_exampleRed[r]) {
            QPalette red = net->palette();
            red.setColor(QPalette::WindowText, Palette::red());
            net->setPalette(red);
        } else {
            net->setPalette(QPalette()); // the window's own text colour
        }
    }
}

QList<QStringList> TermsEditor::exampleTexts() const
{
    // Taken from the labels, so this is what the table shows, without the headers.
    QList<QStringList> rows;
    for (const auto& cells : m_exampleCells) {
        QStringList texts;
        for (const QLabel* cell : cells)
            texts << cell->text();
        rows << texts;
    }
    return rows;
}

// Answers from the flag that showExamples() last set, not from the label's palette.
bool TermsEditor::exampleNetIsRed(int row) const { return m_exampleRed.at(std::size_t(row)); }

// MARK: the rules

const std::array<Decimal, 4>& TermsEditor::sampleHammers()
{
    static const std::array<Decimal, 4> hammers{Decimal(40), Decimal(250), Decimal(1000), Decimal(6000)};
    return hammers;
}

QList<TermsExample> TermsEditor::examples(const ContractTerms& terms)
{
    QList<TermsExample> rows;
    for (const Decimal& hammer : sampleHammers()) {
        const LotLine line = Engine::preview(hammer, terms);
        // A buy-back fee is counted in the commission column. The net takes all charges off the
        // proceeds: 40 less charges of 45 gives -5, which is shown in red.
        rows.append({hammer, line.amountOf(ChargeKind::commission) + line.amountOf(ChargeKind::buyBack), line.fees(),
                     line.proceeds - line.totalCharges()});
    }
    return rows;
}

ContractTerms TermsEditor::withTierAdded(ContractTerms terms)
{
    QList<Tier>& tiers = terms.commission.tiers;
    // Stands for an empty list, as it lies below a start of 0. The first tier then starts at 0
    // with a rate of 25 - 5 = 20, the next at 1000 with 15.
    Decimal highest(-1);
    for (const Tier& tier : std::as_const(tiers))
        highest = std::max(highest, tier.from);
    // The last tier in the list, which need not be the one with the highest start. After 5000 at
    // 10% and 0 at 20%, the new tier starts at 6000 with 15%.
    const Decimal last = tiers.isEmpty() ? Decimal(25) : tiers.last().rate;
    const Decimal from = highest < Decimal(0) ? Decimal(0) : highest + Decimal(1000);
    // Stops at 0, so further tiers added after a rate of 5 or less all get 0.
    const Decimal rate = std::max(last - Decimal(5), Decimal(0));
    // Kept as entered: the engine orders the tiers when it works them out.
    tiers.append(Tier{from, rate});
    return terms;
}

ContractTerms TermsEditor::withTierRemoved(ContractTerms terms, qsizetype position)
{
    // A position outside the list returns the terms as they came, and edit() then writes nothing.
    if (position >= 0 && position < terms.commission.tiers.size())
        terms.commission.tiers.removeAt(position);
    return terms;
}

bool TermsEditor::warnsAboutTiers(const ContractTerms& terms)
{
    const CommissionRule& rule = terms.commission;
    // The empty list needs its own test, because none_of() is true for it and would raise the
    // warning.
    if (rule.kind != CommissionKind::tiered || rule.tiers.isEmpty())
        return false;
    // Tiers from 100 and 1000 give the warning; one more from 0 ends it, wherever it stands in the
    // list.
    return std::none_of(rule.tiers.cbegin(), rule.tiers.cend(), [](const Tier& t) { return t.from.isZero(); });
}
