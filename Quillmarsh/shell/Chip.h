#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

// A small coloured label; never wraps or stretches.
class Chip : public QWidget
{
    Q_OBJECT

public:
    Chip(const QString& text, const std::optional<QString>& symbol, const QColor& tint, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    void setSymbol(const std::optional<QString>& symbol);
    std::optional<QString> symbol() const { return m_symbol; }
    void setTint(const QColor& tint);
    QColor tint() const { return m_tint; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The same chip without a widget, for delegates that draw it in a table
    // cell: its size, and the chip drawn into `box`.
    static QSize sizeFor(const QString& text, bool withSymbol);
    static void paint(QPainter& painter, const QRect& box, const QString& text, const std::optional<QString>& symbol,
                      const QColor& tint, qreal devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    std::optional<QString> m_symbol;
    QColor m_tint;
};
