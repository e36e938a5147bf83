#pragma once

#include "QuillmarshKit/ledger/ContractTerms.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class AmountRow;
class ModelState;
class InlineWarning;
class MoneyField;
class PercentField;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class ViewRefresh;

// The terms an editor shows and where its edits go. The owner of the terms
// decides whether an edit is saved and whether it can be undone.
struct TermsBinding
{
    std::function<ContractTerms()> read;
    std::function<void(const ContractTerms&)> write;
};

// One row of the worked examples: a made-up lot sold at `hammer`.
struct TermsExample
{
    Decimal hammer;
    Decimal commission; // commission and buy-back charges
    Decimal fees;       // every other charge
    Decimal net;        // what the consignor is left with

    friend bool operator==(const TermsExample&, const TermsExample&) = default;
};

// The form that edits one set of contract terms, section by section, and
// shows what a consignor would net at four sample prices. It holds no terms
// of its own: each control reads its one field through the binding and
// writes the whole terms back with only that field changed, so fields the
// current choices hide keep their values. It refreshes in place whenever
// the library changes (an undo, say), never rebuilding a control the user
// may be typing in.
class TermsEditor : public QWidget
{
    Q_OBJECT

public:
    // `extra`, when given, stands under the intro in the first section; the
    // editor takes it over. The model gives the currency of the amounts.
    TermsEditor(ModelState& model, TermsBinding terms, const QString& intro, QWidget* extra = nullptr,
                QWidget* parent = nullptr);

    // The sample hammer prices of the examples: 40, 250, 1000 and 6000.
    static const std::array<Decimal, 4>& sampleHammers();
    // Worked out by the settlement engine from the terms as they stand.
    static QList<TermsExample> examples(const ContractTerms& terms);

    // A tier after the highest start, 5 points below the last tier's rate.
    static ContractTerms withTierAdded(ContractTerms terms);
    // Nothing happens for a position that is not in the list.
    static ContractTerms withTierRemoved(ContractTerms terms, qsizetype position);
    // Tiered, with tiers, and none of them from 0: cheap lots pay nothing.
    static bool warnsAboutTiers(const ContractTerms& terms);

    // Brings every control up to date with the terms and currency now.
    void refresh();

    // The examples as shown: hammer, commission, fees, net; row by row.
    QList<QStringList> exampleTexts() const;
    // Whether the net of example row `row` is drawn in red.
    bool exampleNetIsRed(int row) const;
    qsizetype tierRowCount() const { return m_tierRows.size(); }

private:
    struct TierRow
    {
        QWidget* row = nullptr;
        MoneyField* from = nullptr;
        QLabel* currency = nullptr;
        MoneyField* rate = nullptr;
        QToolButton* remove = nullptr;
    };
    struct FeeBlock
    {
        QComboBox* basis = nullptr;
        AmountRow* amount = nullptr;
        PercentField* percent = nullptr;
    };

    void buildCommission(QVBoxLayout* sections);
    void buildFees(QVBoxLayout* sections);
    void buildUnsold(QVBoxLayout* sections);
    void buildBuyBack(QVBoxLayout* sections);
    void buildNotes(QVBoxLayout* sections);
    void buildExamples(QVBoxLayout* sections);
    FeeBlock feeBlock(QFormLayout* rows, const QString& title, const QString& name, FeeAmount ContractTerms::*fee);
    AmountRow* amountRow(QFormLayout* rows, const QString& title, const QString& name,
                         const std::function<void(ContractTerms&, const Decimal&)>& store);
    PercentField* percentField(QFormLayout* rows, const QString& title, const QString& name,
                               const std::function<void(ContractTerms&, const Decimal&)>& store);

    // Reads the terms, changes one field and writes them back when they differ.
    void edit(const std::function<void(ContractTerms&)>& change);
    void syncTierRows(const ContractTerms& terms);
    TierRow makeTierRow(qsizetype position);
    MoneyField* tierField(const QString& title, const QString& name, const QString& accessibleName, int width,
                          qsizetype position, Decimal Tier::*value);
    void showExamples(const ContractTerms& terms);

    ModelState& m_model;
    TermsBinding m_terms;
    ViewRefresh* m_refresh = nullptr;
    std::optional<ContractTerms> m_shown;
    QString m_currency;

    QFormLayout* m_commissionRows = nullptr;
    QComboBox* m_kind = nullptr;
    PercentField* m_rate = nullptr;
    AmountRow* m_flatAmount = nullptr;
    QComboBox* m_tierMode = nullptr;
    QWidget* m_tiers = nullptr;
    QVBoxLayout* m_tierList = nullptr;
    QList<TierRow> m_tierRows;
    QPushButton* m_addTier = nullptr;
    InlineWarning* m_tierWarning = nullptr;
    AmountRow* m_minimum = nullptr;
    QCheckBox* m_cap = nullptr;

    AmountRow* m_photoFee = nullptr;
    AmountRow* m_lottingFee = nullptr;
    PercentField* m_insurance = nullptr;

    QFormLayout* m_unsoldRows = nullptr;
    FeeBlock m_passedFee;
    FeeBlock m_withdrawnFee;

    QFormLayout* m_buyBackRows = nullptr;
    QComboBox* m_buyBackBasis = nullptr;
    PercentField* m_buyBackPercent = nullptr;
    AmountRow* m_buyBackAmount = nullptr;

    QPlainTextEdit* m_notes = nullptr;
    bool m_showingNotes = false;

    std::array<std::array<QLabel*, 4>, 4> m_exampleCells{};
    std::array<bool, 4> m_exampleRed{};
};
