/*
 * Declares a tile that shows a value, a title and an optional detail line beside a tinted symbol,
 * and that runs its action on a click or key press if it was given one.
 */
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class StyledText;
class SymbolView;

// A number tile; with an action it is a button.
class SummaryCard : public QWidget
{
    Q_OBJECT

public:
    SummaryCard(const QString& title, const QString& value, const QString& symbol, const QColor& tint,
                const std::optional<QString>& detail = std::nullopt, std::function<void()> action = {},
                QWidget* parent = nullptr);

    void setValue(const QString& value);
    // Without a value the detail line is hidden and left out of the accessible name.
    void setDetail(const std::optional<QString>& detail);
    void setTint(const QColor& tint);
    QColor tint() const { return m_tint; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateAccessibleName();

    QColor m_tint;
    std::function<void()> m_action;
    SymbolView* m_icon;
    StyledText* m_value;
    StyledText* m_title;
    StyledText* m_detail;
};
