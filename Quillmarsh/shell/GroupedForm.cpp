/*
 * Builds scrolling forms from nested layouts. A caller takes the column from scrollingPage, adds
 * boxes made by section to it, and fills each with addRows and addNote in the order they should
 * appear. alignLabels comes last, once the rows exist, because it measures the labels it finds.
 */
#include "Quillmarsh/shell/GroupedForm.h"

#include "Quillmarsh/shell/ScrollPage.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QVBoxLayout>

namespace GroupedForm {

QVBoxLayout* scrollingPage(QWidget* owner)
{
    auto* page = new ScrollPage;
    auto* sections = new QVBoxLayout(page);
    sections->setContentsMargins(16, 12, 16, 16);
    sections->setSpacing(14);
    auto* scroll = new QScrollArea;
    // The page follows the width of the view, which is what lets the horizontal scroll bar be
    // switched off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    // The owner must not have a layout yet, as a widget takes only one.
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return sections;
}

QGroupBox* section(const QString& header)
{
    auto* box = new QGroupBox(header);
    // Maximum stops the box from growing beyond its size hint when the page has height to spare.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* content = new QVBoxLayout(box);
    content->setSpacing(6);
    return box;
}

// Gives null for a box whose layout isn't a QVBoxLayout, and addRows and addNote use the result
// unchecked, so pass them boxes made by section().
QVBoxLayout* column(QGroupBox* section) { return qobject_cast<QVBoxLayout*>(section->layout()); }

// Each call starts a new form below what is there, so rows, a note and more rows can alternate.
// The separate forms don't share a label width; alignLabels evens that out.
QFormLayout* addRows(QGroupBox* section)
{
    auto* rows = new QFormLayout;
    rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    rows->setLabelAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    rows->setFormAlignment(Qt::AlignLeading | Qt::AlignTop);
    rows->setRowWrapPolicy(QFormLayout::DontWrapRows);
    column(section)->addLayout(rows);
    return rows;
}

StyledText* caption(const QString& text)
{
    auto* note = new StyledText(text, Style::font(Style::TextStyle::caption), Tone::secondary());
    // A section is at least as high as its parts at their narrowest, and a
    // note that narrow is many lines: a gap under it at the real width. The
    // note's height for the width it gets is all it needs.
    note->setMinimumSize(1, 1);
    return note;
}

StyledText* addNote(QGroupBox* section, const QString& text)
{
    StyledText* note = caption(text);
    column(section)->addWidget(note);
    return note;
}

// Takes two passes, as the widest label is known only after all forms are read. Labels of 80 and
// 120 in different sections both get a minimum of 120. Rows added later are not covered until it
// is called again.
void alignLabels(QWidget* page)
{
    QList<QWidget*> labels;
    int widest = 0;
    for (const QFormLayout* rows : page->findChildren<QFormLayout*>()) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            // Rows without a label widget, such as a field spanning both columns, are skipped.
            if (const QLayoutItem* item = rows->itemAt(row, QFormLayout::LabelRole); item && item->widget()) {
                labels << item->widget();
                widest = std::max(widest, item->widget()->sizeHint().width());
            }
        }
    }
    for (QWidget* label : std::as_const(labels))
        label->setMinimumWidth(widest);
}

} // namespace GroupedForm
