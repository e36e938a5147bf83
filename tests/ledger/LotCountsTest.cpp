/*
 * Holds a running tally of lots against lists worked out afresh from the library, through a chain
 * of edits. Each test keeps one LotCounts object for its whole length and calls update with the
 * library's lots after every change, since the counts and the set of changed sales are read only
 * after that call.
 */
#include "QuillmarshKit/ledger/LotCounts.h"

#include "testsupport/LibraryGenerator.h"

#include <gtest/gtest.h>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

// The counts as the plain lists give them.
void expectCountsOf(const LotCounts& counts, const Library& library)
{
    EXPECT_EQ(counts.intake(), library.intakeLots().size());
    EXPECT_EQ(counts.unsold(), library.unsoldLots(english).size());
    for (const Sale& sale : library.sales)
        EXPECT_EQ(counts.inSale(sale.id), library.lotsInSale(sale.id, english).size());
    // A freshly made id belongs to none of the sales, and must count as zero.
    EXPECT_EQ(counts.inSale(QUuid::createUuid()), 0);
}

TEST(LotCounts, KeptCountsFollowEveryKindOfChange)
{
    Library library = generateLibrary(GeneratorScale::tiny());
    LotCounts counts;
    counts.update(library.lots);
    expectCountsOf(counts, library);

    const Instant date = library.lots[0].modified;
    const QUuid firstSale = library.sales[0].id;
    const QUuid lastSale = library.sales[library.sales.size() - 1].id;
    // The edits run in order on the same library and pile up, so the indices in later entries mean
    // the list as earlier ones left it. Clearing comes last because nothing could be indexed after
    // it.
    const std::vector<std::function<void(Library&)>> changes{
        [&](Library& l) { l.updateLot(l.lots[5].id, date, [](Lot& lot) { lot.title = "Retitled"; }); },
        [&](Library& l) {
            l.updateLot(l.lots[7].id, date, [](Lot& lot) {
                lot.status = LotStatus::passed;
                lot.unsoldAction = UnsoldAction::undecided;
            });
        },
        [&](Library& l) { l.moveLots({l.lots[1].id, l.lots[300].id}, std::nullopt, date); },
        [&](Library& l) { l.moveLots({l.lots[2].id}, lastSale, date); },
        [&](Library& l) { l.newLot(firstSale, std::nullopt, date); },
        [&](Library& l) { l.lots.append(l.lots[3]); }, // a repeated id counts again
        [&](Library& l) { l.deleteLots({l.lots[10].id, l.lots[200].id}); },
        [&](Library& l) { l.lots.clear(); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        changes[i](library);
        counts.update(library.lots);
        expectCountsOf(counts, library);
    }
}

TEST(LotCounts, SalesChangedNamesTheSalesOfTheChunksCountedAgain)
{
    Library library = generateLibrary(GeneratorScale::tiny());
    LotCounts counts;
    counts.update(library.lots);
    // The second update sees unchanged lots, so the set must come out empty instead of still
    // holding the sales from the first count.
    counts.update(library.lots);
    EXPECT_TRUE(counts.salesChanged().isEmpty());

    const Lot moved = library.lots[0];
    // The target must differ from the lot's present sale, or the move would change nothing.
    const QUuid target = library.sales[3].id == moved.saleID ? library.sales[4].id : library.sales[3].id;
    library.moveLots({moved.id}, target, moved.modified);
    counts.update(library.lots);
    EXPECT_TRUE(counts.salesChanged().contains(target));
    // A lot may have no sale, and then only the target can be checked.
    if (moved.saleID) {
        EXPECT_TRUE(counts.salesChanged().contains(*moved.saleID));
    }
}

} // namespace
