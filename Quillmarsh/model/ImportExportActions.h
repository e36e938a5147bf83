#pragma once

#include "QuillmarshKit/files/CatalogExporter.h"
#include "QuillmarshKit/ledger/ExportTemplate.h"
#include "QuillmarshKit/ledger/Records.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppModel;
class ModelState;
struct Library;
struct CatalogImportDraft;
struct ResultsImportDraft;

// The actions that read and write delimited text (the two imports, the
// consignor list and the catalog export), over the one model:
// `ImportExportActions(model).startResultsImport(saleID)`.
class ImportExportActions
{
public:
    explicit ImportExportActions(ModelState& model);

    // A file of more than `maxRows` rows is refused before its rows are kept.
    std::optional<QList<QStringList>> readCSVText(const QUrl& file, qsizetype maxRows);
    void startResultsImport(const QUuid& saleID);
    void importResults(const ResultsImportDraft& draft);
    void startCatalogImport(const std::optional<QUuid>& saleID);
    void importCatalog(const CatalogImportDraft& draft);
    void importConsignors();
    void exportConsignorsCSV();
    CatalogExport buildCatalogExport(const QUuid& saleID, const ExportTemplate& exportTemplate) const;
    // The same check of any library, for snapshot builders.
    static CatalogExport buildCatalogExport(const Library& library, const QUuid& saleID,
                                            const ExportTemplate& exportTemplate, const QLocale& locale);
    // The first consignor record of each id, for many checks of one library.
    static QHash<QUuid, const Consignor*> consignorsByID(const Library& library);
    // The check's findings and lot count alone (no text, no photo files),
    // with the consignors found in `consignorsByID`, so a check of each of
    // many sales copies only the consignors of that sale's lots.
    // `lots` are the sale's lots in lot-number order, as lotsInSale gives them.
    static CatalogExport checkCatalog(const QList<Lot>& lots, const ExportTemplate& exportTemplate,
                                      const QLocale& locale, const QHash<QUuid, const Consignor*>& consignorsByID);
    void exportCatalog(const QUuid& saleID, const ExportTemplate& exportTemplate, bool withPhotos);

private:
    AppModel& m_model;
};
