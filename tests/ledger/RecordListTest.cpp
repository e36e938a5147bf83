/*
 * Checks RecordList against simpler models: expected differences written by hand, a std::vector
 * given the same edits, and the same list rebuilt without shared storage. Item, which counts its
 * value comparisons, serves the tests of how differences are found; generated Lots serve those of
 * chunk sharing, filtering and long random runs. The usual path is to copy a list, edit the copy
 * and compare the two by ==, by differences or by the chunk identities from storedChunks. Where a
 * vector is the model, an edit to the list must be paired with the same edit to the vector, or
 * later checks fail.
 */
#include "QuillmarshKit/ledger/Library.h"
#include "QuillmarshKit/ledger/RecordListImpl.h"
#include "testsupport/LibraryGenerator.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace {

// A record that counts how often it is compared by value.
struct Item
{
    // Drawn at random when an Item is built without an id, so the records of listOf are distinct
    // and two Items with the same value still differ.
    QUuid id = QUuid::createUuid();
    int value = 0;

    // Shared by the tests of this program that compare Items, so a test that reads it must set it
    // to zero right before the call it measures.
    static inline int comparisons = 0;
    friend bool operator==(const Item& a, const Item& b)
    {
        ++comparisons;
        return a.id == b.id && a.value == b.value;
    }
};

using Items = RecordList<Item>;

// Values run from 0 to count - 1, so a record's value is also its position;
// BuiltAtOnceEqualsTheListAppendedOneByOne relies on this.
Items listOf(int count)
{
    Items list;
    for (int i = 0; i < count; ++i)
        list.append(Item{.value = i});
    return list;
}

// Keeps the id and adds 100 to the value, so the result counts as the same record changed: value 2
// becomes 102. A new id would instead make one removal and one addition.
Item changed(const Item& item) { return Item{item.id, item.value + 100}; }

QSet<QUuid> ids(std::initializer_list<Item> items)
{
    QSet<QUuid> set;
    for (const Item& item : items)
        set.insert(item.id);
    return set;
}

using Lots = RecordList<Lot>;

std::vector<Lot> plainLots(const Library& library) { return {library.lots.begin(), library.lots.end()}; }

// The pointers are compared as addresses alone. They tell chunks apart as long as the lists they
// came from are alive; the address of a freed chunk could be used again.
QSet<const void*> chunkIdentities(const Lots& list)
{
    QSet<const void*> identities;
    for (const auto& chunk : list.storedChunks())
        identities.insert(chunk.identity);
    return identities;
}

// The stored chunk that holds position `i`.
const void* chunkAt(const Lots& list, qsizetype i)
{
    // Chunks are half-open ranges: one with first 64 and count 64 holds positions 64 to 127. A
    // position outside the list falls through to nullptr.
    for (const auto& chunk : list.storedChunks())
        if (i >= chunk.first && i < chunk.first + chunk.count)
            return chunk.identity;
    return nullptr;
}

// Everything a caller can see of the list, against the plain list it should equal.
void expectSameAsPlain(const Lots& list, const std::vector<Lot>& plain, const QList<QUuid>& saleIDs)
{
    // A failed ASSERT leaves this helper, not the test that called it. Here it keeps the indexing
    // of plain below within its size.
    ASSERT_EQ(list.size(), qsizetype(plain.size()));
    qsizetype i = 0;
    for (const Lot& lot : list) {
        ASSERT_TRUE(lot == plain[std::size_t(i)]) << "iteration at " << i;
        ++i;
    }
    ASSERT_EQ(i, list.size());
    // Samples operator[], as the loop above went through iterators. The stride of 97 varies the
    // place inside a chunk: in full chunks of 64, positions 0, 97 and 194 fall at offsets 0, 33
    // and 2.
    for (qsizetype k = 0; k < list.size(); k += 97)
        ASSERT_TRUE(list[k] == plain[std::size_t(k)]) << "position " << k;
    if (!plain.empty()) {
        EXPECT_TRUE(list.front() == plain.front());
        EXPECT_TRUE(list.back() == plain.back());
        const auto last = list.end() - 1;
        EXPECT_TRUE(*last == plain.back());
        EXPECT_EQ(list.end() - list.begin(), list.size());
    }

    // Built afresh from the plain list the chunks fall differently, and the
    // lists are still equal.
    EXPECT_TRUE(list == Lots::fromRange(plain));
    if (!plain.empty()) {
        // One title in the middle is altered, which leaves size, ids and order alike, so equality
        // has to notice a single field.
        std::vector<Lot> changed = plain;
        changed[changed.size() / 2].title += QStringLiteral(" (differs)");
        EXPECT_FALSE(list == Lots::fromRange(changed));
        // The same size with the chunks shifted by one.
        Lots shifted = list;
        // The altered record goes in front and the last one drops off, so the size stays while the
        // rest move one place. The altered title makes the result unequal even if the list held
        // one record repeated throughout.
        shifted.insert(0, changed[changed.size() / 2]);
        shifted.removeAt(shifted.size() - 1);
        EXPECT_FALSE(shifted == list);
    }

    for (const QUuid& saleID : saleIDs) {
        // Pointers are compared, so withFingerprint must return the list's own records, in list
        // order, not copies. What is expected goes by fingerprint and not by sale id: two sales
        // with the same fingerprint would both be expected.
        std::vector<const Lot*> expected;
        for (const Lot& lot : list)
            if (saleFingerprint(lot.saleID) == saleFingerprint(saleID))
                expected.push_back(&lot);
        EXPECT_EQ(list.withFingerprint(saleFingerprint(saleID)), expected);
    }
    // Expected by testing saleID itself, so this also fails if a lot that has a sale shares the
    // fingerprint of nullopt.
    std::vector<const Lot*> intake;
    for (const Lot& lot : list)
        if (!lot.saleID)
            intake.push_back(&lot);
    EXPECT_EQ(list.withFingerprint(saleFingerprint(std::nullopt)), intake);
}

} // namespace

TEST(RecordList, DifferencesByID)
{
    const Items base = listOf(6);
    const Item first = base[0], third = base[2], fourth = base[3], last = base[5];
    const Item extra{.value = 99};

    struct Case
    {
        const char* name;
        std::function<void(Items&)> edit;
        RecordChanges expected;
    };
    // Fields left out of an expected result keep their defaults: no ids, not reordered. Records
    // shifted by an insertion or removal are not reordered; records present in both lists have to
    // change their order among themselves. In "swapped and one changed", position 2 gets the
    // fourth record with value 103 and position 3 the third with value 2, so one id is changed and
    // the order is too.
    const Case cases[] = {
        {"untouched copy", [](Items&) {}, {}},
        {"one record changed", [&](Items& l) { l.replace(2, changed(third)); }, {.changed = ids({third})}},
        {"a new record equal to the old", [&](Items& l) { l.replace(2, third); }, {}},
        {"first and last changed", [&](Items& l) { l.replace(0, changed(first)); l.replace(5, changed(last)); },
         {.changed = ids({first, last})}},
        {"appended", [&](Items& l) { l.append(extra); }, {.added = ids({extra})}},
        {"inserted in the middle", [&](Items& l) { l.insert(3, extra); }, {.added = ids({extra})}},
        {"removed from the middle", [](Items& l) { l.removeAt(2); }, {.removed = ids({third})}},
        {"emptied", [](Items& l) { l.clear(); },
         {.removed = [&] { QSet<QUuid> all; for (const Item& i : base) all.insert(i.id); return all; }()}},
        {"two swapped", [&](Items& l) { l.replace(2, fourth); l.replace(3, third); }, {.reordered = true}},
        {"swapped and one changed", [&](Items& l) { l.replace(2, changed(fourth)); l.replace(3, third); },
         {.changed = ids({fourth}), .reordered = true}},
        {"first moved to the end", [&](Items& l) { l.removeAt(0); l.append(first); }, {.reordered = true}},
        {"one replaced by another", [&](Items& l) { l.replace(2, extra); },
         {.added = ids({extra}), .removed = ids({third})}},
    };
    for (const Case& c : cases) {
        Items after = base;
        c.edit(after);
        const RecordChanges found = Items::differences(base, after);
        EXPECT_EQ(found.changed, c.expected.changed) << c.name;
        EXPECT_EQ(found.added, c.expected.added) << c.name;
        EXPECT_EQ(found.removed, c.expected.removed) << c.name;
        EXPECT_EQ(found.reordered, c.expected.reordered) << c.name;
        EXPECT_EQ(found.isEmpty(), base == after) << c.name;
    }
}

// Shared records cost a pointer comparison: only the record that is not
// shared any more is compared by value.
TEST(RecordList, DifferencesCompareOnlyRecordsThatAreNotShared)
{
    const Items base = listOf(1000);
    Items after = base;
    after.replace(500, changed(base[500]));
    // Set to zero after the edit, so that the count covers differences alone. EXPECT_EQ below
    // compares sets of QUuid and adds nothing to it.
    Item::comparisons = 0;
    EXPECT_EQ(Items::differences(base, after).changed, ids({base[500]}));
    EXPECT_EQ(Item::comparisons, 1);

    Item::comparisons = 0;
    EXPECT_TRUE(Items::differences(base, base).isEmpty());
    EXPECT_EQ(Item::comparisons, 0);
}

// Whatever the edits, the differences are empty exactly when the lists are
// equal, and what they name is what the edits touched.
TEST(RecordList, DifferencesAreEmptyExactlyWhenEqual)
{
    // Fixed seed and plain remainders: the standard fixes the output of mt19937 but not that of
    // its distributions, so the same edits come on every platform.
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        const Items base = listOf(8);
        Items after = base;
        // Ids of records given a new value, inserted or removed. Moves and equal copies add
        // nothing here, so differences that name such a record fail the test unless another edit
        // touched it.
        QSet<QUuid> touched;
        const int edits = int(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = after.isEmpty() ? 0 : qsizetype(random() % after.size());
            switch (random() % 5) {
            case 0: if (!after.isEmpty()) { touched.insert(after[at].id); after.replace(at, changed(after[at])); } break;
            case 1: { const Item item{.value = -1}; touched.insert(item.id); after.insert(at, item); break; }
            case 2: if (!after.isEmpty()) { touched.insert(after[at].id); after.removeAt(at); } break;
            case 3: if (!after.isEmpty()) { const Item item = after[at]; after.removeAt(at); after.append(item); } break;
            case 4: if (!after.isEmpty()) after.replace(at, after[at]); break; // a copy equal to the record
            }
        }
        const RecordChanges found = Items::differences(base, after);
        ASSERT_EQ(found.isEmpty(), base == after) << round;
        // Checked one way, since touched may hold more: a record inserted and removed again in the
        // same round is no difference.
        for (const QUuid& id : found.ids())
            EXPECT_TRUE(touched.contains(id)) << round;
    }
}

// A repeated id (a damaged file's) still never hides a difference.
TEST(RecordList, RepeatedIDsStillShowTheDifference)
{
    const Item a{.value = 1};
    // Same id as a, another value. Both lists hold the same three records, so the difference lies
    // in the order alone; the test accepts it either as a reorder or as a change of the repeated
    // id.
    const Item twin{a.id, 2};
    const Item b{.value = 3};
    const Items before{a, b, twin};
    const Items after{a, twin, b};
    const RecordChanges found = Items::differences(before, after);
    EXPECT_FALSE(found.isEmpty());
    EXPECT_TRUE(found.reordered || found.changed.contains(a.id));
}

// A change copies the chunk it touches; every other chunk stays the very
// storage of the copy from before, at the ends and in the middle alike.
TEST(RecordList, AChangeSharesEveryUntouchedChunkWithTheCopyBefore)
{
    const Library generated = generateLibrary(GeneratorScale::small());
    const Lots& before = generated.lots;
    const qsizetype middle = before.size() / 2;
    const qsizetype last = before.size() - 1;
    Lot fresh = Lot::made(Instant{1});
    fresh.title = QStringLiteral("Fresh");

    struct Case
    {
        const char* name;
        qsizetype touched; // a position of `before` whose chunk may be copied
        std::function<void(Lots&)> change;
    };
    // Append is listed with the last position, because the last chunk is the one it may fill or
    // copy. Splitting or replacing the touched chunk is allowed; drawing a neighbour into the
    // change is not.
    const std::vector<Case> cases = {
        {"replace first", 0, [&](Lots& l) { l.replace(0, fresh); }},
        {"replace middle", middle, [&](Lots& l) { l.replace(middle, fresh); }},
        {"replace last", last, [&](Lots& l) { l.replace(last, fresh); }},
        {"insert first", 0, [&](Lots& l) { l.insert(0, fresh); }},
        {"insert middle", middle, [&](Lots& l) { l.insert(middle, fresh); }},
        {"append", last, [&](Lots& l) { l.append(fresh); }},
        {"remove first", 0, [&](Lots& l) { l.removeAt(0); }},
        {"remove middle", middle, [&](Lots& l) { l.removeAt(middle); }},
        {"remove last", last, [&](Lots& l) { l.removeAt(last); }},
    };
    const QSet<const void*> old = chunkIdentities(before);
    ASSERT_GT(old.size(), 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lots after = before;
        c.change(after);

        // Comparing addresses is sound here because before keeps its chunks alive through the
        // change: none can be freed and have its address given to a new chunk.
        QSet<const void*> untouched = old;
        untouched.remove(chunkAt(before, c.touched));
        const QSet<const void*> now = chunkIdentities(after);
        for (const void* chunk : untouched)
            EXPECT_TRUE(now.contains(chunk));
        // The copy from before is unchanged.
        EXPECT_EQ(chunkIdentities(before), old);
        EXPECT_EQ(before.size(), generated.lots.size());
        EXPECT_FALSE(after == before);
    }
}

// Equality, order and the fingerprint filter through a long run of random
// insertions, deletions and replacements at the ends and in the middle,
// against a plain list given the same changes; each step is also compared
// with the copy from before it.
TEST(RecordList, ChangesGiveWhatThePlainListGives)
{
    for (const GeneratorScale& scale : {GeneratorScale::tiny(), GeneratorScale::small()}) {
        const Library generated = generateLibrary(scale, 77);
        QList<QUuid> saleIDs;
        for (const Sale& sale : generated.sales)
            saleIDs.append(sale.id);
        const std::vector<Lot> pool = plainLots(generated);

        Lots list;
        std::vector<Lot> plain;
        std::mt19937 random(42);
        // Gives 0 to n - 1, so n must be at least 1; with 0 the bounds would be reversed, which
        // the distribution does not allow.
        auto pick = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random)); };
        // Where a change lands: either end, or anywhere between.
        auto where = [&](qsizetype size) -> qsizetype {
            // A quarter of the draws go to the first position, a quarter to the last, and half are
            // spread over the whole range.
            switch (pick(4)) {
            case 0: return 0;
            case 1: return size - 1;
            default: return pick(size);
            }
        };

        // Grown from empty, at the front, the back and the middle.
        for (std::size_t k = 0; k < pool.size(); ++k) {
            // where(size + 1) also covers the position past the end: with 10 records it gives 0 to
            // 10, and 10 appends.
            const qsizetype at = plain.empty() ? 0 : std::min<qsizetype>(where(qsizetype(plain.size()) + 1), qsizetype(plain.size()));
            list.insert(at, pool[k]);
            plain.insert(plain.begin() + at, pool[k]);
        }
        expectSameAsPlain(list, plain, saleIDs);

        for (int step = 0; step < 300; ++step) {
            // Held through the change, so the list is edited while it shares storage with
            // previous. If an edit reached both, they would compare equal where the plain lists do
            // not.
            const Lots previous = list;
            const std::vector<Lot> previousPlain = plain;
            const qsizetype size = list.size();
            switch (pick(3)) {
            case 0: {
                const qsizetype at = where(size);
                Lot lot = pool[std::size_t(pick(qsizetype(pool.size())))];
                lot.title += QStringLiteral(" (changed)");
                list.replace(at, lot);
                plain[std::size_t(at)] = lot;
                break;
            }
            case 1: {
                const qsizetype at = std::min(where(size + 1), size);
                const Lot& lot = pool[std::size_t(pick(qsizetype(pool.size())))];
                list.insert(at, lot);
                plain.insert(plain.begin() + at, lot);
                break;
            }
            default: {
                const qsizetype at = where(size);
                list.removeAt(at);
                plain.erase(plain.begin() + at);
                break;
            }
            }
            // A replacement can leave the list as it was, when the same altered lot already stood
            // there, so the plain lists decide what is expected.
            ASSERT_EQ(list == previous, plain == previousPlain) << "step " << step;
            ASSERT_EQ(list.size(), qsizetype(plain.size()));
            // The full check walks the list again for each sale, so it runs at steps 0, 50 and so
            // on up to 250, with size and equality checked at every step.
            if (step % 50 == 0)
                expectSameAsPlain(list, plain, saleIDs);
        }
        expectSameAsPlain(list, plain, saleIDs);

        // One record replaced by an equal copy is still equal; by another, not.
        Lots sameValue = list;
        sameValue.replace(list.size() / 3, list[list.size() / 3]);
        EXPECT_TRUE(sameValue == list);
        Lots other = list;
        // Takes the pool's last lot if its first has the id of the record being replaced. Without
        // this choice the replacement could equal what it replaces.
        other.replace(list.size() / 3, pool.front().id == list[list.size() / 3].id ? pool.back() : pool.front());
        EXPECT_FALSE(other == list);

        // Removing most of one stretch, and then nearly everything.
        const auto firstSale = saleIDs.front();
        const qsizetype removed = list.removeIf([&](const Lot& lot) { return lot.saleID == firstSale; });
        // std::erase_if edits plain as well as giving the count, so this assertion is also the
        // step that keeps the two lists together.
        EXPECT_EQ(removed, qsizetype(std::erase_if(plain, [&](const Lot& lot) { return lot.saleID == firstSale; })));
        expectSameAsPlain(list, plain, saleIDs);
        const qsizetype middle = list.size() / 4;
        // Removing at one position takes out a stretch, as later records move down. The bound is
        // worked out again as the list shrinks, so about a third goes: of 90 records, those at 22
        // to 51 are removed and 60 stay.
        for (qsizetype k = 0; k < list.size() / 2; ++k) {
            list.removeAt(middle);
            plain.erase(plain.begin() + middle);
        }
        expectSameAsPlain(list, plain, saleIDs);
        // Deletions leave no trail of nearly empty chunks.
        EXPECT_LE(qsizetype(list.storedChunks().size()), list.size() / 16 + 2);
        while (list.size() > 3) {
            const qsizetype at = where(list.size());
            list.removeAt(at);
            plain.erase(plain.begin() + at);
        }
        expectSameAsPlain(list, plain, saleIDs);
        list.removeIf([](const Lot&) { return true; });
        EXPECT_TRUE(list.isEmpty());
        EXPECT_TRUE(list == Lots());
        EXPECT_EQ(list.begin(), list.end());
    }
}

TEST(RecordList, LooksUpByPositionAndPredicate)
{
    const Library generated = generateLibrary(GeneratorScale::tiny());
    const std::vector<Lot> plain = plainLots(generated);
    const Lots& list = generated.lots;
    EXPECT_THROW(list.at(list.size()), std::out_of_range);
    EXPECT_THROW(list.at(-1), std::out_of_range);
    // 63 and 64 lie on either side of the edge of a 64-record chunk. The generated list must hold
    // more than 64 lots for both to exist.
    for (const qsizetype i : {qsizetype(0), qsizetype(63), qsizetype(64), list.size() - 1}) {
        EXPECT_TRUE(list.at(i) == plain[std::size_t(i)]);
        const QUuid id = plain[std::size_t(i)].id;
        // Searched for and not taken to be i, so the check holds even if an earlier lot has the
        // same id.
        const qsizetype first = qsizetype(std::find_if(plain.begin(), plain.end(), [&](const Lot& l) { return l.id == id; })
                                          - plain.begin());
        EXPECT_EQ(list.indexWhere([&](const Lot& l) { return l.id == id; }), first);
        EXPECT_EQ(list.firstWhere([&](const Lot& l) { return l.id == id; }), &list[first]);
        EXPECT_EQ((list.begin() + i)->id, id);
        EXPECT_EQ(list.begin()[i].id, id);
    }
    EXPECT_EQ(list.indexWhere([](const Lot&) { return false; }), -1);
    EXPECT_EQ(list.firstWhere([](const Lot&) { return false; }), nullptr);
}

// Passing over shared chunks changes nothing in what the differences name:
// the same lists rebuilt, sharing nothing, give the same differences.
TEST(RecordList, DifferencesOverSharedChunksEqualThoseOfUnsharedCopies)
{
    const Library generated = generateLibrary(GeneratorScale::small(), 5);
    const std::vector<Lot> pool = plainLots(generated);
    std::mt19937 random(3);
    const auto pick = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, n - 1)(random)); };
    for (int round = 0; round < 60; ++round) {
        const Lots& before = generated.lots;
        Lots after = before;
        for (int edit = 0, edits = 1 + int(pick(4)); edit < edits; ++edit) {
            const qsizetype size = after.size();
            const qsizetype at = pick(4) == 0 ? (pick(2) ? 0 : size - 1) : pick(size);
            switch (pick(4)) {
            case 0: {
                Lot lot = after[at];
                lot.title += QStringLiteral(" (changed)");
                after.replace(at, lot);
                break;
            }
            // The pool holds the generated lots themselves, so this can bring repeated ids into
            // the comparison.
            case 1: after.insert(at, pool[std::size_t(pick(qsizetype(pool.size())))]); break;
            case 2: after.removeAt(at); break;
            default: {
                // A copy, not a reference, as the record may end with removeAt. Its new position
                // is drawn from the shortened list, the end included.
                const Lot moved = after[at];
                after.removeAt(at);
                after.insert(pick(after.size() + 1), moved);
                break;
            }
            }
        }
        const RecordChanges shared = Lots::differences(before, after);
        const RecordChanges unshared
            = Lots::differences(Lots::fromRange(before.toList()), Lots::fromRange(after.toList()));
        ASSERT_EQ(shared, unshared) << round;
        ASSERT_EQ(shared.isEmpty(), before == after) << round;
    }
}

// Built at once, a list falls into the chunks appending would give it, at
// every size around a chunk's and a branch's edge, and takes changes after.
TEST(RecordList, BuiltAtOnceEqualsTheListAppendedOneByOne)
{
    // With 64 records to a chunk and 32 chunks to a branch, 2048 fills one branch and 2049 starts
    // the next. The last count is 65536, or 32 full branches, plus a full chunk and 6 records.
    for (const int count : {0, 1, 63, 64, 65, 64 * 32, 64 * 32 + 1, 64 * 32 * 32 + 70}) {
        SCOPED_TRACE(count);
        const Items appended = listOf(count);
        // The builder is given newly made records, so built shares none with appended and equality
        // has to compare values.
        Items::Builder builder;
        for (const Item& item : appended)
            builder.append(std::make_shared<const Item>(item));
        Items built = builder.take();
        ASSERT_EQ(built.size(), appended.size());
        EXPECT_TRUE(built == appended);
        // Pairs of first position and count, to be equal chunk by chunk: 65 records in chunks of
        // 64 give (0, 64) and (64, 1).
        std::vector<std::pair<qsizetype, qsizetype>> a, b;
        for (const auto& chunk : appended.storedChunks())
            a.emplace_back(chunk.first, chunk.count);
        for (const auto& chunk : built.storedChunks())
            b.emplace_back(chunk.first, chunk.count);
        EXPECT_EQ(a, b);
        for (qsizetype i = 0; i < built.size(); i += 61)
            EXPECT_EQ(built[i].value, int(i));

        // Both lists get the same edits. From a count of 0 they reach size 2 and skip the removal;
        // from 1 they reach 3 with the original record in the middle, and removeAt(1) takes it
        // out.
        Items edited = appended;
        const Item extra{.value = -1};
        for (Items* list : {&built, &edited}) {
            list->insert(list->size() / 2, extra);
            list->append(extra);
            if (list->size() > 2)
                list->removeAt(1);
        }
        EXPECT_TRUE(built == edited);
    }
}
