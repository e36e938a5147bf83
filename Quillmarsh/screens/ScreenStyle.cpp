/*
 * Builds small pieces that screens share: a title font, an icon pixmap, wrapping text, a push
 * button and a button drawn as a link. The widgets that text() and button() return have no parent
 * yet, so the caller must put them in a layout or own them. Both kinds of button keep their
 * callback in a connection to their own clicked signal, and an empty callback makes a click do
 * nothing.
 */
#include "Quillmarsh/screens/ScreenStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace ScreenStyle {

QFont titleFont()
{
    QFont font = QApplication::font();
    constexpr qreal scale = 22.0 / 13;
    // A font set in pixels reports a point size of -1, so it is scaled by its pixel size instead.
    // 13 points become 22; 16 pixels become 27 after rounding.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(qRound(font.pixelSize() * scale));
    font.setWeight(QFont::Bold);
    return font;
}

QPixmap appIcon(int size, const QPalette& palette, qreal devicePixelRatio)
{
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        return icon.pixmap(QSize(size, size), devicePixelRatio);
    // The pixmap holds physical pixels, while the ratio set on it lets the painter work in logical
    // ones: size 64 at ratio 2 gives 128 by 128 pixels, still drawn as 64.
    QPixmap tile(QSize(size, size) * devicePixelRatio);
    tile.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's pixels are undefined, and the rounded corners leave some of them unpainted.
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::accent(palette));
    const qreal inset = size / 32.0;
    painter.drawRoundedRect(QRectF(0, 0, size, size).adjusted(inset, inset, -inset, -inset), size * 0.22, size * 0.22);
    // At size 64 the tile is inset by 2, the glyph is 36 wide and its offset is 14, which centres
    // it.
    const int glyph = qRound(size * 0.5625);
    const int offset = (size - glyph) / 2;
    painter.drawPixmap(offset, offset, Symbols::pixmap(QStringLiteral("hammer"), glyph, Qt::white, devicePixelRatio));
    return tile;
}

StyledText* text(const QString& text, const QFont& font, const Tone& tone)
{
    return new StyledText(text, font, tone);
}

QPushButton* button(const QString& title, std::function<void()> action, bool prominent)
{
    auto* result = new QPushButton(title);
    result->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (prominent) {
        // The filled style: the accent behind white text.
        QPalette palette = result->palette();
        palette.setColor(QPalette::Button, Palette::accent(palette));
        palette.setColor(QPalette::ButtonText, Qt::white);
        result->setPalette(palette);
        result->setDefault(true);
    }
    // The button is also the context object, so the connection and whatever the callback captured
    // go when the button does.
    QObject::connect(result, &QPushButton::clicked, result, [action = std::move(action)] {
        if (action)
            action();
    });
    return result;
}

} // namespace ScreenStyle

LinkButton::LinkButton(const QString& title, std::function<void()> action, QWidget* parent)
    : QPushButton(title, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(title);
    connect(this, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

// The 2 extra pixels are the one-pixel margin on each side that paintEvent takes off again; change
// both together or the text is clipped.
QSize LinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2, metrics.height() + 2};
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor colour = Palette::accent(palette());
    if (isDown())
        colour = colour.darker(130);
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(rect().adjusted(1, 1, -1, -1), Qt::AlignLeading | Qt::AlignVCenter, text());
    // The base class's painting is not called, so keyboard focus would be invisible without this
    // frame.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
