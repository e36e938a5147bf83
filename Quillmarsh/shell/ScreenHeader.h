#pragma once

#include <QString>
#include <QWidget>

class StyledText;

// A screen's title row: title and subtitle, then `trailing` at the far end.
class ScreenHeader : public QWidget
{
    Q_OBJECT

public:
    ScreenHeader(const QString& title, const QString& subtitle, QWidget* trailing = nullptr,
                 QWidget* parent = nullptr);

    void setSubtitle(const QString& subtitle);

private:
    StyledText* m_subtitle;
};
