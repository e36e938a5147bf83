// The actions on consignors and payments, and the two documents.

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/FilePanels.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/UiServices.h"

#include "QuillmarshKit/documents/ReceiptPDF.h"
#include "QuillmarshKit/documents/StatementPDF.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Statements.h"

#include <QDir>
#include "QuillmarshKit/ledger/Text.h"

#include <QHash>

namespace {

QString trimmedOfBlanks(const QString& text) { return Text::trimSpacesAndTabs(text).toString(); }

} // namespace

void AppModel::newConsignor()
{
    const Instant created = now();
    Consignor consignor;
    consignor.code = m_library.nextConsignorCode();
    consignor.terms = m_library.defaultTerms;
    consignor.contractDate = created;
    consignor.created = created;
    mutate(tr("New Consignor"), [&](Library& library) { library.consignors.append(consignor); });

    setScreen(Screen::consignors());
    setConsignorSearch(QString());
    setSelectedConsignor(consignor.id);
    setConsignorTab(ConsignorTab::details);
    setTypingTarget(consignor.id);
}

void AppModel::deleteConsignor(const QUuid& consignorID)
{
    const Consignor* consignor = m_library.consignor(consignorID);
    if (!consignor || !ui())
        return;
    const qsizetype lots = m_library.lotsOfConsignor(consignorID).size();
    qsizetype payments = 0;
    for (const Payment& payment : m_library.payments)
        if (payment.consignorID == consignorID)
            ++payments;
    const QString name = consignor->displayName();
    if (!ui()->confirm(tr("Delete %1?").arg(name.isEmpty() ? tr("this consignor") : name),
                       tr("Their %1 lots stay, without a consignor; their %2 recorded payments are deleted. "
                          "Edit › Undo brings everything back.")
                           .arg(QString::number(lots), QString::number(payments)),
                       tr("Delete Consignor")))
        return;
    mutate(tr("Delete Consignor"), [&](Library& library) { library.deleteConsignor(consignorID); });
    setSelectedConsignor(std::nullopt);
}

void AppModel::updateConsignor(const QUuid& consignorID, const std::function<void(Consignor&)>& edit)
{
    editWithoutUndo([&](Library& library) { library.updateConsignor(consignorID, edit); });
}

void AppModel::useDefaultTerms(const QUuid& consignorID)
{
    // A copy of the defaults as they stand: later changes to them stay out
    // of the consignor's contract.
    mutate(tr("Use Default Terms"), [&](Library& library) {
        const ContractTerms defaults = library.defaultTerms;
        library.updateConsignor(consignorID, [&](Consignor& consignor) { consignor.terms = defaults; });
    });
}

void AppModel::openConsignor(const std::optional<QUuid>& consignorID, ConsignorTab tab)
{
    if (!consignorID)
        return;
    setScreen(Screen::consignors());
    setConsignorSearch(QString());
    setSelectedConsignor(consignorID);
    setConsignorTab(tab);
}

void AppModel::openSale(const QUuid& saleID, SaleTab tab)
{
    setScreen(Screen::sale(saleID));
    setSaleTab(tab);
}

void AppModel::open(const ScreenTarget& target)
{
    if (target.consignorID)
        openConsignor(target.consignorID, target.consignorTab.value_or(ConsignorTab::details));
    else if (target.screen.isSale())
        openSale(target.screen.saleID, target.saleTab.value_or(SaleTab::catalog));
    else
        setScreen(target.screen);
}

void AppModel::startPayment(const QUuid& consignorID, const std::optional<QUuid>& saleID)
{
    // The sale's statement when there is one, else the whole account.
    std::optional<Decimal> balance;
    if (const std::optional<Statement> statement = saleID ? m_library.statement(consignorID, *saleID, locale()) : std::nullopt)
        balance = statement->balance();
    else if (const std::optional<Account> account = m_library.account(consignorID, locale()))
        balance = account->balance();

    PaymentDraft draft;
    draft.consignorID = consignorID;
    draft.saleID = saleID;
    if (balance && *balance > Decimal())
        draft.amount = balance;
    draft.date = now();
    setSheet(Sheet::payment(draft));
}

void AppModel::recordPayment(const PaymentDraft& draft)
{
    if (!draft.amount || *draft.amount == Decimal())
        return;
    Payment payment;
    payment.consignorID = draft.consignorID;
    payment.saleID = draft.saleID;
    payment.date = draft.date;
    payment.method = draft.method;
    payment.amount = Money::round(*draft.amount);
    payment.reference = trimmedOfBlanks(draft.reference);
    payment.note = draft.note;
    mutate(tr("Record Payment"), [&](Library& library) { library.payments.append(payment); });
    showToast(tr("Payment of %1 recorded").arg(Money::format(payment.amount, currency(), locale())));
}

void AppModel::deletePayment(const QUuid& paymentID)
{
    mutate(tr("Delete Payment"),
           [&](Library& library) { library.payments.removeIf([&](const Payment& p) { return p.id == paymentID; }); });
}

void AppModel::showStatement(const QUuid& consignorID, const QUuid& saleID)
{
    const std::optional<Statement> statement = m_library.statement(consignorID, saleID, locale());
    if (!statement)
        return;
    const QByteArray data =
        StatementPDF::render(*statement, m_library.house, Labels::statementText(), documentFormat(), now());
    const QString title =
        tr("Statement · %1 · %2").arg(statement->consignor.displayName(), statement->sale.name);
    setSheet(Sheet::pdf(PDFItem::make(title, data)));
}

void AppModel::saveAllStatements(const QUuid& saleID)
{
    const Sale* sale = m_library.sale(saleID);
    if (!sale || !ui())
        return;
    const QList<Statement> statements = m_library.statementsForSale(saleID, locale());
    if (statements.isEmpty()) {
        setProblem(tr("This sale has no consignors’ lots yet."));
        return;
    }
    const StatementText text = Labels::statementText();
    const PDFFormat format = documentFormat();
    const HouseProfile house = m_library.house;

    const auto write = [&](const QUrl& folder) {
        QSet<QString> used;
        for (const Statement& statement : statements) {
            const Consignor& consignor = statement.consignor;
            const QString code = consignor.code.isEmpty() ? QString() : consignor.code + u' ';
            const QString base = code + consignor.displayName();
            // Two consignors with one name each keep their own file.
            QString name = FilePanels::safeFileName(base, u".pdf");
            for (int n = 2; used.contains(name); ++n)
                name = FilePanels::safeFileName(base, u' ' + QString::number(n) + QStringLiteral(".pdf"));
            used.insert(name);
            const QByteArray data = StatementPDF::render(statement, house, text, format, now());
            FileSystem::platform().writeAtomically(QDir(folder.toLocalFile()).filePath(name), data,
                                                   FileAccess::standard);
        }
    };
    const std::optional<QUrl> folder =
        FilePanels::saveIntoNewFolder(*ui(), tr("Statements · %1").arg(sale->name), write, [&](const QString& error) {
            setProblem(tr("The statements couldn’t be saved: %1").arg(error));
        });
    if (!folder)
        return;
    showToast(tr("%n statements saved", nullptr, int(statements.size())));
    ui()->reveal(*folder);
}

void AppModel::showReceipt(const QUuid& consignorID, const QSet<QUuid>& chosenLotIDs)
{
    const Consignor* consignor = m_library.consignor(consignorID);
    if (!consignor)
        return;
    QList<Lot> lots;
    for (const Lot& lot : m_library.lotsOfConsignor(consignorID))
        if (chosenLotIDs.isEmpty() ? lot.status == LotStatus::pending : chosenLotIDs.contains(lot.id))
            lots << lot;
    if (lots.isEmpty()) {
        setProblem(tr("Choose the lots to list on the receipt (lots without a result are listed when none are "
                      "selected)."));
        return;
    }
    const QStringList terms = Labels::receiptSentences(consignor->terms, currency(), locale());
    const QByteArray data = ReceiptPDF::render(*consignor, lots, terms, m_library.house, Labels::receiptText(),
                                               documentFormat(), now());
    const QString title = tr("Consignment Receipt · %1").arg(consignor->displayName());
    setSheet(Sheet::pdf(PDFItem::make(title, data)));
}

void AppModel::printPDF(const PDFItem& item)
{
    if (ui())
        ui()->printPDF(item.data, item.title, [this](const QString& text) { setProblem(text); });
}

void AppModel::savePDF(const PDFItem& item)
{
    if (!ui())
        return;
    // The system's reason alone: the alert says nothing else.
    if (FilePanels::saveFile(*ui(), FilePanels::proposedName(item.fileName), UiServices::ContentType::pdf,
                             item.data, [this](const QString& error) { setProblem(error); }))
        showToast(tr("PDF saved"));
}
