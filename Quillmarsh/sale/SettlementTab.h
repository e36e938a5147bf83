#pragma once

#include "Quillmarsh/sale/StatementRow.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QString>
#include <QUuid>
#include <QWidget>

class ModelState;
class Banner;
class Card;
class EmptyState;
class QAction;
class QScrollArea;
class QVBoxLayout;
class QToolBar;
class StatementTable;
class SummaryCard;
class ViewRefresh;

// One totals card of the Settlement tab.
struct TotalCard
{
    QString title;
    QString value;
    QString symbol;
    QColor tint;

    friend bool operator==(const TotalCard&, const TotalCard&) = default;
};

// What the Settlement tab shows, worked out from a library: the sale's
// totals cards, how many lots still lack a result, and one row per
// consignor statement in the order the ledger gives them.
struct SettlementContent
{
    QList<TotalCard> cards;
    qsizetype pendingCount = 0;
    QList<StatementRowContent> rows;

    // Amounts in `currency` for `locale`; the rows of `before` whose
    // figures did not change are taken over.
    static SettlementContent make(const Library& library, const QUuid& saleID, const QString& currency,
                                  const QLocale& locale, const SettlementContent* before = nullptr);

    // The notice over the table while lots lack a result.
    static QString pendingText(qsizetype count);

    friend bool operator==(const SettlementContent&, const SettlementContent&) = default;
};

// Who is owed what for one sale: the totals cards, a notice while lots lack
// a result, the table of consignor statements (or an empty state), and the
// toolbar's "Export All Statements…". Every figure is worked out afresh
// from the library once per change, only while the tab is shown; parts
// whose figures did not change are left as they are.
class SettlementTab : public QWidget
{
    Q_OBJECT

public:
    SettlementTab(ModelState& model, const QUuid& saleID, QWidget* parent = nullptr);

    QUuid saleID() const { return m_saleID; }
    const SettlementContent& shown() const { return m_shown; }
    // Works the figures out now when a change is waiting.
    void refresh();
    // How many times the figures were worked out.
    int rebuildCount() const { return m_rebuilds; }

    QToolBar* toolbar() const { return m_toolbar; }
    QAction* exportAllAction() const { return m_exportAll; }
    QList<SummaryCard*> cards() const { return m_cards; }
    // The pending notice; null while every lot has a result.
    Banner* pendingNotice() const { return m_pending; }
    StatementTable* table() const { return m_table; }
    // The card around the table; null while there are no statements.
    Card* statementsCard() const;
    // The empty state; null while there are statements.
    EmptyState* emptyState() const;

private:
    void rebuild();
    void showCards(const QList<TotalCard>& cards);
    void showPending(qsizetype count);
    void showStatements(const QList<StatementRowContent>& rows);

    ModelState& m_model;
    QUuid m_saleID;
    SettlementContent m_shown;
    bool m_first = true;
    int m_rebuilds = 0;
    ViewRefresh* m_refresh = nullptr;

    QToolBar* m_toolbar = nullptr;
    QAction* m_exportAll = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_cardGrid = nullptr;
    QList<SummaryCard*> m_cards;
    QVBoxLayout* m_page = nullptr;
    Banner* m_pending = nullptr;
    Card* m_card = nullptr;
    StatementTable* m_table = nullptr;
    EmptyState* m_empty = nullptr;
};
