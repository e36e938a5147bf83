/*
 * Builds small in-memory lots, consignors and column layouts, runs them through CatalogExporter,
 * and compares the written text, the photo list and the findings with expected values. The helpers
 * at the top make a lot with just a number and a title and let a test edit the fields it cares
 * about, so a table row shows only what matters for its case. Table-driven tests name the current
 * row with SCOPED_TRACE, which puts that name into a failure message. Whole exports are held
 * against golden files, single cells go through cell(), and findings are compared in order,
 * because their sequence is part of the result. Photo ids are random, so expectations read them
 * back from the lots instead of spelling them out.
 */
#include "QuillmarshKit/files/CatalogExporter.h"

#include "QuillmarshKit/files/CSV.h"
#include "QuillmarshKit/ledger/Text.h"
#include "testsupport/KitTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Passed to each build, check and photoFiles call, so the expected text and order don't depend on
// the locale of the machine that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

using KitTest::d;
using KitTest::testData;

using Platform = ExportTemplate::Platform;
using Delimiter = ExportTemplate::Delimiter;
using Severity = ExportIssue::Severity;
using Kind = ExportIssue::Kind;
using Which = ExportIssue::Kind::Case;

// Reads up to the terminating zero and returns an owning copy, so the buffer behind the pointer
// need not outlive the call.
QString q(const char16_t* text) { return QStringView(text).toString(); }

// The default title keeps a lot from failing a required title column by accident. The edit runs
// last, so it can replace or clear that title as well as set other fields.
Lot lot(const QString& number, const std::function<void(Lot&)>& edit = {})
{
    Lot result;
    result.lotNumber = number;
    result.title = QStringLiteral("Item");
    // Calling an empty std::function throws, so a lot made without an edit has to skip this step.
    if (edit)
        edit(result);
    return result;
}

// Ids are random and differ on each call, so a test that needs one must take it from the lot it
// was stored in. A count of 0 gives an empty list, which stands for a lot without photos.
QList<QUuid> photos(int count)
{
    QList<QUuid> result;
    for (int i = 0; i < count; ++i)
        result.append(QUuid::createUuid());
    return result;
}

// imageIndex counts photos from 1 and matters only for image columns. Without a maxLength the
// column has no limit, which is not the same as a limit of 0.
ExportColumn column(const QString& header, LotField field, std::optional<int> maxLength = std::nullopt,
                    bool required = false, int imageIndex = 1)
{
    // The members are filled by position, and imageIndex comes before maxLength here although the
    // parameters have them the other way round.
    return ExportColumn{QUuid::createUuid(), header, field, imageIndex, maxLength, required};
}

// Leaving out lineBreak keeps the breaks inside a description as they are. Giving one, such as
// <br>, replaces them.
ExportTemplate custom(Platform platform, std::vector<ExportColumn> columns, Delimiter delimiter = Delimiter::comma,
                      std::optional<QString> lineBreak = std::nullopt)
{
    return ExportTemplate{QUuid::createUuid(), QStringLiteral("Test"), platform, delimiter, std::move(columns),
                          std::move(lineBreak)};
}

// Puts one finding on a line, for example "W 1 tooManyPhotos(limit: 20, count: 25)", with " @2"
// added when it belongs to the second column. Lot ids are left out, so equal text alone doesn't
// prove equal findings.
std::string shown(const QList<ExportIssue>& issues)
{
    std::string out;
    for (const ExportIssue& issue : issues)
        out += (issue.severity == Severity::error ? "E " : "W ") + issue.lotNumber.toStdString() + " "
            + issue.kind.text().toStdString() + (issue.column ? " @" + std::to_string(*issue.column) : "") + "\n";
    return out;
}

// A small sale: estimates, reserve, photos, consignors (one shown by its
// company), a lot whose consignor is gone, a quote, a comma and a line break
// in a description, a formula-like title, and lots given out of order.
struct Fixture
{
    Consignor ada;
    Consignor company;
    // Tests pick lots by position: 0 is 27A, 1 is 100, 2 is 3 and 3 is 27. The golden files also
    // depend on this content, so a new or moved lot changes several expectations.
    QList<Lot> lots;
    QHash<QUuid, Consignor> consignors;

    Fixture()
    {
        ada.code = QStringLiteral("C-101");
        ada.name = QStringLiteral("Ada Byrne");
        company.code = QStringLiteral("C-102");
        company.company = QStringLiteral("Byrne & Co");
        // The lookup is keyed by the consignor's id, the same value a lot stores in consignorID.
        consignors.insert(ada.id, ada);
        consignors.insert(company.id, company);

        // All four lots have both estimates, with low at or below high, and a start price, where
        // given, at or below low. The golden file test needs this, as it expects no errors even on
        // the platform with the strictest rules.
        lots.append(lot(u"27A"_s, [&](Lot& l) {
            l.title = QStringLiteral("Pair of vases");
            l.description = QStringLiteral("Blue and white, \"Ming\" style.\nMinor chip to rim.\n  ");
            l.condition = QStringLiteral("Good");
            l.category = QStringLiteral("Ceramics");
            l.lowEstimate = d("300");
            l.highEstimate = d("500");
            l.startPrice = d("150");
            l.reserve = d("250");
            l.height = d("12.5");
            l.width = d("10");
            l.photos = photos(2);
            l.consignorID = ada.id;
        }));
        lots.append(lot(u"100"_s, [&](Lot& l) {
            l.title = QStringLiteral("=Lot of prints");
            l.description = QStringLiteral("Framed, set of four");
            l.condition = QStringLiteral("- light foxing");
            l.category = QStringLiteral("Prints");
            l.lowEstimate = d("1000");
            l.highEstimate = d("1500");
            l.reserve = d("1200.5");
            l.photos = photos(3);
            l.consignorID = company.id;
        }));
        // The spaces around the number and the line break in the title are deliberate: they put
        // trimming and joining into the golden files. This lot has no photos, so it adds nothing
        // to the photo list.
        lots.append(lot(u"  3 "_s, [&](Lot& l) {
            l.title = QStringLiteral("  Oak\nside  table ");
            l.description = QStringLiteral("Solid oak.\r\n");
            l.category = QStringLiteral("Furniture");
            l.quantity = 2;
            l.lowEstimate = d("100");
            l.highEstimate = d("150");
            l.weight = d("20.5");
            l.consignorID = ada.id;
        }));
        lots.append(lot(u"27"_s, [&](Lot& l) {
            l.title = QStringLiteral("Silver spoon set");
            l.description = QStringLiteral("Set of six.");
            l.lowEstimate = d("50.5");
            l.highEstimate = d("80");
            l.startPrice = d("40");
            l.depth = d("0.25");
            l.dimensionUnit = QStringLiteral("cm");
            l.photos = photos(1);
            l.consignorID = QUuid::createUuid(); // not in the lookup
        }));
    }
};

TEST(CatalogExporter, MatchesGoldenFiles)
{
    const Fixture fixture;
    struct Case { const char* file; ExportTemplate exportTemplate; };
    const Case cases[] = {
        {"sale-liveauctioneers.csv", ExportTemplate::liveAuctioneers()},
        {"sale-proxibid.csv", ExportTemplate::proxibid()},
        {"sale-generic.csv", ExportTemplate::generic()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The golden text is compared byte for byte, so encoding, quoting and line ends count as
        // much as the words.
        const QByteArray golden = testData(c.file);
        // Stops the whole test on an empty golden, which says more than a mismatch over the full
        // text would.
        ASSERT_FALSE(golden.isEmpty());
        const CatalogExport result = CatalogExporter::build(fixture.lots, fixture.consignors, c.exportTemplate, english);
        EXPECT_EQ(result.data().toStdString(), golden.toStdString());
        EXPECT_EQ(result.lotCount, 4);
        // Only errors are ruled out. Warnings may occur, as lot 3 has no photos and the
        // LiveAuctioneers template warns about that.
        EXPECT_FALSE(result.hasErrors()) << shown(result.issues);
    }
}

TEST(CatalogExporter, PhotoFilesFollowTheImageColumns)
{
    const Fixture fixture;
    const Lot& vases = fixture.lots[0];
    const Lot& prints = fixture.lots[1];
    const Lot& spoons = fixture.lots[3];
    // The order follows the lot numbers, not the list: 27, 27A, 100. Comparing the numbers as
    // plain text would put 100 first. Within a lot the photos keep their stored order and are
    // numbered from 1.
    const QList<PhotoFile> all = {
        {spoons.photos[0], "27_1.jpg"},
        {vases.photos[0], "27A_1.jpg"}, {vases.photos[1], "27A_2.jpg"},
        {prints.photos[0], "100_1.jpg"}, {prints.photos[1], "100_2.jpg"}, {prints.photos[2], "100_3.jpg"},
    };
    EXPECT_EQ(CatalogExporter::build(fixture.lots, fixture.consignors, ExportTemplate::liveAuctioneers(), english).photoFiles, all);
    // This template has no image columns, so the export takes no photos along, although the same
    // lots have six.
    EXPECT_TRUE(CatalogExporter::build(fixture.lots, fixture.consignors, ExportTemplate::proxibid(), english).photoFiles.isEmpty());
    EXPECT_EQ(CatalogExporter::photoFiles(fixture.lots, english), all);

    // Only the first imageSlots photos go with the export; all of them without a limit.
    const QList<Lot> many = {lot(u"  12 "_s, [](Lot& l) { l.photos = photos(25); })};
    const CatalogExport limited = CatalogExporter::build(many, {}, ExportTemplate::liveAuctioneers(), english);
    // Has to be fatal, because the next line reads index 19.
    ASSERT_EQ(limited.photoFiles.size(), 20);
    EXPECT_EQ(limited.photoFiles[19], (PhotoFile{many[0].photos[19], "12_20.jpg"}));
    // The line end before 12 shows that the number begins a row and that its surrounding spaces
    // were trimmed off.
    EXPECT_TRUE(limited.text.contains(u"\r\n12,Item,"_s));
    // The image columns come last, so the row ends with photos 19 and 20. Photos 21 to 25 have no
    // column.
    EXPECT_TRUE(limited.text.endsWith(u",12_19.jpg,12_20.jpg\r\n"_s));
    // Without estimates: LowEst and HighEst are missing, and one photo finding.
    ASSERT_EQ(limited.issues.size(), 3);
    // The two errors for the estimates come first, since errors go before warnings, which leaves
    // the photo warning at index 2.
    EXPECT_EQ(limited.issues[2].kind, Kind::tooManyPhotos(20, 25));
    // A finding carries the number as stored, spaces included, while the row and the file names
    // use the trimmed form.
    for (const ExportIssue& issue : limited.issues)
        EXPECT_EQ(issue.lotNumber, u"  12 "_s);
    const QList<PhotoFile> unlimited = CatalogExporter::photoFiles(many, english);
    ASSERT_EQ(unlimited.size(), 25);
    EXPECT_EQ(unlimited[24].fileName, u"12_25.jpg"_s);
}

TEST(CatalogExporter, NoLots)
{
    // The comma in the header forces quotes around it, and the required column must not add a
    // finding of its own when there is no row to check.
    const CatalogExport result = CatalogExporter::build({}, {}, custom(Platform::generic, {
        column(u"Lot, No"_s, LotField::lotNumber, std::nullopt, true), column(u"Title"_s, LotField::title)}), english);
    EXPECT_EQ(result.text, u"\"Lot, No\",Title\r\n"_s);
    ASSERT_EQ(result.issues.size(), 1);
    // The finding belongs to no lot, so its lot id is unset and its number empty. In the id text a
    // dash takes the place of the lot's UUID.
    EXPECT_EQ(result.issues[0], (ExportIssue{Severity::error, std::nullopt, QString(), Kind::of(Which::noLots)}));
    EXPECT_EQ(result.issues[0].id(), u"-|noLots"_s);
    EXPECT_TRUE(result.photoFiles.isEmpty());
    EXPECT_EQ(result.lotCount, 0);
}

// Names a lot by its index because its id isn't known when the table is written. The column counts
// from 1 and stays unset for findings about the lot as a whole.
struct Expect
{
    int lot; // index into the case's lots; -1 for none
    Severity severity;
    Kind kind;
    std::optional<int> column = std::nullopt;
};

TEST(CatalogExporter, Checks)
{
    // With a single number column that isn't required, no title, estimate or image column can add
    // findings, so what remains comes from the rules for lots and platforms. The three variants
    // differ only in platform.
    const ExportTemplate numberOnly = custom(Platform::generic, {column(u"Lot"_s, LotField::lotNumber)});
    const ExportTemplate laNumberOnly = custom(Platform::liveAuctioneers, {column(u"Lot"_s, LotField::lotNumber)});
    const ExportTemplate proxibidNumberOnly = custom(Platform::proxibid, {column(u"Lot"_s, LotField::lotNumber)});
    const ExportTemplate la = ExportTemplate::liveAuctioneers();
    const ExportTemplate generic = ExportTemplate::generic();
    const ExportTemplate proxibid = ExportTemplate::proxibid();
    const ExportTemplate required = custom(Platform::custom, {
        column(u"Lot"_s, LotField::lotNumber, std::nullopt, true), column(u"Title"_s, LotField::title, std::nullopt, true)});
    // The returned lambda runs after this one has ended, so it must capture by value. References
    // to the parameters would dangle by then. The same holds for the helpers below.
    const auto estimates = [](const char* low, const char* high) {
        return [=](Lot& l) { l.lowEstimate = d(low); l.highEstimate = d(high); };
    };
    const auto start = [](const char* low, const char* startPrice) {
        return [=](Lot& l) { l.lowEstimate = d(low); l.startPrice = d(startPrice); };
    };
    const auto withPhotos = [](int n) { return [=](Lot& l) { l.photos = photos(n); }; };
    // Fills in what the LiveAuctioneers template asks for, both estimates and a photo, so the
    // findings come from the extra edit alone. That edit runs last: withPhotos(25) replaces the
    // single photo rather than adding to it.
    const auto laLot = [](const std::function<void(Lot&)>& more) {
        return [=](Lot& l) { l.lowEstimate = d("100"); l.highEstimate = d("200"); l.photos = photos(1); if (more) more(l); };
    };
    // 45 letters, 4 spaces and 11 letters make 60 characters, over the title limit of 49.
    const QString sixty = QString(45, u'a') + u"    "_s + QString(11, u'b');

    // The expected findings are in exact order: errors first, then warnings, each group by lot
    // number and then in check order. With lots 10 and 2, the error of 10 comes first, then the
    // warnings of 2 and 10. Where numbers tie, as 12 and 012 do, the one with leading zeros is
    // expected first.
    struct Case { const char* name; QList<Lot> lots; ExportTemplate exportTemplate; std::vector<Expect> expected; };
    const Case cases[] = {
        {"12 and 012 repeat, 12A does not",
         {lot(u"12"_s), lot(u"012"_s), lot(u"12A"_s)}, numberOnly,
         {{1, Severity::error, Kind::of(Which::duplicateLotNumber)}, {0, Severity::error, Kind::of(Which::duplicateLotNumber)}}},
        {"blank required number: missing lot number only",
         {lot(u" \t"_s)}, required, {{0, Severity::error, Kind::of(Which::missingLotNumber)}}},
        {"blank required title",
         {lot(u"4"_s, [](Lot& l) { l.title = u" \u00A0"_s; })}, required,
         {{0, Severity::error, Kind::missingRequired(u"Title"_s), 2}}},
        {"platform without low estimate: LowEst required",
         {lot(u"1"_s, [](Lot& l) { l.highEstimate = d("100"); l.photos = photos(1); })}, la,
         {{0, Severity::error, Kind::missingRequired(u"LowEst"_s), 4}}},
        {"generic without low estimate: nothing",
         {lot(u"1"_s, [](Lot& l) { l.highEstimate = d("100"); l.photos = photos(1); })}, generic, {}},
        {"required image column beyond the photos",
         {lot(u"1"_s, withPhotos(1))},
         custom(Platform::custom, {column(u"Photo 2"_s, LotField::imageFile, std::nullopt, true, 2)}),
         {{0, Severity::error, Kind::missingRequired(u"Photo 2"_s), 1}}},
        {"low above high: error on the platform", {lot(u"1"_s, estimates("500", "300"))}, laNumberOnly,
         {{0, Severity::error, Kind::of(Which::lowAboveHigh)}}},
        {"low above high: warning elsewhere", {lot(u"1"_s, estimates("500", "300"))}, numberOnly,
         {{0, Severity::warning, Kind::of(Which::lowAboveHigh)}}},
        {"equal estimates", {lot(u"1"_s, estimates("300", "300.00"))}, laNumberOnly, {}},
        {"start above low", {lot(u"1"_s, start("300", "400"))}, laNumberOnly,
         {{0, Severity::error, Kind::of(Which::startAboveLow)}}},
        {"start equal to low", {lot(u"1"_s, start("300", "300"))}, laNumberOnly, {}},
        {"start above low elsewhere", {lot(u"1"_s, start("300", "400"))}, proxibidNumberOnly, {}},
        {"link in capitals", {lot(u"1"_s, [](Lot& l) { l.description = u"See HTTPS://EXAMPLE.ORG"_s; })}, laNumberOnly,
         {{0, Severity::warning, Kind::of(Which::linkInDescription)}}},
        {"link as a tag, mixed case", {lot(u"1"_s, [](Lot& l) { l.description = u"<A href=x>"_s; })}, laNumberOnly,
         {{0, Severity::warning, Kind::of(Which::linkInDescription)}}},
        {"link at the very end", {lot(u"1"_s, [](Lot& l) { l.description = u"Tiffany-style, WwW."_s; })},
         laNumberOnly, {{0, Severity::warning, Kind::of(Which::linkInDescription)}}},
        {"no link: marks cut short or spaced",
         {lot(u"1"_s, [](Lot& l) { l.description = u"http:/ /x, ww w., <abbr>, İnfo: hTtPs:"_s; })}, laNumberOnly, {}},
        {"link elsewhere", {lot(u"1"_s, [](Lot& l) { l.description = u"<A href=x>"_s; })}, numberOnly, {}},
        {"photos: too many, fine, none",
         {lot(u"1"_s, laLot(withPhotos(25))), lot(u"2"_s, laLot(withPhotos(3))), lot(u"3"_s, laLot(withPhotos(0)))}, la,
         {{0, Severity::warning, Kind::tooManyPhotos(20, 25)}, {2, Severity::warning, Kind::of(Which::noPhotos)}}},
        {"photos without image columns", {lot(u"1"_s, withPhotos(25)), lot(u"2"_s)}, proxibid, {}},
        {"lot number too long", {lot(u"ABCDEFGHIJ12"_s, laLot({}))}, la,
         {{0, Severity::error, Kind::lotNumberTooLong(10, 12), 1}}},
        {"title cut", {lot(u"1"_s, laLot([&](Lot& l) { l.title = sixty; }))}, la,
         {{0, Severity::warning, Kind::truncated(u"Title"_s, 49, 60), 2}}},
        {"limit 0 and below",
         {lot(u"1"_s)},
         custom(Platform::custom, {column(u"Lot"_s, LotField::lotNumber, 0), column(u"Title"_s, LotField::title, 0),
                                   column(u"Blank"_s, LotField::empty, 0), column(u"Never"_s, LotField::empty, -1)}),
         {{0, Severity::error, Kind::lotNumberTooLong(0, 1), 1}, {0, Severity::warning, Kind::truncated(u"Title"_s, 0, 4), 2},
          {0, Severity::warning, Kind::truncated(u"Never"_s, -1, 0), 4}}},
        {"errors by lot number, then warnings",
         {lot(u"10"_s, [](Lot& l) { l.title.clear(); l.lowEstimate = d("2"); l.highEstimate = d("1"); }),
          lot(u"2"_s, estimates("2", "1"))},
         required,
         {{0, Severity::error, Kind::missingRequired(u"Title"_s), 2}, {1, Severity::warning, Kind::of(Which::lowAboveHigh)},
          {0, Severity::warning, Kind::of(Which::lowAboveHigh)}}},
        {"one lot's findings in check order",
         {lot(u"7"_s, [&](Lot& l) { l.title = sixty; l.lowEstimate = d("500"); l.highEstimate = d("300");
                                     // Start 600 is above low 500, which is above high 300, and
                                     // the lot also has a link, a long title, no photos and a
                                     // number equal to 007. That yields six findings for one lot
                                     // and shows their order. Lot 007 is otherwise complete, so it
                                     // adds just its own duplicate error.
                                     l.startPrice = d("600"); l.description = u"www.x"_s; }),
          lot(u"007"_s, [&](Lot& l) { l.lowEstimate = d("1"); l.highEstimate = d("2"); l.photos = photos(1); })},
         la,
         {{1, Severity::error, Kind::of(Which::duplicateLotNumber)},
          {0, Severity::error, Kind::of(Which::duplicateLotNumber)}, {0, Severity::error, Kind::of(Which::lowAboveHigh)},
          {0, Severity::error, Kind::of(Which::startAboveLow)},
          {0, Severity::warning, Kind::of(Which::linkInDescription)}, {0, Severity::warning, Kind::of(Which::noPhotos)},
          {0, Severity::warning, Kind::truncated(u"Title"_s, 49, 60), 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogExport result = CatalogExporter::build(c.lots, {}, c.exportTemplate, english);
        QList<ExportIssue> expected;
        for (const Expect& e : c.expected) {
            // The ids exist only once the table is built, so the index is turned into a lot here.
            // An index of -1 gives a finding with no lot id and an empty number.
            const Lot* l = e.lot >= 0 ? &c.lots[e.lot] : nullptr;
            expected.append(ExportIssue{e.severity, l ? std::optional<QUuid>(l->id) : std::nullopt,
                                        l ? l->lotNumber : QString(), e.kind, e.column});
        }
        // The text comparison comes first for a readable failure. The next one is stricter, as it
        // also covers the lot ids.
        EXPECT_EQ(shown(result.issues), shown(expected));
        EXPECT_EQ(result.issues, expected);
        // Lots with errors are counted too.
        EXPECT_EQ(result.lotCount, c.lots.size());
        // The check alone finds the same, and makes no text.
        const CatalogExport checked = CatalogExporter::check(c.lots, {}, c.exportTemplate, english);
        EXPECT_EQ(checked.issues, expected);
        EXPECT_EQ(checked.lotCount, c.lots.size());
        EXPECT_TRUE(checked.text.isEmpty());
        EXPECT_TRUE(checked.photoFiles.isEmpty());
    }
}

// Two lots whose photos would be copied under the same names stop the export,
// on either export path.
TEST(CatalogExporter, CollidingPhotoNames)
{
    // The count is captured by value because the edit runs inside lot(). A count of 0 makes a lot
    // that has a name but no file to copy.
    const auto pictured = [](const char16_t* number, int count = 1) {
        return lot(q(number), [=](Lot& l) { l.photos = photos(count); });
    };
    // Numbers too long for a file name that differ only beyond the cut.
    const QString longNumber = QString(300, u'7');
    // Named variables keep the buffers alive while pictured() reads them through c_str(). The two
    // numbers share 300 digits and differ only in character 301, which the cut removes.
    const std::u16string longA = (longNumber + u'A').toStdU16String(), longB = (longNumber + u'B').toStdU16String();
    // Holds indexes into lots. As a set it ignores the order in which the findings arrive.
    struct Case { const char* name; QList<Lot> lots; std::set<int> colliding; };
    // Slash, space and dash end up as the same character in a file name, so 27/A and 27-A both
    // claim 27-A_1.jpg. A lot without photos claims no name. Lots that already count as duplicates
    // or as having no number get no collision finding on top, whereas two lots numbered "Lot" have
    // no number to compare and are caught here.
    const Case cases[] = {
        {"slash and dash", {pictured(u"27/A"), pictured(u"27-A")}, {0, 1}},
        {"the same once cut to a file name", {pictured(longA.c_str()), pictured(longB.c_str())}, {0, 1}},
        {"prefix with space and with dash", {pictured(u"Lot 5"), pictured(u"Lot-5"), pictured(u"6")}, {0, 1}},
        {"keyless numbers are never duplicates", {pictured(u"Lot"), pictured(u"Lot")}, {0, 1}},
        {"one of them without photos", {pictured(u"27/A"), pictured(u"27-A", 0)}, {}},
        {"repeated number is a duplicate instead", {pictured(u"12"), pictured(u" 12")}, {}},
        {"blank numbers are reported as missing", {pictured(u""), pictured(u" ")}, {}},
        {"different names", {pictured(u"27A"), pictured(u"27a"), pictured(u"27B")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second template exports no photo files, yet the collision must be reported with it
        // as well, because photoFiles() can copy the same photos without a template.
        for (const ExportTemplate& t : {ExportTemplate::generic(), ExportTemplate::proxibid()}) {
            const CatalogExport result = CatalogExporter::build(c.lots, {}, t, english);
            std::set<int> found;
            for (const ExportIssue& issue : result.issues) {
                // Other findings, such as duplicates, are expected in some rows and are not what
                // this test is about.
                if (issue.kind.which != Which::photoNameCollision)
                    continue;
                EXPECT_EQ(issue.severity, Severity::error);
                EXPECT_EQ(issue.id(), issue.lotID->toString(QUuid::WithoutBraces).toUpper() + u"|photoNameCollision"_s);
                // Matches by id, as two lots may have the very same number.
                for (int i = 0; i < int(c.lots.size()); ++i)
                    if (c.lots[i].id == issue.lotID)
                        found.insert(i);
            }
            // Compares whole sets, so a lot reported without cause fails just like one that was
            // overlooked.
            EXPECT_EQ(found, c.colliding) << t.name.toStdString();
        }
    }
}

TEST(CatalogExporter, Cells)
{
    // The name is only spaces, so the display name falls back to the company, trimmed to "Ames
    // Ltd". The code keeps its leading space.
    Consignor owner;
    owner.code = u" C-7"_s;
    owner.name = u"  "_s;
    owner.company = u" Ames Ltd "_s;
    const ExportTemplate br = custom(Platform::custom, {}, Delimiter::comma, u"<br>"_s);
    const ExportTemplate plain = custom(Platform::custom, {});
    // One lot serves many rows. In the title, the line break and the spaces around it become a
    // single space. In the description, the outer blanks go and CR LF turns into one <br>, while a
    // lone CR and U+2028 stay. It has a weight unit but no weight, so that unit must not be
    // written.
    const Lot base = lot(u"  12 "_s, [](Lot& l) {
        l.title = u"  Pair of\n  vases  \n\n"_s;
        l.description = u"\n one\r\ntwo\rthree\u2028four \n"_s;
        l.quantity = -3;
        l.height = d("12.50");
        l.weightUnit = u" kg"_s;
        l.photos = photos(2);
    });
    // A null consignor stands for a lot whose consignor isn't known. imageIndex matters only to
    // the photo rows, where 2 finds a photo and 3 is past the end and gives an empty cell.
    struct Case { const char* name; LotField field; Lot lot; const Consignor* consignor; const ExportTemplate* t; QString expected; int imageIndex = 1; };
    // Amounts and measures differ: a reserve of 12.5 is written as 12.50, but a height of 0.125
    // keeps its three decimals. The dimension unit appears once any height or depth is set, and a
    // weight alone doesn't bring it out.
    const Case cases[] = {
        {"lot number trimmed of spaces only", LotField::lotNumber, lot(u" 12\n"_s), nullptr, &plain, u"12\n"_s},
        {"title on one line, inner runs kept", LotField::title, base, nullptr, &plain, u"Pair of vases"_s},
        {"description line breaks", LotField::description, base, nullptr, &br, u"one<br>two\rthree\u2028four"_s},
        {"description unchanged without line break", LotField::description, base, nullptr, &plain, u"one\r\ntwo\rthree\u2028four"_s},
        {"negative quantity", LotField::quantity, base, nullptr, &plain, u"-3"_s},
        {"absent amount", LotField::reserve, base, nullptr, &plain, QString()},
        {"amount", LotField::reserve, lot(u"1"_s, [](Lot& l) { l.reserve = d("12.5"); }), nullptr, &plain, u"12.50"_s},
        {"measure not rounded", LotField::height, lot(u"1"_s, [](Lot& l) { l.height = d("0.125"); }), nullptr, &plain, u"0.125"_s},
        {"dimension unit with a height", LotField::dimensionUnit, base, nullptr, &plain, u"in"_s},
        {"dimension unit with only a depth", LotField::dimensionUnit, lot(u"1"_s, [](Lot& l) { l.depth = d("1"); }), nullptr, &plain, u"in"_s},
        {"dimension unit with only a weight", LotField::dimensionUnit, lot(u"1"_s, [](Lot& l) { l.weight = d("1"); }), nullptr, &plain, QString()},
        {"weight unit without weight", LotField::weightUnit, base, nullptr, &plain, QString()},
        {"weight unit as stored", LotField::weightUnit, lot(u"1"_s, [](Lot& l) { l.weight = d("2"); l.weightUnit = u" kg"_s; }), nullptr, &plain, u" kg"_s},
        {"consignor code as stored", LotField::consignorCode, base, &owner, &plain, u" C-7"_s},
        {"consignor display name", LotField::consignorName, base, &owner, &plain, u"Ames Ltd"_s},
        {"no consignor", LotField::consignorName, base, nullptr, &plain, QString()},
        {"photo name from the stored number", LotField::imageFile, base, nullptr, &plain, u"12_2.jpg"_s, 2},
        {"photo beyond the lot's photos", LotField::imageFile, base, nullptr, &plain, QString(), 3},
        {"empty", LotField::empty, base, &owner, &plain, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The column has no limit, so the expected values show the cell's content without a cut.
        const ExportColumn col = column(u"X"_s, c.field, std::nullopt, false, c.imageIndex);
        EXPECT_EQ(CatalogExporter::cell(col, c.lot, c.consignor, *c.t).toStdString(), c.expected.toStdString());
    }

    // Characters not kept in a file name are replaced one for one, so the space and the # in "Lot
    // #5" give two dashes. An empty number falls back to "lot".
    EXPECT_EQ(CatalogExporter::photoFileName(u"27A", 1), u"27A_1.jpg"_s);
    EXPECT_EQ(CatalogExporter::photoFileName(u"Lot #5", 1), u"Lot--5_1.jpg"_s);
    EXPECT_EQ(CatalogExporter::photoFileName(u"", 1), u"lot_1.jpg"_s);
    // A lot number of 5,000 characters still gives names a file system takes.
    EXPECT_EQ(CatalogExporter::photoFileName(QString(5000, QChar(0x00E9)), 12), QString(115, QChar(0x00E9)) + u"_12.jpg"_s);
}

// The cells as the file has them, after the checks and the delimiter's rules.
QStringList writtenRow(const Lot& l, const ExportTemplate& t)
{
    const CatalogExport result = CatalogExporter::build({l}, {}, t, english);
    // The first line end closes the header row, so the headers of the template passed in must not
    // contain one.
    const qsizetype firstEnd = result.text.indexOf(u"\r\n");
    // Skips the header's CR LF and drops the one that ends the last row, leaving the row of the
    // single lot.
    const QString line = result.text.sliced(firstEnd + 2).chopped(2);
    // A plain split knows nothing of quotes. With a comma template it gives the right cells only
    // if none of them had to be quoted, so callers with free text should use tabs.
    return line.split(t.delimiter == Delimiter::tab ? u'\t' : u',');
}

TEST(CatalogExporter, CutsAtASpaceOrTheLimit)
{
    // Both titles have 60 characters and differ in where the space is: late enough to be a cutting
    // point at a limit of 49, or too early.
    const QString spaceAt45 = QString(45, u'a') + u"    "_s + QString(11, u'b');
    const QString spaceAt20 = QString(20, u'a') + u' ' + QString(39, u'b');
    struct Case { const char* name; QString title; int limit; QString expected; };
    // At a limit of 10, a space after 8 letters is used as the cutting point, but one after 7 is
    // too early, and the text is cut hard at 10 characters. A cut at a space also drops the spaces
    // before it, so 45 letters and 4 spaces shrink to the letters alone.
    const Case cases[] = {
        {"late space: cut there, trailing spaces trimmed", spaceAt45, 49, QString(45, u'a')},
        {"early space: hard cut", spaceAt20, 49, spaceAt20.first(49)},
        {"space right at the threshold", QString(8, u'a') + u" bcdef"_s, 10, QString(8, u'a')},
        {"space just before the threshold", QString(7, u'a') + u" bcdefg"_s, 10, QString(7, u'a') + u" bc"_s},
        {"a non-breaking space is no cutting point", QString(8, u'a') + u"\u00A0bcdef"_s, 10,
         QString(8, u'a') + u"\u00A0b"_s},
        {"inner runs of spaces kept", u"a  b"_s + QString(6, u' ') + u"cd"_s, 5, u"a  b"_s},
        {"within the limit: whole", u"short text"_s, 49, u"short text"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tab-separated output isn't quoted, so writtenRow can split it and return the cell
        // exactly as written.
        const ExportTemplate t = custom(Platform::custom, {column(u"Title"_s, LotField::title, c.limit)}, Delimiter::tab);
        EXPECT_EQ(writtenRow(lot(u"1"_s, [&](Lot& l) { l.title = c.title; }), t), QStringList{c.expected});
    }
}

TEST(CatalogExporter, CutCellsKeepWholeCharacters)
{
    // Emoji sequences, combining marks, surrogate pairs and CR LF around the limit.
    const QList<QString> pieces = {u"a"_s, u" "_s, u"e\u0301"_s, u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s,
                                   u"\U0001F1E9\U0001F1EA"_s, u"\r\n"_s, u"\U00010348"_s, u"\u0915\u094D\u0937"_s};
    // A fixed seed makes the run repeatable: the same 200 texts come up each time, so a failure
    // can be reproduced.
    unsigned state = 7;
    for (int round = 0; round < 200; ++round) {
        QString text;
        // Gives 3 to 22 pieces.
        const int n = 3 + int(state % 20);
        for (int i = 0; i < n; ++i) {
            state = state * 1103515245u + 12345u;
            // Takes the bits from 16 upwards, because the low bits of this kind of generator
            // repeat after a short period.
            text += pieces[(state >> 16) % pieces.size()];
        }
        const QList<QStringView> original = Text::graphemes(text);
        for (int limit = 1; limit <= 12; ++limit) {
            // A description column, so CR LF stays in the cell.
            const ExportTemplate t = custom(Platform::custom, {column(u"D"_s, LotField::description, limit)});
            Lot l = lot(u"1"_s);
            // The x at both ends shields the generated text from trimming, so spaces and line ends
            // at its edges stay part of the test.
            l.description = u"x"_s + text + u"x"_s;
            const CatalogExport result = CatalogExporter::build({l}, {}, t, english);
            // The list below holds views into this string, so it has to be a named variable that
            // lives as long as they do. The same goes for cellText.
            const QString whole = Text::trimWhiteSpace(l.description).toString();
            const QList<QStringView> before = Text::graphemes(whole);
            // A text within the limit is written whole and gives no warning, so there is nothing
            // to compare.
            if (before.size() <= limit)
                continue;
            ASSERT_EQ(result.warnings().size(), 1);
            // Recover the cell through the parser, then compare character by character.
            const QString cellText = CSV::parse(result.text, u","_s).value(1).value(0);
            const QList<QStringView> after = Text::graphemes(cellText);
            // May be fewer than the limit, since a cut at a space leaves a shorter cell.
            EXPECT_LE(after.size(), limit);
            // first() must not be asked for more than the string has, hence the minimum.
            const QString prefix = whole.first(qMin(whole.size(), cellText.size()));
            EXPECT_EQ(prefix, cellText) << "limit " << limit;
            // A matching prefix isn't enough: a cut inside an emoji sequence or between a letter
            // and its accent would still be a prefix. Its last piece would then differ from the
            // whole character at the same position.
            for (qsizetype i = 0; i < after.size(); ++i)
                EXPECT_EQ(after[i], before[i]) << "limit " << limit;
        }
    }
}

TEST(CatalogExporter, FormulaGuardInCells)
{
    struct Case { const char* name; Delimiter delimiter; QString title; QString condition; QString expectedLine; };
    // A leading =, +, - or @ gets an apostrophe, so a spreadsheet takes the cell as text, unless
    // the cell is a plain number such as -12.50 or +3. With its comma, -12,50 is not one. The
    // guard is added before quoting, which puts the apostrophe inside the quotes. Tab output
    // leaves quote marks as they are.
    const Case cases[] = {
        {"comma: formula", Delimiter::comma, u"=SUM(A1)"_s, u"@me"_s, u"1,'=SUM(A1),'@me"_s},
        {"comma: plain numbers stay", Delimiter::comma, u"-12.50"_s, u"+3"_s, u"1,-12.50,+3"_s},
        {"comma: not a number, guarded and quoted", Delimiter::comma, u"-12,50"_s, u"- 5"_s, u"1,\"'-12,50\",'- 5"_s},
        {"tab: formula, nothing quoted", Delimiter::tab, u"+1+1"_s, u"=a, \"b\""_s, u"1\t'+1+1\t'=a, \"b\""_s},
        {"tab: number stays", Delimiter::tab, u"-5"_s, u"x"_s, u"1\t-5\tx"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExportTemplate t = custom(Platform::custom, {column(u"Lot"_s, LotField::lotNumber),
            column(u"Title"_s, LotField::title), column(u"Condition"_s, LotField::condition)}, c.delimiter);
        const CatalogExport result = CatalogExporter::build({lot(u"1"_s, [&](Lot& l) {
            l.title = c.title; l.condition = c.condition; })}, {}, t, english);
        const QString header = c.delimiter == Delimiter::tab ? u"Lot\tTitle\tCondition"_s : u"Lot,Title,Condition"_s;
        // Comparing the full text also covers the header and both line ends.
        EXPECT_EQ(result.text.toStdString(), (header + u"\r\n"_s + c.expectedLine + u"\r\n"_s).toStdString());
    }
}

TEST(CatalogExporter, IssueIdsAreDistinctAndHashed)
{
    // Two columns alike in header and limit: their findings differ only by position.
    const ExportTemplate twins = custom(Platform::custom, {column(u"T"_s, LotField::title, 2, true),
                                                           column(u"T"_s, LotField::title, 2, true)});
    // Four characters against a limit of 2 give one truncation warning per column.
    const Lot l = lot(u"1"_s, [](Lot& x) { x.title = u"long"_s; });
    const CatalogExport result = CatalogExporter::build({l}, {}, twins, english);
    ASSERT_EQ(result.issues.size(), 2);
    const QString uuid = l.id.toString(QUuid::WithoutBraces).toUpper();
    // The column position at the end is what keeps the two ids apart, as the lot, header, limit
    // and length are the same.
    EXPECT_EQ(result.issues[0].id(), uuid + u"|truncated(header: T, limit: 2, length: 4) column 1"_s);
    EXPECT_EQ(result.issues[1].id(), uuid + u"|truncated(header: T, limit: 2, length: 4) column 2"_s);
    EXPECT_NE(result.issues[0], result.issues[1]);
    EXPECT_NE(std::hash<ExportIssue>{}(result.issues[0]), std::hash<ExportIssue>{}(result.issues[1]));
    // A copy must hash like its source, so the hash has to come from the values and not from where
    // the object is stored.
    EXPECT_EQ(std::hash<ExportIssue>{}(result.issues[0]), std::hash<ExportIssue>{}(ExportIssue(result.issues[0])));
    EXPECT_EQ(Kind::tooManyPhotos(20, 25).text(), u"tooManyPhotos(limit: 20, count: 25)"_s);
    // The numbers inside a kind take part in equality, so a changed photo count makes a different
    // finding.
    EXPECT_NE(Kind::tooManyPhotos(20, 25), Kind::tooManyPhotos(20, 26));
}

} // namespace
