/*
 * Paints one named symbol in a tone that is resolved at each paint, so a palette change shows
 * without a call to setTone().
 */
#include "Quillmarsh/shell/SymbolView.h"

#include "Quillmarsh/shell/Symbols.h"

#include <QPainter>

SymbolView::SymbolView(QString name, int size, Tone tone, QWidget* parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_size(size)
    , m_tone(std::move(tone))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setTone(const Tone& tone)
{
    m_tone = tone;
    update();
}

QSize SymbolView::sizeHint() const { return {m_size, m_size}; }

void SymbolView::paintEvent(QPaintEvent*)
{
    const QPixmap image = Symbols::pixmap(m_name, m_size, m_tone.colour(palette()), devicePixelRatioF());
    if (image.isNull())
        return;
    QPainter painter(this);
    // A symbol of 20 in a widget 28 wide starts 4 from the left.
    painter.drawPixmap(QPoint((width() - m_size) / 2, (height() - m_size) / 2), image);
}
