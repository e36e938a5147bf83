/*
 * Stacks a divider on a row that begins with the note and a stretch, so widgets passed to add()
 * line up at the right in the order of the calls.
 */
#include "Quillmarsh/consignors/LotListFooter.h"

#include "Quillmarsh/shell/StyledText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

LotListFooter::LotListFooter(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);

    m_row = new QWidget;
    m_items = new QHBoxLayout(m_row);
    m_items->setContentsMargins(10, 10, 10, 10);
    m_note = new StyledText(text, Style::font(Style::TextStyle::callout), Tone::secondary());
    m_note->setMaxLines(1);
    m_items->addWidget(m_note, 0, Qt::AlignVCenter);
    // Takes up the spare width; it has to go in before any add().
    m_items->addStretch(1);
    column->addWidget(m_row);
}

void LotListFooter::add(QWidget* widget) { m_items->addWidget(widget, 0, Qt::AlignVCenter); }
