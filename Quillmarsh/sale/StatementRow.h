#pragma once

#include "Quillmarsh/sale/StatementColumns.h"

#include "QuillmarshKit/ledger/Statements.h"

#include <QColor>
#include <QLocale>
#include <QString>
#include <QUuid>
#include <QWidget>

class ModelState;
class Chip;
class LinkButton;
class QPushButton;
class StyledText;

// Where a consignor's statement for the sale stands.
enum class StatementState { draft, due, owesHouse, paid };

// One consignor's line of the statements table as shown: the figures of
// their statement for the sale as currency texts, its state, and whether a
// payment can be recorded. The balance is gross less charges less paid.
struct StatementRowContent
{
    // What the texts are made from: the same figures make the same texts.
    struct Source
    {
        QString name;
        QString code;
        QString currency;
        qsizetype lines = 0;
        qsizetype pending = 0;
        Decimal gross;
        Decimal charges;
        Decimal paid;

        friend bool operator==(const Source&, const Source&) = default;
    };

    Source source;
    QUuid consignorID;
    QString name;
    QString code;
    StatementState state = StatementState::paid;
    QString lots;
    QString hammer;
    QString charges;
    QString paid;
    QString balance;
    bool owesHouse = false; // the balance is below 0
    bool canPay = false;    // the balance is above 0

    // The row shown before, when given, is taken as it is if its figures are
    // the same: formatting 300 rows' amounts afresh costs more than the
    // statements themselves.
    static StatementRowContent make(const Statement& statement, const QString& currency, const QLocale& locale,
                                    const StatementRowContent* before = nullptr);

    // The chip of a state.
    // Gross less charges less paid.
    Decimal balanceAmount() const { return source.gross - source.charges - source.paid; }

    static QString stateText(StatementState state);
    static QString stateSymbol(StatementState state);
    static QColor stateTint(StatementState state);

    friend bool operator==(const StatementRowContent&, const StatementRowContent&) = default;
};

// One consignor's line in the Settlement tab's table: the name, which opens
// their account, the code and the state chip under it, the lot count and
// the figures, and the buttons for the statement PDF and a payment, each
// cell as wide as the table's columns say.
class StatementRow : public QWidget
{
    Q_OBJECT

public:
    StatementRow(ModelState& model, const QUuid& saleID, const StatementRowContent& content,
                 const StatementColumns& columns, QWidget* parent = nullptr);

    const StatementRowContent& content() const { return m_content; }
    void setContent(const StatementRowContent& content);
    const StatementColumns& columns() const { return m_columns; }
    void setColumns(const StatementColumns& columns);

    LinkButton* nameButton() const { return m_name; }
    StyledText* codeText() const { return m_code; }
    Chip* stateChip() const { return m_chip; }
    StyledText* lotsText() const { return m_lots; }
    StyledText* hammerText() const { return m_hammer; }
    StyledText* chargesText() const { return m_charges; }
    StyledText* paidText() const { return m_paid; }
    StyledText* balanceText() const { return m_balance; }
    QWidget* actionsCell() const { return m_actions; }
    QPushButton* statementButton() const { return m_statement; }
    QPushButton* paymentButton() const { return m_payment; }

    // One line of cells whatever the width: the table lays its rows out
    // without asking each for its height at every width.
    bool hasHeightForWidth() const override { return false; }

    // The space between cells, in the rows and the header alike.
    static constexpr int cellSpacing = 8;

private:
    void display(const StatementRowContent& content);

    ModelState& m_model;
    QUuid m_saleID;
    StatementRowContent m_content;
    StatementColumns m_columns;

    QWidget* m_consignor = nullptr;
    LinkButton* m_name = nullptr;
    StyledText* m_code = nullptr;
    Chip* m_chip = nullptr;
    StyledText* m_lots = nullptr;
    StyledText* m_hammer = nullptr;
    StyledText* m_charges = nullptr;
    StyledText* m_paid = nullptr;
    StyledText* m_balance = nullptr;
    QWidget* m_actions = nullptr;
    QPushButton* m_statement = nullptr;
    QPushButton* m_payment = nullptr;
};
