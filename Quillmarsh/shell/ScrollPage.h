#pragma once

#include <QWidget>

// The content of a resizable scroll area whose text wraps. Its height is
// its height for the width it is given, not the sum of its parts' minimums
// at their narrowest, which would leave blank space at the end.
class ScrollPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override { return {0, 0}; }
};
