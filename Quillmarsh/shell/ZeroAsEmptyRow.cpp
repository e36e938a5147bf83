/*
 * Pairs an amount field with a unit label and shows a zero amount as an empty field. Edits pass
 * through the handler set up in the constructor, which turns empty text into zero, while amounts
 * set from outside go straight to the field.
 */
#include "Quillmarsh/shell/ZeroAsEmptyRow.h"

#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QHBoxLayout>

namespace {
std::optional<Decimal> zeroAsEmpty(const Decimal& value)
{
    return value.isZero() ? std::nullopt : std::optional<Decimal>(value);
}
} // namespace

ZeroAsEmptyRow::ZeroAsEmptyRow(const QString& title, int fieldWidth, StyledText* unit, QWidget* parent)
    : QWidget(parent)
    , m_field(new MoneyField(title, tr("0")))
    , m_unit(unit)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_field->setMaximumWidth(fieldWidth);
    row->addWidget(m_field, 0, Qt::AlignVCenter);
    row->addWidget(unit, 0, Qt::AlignVCenter);
    row->addStretch();
    setFocusProxy(m_field);
    connect(m_field, &MoneyField::valueEdited, this, [this](const std::optional<Decimal>& typed) {
        const Decimal stored = typed.value_or(Decimal());
        // The field reads the stored amount back through the binding, so a
        // typed 0 becomes no amount and shows the placeholder once left.
        m_field->setValue(zeroAsEmpty(stored));
        // Clearing the field when zero is stored gives zero again, so no edit is reported.
        if (stored == m_value)
            return;
        // Stored before the signal, so a listener that sets the same amount back finds it already
        // in place.
        m_value = stored;
        emit valueEdited(m_value);
    });
}

QString ZeroAsEmptyRow::title() const { return m_field->title(); }

void ZeroAsEmptyRow::setValue(const Decimal& value)
{
    m_value = value;
    m_field->setValue(zeroAsEmpty(value));
}
