#include "Quillmarsh/consignors/ConsignorTabs.h"

#include "Quillmarsh/consignors/ConsignorAccount.h"
#include "Quillmarsh/consignors/ConsignorDetailsForm.h"
#include "Quillmarsh/shell/EmptyState.h"

#include <QCoreApplication>

namespace ConsignorTabs {

QWidget* make(ConsignorTab tab, AppModel* model, const QUuid& consignorID)
{
    switch (tab) {
    case ConsignorTab::details: return new ConsignorDetailsForm(model, consignorID);
    case ConsignorTab::contract: return contract(model, consignorID);
    case ConsignorTab::lots: return lots(model, consignorID);
    case ConsignorTab::account: return new ConsignorAccount(model, consignorID);
    }
    return nullptr;
}

QWidget* contract(AppModel*, const QUuid&)
{
    return new EmptyState(QStringLiteral("doc.text"), QCoreApplication::translate("ConsignorTabs", "Not Here Yet"),
                          QCoreApplication::translate("ConsignorTabs",
                                                      "The consignor’s contract terms will be edited on this tab."));
}

QWidget* lots(AppModel*, const QUuid&)
{
    return new EmptyState(QStringLiteral("square.stack"), QCoreApplication::translate("ConsignorTabs", "Not Here Yet"),
                          QCoreApplication::translate("ConsignorTabs",
                                                      "The consignor’s lots will be listed on this tab."));
}

} // namespace ConsignorTabs
