/*
 * Draws wrapped text in a plain QWidget and tells layouts how tall it gets at a given width. Size
 * queries and painting both go through fit(), which keeps one result per width and asks fitAnew()
 * for a missing one, so the height a layout was told matches the lines painted. fitAnew() tries
 * smaller fonts through wrapped() before it accepts cut text. Changing the text or the line limit
 * has to empty that store, while tone and alignment only need a repaint. A small accessibility
 * class passes the shown text to screen readers.
 */
#include "Quillmarsh/shell/StyledText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace {

// A styled text reads as static text: its name is the text shown, unless
// the widget was given a name of its own.
class StyledTextAccessible final : public QAccessibleWidget
{
public:
    explicit StyledTextAccessible(StyledText* text) : QAccessibleWidget(text, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? static_cast<const StyledText*>(widget())->text() : own;
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* styledTextAccessible(const QString& className, QObject* object)
{
    // Returning null for other classes lets Qt go on to its other factories.
    if (className == QLatin1String("StyledText"))
        if (auto* text = qobject_cast<StyledText*>(object))
            return new StyledTextAccessible(text);
    return nullptr;
}

// Layouts ask for a handful of widths; more than this are a window being resized.
constexpr qsizetype keptFits = 16;

// Wraps at word boundaries (anywhere when a word is too long); when more
// than maxLines result, the last one kept ends with an ellipsis.
QStringList wrapped(const QString& text, const QFont& font, int width, int maxLines, bool* cut)
{
    QString flowing = text;
    // QTextLayout breaks lines at the Unicode separator but not at a newline; the swap is one
    // character for one, so positions stay the same.
    flowing.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(flowing, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<int> starts;
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.append(line.textStart());
        lines.append(flowing.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    *cut = maxLines > 0 && lines.size() > maxLines;
    if (*cut) {
        lines = lines.mid(0, maxLines);
        // Everything from the start of the last kept line on is joined again, so that the elision
        // sees the words that ran past the limit. With starts 0, 12 and 25 and two lines allowed,
        // the rest begins at 12.
        QString rest = flowing.mid(starts[maxLines - 1]).simplified();
        lines.last() = QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
    }
    for (QString& line : lines) {
        // Layout lines include the space they broke at, which would push centred and right-aligned
        // text off its place.
        while (!line.isEmpty() && (line.back().isSpace() || line.back() == QChar::LineSeparator))
            line.chop(1);
    }
    return lines;
}

} // namespace

StyledText::StyledText(QString text, QFont font, Tone tone, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_font(std::move(font))
    , m_tone(std::move(tone))
{
    static const bool accessible = [] {
        QAccessible::installFactory(styledTextAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(m_font);
}

void StyledText::forgetFits() { m_fits.clear(); }

void StyledText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    forgetFits();
    updateGeometry();
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void StyledText::setTone(const Tone& tone)
{
    m_tone = tone;
    update();
}

void StyledText::setMaxLines(int lines, qreal minimumScale)
{
    m_maxLines = lines;
    m_minimumScale = minimumScale;
    forgetFits();
    updateGeometry();
    update();
}

void StyledText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void StyledText::setMaximumTextWidth(int width)
{
    m_maxTextWidth = width;
    updateGeometry();
}

const StyledText::Fit& StyledText::fit(int width) const
{
    // Clamped before the lookup, so all widths beyond the maximum share one entry and a width of 0
    // is laid out as 1.
    width = qMax(1, qMin(width, m_maxTextWidth));
    if (auto found = m_fits.constFind(width); found != m_fits.cend())
        return *found;
    if (m_fits.size() >= keptFits)
        m_fits.clear();
    // The reference points into the hash and lasts only until the next insertion or clearing, so
    // callers must not keep it.
    return *m_fits.insert(width, fitAnew(width));
}

StyledText::Fit StyledText::fitAnew(int width) const
{
    if (m_text.isEmpty())
        return {m_font, {}};
    bool cut = false;
    if (m_maxLines > 0) {
        // A minimum of 0.85 tries 1, 0.95 and 0.9 here, and 0.85 after the loop, where cut text is
        // accepted. The small margin keeps rounding from adding a step at the minimum itself.
        for (qreal scale = 1; scale > m_minimumScale + 1e-6; scale -= 0.05) {
            const QFont font = Style::scaled(m_font, scale);
            QStringList lines = wrapped(m_text, font, width, m_maxLines, &cut);
            if (!cut)
                return {font, lines};
        }
    }
    const QFont font = Style::scaled(m_font, m_maxLines > 0 ? m_minimumScale : 1);
    return {font, wrapped(m_text, font, width, m_maxLines, &cut)};
}

int StyledText::heightForWidth(int width) const
{
    const Fit& f = fit(width);
    if (f.lines.isEmpty())
        return 0;
    // Lines keep the full size's spacing, so shrinking never changes the height.
    const QFontMetrics metrics(m_font);
    // The last line needs no gap below it: three lines with spacing 18 and leading 2 take 52
    // pixels.
    return int(f.lines.size()) * metrics.lineSpacing() - metrics.leading();
}

QSize StyledText::sizeHint() const
{
    const QFontMetrics metrics(m_font);
    int natural = 0;
    for (const QString& paragraph : m_text.split(u'\n'))
        natural = qMax(natural, metrics.horizontalAdvance(paragraph));
    // The extra pixel leaves room for rounding, so the longest paragraph does not wrap at its own
    // hint.
    const int width = qMin(natural + 1, m_maxTextWidth);
    return {width, heightForWidth(width)};
}

QSize StyledText::minimumSizeHint() const
{
    // Narrow enough to wrap, wide enough that text of any length keeps a
    // sensible height at the minimum width.
    const int characters = m_maxLines > 0 ? 6 : 16;
    const int width = qMin(sizeHint().width(), QFontMetrics(m_font).averageCharWidth() * characters);
    return {width, heightForWidth(width)};
}

void StyledText::paintEvent(QPaintEvent*)
{
    const int width = qMin(this->width(), m_maxTextWidth);
    const Fit& f = fit(width);
    if (f.lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(f.font);
    painter.setPen(m_tone.colour(palette()));
    const QFontMetrics full(m_font);
    const QFontMetrics metrics(f.font);
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), m_alignment) & Qt::AlignHorizontal_Mask;
    // Places the text block first; the loop then places each line inside it. Centred in a widget
    // of 300 with a maximum of 200, the block starts at 50 and a line of 120 at 90.
    const int left = horizontal & Qt::AlignHCenter ? (this->width() - width) / 2
                   : horizontal & Qt::AlignRight   ? this->width() - width
                                                   : 0;
    for (qsizetype i = 0; i < f.lines.size(); ++i) {
        const int advance = metrics.horizontalAdvance(f.lines[i]);
        int x = left;
        if (horizontal & Qt::AlignHCenter)
            x += (width - advance) / 2;
        else if (horizontal & Qt::AlignRight)
            x += width - advance;
        const int baseline = int(i) * full.lineSpacing() + full.ascent();
        painter.drawText(QPoint(x, baseline), f.lines[i]);
    }
}
