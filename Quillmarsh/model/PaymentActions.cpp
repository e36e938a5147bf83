// Payments, and the statements and receipts.

#include "Quillmarsh/model/PaymentActions.h"

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/FilePanels.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/UiServices.h"

#include "QuillmarshKit/documents/ReceiptPDF.h"
#include "QuillmarshKit/documents/StatementPDF.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Statements.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QDir>
#include <QHash>

namespace {

QString trimmedOfBlanks(const QString& text) { return Text::trimSpacesAndTabs(text).toString(); }

} // namespace

PaymentActions::PaymentActions(ModelState& model) : m_model(AppModel::of(model)) {}

void PaymentActions::startPayment(const QUuid& consignorID, const std::optional<QUuid>& saleID)
{
    // The sale's statement when there is one, else the whole account.
    std::optional<Decimal> balance;
    // A sale without a statement falls through to the whole account, and so does a payment without
    // a sale. The draft keeps the sale's id either way.
    if (const std::optional<Statement> statement =
            saleID ? m_model.library().statement(consignorID, *saleID, m_model.locale()) : std::nullopt)
        balance = statement->balance();
    else if (const std::optional<Account> account = m_model.library().account(consignorID, m_model.locale()))
        balance = account->balance();

    PaymentDraft draft;
    draft.consignorID = consignorID;
    draft.saleID = saleID;
    // Only a balance above zero is proposed: 120 fills in 120, while 0 or -30 leaves the amount
    // empty for the user.
    if (balance && *balance > Decimal())
        draft.amount = balance;
    // The draft goes into the sheet and the library stays untouched until recordPayment is called
    // with it.
    draft.date = m_model.now();
    m_model.setSheet(Sheet::payment(draft));
}

void PaymentActions::recordPayment(const PaymentDraft& draft)
{
    // A missing or zero amount records nothing and shows no toast. A negative amount passes.
    if (!draft.amount || *draft.amount == Decimal())
        return;
    Payment payment;
    payment.consignorID = draft.consignorID;
    payment.saleID = draft.saleID;
    payment.date = draft.date;
    payment.method = draft.method;
    // Rounded before it is stored, and the toast formats this same value, so the user reads the
    // amount that was recorded.
    payment.amount = Money::round(*draft.amount);
    payment.reference = trimmedOfBlanks(draft.reference);
    payment.note = draft.note;
    // Appended inside mutate, so the payment is saved and can be undone under this name.
    m_model.mutate(AppModel::tr("Record Payment"), [&](Library& library) { library.payments.append(payment); });
    m_model.showToast(AppModel::tr("Payment of %1 recorded")
                          .arg(Money::format(payment.amount, m_model.currency(), m_model.locale())));
}

void PaymentActions::deletePayment(const QUuid& paymentID)
{
    m_model.mutate(AppModel::tr("Delete Payment"), [&](Library& library) {
        // An id that no payment has removes nothing, which leaves the library unchanged and so
        // makes no undo step.
        library.payments.removeIf([&](const Payment& p) { return p.id == paymentID; });
    });
}

void PaymentActions::showStatement(const QUuid& consignorID, const QUuid& saleID)
{
    // The statement is worked out afresh from the current library, and nothing opens when there is
    // none for this consignor and sale.
    const std::optional<Statement> statement = m_model.library().statement(consignorID, saleID, m_model.locale());
    if (!statement)
        return;
    // The PDF is rendered to bytes now, so an open sheet keeps showing these figures when the
    // library changes later.
    const QByteArray data = StatementPDF::render(*statement, m_model.library().house, Labels::statementText(),
                                                 m_model.documentFormat(), m_model.now());
    const QString title =
        AppModel::tr("Statement · %1 · %2").arg(statement->consignor.displayName(), statement->sale.name);
    m_model.setSheet(Sheet::pdf(PDFItem::make(title, data)));
}

void PaymentActions::saveAllStatements(const QUuid& saleID)
{
    const Sale* sale = m_model.library().sale(saleID);
    // Without UI services there is no way to ask for a folder, so this stops before any statement
    // is worked out.
    if (!sale || !m_model.ui())
        return;
    const QList<Statement> statements = m_model.library().statementsForSale(saleID, m_model.locale());
    if (statements.isEmpty()) {
        m_model.setProblem(AppModel::tr("This sale has no consignors’ lots yet."));
        return;
    }
    // Wording, format and house profile are fetched once, ahead of the panel, so all the files of
    // one run agree with each other.
    const StatementText text = Labels::statementText();
    const PDFFormat format = m_model.documentFormat();
    const HouseProfile house = m_model.library().house;

    // The lambda captures locals by reference, so it must have finished by the time this method
    // returns. `used` starts empty on each run, so a repeated run gives the same names.
    const auto write = [&](const QUrl& folder) {
        QSet<QString> used;
        for (const Statement& statement : statements) {
            const Consignor& consignor = statement.consignor;
            // The code leads the file name, followed by a space; a consignor without one gets the
            // name alone, with no leading space.
            const QString code = consignor.code.isEmpty() ? QString() : consignor.code + u' ';
            const QString base = code + consignor.displayName();
            // Two consignors with one name each keep their own file.
            QString name = FilePanels::safeFileName(base, u".pdf");
            // Compares finished file names, so two bases that become equal in safeFileName are
            // told apart too. A second "Ann Lee.pdf" becomes "Ann Lee 2.pdf" and a third "Ann Lee
            // 3.pdf". The number goes in with the suffix, not the base.
            for (int n = 2; used.contains(name); ++n)
                name = FilePanels::safeFileName(base, u' ' + QString::number(n) + QStringLiteral(".pdf"));
            used.insert(name);
            const QByteArray data = StatementPDF::render(statement, house, text, format, m_model.now());
            FileSystem::platform().writeAtomically(QDir(folder.toLocalFile()).filePath(name), data,
                                                   FileAccess::standard);
        }
    };
    const std::optional<QUrl> folder = FilePanels::saveIntoNewFolder(
        *m_model.ui(), AppModel::tr("Statements · %1").arg(sale->name), write, [&](const QString& error) {
            m_model.setProblem(AppModel::tr("The statements couldn’t be saved: %1").arg(error));
        });
    // No folder came back, so there is nothing to announce or reveal; an error has its own message
    // through the callback above.
    if (!folder)
        return;
    m_model.showToast(AppModel::tr("%n statements saved", nullptr, int(statements.size())));
    m_model.ui()->reveal(*folder);
}

void PaymentActions::showReceipt(const QUuid& consignorID, const QSet<QUuid>& chosenLotIDs)
{
    const Consignor* consignor = m_model.library().consignor(consignorID);
    if (!consignor)
        return;
    QList<Lot> lots;
    // With lots chosen their status doesn't matter, but the loop runs over this consignor's lots,
    // so chosen ids outside that list are dropped. With none chosen, pending lots are taken.
    for (const Lot& lot : m_model.library().lotsOfConsignor(consignorID))
        if (chosenLotIDs.isEmpty() ? lot.status == LotStatus::pending : chosenLotIDs.contains(lot.id))
            lots << lot;
    // Reached when nothing is pending, and also when lots were chosen but none of them is in this
    // consignor's list.
    if (lots.isEmpty()) {
        m_model.setProblem(
            AppModel::tr("Choose the lots to list on the receipt (lots without a result are listed when none are "
                         "selected)."));
        return;
    }
    // The terms come from the consignor's own record, not from the library's defaults, and are put
    // into sentences in the house currency.
    const QStringList terms = Labels::receiptSentences(consignor->terms, m_model.currency(), m_model.locale());
    const QByteArray data = ReceiptPDF::render(*consignor, lots, terms, m_model.library().house, Labels::receiptText(),
                                               m_model.documentFormat(), m_model.now());
    const QString title = AppModel::tr("Consignment Receipt · %1").arg(consignor->displayName());
    m_model.setSheet(Sheet::pdf(PDFItem::make(title, data)));
}

void PaymentActions::printPDF(const PDFItem& item)
{
    if (m_model.ui())
        m_model.ui()->printPDF(item.data, item.title, [this](const QString& text) { m_model.setProblem(text); });
}

void PaymentActions::savePDF(const PDFItem& item)
{
    if (!m_model.ui())
        return;
    // The system's reason alone: the alert says nothing else.
    if (FilePanels::saveFile(*m_model.ui(), FilePanels::proposedName(item.fileName), UiServices::ContentType::pdf,
                             item.data, [this](const QString& error) { m_model.setProblem(error); }))
        m_model.showToast(AppModel::tr("PDF saved"));
}
