/*
 * Draws a short message on a rounded, slightly see-through capsule. The toast paints nothing
 * itself: its layout holds the capsule, which paints the background, and the capsule's own layout
 * holds the text. The visible text and the accessible name are set together, so a screen reader
 * gets the same words.
 */
#include "Quillmarsh/shell/Toast.h"

#include "Quillmarsh/shell/StyledText.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The translucent material behind the text.
class ToastCapsule : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The window colour, mostly opaque, and lifted in dark appearance so
        // it stands off the window behind.
        QColor material = palette().color(QPalette::Window);
        // This multiplies the colour's HSV value by 1.5, so 40 becomes 60.
        if (Style::isDark(palette()))
            material = material.lighter(150);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Style::withAlpha(material, 0.92));
        // Half the height makes both ends semicircles at any text size: a capsule 32 high gets a
        // radius of 16.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

} // namespace

Toast::Toast(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    // Room for the shadow on the sides; 16 below the capsule.
    outer->setContentsMargins(4, 4, 4, 16);
    auto* capsule = new ToastCapsule;
    auto* inner = new QHBoxLayout(capsule);
    inner->setContentsMargins(14, 8, 14, 8);
    m_text = new StyledText(text, Style::font(Style::TextStyle::callout, QFont::Medium));
    inner->addWidget(m_text);
    outer->addWidget(capsule);

    auto* shadow = new QGraphicsDropShadowEffect(capsule);
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 84));
    capsule->setGraphicsEffect(shadow);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void Toast::setText(const QString& text)
{
    m_text->setText(text);
    setAccessibleName(text);
    // The top left corner stays put while the size follows the new text, so a centred toast has to
    // be placed again afterwards.
    adjustSize();
}

QString Toast::text() const { return m_text->text(); }

#include "Toast.moc"
