/*
 * Changes the tree of chunks behind a list's root and compares two such trees. Insertion,
 * replacement and removal go down from the root and make each node on the path this list's own
 * before they change it or look below it; insertion and removal then mend the record counts on the
 * way. A node that splits hands its right half up to its parent, and a split that reaches the top
 * gets a new root. Comparison first tries pointers: equality goes down both trees together, while
 * differences steps two walks inward from each end and looks up by id only what remains between.
 */
#pragma once

// The changes to a RecordList's tree and its comparisons, out of the header
// every library user includes. RecordList.cpp makes them for the library's
// record types; a list of another type includes this file where it is used.
#include "QuillmarshKit/ledger/RecordList.h"

#include <QHash>

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Holds bare pointers into the tree, so the list must stay alive and unchanged while a walk is in
// use. The path holds one frame per branch above the current chunk, and the chunk is null once the
// walk has run out or when the list is empty. The record, the edge test and the step all need a
// current chunk, so the caller counts records to know when to stop.
template <typename T>
class RecordList<T>::Walk
{
public:
    Walk(const RecordList& list, bool fromEnd) : m_fromEnd(fromEnd)
    {
        if (list.m_root)
            descend(list.m_root.get());
    }
    const Chunk* chunk() const { return m_chunk; }
    bool atChunkEdge() const { return m_at == (m_fromEnd ? m_chunk->count - 1 : 0); }

    // Where both walks stand at the edge of one node they share, holding
    // no more than `limit` records, both pass over the largest such node;
    // returns how many records that was, or 0.
    static qsizetype skipShared(Walk& x, Walk& y, qsizetype limit)
    {
        if (!x.atChunkEdge() || !y.atChunkEdge())
            return 0;
        // Nodes of one height, from the highest both stand at the edge of.
        const int height = std::min(x.m_depth - x.edgeLevel(), y.m_depth - y.edgeLevel());
        // Heights are matched rather than levels because the trees may differ in depth. When a
        // 65th record is appended to a full chunk of 64, that chunk is the old list's root at
        // level 0 and the new list's first child at level 1; height 0 finds it in both.
        for (int h = height; h >= 0; --h) {
            const int lx = x.m_depth - h;
            const int ly = y.m_depth - h;
            if (x.nodeAt(lx) != y.nodeAt(ly))
                continue;
            // A shared node may reach past the part still to be compared, as when the run from the
            // back nears the records the front run took. It is then refused, and a smaller node or
            // single records are tried.
            const qsizetype size = x.sizeAt(lx);
            if (size > limit)
                continue;
            x.passNodeAt(lx);
            y.passNodeAt(ly);
            return size;
        }
        return 0;
    }
    const T* record() const { return m_chunk->items[std::size_t(m_at)].get(); }
    void step()
    {
        if (m_fromEnd ? m_at > 0 : m_at + 1 < m_chunk->count)
            m_at += m_fromEnd ? -1 : 1;
        else
            nextChunk();
    }
    void nextChunk()
    {
        // Climbs until a branch has another child in the walk's direction, then goes down that
        // child's near side. When no branch has one, the walk is over.
        for (; m_depth > 0; --m_depth) {
            Frame& frame = m_path[std::size_t(m_depth - 1)];
            const int next = frame.index + (m_fromEnd ? -1 : 1);
            if (next >= 0 && next < frame.branch->count) {
                frame.index = next;
                descend(frame.branch->items[std::size_t(next)].get());
                return;
            }
        }
        m_chunk = nullptr;
    }

private:
    struct Frame
    {
        const Branch* branch;
        int index;
    };

    // Levels count from the root (0) down to the current chunk
    // (m_depth). The outermost level whose node the walk stands at the
    // edge of, given it stands at its chunk's edge.
    int edgeLevel() const
    {
        // Climbs while each branch was entered by its first child, or its last when walking from
        // the end; only then is the branch's own edge also the chunk's edge.
        int level = m_depth;
        while (level > 0) {
            const Frame& frame = m_path[std::size_t(level - 1)];
            if (frame.index != (m_fromEnd ? frame.branch->count - 1 : 0))
                break;
            --level;
        }
        return level;
    }
    const Node* nodeAt(int level) const
    {
        if (level == m_depth)
            return m_chunk;
        const Frame& frame = m_path[std::size_t(level)];
        return frame.branch;
    }
    qsizetype sizeAt(int level) const
    {
        // The root has no parent to record its size, so its counts are summed; any other node's
        // size is read from the branch above it.
        if (level == 0)
            return sizeOf(*nodeAt(0));
        const Frame& frame = m_path[std::size_t(level - 1)];
        return frame.branch->values[std::size_t(frame.index)];
    }
    // Goes on to the first record past the node at `level`.
    void passNodeAt(int level)
    {
        if (level == 0) {
            m_chunk = nullptr;
            return;
        }
        // Dropping the frames from this level down makes the next move start at the node's parent,
        // so everything under the node is passed without being visited.
        m_depth = level;
        nextChunk();
    }
    // Adds frames from the current depth on, so that depth must already be the level of the node
    // given.
    void descend(const Node* node)
    {
        while (node->height > 0) {
            const Branch& branch = asBranch(*node);
            const int index = m_fromEnd ? branch.count - 1 : 0;
            m_path[std::size_t(m_depth++)] = {&branch, index};
            node = branch.items[std::size_t(index)].get();
        }
        m_chunk = &asChunk(*node);
        m_at = m_fromEnd ? m_chunk->count - 1 : 0;
    }

    bool m_fromEnd;
    std::array<Frame, 24> m_path{}; // far more levels than any list has
    int m_depth = 0;
    const Chunk* m_chunk = nullptr;
    int m_at = 0;
};

// Needs a free slot and a place from 0 to the count. Slots shift from the back, so none is
// overwritten before it has moved.
template <typename T>
template <typename Value, typename Item, int Capacity>
void RecordList<T>::Slots<Value, Item, Capacity>::insert(int at, Value value, Item item)
{
    for (int k = this->count; k > at; --k) {
        values[k] = values[k - 1];
        items[k] = std::move(items[k - 1]);
    }
    values[at] = value;
    items[at] = std::move(item);
    ++this->count;
}

template <typename T>
template <typename Value, typename Item, int Capacity>
void RecordList<T>::Slots<Value, Item, Capacity>::erase(int at)
{
    for (int k = at + 1; k < this->count; ++k) {
        values[k - 1] = values[k];
        items[k - 1] = std::move(items[k]);
    }
    --this->count;
    // The vacated slot would otherwise keep a record or node alive when the last slot is the one
    // erased. Its old value stays behind, which is harmless because readers stop at the count.
    items[this->count] = Item();
}

template <typename T>
template <typename Value, typename Item, int Capacity>
void RecordList<T>::Slots<Value, Item, Capacity>::moveTail(int first, Slots& to)
{
    for (int k = first; k < this->count; ++k) {
        to.values[to.count] = values[k];
        to.items[to.count++] = std::move(items[k]);
        items[k] = Item();
    }
    this->count = std::uint16_t(first);
}

template <typename T>
template <typename Value, typename Item, int Capacity>
std::uint64_t RecordList<T>::Slots<Value, Item, Capacity>::matching(Value value) const
    requires(Capacity == 64 && sizeof(Value) == 4)
{
    std::uint64_t hits = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(int(value));
    // Each round compares four values and places their four result bits at k. With k = 4, matches
    // in slots 5 and 7 give the bits 1010, which become bits 5 and 7 of the result.
    for (int k = 0; k < Capacity; k += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values.data() + k));
        const int bits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, wanted)));
        hits |= std::uint64_t(bits) << k;
    }
#else
    for (int k = 0; k < Capacity; ++k)
        hits |= std::uint64_t(values[std::size_t(k)] == value) << k;
#endif
    // Unused slots hold zeros or old values that may match, so bits from the count up are cleared:
    // a count of 3 keeps the mask 111. A full chunk skips the mask because shifting a 64-bit value
    // by 64 is undefined.
    return this->count == Capacity ? hits : hits & ((std::uint64_t(1) << this->count) - 1);
}

template <typename T>
template <typename Value, typename Item, int Capacity>
void RecordList<T>::Slots<Value, Item, Capacity>::appendCopies(const Slots& other)
{
    // Copies rather than moves, since the other node may still belong to another list.
    for (int k = 0; k < other.count; ++k) {
        values[this->count] = other.values[k];
        items[this->count++] = other.items[k];
    }
}

template <typename T>
void RecordList<T>::replace(qsizetype i, T record)
{
    if (i < 0 || i >= m_size)
        throw std::out_of_range("RecordList::replace");
    // Taken before the record is moved from, and the new record is stored before any node is
    // touched.
    const std::uint32_t fingerprint = RecordFingerprint<T>::of(record);
    Pointer stored = std::make_shared<const T>(std::move(record));
    NodePointer* slot = &m_root;
    // The number of records does not change, so the branches keep their counts; they are still
    // copied when shared, because a pointer below them will change.
    while ((*slot)->height > 0) {
        Branch& branch = own<Branch>(*slot);
        slot = &branch.items[std::size_t(childHolding(branch, i))];
    }
    Chunk& chunk = own<Chunk>(*slot);
    chunk.values[std::size_t(i)] = fingerprint;
    chunk.items[std::size_t(i)] = std::move(stored);
}

template <typename T>
void RecordList<T>::removeAt(qsizetype i)
{
    if (i < 0 || i >= m_size)
        throw std::out_of_range("RecordList::removeAt");
    removeUnder(m_root, i);
    --m_size;
    // An emptied chunk or branch is dropped by its parent, but the root has none, so the rule that
    // an empty list has no root is restored here.
    if (m_size == 0) {
        m_root.reset();
        return;
    }
    // A root with one child gives way to it.
    while (m_root->height > 0 && m_root->count == 1) {
        // The copied pointer keeps the child alive while the old root is let go, and leaves that
        // root unchanged for any other list holding it.
        NodePointer child = asBranch(*m_root).items[0];
        m_root = std::move(child);
    }
}

template <typename T>
std::vector<const T*> RecordList<T>::withFingerprint(std::uint32_t fingerprint) const
{
    std::vector<const T*> found;
    if (m_root)
        forEachChunk(*m_root, [&](const Chunk& chunk) {
            // Takes the lowest set bit and then clears it, so hits of 10100 give slot 2 and then
            // slot 4, in stored order. The pointers found last only while some list or handle
            // keeps the records.
            for (std::uint64_t hits = chunk.matching(fingerprint); hits; hits &= hits - 1)
                found.push_back(chunk.items[std::size_t(std::countr_zero(hits))].get());
            return true;
        });
    return found;
}

template <typename T>
QList<T> RecordList<T>::toList() const
{
    QList<T> list;
    list.reserve(size());
    for (const T& record : *this)
        list.append(record);
    return list;
}

template <typename T>
auto RecordList<T>::storedChunks() const -> std::vector<StoredChunk>
{
    std::vector<StoredChunk> chunks;
    qsizetype first = 0;
    if (m_root)
        forEachChunk(*m_root, [&](const Chunk& chunk) {
            // The identity is the chunk's address, so it can be compared only while the chunk is
            // still held; a later chunk may get the same address.
            chunks.push_back({&chunk, first, chunk.count});
            first += chunk.count;
            return true;
        });
    return chunks;
}

template <typename T>
RecordChanges RecordList<T>::differences(const RecordList& before, const RecordList& after)
{
    RecordChanges changes;
    if (before.m_root == after.m_root)
        return changes;
    // One place in both lists, its records not shared: the same id there
    // is a match, and the record changed when it differs.
    const auto matches = [&](const T* a, const T* b) {
        if (a->id != b->id)
            return false;
        if (!(*a == *b))
            changes.changed.insert(a->id);
        return true;
    };
    // One run from the given end: shared nodes whole, then record by record.
    const auto run = [&](bool fromEnd, qsizetype limit) {
        Walk x(before, fromEnd);
        Walk y(after, fromEnd);
        qsizetype length = 0;
        // The limit never exceeds the shorter list, so neither walk is read past its end, and an
        // empty list's walk is not read at all.
        while (length < limit) {
            if (const qsizetype shared = Walk::skipShared(x, y, limit - length)) {
                length += shared;
                continue;
            }
            const T* a = x.record();
            const T* b = y.record();
            if (a != b && !matches(a, b))
                break;
            ++length;
            x.step();
            y.step();
        }
        return length;
    };
    const qsizetype n = before.size();
    const qsizetype m = after.size();
    const qsizetype head = run(false, std::min(n, m));
    // The front run's records are taken off the limit so that no record is matched twice. From A B
    // C D to A C D the front run is 1 and the back run 2, which leaves B alone in the middle as
    // removed.
    const qsizetype tail = run(true, std::min(n, m) - head);
    if (head + tail == n && head + tail == m)
        return changes;

    // The parts in between, by id.
    QHash<QUuid, QList<const T*>> was;
    QHash<QUuid, QList<const T*>> is;
    QList<QUuid> wasOrder;
    QList<QUuid> isOrder;
    for (auto it = before.begin() + head, end = before.begin() + (n - tail); it != end; ++it) {
        was[it->id].append(&*it);
        wasOrder.append(it->id);
    }
    for (auto it = after.begin() + head, end = after.begin() + (m - tail); it != end; ++it) {
        is[it->id].append(&*it);
        isOrder.append(it->id);
    }
    // Records under one id are compared pairwise in stored order, so a repeated id counts as
    // changed when its number of records differs or any pair does.
    for (auto it = is.cbegin(); it != is.cend(); ++it) {
        const auto old = was.constFind(it.key());
        if (old == was.cend()) {
            changes.added.insert(it.key());
            continue;
        }
        const QList<const T*>& a = *old;
        const QList<const T*>& b = *it;
        bool same = a.size() == b.size();
        for (qsizetype k = 0; same && k < a.size(); ++k)
            same = a[k] == b[k] || *a[k] == *b[k];
        if (!same)
            changes.changed.insert(it.key());
    }
    for (auto it = was.cbegin(); it != was.cend(); ++it)
        if (!is.contains(it.key()))
            changes.removed.insert(it.key());
    // Ids held by one side only are dropped first, so an addition or removal does not count as a
    // new order. A B to B A is reordered; A B to A X B is not.
    wasOrder.removeIf([&](const QUuid& id) { return !is.contains(id); });
    isOrder.removeIf([&](const QUuid& id) { return !was.contains(id); });
    changes.reordered = wasOrder != isOrder;
    return changes;
}

template <typename T>
void RecordList<T>::insertStored(qsizetype i, Pointer stored)
{
    const std::uint32_t fingerprint = RecordFingerprint<T>::of(*stored);
    if (!m_root)
        m_root = std::make_shared<Chunk>();
    // Positions run from 0 to the size, where the size itself appends. After a split the root
    // pointer holds the left half, and its count is the new total less the right half: inserting
    // at 10 in a full chunk of 64 leaves 33 and 32.
    if (NodePointer extra = insertUnder(m_root, m_size, i, fingerprint, std::move(stored))) {
        auto root = std::make_shared<Branch>();
        root->height = std::uint8_t(m_root->height + 1);
        const qsizetype rightSize = sizeOf(*extra);
        root->insert(0, m_size + 1 - rightSize, std::move(m_root));
        root->insert(1, rightSize, std::move(extra));
        m_root = std::move(root);
    }
    ++m_size;
}

template <typename T>
template <typename N>
N& RecordList<T>::own(NodePointer& slot)
{
    // Must be called from the root down. A child of a shared branch can have a use count of 1
    // although two lists reach it; only copying the branch first raises that count and makes the
    // child copy too. Copying a chunk copies pointers, not records.
    if (slot.use_count() > 1)
        slot = std::make_shared<N>(static_cast<const N&>(*slot));
    return static_cast<N&>(*slot);
}

template <typename T>
qsizetype RecordList<T>::sizeOf(const Node& node)
{
    if (node.height == 0)
        return node.count;
    const Branch& branch = asBranch(node);
    qsizetype size = 0;
    for (int k = 0; k < branch.count; ++k)
        size += branch.values[std::size_t(k)];
    return size;
}

template <typename T>
template <typename N, typename Value, typename Item>
auto RecordList<T>::insertSplitting(N& node, int at, Value value, Item item) -> NodePointer
{
    // The node must already be this list's own, since it is changed in place.
    if (node.count < N::capacity) {
        node.insert(at, value, std::move(item));
        return nullptr;
    }
    auto right = std::make_shared<N>();
    right->height = node.height;
    constexpr int half = N::capacity / 2;
    if (at == N::capacity) {
        right->insert(0, value, std::move(item));
    } else {
        // Both halves get 32 of a chunk's 64 records. Place 32 goes to the end of the left half,
        // while place 40 becomes place 8 of the right.
        node.moveTail(half, *right);
        if (at <= half)
            node.insert(at, value, std::move(item));
        else
            right->insert(at - half, value, std::move(item));
    }
    return right;
}

template <typename T>
auto RecordList<T>::insertUnder(NodePointer& slot, qsizetype size, qsizetype i, std::uint32_t fingerprint,
                                Pointer record) -> NodePointer
{
    if (slot->height == 0)
        return insertSplitting(own<Chunk>(slot), int(i), fingerprint, std::move(record));
    Branch& branch = own<Branch>(slot);
    int k = branch.count - 1;
    if (i < size) {
        k = 0;
        // A position on the border between two children goes to the end of the earlier one, unlike
        // a lookup, which takes the later. With children of 40 and 64 records, position 40 is
        // added to the first and the full second is left alone.
        while (k + 1 < branch.count && i > branch.values[std::size_t(k)]) {
            i -= branch.values[std::size_t(k)];
            ++k;
        }
    } else {
        i = branch.values[std::size_t(k)];
    }
    NodePointer extra = insertUnder(branch.items[std::size_t(k)], branch.values[std::size_t(k)], i, fingerprint,
                                    std::move(record));
    if (!extra) {
        ++branch.values[std::size_t(k)];
        return nullptr;
    }
    const qsizetype extraSize = sizeOf(*extra);
    // The child gained one record and gave the extra node's away: 64 + 1 - 32 = 33. This comes
    // before the new node is put in, as a split of this branch may move slot k into the other
    // half.
    branch.values[std::size_t(k)] += 1 - extraSize;
    return insertSplitting(branch, k + 1, extraSize, std::move(extra));
}

template <typename T>
void RecordList<T>::removeUnder(NodePointer& slot, qsizetype i)
{
    if (slot->height == 0) {
        own<Chunk>(slot).erase(int(i));
        return;
    }
    Branch& branch = own<Branch>(slot);
    const int k = childHolding(branch, i);
    removeUnder(branch.items[std::size_t(k)], i);
    --branch.values[std::size_t(k)];
    const Node& child = *branch.items[std::size_t(k)];
    // Removing the last child can empty this branch too; the caller one level up then drops it by
    // the same test.
    if (child.count == 0) {
        branch.erase(k);
        return;
    }
    // A child left small joins a neighbour it fits beside, so long runs
    // of deletions leave no trail of nearly empty nodes.
    const int capacity = child.height == 0 ? Chunk::capacity : Branch::capacity;
    if (child.count >= capacity / 4)
        return;
    // The left neighbour is tried first. A chunk of 15 joins one of 49 to make 64, but not one of
    // 50; when neither side fits, the small node stays as it is.
    for (const int neighbour : {k - 1, k + 1}) {
        if (neighbour < 0 || neighbour >= branch.count
            || branch.items[std::size_t(neighbour)]->count + child.count > capacity)
            continue;
        const int left = std::min(k, neighbour);
        if (child.height == 0)
            merge<Chunk>(branch, left);
        else
            merge<Branch>(branch, left);
        return;
    }
}

template <typename T>
template <typename N>
void RecordList<T>::merge(Branch& branch, int left)
{
    // Only the left node is changed, so only it is made this list's own; the right one is read and
    // then let go. The branch must already be owned.
    N& into = own<N>(branch.items[std::size_t(left)]);
    into.appendCopies(static_cast<const N&>(*branch.items[std::size_t(left + 1)]));
    branch.values[std::size_t(left)] += branch.values[std::size_t(left + 1)];
    branch.erase(left + 1);
}

template <typename T>
bool RecordList<T>::sameRecords(const Node& x, const Node& y)
{
    if (&x == &y)
        return true;
    // Both subtrees must hold the same number of records. Equal child counts carry that down to
    // each pair of children, which is why they are checked before going deeper.
    if (x.height == y.height && x.count == y.count) {
        if (x.height == 0) {
            const Chunk& a = asChunk(x);
            const Chunk& b = asChunk(y);
            for (int s = 0; s < a.count; ++s) {
                const T* p = a.items[std::size_t(s)].get();
                const T* q = b.items[std::size_t(s)].get();
                if (p != q && !(*p == *q))
                    return false;
            }
            return true;
        }
        const Branch& a = asBranch(x);
        const Branch& b = asBranch(y);
        if (std::equal(a.values.begin(), a.values.begin() + a.count, b.values.begin())) {
            for (int k = 0; k < a.count; ++k)
                if (!sameRecords(*a.items[std::size_t(k)], *b.items[std::size_t(k)]))
                    return false;
            return true;
        }
    }
    // The same records can sit in different shapes, such as 64 and 1 against 33 and 32, so the two
    // subtrees are read in step, each as if it were a whole list.
    const qsizetype size = sizeOf(x);
    const_iterator p(&x, size, 0);
    const_iterator q(&y, size, 0);
    for (qsizetype i = 0; i < size; ++i, ++p, ++q)
        if (&*p != &*q && !(*p == *q))
            return false;
    return true;
}
