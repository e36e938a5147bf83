#pragma once

#include <QString>
#include <QWidget>

// The bar's title on one line: the main text with the current version
// beside it, else the main text alone, else the short text, whichever
// first fits the width the bar leaves it.
class UpdateBannerTitle : public QWidget
{
    Q_OBJECT

public:
    enum class Layout { full, mainOnly, shortText };

    explicit UpdateBannerTitle(QWidget* parent = nullptr);

    void setTexts(const QString& main, const QString& current, const QString& shortText);
    Layout layoutFor(int width) const;
    Layout currentLayout() const { return layoutFor(width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont mainFont() const;
    int mainWidth() const;
    int currentWidth() const;

    QString m_main;
    QString m_current;
    QString m_short;
};
