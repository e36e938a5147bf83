/*
 * Lays out a title above a subtitle, with an optional widget at the far end. The subtitle label is
 * kept so that its text can be changed later.
 */
#include "Quillmarsh/shell/ScreenHeader.h"

#include "Quillmarsh/shell/StyledText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ScreenHeader::ScreenHeader(const QString& title, const QString& subtitle, QWidget* trailing, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* heading = new StyledText(title, Style::font(Style::TextStyle::title2, QFont::DemiBold));
    heading->setAccessibleName(title);
    m_subtitle = new StyledText(subtitle, Style::font(Style::TextStyle::callout), Tone::secondary());
    column->addWidget(heading);
    column->addWidget(m_subtitle);
    // The labels were made without a parent; joining the row's layout makes them children of this
    // widget.
    row->addLayout(column);
    // The stretch takes the spare width and pushes the trailing widget to the end.
    row->addStretch();
    // Top alignment keeps a control's text close to the title's baseline.
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignTop);
}

void ScreenHeader::setSubtitle(const QString& subtitle) { m_subtitle->setText(subtitle); }
