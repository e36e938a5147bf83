#pragma once

#include <QPushButton>
#include <QString>

#include <functional>

// A flat button drawn as a link in the accent colour.
class LinkButton : public QPushButton
{
    Q_OBJECT

public:
    LinkButton(const QString& title, std::function<void()> action, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
