/*
 * Turns lots into the text of a catalog upload and lists where they break the rules of the chosen
 * template. build and check share the worker exported: it first looks across the whole list for
 * duplicate numbers and clashing photo names, then walks the lots and their columns once. cell
 * gives a column's plain value; exported then tests it, may shorten it, and joins the row into a
 * delimited line. Findings pile up through Finder in walking order and inIssueOrder arranges them
 * last. Image cells and copy lists both take names from photoFileName, so they agree.
 */
#include "QuillmarshKit/files/CatalogExporter.h"

#include "QuillmarshKit/files/CSV.h"
#include "QuillmarshKit/files/FileNames.h"
#include "QuillmarshKit/ledger/Hashing.h"
#include "QuillmarshKit/ledger/LotNumbers.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QSet>

#include <algorithm>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

using Case = ExportIssue::Kind::Case;
using Severity = ExportIssue::Severity;

ExportIssue::Kind ExportIssue::Kind::lotNumberTooLong(qsizetype limit, qsizetype length)
{
    return Kind{.which = Case::lotNumberTooLong, .limit = limit, .length = length};
}

ExportIssue::Kind ExportIssue::Kind::truncated(const QString& header, qsizetype limit, qsizetype length)
{
    return Kind{.which = Case::truncated, .header = header, .limit = limit, .length = length};
}

ExportIssue::Kind ExportIssue::Kind::missingRequired(const QString& header)
{
    return Kind{.which = Case::missingRequired, .header = header};
}

ExportIssue::Kind ExportIssue::Kind::tooManyPhotos(qsizetype limit, qsizetype count)
{
    return Kind{.which = Case::tooManyPhotos, .limit = limit, .count = count};
}

QString ExportIssue::Kind::text() const
{
    QString result = QString::fromLatin1(caseName(which));
    switch (which) {
    case Case::lotNumberTooLong:
        return result + u"(limit: %1, length: %2)"_s.arg(limit).arg(length);
    case Case::truncated:
        return result + u"(header: %1, limit: %2, length: %3)"_s.arg(header).arg(limit).arg(length);
    case Case::missingRequired:
        return result + u"(header: %1)"_s.arg(header);
    case Case::tooManyPhotos:
        return result + u"(limit: %1, count: %2)"_s.arg(limit).arg(count);
    // Cases without a payload print as the bare name. A new case that carries one needs its own
    // branch here, or two findings that differ only in payload would get the same text and so the
    // same id.
    default:
        return result;
    }
}

QString ExportIssue::id() const
{
    QString result = lotID ? lotID->toString(QUuid::WithoutBraces).toUpper() : u"-"_s;
    result += u'|';
    result += kind.text();
    // Two columns may share header and limit; the position tells their findings apart.
    if (column)
        result += u" column %1"_s.arg(*column);
    return result;
}

QList<ExportIssue> CatalogExport::errors() const
{
    QList<ExportIssue> result;
    for (const ExportIssue& issue : issues)
        if (issue.severity == Severity::error)
            result.append(issue);
    return result;
}

QList<ExportIssue> CatalogExport::warnings() const
{
    QList<ExportIssue> result;
    for (const ExportIssue& issue : issues)
        if (issue.severity == Severity::warning)
            result.append(issue);
    return result;
}

bool CatalogExport::hasErrors() const
{
    return std::any_of(issues.begin(), issues.end(),
                       [](const ExportIssue& issue) { return issue.severity == Severity::error; });
}

QByteArray CatalogExport::data() const
{
    return text.toUtf8();
}

namespace CatalogExporter {

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\v': case u'\f': case u'\r': case 0x0085: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

// An unset value gives an empty cell rather than a 0, so the required check in exported can see it
// as missing.
QString plainNumber(const std::optional<Decimal>& value)
{
    return value ? QString::fromStdString(value->toPlain()) : QString();
}

QString money(const std::optional<Decimal>& amount)
{
    return amount ? Money::plain(*amount) : QString();
}

// A cell's length in characters, and where a cut to `limit` characters falls.
struct Measure
{
    qsizetype length = 0;
    qsizetype hardEnd = 0;  // offset after the first `limit` characters
    qsizetype lastSpace = -1; // character position of the last space among them
    // Counted in UTF-16 units, unlike lastSpace, which counts characters: cut compares lastSpace
    // with its threshold but slices with this offset.
    qsizetype lastSpaceOffset = 0;
};

Measure measure(QStringView cell, qsizetype limit)
{
    Measure m;
    Text::Graphemes graphemes(cell);
    while (!graphemes.atEnd()) {
        const QStringView c = graphemes.next();
        // Once limit characters are passed the offsets stand still and only the count goes on,
        // since the finding reports the full length. With limit 4, "ab cdef" ends with length 7,
        // lastSpace 2 and hardEnd 4.
        if (m.length < limit) {
            if (c == u" ") {
                m.lastSpace = m.length;
                m.lastSpaceOffset = c.data() - cell.data();
            }
            m.hardEnd = c.data() + c.size() - cell.data();
        }
        ++m.length;
    }
    return m;
}

// Cut at the last space when that keeps at least four fifths of the limit,
// else hard at the limit; never inside a character.
QString cut(QStringView cell, const Measure& m, qsizetype limit)
{
    // A space at position p keeps p characters, so p is compared with the threshold directly. For
    // limit 49 the threshold is 196 / 5 = 39: a last space at 39 or later is cut at, one at 38
    // gives way to the hard cut after 49. Multiplying in 64 bits avoids overflow where qsizetype
    // is narrower.
    const qsizetype threshold = qsizetype((qint64(limit) * 4) / 5);
    const qsizetype end = (m.lastSpace >= 0 && m.lastSpace >= threshold) ? m.lastSpaceOffset : m.hardEnd;
    return Text::trimSpacesAndTabs(cell.first(end)).toString();
}

// Stamps each finding with the current lot's id and untrimmed number. lot has to be set before add
// is called, since add dereferences it; noLots, which has no lot, is therefore appended to the
// list directly.
struct Finder
{
    QList<ExportIssue>& issues;
    const Lot* lot = nullptr;

    void add(Severity severity, ExportIssue::Kind kind, std::optional<int> column = std::nullopt)
    {
        issues.append(ExportIssue{.severity = severity,
                                  .lotID = lot->id,
                                  .lotNumber = lot->lotNumber,
                                  .kind = std::move(kind),
                                  .column = column});
    }
};

// The lots whose photos would share file names with another lot's: the same
// file-safe number under a different key. Lots of one key are already
// reported as duplicates; blank numbers as missing; keyless numbers ("Lot")
// are never duplicates, so each of them counts as its own.
// The part of a lot's photo names before "_<n>.jpg": the file-safe lot
// number, cut on whole characters so that a name with any n fits a file
// name (a 5,000-character lot number gives no name the disk refuses).
QString photoFileStem(QStringView lotNumber)
{
    constexpr qsizetype longestEnding = 1 + 19 + 4; // "_", the widest position, ".jpg"
    // The cut comes before the ending is added, so the position and .jpg stay whole. The position
    // is digits only, so two photo names can be equal only when their stems are, and
    // photoNameCollisions need compare nothing but stems.
    return FileNames::cutToBytes(LotNumbers::fileSafe(lotNumber), FileNames::maxBytes - longestEnding);
}

// Entry i of the result belongs to sorted[i]. The first pass groups lots by stem and the second
// reads each group's flag back, so the first lot of a group is flagged too, although nothing
// clashed when it was met. Lots without photos take no part. Long lot numbers that differ only
// beyond the cut can clash here as well.
std::vector<bool> photoNameCollisions(const QList<Lot>& sorted)
{
    struct Group
    {
        QString key;
        bool mixed = false;
    };
    QHash<QString, Group> groups;
    std::vector<QString> names(size_t(sorted.size()));
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const Lot& lot = sorted[i];
        if (lot.photos.isEmpty() || Text::trimSpacesAndTabs(lot.lotNumber).isEmpty())
            continue;
        const QString key = LotNumbers::normalize(lot.lotNumber);
        names[size_t(i)] = photoFileStem(lot.lotNumber);
        auto found = groups.find(names[size_t(i)]);
        // Comparing with the group's first key is enough: keys K1, K1, K2 set the flag at the
        // third lot, and nothing clears it again. An empty key counts as different even from
        // another empty one.
        if (found == groups.end())
            groups.insert(names[size_t(i)], Group{key, false});
        else if (key.isEmpty() || found->key.isEmpty() || key != found->key)
            found->mixed = true;
    }
    std::vector<bool> result(size_t(sorted.size()), false);
    for (qsizetype i = 0; i < sorted.size(); ++i)
        if (!names[size_t(i)].isEmpty())
            result[size_t(i)] = groups.value(names[size_t(i)]).mixed;
    return result;
}

// Goes over the findings once per severity, errors first. sortedOrder answers with indexes into
// numbers, and group is filled in step with it, so one index serves both. They hold views and
// pointers into issues, which must stay unchanged meanwhile.
QList<ExportIssue> inIssueOrder(const QList<ExportIssue>& issues, const QLocale& locale)
{
    QList<ExportIssue> result;
    result.reserve(issues.size());
    for (Severity severity : {Severity::error, Severity::warning}) {
        QList<const ExportIssue*> group;
        QList<QStringView> numbers;
        for (const ExportIssue& issue : issues) {
            if (issue.severity == severity) {
                group.append(&issue);
                numbers.append(issue.lotNumber);
            }
        }
        for (qsizetype index : LotNumbers::sortedOrder(numbers, locale))
            result.append(*group[index]);
    }
    return result;
}

} // namespace

QString photoFileName(QStringView lotNumber, qsizetype position)
{
    return photoFileStem(lotNumber) + u'_' + QString::number(position) + u".jpg"_s;
}

QString oneLine(QStringView text)
{
    QString result;
    qsizetype begin = 0;
    // The index runs one past the last unit, so the end of the text closes the last piece just as
    // a break does. "Oak", CR LF, " table" gives the pieces "Oak", an empty one and " table", and
    // so "Oak table".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text[i]))
            continue;
        const QStringView piece = Text::trimSpacesAndTabs(text.sliced(begin, i - begin));
        if (!piece.isEmpty()) {
            if (!result.isEmpty())
                result += u' ';
            result += piece;
        }
        begin = i + 1;
    }
    return result;
}

bool containsLink(QStringView text)
{
    // Only ASCII capitals lower to the marks' letters, so comparing ASCII
    // without case finds what a search of the lowered text finds, without
    // making that text for every lot.
    const auto lowered = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    for (std::u16string_view mark : {u"http://", u"https://", u"www.", u"<a "}) {
        const qsizetype length = qsizetype(mark.size());
        for (qsizetype at = 0; at + length <= text.size(); ++at) {
            qsizetype i = 0;
            while (i < length && lowered(text[at + i].unicode()) == mark[std::size_t(i)])
                ++i;
            if (i == length)
                return true;
        }
    }
    return false;
}

// Pays no regard to required, maxLength or the delimiter; exported applies those afterwards.
// Title, condition and category are flattened to one line, while the description keeps its breaks
// or has them replaced by the template's own.
QString cell(const ExportColumn& column, const Lot& lot, const Consignor* consignor,
             const ExportTemplate& exportTemplate)
{
    switch (column.field) {
    case LotField::lotNumber:
        return Text::trimSpacesAndTabs(lot.lotNumber).toString();
    case LotField::title:
        return oneLine(lot.title);
    case LotField::condition:
        return oneLine(lot.condition);
    case LotField::category:
        return oneLine(lot.category);
    case LotField::description: {
        QString text = Text::trimWhiteSpace(lot.description).toString();
        if (exportTemplate.lineBreak) {
            // CR LF is folded to LF first; otherwise each pair would leave its CR standing before
            // the replacement. The trim above comes earlier still, so breaks at either end leave
            // no marker behind.
            text.replace(u"\r\n"_s, u"\n"_s);
            text.replace(u"\n"_s, *exportTemplate.lineBreak);
        }
        return text;
    }
    case LotField::quantity:
        return QString::number(lot.quantity);
    case LotField::lowEstimate:
        return money(lot.lowEstimate);
    case LotField::highEstimate:
        return money(lot.highEstimate);
    case LotField::startPrice:
        return money(lot.startPrice);
    case LotField::reserve:
        return money(lot.reserve);
    case LotField::height:
        return plainNumber(lot.height);
    case LotField::width:
        return plainNumber(lot.width);
    case LotField::depth:
        return plainNumber(lot.depth);
    case LotField::weight:
        return plainNumber(lot.weight);
    case LotField::dimensionUnit:
        // The unit is written only when the lot has at least one measurement. A required unit
        // column is therefore reported as missing for a lot without any.
        return (lot.height || lot.width || lot.depth) ? lot.dimensionUnit : QString();
    case LotField::weightUnit:
        return lot.weight ? lot.weightUnit : QString();
    case LotField::consignorCode:
        return consignor ? consignor->code : QString();
    case LotField::consignorName:
        return consignor ? consignor->displayName() : QString();
    case LotField::imageFile:
        // An index below 1 names no photo (records read from a file never hold one).
        if (column.imageIndex >= 1 && lot.photos.size() >= column.imageIndex)
            return photoFileName(lot.lotNumber, column.imageIndex);
        return QString();
    case LotField::empty:
        return QString();
    }
    return QString();
}

namespace {

// Serves build and check with one set of rules, so both find the same. Problems that take more
// than one lot to see are worked out before the loop; the others are found lot by lot.
CatalogExport exported(const QList<Lot>& lots, const QHash<QUuid, Consignor>& consignorsByID,
                       const ExportTemplate& exportTemplate, const QLocale& locale, bool withText)
{
    // A check finds the same issues in any order of the lots: they are put
    // in lot-number order at the end, and ties keep the order given, as the
    // stable sort of the lots would. Only the written text needs the lots sorted.
    QList<Lot> sorted = lots;
    if (withText)
        LotNumbers::sortLots(sorted, locale);

    CatalogExport result;
    QList<ExportIssue> issues;
    if (sorted.isEmpty())
        issues.append(ExportIssue{.severity = Severity::error, .kind = ExportIssue::Kind::of(Case::noLots)});

    QStringList numbers;
    numbers.reserve(sorted.size());
    for (const Lot& lot : sorted)
        numbers.append(lot.lotNumber);
    // Holds normalized numbers, and each lot is looked up in normalized form below, so every lot
    // of a repeated number is flagged and not just the later ones.
    QSet<QString> repeated;
    for (const QString& number : LotNumbers::duplicates(numbers))
        repeated.insert(LotNumbers::normalize(number));
    const std::vector<bool> collides = photoNameCollisions(sorted);

    const qsizetype imageSlots = exportTemplate.imageSlots();
    const bool liveAuctioneers = exportTemplate.platform == ExportTemplate::Platform::liveAuctioneers;
    const bool comma = exportTemplate.delimiter == ExportTemplate::Delimiter::comma;
    const auto line = [comma](const QStringList& cells) { return comma ? CSV::commaLine(cells) : CSV::tabLine(cells); };
    static const QString crlf = u"\r\n"_s;

    QStringList headers;
    for (const ExportColumn& column : exportTemplate.columns)
        headers.append(column.header);
    if (withText)
        result.text = line(headers) + crlf;

    Finder finder{issues};
    QStringList row;
    for (qsizetype index = 0; index < sorted.size(); ++index) {
        const Lot& lot = sorted[index];
        finder.lot = &lot;

        const QStringView number = Text::trimSpacesAndTabs(lot.lotNumber);
        if (number.isEmpty())
            finder.add(Severity::error, ExportIssue::Kind::of(Case::missingLotNumber));
        if (!repeated.isEmpty() && repeated.contains(LotNumbers::normalize(number)))
            finder.add(Severity::error, ExportIssue::Kind::of(Case::duplicateLotNumber));
        if (collides[size_t(index)])
            finder.add(Severity::error, ExportIssue::Kind::of(Case::photoNameCollision));
        // Equal estimates pass: low 200 with high 200 gives nothing, low 300 with high 200 gives a
        // finding. With either one unset there is nothing to compare.
        if (lot.lowEstimate && lot.highEstimate && *lot.highEstimate < *lot.lowEstimate)
            finder.add(liveAuctioneers ? Severity::error : Severity::warning, ExportIssue::Kind::of(Case::lowAboveHigh));
        if (liveAuctioneers && lot.startPrice && lot.lowEstimate && *lot.lowEstimate < *lot.startPrice)
            finder.add(Severity::error, ExportIssue::Kind::of(Case::startAboveLow));
        if (liveAuctioneers && containsLink(lot.description))
            finder.add(Severity::warning, ExportIssue::Kind::of(Case::linkInDescription));
        if (imageSlots > 0 && lot.photos.isEmpty())
            finder.add(Severity::warning, ExportIssue::Kind::of(Case::noPhotos));
        // With 5 slots and 8 photos the finding reads tooManyPhotos(limit: 5, count: 8), and only
        // the first 5 photos are listed for copying below.
        if (imageSlots > 0 && imageSlots < lot.photos.size())
            finder.add(Severity::warning, ExportIssue::Kind::tooManyPhotos(imageSlots, lot.photos.size()));

        const Consignor* consignor = nullptr;
        if (lot.consignorID) {
            // An id that is not in the hash is treated like no consignor: the cells stay empty,
            // and only a required column turns that into a finding.
            const auto found = consignorsByID.constFind(*lot.consignorID);
            if (found != consignorsByID.constEnd())
                consignor = &found.value();
        }

        row.clear();
        for (qsizetype c = 0; c < qsizetype(exportTemplate.columns.size()); ++c) {
            const ExportColumn& column = exportTemplate.columns[size_t(c)];
            // A cell without a rule to check is only ever written out.
            if (!withText && !column.required && !column.maxLength)
                continue;
            const int position = int(c + 1);
            QString text = cell(column, lot, consignor, exportTemplate);
            // The lot number is left out because a blank one is already reported above as
            // missingLotNumber and would otherwise be found twice. A cell of only spaces and tabs
            // counts as empty.
            if (column.required && column.field != LotField::lotNumber && Text::trimSpacesAndTabs(text).isEmpty())
                finder.add(Severity::error, ExportIssue::Kind::missingRequired(column.header), position);
            // A text of no more units than the limit has no more characters
            // either: only a longer one is counted.
            if (column.maxLength && text.size() > *column.maxLength) {
                const qsizetype limit = *column.maxLength;
                const Measure m = measure(text, limit);
                // Units can exceed the limit while characters do not: 30 emoji of two units each
                // make 60 units but 30 characters, and fit a limit of 49.
                if (m.length > limit) {
                    // A lot number is reported as an error and written whole, never cut: 12345 cut
                    // to a limit of 4 would read 1234, which could be another lot's number.
                    if (column.field == LotField::lotNumber) {
                        finder.add(Severity::error, ExportIssue::Kind::lotNumberTooLong(limit, m.length), position);
                    } else {
                        finder.add(Severity::warning, ExportIssue::Kind::truncated(column.header, limit, m.length),
                                   position);
                        // A limit of 0 leaves nothing to cut down to, so the finding is made but
                        // the text goes out whole.
                        if (limit > 0)
                            text = cut(text, m, limit);
                    }
                }
            }
            // Empty cells are appended too, so that each row has as many cells as the header line.
            if (withText)
                row.append(std::move(text));
        }
        if (!withText)
            continue;
        result.text += line(row);
        result.text += crlf;

        // Stops at the template's slots, whereas photoFiles lists all photos of a lot.
        const qsizetype exported = std::min<qsizetype>(imageSlots, lot.photos.size());
        for (qsizetype p = 0; p < exported; ++p)
            result.photoFiles.append(PhotoFile{lot.photos[p], photoFileName(lot.lotNumber, p + 1)});
    }

    result.issues = inIssueOrder(issues, locale);
    result.lotCount = sorted.size();
    return result;
}

} // namespace

CatalogExport build(const QList<Lot>& lots, const QHash<QUuid, Consignor>& consignorsByID,
                    const ExportTemplate& exportTemplate, const QLocale& locale)
{
    return exported(lots, consignorsByID, exportTemplate, locale, true);
}

CatalogExport check(const QList<Lot>& lots, const QHash<QUuid, Consignor>& consignorsByID,
                    const ExportTemplate& exportTemplate, const QLocale& locale)
{
    return exported(lots, consignorsByID, exportTemplate, locale, false);
}

QList<PhotoFile> photoFiles(const QList<Lot>& lots, const QLocale& locale)
{
    QList<Lot> sorted = lots;
    LotNumbers::sortLots(sorted, locale);
    QList<PhotoFile> result;
    for (const Lot& lot : sorted)
        for (qsizetype p = 0; p < lot.photos.size(); ++p)
            result.append(PhotoFile{lot.photos[p], photoFileName(lot.lotNumber, p + 1)});
    return result;
}

} // namespace CatalogExporter

// Hashes the same fields that the defaulted == compares, so equal kinds hash equally. A field
// added to Kind but not here would only cost more collisions, while hashing something that == does
// not compare would break look-ups.
std::size_t std::hash<ExportIssue::Kind>::operator()(const ExportIssue::Kind& kind) const noexcept
{
    std::size_t h = Hashing::of(kind.which);
    Hashing::combine(h, Hashing::of(kind.header));
    Hashing::combine(h, Hashing::of(static_cast<long long>(kind.limit)));
    Hashing::combine(h, Hashing::of(static_cast<long long>(kind.length)));
    Hashing::combine(h, Hashing::of(static_cast<long long>(kind.count)));
    return h;
}

std::size_t std::hash<ExportIssue>::operator()(const ExportIssue& issue) const noexcept
{
    std::size_t h = Hashing::of(issue.severity);
    Hashing::combine(h, Hashing::of(issue.lotID));
    Hashing::combine(h, Hashing::of(issue.lotNumber));
    Hashing::combine(h, std::hash<ExportIssue::Kind>{}(issue.kind));
    // No column hashes as 0 and column n as n * 31 + 1, so column 1 gives 32; the + 1 keeps even a
    // column 0 apart from none.
    Hashing::combine(h, issue.column ? std::size_t(*issue.column) * 31 + 1 : 0);
    return h;
}

std::size_t std::hash<PhotoFile>::operator()(const PhotoFile& photoFile) const noexcept
{
    std::size_t h = Hashing::of(photoFile.photoID);
    Hashing::combine(h, Hashing::of(photoFile.fileName));
    return h;
}
