/*
 * Stacks a large symbol, a title, a message and an optional row of action widgets in the middle of
 * the space. Equal stretches above and below centre the stack vertically, and the expanding size
 * policy claims the room for them to share. The action widgets become children of this one through
 * the layout.
 */
#include "Quillmarsh/shell/EmptyState.h"

#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SymbolView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

EmptyState::EmptyState(const QString& symbol, const QString& title, const QString& message,
                       const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(12);
    column->addStretch();
    column->addWidget(new SymbolView(symbol, 40, Tone::secondary()), 0, Qt::AlignHCenter);
    auto* heading = new StyledText(title, Style::font(Style::TextStyle::title3, QFont::DemiBold));
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto* text = new StyledText(message, Style::font(Style::TextStyle::body), Tone::secondary());
    text->setAlignment(Qt::AlignHCenter);
    // Keeps the message to a readable line length on a wide window.
    text->setMaximumTextWidth(480);
    column->addWidget(text, 0, Qt::AlignHCenter);
    if (!actions.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 4, 0, 0);
        for (QWidget* action : actions)
            row->addWidget(action);
        column->addLayout(row);
        // Must come after addLayout, since a layout can align only what it already holds. Without
        // it the row would spread over the full width.
        column->setAlignment(row, Qt::AlignHCenter);
    }
    column->addStretch();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}
