/*
 * Supplies the built-in export layouts and converts templates and their columns to and from stored
 * JSON. Each built-in is assembled once by build(), on first use, and handed out as a copy; its
 * template id is fixed, but its column ids are random and so differ from one run to the next.
 * write() and decode() share one set of key names per record, and decode() returns what it could
 * read and notes losses in the report. The hashes at the end cover both record types.
 */
#include "QuillmarshKit/ledger/ExportTemplate.h"

#include "QuillmarshKit/ledger/Hashing.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace {

// The stored keys of each record, shared by its reading and its writing;
// each writer gives them in ascending byte order.
namespace columnKey {
// These texts are the stored format: changing one means that the field is no longer found in
// templates already saved.
constexpr std::string_view field = "field", header = "header", id = "id", imageIndex = "imageIndex",
                           maxLength = "maxLength", required = "required";
}
namespace templateKey {
constexpr std::string_view columns = "columns", delimiter = "delimiter", id = "id", lineBreak = "lineBreak",
                           name = "name", platform = "platform";
}

// A compile-time table, because decode() uses its lookups as case labels. A key missing here
// cannot be read.
constexpr auto columnKeys = [] {
    namespace k = columnKey;
    return Stored::keys(k::field, k::header, k::id, k::imageIndex, k::maxLength, k::required);
}();
constexpr auto templateKeys = [] {
    namespace k = templateKey;
    return Stored::keys(k::columns, k::delimiter, k::id, k::lineBreak, k::name, k::platform);
}();
// Stops the build when a key list is out of order. It does not check the write() methods, whose
// calls have to be kept in the same order by hand.
static_assert(columnKeys.ascending() && templateKeys.ascending());

// An integer that must fit an int; anything else is unreadable.
void intValue(Stored::FieldReading& f, const Json::Streamed& value, std::optional<int>& field)
{
    // Read into a wider type first, so that a number such as 3000000000 is noticed as too large
    // instead of being cut down to some other int.
    std::optional<long long> number;
    f.integer(value, number);
    // Cleared before any check, so that a failed read leaves the field empty and not holding an
    // earlier value.
    field.reset();
    if (!number)
        return;
    if (*number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        // The reading goes on after this; the loss is only noted and the field stays empty.
        f.noteLossy();
        return;
    }
    field = int(*number);
}

using Platform = ExportTemplate::Platform;
using Delimiter = ExportTemplate::Delimiter;

// Shorthand for one non-image column; build() adds the id and an image index of 1. Headers are
// taken as UTF-8.
struct Row
{
    const char* header;
    LotField field;
    std::optional<int> maxLength;
    bool required;
};

// Each call makes new column ids, so the callers keep the result in a static; building the same
// layout again would give columns that no longer match by id.
ExportTemplate build(QUuid id, const char* name, Platform platform, std::optional<QString> lineBreak,
                     std::initializer_list<Row> rows, int imageColumns, const char* imageHeader)
{
    // Positional initialisation: the values must follow the order in which ExportTemplate declares
    // its members. The columns start empty and are added below.
    ExportTemplate t{id, QString::fromUtf8(name), platform, Delimiter::comma, {}, std::move(lineBreak)};
    for (const Row& row : rows)
        t.columns.push_back({QUuid::createUuid(), QString::fromUtf8(row.header), row.field, 1, row.maxLength,
                             row.required});
    // Counts from 1, and the number is both the photo position and the end of the header: 20
    // columns with "ImageFile." run from "ImageFile.1" to "ImageFile.20". A count of 0 adds none.
    for (int n = 1; n <= imageColumns; ++n)
        t.columns.push_back({QUuid::createUuid(), QString::fromUtf8(imageHeader) + QString::number(n),
                             LotField::imageFile, n, std::nullopt, false});
    return t;
}

// The static is initialised once, on the first call, even when several threads arrive together.
// The 16 rows and 20 image columns make 36 columns, in the order listed. This is the one built-in
// that sets a line break text.
const ExportTemplate& liveAuctioneersTemplate()
{
    static const ExportTemplate t = build(ExportTemplate::liveAuctioneersID(), "LiveAuctioneers",
        Platform::liveAuctioneers, QStringLiteral("<br>"),
        {
            {"LotNum", LotField::lotNumber, 10, true},
            {"Title", LotField::title, 49, true},
            {"Description", LotField::description, std::nullopt, false},
            {"LowEst", LotField::lowEstimate, std::nullopt, true},
            {"HighEst", LotField::highEstimate, std::nullopt, true},
            {"StartPrice", LotField::startPrice, std::nullopt, false},
            {"Reserve Price", LotField::reserve, std::nullopt, false},
            {"Condition", LotField::condition, std::nullopt, false},
            {"Quantity", LotField::quantity, std::nullopt, false},
            {"Height", LotField::height, std::nullopt, false},
            {"Width", LotField::width, std::nullopt, false},
            {"Depth", LotField::depth, std::nullopt, false},
            {"Dimension Unit", LotField::dimensionUnit, std::nullopt, false},
            {"Weight", LotField::weight, std::nullopt, false},
            {"Weight Unit", LotField::weightUnit, std::nullopt, false},
            {"Consignor", LotField::consignorCode, std::nullopt, false},
        },
        20, "ImageFile.");
    return t;
}

// Has no image columns, so imageSlots() gives 0 for it and the empty image header is never used.
const ExportTemplate& proxibidTemplate()
{
    static const ExportTemplate t = build(ExportTemplate::proxibidID(), "Proxibid", Platform::proxibid,
        std::nullopt,
        {
            {"Lot Number", LotField::lotNumber, std::nullopt, true},
            {"Title", LotField::title, 100, true},
            {"Description", LotField::description, 5000, false},
            {"Starting Bid", LotField::startPrice, std::nullopt, false},
            {"Quantity", LotField::quantity, std::nullopt, false},
        },
        0, "");
    return t;
}

// Sets no length limits and requires just the lot number and title. The trailing space in the
// image header is part of the result: "Image 1" to "Image 10".
const ExportTemplate& genericTemplate()
{
    static const ExportTemplate t = build(ExportTemplate::genericID(), "Generic CSV", Platform::generic,
        std::nullopt,
        {
            {"Lot", LotField::lotNumber, std::nullopt, true},
            {"Title", LotField::title, std::nullopt, true},
            {"Description", LotField::description, std::nullopt, false},
            {"Condition", LotField::condition, std::nullopt, false},
            {"Category", LotField::category, std::nullopt, false},
            {"Quantity", LotField::quantity, std::nullopt, false},
            {"Low Estimate", LotField::lowEstimate, std::nullopt, false},
            {"High Estimate", LotField::highEstimate, std::nullopt, false},
            {"Starting Bid", LotField::startPrice, std::nullopt, false},
            {"Reserve", LotField::reserve, std::nullopt, false},
            {"Consignor", LotField::consignorCode, std::nullopt, false},
            {"Height", LotField::height, std::nullopt, false},
            {"Width", LotField::width, std::nullopt, false},
            {"Depth", LotField::depth, std::nullopt, false},
            {"Dimension Unit", LotField::dimensionUnit, std::nullopt, false},
            {"Weight", LotField::weight, std::nullopt, false},
            {"Weight Unit", LotField::weightUnit, std::nullopt, false},
        },
        10, "Image ");
    return t;
}

} // namespace

// The calls follow the ascending key order of columnKeys; a new field has to go in at its sorted
// place in both.
void ExportColumn::write(Json::Writer& out) const
{
    namespace k = columnKey;
    out.beginObject();
    Stored::put(out, k::field, field);
    Stored::put(out, k::header, header);
    Stored::put(out, k::id, id);
    Stored::put(out, k::imageIndex, imageIndex);
    Stored::put(out, k::maxLength, maxLength);
    Stored::put(out, k::required, required);
    out.endObject();
}

ExportColumn ExportColumn::decode(Json::Streamed& value, ReadReport* report)
{
    namespace k = columnKey;
    constexpr const auto& keys = columnKeys;
    Stored::Fields f(value, keys, report);
    // Members whose key does not turn up keep their defaults, apart from the image index, which is
    // settled after the loop.
    ExportColumn column;
    std::optional<int> imageIndex;
    f.read([&](std::size_t key, Json::Streamed& v) {
        // `key` is a position in columnKeys, and the labels look up the same positions by name, so
        // keys may be added to the table without renumbering the cases.
        switch (key) {
        case keys[k::id]: f.uuid(v, column.id); break;
        case keys[k::header]: f.text(v, column.header); break;
        case keys[k::field]: f.enumeration(v, column.field, LotField::empty); break;
        case keys[k::imageIndex]: intValue(f, v, imageIndex); break;
        case keys[k::maxLength]: intValue(f, v, column.maxLength); break;
        case keys[k::required]: f.flag(v, column.required, false); break;
        }
    });
    // A photo position below 1 names no photo; it is read as the first.
    column.imageIndex = std::max(1, imageIndex.value_or(1));
    // A missing or unreadable index also becomes 1, and so do 0 and -3; imageSlots() can therefore
    // count on positions from 1 up in decoded columns.
    return column;
}

// Gives the highest photo position used, not the number of image columns: columns for photos 1 and
// 5 give 5. Without image columns it is 0.
int ExportTemplate::imageSlots() const
{
    int largest = 0;
    for (const ExportColumn& column : columns)
        if (column.field == LotField::imageFile)
            largest = std::max(largest, column.imageIndex);
    return largest;
}

// Keeps the columns, delimiter and line break but none of the identity. The platform becomes
// custom even when the source is a built-in.
ExportTemplate ExportTemplate::duplicated(const QString& newName) const
{
    ExportTemplate copy = *this;
    copy.id = QUuid::createUuid();
    copy.name = newName;
    copy.platform = Platform::custom;
    // Fresh column ids as well, so that an id found in the copy never also names a column of the
    // source.
    for (ExportColumn& column : copy.columns)
        column.id = QUuid::createUuid();
    return copy;
}

// Every delimiter other than tab gets "csv", whatever character it stands for.
QString ExportTemplate::fileExtension() const
{
    return delimiter == Delimiter::tab ? QStringLiteral("txt") : QStringLiteral("csv");
}

// Constant, unlike the column ids, so a built-in keeps its identity between runs. The three differ
// only in the last byte; changing one would cut off anything saved under the old id.
QUuid ExportTemplate::liveAuctioneersID() { return QUuid(0x6A11A7E0, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0xA0, 0x01); }
QUuid ExportTemplate::proxibidID() { return QUuid(0x6A11A7E0, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0xA0, 0x02); }
QUuid ExportTemplate::genericID() { return QUuid(0x6A11A7E0, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0xA0, 0x03); }

// Returned by value: a caller may edit its copy without touching the shared static.
ExportTemplate ExportTemplate::liveAuctioneers() { return liveAuctioneersTemplate(); }
ExportTemplate ExportTemplate::proxibid() { return proxibidTemplate(); }
ExportTemplate ExportTemplate::generic() { return genericTemplate(); }

// The list is filled from the same statics, so a column id taken from proxibid(), say, is also
// found here within the same run. The caller gets its own copy of the list.
std::vector<ExportTemplate> ExportTemplate::builtIns()
{
    // The same values the single accessors hand out, column ids included.
    static const std::vector<ExportTemplate> list{liveAuctioneersTemplate(), proxibidTemplate(), genericTemplate()};
    return list;
}

void ExportTemplate::write(Json::Writer& out) const
{
    namespace k = templateKey;
    out.beginObject();
    out.key(k::columns);
    out.beginArray();
    // The array order is the column order of the export and the only record of it, since columns
    // store no position of their own.
    for (const ExportColumn& column : columns)
        column.write(out);
    out.endArray();
    Stored::put(out, k::delimiter, delimiter);
    Stored::put(out, k::id, id);
    Stored::put(out, k::lineBreak, lineBreak);
    Stored::put(out, k::name, name);
    Stored::put(out, k::platform, platform);
    out.endObject();
}

// Like the column reader, starts from the defaults and replaces what it finds, so a partly
// readable template still gives a result.
ExportTemplate ExportTemplate::decode(Json::Streamed& value, ReadReport* report)
{
    namespace k = templateKey;
    constexpr const auto& keys = templateKeys;
    Stored::Fields f(value, keys, report);
    ExportTemplate t;
    f.read([&](std::size_t key, Json::Streamed& v) {
        switch (key) {
        case keys[k::id]: f.uuid(v, t.id); break;
        case keys[k::name]: f.text(v, t.name); break;
        case keys[k::platform]: f.enumeration(v, t.platform, Platform::custom); break;
        case keys[k::delimiter]: f.enumeration(v, t.delimiter, Delimiter::comma); break;
        case keys[k::columns]:
            // Starts afresh, so that neither default columns nor those of an earlier `columns` key
            // are mixed with the ones read now.
            t.columns.clear();
            f.elements(v, [&](Json::Streamed& item) {
                // An item that is not an object adds no column; false tells the list reader that
                // it was not usable.
                if (!item.isObject())
                    return false;
                // Each column gets a report of its own, and a loss in it is passed on through `f`.
                // The column itself is kept with whatever could be read.
                ReadReport nested;
                t.columns.push_back(ExportColumn::decode(item, &nested));
                if (nested.lossy)
                    f.noteLossy();
                return true;
            });
            break;
        case keys[k::lineBreak]: f.text(v, t.lineBreak); break;
        }
    });
    return t;
}

// Includes the random column id, so two columns alike in everything else will normally hash
// differently.
std::size_t std::hash<ExportColumn>::operator()(const ExportColumn& column) const noexcept
{
    std::size_t h = qHash(column.id);
    Hashing::combine(h, qHash(column.header));
    Hashing::combine(h, std::size_t(column.field));
    Hashing::combine(h, std::size_t(column.imageIndex));
    // Presence is mixed in apart from the value, because no limit and a limit of 0 both give 0 in
    // the next step.
    Hashing::combine(h, column.maxLength.has_value());
    Hashing::combine(h, std::hash<int>{}(column.maxLength.value_or(0)));
    Hashing::combine(h, column.required);
    return h;
}

std::size_t std::hash<ExportTemplate>::operator()(const ExportTemplate& t) const noexcept
{
    std::size_t h = qHash(t.id);
    Hashing::combine(h, qHash(t.name));
    Hashing::combine(h, std::size_t(t.platform));
    Hashing::combine(h, std::size_t(t.delimiter));
    // The count goes in ahead of the columns, so the length of the list counts towards the hash as
    // well as its contents.
    Hashing::combine(h, t.columns.size());
    for (const ExportColumn& column : t.columns)
        Hashing::combine(h, std::hash<ExportColumn>{}(column));
    // As with a column's length limit, the flag separates a template with no line break text from
    // one where that text is empty.
    Hashing::combine(h, t.lineBreak.has_value());
    Hashing::combine(h, qHash(t.lineBreak.value_or(QString())));
    return h;
}
