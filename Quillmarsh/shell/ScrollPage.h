#pragma once

#include <QLayout>
#include <QWidget>

// The content of a resizable scroll area whose text wraps. Its height is
// its height for the width it is given, not the sum of its parts' minimums
// at their narrowest, which would leave blank space at the end.
class ScrollPage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Keeps the least width of its layout, so that the scroll area scrolls
    // sideways rather than squeeze a part that cannot wrap (a table).
    void setKeepsLeastWidth(bool keeps)
    {
        m_keepsWidth = keeps;
        updateGeometry();
    }

    QSize minimumSizeHint() const override
    {
        return {m_keepsWidth && layout() ? layout()->minimumSize().width() : 0, 0};
    }

private:
    bool m_keepsWidth = false;
};
