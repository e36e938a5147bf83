/*
 * Edits a payment draft and passes it to PaymentActions when the user records it. The fields are
 * filled from m_draft and their handlers write the user's edits straight back, so record() has
 * nothing to gather. Changes in the library go through ViewRefresh to refresh(), which renews the
 * recipient, the currency and the sale choices and leaves the other fields as typed. The record
 * button is governed separately by updateRecordButton(), from the amount and its text.
 */
#include "Quillmarsh/sheets/PaymentSheet.h"

#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/SheetParts.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

PaymentSheet::PaymentSheet(PaymentDraft draft, ModelState& model, QWidget* parent)
    : QDialog(parent)
    , m_draft(std::move(draft))
    , m_model(model)
{
    setWindowTitle(tr("Record a Payment"));
    setFixedWidth(fixedWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(14);
    column->addWidget(SheetParts::title(tr("Record a Payment")));
    m_to = SheetParts::secondaryLine(QString());
    column->addWidget(m_to);

    QGroupBox* fields = GroupedForm::section(QString());
    QFormLayout* form = GroupedForm::addRows(fields);
    column->addWidget(fields);

    auto* amountRow = new QWidget;
    auto* amountLayout = new QHBoxLayout(amountRow);
    amountLayout->setContentsMargins(0, 0, 0, 0);
    m_amount = new MoneyField(tr("Amount"));
    m_amount->setFixedWidth(140);
    m_amount->setValue(m_draft.amount);
    amountLayout->addWidget(m_amount);
    m_currency = new QLabel(m_model.currency());
    m_currency->setObjectName(QStringLiteral("currency"));
    m_currency->setForegroundRole(QPalette::PlaceholderText);
    amountLayout->addWidget(m_currency);
    amountLayout->addStretch();
    form->addRow(tr("Amount"), amountRow);
    connect(m_amount, &MoneyField::valueEdited, this, [this](const std::optional<Decimal>& amount) {
        m_draft.amount = amount;
    });
    // Unreadable text keeps the last amount, so the button follows the text too.
    connect(m_amount, &QLineEdit::textEdited, this, &PaymentSheet::updateRecordButton);

    m_for = new QComboBox;
    m_for->setAccessibleName(tr("For"));
    form->addRow(tr("For"), m_for);
    // Positions in the box match m_saleOptions, where the first entry has no sale id and so
    // records an advance.
    connect(m_for, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_saleOptions.size())
            m_draft.saleID = m_saleOptions[index].saleID;
    });

    m_date = new QDateEdit;
    m_date->setAccessibleName(tr("Date"));
    m_date->setCalendarPopup(true);
    m_date->setLocale(m_model.locale());
    // The locale's short form with the whole year, which is typed as it is shown.
    QString dateFormat = m_model.locale().dateFormat(QLocale::ShortFormat);
    // M/d/yy becomes M/d/yyyy; without the test, a format that already has yyyy would turn into
    // one with yyyyyyyy.
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    m_date->setDisplayFormat(dateFormat);
    // Set before the handler is connected, so filling the field doesn't rewrite the draft's date.
    m_date->setDate(m_draft.date.toDateTime().toLocalTime().date());
    form->addRow(tr("Date"), m_date);
    connect(m_date, &QDateEdit::dateChanged, this, [this](QDate day) {
        // A new day keeps the time of day the draft holds.
        const QDateTime before = m_draft.date.toDateTime().toLocalTime();
        // A draft of 14:30 on the 3rd, moved to the 5th, becomes 14:30 on the 5th, in local time.
        m_draft.date = Instant::fromDateTime(QDateTime(day, before.time()));
    });

    m_method = new QComboBox;
    m_method->setAccessibleName(tr("Method"));
    for (Payment::Method method : allCases<Payment::Method>())
        m_method->addItem(Labels::label(method), int(method));
    m_method->setCurrentIndex(m_method->findData(int(m_draft.method)));
    form->addRow(tr("Method"), m_method);
    connect(m_method, &QComboBox::activated, this, [this](int index) {
        m_draft.method = Payment::Method(m_method->itemData(index).toInt());
    });

    m_reference = new QLineEdit(m_draft.reference);
    m_reference->setAccessibleName(tr("Check number or reference"));
    form->addRow(tr("Check number or reference"), m_reference);
    connect(m_reference, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.reference = text; });

    m_note = new QLineEdit(m_draft.note);
    m_note->setAccessibleName(tr("Note"));
    form->addRow(tr("Note"), m_note);
    connect(m_note, &QLineEdit::textEdited, this, [this](const QString& text) { m_draft.note = text; });

    column->addWidget(GroupedForm::caption(tr("Quillmarsh records what you paid; it doesn’t send money.")));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SheetParts::cancelButton(this));
    m_record = SheetParts::defaultButton(tr("Record Payment"), [this] { record(); });
    buttons->addWidget(m_record);
    column->addLayout(buttons);

    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    // These cover what refresh() shows: the currency, the consignor's name, and the sale choices,
    // which depend on both sales and lots.
    whenChanged(m_model, {.house = true, .consignors = true, .sales = true, .lots = true}, this,
                [this] { m_refresh->invalidate(); });
    refresh();
    // refresh() doesn't touch the button, so its first state is set here.
    updateRecordButton();
}

// Offers the advance first, then the sales in which this consignor has lots, in sortedSales()
// order. The draft's own sale is added at the end if it isn't among them, with blank text when the
// library has no such sale. With lots in A and B and a draft for C, the list is advance, A, B, C.
QList<PaymentSheet::SaleOption> PaymentSheet::saleOptions(const Library& library, const QUuid& consignorID,
                                                           const std::optional<QUuid>& draftSale)
{
    QList<SaleOption> options{{std::nullopt, tr("On account (an advance)")}};
    QSet<QUuid> withLots;
    for (const Lot& lot : library.lots)
        if (lot.saleID && lot.consignorID == consignorID)
            withLots.insert(*lot.saleID);
    // True from the start for a draft without a sale, which the first entry already covers; this
    // also keeps *draftSale below from being read when it is empty.
    bool draftShown = !draftSale;
    for (const Sale& sale : library.sortedSales())
        if (withLots.contains(sale.id)) {
            options.append({sale.id, sale.name});
            draftShown = draftShown || sale.id == *draftSale;
        }
    if (!draftShown) {
        const Sale* sale = library.sale(draftSale);
        options.append({draftSale, sale ? sale->name : QString()});
    }
    return options;
}

void PaymentSheet::refresh()
{
    const Consignor* consignor = m_model.library().consignor(m_draft.consignorID);
    m_to->setText(tr("To %1").arg(consignor ? consignor->displayName() : QString()));
    m_currency->setText(m_model.currency());
    showSaleOptions();
}

void PaymentSheet::showSaleOptions()
{
    const QList<SaleOption> options = saleOptions(m_model.library(), m_draft.consignorID, m_draft.saleID);
    // While the box already shows these options it is left alone, so an unrelated change doesn't
    // clear and refill it under the user.
    if (options == m_saleOptions && m_for->count() == options.size())
        return;
    m_saleOptions = options;
    const QSignalBlocker quiet(m_for);
    m_for->clear();
    // saleOptions() includes the draft's sale, so a match is found; -1 would leave the box blank.
    int current = -1;
    for (int i = 0; i < options.size(); ++i) {
        m_for->addItem(options[i].text);
        if (options[i].saleID == m_draft.saleID && current < 0)
            current = i;
    }
    m_for->setCurrentIndex(current);
}

// An amount that is missing, zero or negative leaves the button off; 0.01 in readable text turns
// it on.
void PaymentSheet::updateRecordButton()
{
    m_record->setEnabled(m_draft.amount && *m_draft.amount > Decimal() && !m_amount->isInvalid());
}

// Uses the draft as the handlers left it; the amount is not tested again here.
void PaymentSheet::record()
{
    PaymentActions(m_model).recordPayment(m_draft);
    accept();
}

// Only the width is fixed in the constructor, so the height is fitted here, before the base class
// handles the event, each time the dialog is shown.
void PaymentSheet::showEvent(QShowEvent* event)
{
    SheetParts::fitHeight(this);
    QDialog::showEvent(event);
}
