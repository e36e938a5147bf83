/*
 * Gives the base row a percent sign in body text and the secondary colour.
 */
#include "Quillmarsh/shell/PercentField.h"

#include "Quillmarsh/shell/StyledText.h"

PercentField::PercentField(const QString& title, QWidget* parent)
    : ZeroAsEmptyRow(title, 90, new StyledText(tr("%"), Style::font(Style::TextStyle::body), Tone::secondary()), parent)
{
}
