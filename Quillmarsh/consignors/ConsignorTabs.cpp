/*
 * Builds the widget for a chosen tab of one consignor. Three tabs are classes of their own; the
 * contract tab is put together here from the general terms editor, a binding that reads and writes
 * the consignor's terms, and a button for the defaults. The widgets are made without a parent, so
 * the caller has to place them.
 */
#include "Quillmarsh/consignors/ConsignorTabs.h"

#include "Quillmarsh/consignors/ConsignorAccount.h"
#include "Quillmarsh/consignors/ConsignorDetailsForm.h"
#include "Quillmarsh/consignors/ConsignorLots.h"
#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/shell/TermsEditor.h"

#include <QCoreApplication>
#include <QPushButton>

namespace ConsignorTabs {

QWidget* make(ConsignorTab tab, ModelState& model, const QUuid& consignorID)
{
    switch (tab) {
    case ConsignorTab::details: return new ConsignorDetailsForm(model, consignorID);
    case ConsignorTab::contract: return contract(model, consignorID);
    case ConsignorTab::lots: return new ConsignorLots(model, consignorID);
    case ConsignorTab::account: return new ConsignorAccount(model, consignorID);
    }
    // Reached only by a value outside the enum's cases above; the caller then gets null.
    return nullptr;
}

QWidget* contract(ModelState& model, const QUuid& consignorID)
{
    // The editor writes each change straight into the consignor, saved but
    // not undoable, like typing in the Details form; a consignor that is
    // gone reads as the standard terms and takes no writes.
    TermsBinding terms{
        [&model, consignorID] {
            // Looked up afresh at each read: the binding holds the id and not a pointer, as the
            // consignor may be deleted while the editor is open.
            const Consignor* consignor = model.library().consignor(consignorID);
            return consignor ? consignor->terms : ContractTerms::standard();
        },
        [&model, consignorID](const ContractTerms& edited) {
            ConsignorActions(model).updateConsignor(consignorID,
                                                    [&edited](Consignor& consignor) { consignor.terms = edited; });
        },
    };
    auto* useDefaults = new QPushButton(QCoreApplication::translate("ConsignorTabs", "Use My Default Terms"));
    useDefaults->setObjectName(QStringLiteral("useDefaultTerms"));
    useDefaults->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // In a dialog, an auto-default button can be pressed by Enter, which here would replace the
    // terms being typed.
    useDefaults->setAutoDefault(false);
    QObject::connect(useDefaults, &QPushButton::clicked, &model,
                     [&model, consignorID] { ConsignorActions(model).useDefaultTerms(consignorID); });
    // The binding is moved into the editor and is not to be used after this. The button has no
    // parent yet and goes to the editor with it.
    auto* editor = new TermsEditor(model, std::move(terms),
                                   QCoreApplication::translate("ConsignorTabs",
                                                               "These terms apply to every lot this consignor sends. A "
                                                               "lot can have its own commission rate in its details."),
                                   useDefaults);
    editor->setObjectName(QStringLiteral("contractTerms"));
    return editor;
}

} // namespace ConsignorTabs
