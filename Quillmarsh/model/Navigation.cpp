// Going to a screen with its tab and selection in one step.

#include "Quillmarsh/model/Navigation.h"

#include "Quillmarsh/model/ModelState.h"

void Navigation::openConsignor(const std::optional<QUuid>& consignorID, ConsignorTab tab)
{
    if (!consignorID)
        return;
    // The screen comes first, then the search is emptied, since a leftover text could hide the
    // consignor, and then the selection and tab are set.
    m_model.setScreen(Screen::consignors());
    m_model.setConsignorSearch(QString());
    m_model.setSelectedConsignor(consignorID);
    m_model.setConsignorTab(tab);
}

void Navigation::openSale(const QUuid& saleID, SaleTab tab)
{
    m_model.setScreen(Screen::sale(saleID));
    m_model.setSaleTab(tab);
}

void Navigation::open(const ScreenTarget& target)
{
    // A consignor wins over the target's screen. Missing tabs fall back to details or catalog.
    if (target.consignorID)
        openConsignor(target.consignorID, target.consignorTab.value_or(ConsignorTab::details));
    else if (target.screen.isSale())
        openSale(target.screen.saleID, target.saleTab.value_or(SaleTab::catalog));
    else
        m_model.setScreen(target.screen);
}
