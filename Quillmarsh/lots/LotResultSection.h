#pragma once

#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/Library.h"

#include <QGroupBox>
#include <QList>
#include <QLocale>
#include <QString>
#include <QUuid>

#include <optional>

class ModelState;
class MoneyField;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class ResultChip;
class StyledText;

// One line of a lot's settlement as the result section lists it.
struct BreakdownRow
{
    enum class Kind { amount, net, premium }; // plain, the total in bold, the buyer's in the secondary style

    QString label;
    QString amount;
    Kind kind = Kind::amount;

    friend bool operator==(const BreakdownRow&, const BreakdownRow&) = default;
};

// The "Result" section of the lot editor: how the lot did and what that
// means for its consignor. Choosing a result is one "Record Result" step;
// the hammer price and the unsold decision are typed into the lot without
// one. Shown only for a lot in a sale.
class LotResultSection : public QGroupBox
{
    Q_OBJECT

public:
    LotResultSection(ModelState& model, const QUuid& lotID, QWidget* parent = nullptr);

    // The lot as the library holds it now. Only the user's choices and
    // typing write; nothing shown here is written back.
    void showLot(const Lot& lot, const Library& library);

    // The lot's line under its consignor's terms (the default terms when it
    // has none, or it is gone) and its sale's buyer's premium (0 when the
    // sale is gone): hammer, each charge as a deduction, a divider, what the
    // consignor nets, and the buyer's premium.
    static QList<BreakdownRow> breakdown(const LotLine& line, const QString& currency, const QLocale& locale);
    static LotLine lineOf(const Lot& lot, const Library& library);
    // "Relisted as lot 12 in Spring Sale." and the like; empty when the
    // linked lot or its sale is gone.
    static QString relistText(const std::optional<QUuid>& link, bool to, const Library& library);

    const QList<BreakdownRow>& shownBreakdown() const { return m_breakdown; }

private:
    void record(LotStatus status);
    void showBreakdown(const QList<BreakdownRow>& rows);
    void showUnsoldChoices(const Lot& lot);

    ModelState& m_model;
    QUuid m_lotID;
    QFormLayout* m_rows;
    QComboBox* m_status;
    QLabel* m_priceLabel;
    MoneyField* m_price;
    ResultChip* m_chip;
    StyledText* m_underReserve;
    QWidget* m_breakdownBox;
    QGridLayout* m_breakdownGrid;
    QComboBox* m_unsold;
    QList<UnsoldAction> m_unsoldChoices;
    StyledText* m_relistedAs;
    StyledText* m_relistedFrom;
    QList<BreakdownRow> m_breakdown;
};
