#include "Quillmarsh/shell/InlineWarning.h"

#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SymbolView.h"

#include <QHBoxLayout>

InlineWarning::InlineWarning(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    const QFont font = Style::font(Style::TextStyle::caption);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new SymbolView(QStringLiteral("exclamationmark.triangle"), Style::pixelSize(font) + 1,
                                  Tone::of(Palette::amber())),
                   0, Qt::AlignTop);
    m_text = new StyledText(text, font, Tone::of(Palette::amber()));
    row->addWidget(m_text, 1);
    setAccessibleName(text);
}

QString InlineWarning::text() const { return m_text->text(); }

QSize InlineWarning::minimumSizeHint() const
{
    // As a wrapping label does: narrow, but only a line high, so that a form
    // gives the line the height its wrapping takes at the width it really
    // has, not the height it would take at the narrowest.
    return {QWidget::minimumSizeHint().width(), sizeHint().height()};
}
