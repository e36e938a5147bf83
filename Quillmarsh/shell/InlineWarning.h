#pragma once

#include <QString>
#include <QWidget>

class StyledText;

// A form's warning line: the warning symbol and a caption in amber. It never
// blocks typing or saving; its owner shows it only while its condition holds.
class InlineWarning : public QWidget
{
    Q_OBJECT

public:
    explicit InlineWarning(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    QSize minimumSizeHint() const override;

private:
    StyledText* m_text;
};
