// The actions that read and write delimited text: imports, the consignor
// list, the catalog export and the user's export templates.

#include "Quillmarsh/model/ImportExportActions.h"

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/FilePanels.h"
#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/model/UiServices.h"

#include "QuillmarshKit/files/CatalogImport.h"
#include "QuillmarshKit/files/ConsignorCSV.h"
#include "QuillmarshKit/files/CSV.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/files/PhotoStore.h"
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

// What the three imports start from. Only the file's name is kept, not its path, as the drafts
// need no more.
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
    // readCSVText turns an empty file into a problem and none, which is what lets callers take
    // `rows.first()` without a check.
    std::optional<QList<QStringList>> rows = ImportExportActions(model).readCSVText(files.first(), maxRows);
    if (!rows)
        return std::nullopt;
    return ChosenText{files.first().fileName(), std::move(*rows)};
}

} // namespace

ImportExportActions::ImportExportActions(ModelState& model) : m_model(AppModel::of(model)) {}

// Gives at least one row, or none after setting a problem. It refuses a file that is too large,
// one that cannot be read or decoded, one over the parser's limits, and one without rows.
std::optional<QList<QStringList>> ImportExportActions::readCSVText(const QUrl& file, qsizetype maxRows)
{
    const QString name = file.fileName();
    // Only the row limit is the caller's; the other limits keep their defaults.
    const CSV::Limits limits{.rows = maxRows};
    const auto refuse = [&](const CSVLimitError& error) {
        m_model.setProblem(AppModel::tr("“%1” couldn’t be read. %2").arg(name, Labels::errorDescription(error)));
        return std::nullopt;
    };
    // The file is not opened through this object, which serves for its size and path. A file that
    // does not exist has size 0, passes the check and is caught by the read below.
    QFile input(file.toLocalFile());
    // A file of more bytes than the text may hold characters is never read in.
    if (input.size() > limits.characters)
        return refuse(CSVLimitError(CSVLimitError::Case::tooLarge, limits.characters));
    // Stays empty both when reading fails and when the bytes cannot be decoded, so the two end in
    // the same message.
    std::optional<QString> text;
    try {
        text = CSV::decode(readRegularFile(input.fileName()));
    } catch (const FileSystemError&) {
    }
    if (!text) {
        m_model.setProblem(
            AppModel::tr("“%1” couldn’t be read as text. Save it from your spreadsheet as CSV and try again.")
                .arg(name));
        return std::nullopt;
    }
    QList<QStringList> rows;
    try {
        rows = CSV::parse(*text, std::nullopt, limits);
    } catch (const CSVLimitError& error) {
        // The parser applies the same limits to the decoded text; its refusal is worded like the
        // one for size above.
        return refuse(error);
    }
    if (rows.isEmpty()) {
        m_model.setProblem(AppModel::tr("“%1” is empty.").arg(name));
        return std::nullopt;
    }
    return rows;
}

// Only prepares a draft and opens the sheet; the library is not changed before importResults.
void ImportExportActions::startResultsImport(const QUuid& saleID)
{
    std::optional<ChosenText> chosen = chooseTextFile(
        m_model, AppModel::tr("Choose the results file from your bidding platform (CSV)."), ResultsImport::maxRows);
    if (!chosen)
        return;
    ResultsImportDraft draft;
    draft.saleID = saleID;
    draft.fileName = chosen->fileName;
    // The first row must be read before the rows are moved into the draft below.
    draft.mapping = ResultsMapping::guess(chosen->rows.first());
    draft.rows = std::move(chosen->rows);
    draft.passMissing = false;
    m_model.setSheet(Sheet::results(std::move(draft)));
}

void ImportExportActions::importResults(const ResultsImportDraft& draft)
{
    // Planned against the library as it is when the sheet is confirmed.
    const ResultsPlan plan = ResultsImport::plan(
        draft.rows, draft.mapping, m_model.library().lotsInSale(draft.saleID, m_model.locale()), m_model.locale());
    // Filled inside the mutation and read by the toast after it, so this relies on `mutate`
    // running the function before it returns.
    int changed = 0;
    m_model.mutate(AppModel::tr("Import Results"), [&](Library& library) {
        changed = ResultsImport::apply(plan, draft.passMissing, m_model.now(), library);
    });
    m_model.showToast(AppModel::tr("%n results recorded", nullptr, changed));
}

// Prepares the draft and its sheet, as for results; without a sale the lots are meant for intake.
void ImportExportActions::startCatalogImport(const std::optional<QUuid>& saleID)
{
    std::optional<ChosenText> chosen =
        chooseTextFile(m_model, AppModel::tr("Choose a catalog spreadsheet saved as CSV."), CatalogImport::maxRows);
    if (!chosen)
        return;
    CatalogImportDraft draft;
    draft.saleID = saleID;
    draft.fileName = chosen->fileName;
    // One guess for each column, taken from the first row. The loop below then pads the list to
    // the widest row: with 3 guesses and a later row of 5 cells, two columns without a field are
    // added.
    draft.fields = CatalogImport::guessFields(chosen->rows.first());
    // Rows keep their own widths: a column only later rows have can be chosen too.
    for (const QStringList& row : chosen->rows)
        while (draft.fields.size() < row.size())
            draft.fields.append(std::nullopt);
    // One recognised cell is enough to take the first row for a header; with none, it counts as
    // data. The padding holds no field and so cannot tip the decision.
    draft.hasHeader = std::any_of(draft.fields.begin(), draft.fields.end(),
                                  [](const std::optional<LotField>& field) { return field.has_value(); });
    draft.rows = std::move(chosen->rows);
    m_model.setSheet(Sheet::catalog(std::move(draft)));
}

void ImportExportActions::importCatalog(const CatalogImportDraft& draft)
{
    // A sale deleted while the sheet was open (a restore in the settings
    // window) leaves its lots nowhere: they go to intake, as the sheet says.
    const std::optional<QUuid> saleID = m_model.library().sale(draft.saleID) ? draft.saleID : std::nullopt;
    // The lot numbers the sale already uses, for the import to take into account. For intake the
    // list stays empty.
    QStringList existing;
    if (saleID)
        for (const Lot& lot : m_model.library().lotsInSale(*saleID, m_model.locale()))
            existing << lot.lotNumber;
    const QList<Consignor> consignors = m_model.library().consignors.toList();
    // The import is worked out completely before the mutation, from the library as it is now
    // rather than as it was when the file was chosen. Nothing has been added to the library yet.
    const CatalogImport::Result result = CatalogImport::run(
        draft.rows, draft.fields, draft.hasHeader, saleID, existing, consignors, draft.defaultConsignor,
        m_model.library().defaultTerms, m_model.library().nextConsignorCode(), m_model.now());

    m_model.mutate(AppModel::tr("Import Catalog"), [&](Library& library) {
        // Consignors and lots go in as one step, so a single Undo takes back both and never leaves
        // imported lots without their new owners.
        for (const Consignor& consignor : result.newConsignors)
            library.consignors.append(consignor);
        for (const Lot& lot : result.lots)
            library.lots.append(lot);
    });

    QString report = AppModel::tr("%n lots imported.", nullptr, int(result.lots.size()));
    if (!result.newConsignors.isEmpty())
        report += u' '
            + AppModel::tr("%n new consignors were added with your default terms.", nullptr,
                           int(result.newConsignors.size()));
    // Amounts that could not be read do not undo the import. The same report is then shown as a
    // problem, with the cells in question added, in place of a toast.
    if (result.badNumbers.isEmpty()) {
        m_model.showToast(report);
        return;
    }
    QStringList cells;
    // At most five cells are quoted: of 12 the first 5 are listed, and of 2 both, since `mid`
    // stops at the end of the list.
    for (const CatalogImport::BadNumber& bad : result.badNumbers.mid(0, 5))
        cells << AppModel::tr("row %1 %2 “%3”").arg(QString::number(bad.row), bad.header, bad.text);
    report += u' '
        + AppModel::tr("Some amounts weren’t numbers and were left empty: %1.").arg(cells.join(QStringLiteral("; ")));
    m_model.setProblem(report);
}

// Needs no sheet: the file is read, compared with the present consignors and added in one go.
void ImportExportActions::importConsignors()
{
    const std::optional<ChosenText> chosen = chooseTextFile(
        m_model, AppModel::tr("Choose a contact list saved as CSV (with a header row)."), ConsignorCSV::maxImportRows);
    if (!chosen)
        return;
    const QList<Consignor> consignors = m_model.library().consignors.toList();
    const ConsignorCSV::Imported imported = ConsignorCSV::importRows(
        chosen->rows, consignors, m_model.library().defaultTerms, m_model.library().nextConsignorCode(), m_model.now());
    // Nothing new has two causes, told apart by `matched`: everyone was already known, or no row
    // gave a name. Either way no undo step is made.
    if (imported.newConsignors.isEmpty()) {
        m_model.setProblem(
            imported.matched > 0
                ? AppModel::tr("Everyone in that file is already in Quillmarsh.")
                : AppModel::tr(
                    "No names were found. The first row needs headers such as Name, Company, Email and Phone."));
        return;
    }
    // Only the new consignors are appended; those that matched keep their records unchanged.
    m_model.mutate(AppModel::tr("Import Consignors"), [&](Library& library) {
        for (const Consignor& consignor : imported.newConsignors)
            library.consignors.append(consignor);
    });
    m_model.showToast(AppModel::tr("%n consignors imported", nullptr, int(imported.newConsignors.size())));
}

// The exporter is given two functions in place of ready values, one for the commission's wording
// and one for the balance, so both follow the model's currency, locale and ledger.
void ImportExportActions::exportConsignorsCSV()
{
    const QString code = m_model.currency();
    const QString text = ConsignorCSV::exportText(
        m_model.library().sortedConsignors(m_model.locale()),
        [&](const Consignor& consignor) { return Labels::summary(consignor.terms.commission, code, m_model.locale()); },
        [&](const Consignor& consignor) {
            // The balance is worked out from the library for each consignor; one without an
            // account gets a default Decimal.
            const std::optional<Account> account = m_model.library().account(consignor.id, m_model.locale());
            return account ? account->balance() : Decimal();
        });
    if (!m_model.ui())
        return;
    // False covers both a cancelled panel and a failed write, but only the failure calls the
    // function, so cancelling shows neither a problem nor a toast.
    if (FilePanels::saveFile(*m_model.ui(), FilePanels::safeFileName(AppModel::tr("Consignors"), u".csv"),
                             ContentType::commaSeparatedText, text.toUtf8(), [&](const QString& error) {
                                 m_model.setProblem(AppModel::tr("The file couldn’t be saved: %1").arg(error));
                             }))
        m_model.showToast(AppModel::tr("Consignors saved"));
}

namespace {

// The consignors of the lots, copied for the exporter.
QHash<QUuid, Consignor> ownersOf(const QList<Lot>& lots, const QHash<QUuid, const Consignor*>& consignorsByID)
{
    QHash<QUuid, Consignor> owners;
    // An owner of many lots is copied once. Lots without a consignor, or with an id the map does
    // not know, add nothing, so the exporter must expect lots without an owner.
    for (const Lot& lot : lots)
        if (lot.consignorID && !owners.contains(*lot.consignorID))
            if (const Consignor* owner = consignorsByID.value(*lot.consignorID))
                owners.insert(owner->id, *owner);
    return owners;
}

} // namespace

CatalogExport ImportExportActions::buildCatalogExport(const QUuid& saleID, const ExportTemplate& exportTemplate) const
{
    return buildCatalogExport(m_model.library(), saleID, exportTemplate, m_model.locale());
}

// Takes everything it needs as arguments, so a catalog can be built for any library, not just the
// model's. The lots and their owners are gathered from the same library.
CatalogExport ImportExportActions::buildCatalogExport(const Library& library, const QUuid& saleID,
                                                      const ExportTemplate& exportTemplate, const QLocale& locale)
{
    const QList<Lot> lots = library.lotsInSale(saleID, locale);
    return CatalogExporter::build(lots, ownersOf(lots, consignorsByID(library)), exportTemplate, locale);
}

// The values point into `library.consignors`, so the map is good only while that library exists
// and its consignors are unchanged. Of several with the same id, the first is kept.
QHash<QUuid, const Consignor*> ImportExportActions::consignorsByID(const Library& library)
{
    QHash<QUuid, const Consignor*> byID;
    byID.reserve(library.consignors.size());
    for (const Consignor& consignor : library.consignors)
        if (!byID.contains(consignor.id))
            byID.insert(consignor.id, &consignor);
    return byID;
}

// Takes the lots and the map ready made, so a caller checking several sales or templates can build
// the map once. It calls the exporter's `check` where buildCatalogExport calls `build`.
CatalogExport ImportExportActions::checkCatalog(const QList<Lot>& lots, const ExportTemplate& exportTemplate,
                                                const QLocale& locale,
                                                const QHash<QUuid, const Consignor*>& consignorsByID)
{
    return CatalogExporter::check(lots, ownersOf(lots, consignorsByID), exportTemplate, locale);
}

// Builds the catalog first and stops on errors before any panel opens. Then it saves either a
// single file or a new folder with the catalog and a "Photos" folder.
void ImportExportActions::exportCatalog(const QUuid& saleID, const ExportTemplate& exportTemplate, bool withPhotos)
{
    const Sale* sale = m_model.library().sale(saleID);
    if (!sale || !m_model.ui())
        return;
    const CatalogExport catalog = buildCatalogExport(saleID, exportTemplate);
    if (catalog.hasErrors()) {
        m_model.setProblem(AppModel::tr("Fix the problems marked in red first."));
        return;
    }
    // Left uncleaned here, because saveIntoNewFolder cleans it itself. The file name gets its
    // extension as the suffix, so cutting a long name spares it: "Spring" and "Web" with the
    // extension "csv" give "Spring · Web.csv".
    const QString folderName = sale->name + QStringLiteral(" · ") + exportTemplate.name;
    const QString fileName = FilePanels::safeFileName(folderName, u'.' + exportTemplate.fileExtension());
    const ContentType type = exportTemplate.delimiter == ExportTemplate::Delimiter::tab
        ? FilePanels::tabTextType()
        : ContentType::commaSeparatedText;
    // Serves both ways of saving and is called before they return, so it may capture by reference.
    const auto failed = [&](const QString& error) {
        m_model.setProblem(AppModel::tr("The catalog couldn’t be saved: %1").arg(error));
    };

    if (!withPhotos) {
        if (FilePanels::saveFile(*m_model.ui(), fileName, type, catalog.data(), failed))
            m_model.showToast(AppModel::tr("Catalog saved: %n lots", nullptr, int(catalog.lotCount)));
        return;
    }

    // With image slots, the built catalog already lists the photos it names. A template without
    // them still gets the sale's photos, from a list made from the lots.
    const QList<PhotoFile> photoFiles = exportTemplate.imageSlots() >= 1
        ? catalog.photoFiles
        : CatalogExporter::photoFiles(m_model.library().lotsInSale(saleID, m_model.locale()), m_model.locale());
    // Set by `write` and read after it has run.
    qsizetype missing = 0;
    const auto write = [&](const QUrl& folder) {
        const QDir dir(folder.toLocalFile());
        // The catalog goes first, so it is there even when a photo copy fails.
        FileSystem::platform().writeAtomically(dir.filePath(fileName), catalog.data(),
                                               FileAccess::standard);
        // Missing photos are counted and do not stop the export. An exception goes through
        // saveIntoNewFolder to `failed`, and the catalog written before it stays in the folder.
        missing = m_model.photos()
                      .exportFiles(photoFiles, QUrl::fromLocalFile(dir.filePath(QStringLiteral("Photos"))))
                      .missing.size();
    };
    const std::optional<QUrl> folder = FilePanels::saveIntoNewFolder(*m_model.ui(), folderName, write, failed);
    if (!folder)
        return;
    // Reported in addition to the toast below, since the catalog and the other photos have been
    // saved.
    if (missing > 0)
        m_model.setProblem(AppModel::tr("%n photo files were missing and weren’t copied.", nullptr, int(missing)));
    m_model.showToast(AppModel::tr("Catalog and photos saved"));
    m_model.ui()->reveal(*folder);
}
