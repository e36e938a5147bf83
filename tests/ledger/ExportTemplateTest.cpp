/*
 * Checks the export templates that lay out auction lots as columns of a delimited file, first as
 * values in memory and then as stored JSON. The first group compares the built-in layouts with a
 * hand-written table, then covers sharing between threads, duplication, image slot counting,
 * enumeration names and hashing. The second group encodes templates through Stored and Json, and
 * decodes both good and damaged records. Those decoding tests separate three outcomes: a quiet
 * default, a default that marks the ReadReport as lossy, and a thrown Json::DecodeError. Tests
 * share no changing state, so each can run alone.
 */
#include "QuillmarshKit/ledger/ExportTemplate.h"
#include "testsupport/StoredTree.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <unordered_set>

namespace {

using Platform = ExportTemplate::Platform;
using Delimiter = ExportTemplate::Delimiter;
// Typed as an optional int, so it serves for maxLength. An absent line break is written as
// std::nullopt instead, because that optional holds a QString.
constexpr std::optional<int> none = std::nullopt;

// One row of a layout to compare with. It has no id, since a built-in's column ids only have to be
// non-null and distinct, and no image index, since the test works that out from the position.
struct ExpectedColumn
{
    // Not owned: it points at a literal or at a string in the test's headers vector, which must
    // outlive the row.
    const char* header;
    LotField field;
    // Absent means no limit is set, which is a different value from a limit of 0.
    std::optional<int> maxLength;
    bool required;
};

// The leading columns are spelled out in full, while the numbered image columns that follow them
// are described by a prefix and a count and expanded in the test.
struct ExpectedTemplate
{
    // A pointer to the factory rather than a finished template, so the template is made inside the
    // test and not while this table is built.
    ExportTemplate (*make)();
    const char* id;
    const char* name;
    Platform platform;
    std::optional<QString> lineBreak;
    std::vector<ExpectedColumn> leading;
    const char* imageHeader; // followed by 1, 2, ...
    int imageColumns;
    // Kept apart from imageColumns because imageSlots() reports the largest image index, not a
    // column count. The two agree here because the built-in image columns are numbered from 1
    // without gaps.
    int imageSlots;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// and the pointers into it stay valid.
const std::vector<ExpectedTemplate>& expectedBuiltIns()
{
    static const std::vector<ExpectedTemplate> expected = {
        {&ExportTemplate::liveAuctioneers, "6A11A7E0-0000-4000-8000-00000000A001", "LiveAuctioneers",
         Platform::liveAuctioneers, QString("<br>"),
         {
             {"LotNum", LotField::lotNumber, 10, true},
             {"Title", LotField::title, 49, true},
             {"Description", LotField::description, none, false},
             {"LowEst", LotField::lowEstimate, none, true},
             {"HighEst", LotField::highEstimate, none, true},
             {"StartPrice", LotField::startPrice, none, false},
             {"Reserve Price", LotField::reserve, none, false},
             {"Condition", LotField::condition, none, false},
             {"Quantity", LotField::quantity, none, false},
             {"Height", LotField::height, none, false},
             {"Width", LotField::width, none, false},
             {"Depth", LotField::depth, none, false},
             {"Dimension Unit", LotField::dimensionUnit, none, false},
             {"Weight", LotField::weight, none, false},
             {"Weight Unit", LotField::weightUnit, none, false},
             {"Consignor", LotField::consignorCode, none, false},
         },
         "ImageFile.", 20, 20},
        {&ExportTemplate::proxibid, "6A11A7E0-0000-4000-8000-00000000A002", "Proxibid", Platform::proxibid,
         std::nullopt,
         {
             {"Lot Number", LotField::lotNumber, none, true},
             {"Title", LotField::title, 100, true},
             {"Description", LotField::description, 5000, false},
             {"Starting Bid", LotField::startPrice, none, false},
             {"Quantity", LotField::quantity, none, false},
         },
         "", 0, 0},
        {&ExportTemplate::generic, "6A11A7E0-0000-4000-8000-00000000A003", "Generic CSV", Platform::generic,
         std::nullopt,
         {
             {"Lot", LotField::lotNumber, none, true},
             {"Title", LotField::title, none, true},
             {"Description", LotField::description, none, false},
             {"Condition", LotField::condition, none, false},
             {"Category", LotField::category, none, false},
             {"Quantity", LotField::quantity, none, false},
             {"Low Estimate", LotField::lowEstimate, none, false},
             {"High Estimate", LotField::highEstimate, none, false},
             {"Starting Bid", LotField::startPrice, none, false},
             {"Reserve", LotField::reserve, none, false},
             {"Consignor", LotField::consignorCode, none, false},
             {"Height", LotField::height, none, false},
             {"Width", LotField::width, none, false},
             {"Depth", LotField::depth, none, false},
             {"Dimension Unit", LotField::dimensionUnit, none, false},
             {"Weight", LotField::weight, none, false},
             {"Weight Unit", LotField::weightUnit, none, false},
         },
         "Image ", 10, 10},
    };
    return expected;
}

// Makes a column where only the field and image index matter. The id is new on every call, so two
// columns made with the same arguments still have different ids.
ExportColumn column(LotField field, int imageIndex = 1)
{
    return {QUuid::createUuid(), "h", field, imageIndex, std::nullopt, false};
}

Json::Value json(std::string_view text) { return Json::parse(text); }

// Order matters as well as content: columns are compared by position, leading ones first and then
// the images. For liveAuctioneers that is 16 leading columns plus 20 images, 36 in all.
TEST(ExportTemplate, BuiltInsMatchTheirLayouts)
{
    for (const ExpectedTemplate& e : expectedBuiltIns()) {
        const ExportTemplate t = e.make();
        SCOPED_TRACE(e.name);
        EXPECT_EQ(Stored::uuidText(t.id), e.id);
        EXPECT_EQ(t.name, e.name);
        EXPECT_EQ(t.platform, e.platform);
        EXPECT_EQ(t.delimiter, Delimiter::comma);
        EXPECT_EQ(t.lineBreak, e.lineBreak);
        EXPECT_EQ(t.imageSlots(), e.imageSlots);
        EXPECT_TRUE(t.isBuiltIn());
        EXPECT_EQ(t.fileExtension(), "csv");

        // A copy, because the expected table is const and the image rows have to be appended.
        std::vector<ExpectedColumn> rows = e.leading;
        std::vector<std::string> headers; // keeps the image headers alive
        // The rows hold c_str() pointers into these strings. Without the reserve, growing the
        // vector would move the strings and could leave earlier rows pointing at freed memory.
        headers.reserve(std::size_t(e.imageColumns));
        for (int n = 1; n <= e.imageColumns; ++n) {
            headers.push_back(e.imageHeader + std::to_string(n));
            rows.push_back({headers.back().c_str(), LotField::imageFile, none, false});
        }
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(t.columns.size(), rows.size());
        std::set<QUuid> columnIds;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const ExportColumn& c = t.columns[i];
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(c.header, rows[i].header);
            EXPECT_EQ(c.field, rows[i].field);
            EXPECT_EQ(c.maxLength, rows[i].maxLength);
            EXPECT_EQ(c.required, rows[i].required);
            // Leading columns carry index 1 although they are no images. Image columns count from
            // 1 after them: with 16 leading columns, i = 16 gives 1 and i = 35 gives 20.
            const int imageIndex = i < e.leading.size() ? 1 : int(i - e.leading.size()) + 1;
            EXPECT_EQ(c.imageIndex, imageIndex);
            EXPECT_FALSE(c.id.isNull());
            columnIds.insert(c.id);
        }
        // The set drops duplicates, so a smaller size means that two columns share an id.
        EXPECT_EQ(columnIds.size(), rows.size()) << "column ids must be distinct";
    }
}

// Equal results from all the threads show that the ids are not made anew on each call. The last
// part shows that callers get their own copy and cannot alter the shared original.
TEST(ExportTemplate, BuiltInsAreMadeOnceAndHandedOutAsCopies)
{
    // Each test runs in a process of its own, so these threads meet on first use.
    std::vector<ExportTemplate> fromThreads(6);
    std::vector<std::thread> threads;
    // The vector already has its full size and each thread writes only its own element, so no lock
    // is needed. The index is captured by value because the loop goes on changing it.
    for (std::size_t i = 0; i < fromThreads.size(); ++i)
        threads.emplace_back([&fromThreads, i] {
            // Odd threads ask for the template directly and even ones go through the list, so both
            // ways in compete for the first use.
            fromThreads[i] = i % 2 ? ExportTemplate::liveAuctioneers() : ExportTemplate::builtIns().front();
        });
    // Every thread has to finish before the results are read; destroying a thread that is still
    // joinable would end the process.
    for (std::thread& thread : threads)
        thread.join();
    for (const ExportTemplate& t : fromThreads)
        EXPECT_EQ(t, fromThreads.front());

    const std::vector<ExportTemplate> list = ExportTemplate::builtIns();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], ExportTemplate::liveAuctioneers());
    EXPECT_EQ(list[1], ExportTemplate::proxibid());
    EXPECT_EQ(list[2], ExportTemplate::generic());
    EXPECT_EQ(list[0].id, ExportTemplate::liveAuctioneersID());
    EXPECT_EQ(list[1].id, ExportTemplate::proxibidID());
    EXPECT_EQ(list[2].id, ExportTemplate::genericID());

    ExportTemplate changed = ExportTemplate::generic();
    changed.name = "Mine";
    changed.columns.clear();
    EXPECT_EQ(ExportTemplate::generic().name, "Generic CSV");
    // 17 leading columns and 10 image columns, untouched by the clear() on the copy.
    EXPECT_EQ(ExportTemplate::generic().columns.size(), 27u);
}

// A duplicate keeps the delimiter, line break and column contents, but takes the given name,
// becomes custom and gets new ids for itself and its columns. The source must stay as it was.
TEST(ExportTemplate, DuplicateIsACustomCopyWithFreshIds)
{
    const ExportTemplate source = ExportTemplate::liveAuctioneers();
    const ExportTemplate copy = source.duplicated("My layout");

    EXPECT_EQ(source, ExportTemplate::liveAuctioneers());
    EXPECT_NE(copy.id, source.id);
    EXPECT_FALSE(copy.id.isNull());
    EXPECT_EQ(copy.name, "My layout");
    EXPECT_EQ(copy.platform, Platform::custom);
    EXPECT_FALSE(copy.isBuiltIn());
    EXPECT_EQ(copy.delimiter, Delimiter::comma);
    EXPECT_EQ(copy.lineBreak, QString("<br>"));
    ASSERT_EQ(copy.columns.size(), 36u);
    for (std::size_t i = 0; i < copy.columns.size(); ++i) {
        ExportColumn c = copy.columns[i];
        EXPECT_NE(c.id, source.columns[i].id);
        // The id is the one allowed difference. Overwriting it lets the whole column be compared
        // at once, so a field added later is covered too if equality includes it.
        c.id = source.columns[i].id;
        EXPECT_EQ(c, source.columns[i]) << i;
    }

    ExportTemplate tabbed = ExportTemplate::proxibid().duplicated("Tabbed");
    tabbed.delimiter = Delimiter::tab;
    // The source here is itself a custom template, which shows that the tab delimiter is carried
    // over rather than reset to comma, and that tab gives the txt extension.
    EXPECT_EQ(tabbed.duplicated("Again").fileExtension(), "txt");
    EXPECT_EQ(tabbed.duplicated("Again").lineBreak, std::nullopt);
}

// Neither the number of image columns nor their order decides the result: indexes 2 and 5 give 5
// slots either way round. Indexes on other fields are ignored, so a description with 9 still gives
// 0.
TEST(ExportTemplate, ImageSlotsTakeTheLargestImageIndex)
{
    struct Case { std::vector<ExportColumn> columns; int imageSlots; };
    const Case cases[] = {
        {{}, 0},
        {{column(LotField::title), column(LotField::description, 9)}, 0},
        {{column(LotField::imageFile, 4)}, 4},
        {{column(LotField::imageFile, 2), column(LotField::title), column(LotField::imageFile, 5)}, 5},
        {{column(LotField::imageFile, 5), column(LotField::imageFile, 2)}, 5},
        {{column(LotField::imageFile, 3), column(LotField::empty, 12)}, 3},
    };
    for (const Case& c : cases) {
        const ExportTemplate t{QUuid::createUuid(), "t", Platform::custom, Delimiter::tab, c.columns, std::nullopt};
        EXPECT_EQ(t.imageSlots(), c.imageSlots) << c.columns.size();
    }
}

// These names are what the stored JSON holds, so renaming a case would make existing records read
// back as defaults. Lookup is exact: a different capital or a trailing space finds nothing.
TEST(ExportTemplate, EnumerationsKeepTheirStoredNames)
{
    const auto fields = allCases<LotField>();
    ASSERT_EQ(fields.size(), 20u);
    EXPECT_EQ(fields.front(), LotField::lotNumber);
    EXPECT_EQ(fields.back(), LotField::empty);
    // Every name must lead back to its own case, which also rules out two cases sharing a name.
    for (LotField f : fields)
        EXPECT_EQ(caseNamed<LotField>(caseName(f)), f);
    EXPECT_EQ(caseName(LotField::consignorName), "consignorName");
    EXPECT_EQ(caseName(LotField::imageFile), "imageFile");
    EXPECT_EQ(caseNamed<LotField>("Title"), std::nullopt);
    EXPECT_EQ(caseNamed<LotField>("title "), std::nullopt);

    const auto platforms = allCases<Platform>();
    const std::array<Platform, 4> platformOrder = {Platform::liveAuctioneers, Platform::proxibid,
                                                   Platform::generic, Platform::custom};
    // Comparing with a whole array fixes both the number of cases and their order.
    EXPECT_EQ(platforms, platformOrder);
    EXPECT_EQ(caseName(Platform::liveAuctioneers), "liveAuctioneers");
    EXPECT_EQ(caseNamed<Platform>("custom"), Platform::custom);
    EXPECT_EQ(caseNamed<Platform>("LiveAuctioneers"), std::nullopt);

    const std::array<Delimiter, 2> delimiterOrder = {Delimiter::comma, Delimiter::tab};
    EXPECT_EQ(allCases<Delimiter>(), delimiterOrder);
    EXPECT_EQ(caseNamed<Delimiter>("tab"), Delimiter::tab);
}

TEST(ExportTemplate, HashFollowsEquality)
{
    const ExportTemplate a = ExportTemplate::liveAuctioneers();
    ExportTemplate b = a;
    EXPECT_EQ(std::hash<ExportTemplate>{}(a), std::hash<ExportTemplate>{}(b));
    // Column 3 is LowEst, which has no limit, so this changes absent to 0. Equality has to tell
    // the two apart.
    b.columns[3].maxLength = 0;
    EXPECT_NE(a, b);

    // The third entry equals a and falls together with it, leaving a and b.
    std::unordered_set<ExportTemplate> set{a, b, ExportTemplate::liveAuctioneers()};
    EXPECT_EQ(set.size(), 2u);
    std::unordered_set<ExportColumn> columns(a.columns.begin(), a.columns.end());
    EXPECT_EQ(columns.size(), a.columns.size());
}

// Pins the exact text: keys in alphabetical order, ids in upper case without braces. The first
// column's maxLength of 0 is written, while the absent one in the second column and the absent
// lineBreak leave no key at all.
TEST(ExportTemplateStored, WritesEveryKeyAndLeavesOutAbsentOnes)
{
    // The built-in ids are borrowed because they are fixed; a random id could not appear in the
    // expected text.
    const ExportTemplate t{ExportTemplate::proxibidID(), "Mine", Platform::custom, Delimiter::tab,
                           {{ExportTemplate::genericID(), "Pic", LotField::imageFile, 3, 0, true},
                            {ExportTemplate::liveAuctioneersID(), "Blank", LotField::empty, 1, none, false}},
                           std::nullopt};
    const QByteArray expected = R"({
  "columns": [
    {
      "field": "imageFile",
      "header": "Pic",
      "id": "6A11A7E0-0000-4000-8000-00000000A003",
      "imageIndex": 3,
      "maxLength": 0,
      "required": true
    },
    {
      "field": "empty",
      "header": "Blank",
      "id": "6A11A7E0-0000-4000-8000-00000000A001",
      "imageIndex": 1,
      "required": false
    }
  ],
  "delimiter": "tab",
  "id": "6A11A7E0-0000-4000-8000-00000000A002",
  "name": "Mine",
  "platform": "custom"
})";
    // Trimming removes white space around the whole document, so a final newline does not count,
    // but the indentation inside does.
    EXPECT_EQ(Json::print(Stored::encoded(t)).trimmed(), expected);
}

// Encoding, printing, parsing and decoding must give back an equal template, and encoding that
// again must give the same bytes. Nothing in a valid record may be reported as lossy.
TEST(ExportTemplateStored, RoundTrips)
{
    std::vector<ExportTemplate> templates = ExportTemplate::builtIns();
    ExportTemplate custom = ExportTemplate::generic().duplicated("Ünïcode \"quoted\"\n");
    custom.delimiter = Delimiter::tab;
    // An empty line break is present and so differs from none. The limits 0 and -4 below likewise
    // have to survive as they are, not be turned into no limit.
    custom.lineBreak = QString("");
    custom.columns[0].maxLength = 0;
    custom.columns[1].maxLength = -4;
    custom.columns[2].imageIndex = 7;
    templates.push_back(custom);

    for (const ExportTemplate& t : templates) {
        ReadReport report;
        const QByteArray bytes = Json::print(Stored::encoded(t));
        const ExportTemplate back = Stored::decoded<ExportTemplate>(Json::parse(bytes.toStdString()), &report);
        EXPECT_EQ(back, t) << t.name.toStdString();
        EXPECT_FALSE(report.lossy);
        EXPECT_EQ(Json::print(Stored::encoded(back)), bytes);
    }
}

// Each key is read by itself, so a bad one falls back to its default without spoiling its
// neighbours: a numeric header is lost, yet the field beside it is still read as reserve. Absent
// and null keys give defaults without loss, while a wrong type or unknown name marks the report.
TEST(ExportTemplateStored, ReadsDamagedColumnsKeyByKey)
{
    struct Case
    {
        const char* json;
        QString header;
        LotField field;
        int imageIndex;
        std::optional<int> maxLength;
        bool required;
        bool lossy;
    };
    const Case cases[] = {
        {R"({})", "", LotField::empty, 1, none, false, false},
        {R"({"header":"H","field":"title","imageIndex":7,"maxLength":12,"required":true})", "H", LotField::title,
         7, 12, true, false},
        {R"({"imageIndex":0})", "", LotField::empty, 1, none, false, false},
        {R"({"imageIndex":-3})", "", LotField::empty, 1, none, false, false},
        {R"({"imageIndex":2.0})", "", LotField::empty, 2, none, false, false},
        {R"({"imageIndex":2.5})", "", LotField::empty, 1, none, false, true},
        {R"({"imageIndex":"4"})", "", LotField::empty, 1, none, false, true},
        {R"({"imageIndex":99999999999})", "", LotField::empty, 1, none, false, true},
        {R"({"maxLength":0})", "", LotField::empty, 1, 0, false, false},
        {R"({"maxLength":-5})", "", LotField::empty, 1, -5, false, false},
        {R"({"maxLength":"10"})", "", LotField::empty, 1, none, false, true},
        {R"({"maxLength":null,"header":null,"field":null})", "", LotField::empty, 1, none, false, false},
        {R"({"field":"Title"})", "", LotField::empty, 1, none, false, true},
        {R"({"field":"nothing"})", "", LotField::empty, 1, none, false, true},
        {R"({"field":3})", "", LotField::empty, 1, none, false, true},
        {R"({"header":5,"field":"reserve"})", "", LotField::reserve, 1, none, false, true},
        {R"({"required":"yes","header":""})", "", LotField::empty, 1, none, false, true},
        {R"({"required":1})", "", LotField::empty, 1, none, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ReadReport report;
        const ExportColumn col = Stored::decoded<ExportColumn>(json(c.json), &report);
        EXPECT_FALSE(col.id.isNull());
        EXPECT_EQ(col.header, c.header);
        EXPECT_EQ(col.field, c.field);
        EXPECT_EQ(col.imageIndex, c.imageIndex);
        EXPECT_EQ(col.maxLength, c.maxLength);
        EXPECT_EQ(col.required, c.required);
        EXPECT_EQ(report.lossy, c.lossy);
    }
}

// Follows the same rules one level up: unknown platforms become custom and unknown delimiters
// become comma, both lossy. Columns that are not an array give an empty list, and damage inside a
// single column reaches the report of the whole template.
TEST(ExportTemplateStored, ReadsDamagedTemplatesKeyByKey)
{
    struct Case
    {
        const char* json;
        QString name;
        Platform platform;
        Delimiter delimiter;
        std::size_t columns;
        std::optional<QString> lineBreak;
        bool lossy;
    };
    const Case cases[] = {
        {R"({})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, false},
        {R"({"name":"N","platform":"proxibid","delimiter":"tab","columns":[{}],"lineBreak":" / "})", "N",
         Platform::proxibid, Delimiter::tab, 1, QString(" / "), false},
        {R"({"platform":"eBay"})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, true},
        {R"({"platform":"Generic"})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, true},
        {R"({"platform":"generic"})", "", Platform::generic, Delimiter::comma, 0, std::nullopt, false},
        {R"({"delimiter":"semicolon"})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, true},
        {R"({"delimiter":9})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, true},
        {R"({"lineBreak":""})", "", Platform::custom, Delimiter::comma, 0, QString(""), false},
        {R"({"lineBreak":null})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, false},
        {R"({"lineBreak":false})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, true},
        {R"({"columns":null})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, false},
        {R"({"columns":{"header":"x"}})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, true},
        {R"({"columns":"x"})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, true},
        {R"({"columns":[]})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, false},
        {R"({"columns":[{"field":"Image"}]})", "", Platform::custom, Delimiter::comma, 1, std::nullopt, true},
        {R"({"name":["N"]})", "", Platform::custom, Delimiter::comma, 0, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new report for each case, so that loss in one cannot carry over to the next.
        ReadReport report;
        const ExportTemplate t = Stored::decoded<ExportTemplate>(json(c.json), &report);
        EXPECT_FALSE(t.id.isNull());
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.platform, c.platform);
        EXPECT_EQ(t.delimiter, c.delimiter);
        EXPECT_EQ(t.columns.size(), c.columns);
        EXPECT_EQ(t.lineBreak, c.lineBreak);
        EXPECT_EQ(report.lossy, c.lossy);
        // Where no line break is expected, writing the template again must not add the key, so a
        // stored null is dropped rather than kept.
        EXPECT_FALSE(Stored::encoded(t).find("lineBreak") && !c.lineBreak);
    }
}

// Two of the seven entries are objects, and they are kept in their order. A null entry is skipped
// like the other non-objects, and skipping marks the report as lossy.
TEST(ExportTemplateStored, SkipsOnlyTheColumnsThatAreNoObjects)
{
    ReadReport report;
    const ExportTemplate t = Stored::decoded<ExportTemplate>(json(R"({"columns":[
        1, {"header":"A","field":"title"}, null, "B", [], {"header":"C","field":"imageFile","imageIndex":3}, true
    ]})"), &report);
    ASSERT_EQ(t.columns.size(), 2u);
    EXPECT_EQ(t.columns[0].header, "A");
    EXPECT_EQ(t.columns[0].field, LotField::title);
    EXPECT_EQ(t.columns[1].header, "C");
    EXPECT_EQ(t.imageSlots(), 3);
    EXPECT_TRUE(report.lossy);
}

// Letter case does not matter when an id is read. A missing id is replaced by a new one without
// loss, and two columns without ids must not receive the same one.
TEST(ExportTemplateStored, IdsReadInEitherCaseAndDefaultFresh)
{
    ReadReport report;
    const ExportTemplate t = Stored::decoded<ExportTemplate>(json(R"({"id":"6a11a7e0-0000-4000-8000-00000000a001",
        "columns":[{"id":"6A11A7E0-0000-4000-8000-00000000A002"},{},{}]})"), &report);
    EXPECT_EQ(t.id, ExportTemplate::liveAuctioneersID());
    ASSERT_EQ(t.columns.size(), 3u);
    EXPECT_EQ(t.columns[0].id, ExportTemplate::proxibidID());
    EXPECT_FALSE(t.columns[1].id.isNull());
    EXPECT_NE(t.columns[1].id, t.columns[2].id);
    EXPECT_FALSE(report.lossy);

    // Text that is no id, a number, and an otherwise valid id in braces are all refused. Each gets
    // a new id, but this time the report says that something was lost.
    for (const char* text : {R"({"id":"not an id"})", R"({"id":7})", R"({"id":"{6A11A7E0-0000-4000-8000-00000000A001}"})"}) {
        ReadReport damaged;
        const ExportColumn c = Stored::decoded<ExportColumn>(json(text), &damaged);
        EXPECT_FALSE(c.id.isNull()) << text;
        EXPECT_TRUE(damaged.lossy) << text;
    }
}

// Defaults are for damaged keys inside an object. When the record itself is an array, null or a
// plain value, decoding throws instead of returning a blank template or column.
TEST(ExportTemplateStored, RefusesRecordsThatAreNoObjects)
{
    for (const char* text : {"[]", "null", "3", "\"template\"", "true"}) {
        EXPECT_THROW(Stored::decoded<ExportTemplate>(json(text)), Json::DecodeError) << text;
        EXPECT_THROW(Stored::decoded<ExportColumn>(json(text)), Json::DecodeError) << text;
    }
}

} // namespace
