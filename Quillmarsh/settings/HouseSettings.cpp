/*
 * Lays out a form over the library's house profile and keeps the two in step. Typing or picking
 * runs a small function inside editWithoutUndo that changes one member of the profile. A house
 * change invalidates m_refresh, which calls refresh() to bring the controls up to the stored
 * values. That path must not write back: the line edits listen to textEdited and the currency box
 * to activated, which changes made by code don't emit, while the plain text editors rely on
 * m_showing.
 */
#include "Quillmarsh/settings/HouseSettings.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/Icu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <unicode/ucurr.h>

namespace {

// The platform's name of the currency in the locale; the code itself when
// the locale has none.
QString currencyName(const QString& code, const QLocale& locale)
{
    // ICU reads the code up to its terminating null, so the UTF-16 copy is kept in a local that
    // outlives the call.
    const std::u16string units = code.toStdU16String();
    UBool isChoiceFormat = false;
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    const UChar* name = ucurr_getName(units.c_str(), Icu::locale(locale).getName(), UCURR_LONG_NAME,
                                      &isChoiceFormat, &length, &status);
    // A warning, such as ICU falling back to another locale, isn't a failure, so the name it gives
    // is still used.
    if (U_FAILURE(status) || !name || length <= 0)
        return code;
    // The length counts UTF-16 units, the same as QChar, and QString makes its own copy, so
    // nothing points into ICU's memory afterwards.
    return QString(reinterpret_cast<const QChar*>(name), length);
}

} // namespace

QList<HouseSettings::CurrencyChoice> HouseSettings::currencyChoices(const QLocale& locale)
{
    QList<CurrencyChoice> choices;
    for (const char* code : {"USD", "CAD", "GBP", "EUR", "AUD", "NZD", "MXN"}) {
        const QString text = QString::fromLatin1(code);
        // Built from the locale's data, not looked up as a text to translate.
        choices.append({text, text + QStringLiteral(" · ") + currencyName(text, locale)});
    }
    return choices;
}

// m_choices is worked out once, in the locale the model has at construction, and stays the same
// for the life of the page.
HouseSettings::HouseSettings(ModelState& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_choices(currencyChoices(model.locale()))
{
    QVBoxLayout* sections = GroupedForm::scrollingPage(this);

    QGroupBox* printed = GroupedForm::section(tr("Printed at the top of statements and receipts"));
    QFormLayout* rows = GroupedForm::addRows(printed);
    m_name = textField(QStringLiteral("house.name"), [](Library& l, const QString& v) { l.house.name = v; });
    m_name->setPlaceholderText(tr("Your auction house or company"));
    rows->addRow(tr("House name"), m_name);
    m_address = textEditor(QStringLiteral("house.address"), [](Library& l, const QString& v) { l.house.address = v; });
    m_address->setAccessibleName(tr("Address"));
    rows->addRow(tr("Address"), m_address);
    m_phone = textField(QStringLiteral("house.phone"), [](Library& l, const QString& v) { l.house.phone = v; });
    rows->addRow(tr("Phone"), m_phone);
    m_email = textField(QStringLiteral("house.email"), [](Library& l, const QString& v) { l.house.email = v; });
    rows->addRow(tr("Email"), m_email);
    m_website = textField(QStringLiteral("house.website"), [](Library& l, const QString& v) { l.house.website = v; });
    rows->addRow(tr("Website"), m_website);
    sections->addWidget(printed);

    QGroupBox* statements = GroupedForm::section(tr("Statements"));
    rows = GroupedForm::addRows(statements);
    m_statementNote = textEditor(QStringLiteral("house.statementNote"),
                                 [](Library& l, const QString& v) { l.house.statementNote = v; });
    m_statementNote->setAccessibleName(tr("Note under the totals"));
    rows->addRow(tr("Note under the totals"), m_statementNote);
    GroupedForm::addNote(statements, tr("For example: “Checks are mailed within 30 days of the sale.”"));
    rows = GroupedForm::addRows(statements);
    m_currency = new QComboBox;
    m_currency->setObjectName(QStringLiteral("house.currencyCode"));
    // Items go in with the order of m_choices, so a row in the box is also an index into the list;
    // the activated handler and refresh() depend on that. For example, row 2 is GBP in both.
    for (const CurrencyChoice& choice : std::as_const(m_choices))
        m_currency->addItem(choice.label, choice.code);
    m_currency->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rows->addRow(tr("Currency"), m_currency);
    // Only a choice writes: a stored code the list lacks stays until the user picks one.
    connect(m_currency, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_choices.size())
            return;
        const QString code = m_choices[index].code;
        m_model.editWithoutUndo([&code](Library& l) { l.house.currencyCode = code; });
    });
    sections->addWidget(statements);
    sections->addStretch();
    GroupedForm::alignLabels(this);

    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    whenChanged(m_model, {.house = true}, this, [this] { m_refresh->invalidate(); });
    refresh();
}

// The lambda takes store by copy because the parameter only refers to a temporary made for the
// call, which is gone before the first keystroke.
QLineEdit* HouseSettings::textField(const QString& name, const std::function<void(Library&, const QString&)>& store)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    // Stored exactly as typed, keystroke by keystroke.
    connect(field, &QLineEdit::textEdited, this,
            [this, store](const QString& text) { m_model.editWithoutUndo([&](Library& l) { store(l, text); }); });
    return field;
}

QPlainTextEdit* HouseSettings::textEditor(const QString& name,
                                          const std::function<void(Library&, const QString&)>& store)
{
    auto* editor = new QPlainTextEdit;
    editor->setObjectName(name);
    editor->setMinimumHeight(50);
    editor->setFixedHeight(60);
    editor->setTabChangesFocus(true);
    // No signal tells the user's typing from text shown: a flag does.
    connect(editor, &QPlainTextEdit::textChanged, this, [this, editor, store] {
        if (m_showing)
            return;
        const QString text = editor->toPlainText();
        m_model.editWithoutUndo([&](Library& l) { store(l, text); });
    });
    return editor;
}

// setPlainText resets the cursor and the editor's undo history, so equal text returns early.
// textChanged is emitted before setPlainText returns, which is why raising m_showing around the
// call is enough to keep shown text from being stored as an edit.
void HouseSettings::showText(QPlainTextEdit* editor, const QString& text)
{
    if (editor->toPlainText() == text)
        return;
    m_showing = true;
    editor->setPlainText(text);
    m_showing = false;
}

void HouseSettings::refresh()
{
    const HouseProfile& house = m_model.library().house;
    // Only a value that differs is shown again, so the cursor stays put
    // while the user types.
    for (const auto& [field, text] : {std::pair{m_name, &house.name}, {m_phone, &house.phone},
                                      {m_email, &house.email}, {m_website, &house.website}})
        if (field->text() != *text)
            field->setText(*text);
    showText(m_address, house.address);
    showText(m_statementNote, house.statementNote);
    // A code outside the list leaves -1, which makes the box show no choice rather than a wrong
    // one: EUR gives 3, CHF gives -1. setCurrentIndex doesn't emit activated, so the stored code
    // is untouched.
    qsizetype chosen = -1;
    for (qsizetype i = 0; i < m_choices.size(); ++i)
        if (m_choices[i].code == house.currencyCode)
            chosen = i;
    m_currency->setCurrentIndex(int(chosen));
}
