#pragma once

#include "Quillmarsh/shell/Style.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

// Text that wraps to at most `maxLines` lines (0: any number), first
// shrinking down to `minimumScale` and then cutting with an ellipsis.
// Screen readers read it as static text.
class StyledText : public QWidget
{
    Q_OBJECT

public:
    explicit StyledText(QString text = {}, QFont font = Style::font(Style::TextStyle::body),
                        Tone tone = Tone::primary(), QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setTone(const Tone& tone);
    const Tone& tone() const { return m_tone; }
    void setMaxLines(int lines, qreal minimumScale = 1);
    void setAlignment(Qt::Alignment alignment);
    void setMaximumTextWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fit
    {
        QFont font;
        QStringList lines;
    };
    // The lines and the font that fit `width`, worked out once per width
    // until the text or its limits change: a layout asks for the same
    // widths again and again, and every paint needs the same lines.
    const Fit& fit(int width) const;
    Fit fitAnew(int width) const;
    void forgetFits();

    QString m_text;
    QFont m_font;
    Tone m_tone;
    int m_maxLines = 0;
    qreal m_minimumScale = 1;
    int m_maxTextWidth = QWIDGETSIZE_MAX;
    Qt::Alignment m_alignment = Qt::AlignLeading;
    mutable QHash<int, Fit> m_fits;
};
