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
        if (!layout())
            return {0, 0};
        // Without a height for width, the scroll area knows the page's
        // height only from here: its parts' least height, so that a short
        // window scrolls the page rather than squeeze its fields.
        const QSize least = layout()->minimumSize();
        return {m_keepsWidth ? least.width() : 0, layout()->hasHeightForWidth() ? 0 : least.height()};
    }

private:
    bool m_keepsWidth = false;
};
