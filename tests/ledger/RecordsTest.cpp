/*
 * Checks how the ledger's records are searched, written to JSON, read back, compared and hashed.
 * Stored text goes through json and Stored::decoded before its fields are checked, and records go
 * through Stored::encoded before their keys and texts are. Reading is lenient with a field and
 * strict with the record: an unusable field falls back to a default and sets lossy in the
 * ReadReport, while a value that is no object throws. fullLot and fullConsignor supply filled
 * records to several tests, whose expected counts, texts and search results depend on their exact
 * values.
 */
#include "QuillmarshKit/ledger/Records.h"

#include "testsupport/LedgerTestSupport.h"
#include "testsupport/StoredTree.h"

#include <gtest/gtest.h>

#include <functional>

using namespace LedgerTest;

namespace {

// The four ids differ in their last digits alone. The fourth is in lower case, so a test can tell
// the form that is written from the form that was given.
const char* const saleText = "6A11A7E0-0000-4000-8000-00000000A001";
const char* const consignorText = "6A11A7E0-0000-4000-8000-00000000A002";
const char* const photoText = "6A11A7E0-0000-4000-8000-00000000A003";
const char* const photoLowerText = "6a11a7e0-0000-4000-8000-00000000a0ff";

// Counts the top level alone: a nested object, such as a consignor's terms, is one key.
std::size_t keyCount(const Json::Value& object) { return object.members().size(); }

// Gives a value to each optional field, so that the written form reaches its 33 keys. Amounts such
// as 12.50 and 8.00 carry trailing zeros that must survive writing, and modified differs from
// created, so a reader that took one for the other would be noticed.
Lot fullLot()
{
    Lot lot = Lot::made(Instant{1000.25});
    lot.saleID = uuid(saleText);
    lot.consignorID = uuid(consignorText);
    lot.lotNumber = QStringLiteral("27A");
    lot.title = QStringLiteral("Mahogany side table");
    lot.description = QStringLiteral("Two drawers,\nbrass handles");
    lot.condition = QStringLiteral("Minor wear");
    lot.category = QStringLiteral("Furniture");
    lot.quantity = 2;
    lot.lowEstimate = d("300");
    lot.highEstimate = d("500.50");
    lot.startPrice = d("150");
    lot.reserve = d("250");
    lot.height = d("28.5");
    lot.width = d("20");
    lot.depth = d("14.25");
    lot.dimensionUnit = QStringLiteral("cm");
    lot.weight = d("31.7");
    lot.weightUnit = QStringLiteral("kg");
    lot.photos = {uuid(photoText), uuid(photoLowerText)};
    lot.status = LotStatus::boughtBack;
    lot.hammer = d("12.50");
    lot.commissionOverride = d("12.5");
    lot.shippingCharge = d("8.00");
    lot.otherCharge = d("-4");
    // The spaces around the label belong to the value and must come back from a round trip.
    lot.otherChargeLabel = QStringLiteral(" Restoration ");
    lot.unsoldAction = UnsoldAction::returnedToConsignor;
    lot.relistedTo = uuid("6A11A7E0-0000-4000-8000-00000000A004");
    lot.relistedFrom = uuid("6A11A7E0-0000-4000-8000-00000000A005");
    // Negative seconds are a moment before the reference, here by one day of 86400 seconds.
    lot.receivedDate = Instant{-86400};
    lot.notes = QStringLiteral("Hairline crack");
    lot.modified = Instant{2000.5};
    return lot;
}

// The search tests lean on these texts: "harbour" stands in the address alone and "cheques" in the
// notes alone, so a match on either would show that a field outside the search is looked at.
// contractDate is what brings the written keys from 10 to 11.
Consignor fullConsignor()
{
    Consignor c;
    c.code = QStringLiteral("C-101");
    c.name = QStringLiteral("Renée Dubois");
    c.company = QStringLiteral("Dubois Estate");
    c.email = QStringLiteral("renee@example.org");
    c.phone = QStringLiteral("555-0101");
    c.address = QStringLiteral("12 Harbour Lane\nPortsmouth");
    c.notes = QStringLiteral("Prefers cheques");
    c.terms.notes = QStringLiteral("Signed in person");
    c.terms.commission.rate = d("17.5");
    c.contractDate = Instant{86400};
    c.created = Instant{0.5};
    return c;
}

// displayName takes the trimmed name, then the trimmed company if the name is blank, then the code
// untouched. Trimming takes off tabs and Unicode space separators, so a lone line feed counts as a
// name and is shown. With a name of spaces and a tab, company " Harbour " and code "C-1", the
// result is "Harbour".
TEST(Consignor, DisplayNameTrimsOnlySpacesAndTabs)
{
    // UTF-16 literals hand QString the exact code units, so the escaped spaces arrive without
    // passing through a byte encoding.
    struct Case { const char16_t* name; const char16_t* company; const char16_t* code; const char16_t* shown; };
    const Case cases[] = {
        {u"  \t ", u" Harbour ", u"C-1", u"Harbour"},
        {u"\n", u"Harbour", u"C-1", u"\n"},                      // a line break is no space
        {u"", u"", u" C-7", u" C-7"},                            // the code as stored
        {u" ", u"\t", u"", u""},
        {u"\u00A0Ann Lee\u2003", u"Harbour", u"C-1", u"Ann Lee"}, // every space separator
        {u"", u"\u3000Firm\u202F", u"", u"Firm"},
        {u"Ann\t", u"", u"", u"Ann"},
    };
    for (const Case& c : cases) {
        Consignor consignor;
        consignor.name = QString::fromUtf16(c.name);
        consignor.company = QString::fromUtf16(c.company);
        consignor.code = QString::fromUtf16(c.code);
        EXPECT_EQ(consignor.displayName(), QString::fromUtf16(c.shown)) << consignor.name.toStdString();
    }
}

// The query is split into words, and each must occur in some searched field, in any order and
// without regard to case or accents. "c-101 estate example 0101" finds its words in code, company,
// email and phone. A query with no words matches.
TEST(WordSearch, ConsignorSearchesCodeNameCompanyEmailAndPhone)
{
    const Consignor c = fullConsignor();
    struct Case { const char16_t* query; bool found; };
    // "C-101Renée" would match if code and name were joined into one text without a gap. The
    // full-width digits would match the phone's 555 if the search folded them to plain ones.
    const Case cases[] = {
        {u"", true},
        {u"  ", true},
        {u"\t\n\u3000", true},
        {u"renee", true},
        {u"RENÉE dubois", true},
        {u"DUBOIS renee", true},                 // any order
        {u"c-101 estate example 0101", true},    // every searched field
        {u"Rene\u0301e", true},                  // NFD query, NFC text
        {u"harbour", false},                     // address is not searched
        {u"cheques", false},                     // notes neither
        {u"renee harbour", false},               // one word missing
        {u"\uFF15\uFF15\uFF15", false},          // full-width digits
        {u"C-101Renée", false},                  // never across two fields
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.matches(QString::fromUtf16(k.query)), k.found) << QString::fromUtf16(k.query).toStdString();

    // The other way round: here the text is decomposed and the query is not, so both sides have to
    // be brought to one form before they are compared.
    Consignor decomposed;
    decomposed.name = QString::fromUtf16(u"Rene\u0301e Dubois");
    EXPECT_TRUE(decomposed.matches(u"Renée"));
    EXPECT_TRUE(decomposed.matches(u"RENEE"));
}

TEST(WordSearch, LotSearchesNumberTextsAndNotes)
{
    // The words are spread so that a match tells which field was searched: 12 is in the number,
    // inlay in the description, scratched in the condition, furniture in the category and crack in
    // the notes.
    Lot lot;
    lot.lotNumber = QStringLiteral("12A");
    lot.title = QStringLiteral("Mahogany side table");
    lot.description = QString::fromUtf16(u"Écritoire with inlay");
    lot.condition = QStringLiteral("Scratched top");
    lot.category = QStringLiteral("Furniture");
    lot.notes = QStringLiteral("hairline crack");
    struct Case { const char16_t* query; bool found; };
    // "mahogany 12" succeeds because part of a word is enough, 12 within 12A. "mahogany 13" fails
    // although its first word is found. "12Amahogany" would match if number and title were joined
    // without a gap.
    const Case cases[] = {
        {u"", true},
        {u"  ", true},
        {u"mahogany 12", true},
        {u"mahogany 13", false},
        {u"walnut 12", false},
        {u"ecritoire", true},
        {u"ÉCRITOIRE", true},
        {u"scratched furniture", true},
        {u"crack", true},                        // notes are searched for lots
        {u"\uFF11\uFF12", false},                // full-width 12
        {u"mahogany\u2028crack\u0085table\u00A0inlay", true}, // split at every white space
        {u"12Amahogany", false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(lot.matches(QString::fromUtf16(k.query)), k.found) << QString::fromUtf16(k.query).toStdString();
}

TEST(Lot, EmptyObjectReadsEveryDefault)
{
    // An absent key is no loss: the default stands in for it and lossy stays false.
    ReadReport report;
    const Lot lot = Stored::decoded<Lot>(json("{}"), &report);
    EXPECT_FALSE(report.lossy);
    EXPECT_FALSE(lot.id.isNull());
    EXPECT_NE(lot.id, Stored::decoded<Lot>(json("{}")).id); // drawn afresh at every reading
    EXPECT_FALSE(lot.saleID);
    EXPECT_FALSE(lot.consignorID);
    for (const QString* text : {&lot.lotNumber, &lot.title, &lot.description, &lot.condition, &lot.category,
                                &lot.otherChargeLabel, &lot.notes})
        EXPECT_TRUE(text->isEmpty());
    EXPECT_EQ(lot.quantity, 1);
    // *amount is the optional itself, so this asks whether a value is there; a stored zero would
    // count as one and fail. shippingCharge and otherCharge are not optional and default to zero
    // instead.
    for (const auto* amount : {&lot.lowEstimate, &lot.highEstimate, &lot.startPrice, &lot.reserve, &lot.height,
                               &lot.width, &lot.depth, &lot.weight, &lot.hammer, &lot.commissionOverride})
        EXPECT_FALSE(*amount);
    EXPECT_EQ(lot.dimensionUnit, QStringLiteral("in"));
    EXPECT_EQ(lot.weightUnit, QStringLiteral("lb"));
    EXPECT_TRUE(lot.photos.isEmpty());
    EXPECT_EQ(lot.status, LotStatus::pending);
    EXPECT_EQ(lot.shippingCharge, Decimal(0));
    EXPECT_EQ(lot.otherCharge, Decimal(0));
    EXPECT_EQ(lot.unsoldAction, UnsoldAction::undecided);
    EXPECT_FALSE(lot.relistedTo);
    EXPECT_FALSE(lot.relistedFrom);
    EXPECT_FALSE(lot.receivedDate);
    // With neither moment stored, both are the reference moment. When created is stored alone,
    // modified follows it, as ReadsEachKeyLeniently shows.
    EXPECT_EQ(lot.created, Instant::reference());
    EXPECT_EQ(lot.modified, Instant::reference());
}

// lossy is set when a stored value is there but cannot be used: a wrong type, an unknown case
// name, a text that is no number or id. Missing, null and unknown keys do not set it, nor does a
// quantity below 1, which is read as 1. An unusable field does not stop its neighbours: beside the
// status "Sold", title and hammer are still read.
TEST(Lot, ReadsEachKeyLeniently)
{
    struct Case {
        const char* stored;
        std::function<bool(const Lot&)> holds;
        bool lossy;
    };
    // Amount texts may use either decimal mark: "12,5" is 12.5 and "1.234,56" is 1234.56. Brackets
    // make a negative, so "(4)" is -4. That text has a bracket followed by a quote, which would
    // end a raw string without a delimiter, hence the j.
    const Case cases[] = {
        {R"({"quantity": 0})", [](const Lot& l) { return l.quantity == 1; }, false},
        {R"({"quantity": -3})", [](const Lot& l) { return l.quantity == 1; }, false},
        {R"({"quantity": 3})", [](const Lot& l) { return l.quantity == 3; }, false},
        {R"({"quantity": "3"})", [](const Lot& l) { return l.quantity == 1; }, true},
        {R"({"quantity": 2.5})", [](const Lot& l) { return l.quantity == 1; }, true},
        {R"({"hammer": "12.50"})", [](const Lot& l) { return l.hammer && l.hammer->toPlain() == "12.50"; }, false},
        {R"({"hammer": true})", [](const Lot& l) { return !l.hammer; }, true},
        {R"({"hammer": "soon"})", [](const Lot& l) { return !l.hammer; }, true},
        {R"({"hammer": 1e200})", [](const Lot& l) { return !l.hammer; }, true}, // beyond the decimal's exponent
        {R"({"commissionOverride": "12,5"})", [](const Lot& l) { return l.commissionOverride == d("12.5"); }, false},
        {R"({"reserve": "1.234,56"})", [](const Lot& l) { return l.reserve == d("1234.56"); }, false},
        {R"({"shippingCharge": null})", [](const Lot& l) { return l.shippingCharge == Decimal(0); }, false},
        {R"j({"otherCharge": "(4)"})j", [](const Lot& l) { return l.otherCharge == d("-4"); }, false},
        {R"({"status": "Sold", "title": "Vase", "hammer": 5})",
         [](const Lot& l) { return l.status == LotStatus::pending && l.title == "Vase" && l.hammer == d("5"); }, true},
        {R"({"status": "boughtBack", "unsoldAction": "disposed"})",
         [](const Lot& l) { return l.status == LotStatus::boughtBack && l.unsoldAction == UnsoldAction::disposed; },
         false},
        {R"({"created": 1000.5})", [](const Lot& l) { return l.modified == Instant{1000.5}; }, false},
        {R"({"created": 1000.5, "modified": "later"})", [](const Lot& l) { return l.modified == Instant{1000.5}; },
         true},
        {R"({"dimensionUnit": "", "weightUnit": 3})",
         [](const Lot& l) { return l.dimensionUnit.isEmpty() && l.weightUnit == "lb"; }, true},
        {R"({"saleID": "no id", "title": 7})", [](const Lot& l) { return !l.saleID && l.title.isEmpty(); }, true},
        {R"({"photos": "none"})", [](const Lot& l) { return l.photos.isEmpty(); }, true},
        {R"({"receivedDate": 86400, "unknown": 1})", [](const Lot& l) { return l.receivedDate == Instant{86400}; },
         false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a loss noted in one cannot pass into the next.
        ReadReport report;
        const Lot lot = Stored::decoded<Lot>(json(c.stored), &report);
        EXPECT_TRUE(c.holds(lot)) << c.stored;
        EXPECT_EQ(report.lossy, c.lossy) << c.stored;
    }
}

TEST(Lot, PhotosSkipOnlyTheElementsThatNameNoPhoto)
{
    // Six elements, two of them ids. The others are a text that is no id, a number, null and an
    // object. The ids must keep their order, with no gaps left for what was skipped.
    const std::string stored = std::string(R"({"photos": [")") + photoText + R"(", "nonsense", 5, null, ")"
                               + photoLowerText + R"(", {}]})";
    ReadReport report;
    const Lot lot = Stored::decoded<Lot>(json(stored), &report);
    // The outer parentheses are needed: the preprocessor would take the comma between the braces
    // for one between macro arguments.
    EXPECT_EQ(lot.photos, (QList<QUuid>{uuid(photoText), uuid(photoLowerText)}));
    EXPECT_TRUE(report.lossy);
}

TEST(Lot, UuidsAreWrittenUpperCaseAndReadInEitherCase)
{
    // A QUuid holds the number and not the case of its letters, so the upper case expected below
    // has to come from the writing.
    Lot lot;
    lot.id = uuid(photoLowerText);
    lot.photos = {uuid(photoLowerText)};
    const Json::Value stored = Stored::encoded(lot);
    EXPECT_EQ(stored.find("id")->text(), "6A11A7E0-0000-4000-8000-00000000A0FF");
    EXPECT_EQ(stored.find("photos")->items().at(0).text(), "6A11A7E0-0000-4000-8000-00000000A0FF");

    for (const char* text : {"6a11a7e0-0000-4000-8000-00000000a0ff", "6A11A7E0-0000-4000-8000-00000000A0FF",
                             "6a11A7e0-0000-4000-8000-00000000A0fF"}) {
        const Lot read = Stored::decoded<Lot>(json(std::string(R"({"id": ")") + text + R"("})"));
        EXPECT_EQ(read.id, lot.id) << text;
    }
    // Stricter than QUuid's own parsing of text, which takes braces. Braces, missing hyphens, a G
    // among the digits and an empty text each give a fresh id, not a null one, and count as a
    // loss.
    for (const char* text : {"{6A11A7E0-0000-4000-8000-00000000A0FF}", "6A11A7E000004000800000000000A0FF",
                             "6A11A7E0-0000-4000-8000-00000000A0FG", ""}) {
        ReadReport report;
        const Lot read = Stored::decoded<Lot>(json(std::string(R"({"id": ")") + text + R"("})"), &report);
        EXPECT_NE(read.id, lot.id) << text;
        EXPECT_FALSE(read.id.isNull()) << text;
        EXPECT_TRUE(report.lossy) << text;
    }
}

TEST(Records, WrittenFormsHaveTheirKeys)
{
    // Records built by default leave their optional fields empty, and an empty optional is not
    // written. A payment on account has 7 keys and gains saleID as its eighth.
    Lot lot;
    Payment onAccount;
    Payment onSale;
    onSale.saleID = uuid(saleText);
    Consignor unsigned_;
    struct Case { const char* what; Json::Value stored; std::size_t keys; };
    // The 15 keys between a bare lot and a full one are those listed below as absent. A new
    // written field changes these counts, so they must be raised along with it.
    const Case cases[] = {
        {"bare lot", Stored::encoded(lot), 18},
        {"full lot", Stored::encoded(fullLot()), 33},
        {"payment on account", Stored::encoded(onAccount), 7},
        {"payment on a sale", Stored::encoded(onSale), 8},
        {"consignor without contract date", Stored::encoded(unsigned_), 10},
        {"signed consignor", Stored::encoded(fullConsignor()), 11},
        {"sale", Stored::encoded(Sale{}), 8},
        {"house profile", Stored::encoded(HouseProfile{}), 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyCount(c.stored), c.keys) << c.what;

    const Json::Value bare = Stored::encoded(lot);
    for (const char* key : {"saleID", "consignorID", "lowEstimate", "highEstimate", "startPrice", "reserve", "height",
                            "width", "depth", "weight", "hammer", "commissionOverride", "relistedTo", "relistedFrom",
                            "receivedDate"})
        EXPECT_EQ(bare.find(key), nullptr) << key;
    // Not everything empty is left out: a lot without photos writes an empty array, and a zero
    // charge writes 0.
    EXPECT_TRUE(bare.find("photos")->isArray());
    EXPECT_EQ(bare.find("status")->text(), "pending");
    EXPECT_EQ(bare.find("shippingCharge")->text(), "0");
}

TEST(Records, ReadBackWhatTheyWrite)
{
    const Lot lot = fullLot();
    Sale sale;
    sale.name = QStringLiteral("Spring");
    // An eighth of a second is exact in binary, so the moment can be compared for equality after
    // the round trip.
    sale.date = Instant{700000000.125};
    sale.venue = QStringLiteral("Hall");
    sale.premiumRate = d("22.50");
    sale.status = Sale::Status::settled;
    sale.notes = QStringLiteral("n");
    sale.created = Instant{1};
    Payment payment;
    payment.consignorID = uuid(consignorText);
    payment.saleID = uuid(saleText);
    payment.date = Instant{5};
    payment.amount = d("1234.56");
    payment.method = Payment::Method::bankTransfer;
    payment.reference = QStringLiteral("TX 7");
    payment.note = QStringLiteral("final");
    // Filled by position with seven strings, so a change in the order of the members would still
    // compile and put the texts in the wrong fields.
    const HouseProfile house{QStringLiteral("Harbour Rooms"), QStringLiteral("1 Quay"), QStringLiteral("555"),
                             QStringLiteral("a@b.c"), QStringLiteral("example.org"), QStringLiteral("Thanks"),
                             QStringLiteral("EUR")};

    ReadReport report;
    EXPECT_EQ(Stored::decoded<Lot>(throughText(Stored::encoded(lot)), &report), lot);
    const Consignor consignor = fullConsignor();
    EXPECT_EQ(Stored::decoded<Consignor>(throughText(Stored::encoded(consignor)), &report), consignor);
    EXPECT_EQ(Stored::decoded<Sale>(throughText(Stored::encoded(sale)), &report), sale);
    EXPECT_EQ(Stored::decoded<Payment>(throughText(Stored::encoded(payment)), &report), payment);
    EXPECT_EQ(Stored::decoded<HouseProfile>(throughText(Stored::encoded(house)), &report), house);
    EXPECT_FALSE(report.lossy);

    // amounts keep their own digits
    EXPECT_EQ(Stored::encoded(lot).find("hammer")->text(), "12.50");
    // Amounts are equal whatever their trailing zeros, so the round trip above would not show 8.00
    // turned into 8. The written text does.
    EXPECT_EQ(Stored::encoded(lot).find("shippingCharge")->text(), "8.00");
}

TEST(Lot, QuantityZeroIsWrittenAsIsAndReadAsOne)
{
    // Writing keeps the value as it stands and reading raises it to 1, so a quantity of 0 does not
    // come back from a round trip.
    Lot lot = Lot::made(Instant{10});
    lot.quantity = 0;
    const Json::Value stored = Stored::encoded(lot);
    EXPECT_EQ(stored.find("quantity")->text(), "0");
    EXPECT_EQ(Stored::decoded<Lot>(throughText(stored)).quantity, 1);
}

TEST(Lot, MadeAtAMomentCreatedAndModifiedThen)
{
    // A moment other than zero, so that it cannot be mistaken for the reference moment. Units and
    // unsold action must agree with what EmptyObjectReadsEveryDefault expects, so a lot made and a
    // lot read without keys start alike.
    const Lot lot = Lot::made(Instant{42.5});
    EXPECT_EQ(lot.created, Instant{42.5});
    EXPECT_EQ(lot.modified, Instant{42.5});
    EXPECT_EQ(lot.dimensionUnit, QStringLiteral("in"));
    EXPECT_EQ(lot.weightUnit, QStringLiteral("lb"));
    EXPECT_EQ(lot.unsoldAction, UnsoldAction::undecided);
}

// Equal records must have equal hashes, or a hash set would hold both. The reverse is not asked
// for: unequal records are told apart by == alone, since different values may share a hash.
TEST(Records, EqualityAndHashGoFieldByField)
{
    const Lot lot = fullLot();
    Lot later = lot;
    later.modified = Instant{lot.modified.seconds + 1};
    EXPECT_NE(lot, later); // differing only in modified

    // Amounts are equal by value and not by digits: 8.00 and 8, 12.50 and 12.5, 28.5 and 28.50.
    // The hash has to treat such a pair as one number too.
    Lot sameValue = lot;
    sameValue.shippingCharge = d("8");
    sameValue.hammer = d("12.5");
    sameValue.height = d("28.50");
    EXPECT_EQ(lot, sameValue);
    EXPECT_EQ(lot.hash(), sameValue.hash());

    Lot otherPhotos = lot;
    // The order of the photos counts: the same two ids swapped make a different lot.
    std::swap(otherPhotos.photos[0], otherPhotos.photos[1]);
    EXPECT_NE(lot, otherPhotos);

    Lot noHammer = lot;
    noHammer.hammer.reset();
    EXPECT_NE(lot, noHammer);

    Payment payment;
    payment.consignorID = uuid(consignorText);
    payment.amount = d("2.5");
    // Copied and not built anew, so the ids are the same and the digits of the amount are the sole
    // difference.
    Payment payment2 = payment;
    payment2.amount = d("2.50");
    EXPECT_EQ(payment, payment2);
    EXPECT_EQ(payment.hash(), payment2.hash());

    Consignor c = fullConsignor();
    Consignor c2 = c;
    // The rate lies two levels down, in the commission of the terms, so equality and hash must
    // both follow the value rule through nested records.
    c2.terms.commission.rate = d("17.50");
    EXPECT_EQ(c, c2);
    EXPECT_EQ(c.hash(), c2.hash());
    c2.terms.notes += u'.';
    EXPECT_NE(c, c2);

    Sale s;
    s.premiumRate = d("20");
    Sale s2 = s;
    s2.premiumRate = d("20.000");
    EXPECT_EQ(s.hash(), s2.hash());
}

TEST(Records, CopiesAreIndependent)
{
    // QString and QList share their data between copies until one is written to. The append and
    // the added mark must therefore detach the copy and leave the original with its two photos.
    const Lot lot = fullLot();
    Lot copy = lot;
    copy.photos.append(uuid(saleText));
    copy.title += u'!';
    EXPECT_EQ(lot.photos.size(), 2);
    EXPECT_EQ(lot.title, QStringLiteral("Mahogany side table"));
}

TEST(Sale, CreatedDefaultsToTheSaleDate)
{
    struct Case { const char* stored; double date; double created; };
    // created falls back to the date as read, so with neither stored both are 0. A text that is no
    // moment is treated like a missing one: beside "yesterday", created becomes 86400, the date.
    const Case cases[] = {
        {R"({"date": 86400})", 86400, 86400},
        {R"({})", 0, 0},
        {R"({"date": 86400, "created": 5})", 86400, 5},
        {R"({"date": 86400, "created": "yesterday"})", 86400, 86400},
    };
    for (const Case& c : cases) {
        const Sale sale = Stored::decoded<Sale>(json(c.stored));
        EXPECT_EQ(sale.date, Instant{c.date}) << c.stored;
        EXPECT_EQ(sale.created, Instant{c.created}) << c.stored;
    }
    const Sale sale = Stored::decoded<Sale>(json(R"({"premiumRate": "17,5", "status": "live"})"));
    EXPECT_EQ(sale.premiumRate, d("17.5"));
    EXPECT_EQ(sale.status, Sale::Status::live);
    // A rate that is no number reads as 0, and the status in the wrong case beside it does not
    // make the read fail.
    EXPECT_EQ(Stored::decoded<Sale>(json(R"({"premiumRate": "x", "status": "Live"})")).premiumRate, Decimal(0));
}

TEST(Consignor, MissingOrBrokenTermsReadAsTheStandardTerms)
{
    // Missing, null or no object: in each case the whole of the standard terms stands in.
    for (const char* stored : {R"({})", R"({"terms": null})", R"({"terms": 5})", R"({"terms": []})",
                               R"({"terms": "standard"})"}) {
        const Consignor c = Stored::decoded<Consignor>(json(stored));
        EXPECT_EQ(c.terms, ContractTerms::standard()) << stored;
    }
    // Terms that are there read with their own partial defaults, not the standard ones.
    const Consignor partial = Stored::decoded<Consignor>(json(R"({"terms": {"notes": "x"}})"));
    EXPECT_EQ(partial.terms.commission.minimumPerLot, Decimal(0));
    EXPECT_EQ(partial.terms.passedFee, FeeAmount::zero());
    EXPECT_EQ(partial.terms.notes, QStringLiteral("x"));

    ReadReport deep;
    // The second tier has a text where a number belongs and is dropped, while the first is kept.
    // The loss lies three levels down and still has to reach the report of the outermost read.
    const Consignor tiered =
        Stored::decoded<Consignor>(json(R"({"terms": {"commission": {"tiers": [{"from": 0, "rate": 5}, {"from": "x"}]}}})"), &deep);
    EXPECT_EQ(tiered.terms.commission.tiers.size(), 1);
    EXPECT_TRUE(deep.lossy); // noted at any depth

    ReadReport report;
    // contractDate holds text where a number of seconds is wanted, so it stays empty while code
    // and created are read as stored.
    const Consignor c = Stored::decoded<Consignor>(json(R"({"code": "C-9", "contractDate": "2020", "created": 7})"), &report);
    EXPECT_EQ(c.code, QStringLiteral("C-9"));
    EXPECT_FALSE(c.contractDate);
    EXPECT_EQ(c.created, Instant{7});
    EXPECT_TRUE(report.lossy);
}

TEST(Payment, DefaultsToARandomConsignorAndOnAccount)
{
    // A payment that names no consignor gets a random id in its place, drawn apart from its own id
    // and anew at each read. It is thus not null, and matches an existing consignor only by
    // chance.
    const Payment p = Stored::decoded<Payment>(json("{}"));
    EXPECT_FALSE(p.consignorID.isNull());
    EXPECT_NE(p.consignorID, Stored::decoded<Payment>(json("{}")).consignorID);
    EXPECT_NE(p.consignorID, p.id);
    EXPECT_FALSE(p.saleID);
    EXPECT_EQ(p.amount, Decimal(0));
    EXPECT_EQ(p.method, Payment::Method::check);
    EXPECT_EQ(p.date, Instant::reference());
    EXPECT_TRUE(p.reference.isEmpty());

    // The currency sign goes, and the comma separates thousands here, as a decimal point follows.
    // In "12,5", read by ReadsEachKeyLeniently, the comma is the decimal mark.
    const Payment read = Stored::decoded<Payment>(json(R"({"amount": "$1,250.00", "method": "cash"})"));
    EXPECT_EQ(read.amount, d("1250"));
    EXPECT_EQ(read.method, Payment::Method::cash);
}

TEST(HouseProfile, CurrencyDefaultsToUsdButAnEmptyCodeStays)
{
    struct Case { const char* stored; const char* currency; };
    // USD stands in for a code that is missing, null or of the wrong type. An empty text is of the
    // right type and is kept, so the reader must not choose the default by testing for emptiness.
    const Case cases[] = {
        {R"({})", "USD"},
        {R"({"currencyCode": ""})", ""},
        {R"({"currencyCode": "EUR"})", "EUR"},
        {R"({"currencyCode": 978})", "USD"},
        {R"({"currencyCode": null})", "USD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stored::decoded<HouseProfile>(json(c.stored)).currencyCode, QString::fromUtf8(c.currency)) << c.stored;
}

TEST(Records, ValuesThatAreNoObjectAreNoRecord)
{
    // Leniency ends at the record itself. An array, null, number, text or boolean has no keys to
    // look up, and throws where an empty object would give a record of defaults.
    for (const char* stored : {"[]", "null", "5", "\"lot\"", "true"}) {
        const Json::Value value = json(stored);
        EXPECT_THROW(Stored::decoded<Lot>(value), Json::DecodeError) << stored;
        EXPECT_THROW(Stored::decoded<Consignor>(value), Json::DecodeError) << stored;
        EXPECT_THROW(Stored::decoded<Sale>(value), Json::DecodeError) << stored;
        EXPECT_THROW(Stored::decoded<Payment>(value), Json::DecodeError) << stored;
        EXPECT_THROW(Stored::decoded<HouseProfile>(value), Json::DecodeError) << stored;
    }
}

TEST(Records, CasesInDeclarationOrderByExactName)
{
    // std::array takes its length from the list, and arrays of different lengths do not compare. A
    // case added to an enum therefore stops this from compiling until it is named here, in its
    // place.
    EXPECT_EQ(allCases<LotStatus>(), (std::array{LotStatus::pending, LotStatus::sold, LotStatus::passed,
                                                 LotStatus::boughtBack, LotStatus::withdrawn}));
    EXPECT_EQ(allCases<UnsoldAction>(), (std::array{UnsoldAction::undecided, UnsoldAction::relisted,
                                                    UnsoldAction::returnedToConsignor, UnsoldAction::disposed}));
    EXPECT_EQ(allCases<Sale::Status>(), (std::array{Sale::Status::cataloging, Sale::Status::live,
                                                    Sale::Status::closed, Sale::Status::settled}));
    EXPECT_EQ(allCases<Payment::Method>(), (std::array{Payment::Method::check, Payment::Method::cash,
                                                       Payment::Method::bankTransfer, Payment::Method::other}));
    // A name is the enumerator's exact spelling, the same as in the JSON of the tests above, so a
    // renamed enumerator would no longer read what was stored before. A name that fits no case
    // gives nullopt; turning that into a default such as pending is left to the reading of the
    // record.
    EXPECT_EQ(caseName(LotStatus::boughtBack), "boughtBack");
    EXPECT_EQ(caseNamed<LotStatus>("boughtBack"), LotStatus::boughtBack);
    EXPECT_EQ(caseNamed<LotStatus>("BoughtBack"), std::nullopt);
    EXPECT_EQ(caseNamed<Payment::Method>("bank transfer"), std::nullopt);
    EXPECT_EQ(caseNamed<UnsoldAction>("returnedToConsignor"), UnsoldAction::returnedToConsignor);
}

} // namespace
