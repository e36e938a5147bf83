#pragma once

#include <QList>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// A list of records with value semantics whose copies share their storage.
// The records sit in chunks of up to 64 under a shallow tree of small
// branches, and copies share every chunk and branch until one of them
// changes: a change then copies the one chunk it touches and the branches
// above it, never the whole list, so an undo step on a library of tens of
// thousands of lots keeps a few kilobytes. Comparing two lists skips the
// chunks and branches they still share.
//
// What always holds:
// - Shape. Records sit in chunks of 1 to 64; only an empty list has no
//   root, and no chunk is left empty. A branch holds up to 32 nodes, all one
//   level lower, so every chunk lies at the same depth; beside each child
//   the branch keeps the number of records under it. A root branch has at
//   least two children. Appending fills a chunk before starting the next;
//   a node that a removal leaves under a quarter full joins a neighbour
//   when the two fit in one.
// - Sharing. A copy shares the root. A node that more than one list holds
//   is never changed: a change first copies the node it touches and each
//   one above it (`own`), so no list's records change under another's,
//   and a chunk held through a ChunkView handle stays as it is. Records are
//   immutable once stored, so two lists holding one record pointer hold
//   equal records: == and differences pass over shared nodes and records
//   by pointer. Sharing is decided by use counts: one thread at a time.
// - Fingerprints. A record type may name the field its long lists are most
//   often filtered by (a lot's sale) through RecordFingerprint. Each chunk
//   keeps the fingerprint of each record beside it, taken when the record
//   is stored, so the filter reads the dense fingerprints rather than every
//   record. A fingerprint depends on the field alone: records with equal
//   fields have equal fingerprints, so
//   withFingerprint never misses one; unequal fields may share one, so the
//   caller still tests the field. A type without one gives every record 0.
//
// The changes to the tree are defined in RecordListImpl.h and made once, in
// RecordList.cpp, for the library's record types; a list of any other type
// (a test's) includes RecordListImpl.h as well.
template <typename T>
struct RecordFingerprint
{
    static std::uint32_t of(const T&) { return 0; }
};

// What differs between two versions of a record list, by record id (see
// RecordList::differences).
struct RecordChanges
{
    QSet<QUuid> changed; // held by both lists, with records that differ
    QSet<QUuid> added;   // only in the second list
    QSet<QUuid> removed; // only in the first list
    bool reordered = false; // the records both hold stand in another order

    bool isEmpty() const { return changed.isEmpty() && added.isEmpty() && removed.isEmpty() && !reordered; }
    // Every id a view showing the list might have to redraw.
    QSet<QUuid> ids() const { return changed + added + removed; }

    friend bool operator==(const RecordChanges&, const RecordChanges&) = default;
};

template <typename T>
class RecordList
{
    using Pointer = std::shared_ptr<const T>;

    struct Node
    {
        std::uint16_t count = 0; // slots in use
        std::uint8_t height = 0; // 0: a chunk of records; else a branch over nodes one lower
    };
    using NodePointer = std::shared_ptr<Node>;

    // A node's slots: a small value beside each pointer, in two arrays so a
    // scan of the values reads them densely.
    template <typename Value, typename Item, int Capacity>
    struct Slots : Node
    {
        static constexpr int capacity = Capacity;
        std::array<Value, Capacity> values{};
        std::array<Item, Capacity> items{};

        void insert(int at, Value value, Item item);
        void erase(int at);
        // Moves the slots from `first` on to the end of `to`.
        void moveTail(int first, Slots& to);
        // A bit for each slot in use whose value is `value`.
        std::uint64_t matching(Value value) const
            requires(Capacity == 64 && sizeof(Value) == 4);
        // Copies every slot of `other` to the end; the two fit together.
        void appendCopies(const Slots& other);
    };
    // A chunk's values are its records' fingerprints; a branch's are the
    // number of records under each child.
    using Chunk = Slots<std::uint32_t, Pointer, 64>;
    using Branch = Slots<qsizetype, NodePointer, 32>;

    static const Chunk& asChunk(const Node& node) { return static_cast<const Chunk&>(node); }
    static const Branch& asBranch(const Node& node) { return static_cast<const Branch&>(node); }

public:
    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;

        reference operator*() const { return *m_chunk->items[std::size_t(m_pos - m_first)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++()
        {
            ++m_pos;
            if (m_pos - m_first >= m_chunkSize)
                settle();
            return *this;
        }
        const_iterator operator++(int)
        {
            auto copy = *this;
            ++*this;
            return copy;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int)
        {
            auto copy = *this;
            --*this;
            return copy;
        }
        const_iterator& operator+=(difference_type n)
        {
            m_pos += n;
            if (m_pos < m_first || m_pos - m_first >= m_chunkSize)
                settle();
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.m_pos - b.m_pos; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_pos == b.m_pos; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_pos <=> b.m_pos; }

    private:
        friend class RecordList;
        const_iterator(const Node* root, qsizetype size, qsizetype pos) : m_root(root), m_size(size), m_pos(pos)
        {
            settle();
        }
        // Finds the chunk that holds the position, when there is one.
        void settle()
        {
            if (m_pos < 0 || m_pos >= m_size) {
                m_chunk = nullptr;
                m_first = m_pos;
                m_chunkSize = 0;
                return;
            }
            m_chunk = &chunkHolding(*m_root, m_pos, m_first);
            m_chunkSize = m_chunk->count;
        }

        const Node* m_root = nullptr;
        qsizetype m_size = 0;
        qsizetype m_pos = 0;
        const Chunk* m_chunk = nullptr;
        qsizetype m_first = 0; // position of the chunk's first record
        qsizetype m_chunkSize = 0;
    };
    using iterator = const_iterator;
    using value_type = T;

    RecordList() = default;
    RecordList(std::initializer_list<T> records)
    {
        for (const T& record : records)
            append(record);
    }
    template <typename Range>
    static RecordList fromRange(const Range& records)
    {
        RecordList list;
        for (const T& record : records)
            list.append(record);
        return list;
    }

    // A list made from records arriving in order, kept as they are made
    // elsewhere. Each chunk is filled as its records arrive (their
    // fingerprints read while the records are fresh) and the branches are
    // made once at the end, as full as appending would leave them, with no
    // descent from the root per record.
    class Builder
    {
    public:
        void append(std::shared_ptr<const T> record)
        {
            if (!m_chunk || m_chunk->count == Chunk::capacity) {
                if (m_chunk)
                    m_chunks.push_back(std::move(m_chunk));
                m_chunk = std::make_shared<Chunk>();
            }
            const std::size_t at = m_chunk->count++;
            m_chunk->values[at] = RecordFingerprint<T>::of(*record);
            m_chunk->items[at] = std::move(record);
            ++m_size;
        }

        RecordList take()
        {
            RecordList list;
            if (m_chunk)
                m_chunks.push_back(std::move(m_chunk));
            if (m_chunks.empty())
                return list;
            std::vector<NodePointer> level = std::move(m_chunks);
            std::vector<qsizetype> sizes; // records under each node of the level
            sizes.reserve(level.size());
            for (const NodePointer& chunk : level)
                sizes.push_back(chunk->count);
            for (std::uint8_t height = 1; level.size() > 1; ++height) {
                std::vector<NodePointer> above;
                std::vector<qsizetype> aboveSizes;
                for (std::size_t first = 0; first < level.size(); first += Branch::capacity) {
                    auto branch = std::make_shared<Branch>();
                    branch->height = height;
                    const std::size_t count = std::min<std::size_t>(Branch::capacity, level.size() - first);
                    qsizetype total = 0;
                    for (std::size_t k = 0; k < count; ++k) {
                        branch->values[k] = sizes[first + k];
                        branch->items[k] = std::move(level[first + k]);
                        total += sizes[first + k];
                    }
                    branch->count = std::uint16_t(count);
                    aboveSizes.push_back(total);
                    above.push_back(std::move(branch));
                }
                level = std::move(above);
                sizes = std::move(aboveSizes);
            }
            list.m_root = std::move(level.front());
            list.m_size = m_size;
            m_size = 0;
            return list;
        }

    private:
        std::vector<NodePointer> m_chunks; // full ones, in order
        std::shared_ptr<Chunk> m_chunk;    // the one being filled
        qsizetype m_size = 0;
    };

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const T& at(qsizetype i) const
    {
        if (i < 0 || i >= m_size)
            throw std::out_of_range("RecordList::at");
        return (*this)[i];
    }
    const T& operator[](qsizetype i) const
    {
        qsizetype first = 0;
        const Chunk& chunk = chunkHolding(*m_root, i, first);
        return *chunk.items[std::size_t(i - first)];
    }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[m_size - 1]; }

    const_iterator begin() const { return const_iterator(m_root.get(), m_size, 0); }
    const_iterator end() const { return const_iterator(m_root.get(), m_size, m_size); }

    void reserve(qsizetype) {} // chunks are made as records arrive
    void clear()
    {
        m_root.reset();
        m_size = 0;
    }
    void append(T record) { insertStored(m_size, std::make_shared<const T>(std::move(record))); }
    // A record made elsewhere, kept as it is.
    void append(std::shared_ptr<const T> record) { insertStored(m_size, std::move(record)); }
    void insert(qsizetype i, T record) { insertStored(i, std::make_shared<const T>(std::move(record))); }
    void replace(qsizetype i, T record);
    void removeAt(qsizetype i);

    // Keeps stored order; returns how many were removed.
    template <typename Predicate>
    qsizetype removeIf(Predicate predicate)
    {
        std::vector<qsizetype> doomed;
        qsizetype i = 0;
        for (const T& record : *this) {
            if (predicate(record))
                doomed.push_back(i);
            ++i;
        }
        // From the back, so the positions still to go stay where they were.
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
            removeAt(*it);
        return qsizetype(doomed.size());
    }

    // The position of the first record `predicate` accepts, or -1.
    template <typename Predicate>
    qsizetype indexWhere(Predicate predicate) const
    {
        qsizetype found = -1;
        qsizetype first = 0;
        if (m_root)
            forEachChunk(*m_root, [&](const Chunk& chunk) {
                for (int s = 0; s < chunk.count; ++s)
                    if (predicate(*chunk.items[std::size_t(s)])) {
                        found = first + s;
                        return false;
                    }
                first += chunk.count;
                return true;
            });
        return found;
    }

    // The first record `predicate` accepts, or null.
    template <typename Predicate>
    const T* firstWhere(Predicate predicate) const
    {
        const T* found = nullptr;
        if (m_root)
            forEachChunk(*m_root, [&](const Chunk& chunk) {
                for (int s = 0; s < chunk.count; ++s)
                    if (predicate(*chunk.items[std::size_t(s)])) {
                        found = chunk.items[std::size_t(s)].get();
                        return false;
                    }
                return true;
            });
        return found;
    }

    // The records whose fingerprint is `fingerprint`, in stored order, found
    // without reading the records themselves. Records with another value of
    // the field may be among them: the caller still tests the field.
    std::vector<const T*> withFingerprint(std::uint32_t fingerprint) const;

    QList<T> toList() const;

    // The list's storage, chunk by chunk in order: where each chunk starts,
    // how many records it holds, and an identity that two lists share
    // exactly when they share the chunk (and so the records in it).
    struct StoredChunk
    {
        const void* identity;
        qsizetype first;
        qsizetype count;
    };
    std::vector<StoredChunk> storedChunks() const;

    // The records of one chunk, handed out with a handle that keeps the chunk
    // as it is: while a handle is held, a list that shares the chunk copies
    // it before changing it, so the handle's records never change. Two
    // handles are equal exactly when they name the same chunk.
    class ChunkView
    {
    public:
        const std::shared_ptr<const void>& handle() const { return m_handle; }
        int size() const { return m_chunk->count; }
        const T& operator[](int i) const { return *m_chunk->items[std::size_t(i)]; }

    private:
        friend class RecordList;
        ChunkView(std::shared_ptr<const void> handle, const Chunk& chunk) : m_handle(std::move(handle)), m_chunk(&chunk)
        {
        }
        std::shared_ptr<const void> m_handle;
        const Chunk* m_chunk;
    };
    // Calls `visit(const ChunkView&)` on each chunk in order.
    template <typename Visit>
    void forEachChunkView(Visit&& visit) const
    {
        if (m_root)
            forEachChunkPointer(m_root, visit);
    }

    friend bool operator==(const RecordList& a, const RecordList& b)
    {
        if (a.m_root == b.m_root)
            return true;
        if (a.m_size != b.m_size)
            return false;
        return sameRecords(*a.m_root, *b.m_root);
    }

    // What differs from `before` to `after`, for views that redraw only the
    // records a change touched. Empty exactly when the lists are equal.
    // The lists are matched from both ends while they hold records with the
    // same id at the same place; a record there that differs is `changed`.
    // Between those runs, an id only one side holds is `added` or `removed`,
    // an id both sides hold with different records is `changed`, and
    // `reordered` says the ids both sides hold stand in another order.
    // Chunks and branches the lists share at the same place are passed over whole,
    // shared records cost one pointer comparison, only records that are not
    // shared are compared, and only the part between the runs is looked up
    // by id. Ids are unique in a sound list; where one is repeated (a
    // damaged file's), it may be reported as added or removed while another
    // record still holds it.
    static RecordChanges differences(const RecordList& before, const RecordList& after);

private:
    void insertStored(qsizetype i, Pointer stored);

    // The records of a list one at a time, or a chunk at a time, from the
    // front or from the back; each step to the next chunk costs a few
    // pointers, not a descent from the root.
    class Walk;

    // The node behind `slot`, made this list's own first (copied) while
    // another list shares it. The library is used from one thread, so the
    // use count is exact. Copying a branch shares its children once more,
    // so a change further down copies them in turn.
    template <typename N>
    static N& own(NodePointer& slot);

    static qsizetype sizeOf(const Node& node);

    // The child that holds position `i`; `i` becomes the position within it.
    static int childHolding(const Branch& branch, qsizetype& i)
    {
        int k = 0;
        while (k + 1 < branch.count && i >= branch.values[std::size_t(k)]) {
            i -= branch.values[std::size_t(k)];
            ++k;
        }
        return k;
    }

    static const Chunk& chunkHolding(const Node& root, qsizetype i, qsizetype& first)
    {
        const Node* node = &root;
        first = 0;
        qsizetype at = i;
        while (node->height > 0) {
            const Branch& branch = asBranch(*node);
            const qsizetype before = at;
            const int k = childHolding(branch, at);
            first += before - at;
            node = branch.items[std::size_t(k)].get();
        }
        return asChunk(*node);
    }

    // Calls `visit` on each chunk in order while it returns true; false when
    // it stopped early.
    template <typename Visit>
    static bool forEachChunk(const Node& node, Visit&& visit)
    {
        if (node.height == 0)
            return visit(asChunk(node));
        const Branch& branch = asBranch(node);
        for (int k = 0; k < branch.count; ++k)
            if (!forEachChunk(*branch.items[std::size_t(k)], visit))
                return false;
        return true;
    }

    template <typename Visit>
    static void forEachChunkPointer(const NodePointer& node, Visit& visit)
    {
        if (node->height == 0) {
            visit(ChunkView(node, asChunk(*node)));
            return;
        }
        const Branch& branch = asBranch(*node);
        for (int k = 0; k < branch.count; ++k)
            forEachChunkPointer(branch.items[std::size_t(k)], visit);
    }

    // Puts the item at `at`. A full node splits, and its new right half is
    // returned for the parent to take. Appending to a full node starts a
    // fresh one, so a list grown at its end keeps its chunks full.
    template <typename N, typename Value, typename Item>
    static NodePointer insertSplitting(N& node, int at, Value value, Item item);

    // Inserts at position `i` of the subtree behind `slot`, which holds
    // `size` records.
    static NodePointer insertUnder(NodePointer& slot, qsizetype size, qsizetype i, std::uint32_t fingerprint,
                                   Pointer record);

    static void removeUnder(NodePointer& slot, qsizetype i);

    // Joins the child after `left` into it.
    template <typename N>
    static void merge(Branch& branch, int left);

    // Two subtrees with the same number of records. Shared nodes are skipped
    // whole; nodes of the same shape are compared slot by slot; anything
    // else record by record.
    static bool sameRecords(const Node& x, const Node& y);

    NodePointer m_root; // null while empty
    qsizetype m_size = 0;
};
