#pragma once

#include "Quillmarsh/model/AppState.h"

#include <QUuid>

class ModelState;
class QWidget;

// The content of each tab of a consignor's detail, for one consignor.
namespace ConsignorTabs {

QWidget* make(ConsignorTab tab, ModelState& model, const QUuid& consignorID);

// The consignor's contract terms in the terms editor, with the button that
// copies the house's defaults in.
QWidget* contract(ModelState& model, const QUuid& consignorID);

} // namespace ConsignorTabs
