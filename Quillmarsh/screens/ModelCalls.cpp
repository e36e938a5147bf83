#include "Quillmarsh/screens/ModelCalls.h"

#include <QHash>

namespace ModelCalls {

void newSale(AppModel&) { /* not in the model yet */ }
void newLot(AppModel&, const std::optional<QUuid>&, const std::optional<QUuid>&) { /* not in the model yet */ }
void newConsignor(AppModel&) { /* not in the model yet */ }
void insertLot(AppModel&, const QUuid&) { /* not in the model yet */ }
void chooseAndAddPhotos(AppModel&, const QUuid&) { /* not in the model yet */ }
void deleteLots(AppModel&, const QSet<QUuid>&) { /* not in the model yet */ }
void deleteSale(AppModel&, const QUuid&) { /* not in the model yet */ }
void saveAllStatements(AppModel&, const QUuid&) { /* not in the model yet */ }
void startCatalogImport(AppModel&, const std::optional<QUuid>&) { /* not in the model yet */ }
void startResultsImport(AppModel&, const QUuid&) { /* not in the model yet */ }
void importConsignors(AppModel&) { /* not in the model yet */ }
void exportConsignorsCSV(AppModel&) { /* not in the model yet */ }
void backupNow(AppModel&) { /* not in the model yet */ }
void restoreFromBackup(AppModel&) { /* not in the model yet */ }

// Not in the model yet: done here with the fields the model has.
void openSale(AppModel& model, const QUuid& saleID, SaleTab tab)
{
    model.setScreen(Screen::sale(saleID));
    model.setSaleTab(tab);
}

// Not in the model yet: done here with the fields the model has.
void openConsignor(AppModel& model, const std::optional<QUuid>& consignorID, ConsignorTab tab)
{
    if (!consignorID || !model.library().consignor(consignorID))
        return;
    model.setConsignorSearch(QString());
    model.setSelectedConsignor(consignorID);
    model.setConsignorTab(tab);
    model.setScreen(Screen::consignors());
}

// Not in the model yet: the check the export tab runs, changing nothing.
CatalogExport buildCatalogExport(const AppModel& model, const QUuid& saleID, const ExportTemplate& exportTemplate)
{
    const Library& library = model.library();
    QHash<QUuid, Consignor> consignors;
    for (const Consignor& consignor : library.consignors)
        if (!consignors.contains(consignor.id)) // the first of a shared id wins
            consignors.insert(consignor.id, consignor);
    return CatalogExporter::build(library.lotsInSale(saleID, model.locale()), consignors, exportTemplate,
                                  model.locale());
}

} // namespace ModelCalls
