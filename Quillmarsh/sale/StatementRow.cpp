/*
 * Turns one consignor's statement into display texts and draws them as a line of cells. The
 * ledger's figures pass through `StatementRowContent::make`, which condenses them to a `Source`
 * and formats that only when it differs from the row shown before. The widget's constructor builds
 * its cells empty, then `display` fills them and `setColumns` sizes them; later changes come in
 * through `setContent` or `setColumns`, each reusing the same widgets. The name and both buttons
 * look up the consignor in `m_content` when clicked, so it has to match what is on screen.
 */
#include "Quillmarsh/sale/StatementRow.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/LinkButton.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/Symbols.h"

#include "QuillmarshKit/ledger/Money.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Gathers the figures before any formatting so they can be compared with `before` cheaply.
// `Source` holds the currency but no locale, so `before` has to be a row made with the same
// locale.
StatementRowContent StatementRowContent::make(const Statement& statement, const QString& currency,
                                              const QLocale& locale, const StatementRowContent* before)
{
    // Filled by position, in the order `Source` declares its fields. The three amounts at the end
    // share a type, so swapping two of them would still compile.
    Source source{statement.consignor.displayName(), statement.consignor.code, currency, statement.lines.size(),
                  statement.pendingCount(), statement.gross(), statement.totalCharges(), statement.paid()};
    // The id is compared apart from the figures because two consignors can have the same name,
    // code and amounts, and the buttons act on the id.
    if (before && before->consignorID == statement.consignor.id && before->source == source)
        return *before;

    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };
    StatementRowContent row;
    // Moved in before `balanceAmount` is called, since that works from `row.source`; the local is
    // not read again.
    row.source = std::move(source);
    const Decimal balance = row.balanceAmount();
    row.consignorID = statement.consignor.id;
    row.name = row.source.name;
    row.code = row.source.code;
    // Pending lots are tested before the balance. With gross 500, charges 50, nothing paid and 2
    // lots pending, the state is draft although 450 is owed. With none pending, gross 1,000 and
    // charges 150, a payment of 850 leaves 0 and gives paid, while 900 leaves -50 and gives
    // owesHouse. A statement whose figures are all 0 counts as paid too.
    if (row.source.pending >= 1)
        row.state = StatementState::draft;
    else if (balance > Decimal(0))
        row.state = StatementState::due;
    else if (balance < Decimal(0))
        row.state = StatementState::owesHouse;
    else
        row.state = StatementState::paid;
    row.lots = locale.toString(qlonglong(row.source.lines));
    row.hammer = money(row.source.gross);
    row.charges = money(row.source.charges);
    row.paid = money(row.source.paid);
    row.balance = money(balance);
    // Set from the balance and not from the state, so a draft below 0 keeps its Draft chip while
    // its balance is drawn in red.
    row.owesHouse = balance < Decimal(0);
    // Only the balance decides: a draft that is owed money can be paid.
    row.canPay = balance > Decimal(0);
    return row;
}

QString StatementRowContent::stateText(StatementState state)
{
    // There is no default case, which lets a compiler warn when a new state is left out. The texts
    // are translated in `StatementRow`'s context, as this struct is no QObject and has no `tr` of
    // its own.
    switch (state) {
    case StatementState::draft: return StatementRow::tr("Draft");
    case StatementState::due: return StatementRow::tr("Due");
    case StatementState::owesHouse: return StatementRow::tr("Owes the house");
    case StatementState::paid: return StatementRow::tr("Paid");
    }
    return {};
}

QString StatementRowContent::stateSymbol(StatementState state)
{
    switch (state) {
    case StatementState::draft: return QStringLiteral("clock");
    case StatementState::due: return QStringLiteral("banknote");
    case StatementState::owesHouse: return QStringLiteral("exclamationmark.circle");
    case StatementState::paid: return QStringLiteral("checkmark.circle.fill");
    }
    return {};
}

QColor StatementRowContent::stateTint(StatementState state)
{
    switch (state) {
    case StatementState::draft: return Palette::amber();
    case StatementState::due: return Palette::blue();
    case StatementState::owesHouse: return Palette::red();
    case StatementState::paid: return Palette::green();
    }
    return {};
}

namespace {

// A figure cell: one line, at the trailing edge. Its height is fixed too
// (its width is the column's), so a new figure redraws the cell without
// laying out every row of the table again.
StyledText* figure(const QFont& font)
{
    auto* text = new StyledText({}, font);
    text->setMaxLines(1);
    const QFontMetrics metrics(font);
    // Line spacing less leading is ascent plus descent, the height of a single line: with ascent
    // 12, descent 4 and leading 2, 18 - 2 = 16.
    text->setFixedHeight(metrics.lineSpacing() - metrics.leading());
    text->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    return text;
}

} // namespace

StatementRow::StatementRow(ModelState& model, const QUuid& saleID, const StatementRowContent& content,
                           const StatementColumns& columns, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_saleID(saleID)
    , m_content(content)
    , m_columns(columns)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(cellSpacing);

    m_consignor = new QWidget;
    auto* consignor = new QVBoxLayout(m_consignor);
    consignor->setContentsMargins(0, 0, 0, 0);
    consignor->setSpacing(2);
    // Captures the row rather than an id, so a click opens the consignor the row holds at that
    // moment.
    m_name = new LinkButton(content.name, [this] {
        Navigation(m_model).openConsignor(m_content.consignorID, ConsignorTab::account);
    });
    m_name->setObjectName(QStringLiteral("consignorName"));
    // A long name is cut rather than widening the table.
    m_name->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Qt reads a minimum of 0 as unset and falls back to the button's own minimum hint, so 1 is
    // the least value that lets the name shrink freely.
    m_name->setMinimumWidth(1);
    consignor->addWidget(m_name, 0, Qt::AlignLeading);
    auto* under = new QHBoxLayout;
    under->setSpacing(6);
    m_code = new StyledText({}, Style::font(Style::TextStyle::caption), Tone::secondary());
    m_code->setObjectName(QStringLiteral("consignorCode"));
    m_code->setMaxLines(1);
    under->addWidget(m_code, 0, Qt::AlignVCenter);
    m_chip = new Chip({}, std::nullopt, Palette::green());
    m_chip->setObjectName(QStringLiteral("state"));
    under->addWidget(m_chip, 0, Qt::AlignVCenter);
    under->addStretch();
    consignor->addLayout(under);
    // The one cell with a stretch factor, so spare width goes to the consignor and the figures
    // stay under their headings.
    row->addWidget(m_consignor, 1);

    const QFont body = Style::font(Style::TextStyle::body);
    m_lots = figure(body);
    m_lots->setObjectName(QStringLiteral("lots"));
    m_hammer = figure(body);
    m_hammer->setObjectName(QStringLiteral("hammer"));
    m_charges = figure(body);
    m_charges->setObjectName(QStringLiteral("charges"));
    m_paid = figure(body);
    m_paid->setObjectName(QStringLiteral("paid"));
    m_balance = figure(Style::font(Style::TextStyle::body, QFont::DemiBold));
    m_balance->setObjectName(QStringLiteral("balance"));
    // This order is the column order, and it has to match the header cells that `StatementTable`
    // builds.
    for (StyledText* cell : {m_lots, m_hammer, m_charges, m_paid, m_balance})
        row->addWidget(cell, 0, Qt::AlignVCenter);

    m_actions = new QWidget;
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(cellSpacing);
    actions->addStretch();
    m_statement = Buttons::standard(tr("Statement"),
                                    [this] { PaymentActions(m_model).showStatement(m_content.consignorID, m_saleID); });
    m_statement->setObjectName(QStringLiteral("statement"));
    actions->addWidget(m_statement);
    m_payment = Buttons::standard(tr("Record Payment…"),
                                  [this] { PaymentActions(m_model).startPayment(m_content.consignorID, m_saleID); });
    m_payment->setObjectName(QStringLiteral("recordPayment"));
    // The compact layout empties the button's text, so the accessible name is set apart from it
    // and holds in both layouts.
    m_payment->setAccessibleName(tr("Record Payment…"));
    actions->addWidget(m_payment);
    row->addWidget(m_actions, 0, Qt::AlignVCenter);

    // Calls `display` directly: `m_content` already equals `content` here, so `setContent` would
    // return at once and leave the cells empty.
    display(content);
    setColumns(columns);
}

void StatementRow::setContent(const StatementRowContent& content)
{
    if (content == m_content)
        return;
    display(content);
    m_content = content;
}

void StatementRow::display(const StatementRowContent& content)
{
    // The name is the one text whose cell has no fixed size along the line, so the layout is told
    // to measure it again, and only when it really changed.
    if (content.name != m_name->text()) {
        m_name->setText(content.name);
        m_name->updateGeometry();
    }
    m_name->setAccessibleName(content.name);
    setAccessibleName(content.name);
    m_code->setText(content.code);
    // A hidden widget takes no room in a box layout, so without a code the chip moves to the
    // leading edge.
    m_code->setVisible(!content.code.isEmpty());
    m_chip->setText(StatementRowContent::stateText(content.state));
    m_chip->setSymbol(StatementRowContent::stateSymbol(content.state));
    m_chip->setTint(StatementRowContent::stateTint(content.state));
    m_lots->setText(content.lots);
    m_hammer->setText(content.hammer);
    m_charges->setText(content.charges);
    m_paid->setText(content.paid);
    m_balance->setText(content.balance);
    m_balance->setTone(content.owesHouse ? Tone::of(Palette::red()) : Tone::primary());
    m_payment->setEnabled(content.canPay);
}

void StatementRow::setColumns(const StatementColumns& columns)
{
    m_columns = columns;
    m_consignor->setMinimumWidth(int(columns.consignor));
    m_lots->setFixedWidth(int(columns.lots));
    for (StyledText* cell : {m_hammer, m_charges, m_paid})
        cell->setFixedWidth(int(columns.money));
    m_balance->setFixedWidth(int(columns.balance));
    m_actions->setFixedWidth(int(columns.actions));
    // Each branch sets text, icon and tooltip, so a row can change between the layouts in either
    // direction without keeping traces of the other.
    if (columns.compactActions) {
        m_payment->setText(QString());
        m_payment->setIcon(Symbols::toolIcon(QStringLiteral("banknote"), this));
        m_payment->setToolTip(tr("Record Payment…"));
    } else {
        m_payment->setIcon(QIcon());
        m_payment->setText(tr("Record Payment…"));
        m_payment->setToolTip(QString());
    }
}
