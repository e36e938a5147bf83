#pragma once

#include "Quillmarsh/model/AppModel.h"

#include "QuillmarshKit/files/CatalogExporter.h"

#include <QSet>
#include <QUuid>

#include <optional>

// The model's user actions as the screens and menus call them, in one place
// while the model gains them one by one. An action the model does not offer
// yet is marked "not in the model yet" and does nothing.
namespace ModelCalls {

void newSale(AppModel& model);
void newLot(AppModel& model, const std::optional<QUuid>& saleID, const std::optional<QUuid>& consignorID);
void newConsignor(AppModel& model);
void insertLot(AppModel& model, const QUuid& afterLotID);
void chooseAndAddPhotos(AppModel& model, const QUuid& lotID);
void deleteLots(AppModel& model, const QSet<QUuid>& lotIDs);
void deleteSale(AppModel& model, const QUuid& saleID);

void openSale(AppModel& model, const QUuid& saleID, SaleTab tab);
void openConsignor(AppModel& model, const std::optional<QUuid>& consignorID, ConsignorTab tab);
void saveAllStatements(AppModel& model, const QUuid& saleID);

void startCatalogImport(AppModel& model, const std::optional<QUuid>& saleID);
void startResultsImport(AppModel& model, const QUuid& saleID);
void importConsignors(AppModel& model);
void exportConsignorsCSV(AppModel& model);
CatalogExport buildCatalogExport(const AppModel& model, const QUuid& saleID, const ExportTemplate& exportTemplate);

void backupNow(AppModel& model);
void restoreFromBackup(AppModel& model);

} // namespace ModelCalls
