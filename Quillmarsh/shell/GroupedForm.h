#pragma once

#include <QString>

class QFormLayout;
class QGroupBox;
class QVBoxLayout;
class QWidget;
class StyledText;

// The pieces of the grouped forms (settings, sheets, a consignor's details):
// sections in the grouped style, each a box with a plain header over
// labelled rows and notes.
namespace GroupedForm {

// Fills `owner` with a page that scrolls and stacks sections from the top;
// the page's column of sections, in which sections are added.
QVBoxLayout* scrollingPage(QWidget* owner);
// A section with `header` over it (none when empty), empty at first.
QGroupBox* section(const QString& header);
// The section's content, top to bottom.
QVBoxLayout* column(QGroupBox* section);
// Labelled rows at the end of the section. Text that wraps stands between
// them rather than in them: a form reserves a wrapping text's height at its
// narrowest, which leaves gaps.
QFormLayout* addRows(QGroupBox* section);
// A note in the caption font and the secondary style at the end of the section.
StyledText* addNote(QGroupBox* section, const QString& text);
StyledText* caption(const QString& text);
// Every row label of the page's sections as wide as the widest, so the
// fields of all sections start in one column.
void alignLabels(QWidget* page);

} // namespace GroupedForm
