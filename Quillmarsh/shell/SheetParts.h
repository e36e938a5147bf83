#pragma once

#include <QString>

#include <functional>

class QDialog;
class QFrame;
class QPushButton;
class StyledText;

// The pieces every sheet is made of, beside the grouped
// forms and captions of GroupedForm: its title, its secondary line, and
// its buttons, where Escape is "Cancel" and Return the confirming button
// (a disabled one ignores Return).
namespace SheetParts {

// In the second-level title font, semibold.
StyledText* title(const QString& text);
// Body text in the secondary colour, wrapped.
StyledText* secondaryLine(const QString& text);
// "Cancel": rejects the sheet.
QPushButton* cancelButton(QDialog* sheet);
// The default button: Return presses it while it is enabled, and no other
// button takes Return over by having the focus.
QPushButton* defaultButton(const QString& title, std::function<void()> action);
// A button that never answers Return.
QPushButton* plainButton(const QString& title, std::function<void()> action);
// A sheet of fixed width takes the height its content needs at that width;
// called when it is about to show.
void fitHeight(QDialog* sheet);
// A hairline across, or down when `orientation` is vertical.
QFrame* divider(Qt::Orientation orientation = Qt::Horizontal);

} // namespace SheetParts
