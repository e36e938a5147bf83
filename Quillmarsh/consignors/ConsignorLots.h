#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QList>
#include <QLocale>
#include <QSet>
#include <QUuid>
#include <QWidget>

class ModelState;
class EmptyState;
class ListOrEmpty;
class LotListFooter;
class LotTable;
class QPushButton;
class ViewRefresh;

// A consignor's Lots tab: every lot the consignor has sent, in intake or in
// any sale, newest sale first with its result. A double-click opens the lot
// where it is edited; the receipt lists the consignor's selected lots, or
// those still without a result. There is no delete here: lots are deleted
// where they are catalogued.
class ConsignorLots : public QWidget
{
    Q_OBJECT

public:
    ConsignorLots(ModelState& model, const QUuid& consignorID, QWidget* parent = nullptr);

    // The consignor's lots in the tab's order: intake first, then the
    // newest sale first, in lot-number order within a date; ties keep the
    // library's order. A lot whose sale is gone counts as in intake.
    static QList<Lot> rows(const Library& library, const QUuid& consignorID, const QLocale& locale);

    LotTable* table() const { return m_table; }
    QPushButton* receiptButton() const { return m_receipt; }
    // Null while the consignor has lots.
    EmptyState* emptyState() const;

    // Opens one of `ids` where it is edited, as its only selected lot.
    void open(const QSet<QUuid>& ids);
    // The receipt of the consignor's selected lots (none: those without a result).
    void showReceipt();
    void newLotInIntake();

private:
    void refresh();

    ModelState& m_model;
    QUuid m_consignorID;
    ListOrEmpty* m_pages = nullptr;
    LotTable* m_table = nullptr;
    LotListFooter* m_footer = nullptr;
    QPushButton* m_receipt = nullptr;
    ViewRefresh* m_refresh = nullptr;
};
