/*
 * Checks the edits a Library makes to its lots, sales, consignors and payments, and the links and
 * stamps those edits must keep right. Most tests build a small library through addSale and addLot,
 * keep a copy of it, make an edit at a fixed instant and compare the two. The copy shares its
 * records with the library, so equal addresses show that a record was not replaced, which says
 * more than equal contents. Lots start with an early stamp, so a later one on a lot shows that an
 * edit stamped it. The last two tests work on a generated library, where ids can repeat.
 */
#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/Library.h"
#include "QuillmarshKit/ledger/LotNumbers.h"
#include "testsupport/LibraryGenerator.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Sorting by lot number takes a locale. Fixing one here keeps the expected orders the same
// whatever the machine's own settings are.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// The two instants must differ, or a lot that was stamped could not be told from one left alone.
const Instant earlier{1000};
const Instant now{2000};

// Relies on a default-made Sale having an id of its own: tests add several sales with the same
// name and tell them apart by the returned id alone.
QUuid addSale(Library& library)
{
    Sale sale;
    sale.name = QStringLiteral("Sale");
    library.sales.append(sale);
    return sale.id;
}

// The setUp callback runs after the number and title are set and before the lot is appended. It
// can therefore override any field, and the lot enters the library finished, still stamped
// `earlier`, without going through one of the edits under test.
QUuid addLot(Library& library, std::optional<QUuid> saleID, const QString& number,
             const std::function<void(Lot&)>& setUp = {})
{
    Lot lot = Lot::made(earlier);
    lot.saleID = saleID;
    lot.lotNumber = number;
    lot.title = QStringLiteral("Lot ") + number;
    // The default setUp is an empty std::function, and calling one of those throws.
    if (setUp)
        setUp(lot);
    library.lots.append(lot);
    return lot.id;
}

// Gives the numbers in the order of the ids, not in storage order. Each id must be in the library,
// because the looked-up pointer is dereferenced unchecked and is null for an unknown id.
QStringList numbersOf(const Library& library, const QList<QUuid>& ids)
{
    QStringList numbers;
    for (const QUuid& id : ids)
        numbers.append(library.lot(id)->lotNumber);
    return numbers;
}

// Whether an update counts as a change is decided by comparing the lot before and after the
// callback, with the id and the stamp left out of it. A callback can write to both, but the id is
// put back and the stamp is the update's to set.
TEST(LibraryEdits, UpdateLotStoresAndStampsOnlyARealChange)
{
    struct Case
    {
        const char* name;
        std::function<void(Lot&)> edit;
        bool changed;
    };
    // The last case mixes an id change with a real one: the new hammer is stored and stamped,
    // while the id still comes out as it was.
    const std::vector<Case> cases = {
        {"nothing", [](Lot&) {}, false},
        {"same title again", [](Lot& lot) { lot.title = QStringLiteral("Lot 1"); }, false},
        {"id only", [](Lot& lot) { lot.id = QUuid::createUuid(); }, false},
        {"modified only", [](Lot& lot) { lot.modified = Instant{5}; }, false},
        {"title", [](Lot& lot) { lot.title = QStringLiteral("Clock"); }, true},
        {"id and hammer", [](Lot& lot) { lot.id = QUuid::createUuid(); lot.hammer = Decimal(5); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library library;
        const QUuid id = addLot(library, std::nullopt, QStringLiteral("1"));
        // Taken after the lot is added, so both libraries hold the same record and the address
        // checks below mean something.
        const Library before = library;

        EXPECT_EQ(library.updateLot(id, now, c.edit), c.changed);

        const Lot& stored = library.lots[0];
        EXPECT_EQ(stored.id, id);
        if (c.changed) {
            EXPECT_EQ(stored.modified, now);
            // A real change puts a new record in place, so the copy taken before keeps the old lot
            // untouched.
            EXPECT_NE(&stored, &before.lots[0]);
        } else {
            EXPECT_EQ(&stored, &before.lots[0]); // still the shared record, stamp included
        }
    }
}

// Consignors and sales follow the same rule as lots, but these two updates take no instant. The
// refused calls all come first, so a single pair of address checks covers the four of them.
TEST(LibraryEdits, UpdateConsignorAndSale)
{
    Library library;
    Consignor consignor;
    consignor.name = QStringLiteral("Ada");
    library.consignors.append(consignor);
    const QUuid saleID = addSale(library);
    const QUuid unknown = QUuid::createUuid();
    const Library before = library;

    // An unknown id returns false, the same answer as an edit that changes nothing, so the caller
    // can't tell the two apart from the result.
    EXPECT_FALSE(library.updateConsignor(unknown, [](Consignor& c) { c.name = QStringLiteral("X"); }));
    EXPECT_FALSE(library.updateSale(unknown, [](Sale& s) { s.name = QStringLiteral("X"); }));
    EXPECT_FALSE(library.updateConsignor(consignor.id, [](Consignor& c) { c.id = QUuid::createUuid(); }));
    EXPECT_FALSE(library.updateSale(saleID, [](Sale& s) { s.name = QStringLiteral("Sale"); }));
    EXPECT_EQ(&library.consignors[0], &before.consignors[0]);
    EXPECT_EQ(&library.sales[0], &before.sales[0]);

    // The callback's new id is dropped while its new name is kept, and the call still reports a
    // change.
    EXPECT_TRUE(library.updateConsignor(consignor.id, [](Consignor& c) {
        c.id = QUuid::createUuid();
        c.name = QStringLiteral("Ada Byron");
    }));
    EXPECT_TRUE(library.updateSale(saleID, [](Sale& s) { s.venue = QStringLiteral("Hall"); }));
    EXPECT_EQ(library.consignors[0].id, consignor.id);
    EXPECT_EQ(library.consignors[0].name, QStringLiteral("Ada Byron"));
    EXPECT_EQ(library.sales[0].id, saleID);
    EXPECT_EQ(library.sales[0].venue, QStringLiteral("Hall"));
}

// The new lot's number comes from the highest leading number among the lots of its own sale, plus
// one. A lot made for Intake gets no number at all.
TEST(LibraryEdits, NewLotNumbersAfterTheSaleAndTakesDefaults)
{
    struct Case
    {
        const char* name;
        QStringList numbers; // already in the sale
        bool inSale;
        QString expected;
    };
    // For 1, 2 and 27A the highest leading number is 27, its letter ignored, so the next is 28.
    // "A" and the empty number have no leading number to count, so numbering starts at 1.
    const std::vector<Case> cases = {
        {"empty sale", {}, true, "1"},
        {"after the highest leading number", {"1", "2", "27A"}, true, "28"},
        {"unnumbered lots only", {"A", ""}, true, "1"},
        {"intake", {"5"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library library;
        const QUuid saleID = addSale(library);
        const QUuid otherSale = addSale(library);
        addLot(library, otherSale, QStringLiteral("90")); // another sale's numbers never count
        for (const QString& number : c.numbers)
            addLot(library, saleID, number);
        const QUuid consignorID = QUuid::createUuid();
        // The explicit std::optional gives the two branches a common type; a plain QUuid and
        // std::nullopt have none.
        const std::optional<QUuid> target = c.inSale ? std::optional(saleID) : std::nullopt;

        const Lot lot = library.newLot(target, consignorID, now);

        EXPECT_EQ(lot.lotNumber, c.expected);
        EXPECT_EQ(library.lots.back(), lot);
        // Lot::made draws a fresh id, so the id is copied over before comparing. Comparing whole
        // lots also catches a field that newLot sets without being expected to.
        Lot expected = Lot::made(now);
        expected.id = lot.id;
        expected.saleID = target;
        expected.consignorID = consignorID;
        expected.lotNumber = c.expected;
        expected.receivedDate = now;
        EXPECT_EQ(lot, expected);
    }
}

// The new number is the base's number with a letter behind it. The search starts after the base's
// own letter, or at A if it has none, and passes over letters already used in the same sale.
TEST(LibraryEdits, InsertLotTakesTheNextFreeLetterInItsSale)
{
    struct Case
    {
        QStringList numbers;
        int base;
        QString expected;
    };
    // From 27 with 27A taken, the next free letter is B. In the fourth case the base is 27B, so
    // the result is 27C. "Lot 027" is reduced to 27, without its text and leading zero. "A" holds
    // no number to put a letter behind, so it gets the suffix -2 instead.
    const std::vector<Case> cases = {
        {{"27"}, 0, "27A"},
        {{"27", "27A"}, 0, "27B"},
        {{"27", "27A"}, 1, "27B"},
        {{"27", "27B", "27A"}, 1, "27C"}, // never a letter before the base's own
        {{"Lot 027", "28"}, 0, "27A"},
        {{"A"}, 0, "A-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers.join(u',').toStdString());
        Library library;
        const QUuid saleID = addSale(library);
        const QUuid consignorID = QUuid::createUuid();
        // Another sale's lettered numbers are not taken here.
        addLot(library, addSale(library), QStringLiteral("27A"));
        // Kept in the order of c.numbers, so that c.base can serve as an index into both.
        QList<QUuid> ids;
        for (const QString& number : c.numbers)
            ids.append(addLot(library, saleID, number, [&](Lot& lot) {
                lot.consignorID = consignorID;
                // Set on every lot of the sale only to show that the inserted one does not inherit
                // it, unlike the consignor.
                lot.reserve = Decimal(50);
            }));

        const std::optional<Lot> lot = library.insertLot(ids[c.base], now);

        // Has to be an ASSERT, because the lines after it dereference the optional.
        ASSERT_TRUE(lot);
        EXPECT_EQ(lot->lotNumber, c.expected);
        EXPECT_EQ(lot->saleID, saleID);
        EXPECT_EQ(lot->consignorID, consignorID);
        EXPECT_FALSE(lot->reserve); // nothing else comes from the base
        EXPECT_TRUE(lot->title.isEmpty());
        EXPECT_EQ(lot->created, now);
        EXPECT_EQ(lot->modified, now);
        EXPECT_EQ(library.lots.back(), *lot);
    }
}

// A lot in Intake has no sale to number within, so it can't be a base. Comparing whole libraries
// shows that a refusal appends nothing and stamps nothing.
TEST(LibraryEdits, InsertLotRefusesIntakeAndUnknownLots)
{
    Library library;
    const QUuid inIntake = addLot(library, std::nullopt, QString());
    const Library before = library;
    EXPECT_FALSE(library.insertLot(inIntake, now));
    EXPECT_FALSE(library.insertLot(QUuid::createUuid(), now));
    EXPECT_EQ(library, before);
}

// Without an id list, numbers are dealt out in lot-number order, here 27, 27A, 100, while the
// expected lists follow storage order, 100, 27A, 27. With start 1 and step 10, lot 27 gets 1, 27A
// gets 11 and 100 gets 21, which reads 21, 11, 1 in the table.
TEST(LibraryEdits, RenumberTheSaleInLotNumberOrder)
{
    struct Case
    {
        const char* name;
        long long start;
        long long step;
        QString prefix;
        QStringList expected; // for the lots numbered 100, 27A, 27 as stored
    };
    // A step below 1 is raised to 1, so starting at 5 gives 5, 6, 7. A step of 0 taken literally
    // would give all three lots the same number.
    const std::vector<Case> cases = {
        {"prefix and step", 1, 10, "A-", {"A-21", "A-11", "A-1"}},
        {"no prefix", 1, 10, "", {"21", "11", "1"}},
        {"step 0 counts as 1", 5, 0, "", {"7", "6", "5"}},
        {"negative step counts as 1", 5, -3, "", {"7", "6", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library library;
        const QUuid saleID = addSale(library);
        const QList<QUuid> ids = {addLot(library, saleID, QStringLiteral("100")),
                                  addLot(library, saleID, QStringLiteral("27A")),
                                  addLot(library, saleID, QStringLiteral("27"))};
        const QUuid elsewhere = addLot(library, addSale(library), QStringLiteral("3"));
        const Library before = library;

        library.renumber(saleID, std::nullopt, c.start, c.step, c.prefix, now, english);

        EXPECT_EQ(numbersOf(library, ids), c.expected);
        for (qsizetype i = 0; i < 3; ++i)
            EXPECT_EQ(library.lots[i].modified, now);
        // The lot of the other sale was stored fourth, hence index 3; the same address means that
        // renumbering never replaced it.
        EXPECT_EQ(library.lot(elsewhere), &before.lots[3]);
    }
}

// Numbering from 1 gives the first lot the number it already has, so its record is left in place
// and not stamped. The second goes from 5 to 2 and is stamped.
TEST(LibraryEdits, RenumberKeepsTheStampOfALotThatAlreadyHasItsNumber)
{
    Library library;
    const QUuid saleID = addSale(library);
    addLot(library, saleID, QStringLiteral("1"));
    addLot(library, saleID, QStringLiteral("5"));
    const Library before = library;

    library.renumber(saleID, std::nullopt, 1, 1, QString(), now, english);

    EXPECT_EQ(&library.lots[0], &before.lots[0]);
    EXPECT_EQ(library.lots[1].lotNumber, QStringLiteral("2"));
    EXPECT_EQ(library.lots[1].modified, now);
}

// With an id list, the list alone decides which lots are numbered and in what order. Starting at
// 10 with step 5, b gets 10, the unknown id takes 15, a gets 20 and the Intake lot gets 25. A lot
// left off the list keeps its number even though it is in the same sale.
TEST(LibraryEdits, RenumberWithAnIdListFollowsTheList)
{
    Library library;
    const QUuid saleID = addSale(library);
    const QUuid a = addLot(library, saleID, QStringLiteral("1"));
    const QUuid b = addLot(library, saleID, QStringLiteral("2"));
    const QUuid inIntake = addLot(library, std::nullopt, QString());
    const QUuid untouched = addLot(library, saleID, QStringLiteral("3"));

    // The sale id is not consulted, and an unknown id still uses up its number.
    library.renumber(QUuid::createUuid(), QList<QUuid>{b, QUuid::createUuid(), a, inIntake}, 10, 5, QString(), now, english);

    EXPECT_EQ(numbersOf(library, {b, a, inIntake, untouched}), (QStringList{"10", "20", "25", "3"}));
}

// The target holds 12 and 3A, so its highest number is 12 and the moved lots get 13, 14 and 15 in
// list order. The unknown id between z and x uses up no number here, unlike in a renumbering by
// list.
TEST(LibraryEdits, MoveLotsNumbersAfterTheTargetsHighestInListOrder)
{
    Library library;
    const QUuid from = addSale(library);
    const QUuid target = addSale(library);
    addLot(library, target, QStringLiteral("12"));
    addLot(library, target, QStringLiteral("3A"));
    const auto sold = [](Lot& lot) {
        lot.status = LotStatus::sold;
        lot.hammer = Decimal(80);
    };
    const QUuid x = addLot(library, from, QStringLiteral("1"), sold);
    // Comes from Intake with no sale and no number, and is numbered like the lots that come from a
    // sale.
    const QUuid y = addLot(library, std::nullopt, QString());
    const QUuid z = addLot(library, from, QStringLiteral("40"));

    library.moveLots({z, QUuid::createUuid(), x, y}, target, now);

    EXPECT_EQ(numbersOf(library, {z, x, y}), (QStringList{"13", "14", "15"}));
    for (const QUuid& id : {x, y, z}) {
        EXPECT_EQ(library.lot(id)->saleID, target);
        EXPECT_EQ(library.lot(id)->modified, now);
    }
    EXPECT_EQ(library.lot(x)->status, LotStatus::sold); // results travel with the lot
    EXPECT_EQ(library.lot(x)->hammer, Decimal(80));

    // Moving to Intake clears the sale and the number together, since a number has meaning only
    // within a sale. The status and hammer stay, which differs from what deleting the sale does.
    library.moveLots({x}, std::nullopt, Instant{3000});
    EXPECT_FALSE(library.lot(x)->saleID);
    EXPECT_EQ(library.lot(x)->lotNumber, QString());
    EXPECT_EQ(library.lot(x)->status, LotStatus::sold);
    EXPECT_EQ(library.lot(x)->hammer, Decimal(80));
    EXPECT_EQ(library.lot(x)->modified, Instant{3000});
}

// A moved lot's own number must not count towards the highest. For lot 3 the others are 1 and 2,
// so it gets 3 again and its record stays as it is. For lot 1 the others are 2 and 3, so it gets
// 4.
TEST(LibraryEdits, MoveLotsIntoTheirOwnSaleLeavesOutTheMovedLot)
{
    Library library;
    const QUuid saleID = addSale(library);
    const QUuid one = addLot(library, saleID, QStringLiteral("1"));
    addLot(library, saleID, QStringLiteral("2"));
    const QUuid three = addLot(library, saleID, QStringLiteral("3"));
    const Library before = library;

    // 3 is already next after the others; 1 then follows 3.
    library.moveLots({three, one}, saleID, now);

    EXPECT_EQ(&library.lots[2], &before.lots[2]);
    EXPECT_EQ(library.lot(one)->lotNumber, QStringLiteral("4"));
    EXPECT_EQ(library.lot(one)->modified, now);
}

// A relisting needs a lot that failed to sell and a sale other than its own. In each refused case
// the library must come out equal to the copy, with no lot added and no link set.
TEST(LibraryEdits, RelistOnlyLotsThatFailedToSellIntoAnotherSale)
{
    struct Case
    {
        const char* name;
        LotStatus status;
        std::optional<Decimal> hammer;
        std::optional<Decimal> reserve;
        bool ownSale;
        bool relisted;
    };
    // A sold lot counts as failed only when it has both a hammer and a reserve and the hammer is
    // the lower: 90 against 100 can be relisted, 100 against 100 can't. Without either of the two
    // prices there is nothing to compare, and the sale stands.
    const std::vector<Case> cases = {
        {"pending", LotStatus::pending, std::nullopt, std::nullopt, false, false},
        {"bought back", LotStatus::boughtBack, Decimal(40), std::nullopt, false, false},
        {"sold at its reserve", LotStatus::sold, Decimal(100), Decimal(100), false, false},
        {"sold without reserve", LotStatus::sold, Decimal(100), std::nullopt, false, false},
        {"sold without a price", LotStatus::sold, std::nullopt, std::nullopt, false, false},
        {"into its own sale", LotStatus::passed, std::nullopt, std::nullopt, true, false},
        {"passed", LotStatus::passed, std::nullopt, std::nullopt, false, true},
        {"withdrawn", LotStatus::withdrawn, std::nullopt, std::nullopt, false, true},
        {"sold under its reserve", LotStatus::sold, Decimal(90), Decimal(100), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Library library;
        const QUuid oldSale = addSale(library);
        const QUuid newSale = addSale(library);
        // Gives the new sale a highest number of 7, so a relisted lot has to come out as 8.
        addLot(library, newSale, QStringLiteral("7B"));
        const QUuid id = addLot(library, oldSale, QStringLiteral("3"), [&](Lot& lot) {
            lot.status = c.status;
            lot.hammer = c.hammer;
            lot.reserve = c.reserve;
        });
        const Library before = library;

        const std::optional<Lot> fresh = library.relist(id, c.ownSale ? oldSale : newSale, now);

        EXPECT_EQ(fresh.has_value(), c.relisted);
        if (!c.relisted)
            EXPECT_EQ(library, before);
        else
            EXPECT_EQ(fresh->lotNumber, QStringLiteral("8"));
    }
}

// The new lot is a copy with the outcome of the old sale removed. Every field that could wrongly
// be carried over or lost is given a value first, so that the whole-lot comparisons below can
// notice it.
TEST(LibraryEdits, RelistCopiesTheLotAndLinksBothWays)
{
    Library library;
    const QUuid oldSale = addSale(library);
    const QUuid newSale = addSale(library);
    const QUuid photo = QUuid::createUuid();
    const QUuid consignorID = QUuid::createUuid();
    const QUuid id = addLot(library, oldSale, QStringLiteral("3"), [&](Lot& lot) {
        lot.consignorID = consignorID;
        lot.status = LotStatus::passed;
        lot.hammer = Decimal(60);
        lot.reserve = Decimal(100);
        lot.photos = {photo};
        lot.shippingCharge = Decimal(12);
        lot.otherCharge = Decimal(3);
        lot.otherChargeLabel = QStringLiteral("Frame");
        lot.commissionOverride = Decimal(15);
        lot.receivedDate = Instant{500};
        lot.notes = QStringLiteral("Back room");
        // The copy must not keep this older link: relistedFrom names the lot it was directly made
        // from, not the start of the chain.
        lot.relistedFrom = QUuid::createUuid(); // itself a relisting
    });
    const Lot old = library.lots[0];

    const std::optional<Lot> fresh = library.relist(id, newSale, now);

    ASSERT_TRUE(fresh);
    // Starting from the old lot and listing only the differences means that everything unnamed
    // must be carried over, such as the reserve, photos, commission override, received date and
    // notes.
    Lot expected = old;
    expected.id = fresh->id;
    expected.saleID = newSale;
    expected.lotNumber = QStringLiteral("1");
    expected.status = LotStatus::pending;
    expected.hammer.reset();
    expected.relistedFrom = id;
    expected.shippingCharge = 0;
    expected.otherCharge = 0;
    expected.otherChargeLabel.clear();
    expected.created = now;
    expected.modified = now;
    EXPECT_NE(fresh->id, id);
    EXPECT_EQ(*fresh, expected);
    EXPECT_EQ(library.lots.back(), *fresh);

    // The old lot keeps its status, hammer and charges as a record of its sale; only the decision,
    // the forward link and the stamp change.
    Lot expectedOld = old;
    expectedOld.unsoldAction = UnsoldAction::relisted;
    expectedOld.relistedTo = fresh->id;
    expectedOld.modified = now;
    EXPECT_EQ(*library.lot(id), expectedOld);

    // Relisted again: a second new lot, and the old lot points at it.
    const QUuid thirdSale = addSale(library);
    // A lot already marked as relisted can be relisted again. The first copy stays in the library,
    // which makes three lots, but the old lot has room for one forward link and now holds the
    // newer.
    const std::optional<Lot> again = library.relist(id, thirdSale, Instant{3000});
    ASSERT_TRUE(again);
    EXPECT_EQ(library.lots.size(), 3);
    EXPECT_EQ(library.lot(id)->relistedTo, again->id);
    EXPECT_EQ(again->relistedFrom, id);
}

// Links are cleared in one direction only. When a new lot goes, the old lot loses relistedTo and
// its decision returns to undecided; when an old lot goes, relistedFrom on the new lot stays,
// although a lookup of it will find nothing.
TEST(LibraryEdits, DeleteLotsClearsLinksToThem)
{
    Library library;
    const QUuid oldSale = addSale(library);
    const QUuid newSale = addSale(library);
    const auto passed = [](Lot& lot) { lot.status = LotStatus::passed; };
    const QUuid first = addLot(library, oldSale, QStringLiteral("1"), passed);
    const QUuid second = addLot(library, oldSale, QStringLiteral("2"), passed);
    const QUuid keep = addLot(library, oldSale, QStringLiteral("3"));
    // Dereferences the result directly, which works because the lot has passed and newSale is not
    // its own sale.
    const QUuid firstNew = library.relist(first, newSale, now)->id;
    const QUuid secondNew = library.relist(second, newSale, now)->id;

    // Deleting a relisting's new lot: its old lot waits for a decision again.
    const QList<Lot> removed = library.deleteLots({firstNew, QUuid::createUuid()});
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].id, firstNew);
    EXPECT_FALSE(library.lot(first)->relistedTo);
    EXPECT_EQ(library.lot(first)->unsoldAction, UnsoldAction::undecided);
    EXPECT_EQ(library.lot(first)->modified, now); // not stamped again
    EXPECT_EQ(library.lot(second)->relistedTo, secondNew);

    // Deleting an old lot leaves the new lot's link as it was.
    const QList<Lot> alsoRemoved = library.deleteLots({keep, second});
    ASSERT_EQ(alsoRemoved.size(), 2);
    EXPECT_EQ(alsoRemoved[0].id, second); // former storage order
    EXPECT_EQ(alsoRemoved[1].id, keep);
    EXPECT_EQ(library.lot(secondNew)->relistedFrom, second);

    QList<QUuid> left;
    for (const Lot& lot : library.lots)
        left.append(lot.id);
    EXPECT_EQ(left, (QList<QUuid>{first, secondNew}));
}

// Deleting a sale deletes neither its lots nor its payments. The lots lose their sale, number,
// status and hammer, and the payments lose only the link to the sale, keeping their consignor.
TEST(LibraryEdits, DeleteSaleSendsItsLotsToIntakeAndItsPaymentsOnAccount)
{
    Library library;
    const QUuid saleID = addSale(library);
    const QUuid otherSale = addSale(library);
    const QUuid consignorID = QUuid::createUuid();
    const QUuid lotID = addLot(library, saleID, QStringLiteral("4"), [&](Lot& lot) {
        lot.consignorID = consignorID;
        lot.status = LotStatus::passed;
        lot.hammer = Decimal(30);
        lot.shippingCharge = Decimal(9);
        lot.unsoldAction = UnsoldAction::disposed;
    });
    addLot(library, otherSale, QStringLiteral("1"));
    Payment payment;
    payment.consignorID = consignorID;
    payment.saleID = saleID;
    library.payments.append(payment);
    Payment elsewhere = payment;
    // The copied payment needs an id of its own, as copying `payment` duplicated that too.
    elsewhere.id = QUuid::createUuid();
    elsewhere.saleID = otherSale;
    library.payments.append(elsewhere);
    const Library before = library;

    library.deleteSale(saleID);

    ASSERT_EQ(library.sales.size(), 1);
    EXPECT_EQ(library.sales[0].id, otherSale);
    // deleteSale takes no instant, so the expected lot keeps its old stamp although four of its
    // fields change.
    Lot expected = before.lots[0];
    expected.saleID.reset();
    expected.lotNumber.clear();
    expected.status = LotStatus::pending;
    expected.hammer.reset();
    EXPECT_EQ(*library.lot(lotID), expected); // consignor, fees, decision and stamp stay
    EXPECT_EQ(&library.lots[1], &before.lots[1]);
    EXPECT_FALSE(library.payments[0].saleID);
    EXPECT_EQ(library.payments[0].consignorID, consignorID);
    EXPECT_EQ(&library.payments[1], &before.payments[1]);
}

// Payments go with their consignor, while lots stay and merely lose the link, without a new stamp.
// Records that belong to the other consignor must come through unchanged.
TEST(LibraryEdits, DeleteConsignorRemovesPaymentsAndFreesLots)
{
    Library library;
    Consignor gone;
    Consignor stays;
    library.consignors = {gone, stays};
    const QUuid lotID = addLot(library, std::nullopt, QString(), [&](Lot& lot) { lot.consignorID = gone.id; });
    const QUuid otherLot = addLot(library, std::nullopt, QString(), [&](Lot& lot) { lot.consignorID = stays.id; });
    Payment paid;
    paid.consignorID = gone.id;
    Payment kept;
    kept.consignorID = stays.id;
    library.payments = {paid, kept};

    library.deleteConsignor(gone.id);

    EXPECT_EQ(library.consignors, RecordList<Consignor>{stays});
    EXPECT_FALSE(library.lot(lotID)->consignorID);
    EXPECT_EQ(library.lot(lotID)->modified, earlier);
    EXPECT_EQ(library.lot(otherLot)->consignorID, stays.id);
    EXPECT_EQ(library.payments, RecordList<Payment>{kept});
}

// Only the edited record is replaced; every other stays shared with the
// library from before, which keeps undo copies small and comparisons quick.
TEST(LibraryEdits, AnEditOfOneLotLeavesEveryOtherRecordShared)
{
    const Library generated = generateLibrary(GeneratorScale::tiny());
    // A lot in a sale whose id is its own.
    qsizetype target = 1;
    // Skips lots in Intake and lots whose id already occurs earlier. Lookup by id gives the first
    // match, so editing a repeated id would change some other lot than the one at `target`. The
    // loop has no end check and relies on the generated library holding a suitable lot.
    while (!generated.lots[target].saleID || generated.lot(generated.lots[target].id) != &generated.lots[target])
        ++target;
    const QUuid id = generated.lots[target].id;
    // Picks whichever of the first two sales the lot is not in, so that the move is a real one.
    const QUuid otherSale = generated.sales[0].id == generated.lots[target].saleID ? generated.sales[1].id
                                                                                   : generated.sales[0].id;

    struct Case
    {
        const char* name;
        std::function<void(Library&)> edit;
    };
    // Each edit must truly change the lot, since the checks below expect a different record
    // stamped `now`. The renumbering can pass an empty sale id because its id list decides which
    // lot is meant.
    const std::vector<Case> cases = {
        {"update", [&](Library& l) { l.updateLot(id, now, [](Lot& lot) { lot.title += u'!'; }); }},
        {"renumber one", [&](Library& l) { l.renumber({}, QList<QUuid>{id}, 9000, 1, QString(), now, english); }},
        {"move to another sale", [&](Library& l) { l.moveLots({id}, otherSale, now); }},
        {"move to intake", [&](Library& l) { l.moveLots({id}, std::nullopt, now); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A cheap copy that shares every record with `generated`, so each case starts from the
        // same state and can be compared by address.
        Library library = generated;
        c.edit(library);

        ASSERT_EQ(library.lots.size(), generated.lots.size());
        for (qsizetype i = 0; i < library.lots.size(); ++i)
            ASSERT_TRUE(i == target || &library.lots[i] == &generated.lots[i]) << i;
        EXPECT_NE(library.lots[target], generated.lots[target]);
        EXPECT_EQ(library.lots[target].modified, now);
        for (qsizetype i = 0; i < library.consignors.size(); ++i)
            ASSERT_EQ(&library.consignors[i], &generated.consignors[i]);
        for (qsizetype i = 0; i < library.sales.size(); ++i)
            ASSERT_EQ(&library.sales[i], &generated.sales[i]);
        for (qsizetype i = 0; i < library.payments.size(); ++i)
            ASSERT_EQ(&library.payments[i], &generated.payments[i]);
    }
}

// The batch edits find lots through an index and count numbers as they go;
// they must give what a plain lot-by-lot reading gives, duplicated ids and
// lots of removed sales included.
TEST(LibraryEdits, BatchEditsMatchALotByLotReading)
{
    const Library generated = generateLibrary(GeneratorScale::tiny());
    const QUuid saleID = generated.sales[2].id;
    // Must differ from saleID: lots are moved into this sale first, and the other one is
    // renumbered afterwards.
    const QUuid target = generated.sales[3].id;

    // First the target's highest lot, moved into the sale it is already in;
    // then every fifth lot, the one with a duplicated id among them.
    std::optional<qsizetype> highest;
    // Compares the parsed numbers, not the text, in which "9" would sort after "10". On a tie the
    // lot stored first is kept.
    for (qsizetype i = 0; i < generated.lots.size(); ++i)
        if (generated.lots[i].saleID == target
            && (!highest || LotNumbers::parse(generated.lots[i].lotNumber).number
                                > LotNumbers::parse(generated.lots[*highest].lotNumber).number))
            highest = i;
    ASSERT_TRUE(highest);
    QList<QUuid> moved = {generated.lots[*highest].id};
    for (qsizetype i = 0; i < generated.lots.size(); i += 5)
        moved.append(generated.lots[i].id);
    // The loop began at index 0, so moved[1] is the first lot's id. This confirms that the last
    // lot has the same id, and so that the list really contains a duplicated one.
    ASSERT_EQ(moved[1], generated.lots.back().id);
    // moved[3] is the id of the lot at index 10, after the highest lot and those at 0 and 5.
    moved.append(moved[3]); // the same lot twice
    moved.append(QUuid::createUuid());

    // Finds the first lot with an id by a plain scan, matching the rule that lookup takes the
    // first of several.
    const auto firstIndex = [](const Library& l, const QUuid& id) -> std::optional<qsizetype> {
        for (qsizetype i = 0; i < l.lots.size(); ++i)
            if (l.lots[i].id == id)
                return i;
        return std::nullopt;
    };

    Library expected = generated;
    // The reference reading: each id is handled against the library as the earlier ones left it,
    // so a number given out in one round counts in the next. For an unknown id `found` is empty,
    // no lot is left out of `others`, and the number worked out is discarded.
    for (const QUuid& id : moved) {
        const std::optional<qsizetype> found = firstIndex(expected, id);
        QStringList others;
        for (qsizetype i = 0; i < expected.lots.size(); ++i)
            if (expected.lots[i].saleID == target && i != found)
                others.append(expected.lots[i].lotNumber);
        const QString number = LotNumbers::next(others, 1);
        if (!found)
            continue;
        Lot lot = expected.lots[*found];
        lot.saleID = target;
        lot.lotNumber = number;
        // Compared before the stamp is set, as otherwise a lot that already had the right sale and
        // number would look changed.
        if (lot != expected.lots[*found]) {
            lot.modified = now;
            expected.lots.replace(*found, lot);
        }
    }
    Library library = generated;
    library.moveLots(moved, target, now);
    EXPECT_EQ(library, expected);

    // The ids are collected before any number changes, because the new numbers would alter the
    // order being read.
    QList<QUuid> inOrder;
    for (const Lot& lot : expected.lotsInSale(saleID, english))
        inOrder.append(lot.id);
    // Start 3, step 2 and prefix R give R3, R5, R7 and so on, one for each lot in the sale.
    const QStringList numbers = LotNumbers::sequence(inOrder.size(), 3, 2, QStringLiteral("R"));
    for (qsizetype k = 0; k < inOrder.size(); ++k) {
        const qsizetype i = *firstIndex(expected, inOrder[k]);
        Lot lot = expected.lots[i];
        lot.lotNumber = numbers[k];
        if (lot != expected.lots[i]) {
            // A third instant, so that a stamp from the renumbering can't be mistaken for one left
            // by the move.
            lot.modified = Instant{4000};
            expected.lots.replace(i, lot);
        }
    }
    library.renumber(saleID, std::nullopt, 3, 2, QStringLiteral("R"), Instant{4000}, english);
    EXPECT_EQ(library, expected);
}

} // namespace
