#include "Quillmarsh/shell/LinkButton.h"

#include "Quillmarsh/shell/Palette.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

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
    // A layout that allows it may give the link less than its text.
    // Cut only what is really too wide: the eliding measures finer than the
    // size hint and would cut a text given exactly its own width.
    const QRect box = rect().adjusted(1, 1, -1, -1);
    const QFontMetrics metrics(font());
    const QString shown = metrics.horizontalAdvance(text()) <= box.width()
        ? text()
        : metrics.elidedText(text(), Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignLeading | Qt::AlignVCenter, shown);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
