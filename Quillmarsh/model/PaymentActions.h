#pragma once

#include <QSet>
#include <QUuid>

#include <optional>

class AppModel;
class ModelState;
struct PaymentDraft;
struct PDFItem;

// Payments and the documents that show what is owed (statements and
// receipts, and the PDF sheet's buttons), over the one model:
// `PaymentActions(model).startPayment(consignorID, saleID)`.
class PaymentActions
{
public:
    explicit PaymentActions(ModelState& model);

    // No sale: a payment on account.
    void startPayment(const QUuid& consignorID, const std::optional<QUuid>& saleID);
    void recordPayment(const PaymentDraft& draft);
    void deletePayment(const QUuid& paymentID);
    void showStatement(const QUuid& consignorID, const QUuid& saleID);
    void saveAllStatements(const QUuid& saleID);
    // No lots chosen: the consignor's lots without a result.
    void showReceipt(const QUuid& consignorID, const QSet<QUuid>& chosenLotIDs);
    // The PDF sheet's print button; failures become the problem.
    void printPDF(const PDFItem& item);
    // The PDF sheet's save button: the bytes as they are, written atomically
    // where the save panel says, under a file-safe form of the title.
    void savePDF(const PDFItem& item);

private:
    AppModel& m_model;
};
