/*
 * Builds a row of symbol, text and an optional button over a rounded box in a faint shade of the
 * tint. The text takes the spare width, so the button sits at the far end. The banner's accessible
 * name repeats the text, and setText keeps the two in step.
 */
#include "Quillmarsh/shell/Banner.h"

#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SymbolView.h"

#include <QHBoxLayout>
#include <QPushButton>

Banner::Banner(const QString& symbol, const QString& text, const QColor& tint, const std::optional<QString>& button,
               std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_tint(tint)
{
    const QFont font = Style::font(Style::TextStyle::callout);
    setFont(font);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    row->addWidget(new SymbolView(symbol, Style::pixelSize(font), Tone::of(tint)), 0, Qt::AlignVCenter);
    m_text = new StyledText(text, font);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    if (button) {
        m_button = new QPushButton(*button);
        m_button->setFont(font);
        m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The action moves into the connection and lives as long as it does. Calling an empty
        // std::function throws, hence the check: a button may be given without an action.
        QObject::connect(m_button, &QPushButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
        row->addWidget(m_button, 0, Qt::AlignVCenter);
    }
    setAccessibleName(text);
}

void Banner::setText(const QString& text)
{
    m_text->setText(text);
    setAccessibleName(text);
    // A banner grows with its text: its own height changes too.
    updateGeometry();
}

QString Banner::text() const { return m_text->text(); }

// The tint at a tenth of its strength keeps the text readable over it.
void Banner::paintEvent(QPaintEvent*) { Style::paintRoundedBox(this, 8, Style::withAlpha(m_tint, 0.1), std::nullopt); }
