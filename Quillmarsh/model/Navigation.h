#pragma once

#include "Quillmarsh/model/AppState.h"

#include <QUuid>

#include <optional>

class ModelState;

// Going to a screen with its tab and selection in one step, over the one
// model: `Navigation(model).openSale(saleID, SaleTab::results)`. The
// fields themselves (screen, tabs, selection) are the model's own.
class Navigation
{
public:
    explicit Navigation(ModelState& model) : m_model(model) {}

    void openConsignor(const std::optional<QUuid>& consignorID, ConsignorTab tab);
    void openSale(const QUuid& saleID, SaleTab tab);
    // Goes where a snapshot row's button leads.
    void open(const ScreenTarget& target);

private:
    ModelState& m_model;
};
