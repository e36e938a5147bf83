/*
 * Turns typed text into an optional whole number and reports changes to it. The stored value and
 * the text may differ while the user types; leaving the field writes the stored value back over
 * the text.
 */
#include "Quillmarsh/shell/WholeNumberField.h"

#include "Quillmarsh/shell/Palette.h"

#include <QFocusEvent>

WholeNumberField::WholeNumberField(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, &WholeNumberField::edited);
}

void WholeNumberField::setValue(const std::optional<int>& value)
{
    m_value = value;
    if (!hasFocus())
        showValue();
}

void WholeNumberField::edited(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        markUnreadable(false);
        if (m_value) {
            m_value.reset();
            emit valueEdited(m_value);
        }
        return;
    }
    bool read = false;
    // A number too large for int fails to read too, so like letters or -5 it turns red and the
    // last good value stays.
    const int number = locale().toInt(trimmed, &read);
    markUnreadable(!read || number < 0);
    if (m_unreadable || m_value == number)
        return;
    m_value = number;
    emit valueEdited(m_value);
}

void WholeNumberField::showValue()
{
    setText(m_value ? locale().toString(*m_value) : QString());
    markUnreadable(false);
}

void WholeNumberField::markUnreadable(bool unreadable)
{
    if (unreadable == m_unreadable)
        return;
    m_unreadable = unreadable;
    QPalette shown = palette();
    shown.setColor(QPalette::Text, unreadable ? Palette::red() : QPalette().color(QPalette::Text));
    setPalette(shown);
}

void WholeNumberField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup such as the context menu takes the focus only briefly, so half-typed text is left
    // alone.
    if (event->reason() != Qt::PopupFocusReason)
        showValue();
}
