#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

// A small coloured label; never wraps or stretches.
class Chip : public QWidget
{
    Q_OBJECT

public:
    Chip(const QString& text, const std::optional<QString>& symbol, const QColor& tint, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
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
