#pragma once

#include <QColor>
#include <QLocale>
#include <QString>
#include <QUuid>
#include <QWidget>

class ModelState;
class SummaryCard;
class ViewRefresh;
struct Library;

// Where a sale's results stand, as the four cards at the top of the
// Results tab show it.
struct ResultsSummary
{
    QString sold;         // "6 / 10"
    QString sellThrough;  // "Sell-through 75%"
    QString hammerTotal;
    QString premiumTotal;
    QString pending;
    bool anyPending = false;

    static ResultsSummary make(const Library& library, const QUuid& saleID, const QString& currency,
                               const QLocale& locale);

    friend bool operator==(const ResultsSummary&, const ResultsSummary&) = default;
};

// The row of summary cards, worked out again after each change while shown.
class ResultsSummaryStrip : public QWidget
{
    Q_OBJECT

public:
    ResultsSummaryStrip(ModelState& model, const QUuid& saleID, QWidget* parent = nullptr);

    const ResultsSummary& shown() const { return m_shown; }

private:
    static QColor pendingTint(const ResultsSummary& summary);
    void refresh();

    ModelState& m_model;
    QUuid m_saleID;
    ResultsSummary m_shown;
    SummaryCard* m_sold = nullptr;
    SummaryCard* m_hammer = nullptr;
    SummaryCard* m_premium = nullptr;
    SummaryCard* m_pending = nullptr;
    ViewRefresh* m_refresh = nullptr;
};
