#pragma once

#include "QuillmarshKit/ledger/Decimal.h"

#include <QLineEdit>
#include <QLocale>

#include <optional>

// A text field bound to an optional amount: the user types freely, and the
// field shows the amount in a tidy form whenever it does not have the focus.
// Text that is not a non-negative number is shown in red and stores nothing;
// while it stays, the field's tooltip says so in place of its own tooltip.
// The title is the field's accessible name; a form shows it as the row label.
class MoneyField : public QLineEdit
{
    Q_OBJECT

public:
    explicit MoneyField(const QString& title, const QString& prompt = {}, QWidget* parent = nullptr);

    QString title() const { return accessibleName(); }

    std::optional<Decimal> value() const { return m_value; }
    // A change from outside: shown at once unless the field has the focus,
    // so typing is never rewritten under the user's hands.
    void setValue(const std::optional<Decimal>& value);
    // No amount and an empty field, focused or not: a form whose work is
    // done starts over.
    void reset();

    // "" for no amount, else 0 to 2 fraction digits with the locale's marks.
    static QString amountText(const std::optional<Decimal>& amount, const QLocale& locale);
    QString amountText(const std::optional<Decimal>& amount) const { return amountText(amount, locale()); }

    // Neither blank nor a number of at least 0.
    static bool isInvalid(QStringView text);
    bool isInvalid() const { return isInvalid(text()); }

signals:
    // The user's typing changed the stored amount.
    void valueEdited(const std::optional<Decimal>& value);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void edited(const QString& text);
    void showAmount();
    void markInvalid();

    std::optional<Decimal> m_value;
    bool m_markedInvalid = false;
};
