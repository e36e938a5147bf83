/*
 * Checks what a Library answers when read: lookups, sorted lists, the next consignor code,
 * emptiness, equality and its stored JSON form. Most tests fill a library by hand, in an order
 * that differs from the expected one, so that a list returned in mere storage order would fail.
 * Where sort keys tie, the tests also fix which record comes first. The last two tests pass
 * through Stored and Json, and check that damaged input falls back to defaults and is reported,
 * and that a library survives being written and read again.
 */
#include "QuillmarshKit/ledger/Library.h"

#include "QuillmarshKit/json/Json.h"
#include "testsupport/KitTestSupport.h"
#include "testsupport/StoredTree.h"

#include <gtest/gtest.h>

namespace {

using KitTest::d;
using KitTest::lotNumbers;

const QLocale english(QLocale::English, QLocale::UnitedStates);

// The sale id need not belong to a stored sale; several tests pass a fresh one where only the lot
// matters.
Lot lotIn(const QUuid& sale, const QString& number)
{
    Lot lot;
    lot.saleID = sale;
    lot.lotNumber = number;
    return lot;
}

TEST(Library, NewLibraryHasItsDefaults)
{
    const Library library;
    EXPECT_EQ(library.version, 1);
    EXPECT_EQ(library.house.currencyCode, "USD");
    EXPECT_EQ(library.defaultTerms, ContractTerms::standard());
    EXPECT_EQ(library.defaultPremiumRate, Decimal(20));
    EXPECT_TRUE(library.isEmpty());
    // An empty object decodes to the same library as the default constructor gives, so a missing
    // key means its default.
    EXPECT_EQ(Stored::decoded<Library>(Json::Value::object()), library);
}

// Two lots can share an id, and then the one stored first is found. An empty optional gives null
// like an unknown id does, so an optional link can be looked up without testing it first.
TEST(Library, LookUpsTakeTheFirstMatch)
{
    Library library;
    Lot first = lotIn(QUuid::createUuid(), "1");
    Lot twin = first;
    twin.title = "twin";
    library.lots.append(first);
    library.lots.append(twin);
    EXPECT_EQ(library.lot(std::nullopt), nullptr);
    EXPECT_EQ(library.lot(QUuid::createUuid()), nullptr);
    ASSERT_NE(library.lot(first.id), nullptr);
    EXPECT_EQ(library.lot(first.id)->title, "");
}

TEST(Library, LotListsKeepTheirOrders)
{
    Library library;
    const QUuid sale = QUuid::createUuid();
    library.sales.append(Sale{.id = sale});
    // Sorted, 100, 27A, 27 become 27, 27A, 100: by number first, then by letter. The second 27,
    // added below, must stay behind the first, as ties keep storage order.
    for (const char* n : {"100", "27A", "27"})
        library.lots.append(lotIn(sale, n));
    Lot sameNumber = lotIn(sale, "27");
    sameNumber.title = "second 27";
    library.lots.append(sameNumber);
    // Intake lists the newest lot first, so the one made at 10 comes last. The two made at 20 tie
    // and keep their storage order.
    Lot intakeOld = Lot::made(Instant{10});
    Lot intakeNew = Lot::made(Instant{20});
    Lot intakeNewToo = Lot::made(Instant{20});
    intakeNewToo.title = "stored later";
    library.lots.append(intakeOld);
    library.lots.append(intakeNew);
    library.lots.append(intakeNewToo);

    const QList<Lot> inSale = library.lotsInSale(sale, english);
    EXPECT_EQ(lotNumbers(inSale), (QStringList{"27", "27", "27A", "100"}));
    EXPECT_EQ(inSale[1].title, "second 27");

    const QList<Lot> intake = library.intakeLots();
    ASSERT_EQ(intake.size(), 3);
    EXPECT_EQ(intake[0].id, intakeNew.id);
    EXPECT_EQ(intake[1].id, intakeNewToo.id);
    EXPECT_EQ(intake[2].id, intakeOld.id);
}

// A lot is listed while it has failed to sell and nobody has decided what to do with it. The table
// tests one lot at a time; the second half of the test checks the order of several.
TEST(Library, UnsoldLots)
{
    struct Case { const char* name; LotStatus status; std::optional<Decimal> hammer; std::optional<Decimal> reserve;
                  UnsoldAction action; bool listed; };
    // A sold lot is listed only if both prices are there and the hammer is under the reserve, so
    // 90 against 100 is in and 100 against 100 is out. The last three cases show that any decision
    // takes a passed lot off the list.
    const Case cases[] = {
        {"sold under reserve", LotStatus::sold, d("90"), d("100"), UnsoldAction::undecided, true},
        {"sold at reserve", LotStatus::sold, d("100"), d("100"), UnsoldAction::undecided, false},
        {"sold without reserve", LotStatus::sold, d("90"), std::nullopt, UnsoldAction::undecided, false},
        {"sold without hammer", LotStatus::sold, std::nullopt, d("100"), UnsoldAction::undecided, false},
        {"passed without hammer", LotStatus::passed, std::nullopt, std::nullopt, UnsoldAction::undecided, true},
        {"withdrawn", LotStatus::withdrawn, std::nullopt, std::nullopt, UnsoldAction::undecided, true},
        {"bought back", LotStatus::boughtBack, d("50"), std::nullopt, UnsoldAction::undecided, false},
        {"pending", LotStatus::pending, std::nullopt, std::nullopt, UnsoldAction::undecided, false},
        {"passed relisted", LotStatus::passed, std::nullopt, std::nullopt, UnsoldAction::relisted, false},
        {"passed returned", LotStatus::passed, std::nullopt, std::nullopt, UnsoldAction::returnedToConsignor, false},
        {"passed disposed", LotStatus::passed, std::nullopt, std::nullopt, UnsoldAction::disposed, false},
    };
    for (const Case& c : cases) {
        Library library;
        Sale sale;
        library.sales.append(sale);
        Lot lot = lotIn(sale.id, "1");
        lot.status = c.status;
        lot.hammer = c.hammer;
        lot.reserve = c.reserve;
        lot.unsoldAction = c.action;
        library.lots.append(lot);
        EXPECT_EQ(library.unsoldLots(english).size(), c.listed ? 1 : 0) << c.name;
    }

    // In Intake a lot is never unsold; a lot whose sale is gone comes first.
    Library library;
    // The later sale is stored first, so sales must be ordered by date to pass. Within the early
    // sale 9 comes before 10, which a plain text sort would reverse.
    Sale early{.date = Instant{100}};
    Sale late{.date = Instant{200}};
    library.sales.append(late);
    library.sales.append(early);
    auto passed = [](std::optional<QUuid> sale, const QString& number) {
        Lot lot;
        lot.saleID = sale;
        lot.lotNumber = number;
        lot.status = LotStatus::passed;
        return lot;
    };
    library.lots.append(passed(late.id, "2"));
    library.lots.append(passed(early.id, "10"));
    library.lots.append(passed(early.id, "9"));
    library.lots.append(passed(QUuid::createUuid(), "50"));
    library.lots.append(passed(std::nullopt, "1"));
    EXPECT_EQ(lotNumbers(library.unsoldLots(english)), (QStringList{"50", "9", "10", "2"}));
}

// Sales run from the latest date to the earliest, and on the same date the one created later comes
// first.
TEST(Library, SortedSalesAndConsignors)
{
    Library library;
    Sale older{.name = "older", .date = Instant{100}, .created = Instant{1}};
    Sale sameDayEarly{.name = "same day, made first", .date = Instant{500}, .created = Instant{2}};
    Sale sameDayLate{.name = "same day, made later", .date = Instant{500}, .created = Instant{3}};
    library.sales = {older, sameDayEarly, sameDayLate};
    const QList<Sale> sales = library.sortedSales();
    EXPECT_EQ(sales[0].name, "same day, made later");
    EXPECT_EQ(sales[1].name, "same day, made first");
    EXPECT_EQ(sales[2].name, "older");

    // Sorting goes by display name, which for a consignor without a name is the code, so B-1 falls
    // between adams and the Smiths. Case is ignored, and digits compare as numbers, which puts
    // Smith 9 before Smith 10.
    library.consignors = {Consignor{.name = "Smith 10"}, Consignor{.code = "B-1"}, Consignor{.name = "Smith 9"},
                          Consignor{.name = "adams"}};
    QStringList names;
    for (const Consignor& c : library.sortedConsignors(english))
        names.append(c.displayName());
    EXPECT_EQ(names, (QStringList{"adams", "B-1", "Smith 9", "Smith 10"}));
}

TEST(Library, NextConsignorCode)
{
    struct Case { QStringList codes; const char* next; };
    // A code's ASCII digits are joined into one number and the highest gets one added: A1B2 reads
    // as 12 and gives 13, AB-12-3 reads as 123 and gives 124. Of ten digits only the first nine
    // count, so 123456789 gives 123456790. 101 is not a minimum, since C-5 leads to C-6; it is
    // used when no code yields a number.
    const Case cases[] = {
        {{}, "C-101"},
        {{"C-101", "C-250", "VIP"}, "C-251"},
        {{"C-5"}, "C-6"},
        {{"A1B2"}, "C-13"},
        {{"1234567890"}, "C-123456790"},
        {{"C-1\u00BD"}, "C-101"},       // ½ is numeric but no ASCII digit
        {{"AB-12-3"}, "C-124"},
        {{"\u0663"}, "C-101"},          // an Arabic-Indic digit gives no number
    };
    for (const Case& c : cases) {
        Library library;
        for (const QString& code : c.codes)
            library.consignors.append(Consignor{.code = code});
        EXPECT_EQ(library.nextConsignorCode(), c.next) << c.codes.join(',').toStdString();
    }
}

TEST(Library, EmptinessPhotosAndTemplates)
{
    // Payments and templates alone leave a library empty in the sense of isEmpty, while a lot does
    // not.
    Library library;
    library.payments.append(Payment{});
    library.templates.append(ExportTemplate::generic().duplicated("Mine"));
    EXPECT_TRUE(library.isEmpty());
    // Three built-in templates come before the library's own, which puts "Mine" at index 3.
    ASSERT_EQ(library.allTemplates().size(), 4);
    EXPECT_EQ(library.allTemplates()[0].id, ExportTemplate::liveAuctioneersID());
    EXPECT_EQ(library.allTemplates()[3].name, "Mine");

    const QUuid shared = QUuid::createUuid();
    Lot a, b;
    // The shared photo occurs three times over the two lots but counts once; with the other photo
    // of b that makes two.
    a.photos = {shared, shared};
    b.photos = {shared, QUuid::createUuid()};
    library.lots = {a, b};
    EXPECT_FALSE(library.isEmpty());
    EXPECT_EQ(library.allPhotoIDs().size(), 2);
}

// The order of records is part of equality, whereas decimals compare by value, so 20.00 equals 20.
TEST(Library, Equality)
{
    Library a;
    Lot x = lotIn(QUuid::createUuid(), "1");
    Lot y = lotIn(QUuid::createUuid(), "2");
    a.lots = {x, y};
    Library b = a;
    EXPECT_EQ(a, b);
    b.lots = {y, x};
    EXPECT_NE(a, b);
    b = a;
    b.defaultPremiumRate = d("20.00");
    EXPECT_EQ(a, b);
    // A copy is independent of the original.
    b.lots.replace(0, y);
    EXPECT_EQ(a.lots[0].id, x.id);
}

TEST(Library, ReadsLeniently)
{
    struct Case { const char* json; bool lossy; };
    // A known key with a value of the wrong kind makes the read lossy, but an unknown key does
    // not. The rate is read from a string, while a version given as a string is refused and falls
    // back to 1.
    const Case cases[] = {
        {R"({"version": 3})", false},
        {R"({"defaultPremiumRate": "17.5"})", false},
        {R"({"defaultPremiumRate": "lots"})", true},
        {R"({"version": "2"})", true},
        {R"({"house": 5})", true},
        {R"({"lots": {}})", true},
        {R"({"lots": [1, {}, null]})", true},
        {R"({"sales": [], "unknown": 1})", false},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a lossy result can't carry over into the next case.
        ReadReport report;
        const Library library = Stored::decoded<Library>(Json::parse(c.json), &report);
        EXPECT_EQ(report.lossy, c.lossy) << c.json;
    }
    EXPECT_EQ(Stored::decoded<Library>(Json::parse(R"({"version": 3})")).version, 3);
    EXPECT_EQ(Stored::decoded<Library>(Json::parse(R"({"defaultPremiumRate": "17.5"})")).defaultPremiumRate, d("17.5"));
    EXPECT_EQ(Stored::decoded<Library>(Json::parse(R"({"defaultPremiumRate": "lots"})")).defaultPremiumRate, Decimal(20));
    EXPECT_EQ(Stored::decoded<Library>(Json::parse(R"({"version": "2"})")).version, 1);
    EXPECT_EQ(Stored::decoded<Library>(Json::parse(R"({"house": 5})")).house, HouseProfile{});
    // The entries 1 and null are dropped, while the empty object becomes a lot with default
    // values.
    EXPECT_EQ(Stored::decoded<Library>(Json::parse(R"({"lots": [1, {}, null]})")).lots.size(), 1);
    // A root that is not an object is the one input here that throws instead of falling back to
    // defaults.
    EXPECT_THROW(Stored::decoded<Library>(Json::parse("[]")), Json::DecodeError);
}

// The count and the key list together fix the exact set of keys: a missing key fails the lookup,
// an added one fails the count.
TEST(Library, StoredFormHasNineKeysAndRoundTrips)
{
    Library library;
    library.consignors.append(Consignor{.code = "C-101", .name = "Ada"});
    library.lots.append(lotIn(QUuid::createUuid(), "27A"));
    const Json::Value stored = Stored::encoded(library);
    ASSERT_EQ(stored.members().size(), 9u);
    for (const char* key : {"version", "house", "defaultTerms", "defaultPremiumRate", "consignors", "sales", "lots",
                            "payments", "templates"})
        EXPECT_NE(stored.find(key), nullptr) << key;
    ReadReport report;
    // Goes through printed text rather than decoding `stored` directly, so the printer and the
    // parser are covered as well.
    EXPECT_EQ(Stored::decoded<Library>(Json::parse(Json::print(stored).toStdString()), &report), library);
    EXPECT_FALSE(report.lossy);
}

} // namespace
