#pragma once

#include "Quillmarsh/model/AppState.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class ModelState;
class MoneyField;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class StyledText;
class ViewRefresh;
struct Library;

// Records money paid to a consignor, against a sale or on account. The
// sheet edits its own copy of the draft; only "Record Payment" reaches the
// library, as one step.
class PaymentSheet : public QDialog
{
    Q_OBJECT

public:
    PaymentSheet(PaymentDraft draft, ModelState& model, QWidget* parent = nullptr);

    // One choice of the "For" picker: a sale, or none for on account.
    struct SaleOption
    {
        std::optional<QUuid> saleID;
        QString text;

        friend bool operator==(const SaleOption&, const SaleOption&) = default;
    };
    // On account first, then the sales with a lot of the consignor, newest
    // first; a draft's sale that is not among them comes last, so the draft
    // never changes unless the user picks (blank when it no longer exists).
    static QList<SaleOption> saleOptions(const Library& library, const QUuid& consignorID,
                                         const std::optional<QUuid>& draftSale);

    const PaymentDraft& draft() const { return m_draft; }
    StyledText* toLine() const { return m_to; }
    MoneyField* amountField() const { return m_amount; }
    QComboBox* forPicker() const { return m_for; }
    QDateEdit* dateField() const { return m_date; }
    QComboBox* methodPicker() const { return m_method; }
    QLineEdit* referenceField() const { return m_reference; }
    QLineEdit* noteField() const { return m_note; }
    QPushButton* recordButton() const { return m_record; }

    static constexpr int fixedWidth = 480;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void showSaleOptions();
    void updateRecordButton();
    void record();

    PaymentDraft m_draft;
    ModelState& m_model;
    StyledText* m_to;
    MoneyField* m_amount;
    QLabel* m_currency;
    QComboBox* m_for;
    QDateEdit* m_date;
    QComboBox* m_method;
    QLineEdit* m_reference;
    QLineEdit* m_note;
    QPushButton* m_record;
    QList<SaleOption> m_saleOptions;
    ViewRefresh* m_refresh;
};
