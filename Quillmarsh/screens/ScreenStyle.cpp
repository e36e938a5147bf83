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
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(qRound(font.pixelSize() * scale));
    font.setWeight(QFont::Bold);
    return font;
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
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
