/*
 * A tinted notice whose text can change after construction, while its symbol, tint and button are
 * fixed by the constructor.
 */
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPushButton;
class StyledText;

// A coloured notice line, optionally with a button.
class Banner : public QWidget
{
    Q_OBJECT

public:
    Banner(const QString& symbol, const QString& text, const QColor& tint,
           const std::optional<QString>& button = std::nullopt, std::function<void()> action = {},
           QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    QPushButton* button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_tint;
    StyledText* m_text;
    // Stays null when the constructor got no button title, so callers of button() must check.
    QPushButton* m_button = nullptr;
};
