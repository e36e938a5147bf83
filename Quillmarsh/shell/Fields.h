#pragma once

class QWidget;

// The small input pieces every form shares have a file each: MoneyField,
// PercentField and AmountRow (on ZeroAsEmptyRow), LotThumb.
namespace Fields {
// Lets a list or table grow with the room offered, never below `minimumHeight`.
void fillHeight(QWidget* view, int minimumHeight);
} // namespace Fields
