/*
 * Stacks a header row, an optional subtitle and an optional content widget inside a rounded,
 * thinly outlined box. The constructor builds it all once, and the layout makes the card the
 * parent of the content it is given. The colours of the box are read from the palette at each
 * paint, so they follow a change of theme.
 */
#include "Quillmarsh/shell/Card.h"

#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SymbolView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

Card::Card(const QString& title, const std::optional<QString>& symbol, const std::optional<QString>& subtitle,
           QWidget* content, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    const QFont headline = Style::font(Style::TextStyle::headline);
    // The symbol is sized from the headline font, so the two match in height.
    if (symbol)
        header->addWidget(new SymbolView(*symbol, Style::pixelSize(headline), Tone::accent()), 0, Qt::AlignVCenter);
    auto* heading = new StyledText(title, headline);
    heading->setAccessibleName(title);
    header->addWidget(heading, 1, Qt::AlignVCenter);
    column->addLayout(header);
    if (subtitle) {
        auto* text = new StyledText(*subtitle, Style::font(Style::TextStyle::callout), Tone::secondary());
        // A long subtitle is held to three lines so that it can't push the content far down.
        text->setMaxLines(3);
        column->addWidget(text);
    }
    // Null content is allowed and leaves a card with only its header and subtitle.
    if (content)
        column->addWidget(content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void Card::paintEvent(QPaintEvent*)
{
    Style::paintRoundedBox(this, 10, Style::controlBackground(palette()),
                           Style::withAlpha(Style::primary(palette()), 0.08));
}
