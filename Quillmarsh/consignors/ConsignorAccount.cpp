/*
 * Shows one consignor's account as four figures, a row per sale statement and a row per payment.
 * The library is first turned into a plain value holding the formatted texts and the ids;
 * refresh() compares that value with the one on show and lays out again only the sections that
 * differ. The buttons change nothing on the page themselves: they pass ids to PaymentActions or
 * Navigation, and a change in the model then invalidates the page through ViewRefresh.
 */
#include "Quillmarsh/consignors/ConsignorAccount.h"

#include "Quillmarsh/consignors/ConsignorBalance.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/shell/AdaptiveGrid.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/Card.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/LinkButton.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SummaryCard.h"
#include "Quillmarsh/shell/Symbols.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/documents/PDFFormat.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Statements.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

ConsignorAccountContent ConsignorAccountContent::make(const Library& library, const QUuid& consignorID,
                                                      const QLocale& locale)
{
    ConsignorAccountContent content;
    const std::optional<Account> account = library.account(consignorID, locale);
    // For an unknown consignor the content goes back before exists is set, and refresh() hides the
    // page on that.
    if (!account)
        return content;
    content.exists = true;
    const QString currency = ModelState::currency(library);
    const PDFFormat format = PDFFormat::standard(currency, locale);
    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };

    // The number itself goes to ConsignorBalance, which picks the caption, the text and the tint
    // from it, so the three agree with each other.
    const Decimal balance = account->net() - account->paid();
    content.figures = {
        {ConsignorAccount::tr("Hammer (sold lots)"), money(account->gross()), QStringLiteral("hammer"), Palette::blue()},
        {ConsignorAccount::tr("Commission and fees"), money(account->totalCharges()), QStringLiteral("percent"),
         Palette::accent()},
        {ConsignorAccount::tr("Paid"), money(account->paid()), QStringLiteral("checkmark.circle"), Palette::green()},
        {ConsignorBalance::caption(balance), ConsignorBalance::amountText(balance, currency, locale),
         QStringLiteral("banknote"), ConsignorBalance::tint(balance)},
    };

    for (const Statement& statement : account->statements) {
        // With a hammer total of 1000 and charges of 150 the net is 850; if 500 was paid for this
        // sale, the balance line shows 350.
        const Decimal net = statement.gross() - statement.totalCharges();
        content.statements.append({statement.sale.id, statement.sale.name,
                                   ConsignorAccount::tr("%1 · %2 of %3 sold")
                                       .arg(format.date(statement.sale.date), QString::number(statement.soldCount()),
                                            QString::number(statement.lines.size())),
                                   statement.pendingCount() > 0, ConsignorAccount::tr("Net %1").arg(money(net)),
                                   ConsignorAccount::tr("Balance %1").arg(money(net - statement.paid()))});
    }

    QList<Payment> payments;
    for (const Payment& payment : library.payments)
        if (payment.consignorID == consignorID)
            payments.append(payment);
    // Newest first. The sort is stable, so payments with equal dates keep the library's order: 3
    // May (A), 9 May (B), 3 May (C) becomes B, A, C.
    std::stable_sort(payments.begin(), payments.end(), [](const Payment& a, const Payment& b) { return a.date > b.date; });
    for (const Payment& payment : std::as_const(payments)) {
        // A payment whose sale is not found is still listed, as "On account", so the pointer must
        // be tested before its name is read.
        const Sale* sale = library.sale(payment.saleID);
        content.payments.append({payment.id, format.date(payment.date), Labels::label(payment.method),
                                 payment.reference, sale ? sale->name : ConsignorAccount::tr("On account"),
                                 money(payment.amount)});
    }
    return content;
}

namespace {

QFrame* divider()
{
    auto* line = new QFrame;
    // A plain frame line is drawn in the foreground colour, so the role below sets its colour and
    // lets it follow the palette.
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Midlight);
    return line;
}

void clear(QLayout* layout)
{
    // takeAt() hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both are disposed of here. Only widgets placed directly in the layout are
    // handled; what a row holds goes with the row.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater(); // it may be the button that asked for this
        delete item;
    }
}

// The least width of a figure's card: its amount and title whole beside the symbol.
constexpr int figureWidth = 160;

StyledText* line(const QString& text, const QFont& font, Tone tone = Tone::primary())
{
    auto* label = new StyledText(text, font, tone);
    label->setMaxLines(1);
    return label;
}

} // namespace

ConsignorAccount::ConsignorAccount(ModelState& model, const QUuid& consignorID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_consignorID(consignorID)
{
    QVBoxLayout* column = GroupedForm::scrollingPage(this);
    column->setContentsMargins(16, 16, 16, 16);
    // The widget around the whole column, so refresh() can hide the figures and both cards in one
    // step while this view stays and keeps listening.
    m_page = column->parentWidget();

    // One row of four where they fit, else two by two: a figure is never cut.
    m_figures = new QWidget;
    m_figures->setLayout(new AdaptiveGrid(figureWidth, 12));
    column->addWidget(m_figures);

    auto* statements = new QWidget;
    m_statementRows = new QVBoxLayout(statements);
    m_statementRows->setContentsMargins(0, 0, 0, 0);
    m_statementRows->setSpacing(6);
    column->addWidget(new Card(tr("Statements by sale"), QStringLiteral("doc.text"), std::nullopt, statements));

    auto* payments = new QWidget;
    auto* paymentColumn = new QVBoxLayout(payments);
    paymentColumn->setContentsMargins(0, 0, 0, 0);
    paymentColumn->setSpacing(6);
    // The rows have a layout of their own inside the card, so clearing them leaves the footer and
    // its button in place.
    m_paymentRows = new QVBoxLayout;
    m_paymentRows->setSpacing(6);
    paymentColumn->addLayout(m_paymentRows);
    auto* footer = new QHBoxLayout;
    footer->addWidget(Buttons::standard(tr("Record Payment…"),
                                        [this] { PaymentActions(m_model).startPayment(m_consignorID, std::nullopt); }));
    footer->addWidget(line(tr("Payments are records only: Quillmarsh moves no money."),
                           Style::font(Style::TextStyle::caption), Tone::secondary()),
                      1);
    paymentColumn->addLayout(footer);
    column->addWidget(new Card(tr("Payments"), QStringLiteral("banknote"), std::nullopt, payments));
    // The spare height goes below the cards, which keep the height of what they hold.
    column->addStretch(1);

    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    // Covers what the content is made from: sale names and dates, lots, and payments. Anything
    // make() newly reads must be named here too, or the page would go on showing the old value.
    whenChanged(model,
                {.house = true, .sales = true, .lots = true, .payments = true, .consignorIDs = {m_consignorID}},
                m_refresh, [this] { m_refresh->invalidate(); });
    // Called directly so that the page is filled when the constructor returns.
    refresh();
}

void ConsignorAccount::refresh()
{
    ConsignorAccountContent content = ConsignorAccountContent::make(m_model.library(), m_consignorID,
                                                                    m_model.locale());
    // True on the first call only. Without it a consignor with no statements would compare equal
    // to the empty initial content, and the "No lots in a sale yet." line would not be laid out.
    const bool first = !std::exchange(m_laidOut, true);
    // m_shown must hold the new content before any layout runs, because the layOut methods read
    // it; the old one is kept just for the comparisons.
    const ConsignorAccountContent shown = std::exchange(m_shown, std::move(content));
    m_page->setVisible(m_shown.exists);
    // Each section is compared as a whole: one changed entry rebuilds that section, while an equal
    // one keeps its widgets.
    if (first || shown.figures != m_shown.figures)
        layOutFigures();
    if (first || shown.statements != m_shown.statements)
        layOutStatements();
    if (first || shown.payments != m_shown.payments)
        layOutPayments();
}

void ConsignorAccount::layOutFigures()
{
    QLayout* row = m_figures->layout();
    clear(row);
    for (const ConsignorAccountContent::Figure& figure : std::as_const(m_shown.figures))
        row->addWidget(new SummaryCard(figure.title, figure.value, figure.symbol, figure.tint));
}

void ConsignorAccount::layOutStatements()
{
    clear(m_statementRows);
    // The placeholder is an ordinary widget in the same layout, so the next clear() removes it
    // like a row.
    if (m_shown.statements.isEmpty()) {
        m_statementRows->addWidget(line(tr("No lots in a sale yet."), Style::font(Style::TextStyle::body),
                                        Tone::secondary()));
        return;
    }
    const QFont body = Style::font(Style::TextStyle::body);
    const QFont caption = Style::font(Style::TextStyle::caption);
    for (const ConsignorAccountContent::StatementRow& statement : std::as_const(m_shown.statements)) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("statement-") + statement.saleID.toString(QUuid::WithoutBraces));
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 2, 0, 2);

        auto* sale = new QVBoxLayout;
        sale->setSpacing(2);
        // Copied for the buttons: they outlive this loop, and a reference into m_shown would
        // dangle once refresh() replaces the content.
        const QUuid saleID = statement.saleID;
        // The left alignment keeps the link as wide as its text, so the empty space beside it does
        // not open the sale.
        sale->addWidget(new LinkButton(statement.sale,
                                       [this, saleID] { Navigation(m_model).openSale(saleID, SaleTab::settlement); }),
                        0, Qt::AlignLeft);
        sale->addWidget(line(statement.detail, caption, Tone::secondary()));
        cells->addLayout(sale, 1);

        if (statement.draft)
            cells->addWidget(new Chip(tr("Draft"), QStringLiteral("clock"), Palette::amber()));

        auto* amounts = new QWidget;
        // The fixed width stands to the right of the chip, so the amounts line up down the card
        // whether or not a row has one.
        amounts->setFixedWidth(170);
        auto* figures = new QVBoxLayout(amounts);
        figures->setContentsMargins(0, 0, 0, 0);
        figures->setSpacing(1);
        StyledText* net = line(statement.net, body);
        net->setAlignment(Qt::AlignRight);
        StyledText* balance = line(statement.balance, caption, Tone::secondary());
        balance->setAlignment(Qt::AlignRight);
        figures->addWidget(net);
        figures->addWidget(balance);
        cells->addWidget(amounts);

        cells->addWidget(Buttons::standard(tr("Statement"), [this, saleID] {
            PaymentActions(m_model).showStatement(m_consignorID, saleID);
        }));
        m_statementRows->addWidget(row);
        m_statementRows->addWidget(divider());
    }
}

void ConsignorAccount::layOutPayments()
{
    clear(m_paymentRows);
    if (m_shown.payments.isEmpty()) {
        m_paymentRows->addWidget(line(tr("No payments recorded."), Style::font(Style::TextStyle::body),
                                      Tone::secondary()));
        return;
    }
    const QFont body = Style::font(Style::TextStyle::body);
    const QColor secondary = Style::secondary(palette());
    for (const ConsignorAccountContent::PaymentRow& payment : std::as_const(m_shown.payments)) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("payment-") + payment.id.toString(QUuid::WithoutBraces));
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 0, 0, 0);
        // Gives the first three cells the same widths in every row, 110 + 110 + 90 = 310 in all,
        // so they read as columns; the sale's name takes the width left over.
        const auto fixed = [&](QWidget* cell, int width) {
            cell->setFixedWidth(width);
            cells->addWidget(cell);
        };
        fixed(line(payment.date, body), 110);
        fixed(line(payment.method, body), 110);
        fixed(line(payment.reference, body, Tone::secondary()), 90);
        cells->addWidget(line(payment.sale, body), 1);
        StyledText* amount = line(payment.amount, Style::font(Style::TextStyle::body, QFont::Medium));
        amount->setAlignment(Qt::AlignRight);
        cells->addWidget(amount);

        auto* remove = new QToolButton;
        remove->setAutoRaise(true);
        remove->setIcon(QIcon(Symbols::pixmap(QStringLiteral("trash"), 16, secondary, devicePixelRatioF())));
        remove->setToolTip(tr("Delete this payment (Edit › Undo brings it back)"));
        // The button shows only an icon, so a screen reader needs the name in words.
        remove->setAccessibleName(tr("Delete payment"));
        const QUuid id = payment.id;
        // The row is not removed here: it goes when the payment's deletion reaches refresh(). The
        // id is copied because the content it came from is replaced then.
        connect(remove, &QToolButton::clicked, this, [this, id] { PaymentActions(m_model).deletePayment(id); });
        cells->addWidget(remove);

        m_paymentRows->addWidget(row);
        m_paymentRows->addWidget(divider());
    }
}
