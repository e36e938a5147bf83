/*
 * Draws a one-line title that shortens itself as space runs out. setTexts stores the three texts,
 * and painting picks the form from the current width, so no resize handling is needed. Measuring
 * and drawing share the same fonts and gap, which keeps the choice true to what appears.
 */
#include "updatebanner/UpdateBannerTitle.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int gap = 4;
}

UpdateBannerTitle::UpdateBannerTitle(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void UpdateBannerTitle::setTexts(const QString& main, const QString& current, const QString& shortText)
{
    m_main = main;
    m_current = current;
    m_short = shortText;
    // One element for screen readers, whatever fits on screen.
    setAccessibleName(current.isEmpty() ? main : main + QLatin1Char(' ') + current);
    // The size hint depends on the texts, so the surrounding layout must ask again; the repaint is
    // requested separately.
    updateGeometry();
    update();
}

QFont UpdateBannerTitle::mainFont() const
{
    QFont medium = font();
    medium.setWeight(QFont::Medium);
    return medium;
}

int UpdateBannerTitle::mainWidth() const { return QFontMetrics(mainFont()).horizontalAdvance(m_main); }

int UpdateBannerTitle::currentWidth() const { return fontMetrics().horizontalAdvance(m_current); }

// With a main text of 200 and a version of 80, the complete form needs 284. From 200 to 283 the
// main text stands alone, and below 200 the short text is used.
UpdateBannerTitle::Layout UpdateBannerTitle::layoutFor(int width) const
{
    if (mainWidth() + gap + currentWidth() <= width)
        return Layout::full;
    if (mainWidth() <= width)
        return Layout::mainOnly;
    return Layout::shortText;
}

QSize UpdateBannerTitle::sizeHint() const
{
    return {mainWidth() + gap + currentWidth(), std::max(QFontMetrics(mainFont()).height(), fontMetrics().height())};
}

// A minimum width of zero lets the layout squeeze the title below its hint, which is when the
// shorter forms appear.
QSize UpdateBannerTitle::minimumSizeHint() const { return {0, sizeHint().height()}; }

void UpdateBannerTitle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Centres the text by its baseline: height 30, ascent 12 and descent 4 give 19, leaving 7
    // above and below.
    const int baseline = (height() + QFontMetrics(mainFont()).ascent() - QFontMetrics(mainFont()).descent()) / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(mainFont());
    switch (currentLayout()) {
    case Layout::full:
        painter.drawText(0, baseline, m_main);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(mainWidth() + gap, baseline, m_current);
        break;
    case Layout::mainOnly:
        painter.drawText(0, baseline, m_main);
        break;
    case Layout::shortText:
        // Even the short text never wraps: it is cut with an ellipsis.
        painter.drawText(0, baseline, QFontMetrics(mainFont()).elidedText(m_short, Qt::ElideRight, width()));
        break;
    }
}
