#pragma once

#include "QuillmarshKit/ledger/Library.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <optional>

class ModelState;
class QVBoxLayout;
class ViewRefresh;

// The Account tab as shown: the four totals, a row per sale's statement
// (oldest sale first) and every payment of the consignor (newest first).
struct ConsignorAccountContent
{
    struct Figure
    {
        QString title;
        QString value;
        QString symbol;
        QColor tint;

        friend bool operator==(const Figure&, const Figure&) = default;
    };
    struct StatementRow
    {
        QUuid saleID;
        QString sale;
        QString detail; // date · sold of lines
        bool draft = false;
        QString net;
        QString balance;

        friend bool operator==(const StatementRow&, const StatementRow&) = default;
    };
    struct PaymentRow
    {
        QUuid id;
        QString date;
        QString method;
        QString reference;
        QString sale; // the sale's name, or "On account"
        QString amount;

        friend bool operator==(const PaymentRow&, const PaymentRow&) = default;
    };

    bool exists = false; // the consignor is in the library
    QList<Figure> figures;
    QList<StatementRow> statements;
    QList<PaymentRow> payments;

    static ConsignorAccountContent make(const Library& library, const QUuid& consignorID, const QLocale& locale);

    friend bool operator==(const ConsignorAccountContent&, const ConsignorAccountContent&) = default;
};

// The Account tab of a consignor's detail. It stores nothing: after any
// change of the books it works the account out again and lays out anew
// only the part that differs.
class ConsignorAccount : public QWidget
{
    Q_OBJECT

public:
    ConsignorAccount(ModelState& model, const QUuid& consignorID, QWidget* parent = nullptr);

    const ConsignorAccountContent& content() const { return m_shown; }

private:
    void refresh();
    void layOutFigures();
    void layOutStatements();
    void layOutPayments();

    ModelState& m_model;
    QUuid m_consignorID;
    ConsignorAccountContent m_shown;
    bool m_laidOut = false;
    ViewRefresh* m_refresh;
    QWidget* m_page;
    QWidget* m_figures;
    QVBoxLayout* m_statementRows;
    QVBoxLayout* m_paymentRows;
};
