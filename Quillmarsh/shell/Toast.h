#pragma once

#include <QString>
#include <QWidget>

class StyledText;

// The short confirmation at the bottom of a window. The host places it at
// the bottom centre; its own margin keeps it 16 above the edge.
class Toast : public QWidget
{
    Q_OBJECT

public:
    explicit Toast(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

private:
    StyledText* m_text;
};
