#pragma once

class QPlainTextEdit;
class QString;
class QWidget;

// The small input pieces every form shares have a file each: MoneyField,
// PercentField and AmountRow (on ZeroAsEmptyRow), LotThumb.
namespace Fields {
// Lets a list or table grow with the room offered, never below `minimumHeight`.
void fillHeight(QWidget* view, int minimumHeight);
// The text as typed: line breaks as line feeds, every other character kept
// (toPlainText would turn no-break spaces into plain ones).
QString typedText(const QPlainTextEdit* edit);
} // namespace Fields
