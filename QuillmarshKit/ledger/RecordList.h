#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A list of records with value semantics whose copies share their storage.
// The records sit in chunks of up to 64 under a shallow tree of small
// branches, and copies share every chunk and branch until one of them
// changes: a change then copies the one chunk it touches and the branches
// above it, never the whole list, so an undo step on a library of tens of
// thousands of lots keeps a few kilobytes. Comparing two lists skips the
// chunks and branches they still share.
// A record type may name the field its long lists are most often filtered
// by (a lot's sale). Each chunk then keeps a small fingerprint of that field
// beside its records, so the filter reads the dense fingerprints rather than
// every record; only records whose fingerprint matches are looked at.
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

        void insert(int at, Value value, Item item)
        {
            for (int k = this->count; k > at; --k) {
                values[k] = values[k - 1];
                items[k] = std::move(items[k - 1]);
            }
            values[at] = value;
            items[at] = std::move(item);
            ++this->count;
        }
        void erase(int at)
        {
            for (int k = at + 1; k < this->count; ++k) {
                values[k - 1] = values[k];
                items[k - 1] = std::move(items[k]);
            }
            --this->count;
            items[this->count] = Item();
        }
        // Moves the slots from `first` on to the end of `to`.
        void moveTail(int first, Slots& to)
        {
            for (int k = first; k < this->count; ++k) {
                to.values[to.count] = values[k];
                to.items[to.count++] = std::move(items[k]);
                items[k] = Item();
            }
            this->count = std::uint16_t(first);
        }
        // A bit for each slot in use whose value is `value`.
        std::uint64_t matching(Value value) const
            requires(Capacity == 64 && sizeof(Value) == 4)
        {
            std::uint64_t hits = 0;
#if defined(__SSE2__)
            const __m128i wanted = _mm_set1_epi32(int(value));
            for (int k = 0; k < Capacity; k += 4) {
                const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values.data() + k));
                const int bits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, wanted)));
                hits |= std::uint64_t(bits) << k;
            }
#else
            for (int k = 0; k < Capacity; ++k)
                hits |= std::uint64_t(values[std::size_t(k)] == value) << k;
#endif
            return this->count == Capacity ? hits : hits & ((std::uint64_t(1) << this->count) - 1);
        }
        // Copies every slot of `other` to the end; the two fit together.
        void appendCopies(const Slots& other)
        {
            for (int k = 0; k < other.count; ++k) {
                values[this->count] = other.values[k];
                items[this->count++] = other.items[k];
            }
        }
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
    void replace(qsizetype i, T record)
    {
        if (i < 0 || i >= m_size)
            throw std::out_of_range("RecordList::replace");
        const std::uint32_t fingerprint = RecordFingerprint<T>::of(record);
        Pointer stored = std::make_shared<const T>(std::move(record));
        NodePointer* slot = &m_root;
        while ((*slot)->height > 0) {
            Branch& branch = own<Branch>(*slot);
            slot = &branch.items[std::size_t(childHolding(branch, i))];
        }
        Chunk& chunk = own<Chunk>(*slot);
        chunk.values[std::size_t(i)] = fingerprint;
        chunk.items[std::size_t(i)] = std::move(stored);
    }
    void removeAt(qsizetype i)
    {
        if (i < 0 || i >= m_size)
            throw std::out_of_range("RecordList::removeAt");
        removeUnder(m_root, i);
        --m_size;
        if (m_size == 0) {
            m_root.reset();
            return;
        }
        // A root with one child gives way to it.
        while (m_root->height > 0 && m_root->count == 1) {
            NodePointer child = asBranch(*m_root).items[0];
            m_root = std::move(child);
        }
    }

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
    std::vector<const T*> withFingerprint(std::uint32_t fingerprint) const
    {
        std::vector<const T*> found;
        if (m_root)
            forEachChunk(*m_root, [&](const Chunk& chunk) {
                for (std::uint64_t hits = chunk.matching(fingerprint); hits; hits &= hits - 1)
                    found.push_back(chunk.items[std::size_t(std::countr_zero(hits))].get());
                return true;
            });
        return found;
    }

    QList<T> toList() const
    {
        QList<T> list;
        list.reserve(size());
        for (const T& record : *this)
            list.append(record);
        return list;
    }

    // The list's storage, chunk by chunk in order: where each chunk starts,
    // how many records it holds, and an identity that two lists share
    // exactly when they share the chunk (and so the records in it).
    struct StoredChunk
    {
        const void* identity;
        qsizetype first;
        qsizetype count;
    };
    std::vector<StoredChunk> storedChunks() const
    {
        std::vector<StoredChunk> chunks;
        qsizetype first = 0;
        if (m_root)
            forEachChunk(*m_root, [&](const Chunk& chunk) {
                chunks.push_back({&chunk, first, chunk.count});
                first += chunk.count;
                return true;
            });
        return chunks;
    }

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
    static RecordChanges differences(const RecordList& before, const RecordList& after)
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
        wasOrder.removeIf([&](const QUuid& id) { return !is.contains(id); });
        isOrder.removeIf([&](const QUuid& id) { return !was.contains(id); });
        changes.reordered = wasOrder != isOrder;
        return changes;
    }

private:
    void insertStored(qsizetype i, Pointer stored)
    {
        const std::uint32_t fingerprint = RecordFingerprint<T>::of(*stored);
        if (!m_root)
            m_root = std::make_shared<Chunk>();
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

    // The records of a list one at a time, or a chunk at a time, from the
    // front or from the back; each step to the next chunk costs a few
    // pointers, not a descent from the root.
    class Walk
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
            for (int h = height; h >= 0; --h) {
                const int lx = x.m_depth - h;
                const int ly = y.m_depth - h;
                if (x.nodeAt(lx) != y.nodeAt(ly))
                    continue;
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
            m_depth = level;
            nextChunk();
        }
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

    // The node behind `slot`, made this list's own first (copied) while
    // another list shares it. The library is used from one thread, so the
    // use count is exact. Copying a branch shares its children once more,
    // so a change further down copies them in turn.
    template <typename N>
    static N& own(NodePointer& slot)
    {
        if (slot.use_count() > 1)
            slot = std::make_shared<N>(static_cast<const N&>(*slot));
        return static_cast<N&>(*slot);
    }

    static qsizetype sizeOf(const Node& node)
    {
        if (node.height == 0)
            return node.count;
        const Branch& branch = asBranch(node);
        qsizetype size = 0;
        for (int k = 0; k < branch.count; ++k)
            size += branch.values[std::size_t(k)];
        return size;
    }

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
    static NodePointer insertSplitting(N& node, int at, Value value, Item item)
    {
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
            node.moveTail(half, *right);
            if (at <= half)
                node.insert(at, value, std::move(item));
            else
                right->insert(at - half, value, std::move(item));
        }
        return right;
    }

    // Inserts at position `i` of the subtree behind `slot`, which holds
    // `size` records.
    static NodePointer insertUnder(NodePointer& slot, qsizetype size, qsizetype i, std::uint32_t fingerprint,
                                   Pointer record)
    {
        if (slot->height == 0)
            return insertSplitting(own<Chunk>(slot), int(i), fingerprint, std::move(record));
        Branch& branch = own<Branch>(slot);
        int k = branch.count - 1;
        if (i < size) {
            k = 0;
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
        branch.values[std::size_t(k)] += 1 - extraSize;
        return insertSplitting(branch, k + 1, extraSize, std::move(extra));
    }

    static void removeUnder(NodePointer& slot, qsizetype i)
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
        if (child.count == 0) {
            branch.erase(k);
            return;
        }
        // A child left small joins a neighbour it fits beside, so long runs
        // of deletions leave no trail of nearly empty nodes.
        const int capacity = child.height == 0 ? Chunk::capacity : Branch::capacity;
        if (child.count >= capacity / 4)
            return;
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

    // Joins the child after `left` into it.
    template <typename N>
    static void merge(Branch& branch, int left)
    {
        N& into = own<N>(branch.items[std::size_t(left)]);
        into.appendCopies(static_cast<const N&>(*branch.items[std::size_t(left + 1)]));
        branch.values[std::size_t(left)] += branch.values[std::size_t(left + 1)];
        branch.erase(left + 1);
    }

    // Two subtrees with the same number of records. Shared nodes are skipped
    // whole; nodes of the same shape are compared slot by slot; anything
    // else record by record.
    static bool sameRecords(const Node& x, const Node& y)
    {
        if (&x == &y)
            return true;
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
        const qsizetype size = sizeOf(x);
        const_iterator p(&x, size, 0);
        const_iterator q(&y, size, 0);
        for (qsizetype i = 0; i < size; ++i, ++p, ++q)
            if (&*p != &*q && !(*p == *q))
                return false;
        return true;
    }

    NodePointer m_root; // null while empty
    qsizetype m_size = 0;
};
