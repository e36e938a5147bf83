#pragma once

#include "Quillmarsh/model/AppSettings.h"
#include "Quillmarsh/model/AppState.h"

#include "QuillmarshKit/ledger/Library.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class ModelState;
class QScrollArea;
class QStackedLayout;
class ViewRefresh;

// One line of the "Needs you" list; its button leads to `target`.
struct TaskRow
{
    QString symbol;
    QColor tint;
    QString title;
    QString detail;
    QString button;
    ScreenTarget target;

    friend bool operator==(const TaskRow&, const TaskRow&) = default;
};

// One summary card.
struct SummaryFigure
{
    QString title;
    QString value;
    QString symbol;
    QColor tint;
    std::optional<ScreenTarget> target; // none: the card is not a button

    friend bool operator==(const SummaryFigure&, const SummaryFigure&) = default;
};

// One line of the sales grid, its cells as shown; the name leads to `target`.
struct SaleGridRow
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
    ScreenTarget target;

    friend bool operator==(const SaleGridRow&, const SaleGridRow&) = default;
};

// Everything the overview shows, worked out from a library at one moment:
// plain data, tested without widgets, compared to skip redrawing the same.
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
    QList<SaleGridRow> sales; // newest first

    static constexpr qsizetype paymentRowLimit = 6;

    bool nothingWaiting() const;
    // The line under the payment rows; empty when there are no more.
    QString moreConsignorsText() const;

    // Amounts in the house currency and dates in `locale`; catalog checks
    // with the template `settings` choose.
    static OverviewContent make(const Library& library, const AppSettings& settings, const QLocale& locale,
                                Instant now);

    friend bool operator==(const OverviewContent&, const OverviewContent&) = default;
};

// The home screen: the start screen for an empty library, else the summary
// cards, the "Needs you" list and the sales grid. It recomputes only after
// the library or the preferences changed, only while shown, and lays the
// page out again only when what it shows differs.
class OverviewView : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewView(ModelState& model, QWidget* parent = nullptr);

    // "Overview"; empty while the start screen shows.
    QString title() const { return m_title; }
    // The moment sale dates are compared with; the model's clock unless set.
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

    ModelState& m_model;
    std::function<Instant()> m_now;
    std::optional<OverviewContent> m_shown;
    QStackedLayout* m_stack;
    QWidget* m_start;
    QScrollArea* m_scroll;
    QString m_title;
    ViewRefresh* m_refresh;
    int m_rebuilds = 0;
};
