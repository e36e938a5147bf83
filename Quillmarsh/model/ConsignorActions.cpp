// The actions on consignors.

#include "Quillmarsh/model/ConsignorActions.h"

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/UiServices.h"

ConsignorActions::ConsignorActions(ModelState& model) : m_model(AppModel::of(model)) {}

// The record is completed before the mutation, so its id is at hand afterwards to select it and to
// direct typing to it.
void ConsignorActions::newConsignor()
{
    // One instant serves both dates, so a new contract starts exactly when its record was made.
    const Instant created = m_model.now();
    Consignor consignor;
    consignor.code = m_model.library().nextConsignorCode();
    consignor.terms = m_model.library().defaultTerms;
    consignor.contractDate = created;
    consignor.created = created;
    m_model.mutate(AppModel::tr("New Consignor"), [&](Library& library) { library.consignors.append(consignor); });

    m_model.setScreen(Screen::consignors());
    // A search left over from before could hide the new consignor, which has no name yet.
    m_model.setConsignorSearch(QString());
    m_model.setSelectedConsignor(consignor.id);
    m_model.setConsignorTab(ConsignorTab::details);
    m_model.setTypingTarget(consignor.id);
}

void ConsignorActions::deleteConsignor(const QUuid& consignorID)
{
    const Consignor* consignor = m_model.library().consignor(consignorID);
    if (!consignor || !m_model.ui())
        return;
    // Lots and payments are counted before the question because they fare differently: lots lose
    // their consignor, payments are deleted.
    const qsizetype lots = m_model.library().lotsOfConsignor(consignorID).size();
    qsizetype payments = 0;
    for (const Payment& payment : m_model.library().payments)
        if (payment.consignorID == consignorID)
            ++payments;
    // `consignor` points into the library and is not used after this line, as the deletion may
    // invalidate it.
    const QString name = consignor->displayName();
    if (!m_model.ui()->confirm(
            AppModel::tr("Delete %1?").arg(name.isEmpty() ? AppModel::tr("this consignor") : name),
            AppModel::tr("Their %1 lots stay, without a consignor; their %2 recorded payments are deleted. "
                         "Edit › Undo brings everything back.")
                .arg(QString::number(lots), QString::number(payments)),
            AppModel::tr("Delete Consignor")))
        return;
    m_model.mutate(AppModel::tr("Delete Consignor"), [&](Library& library) { library.deleteConsignor(consignorID); });
    // The selection would otherwise keep the id of a deleted consignor.
    m_model.setSelectedConsignor(std::nullopt);
}

// Unlike the other actions here, this one goes through editWithoutUndo, so the edit gets no title
// for an undo step.
void ConsignorActions::updateConsignor(const QUuid& consignorID, const std::function<void(Consignor&)>& edit)
{
    m_model.editWithoutUndo([&](Library& library) { library.updateConsignor(consignorID, edit); });
}

void ConsignorActions::useDefaultTerms(const QUuid& consignorID)
{
    // A copy of the defaults as they stand: later changes to them stay out
    // of the consignor's contract.
    m_model.mutate(AppModel::tr("Use Default Terms"), [&](Library& library) {
        // Read from the library being changed, and by value, so the inner edit does not depend on
        // a reference into it.
        const ContractTerms defaults = library.defaultTerms;
        library.updateConsignor(consignorID, [&](Consignor& consignor) { consignor.terms = defaults; });
    });
}
