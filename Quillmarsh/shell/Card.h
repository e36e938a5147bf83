#pragma once

#include <QString>
#include <QWidget>

#include <optional>

// A titled box for a group of content.
class Card : public QWidget
{
    Q_OBJECT

public:
    Card(const QString& title, const std::optional<QString>& symbol, const std::optional<QString>& subtitle,
         QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
