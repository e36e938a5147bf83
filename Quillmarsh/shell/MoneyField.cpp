/*
 * Keeps an optional amount beside the text the user types, and moves between the two. Typing goes
 * through edited(), which stores a readable amount and emits valueEdited; setValue(), reset(),
 * losing the focus and being shown go the other way through showAmount(), which rewrites the text
 * from the stored amount. Both ways end in markInvalid(), so the red text, the tooltip and the
 * accessible description follow the text on show.
 */
#include "Quillmarsh/shell/MoneyField.h"

#include "Quillmarsh/shell/Palette.h"

#include "QuillmarshKit/ledger/Icu.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QFocusEvent>
#include <QHelpEvent>
#include <QToolTip>

#include <unicode/numberformatter.h>

namespace {

QStringView trimmedSpacesAndTabs(QStringView text) { return Text::trimSpacesAndTabs(text); }

} // namespace

MoneyField::MoneyField(const QString& title, const QString& prompt, QWidget* parent)
    : QLineEdit(parent)
{
    setAccessibleName(title);
    setPlaceholderText(prompt);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the user's edits write the amount: showing a rounded amount must not store it.
    connect(this, &QLineEdit::textEdited, this, &MoneyField::edited);
}

void MoneyField::setValue(const std::optional<Decimal>& value)
{
    if (value == m_value)
        return;
    m_value = value;
    // With the focus in the field the text stays as typed, and the new amount appears when the
    // focus leaves.
    if (!hasFocus())
        showAmount();
}

void MoneyField::reset()
{
    m_value.reset();
    showAmount();
}

QString MoneyField::amountText(const std::optional<Decimal>& amount, const QLocale& locale)
{
    if (!amount)
        return {};
    struct Cached {
        QString locale;
        std::optional<icu::number::LocalizedNumberFormatter> formatter;
    };
    // The formatter is kept for later calls on the same thread and built anew when the locale's
    // name changes. Rounding is half up: 0.125 shows as 0.13 in an English locale, and 5 stays 5.
    thread_local Cached cache;
    if (!cache.formatter || cache.locale != locale.name()) {
        cache.formatter = icu::number::NumberFormatter::withLocale(Icu::locale(locale))
                              .precision(icu::number::Precision::minMaxFraction(0, 2))
                              .roundingMode(UNUM_ROUND_HALFUP);
        cache.locale = locale.name();
    }
    UErrorCode status = U_ZERO_ERROR;
    // The amount goes to ICU as decimal digits, so no binary floating point rounds it on the way.
    const std::string digits = amount->toPlain();
    const icu::UnicodeString text = cache.formatter->formatDecimal(icu::StringPiece(digits), status).toString(status);
    if (U_FAILURE(status))
        return Money::plain(*amount);
    return Icu::toQString(text);
}

bool MoneyField::isInvalid(QStringView text)
{
    const QStringView trimmed = trimmedSpacesAndTabs(text);
    // Blank text stands for no amount, so it is not an error.
    if (trimmed.isEmpty())
        return false;
    const std::optional<Decimal> amount = Money::parse(trimmed);
    return !amount || amount->isNegative();
}

void MoneyField::edited(const QString& text)
{
    // Unreadable or negative text matches neither branch: the last stored amount stays, and comes
    // back when the focus leaves. Retyping the same amount in another form emits nothing.
    const QStringView trimmed = trimmedSpacesAndTabs(text);
    if (trimmed.isEmpty()) {
        if (m_value) {
            m_value.reset();
            emit valueEdited(m_value);
        }
    } else if (const std::optional<Decimal> amount = Money::parse(trimmed);
               amount && !amount->isNegative() && amount != m_value) {
        m_value = amount;
        emit valueEdited(m_value);
    }
    markInvalid();
}

void MoneyField::showAmount()
{
    setText(amountText(m_value));
    markInvalid();
}

void MoneyField::markInvalid()
{
    const bool invalid = isInvalid();
    // Setting the palette on every keystroke would be wasted work, so only a change of state goes
    // on.
    if (invalid == m_markedInvalid)
        return;
    m_markedInvalid = invalid;
    if (invalid) {
        QPalette red = palette();
        red.setColor(QPalette::Text, Palette::red());
        setPalette(red);
    } else {
        // An empty palette drops the red and lets the field inherit its colours again.
        setPalette(QPalette());
    }
    // Read to screen readers; empty, they read the tooltip again.
    setAccessibleDescription(invalid ? tr("This isn’t a number, so it wasn’t saved.") : QString());
}

bool MoneyField::event(QEvent* event)
{
    // The field's own tooltip is left as it is: it names the field again
    // once the text is readable.
    if (event->type() == QEvent::ToolTip && m_markedInvalid) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           tr("This isn’t a number, so it wasn’t saved."), this);
        return true;
    }
    return QLineEdit::event(event);
}

void MoneyField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu opening is not the user leaving the field.
    if (event->reason() != Qt::PopupFocusReason)
        showAmount();
}

void MoneyField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // those leave the text alone.
    if (!event->spontaneous() && !hasFocus())
        showAmount();
}
