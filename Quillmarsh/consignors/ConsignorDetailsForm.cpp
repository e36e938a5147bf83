/*
 * Ties each text field to a member of the consignor record through a member pointer, and the date
 * picker to the contract date. Typing goes through write into the library; the change comes back
 * through the model to refresh, which skips each field whose text matches what it last showed or
 * wrote. While refresh sets widgets itself, m_syncing keeps their change signals from being
 * written back as if typed. The fields are registered in the order they are added, and the first
 * must be the name line.
 */
#include "Quillmarsh/consignors/ConsignorDetailsForm.h"

#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/Fields.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

// An abbreviated month, the day and the year, in the locale's order: its
// long date without the weekday and with the short month name.
QString dateFormat(const QLocale& locale)
{
    // A long format of "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy" and then "MMM d, yyyy".
    QString format = locale.dateFormat(QLocale::LongFormat);
    // The forms with a comma or space come before the bare "dddd"; the other way round, the
    // separator would be left behind.
    for (const QString& weekday : {QStringLiteral("dddd, "), QStringLiteral("dddd "), QStringLiteral(", dddd"),
                                   QStringLiteral(" dddd"), QStringLiteral("dddd")})
        format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

// Returns the box and points `rows` at its new form layout. The constructor passes the same
// variable each time, so rows go to the section made last.
QGroupBox* section(const QString& title, QFormLayout*& rows)
{
    QGroupBox* box = GroupedForm::section(title);
    rows = GroupedForm::addRows(box);
    return box;
}

} // namespace

ConsignorDetailsForm::ConsignorDetailsForm(ModelState& model, const QUuid& consignorID, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_consignorID(consignorID)
{
    QVBoxLayout* column = GroupedForm::scrollingPage(this);
    // Five single lines and two longer texts.
    m_fields.reserve(7);

    QFormLayout* form = nullptr;
    column->addWidget(section(tr("Contact"), form));
    form->addRow(tr("Name"), addLine(QStringLiteral("name"), &Consignor::name, tr("Full name")));
    form->addRow(tr("Company"),
                 addLine(QStringLiteral("company"), &Consignor::company, tr("Estate, business or trust (optional)")));
    form->addRow(tr("Consignor number"), addLine(QStringLiteral("code"), &Consignor::code));
    form->addRow(tr("Email"), addLine(QStringLiteral("email"), &Consignor::email));
    form->addRow(tr("Phone"), addLine(QStringLiteral("phone"), &Consignor::phone));
    QPlainTextEdit* address = addText(QStringLiteral("address"), &Consignor::address, 54);
    address->setAccessibleName(tr("Address"));
    form->addRow(tr("Address"), address);

    column->addWidget(section(tr("Contract"), form));
    m_date = new QDateEdit;
    m_date->setObjectName(QStringLiteral("contractDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(dateFormat(model.locale()));
    m_date->setLocale(model.locale());
    m_date->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // dateChanged also fires when refresh sets the date, hence the check; otherwise merely showing
    // today for a consignor without a date would store it.
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!m_syncing)
            writeDate(date);
    });
    // Without this, the date shown for a consignor without one, today,
    // could never be stored: picking it changes nothing.
    connect(m_date, &QDateEdit::editingFinished, this, [this] {
        const Consignor* consignor = m_model.library().consignor(m_consignorID);
        if (consignor && !consignor->contractDate)
            writeDate(m_date->date());
    });
    form->addRow(tr("Contract signed"), m_date);
    QPushButton* receipt = Buttons::standard(tr("Consignment Receipt…"),
                                             [this] { PaymentActions(m_model).showReceipt(m_consignorID, {}); });
    receipt->setToolTip(tr("A receipt for the lots without a result yet, with the terms and signature lines"));
    form->addRow(QString(), receipt);
    form->setAlignment(receipt, Qt::AlignLeft);

    column->addWidget(section(tr("Notes"), form));
    QPlainTextEdit* notes = addText(QStringLiteral("notes"), &Consignor::notes, 70);
    notes->setAccessibleName(tr("Notes"));
    form->addRow(notes);

    column->addWidget(section(QString(), form));
    QPushButton* remove = Buttons::standard(tr("Delete Consignor…"),
                                            [this] { ConsignorActions(m_model).deleteConsignor(m_consignorID); });
    remove->setObjectName(QStringLiteral("deleteConsignor"));
    QPalette destructive = remove->palette();
    destructive.setColor(QPalette::ButtonText, Palette::red());
    remove->setPalette(destructive);
    form->addRow(remove);
    form->setAlignment(remove, Qt::AlignLeft);
    column->addStretch();
    GroupedForm::alignLabels(column->parentWidget());

    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(model, {.consignorIDs = {m_consignorID}}, m_refresh, [this] { m_refresh->invalidate(); });
    refresh();
    // The first fill is not a change, so the count starts again from 0.
    m_refreshes = 0;
}

void ConsignorDetailsForm::showEvent(QShowEvent* event)
{
    // front() is the name field because its addLine call runs first. A field made by addText has a
    // null `line`, so none may be registered ahead of it.
    QWidget::showEvent(event);
    // A consignor just made: what the user types next is the name.
    if (m_model.takeTypingTarget(m_consignorID))
        m_fields.front().line->setFocus(Qt::OtherFocusReason);
}

// Registers a single-line field and connects it. textEdited fires for the user's typing but not
// for setText, so no m_syncing check is needed here. The handler keeps an index, not a reference,
// which stays valid should the vector reallocate.
QLineEdit* ConsignorDetailsForm::addLine(const QString& name, QString Consignor::*field, const QString& prompt)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setPlaceholderText(prompt);
    const std::size_t index = m_fields.size();
    m_fields.push_back({field, edit, nullptr, {}});
    connect(edit, &QLineEdit::textEdited, this, [this, index](const QString& text) { write(m_fields[index], text); });
    return edit;
}

// Registers a multi-line field. Unlike textEdited, textChanged also fires when refresh calls
// setPlainText, so the handler must check m_syncing.
QPlainTextEdit* ConsignorDetailsForm::addText(const QString& name, QString Consignor::*field, int minimumHeight)
{
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(name);
    // A few lines more than the least it needs; longer texts scroll inside.
    edit->setMinimumHeight(minimumHeight);
    // A minimum of 54 allows growth to 108, and one of 70 to 140.
    edit->setMaximumHeight(minimumHeight * 2);
    // Tab moves on to the next field instead of typing a tab character.
    edit->setTabChangesFocus(true);
    const std::size_t index = m_fields.size();
    m_fields.push_back({field, nullptr, edit, {}});
    connect(edit, &QPlainTextEdit::textChanged, this, [this, index, edit] {
        if (!m_syncing)
            write(m_fields[index], Fields::typedText(edit));
    });
    return edit;
}

// Stores typed text in the record. `shown` has to be set before the update, so that a refresh set
// off by it finds the two equal and leaves the cursor alone. Without a record nothing is noted,
// since nothing was stored.
void ConsignorDetailsForm::write(TextField& field, const QString& text)
{
    // What the record now holds, so reading it back touches nothing.
    if (m_model.library().consignor(m_consignorID))
        field.shown = text;
    const auto member = field.field;
    ConsignorActions(m_model).updateConsignor(m_consignorID, [&](Consignor& consignor) { consignor.*member = text; });
}

Instant ConsignorDetailsForm::shownMoment() const
{
    const Consignor* consignor = m_model.library().consignor(m_consignorID);
    return consignor && consignor->contractDate ? *consignor->contractDate : m_model.now();
}

// With a stored moment of 3 March 14:30 local time, picking 5 March stores 5 March 14:30. Without
// a contract date the time of day is that of the model's now.
void ConsignorDetailsForm::writeDate(const QDate& date)
{
    // The picked day at the time of day of the moment shown, as a date
    // picker changes only the date.
    const QDateTime shown = shownMoment().toDateTime().toLocalTime();
    const Instant picked = Instant::fromDateTime(QDateTime(date, shown.time(), shown.timeZone()));
    ConsignorActions(m_model).updateConsignor(m_consignorID,
                                              [&](Consignor& consignor) { consignor.contractDate = picked; });
}

// Reads the record again and updates the widgets that differ. A consignor that is gone empties the
// text fields and sets the picker to today.
void ConsignorDetailsForm::refresh()
{
    ++m_refreshes;
    const Consignor* consignor = m_model.library().consignor(m_consignorID);
    // Must stay set until after setDate below, as both the text areas and the picker signal
    // changes made by code.
    m_syncing = true;
    for (TextField& field : m_fields) {
        const QString value = consignor ? consignor->*field.field : QString();
        if (value == field.shown)
            continue;
        field.shown = value;
        if (field.line) {
            // setText puts the cursor at the end, so its place is kept and limited to the new
            // length: a cursor at 8 in a text now 5 long goes to 5.
            const int cursor = field.line->cursorPosition();
            field.line->setText(value);
            field.line->setCursorPosition(std::min(cursor, int(value.size())));
        } else if (field.text) {
            const int cursor = field.text->textCursor().position();
            field.text->setPlainText(value);
            QTextCursor moved = field.text->textCursor();
            // characterCount includes the closing paragraph separator, so the last valid position
            // is one less; an empty document counts 1 and gives 0.
            moved.setPosition(std::min(cursor, field.text->document()->characterCount() - 1));
            field.text->setTextCursor(moved);
        }
    }
    const QDate date = shownMoment().toDateTime().toLocalTime().date();
    if (m_date->date() != date)
        m_date->setDate(date);
    m_syncing = false;
}
