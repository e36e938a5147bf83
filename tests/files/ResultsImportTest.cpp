/*
 * Checks how a sheet of sale results becomes changes to lots. The steps run in order: guess the
 * columns from the first row, read the rows against a sale's lots into a plan of matches, problems
 * and missing lots, then apply that plan to a library. Planning only reports; applying looks the
 * lots up in the library again and returns how many changed. recordResult is the shorter path,
 * which sets one lot's result directly by its number.
 */
#include "QuillmarshKit/files/ResultsImport.h"

#include "QuillmarshKit/files/CSV.h"
#include "QuillmarshKit/ledger/Library.h"
#include "testsupport/KitTestSupport.h"

#include <gtest/gtest.h>

namespace {

using KitTest::d;
using KitTest::lotNumbers;

const QLocale english(QLocale::English, QLocale::UnitedStates);
// Lots are made with planned and changed with applied, so a lot that still shows 1000 was not
// touched. Repeat runs pass 9000 for the same reason.
const Instant planned{1000};
const Instant applied{5000};

// Null means no price at all, which is not the same as "0": recordResult keeps the two apart.
std::optional<Decimal> od(const char* text) { return text ? std::optional<Decimal>(d(text)) : std::nullopt; }

Lot lotIn(const QUuid& sale, const QString& number, LotStatus status = LotStatus::pending,
          std::optional<Decimal> hammer = std::nullopt)
{
    Lot lot = Lot::made(planned);
    lot.saleID = sale;
    lot.lotNumber = number;
    lot.status = status;
    lot.hammer = hammer;
    return lot;
}

// Text that cannot be decoded gives no rows, so a test has to check the count before it uses
// rows.front().
QList<QStringList> readFixture(const char* name)
{
    const std::optional<QString> text = CSV::decode(KitTest::testData(name));
    return text ? CSV::parse(*text) : QList<QStringList>();
}

TEST(ResultsMapping, GuessesColumnsFromTheFirstRow)
{
    using C = std::optional<int>;
    struct Case { QStringList header; C lot, hammer, status; bool hasHeader; bool usable; };
    const C none;
    // A mapping is usable when both the lot and the price column are known; status is optional.
    // One recognised word makes the whole row a header, so 27, 150, Sold leaves the lot column
    // unset. With no recognised word the row is data and the columns fall back to 0 and 1, even
    // when it is empty.
    const Case cases[] = {
        {{"Lot #", "Title", "Hammer Price", "Status"}, 0, 2, 3, true, true},
        {{"Item Number", "High Bid"}, 0, 1, none, true, true},
        {{"Lot Number", "Sold Price"}, 0, 1, none, true, true},
        {{"Lot No.", "Sold For ($)"}, 0, 1, none, true, true},            // price only by a partial word
        {{"Description", "LOT-NO", "Result", "Amount"}, 1, 3, 2, true, true},
        {{"Hammer Total", "Price"}, none, 1, none, true, false},          // an exact word beats an earlier partial one
        {{"Lotnr", "Hammer Result"}, 0, 1, 1, true, true},                // one column in two roles
        {{"Description", "Final Status"}, none, none, 1, true, false},
        {{"Lot"}, 0, none, none, true, false},
        {{"27", "150"}, 0, 1, none, false, true},                         // no header words: no header
        {{"27", "150", "Sold"}, none, 2, none, true, false},              // "sold" names a price column
        {{}, 0, 1, none, false, true},
    };
    for (const Case& c : cases) {
        const ResultsMapping m = ResultsMapping::guess(c.header);
        const std::string name = c.header.join(u'|').toStdString();
        EXPECT_EQ(m, (ResultsMapping{c.lot, c.hammer, c.status, c.hasHeader})) << name;
        EXPECT_EQ(m.isUsable(), c.usable) << name;
    }
    EXPECT_EQ(ResultsMapping::guess({"Lot", "Price"}).hash(), (ResultsMapping{0, 1, std::nullopt, true}).hash());
}

// Case and punctuation are ignored, so W/D reads as wd and 12.50 as nothing. What is left must
// match as a whole: "sold out" is unknown although it begins with sold. Empty and unknown are kept
// apart because an empty cell lets the price decide, while an unknown word makes the row a
// problem.
TEST(ResultsImport, ReadsResultWordsByTheirLetters)
{
    using W = ResultsImport::StatusWord;
    struct Case { const char16_t* cell; W expected; };
    const Case cases[] = {
        {u"Sold", W::known(LotStatus::sold)},
        {u"S", W::known(LotStatus::sold)},
        {u"Sold!", W::known(LotStatus::sold)},
        {u"WON", W::known(LotStatus::sold)},
        {u"No Sale", W::known(LotStatus::passed)},
        {u"Reserve not met", W::known(LotStatus::passed)},
        {u"no-bids", W::known(LotStatus::passed)},
        {u"W/D", W::known(LotStatus::withdrawn)},
        {u"Scratched", W::known(LotStatus::withdrawn)},
        {u"B.I.", W::known(LotStatus::boughtBack)},
        {u"Buy-In", W::known(LotStatus::boughtBack)},
        {u"Owner buy back", W::known(LotStatus::boughtBack)},
        {u"Pending", W::known(LotStatus::pending)},
        {u"", W::empty()},
        {u"12.50", W::empty()},
        {u" - / . ", W::empty()},
        {u"Verkauft", W::unknown()},
        {u"vendu\u00E9", W::unknown()},   // letters beyond A-Z still count
        {u"\u5DF2\u552E", W::unknown()},
        {u"sold out", W::unknown()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultsImport::statusWord(QStringView(c.cell)), c.expected) << QStringView(c.cell).toString().toStdString();
}

// One data row after a header, against a sale of a few lots.
TEST(ResultsImport, PlansEachRow)
{
    struct Expected { const char* lot = nullptr; LotStatus status = LotStatus::pending; const char* hammer = nullptr; };
    using R = ResultProblem::Reason;
    struct Case
    {
        QStringList row;
        std::optional<Expected> match;
        std::optional<ResultProblem> problem;
    };
    const QUuid sale = QUuid::createUuid();
    // The third lot's number reduces to an empty key, so a row that names it cannot find it.
    const QList<Lot> lots = {lotIn(sale, "7"), lotIn(sale, "27A"), lotIn(sale, "Lot")};
    // The header is row 1, so the single data row is always reported as row 2.
    const auto problem = [](const char* lot, R reason) { return ResultProblem{2, QString::fromUtf8(lot), reason}; };
    // With no status, a price above zero means sold, and none or zero means passed. Sold and
    // bought back need a price, passed may keep one, and withdrawn and pending drop it. The price
    // must be readable even where it would be dropped: abc is a problem for a withdrawn lot. A
    // half cent rounds up, 12.345 to 12.35. The comma is a decimal point in 12,5 but a separator
    // in 1,250.00.
    const Case cases[] = {
        {{"007", "150", ""}, Expected{"7", LotStatus::sold, "150"}, {}},
        {{"Lot 7", "150", ""}, Expected{"7", LotStatus::sold, "150"}, {}},
        {{"\u00A07\t", "150", ""}, Expected{"7", LotStatus::sold, "150"}, {}},
        {{"27a", "12.345", "Sold"}, Expected{"27A", LotStatus::sold, "12.35"}, {}},
        {{"7", "12,5", ""}, Expected{"7", LotStatus::sold, "12.50"}, {}},
        {{"7", "$1,250.00", "B.I."}, Expected{"7", LotStatus::boughtBack, "1250"}, {}},
        {{"7", "", ""}, Expected{"7", LotStatus::passed, nullptr}, {}},
        {{"7", "0", ""}, Expected{"7", LotStatus::passed, nullptr}, {}},
        {{"7", "80", "Passed"}, Expected{"7", LotStatus::passed, "80"}, {}},
        {{"7", "0", "Passed"}, Expected{"7", LotStatus::passed, nullptr}, {}},
        {{"7", "80", "W/D"}, Expected{"7", LotStatus::withdrawn, nullptr}, {}},
        {{"7", "80", "pending"}, Expected{"7", LotStatus::pending, nullptr}, {}},
        {{"7"}, Expected{"7", LotStatus::passed, nullptr}, {}}, // short row: empty cells
        {{"7", "(50)", ""}, {}, problem("7", R::badPrice("(50)"))},
        {{"7", "-5", "Sold"}, {}, problem("7", R::badPrice("-5"))},
        {{"7", " abc ", "withdrawn"}, {}, problem("7", R::badPrice("abc"))},
        {{"7", "0", "sold"}, {}, problem("7", R::badPrice("0"))},
        {{"7", "", "Sold"}, {}, problem("7", R::badPrice(""))},
        {{"7", "", "bought in"}, {}, problem("7", R::badPrice(""))},
        {{"7", "10", " maybe "}, {}, problem("7", R::unknownStatus("maybe"))},
        {{" 99 ", "10", ""}, {}, problem("99", R::noSuchLot())},
        {{"", "10", ""}, {}, problem("", R::noLotNumber())},
        {{"Lot", "10", ""}, {}, problem("", R::noLotNumber())}, // a number whose key is empty is never found
        {{"\n", "", ""}, {}, problem("", R::noLotNumber())},     // line breaks are not blanks
        {{" ", "\t", "\u3000"}, {}, {}},                          // blank row: skipped
    };
    const ResultsMapping mapping{0, 1, 2, true};
    for (const Case& c : cases) {
        const std::string name = c.row.join(u'|').toStdString();
        const ResultsPlan plan = ResultsImport::plan({{"Lot", "Price", "Result"}, c.row}, mapping, lots, english);
        ASSERT_EQ(plan.matches.size(), c.match ? 1 : 0) << name;
        ASSERT_EQ(plan.problems.size(), c.problem ? 1 : 0) << name;
        if (c.match) {
            const ResultMatch& m = plan.matches.front();
            // The match must carry the lot's own id, its own spelling of the number and its
            // current result, so a row that says 007 is reported as 7.
            const Lot& lot = c.match->lot == QStringLiteral("7") ? lots[0] : lots[1];
            EXPECT_EQ(m, (ResultMatch{lot.id, lot.lotNumber, 2, c.match->status, od(c.match->hammer),
                                      LotStatus::pending, std::nullopt}))
                << name;
        }
        if (c.problem) {
            EXPECT_EQ(plan.problems.front(), *c.problem) << name;
        }
    }
}

TEST(ResultsImport, PlansAWholeFile)
{
    const QUuid sale = QUuid::createUuid();
    // Given order; 007 shares the key of 7 and can never be found.
    const QList<Lot> lots = {
        lotIn(sale, "7"),  lotIn(sale, "12"), lotIn(sale, "27A"),
        lotIn(sale, "30"), lotIn(sale, "31", LotStatus::sold, d("50")),
        lotIn(sale, "40", LotStatus::sold, d("100")), lotIn(sale, "007"), lotIn(sale, ""),
    };
    const QList<QStringList> rows = readFixture("results.csv");
    ASSERT_EQ(rows.size(), 10);
    const ResultsMapping mapping = ResultsMapping::guess(rows.front());
    EXPECT_EQ(mapping, (ResultsMapping{0, 2, 3, true}));

    const ResultsPlan plan = ResultsImport::plan(rows, mapping, lots, english);
    using R = ResultProblem::Reason;
    // Row numbers count from the top of the file, header included. The nine data rows give three
    // matches and five problems; row 5 gives neither, as a blank row does.
    const QList<ResultMatch> matches = {
        {lots[0].id, "7", 2, LotStatus::sold, d("150"), LotStatus::pending, std::nullopt},
        {lots[2].id, "27A", 8, LotStatus::passed, d("80"), LotStatus::pending, std::nullopt},
        {lots[5].id, "40", 9, LotStatus::sold, d("100"), LotStatus::sold, d("100")},
    };
    // Row 10 says 007, which has the same key as the 7 in row 2, so it is a duplicate even though
    // one lot is numbered exactly 007.
    const QList<ResultProblem> problems = {
        {3, "12", R::badPrice("abc")},
        {4, "12", R::duplicateRow()}, // the earlier row counts even though it was bad
        {6, "", R::noLotNumber()},
        {7, "Lot 99", R::noSuchLot()},
        {10, "007", R::duplicateRow()},
    };
    EXPECT_EQ(plan.matches, matches);
    EXPECT_EQ(plan.problems, problems);
    // 12 is not missing, because rows named it even though they were bad. The missing lots come in
    // number order, not in the order given, with the empty number last.
    EXPECT_EQ(lotNumbers(plan.missing), QStringList({"007", "30", "31", ""}));
    // Lot 40 is already sold at 100, so its match is not a change.
    EXPECT_EQ(plan.changes(), matches.mid(0, 2));

    // Without a header every row is data, counted from 1.
    const ResultsPlan headless = ResultsImport::plan(rows.mid(1), {0, 2, 3, false}, lots, english);
    ASSERT_FALSE(headless.matches.isEmpty());
    // Dropping the header moves file rows 2 and 10 to 1 and 9.
    EXPECT_EQ(headless.matches.front().row, 1);
    EXPECT_EQ(headless.problems.back().row, 9);

    // Without a lot column nothing is read and every lot is missing, in the given order.
    const ResultsPlan unusable = ResultsImport::plan(rows, {std::nullopt, 2, 3, true}, lots, english);
    EXPECT_TRUE(unusable.matches.isEmpty());
    EXPECT_TRUE(unusable.problems.isEmpty());
    EXPECT_EQ(unusable.missing, lots);
}

// The id is built from the row and the reason, including the reason's text, but not from the lot
// number. Two kinds of reason with the same text, such as abc, still differ, and so does a bad
// price with empty text from a reason that carries none.
TEST(ResultsImport, ProblemIdsFollowRowAndReason)
{
    using R = ResultProblem::Reason;
    const ResultProblem a{4, "12", R::badPrice("abc")};
    EXPECT_EQ(a.id(), (ResultProblem{4, "other", R::badPrice("abc")}).id());
    const ResultProblem different[] = {
        {5, "12", R::badPrice("abc")}, {4, "12", R::badPrice("ab")},   {4, "12", R::unknownStatus("abc")},
        {4, "12", R::badPrice("")},    {4, "12", R::duplicateRow()}, {4, "12", R::noSuchLot()},
    };
    for (const ResultProblem& p : different) {
        EXPECT_NE(a.id(), p.id()) << p.id().toStdString();
        EXPECT_NE(a, p);
    }
    EXPECT_EQ(a.hash(), (ResultProblem{4, "12", R::badPrice("abc")}).hash());
}

// Tests address lots by position: 0 to 3 belong to sale, and 4 repeats number 7 in otherSale to
// show that a result stays within its own sale. New lots must go at the end, or these indexes
// shift.
struct Books
{
    Library library;
    QUuid sale = QUuid::createUuid();
    QUuid otherSale = QUuid::createUuid();

    Books()
    {
        library.sales = {Sale{.id = sale}, Sale{.id = otherSale}};
        library.lots = {
            lotIn(sale, "7"),
            lotIn(sale, "12", LotStatus::sold, d("100")),
            lotIn(sale, "30"),
            lotIn(sale, "31", LotStatus::sold, d("50")),
            lotIn(otherSale, "7"),
        };
    }
    const Lot& at(qsizetype i) const { return library.lots[i]; }
};

TEST(ResultsImport, AppliesOnlyWhatChanges)
{
    Books books;
    // Lot 7 gets a new result, 12 the one it already has, and 31 loses its hammer by being
    // withdrawn, so three matches make two changes.
    const QList<QStringList> rows = {{"7", "150", ""}, {"12", "100", "sold"}, {"31", "", "W/D"}};
    const ResultsPlan plan =
        ResultsImport::plan(rows, {0, 1, 2, false}, books.library.lotsInSale(books.sale, english), english);
    ASSERT_EQ(plan.matches.size(), 3);
    EXPECT_EQ(lotNumbers(plan.missing), QStringList({"30"}));

    const Library before = books.library;
    EXPECT_EQ(ResultsImport::apply(plan, false, applied, books.library), 2);
    EXPECT_EQ(books.at(0).status, LotStatus::sold);
    EXPECT_EQ(books.at(0).hammer, d("150"));
    EXPECT_EQ(books.at(0).modified, applied);
    EXPECT_EQ(books.at(1), before.lots[1]); // same result: untouched, modified kept
    EXPECT_EQ(books.at(3).status, LotStatus::withdrawn);
    EXPECT_EQ(books.at(3).hammer, std::nullopt);
    EXPECT_EQ(books.at(2), before.lots[2]); // missing, switch off
    EXPECT_EQ(books.at(4), before.lots[4]); // the other sale's lot 7

    const Library once = books.library;
    // Applying compares with the library as it now stands, so the same plan finds nothing to
    // change and the later stamp is not written.
    EXPECT_EQ(ResultsImport::apply(plan, false, Instant{9000}, books.library), 0);
    EXPECT_EQ(books.library, once);

    // A plan for lots that are gone changes nothing.
    Library empty;
    EXPECT_EQ(ResultsImport::apply(plan, true, applied, empty), 0);
    EXPECT_EQ(empty, Library());
}

TEST(ResultsImport, PassesMissingLotsThatWerePending)
{
    Books books;
    const ResultsPlan plan = ResultsImport::plan({{"7", "150"}}, {0, 1, std::nullopt, false},
                                                 books.library.lotsInSale(books.sale, english), english);
    EXPECT_EQ(lotNumbers(plan.missing), QStringList({"12", "30", "31"}));
    const Library before = books.library;
    // Two changes: lot 7 from its row, and lot 30 because it was missing and still pending. 12 and
    // 31 are missing too but already have a result.
    EXPECT_EQ(ResultsImport::apply(plan, true, applied, books.library), 2);
    EXPECT_EQ(books.at(2).status, LotStatus::passed);
    EXPECT_EQ(books.at(2).modified, applied);
    EXPECT_EQ(books.at(1), before.lots[1]); // already sold: left alone
    EXPECT_EQ(books.at(3), before.lots[3]);
    EXPECT_EQ(books.at(4), before.lots[4]);

    const Library once = books.library;
    EXPECT_EQ(ResultsImport::apply(plan, true, Instant{9000}, books.library), 0);
    EXPECT_EQ(books.library, once);
}

TEST(ResultsImport, RecordsOneResultByLotNumber)
{
    struct Case
    {
        const char* name;
        QString lotNumber;
        LotStatus status;
        const char* hammer;
        std::optional<qsizetype> changedAt; // index of the lot that takes the result
        const char* stored;
    };
    // Less strict than a plan: a sold lot may lack a hammer, which a plan reports as a bad price,
    // and zero is kept instead of being treated as no price. Rounding works as in a plan, 80.005
    // to 80.01, and withdrawn and pending clear the hammer here too.
    const Case cases[] = {
        {"passed keeps its high bid, to the cent", "7", LotStatus::passed, "80.005", 0, "80.01"},
        {"matched by key", "Lot 007", LotStatus::sold, "120", 0, "120"},
        {"sold without hammer stored as given", "7", LotStatus::sold, nullptr, 0, nullptr},
        {"zero stays zero", "7", LotStatus::boughtBack, "0", 0, "0"},
        {"withdrawn clears the hammer", "12", LotStatus::withdrawn, "90", 1, nullptr},
        {"pending clears the hammer", "12", LotStatus::pending, "90", 1, nullptr},
        {"no such lot in the sale", "8", LotStatus::sold, "10", std::nullopt, nullptr},
        {"empty key", "Lot", LotStatus::sold, "10", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        Books books;
        const Library before = books.library;
        const std::optional<Lot> result =
            ResultsImport::recordResult(c.lotNumber, books.sale, c.status, od(c.hammer), applied, books.library, english);
        if (!c.changedAt) {
            EXPECT_EQ(result, std::nullopt) << c.name;
            EXPECT_EQ(books.library, before) << c.name;
            continue;
        }
        const qsizetype i = *c.changedAt;
        ASSERT_TRUE(result) << c.name;
        // The returned lot must equal the stored one, so a caller can use it without looking it up
        // again.
        EXPECT_EQ(*result, books.at(i)) << c.name;
        EXPECT_EQ(result->status, c.status) << c.name;
        EXPECT_EQ(result->hammer, od(c.stored)) << c.name;
        EXPECT_EQ(result->modified, applied) << c.name;
        // The remaining lots are compared whole, the other sale's lot 7 among them.
        for (qsizetype j = 0; j < books.library.lots.size(); ++j)
            if (j != i) {
                EXPECT_EQ(books.at(j), before.lots[j]) << c.name;
            }
    }
}

TEST(ResultsImport, RecordsOnTheFirstLotInNumberOrderAndStampsOnlyChanges)
{
    Books books;
    // Both numbers share a key, so a search for 7 can find either and takes 07, which sorts first.
    // It sits at index 5, so a search in stored order would have taken index 0 instead.
    books.library.lots.append(lotIn(books.sale, "07")); // 07 comes before 7
    const std::optional<Lot> first =
        ResultsImport::recordResult(u"7", books.sale, LotStatus::sold, d("10"), applied, books.library, english);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, books.at(5).id);
    EXPECT_EQ(books.at(0).status, LotStatus::pending);

    // The same result again: stored as it was, modified kept.
    const Library once = books.library;
    // 10.00 equals the stored 10 by value, so nothing changes: the lot is still returned, but 9000
    // is not stamped on it.
    const std::optional<Lot> again =
        ResultsImport::recordResult(u"07", books.sale, LotStatus::sold, d("10.00"), Instant{9000}, books.library, english);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->modified, applied);
    EXPECT_EQ(books.library, once);
}

} // namespace
