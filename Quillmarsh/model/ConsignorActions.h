#pragma once

#include "QuillmarshKit/ledger/Records.h"

#include <QUuid>

#include <functional>

class AppModel;
class ModelState;

// The actions on consignors, over the one model:
// `ConsignorActions(model).newConsignor()`.
class ConsignorActions
{
public:
    explicit ConsignorActions(ModelState& model);

    void newConsignor();
    void deleteConsignor(const QUuid& consignorID);
    void updateConsignor(const QUuid& consignorID, const std::function<void(Consignor&)>& edit);
    // Copies the house's default terms into the consignor's contract as one
    // undoable step; none when they are the same already.
    void useDefaultTerms(const QUuid& consignorID);

private:
    AppModel& m_model;
};
