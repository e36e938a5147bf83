/*
 * Lays out a tinted tile with a symbol beside a column of value, title and detail, and lets it act
 * as a button when it holds an action. The setters hand new content to the child views, and those
 * that change text rebuild the card's single accessible name from them. Painting and input both
 * check the action: without one the card takes no focus and leaves clicks and keys to QWidget.
 */
#include "Quillmarsh/shell/SummaryCard.h"

#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SymbolView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

SummaryCard::SummaryCard(const QString& title, const QString& value, const QString& symbol, const QColor& tint,
                         const std::optional<QString>& detail, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_tint(tint)
    , m_action(std::move(action))
{
    const QFont valueFont = Style::font(Style::TextStyle::title2, QFont::DemiBold);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    m_icon = new SymbolView(symbol, Style::pixelSize(valueFont), Tone::of(tint));
    // As tall as one line of the value, so the centred symbol sits level with the value's first
    // line.
    m_icon->setFixedSize(28, QFontMetrics(valueFont).height());
    row->addWidget(m_icon, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_value = new StyledText(value, valueFont);
    m_title = new StyledText(title, Style::font(Style::TextStyle::callout), Tone::secondary());
    m_title->setMaxLines(2, 0.85);
    m_detail = new StyledText(detail.value_or(QString()), Style::font(Style::TextStyle::caption), Tone::secondary());
    m_detail->setMaxLines(2);
    column->addWidget(m_value);
    column->addWidget(m_title);
    column->addWidget(m_detail);
    column->addStretch();
    row->addLayout(column, 1);
    // Only once it has its parent: shown before, it would be a window of its own.
    m_detail->setVisible(detail.has_value());

    setMinimumWidth(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (m_action) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    updateAccessibleName();
}

void SummaryCard::setValue(const QString& value)
{
    m_value->setText(value);
    updateAccessibleName();
}

void SummaryCard::setDetail(const std::optional<QString>& detail)
{
    m_detail->setText(detail.value_or(QString()));
    // Has to come before the name is rebuilt, which leaves a hidden detail out.
    m_detail->setVisible(detail.has_value());
    updateAccessibleName();
}

void SummaryCard::setTint(const QColor& tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    m_icon->setTone(Tone::of(tint));
    update();
}

void SummaryCard::updateAccessibleName()
{
    QStringList parts{m_value->text(), m_title->text()};
    // isVisibleTo() ignores whether the card itself is on screen; isVisible() would drop the
    // detail from the name while the card is still being built.
    if (m_detail->isVisibleTo(this))
        parts.append(m_detail->text());
    setAccessibleName(parts.join(QStringLiteral(", ")));
}

void SummaryCard::paintEvent(QPaintEvent*)
{
    // Focus is shown by swapping the border colour, so the card keeps its size.
    const bool focusRing = m_action && hasFocus();
    Style::paintRoundedBox(this, 10, Style::withAlpha(m_tint, 0.09),
                           focusRing ? Palette::accent(palette()) : Style::withAlpha(m_tint, 0.25));
}

void SummaryCard::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the card before letting go cancels the click.
    if (m_action && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_action();
    else
        QWidget::mouseReleaseEvent(event);
}

void SummaryCard::keyPressEvent(QKeyEvent* event)
{
    if (m_action && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        m_action();
    else
        QWidget::keyPressEvent(event);
}
