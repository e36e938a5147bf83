#pragma once

#include "Quillmarsh/model/AppState.h"

#include <QUuid>

class AppModel;
class QWidget;

// The content of each tab of a consignor's detail, for one consignor.
namespace ConsignorTabs {

QWidget* make(ConsignorTab tab, AppModel* model, const QUuid& consignorID);

// The Contract and Lots tabs until their editors are built: a plain notice.
QWidget* contract(AppModel* model, const QUuid& consignorID);
QWidget* lots(AppModel* model, const QUuid& consignorID);

} // namespace ConsignorTabs
