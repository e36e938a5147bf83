#include "Quillmarsh/shell/Style.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QSvgRenderer>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace Palette {

const QColor& green()
{
    static const QColor colour = QColor::fromRgbF(0.13f, 0.55f, 0.33f);
    return colour;
}

const QColor& amber()
{
    static const QColor colour = QColor::fromRgbF(0.85f, 0.52f, 0.05f);
    return colour;
}

const QColor& red()
{
    static const QColor colour = QColor::fromRgbF(0.80f, 0.17f, 0.15f);
    return colour;
}

const QColor& blue()
{
    static const QColor colour = QColor::fromRgbF(0.12f, 0.37f, 0.55f);
    return colour;
}

// Qt 6.4 has no accent role; the selection colour is the desktop's accent.
QColor accent(const QPalette& palette) { return palette.color(QPalette::Highlight); }

} // namespace Palette

namespace {

QFont scaled(QFont font, qreal scale)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * scale)));
    return font;
}

} // namespace

namespace Style {

QFont font(TextStyle style, std::optional<QFont::Weight> weight)
{
    // The platform's text styles relative to its 13-point body text.
    qreal scale = 1;
    QFont::Weight defaultWeight = QFont::Normal;
    switch (style) {
    case TextStyle::body: break;
    case TextStyle::title2: scale = 17.0 / 13; break;
    case TextStyle::title3: scale = 15.0 / 13; break;
    case TextStyle::headline: defaultWeight = QFont::DemiBold; break;
    case TextStyle::callout: scale = 12.0 / 13; break;
    case TextStyle::caption: scale = 10.0 / 13; break;
    }
    QFont result = scaled(QApplication::font(), scale);
    result.setWeight(weight.value_or(defaultWeight));
    return result;
}

int pixelSize(const QFont& font) { return QFontInfo(font).pixelSize(); }

QColor withAlpha(QColor colour, qreal opacity)
{
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

QColor primary(const QPalette& palette) { return palette.color(QPalette::WindowText); }
QColor secondary(const QPalette& palette) { return withAlpha(primary(palette), 0.55); }
QColor tertiary(const QPalette& palette) { return withAlpha(primary(palette), 0.3); }
QColor controlBackground(const QPalette& palette) { return palette.color(QPalette::Base); }
bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightnessF() < 0.5; }

} // namespace Style

namespace Symbols {

namespace {
QString path(const QString& name) { return QStringLiteral(":/Quillmarsh/symbols/%1.svg").arg(name); }
} // namespace

bool has(const QString& name) { return QFile::exists(path(name)); }

QPixmap pixmap(const QString& name, int size, const QColor& tint, qreal devicePixelRatio)
{
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(name).arg(size).arg(tint.rgba()).arg(devicePixelRatio);
    if (auto found = cache.constFind(key); found != cache.constEnd())
        return *found;

    QPixmap result;
    QSvgRenderer renderer(path(name));
    if (renderer.isValid() && size > 0) {
        const int pixels = qCeil(size * devicePixelRatio);
        QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        // The outline's own colour is ignored: only its coverage counts.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), tint);
        painter.end();
        result = QPixmap::fromImage(image);
        result.setDevicePixelRatio(devicePixelRatio);
    }
    cache.insert(key, result);
    return result;
}

} // namespace Symbols

QColor Tone::colour(const QPalette& palette) const
{
    switch (kind) {
    case Kind::primary: return Style::primary(palette);
    case Kind::secondary: return Style::secondary(palette);
    case Kind::tertiary: return Style::tertiary(palette);
    case Kind::accent: return Palette::accent(palette);
    case Kind::tint: return tint;
    }
    return Style::primary(palette);
}

namespace {

void paintRoundedBox(QWidget* widget, qreal radius, const QColor& fill, const std::optional<QColor>& border)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(widget->rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    if (border) {
        // Inside the same shape: half the 1-pixel line in from the edge.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(*border, 1));
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
}

} // namespace

// StyledText

struct StyledText::Fit
{
    QFont font;
    QStringList lines;
};

StyledText::StyledText(QString text, QFont font, Tone tone, QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_font(std::move(font))
    , m_tone(std::move(tone))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(m_font);
}

void StyledText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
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

namespace {

// Wraps at word boundaries (anywhere when a word is too long); when more
// than maxLines result, the last one kept ends with an ellipsis.
QStringList wrapped(const QString& text, const QFont& font, int width, int maxLines, bool* cut)
{
    QString flowing = text;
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
        QString rest = flowing.mid(starts[maxLines - 1]).simplified();
        lines.last() = QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
    }
    for (QString& line : lines) {
        while (!line.isEmpty() && (line.back().isSpace() || line.back() == QChar::LineSeparator))
            line.chop(1);
    }
    return lines;
}

} // namespace

StyledText::Fit StyledText::fit(int width) const
{
    width = qMax(1, qMin(width, m_maxTextWidth));
    if (m_text.isEmpty())
        return {m_font, {}};
    bool cut = false;
    if (m_maxLines > 0) {
        for (qreal scale = 1; scale > m_minimumScale + 1e-6; scale -= 0.05) {
            const QFont font = scaled(m_font, scale);
            QStringList lines = wrapped(m_text, font, width, m_maxLines, &cut);
            if (!cut)
                return {font, lines};
        }
    }
    const QFont font = scaled(m_font, m_maxLines > 0 ? m_minimumScale : 1);
    return {font, wrapped(m_text, font, width, m_maxLines, &cut)};
}

int StyledText::heightForWidth(int width) const
{
    const Fit f = fit(width);
    if (f.lines.isEmpty())
        return 0;
    // Lines keep the full size's spacing, so shrinking never changes the height.
    const QFontMetrics metrics(m_font);
    return int(f.lines.size()) * metrics.lineSpacing() - metrics.leading();
}

QSize StyledText::sizeHint() const
{
    const QFontMetrics metrics(m_font);
    int natural = 0;
    for (const QString& paragraph : m_text.split(u'\n'))
        natural = qMax(natural, metrics.horizontalAdvance(paragraph));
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
    const Fit f = fit(width);
    if (f.lines.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(f.font);
    painter.setPen(m_tone.colour(palette()));
    const QFontMetrics full(m_font);
    const QFontMetrics metrics(f.font);
    const Qt::Alignment horizontal = QStyle::visualAlignment(layoutDirection(), m_alignment) & Qt::AlignHorizontal_Mask;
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

// SymbolView

SymbolView::SymbolView(QString name, int size, Tone tone, QWidget* parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_size(size)
    , m_tone(std::move(tone))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setTone(const Tone& tone)
{
    m_tone = tone;
    update();
}

QSize SymbolView::sizeHint() const { return {m_size, m_size}; }

void SymbolView::paintEvent(QPaintEvent*)
{
    const QPixmap image = Symbols::pixmap(m_name, m_size, m_tone.colour(palette()), devicePixelRatioF());
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(QPoint((width() - m_size) / 2, (height() - m_size) / 2), image);
}

// SummaryCard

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
    auto* icon = new SymbolView(symbol, Style::pixelSize(valueFont), Tone::of(tint));
    icon->setFixedSize(28, QFontMetrics(valueFont).height());
    row->addWidget(icon, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_value = new StyledText(value, valueFont);
    m_title = new StyledText(title, Style::font(Style::TextStyle::callout), Tone::secondary());
    m_title->setMaxLines(2, 0.85);
    m_detail = new StyledText(detail.value_or(QString()), Style::font(Style::TextStyle::caption), Tone::secondary());
    m_detail->setMaxLines(2);
    m_detail->setVisible(detail.has_value());
    column->addWidget(m_value);
    column->addWidget(m_title);
    column->addWidget(m_detail);
    column->addStretch();
    row->addLayout(column, 1);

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
    m_detail->setVisible(detail.has_value());
    updateAccessibleName();
}

void SummaryCard::updateAccessibleName()
{
    QStringList parts{m_value->text(), m_title->text()};
    if (m_detail->isVisibleTo(this))
        parts.append(m_detail->text());
    setAccessibleName(parts.join(QStringLiteral(", ")));
}

void SummaryCard::paintEvent(QPaintEvent*)
{
    const bool focusRing = m_action && hasFocus();
    paintRoundedBox(this, 10, Style::withAlpha(m_tint, 0.09),
                    focusRing ? Palette::accent(palette()) : Style::withAlpha(m_tint, 0.25));
}

void SummaryCard::mouseReleaseEvent(QMouseEvent* event)
{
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

// Chip

namespace {
const QMargins chipPadding(7, 3, 7, 3);
constexpr int chipSpacing = 4;
QFont chipFont() { return Style::font(Style::TextStyle::caption, QFont::Medium); }
} // namespace

Chip::Chip(const QString& text, const std::optional<QString>& symbol, const QColor& tint, QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_symbol(symbol)
    , m_tint(tint)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(chipFont());
    setAccessibleName(text);
}

void Chip::setText(const QString& text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void Chip::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

QSize Chip::sizeHint() const
{
    const QFont font = chipFont();
    const QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(m_text);
    if (m_symbol)
        width += Style::pixelSize(font) + chipSpacing;
    return {chipPadding.left() + width + chipPadding.right(), chipPadding.top() + metrics.height() + chipPadding.bottom()};
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = height() / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Style::withAlpha(m_tint, 0.13));
    painter.drawRoundedRect(QRectF(rect()), radius, radius);

    const QFont font = chipFont();
    const QFontMetrics metrics(font);
    int x = chipPadding.left();
    if (m_symbol) {
        const int size = Style::pixelSize(font);
        const QPixmap image = Symbols::pixmap(*m_symbol, size, m_tint, devicePixelRatioF());
        if (!image.isNull())
            painter.drawPixmap(QPoint(x, (height() - size) / 2), image);
        x += size + chipSpacing;
    }
    painter.setFont(font);
    painter.setPen(m_tint);
    painter.drawText(QPoint(x, chipPadding.top() + metrics.ascent()), m_text);
}

// EmptyState

EmptyState::EmptyState(const QString& symbol, const QString& title, const QString& message,
                       const QList<QWidget*>& actions, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(12);
    column->addStretch();
    column->addWidget(new SymbolView(symbol, 40, Tone::secondary()), 0, Qt::AlignHCenter);
    auto* heading = new StyledText(title, Style::font(Style::TextStyle::title3, QFont::DemiBold));
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto* text = new StyledText(message, Style::font(Style::TextStyle::body), Tone::secondary());
    text->setAlignment(Qt::AlignHCenter);
    text->setMaximumTextWidth(480);
    column->addWidget(text, 0, Qt::AlignHCenter);
    if (!actions.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 4, 0, 0);
        for (QWidget* action : actions)
            row->addWidget(action);
        column->addLayout(row);
        column->setAlignment(row, Qt::AlignHCenter);
    }
    column->addStretch();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// ScreenHeader

ScreenHeader::ScreenHeader(const QString& title, const QString& subtitle, QWidget* trailing, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* heading = new StyledText(title, Style::font(Style::TextStyle::title2, QFont::DemiBold));
    heading->setAccessibleName(title);
    m_subtitle = new StyledText(subtitle, Style::font(Style::TextStyle::callout), Tone::secondary());
    column->addWidget(heading);
    column->addWidget(m_subtitle);
    row->addLayout(column);
    row->addStretch();
    // Top alignment keeps a control's text close to the title's baseline.
    if (trailing)
        row->addWidget(trailing, 0, Qt::AlignTop);
}

void ScreenHeader::setSubtitle(const QString& subtitle) { m_subtitle->setText(subtitle); }

// Banner

Banner::Banner(const QString& symbol, const QString& text, const QColor& tint, const std::optional<QString>& button,
               std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_tint(tint)
{
    const QFont font = Style::font(Style::TextStyle::callout);
    setFont(font);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    row->addWidget(new SymbolView(symbol, Style::pixelSize(font), Tone::of(tint)), 0, Qt::AlignVCenter);
    m_text = new StyledText(text, font);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    if (button) {
        m_button = new QPushButton(*button);
        m_button->setFont(font);
        m_button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        QObject::connect(m_button, &QPushButton::clicked, this, [action = std::move(action)] {
            if (action)
                action();
        });
        row->addWidget(m_button, 0, Qt::AlignVCenter);
    }
    setAccessibleName(text);
}

void Banner::setText(const QString& text)
{
    m_text->setText(text);
    setAccessibleName(text);
}

void Banner::paintEvent(QPaintEvent*) { paintRoundedBox(this, 8, Style::withAlpha(m_tint, 0.1), std::nullopt); }

// Card

Card::Card(const QString& title, const std::optional<QString>& symbol, const std::optional<QString>& subtitle,
           QWidget* content, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    const QFont headline = Style::font(Style::TextStyle::headline);
    if (symbol)
        header->addWidget(new SymbolView(*symbol, Style::pixelSize(headline), Tone::accent()), 0, Qt::AlignVCenter);
    auto* heading = new StyledText(title, headline);
    heading->setAccessibleName(title);
    header->addWidget(heading, 1, Qt::AlignVCenter);
    column->addLayout(header);
    if (subtitle) {
        auto* text = new StyledText(*subtitle, Style::font(Style::TextStyle::callout), Tone::secondary());
        text->setMaxLines(3);
        column->addWidget(text);
    }
    if (content)
        column->addWidget(content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void Card::paintEvent(QPaintEvent*)
{
    paintRoundedBox(this, 10, Style::controlBackground(palette()), Style::withAlpha(Style::primary(palette()), 0.08));
}

// Toast

namespace {

class ToastCapsule : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The translucent material: the window colour, mostly opaque, and
        // lifted in dark appearance so it stands off the window behind.
        QColor material = palette().color(QPalette::Window);
        if (Style::isDark(palette()))
            material = material.lighter(150);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Style::withAlpha(material, 0.92));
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
    adjustSize();
}

QString Toast::text() const { return m_text->text(); }
