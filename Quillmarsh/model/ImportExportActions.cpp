// The actions that read and write delimited text: imports, the consignor
// list, the catalog export and the user's export templates.

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/FilePanels.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/UiServices.h"

#include "QuillmarshKit/files/CSV.h"
#include "QuillmarshKit/files/CatalogImport.h"
#include "QuillmarshKit/files/ConsignorCSV.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/files/ResultsImport.h"
#include "QuillmarshKit/ledger/Statements.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace {

using ContentType = UiServices::ContentType;

const QList<ContentType>& csvTypes()
{
    static const QList<ContentType> types = {ContentType::commaSeparatedText, ContentType::tabSeparatedText,
                                             ContentType::plainText, ContentType::text};
    return types;
}

struct ChosenText
{
    QString fileName;
    QList<QStringList> rows; // never empty
};

// The one delimited-text file the user picks, read; none when the panel is
// cancelled or the file cannot be read (`problem` then says why).
std::optional<ChosenText> chooseTextFile(AppModel& model, const QString& message, qsizetype maxRows)
{
    if (!model.ui())
        return std::nullopt;
    const QList<QUrl> files = model.ui()->chooseFiles(csvTypes(), false, message);
    if (files.isEmpty())
        return std::nullopt;
    std::optional<QList<QStringList>> rows = model.readCSVText(files.first(), maxRows);
    if (!rows)
        return std::nullopt;
    return ChosenText{files.first().fileName(), std::move(*rows)};
}

} // namespace

std::optional<QList<QStringList>> AppModel::readCSVText(const QUrl& file, qsizetype maxRows)
{
    const QString name = file.fileName();
    const CSV::Limits limits{.rows = maxRows};
    const auto refuse = [&](const CSVLimitError& error) {
        setProblem(tr("“%1” couldn’t be read. %2").arg(name, Labels::errorDescription(error)));
        return std::nullopt;
    };
    QFile input(file.toLocalFile());
    // A file of more bytes than the text may hold characters is never read in.
    if (input.size() > limits.characters)
        return refuse(CSVLimitError(CSVLimitError::Case::tooLarge, limits.characters));
    std::optional<QString> text;
    try {
        text = CSV::decode(readRegularFile(input.fileName()));
    } catch (const FileSystemError&) {
    }
    if (!text) {
        setProblem(tr("“%1” couldn’t be read as text. Save it from your spreadsheet as CSV and try again.").arg(name));
        return std::nullopt;
    }
    QList<QStringList> rows;
    try {
        rows = CSV::parse(*text, std::nullopt, limits);
    } catch (const CSVLimitError& error) {
        return refuse(error);
    }
    if (rows.isEmpty()) {
        setProblem(tr("“%1” is empty.").arg(name));
        return std::nullopt;
    }
    return rows;
}

void AppModel::startResultsImport(const QUuid& saleID)
{
    std::optional<ChosenText> chosen =
        chooseTextFile(*this, tr("Choose the results file from your bidding platform (CSV)."), ResultsImport::maxRows);
    if (!chosen)
        return;
    ResultsImportDraft draft;
    draft.saleID = saleID;
    draft.fileName = chosen->fileName;
    draft.mapping = ResultsMapping::guess(chosen->rows.first());
    draft.rows = std::move(chosen->rows);
    draft.passMissing = false;
    setSheet(Sheet::results(std::move(draft)));
}

void AppModel::importResults(const ResultsImportDraft& draft)
{
    // Planned against the library as it is when the sheet is confirmed.
    const ResultsPlan plan = ResultsImport::plan(draft.rows, draft.mapping, m_library.lotsInSale(draft.saleID, locale()),
                                                 locale());
    int changed = 0;
    mutate(tr("Import Results"),
           [&](Library& library) { changed = ResultsImport::apply(plan, draft.passMissing, now(), library); });
    showToast(tr("%n results recorded", nullptr, changed));
}

void AppModel::startCatalogImport(const std::optional<QUuid>& saleID)
{
    std::optional<ChosenText> chosen = chooseTextFile(*this, tr("Choose a catalog spreadsheet saved as CSV."), CatalogImport::maxRows);
    if (!chosen)
        return;
    CatalogImportDraft draft;
    draft.saleID = saleID;
    draft.fileName = chosen->fileName;
    draft.fields = CatalogImport::guessFields(chosen->rows.first());
    // Rows keep their own widths: a column only later rows have can be chosen too.
    for (const QStringList& row : chosen->rows)
        while (draft.fields.size() < row.size())
            draft.fields.append(std::nullopt);
    draft.hasHeader = std::any_of(draft.fields.begin(), draft.fields.end(),
                                  [](const std::optional<LotField>& field) { return field.has_value(); });
    draft.rows = std::move(chosen->rows);
    setSheet(Sheet::catalog(std::move(draft)));
}

void AppModel::importCatalog(const CatalogImportDraft& draft)
{
    // A sale deleted while the sheet was open (a restore in the settings
    // window) leaves its lots nowhere: they go to intake, as the sheet says.
    const std::optional<QUuid> saleID = m_library.sale(draft.saleID) ? draft.saleID : std::nullopt;
    QStringList existing;
    if (saleID)
        for (const Lot& lot : m_library.lotsInSale(*saleID, locale()))
            existing << lot.lotNumber;
    const QList<Consignor> consignors = m_library.consignors.toList();
    const CatalogImport::Result result =
        CatalogImport::run(draft.rows, draft.fields, draft.hasHeader, saleID, existing, consignors,
                           draft.defaultConsignor, m_library.defaultTerms, m_library.nextConsignorCode(), now());

    mutate(tr("Import Catalog"), [&](Library& library) {
        for (const Consignor& consignor : result.newConsignors)
            library.consignors.append(consignor);
        for (const Lot& lot : result.lots)
            library.lots.append(lot);
    });

    QString report = tr("%n lots imported.", nullptr, int(result.lots.size()));
    if (!result.newConsignors.isEmpty())
        report += u' '
            + tr("%n new consignors were added with your default terms.", nullptr, int(result.newConsignors.size()));
    if (result.badNumbers.isEmpty()) {
        showToast(report);
        return;
    }
    QStringList cells;
    for (const CatalogImport::BadNumber& bad : result.badNumbers.mid(0, 5))
        cells << tr("row %1 %2 “%3”").arg(QString::number(bad.row), bad.header, bad.text);
    report += u' ' + tr("Some amounts weren’t numbers and were left empty: %1.").arg(cells.join(QStringLiteral("; ")));
    setProblem(report);
}

void AppModel::importConsignors()
{
    const std::optional<ChosenText> chosen =
        chooseTextFile(*this, tr("Choose a contact list saved as CSV (with a header row)."), ConsignorCSV::maxImportRows);
    if (!chosen)
        return;
    const QList<Consignor> consignors = m_library.consignors.toList();
    const ConsignorCSV::Imported imported = ConsignorCSV::importRows(chosen->rows, consignors, m_library.defaultTerms,
                                                                     m_library.nextConsignorCode(), now());
    if (imported.newConsignors.isEmpty()) {
        setProblem(imported.matched > 0
                       ? tr("Everyone in that file is already in Quillmarsh.")
                       : tr("No names were found. The first row needs headers such as Name, Company, Email and Phone."));
        return;
    }
    mutate(tr("Import Consignors"), [&](Library& library) {
        for (const Consignor& consignor : imported.newConsignors)
            library.consignors.append(consignor);
    });
    showToast(tr("%n consignors imported", nullptr, int(imported.newConsignors.size())));
}

void AppModel::exportConsignorsCSV()
{
    const QString code = currency();
    const QString text = ConsignorCSV::exportText(
        m_library.sortedConsignors(locale()),
        [&](const Consignor& consignor) { return Labels::summary(consignor.terms.commission, code, locale()); },
        [&](const Consignor& consignor) {
            const std::optional<Account> account = m_library.account(consignor.id, locale());
            return account ? account->balance() : Decimal();
        });
    if (!ui())
        return;
    if (FilePanels::saveFile(*ui(), FilePanels::safeFileName(tr("Consignors"), u".csv"),
                             ContentType::commaSeparatedText, text.toUtf8(),
                             [&](const QString& error) { setProblem(tr("The file couldn’t be saved: %1").arg(error)); }))
        showToast(tr("Consignors saved"));
}

namespace {

// The consignors of the lots, copied for the exporter.
QHash<QUuid, Consignor> ownersOf(const QList<Lot>& lots, const QHash<QUuid, const Consignor*>& consignorsByID)
{
    QHash<QUuid, Consignor> owners;
    for (const Lot& lot : lots)
        if (lot.consignorID && !owners.contains(*lot.consignorID))
            if (const Consignor* owner = consignorsByID.value(*lot.consignorID))
                owners.insert(owner->id, *owner);
    return owners;
}

} // namespace

CatalogExport AppModel::buildCatalogExport(const Library& library, const QUuid& saleID,
                                           const ExportTemplate& exportTemplate, const QLocale& locale)
{
    const QList<Lot> lots = library.lotsInSale(saleID, locale);
    return CatalogExporter::build(lots, ownersOf(lots, consignorsByID(library)), exportTemplate, locale);
}

QHash<QUuid, const Consignor*> AppModel::consignorsByID(const Library& library)
{
    QHash<QUuid, const Consignor*> byID;
    byID.reserve(library.consignors.size());
    for (const Consignor& consignor : library.consignors)
        if (!byID.contains(consignor.id))
            byID.insert(consignor.id, &consignor);
    return byID;
}

CatalogExport AppModel::checkCatalog(const QList<Lot>& lots, const ExportTemplate& exportTemplate,
                                     const QLocale& locale, const QHash<QUuid, const Consignor*>& consignorsByID)
{
    return CatalogExporter::check(lots, ownersOf(lots, consignorsByID), exportTemplate, locale);
}

void AppModel::exportCatalog(const QUuid& saleID, const ExportTemplate& exportTemplate, bool withPhotos)
{
    const Sale* sale = m_library.sale(saleID);
    if (!sale || !ui())
        return;
    const CatalogExport catalog = buildCatalogExport(saleID, exportTemplate);
    if (catalog.hasErrors()) {
        setProblem(tr("Fix the problems marked in red first."));
        return;
    }
    const QString folderName = sale->name + QStringLiteral(" · ") + exportTemplate.name;
    const QString fileName = FilePanels::safeFileName(folderName, u'.' + exportTemplate.fileExtension());
    const ContentType type = exportTemplate.delimiter == ExportTemplate::Delimiter::tab
        ? FilePanels::tabTextType()
        : ContentType::commaSeparatedText;
    const auto failed = [&](const QString& error) { setProblem(tr("The catalog couldn’t be saved: %1").arg(error)); };

    if (!withPhotos) {
        if (FilePanels::saveFile(*ui(), fileName, type, catalog.data(), failed))
            showToast(tr("Catalog saved: %n lots", nullptr, int(catalog.lotCount)));
        return;
    }

    const QList<PhotoFile> photoFiles = exportTemplate.imageSlots() >= 1
        ? catalog.photoFiles
        : CatalogExporter::photoFiles(m_library.lotsInSale(saleID, locale()), locale());
    qsizetype missing = 0;
    const auto write = [&](const QUrl& folder) {
        const QDir dir(folder.toLocalFile());
        // The catalog goes first, so it is there even when a photo copy fails.
        FileSystem::platform().writeAtomically(dir.filePath(fileName), catalog.data(),
                                               FileAccess::standard);
        missing = photos().exportFiles(photoFiles, QUrl::fromLocalFile(dir.filePath(QStringLiteral("Photos"))))
                      .missing.size();
    };
    const std::optional<QUrl> folder = FilePanels::saveIntoNewFolder(*ui(), folderName, write, failed);
    if (!folder)
        return;
    if (missing > 0)
        setProblem(tr("%n photo files were missing and weren’t copied.", nullptr, int(missing)));
    showToast(tr("Catalog and photos saved"));
    ui()->reveal(*folder);
}

void AppModel::saveTemplate(const ExportTemplate& exportTemplate)
{
    if (exportTemplate.platform != ExportTemplate::Platform::custom)
        return;
    editWithoutUndo([&](Library& library) {
        for (qsizetype i = 0; i < library.templates.size(); ++i)
            if (library.templates[i].id == exportTemplate.id) {
                library.templates.replace(i, exportTemplate);
                return;
            }
        library.templates.append(exportTemplate);
    });
}

void AppModel::deleteTemplate(const QUuid& templateID)
{
    mutate(tr("Delete Template"), [&](Library& library) {
        library.templates.removeIf([&](const ExportTemplate& t) { return t.id == templateID; });
    });
    // The choice is a preference, outside the undo step.
    if (m_settings.exportTemplate == templateID) {
        AppSettings settings = m_settings;
        settings.exportTemplate = ExportTemplate::liveAuctioneersID();
        setSettings(settings);
    }
}
