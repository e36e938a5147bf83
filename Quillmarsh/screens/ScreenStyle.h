#pragma once

#include "Quillmarsh/shell/Style.h"

#include <QPushButton>

#include <functional>

namespace ScreenStyle {

// The large title of a window's content, above title2.
QFont titleFont();

// Text that wraps, in a style and tone.
StyledText* text(const QString& text, const QFont& font, const Tone& tone = Tone::primary());

// The application's icon at `size` device-independent pixels; the hammer on
// an accent tile while the application has none.
QPixmap appIcon(int size, const QPalette& palette, qreal devicePixelRatio);

// A push button that runs `action`.
QPushButton* button(const QString& title, std::function<void()> action, bool prominent = false);

} // namespace ScreenStyle

// The content of a resizable scroll area whose text wraps. Its height is
// its height for the width it is given, not the sum of its parts' minimums
// at their narrowest, which would leave blank space at the end.
class ScrollPage : public QWidget
{
public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override { return {0, 0}; }
};

// A flat button drawn as a link in the accent colour.
class LinkButton : public QPushButton
{
public:
    LinkButton(const QString& title, std::function<void()> action, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};
