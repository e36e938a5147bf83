/*
 * Puts the currency text after the amount as its unit, in the secondary caption style; setCurrency
 * rewrites it through unit().
 */
#include "Quillmarsh/shell/AmountRow.h"

#include "Quillmarsh/shell/StyledText.h"

AmountRow::AmountRow(const QString& title, const QString& currency, QWidget* parent)
    : ZeroAsEmptyRow(title, 110, new StyledText(currency, Style::font(Style::TextStyle::caption), Tone::secondary()),
                     parent)
{
}

void AmountRow::setCurrency(const QString& currency) { unit()->setText(currency); }
