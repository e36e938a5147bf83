#pragma once

#include "Quillmarsh/model/AppModel.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedLayout;
class ViewRefresh;

// One line of the "Needs you" list.
struct TaskRow
{
    QString symbol;
    QColor tint;
    QString title;
    QString detail;
    QString button;
    std::function<void()> action;
};

// One summary card.
struct SummaryFigure
{
    QString title;
    QString value;
    QString symbol;
    QColor tint;
    std::function<void()> action; // empty: the card is not a button
};

// One line of the sales grid, its cells as shown.
struct SaleRow
{
    QUuid id;
    QString name;
    QString date;
    QString lots;
    QString sold;
    QString hammer;
    QString owed;
    QString status;
    QColor statusTint;
};

// Everything the overview shows, worked out from the model at one moment.
struct OverviewContent
{
    bool startScreen = false; // the library is empty
    QString subtitle;
    QList<SummaryFigure> figures;
    QList<TaskRow> resultTasks;  // past sales still waiting for results
    QList<TaskRow> paymentTasks; // the consignors owed most, at most six
    qsizetype moreConsignors = 0; // consignors owed beyond those
    std::optional<TaskRow> unsoldTask;
    QList<TaskRow> catalogTasks;
    QList<SaleRow> sales; // newest first

    static constexpr qsizetype paymentRowLimit = 6;

    bool nothingWaiting() const;
    // The line under the payment rows; empty when there are no more.
    QString moreConsignorsText() const;

    static OverviewContent make(AppModel& model, Instant now);
};

// The home screen: the start screen for an empty library, else the summary
// cards, the "Needs you" list and the sales grid. It recomputes only after
// the library or the preferences changed, and only while shown.
class OverviewView : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewView(AppModel* model, QWidget* parent = nullptr);

    // "Overview"; empty while the start screen shows.
    QString title() const { return m_title; }
    // The moment sale dates are compared with; the clock unless set.
    void setClock(std::function<Instant()> now);
    // Recomputes now if a change is waiting.
    void refresh();
    // How many times the content was worked out.
    int rebuildCount() const { return m_rebuilds; }

signals:
    void titleChanged();

private:
    void rebuild();
    QWidget* makePage(const OverviewContent& content);

    AppModel* m_model;
    std::function<Instant()> m_now = [] { return Instant::now(); };
    QStackedLayout* m_stack;
    QWidget* m_start;
    QScrollArea* m_scroll;
    QString m_title;
    ViewRefresh* m_refresh;
    int m_rebuilds = 0;
};
