#pragma once

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QPushButton;

// The status colours, fixed in light and dark appearance, and the accent.
namespace Palette {
const QColor& green();
const QColor& amber();
const QColor& red();
const QColor& blue();
QColor accent(const QPalette& palette = QGuiApplication::palette());
} // namespace Palette

namespace Style {

enum class TextStyle { body, title2, title3, headline, callout, caption };

// The application font scaled for a text style; headline is semibold.
QFont font(TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);
// The pixel size of a style's font, for symbols drawn alongside it.
int pixelSize(const QFont& font);

QColor primary(const QPalette& palette = QGuiApplication::palette());
QColor secondary(const QPalette& palette = QGuiApplication::palette());
QColor tertiary(const QPalette& palette = QGuiApplication::palette());
QColor controlBackground(const QPalette& palette = QGuiApplication::palette());
bool isDark(const QPalette& palette = QGuiApplication::palette());

QColor withAlpha(QColor colour, qreal opacity);

} // namespace Style

// Named symbols, drawn from bundled outlines in one colour.
namespace Symbols {
bool has(const QString& name);
// A null pixmap for a name without an outline.
QPixmap pixmap(const QString& name, int size, const QColor& tint, qreal devicePixelRatio = 1);
} // namespace Symbols

// How a piece of text or a symbol takes its colour: from the palette at
// paint time, so it follows the appearance, or a fixed tint.
struct Tone
{
    enum class Kind { primary, secondary, tertiary, accent, tint } kind = Kind::primary;
    QColor tint;

    static Tone primary() { return {}; }
    static Tone secondary() { return {Kind::secondary, {}}; }
    static Tone tertiary() { return {Kind::tertiary, {}}; }
    static Tone accent() { return {Kind::accent, {}}; }
    static Tone of(const QColor& colour) { return {Kind::tint, colour}; }

    QColor colour(const QPalette& palette) const;
};

// Text that wraps to at most `maxLines` lines (0: any number), first
// shrinking down to `minimumScale` and then cutting with an ellipsis.
class StyledText : public QWidget
{
public:
    explicit StyledText(QString text = {}, QFont font = Style::font(Style::TextStyle::body),
                        Tone tone = Tone::primary(), QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setTone(const Tone& tone);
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
    struct Fit;
    Fit fit(int width) const;

    QString m_text;
    QFont m_font;
    Tone m_tone;
    int m_maxLines = 0;
    qreal m_minimumScale = 1;
    int m_maxTextWidth = QWIDGETSIZE_MAX;
    Qt::Alignment m_alignment = Qt::AlignLeading;
};

// A symbol drawn `size` square, centred in the widget.
class SymbolView : public QWidget
{
public:
    SymbolView(QString name, int size, Tone tone, QWidget* parent = nullptr);
    void setTone(const Tone& tone);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    int m_size;
    Tone m_tone;
};

// A number tile; with an action it is a button.
class SummaryCard : public QWidget
{
public:
    SummaryCard(const QString& title, const QString& value, const QString& symbol, const QColor& tint,
                const std::optional<QString>& detail = std::nullopt, std::function<void()> action = {},
                QWidget* parent = nullptr);

    void setValue(const QString& value);
    void setDetail(const std::optional<QString>& detail);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateAccessibleName();

    QColor m_tint;
    std::function<void()> m_action;
    StyledText* m_value;
    StyledText* m_title;
    StyledText* m_detail;
};

// A small coloured label; never wraps or stretches.
class Chip : public QWidget
{
public:
    Chip(const QString& text, const std::optional<QString>& symbol, const QColor& tint, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setTint(const QColor& tint);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    std::optional<QString> m_symbol;
    QColor m_tint;
};

// The message of an empty screen, centred in all the room it is given.
class EmptyState : public QWidget
{
public:
    EmptyState(const QString& symbol, const QString& title, const QString& message,
               const QList<QWidget*>& actions = {}, QWidget* parent = nullptr);
};

// A screen's title row: title and subtitle, then `trailing` at the far end.
class ScreenHeader : public QWidget
{
public:
    ScreenHeader(const QString& title, const QString& subtitle, QWidget* trailing = nullptr,
                 QWidget* parent = nullptr);

    void setSubtitle(const QString& subtitle);

private:
    StyledText* m_subtitle;
};

// A coloured notice line, optionally with a button.
class Banner : public QWidget
{
public:
    Banner(const QString& symbol, const QString& text, const QColor& tint,
           const std::optional<QString>& button = std::nullopt, std::function<void()> action = {},
           QWidget* parent = nullptr);

    void setText(const QString& text);
    QPushButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_tint;
    StyledText* m_text;
    QPushButton* m_button = nullptr;
};

// A titled box for a group of content.
class Card : public QWidget
{
public:
    Card(const QString& title, const std::optional<QString>& symbol, const std::optional<QString>& subtitle,
         QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The short confirmation at the bottom of a window. The host places it at
// the bottom centre; its own margin keeps it 16 above the edge.
class Toast : public QWidget
{
public:
    explicit Toast(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

private:
    StyledText* m_text;
};
