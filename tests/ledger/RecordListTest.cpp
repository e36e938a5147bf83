#include "QuillmarshKit/ledger/RecordList.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A record that counts how often it is compared by value.
struct Item
{
    QUuid id = QUuid::createUuid();
    int value = 0;

    static inline int comparisons = 0;
    friend bool operator==(const Item& a, const Item& b)
    {
        ++comparisons;
        return a.id == b.id && a.value == b.value;
    }
};

using Items = RecordList<Item>;

Items listOf(int count)
{
    Items list;
    for (int i = 0; i < count; ++i)
        list.append(Item{.value = i});
    return list;
}

Item changed(const Item& item) { return Item{item.id, item.value + 100}; }

QSet<QUuid> ids(std::initializer_list<Item> items)
{
    QSet<QUuid> set;
    for (const Item& item : items)
        set.insert(item.id);
    return set;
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
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        const Items base = listOf(8);
        Items after = base;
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
        for (const QUuid& id : found.ids())
            EXPECT_TRUE(touched.contains(id)) << round;
    }
}

// A repeated id (a damaged file's) still never hides a difference.
TEST(RecordList, RepeatedIDsStillShowTheDifference)
{
    const Item a{.value = 1};
    const Item twin{a.id, 2};
    const Item b{.value = 3};
    const Items before{a, b, twin};
    const Items after{a, twin, b};
    const RecordChanges found = Items::differences(before, after);
    EXPECT_FALSE(found.isEmpty());
    EXPECT_TRUE(found.reordered || found.changed.contains(a.id));
}
