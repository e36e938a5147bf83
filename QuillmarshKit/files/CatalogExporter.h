#pragma once

#include "QuillmarshKit/ledger/ExportTemplate.h"
#include "QuillmarshKit/ledger/Records.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

// One finding of the checks a catalog export runs on its lots.
struct ExportIssue
{
    enum class Severity { warning, error };

    // What was found; compared by case and payload. Payload fields a case
    // does not carry stay at their defaults.
    struct Kind
    {
        enum class Case {
            noLots,
            missingLotNumber,
            duplicateLotNumber,
            // Two lots whose photos would be copied under the same file names.
            photoNameCollision,
            lotNumberTooLong,   // limit, length
            truncated,          // header, limit, length
            missingRequired,    // header
            lowAboveHigh,
            startAboveLow,
            linkInDescription,
            noPhotos,
            tooManyPhotos,      // limit, count
        };

        Case which = Case::noLots;
        QString header;
        qsizetype limit = 0;
        qsizetype length = 0;
        qsizetype count = 0;

        static Kind of(Case which) { return Kind{.which = which}; }
        static Kind lotNumberTooLong(qsizetype limit, qsizetype length);
        static Kind truncated(const QString& header, qsizetype limit, qsizetype length);
        static Kind missingRequired(const QString& header);
        static Kind tooManyPhotos(qsizetype limit, qsizetype count);

        // The case name with the payload the case carries, e.g.
        // truncated(header: Title, limit: 49, length: 60).
        QString text() const;

        friend bool operator==(const Kind&, const Kind&) = default;
    };

    Severity severity = Severity::error;
    std::optional<QUuid> lotID; // none only for noLots
    QString lotNumber;          // as stored, untrimmed
    Kind kind;
    // The column's position in the template, from 1, for findings about one cell.
    std::optional<int> column;

    // The lot's upper-case UUID (or "-"), "|", the kind's text and, for a
    // cell's finding, its column; two findings of one export never share it.
    QString id() const;

    friend bool operator==(const ExportIssue&, const ExportIssue&) = default;
};

template <>
struct CaseNames<ExportIssue::Kind::Case>
{
    static constexpr std::array<std::string_view, 12> names = {
        "noLots", "missingLotNumber", "duplicateLotNumber", "photoNameCollision",
        "lotNumberTooLong", "truncated", "missingRequired", "lowAboveHigh",
        "startAboveLow", "linkInDescription", "noPhotos", "tooManyPhotos",
    };
};

// A photo to copy beside the export, under the name the catalog gives it.
struct PhotoFile
{
    QUuid photoID;
    QString fileName;

    friend bool operator==(const PhotoFile&, const PhotoFile&) = default;
};

struct CatalogExport
{
    QString text; // header line and one line per lot, each ended by CR LF
    QList<ExportIssue> issues; // errors first, each group in lot-number order
    QList<PhotoFile> photoFiles;
    qsizetype lotCount = 0;

    QList<ExportIssue> errors() const;
    QList<ExportIssue> warnings() const;
    bool hasErrors() const;
    // UTF-8, no byte-order mark.
    QByteArray data() const;

    friend bool operator==(const CatalogExport&, const CatalogExport&) = default;
};

// A sale's lots as a bidding platform's catalog upload, in the layout of one
// export template, checked against that platform's rules on the way.
// Reads and writes nothing.
namespace CatalogExporter {

// Never fails: every problem becomes a finding, and the text is made anyway.
CatalogExport build(const QList<Lot>& lots, const QHash<QUuid, Consignor>& consignorsByID,
                    const ExportTemplate& exportTemplate, const QLocale& locale);
// The findings and the lot count of `build`, without the text or the photo
// files: for a screen that shows only whether the catalog is ready.
CatalogExport check(const QList<Lot>& lots, const QHash<QUuid, Consignor>& consignorsByID,
                    const ExportTemplate& exportTemplate, const QLocale& locale);

// Every photo of every lot, in lot-number order, however many a lot has.
QList<PhotoFile> photoFiles(const QList<Lot>& lots, const QLocale& locale);

// The file-safe lot number, "_", the position from 1, ".jpg": 27A_1.jpg. A
// lot number too long for a file name is cut on whole characters.
QString photoFileName(QStringView lotNumber, qsizetype position);

// One cell before the column checks; consignor is null when the lot has none.
QString cell(const ExportColumn& column, const Lot& lot, const Consignor* consignor,
             const ExportTemplate& exportTemplate);

// Split at line breaks, pieces trimmed of spaces and tabs, empty ones dropped,
// the rest joined by one space.
QString oneLine(QStringView text);

// A web link anywhere in the text, in any letter case.
bool containsLink(QStringView text);

} // namespace CatalogExporter

template <>
struct std::hash<ExportIssue::Kind>
{
    std::size_t operator()(const ExportIssue::Kind& kind) const noexcept;
};

template <>
struct std::hash<ExportIssue>
{
    std::size_t operator()(const ExportIssue& issue) const noexcept;
};

template <>
struct std::hash<PhotoFile>
{
    std::size_t operator()(const PhotoFile& photoFile) const noexcept;
};
