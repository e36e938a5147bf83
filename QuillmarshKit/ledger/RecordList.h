#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

// A list of records with value semantics whose copies share the records.
// Copying a whole library (an undo step keeps two) shares one list of
// pointers until either copy changes; changing a record then copies the
// pointers and replaces only that record, and comparing two lists skips
// records that are still shared.
// A record type may name the field its long lists are most often filtered
// by (a lot's sale). The list then keeps a small fingerprint of that field
// beside each record, so the filter reads the dense fingerprints rather than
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
    struct Entry
    {
        Pointer record;
        std::uint32_t fingerprint;
    };
    using Items = std::vector<Entry>;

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
        explicit const_iterator(typename Items::const_iterator it) : m_it(it) {}

        reference operator*() const { return *m_it->record; }
        pointer operator->() const { return m_it->record.get(); }
        reference operator[](difference_type n) const { return *m_it[n].record; }
        const_iterator& operator++() { ++m_it; return *this; }
        const_iterator operator++(int) { auto copy = *this; ++m_it; return copy; }
        const_iterator& operator--() { --m_it; return *this; }
        const_iterator operator--(int) { auto copy = *this; --m_it; return copy; }
        const_iterator& operator+=(difference_type n) { m_it += n; return *this; }
        const_iterator& operator-=(difference_type n) { m_it -= n; return *this; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.m_it - b.m_it; }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_it == b.m_it; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.m_it <=> b.m_it; }

    private:
        typename Items::const_iterator m_it;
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

    qsizetype size() const { return qsizetype(items().size()); }
    bool isEmpty() const { return items().empty(); }
    const T& at(qsizetype i) const { return *items().at(std::size_t(i)).record; }
    const T& operator[](qsizetype i) const { return *items()[std::size_t(i)].record; }
    const T& front() const { return *items().front().record; }
    const T& back() const { return *items().back().record; }

    const_iterator begin() const { return const_iterator(items().cbegin()); }
    const_iterator end() const { return const_iterator(items().cend()); }

    void reserve(qsizetype n) { detached().reserve(std::size_t(n)); }
    void clear() { m_items.reset(); }
    void append(T record) { detached().push_back(entry(std::move(record))); }
    void insert(qsizetype i, T record)
    {
        Items& list = detached();
        list.insert(list.begin() + i, entry(std::move(record)));
    }
    void replace(qsizetype i, T record) { detached().at(std::size_t(i)) = entry(std::move(record)); }
    void removeAt(qsizetype i)
    {
        Items& list = detached();
        list.erase(list.begin() + i);
    }

    // Keeps stored order; returns how many were removed.
    template <typename Predicate>
    qsizetype removeIf(Predicate predicate)
    {
        if (isEmpty())
            return 0;
        return qsizetype(std::erase_if(detached(), [&](const Entry& e) { return predicate(*e.record); }));
    }

    // The records whose fingerprint is `fingerprint`, in stored order, found
    // without reading the records themselves. Records with another value of
    // the field may be among them: the caller still tests the field.
    std::vector<const T*> withFingerprint(std::uint32_t fingerprint) const
    {
        std::vector<const T*> found;
        for (const Entry& e : items())
            if (e.fingerprint == fingerprint)
                found.push_back(e.record.get());
        return found;
    }

    QList<T> toList() const
    {
        QList<T> list;
        list.reserve(size());
        for (const Entry& e : items())
            list.append(*e.record);
        return list;
    }

    friend bool operator==(const RecordList& a, const RecordList& b)
    {
        const Items& x = a.items();
        const Items& y = b.items();
        if (&x == &y)
            return true;
        if (x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].record != y[i].record && !(*x[i].record == *y[i].record))
                return false;
        return true;
    }

    // What differs from `before` to `after`, for views that redraw only the
    // records a change touched. Empty exactly when the lists are equal.
    // The lists are matched from both ends while they hold records with the
    // same id at the same place; a record there that differs is `changed`.
    // Between those runs, an id only one side holds is `added` or `removed`,
    // an id both sides hold with different records is `changed`, and
    // `reordered` says the ids both sides hold stand in another order.
    // Records the lists share cost one pointer comparison; only records
    // that are not shared are compared, and only the part between the runs
    // is looked up by id. Ids are unique in a sound list; where one is
    // repeated (a damaged file's), it may be reported as added or removed
    // while another record still holds it.
    static RecordChanges differences(const RecordList& before, const RecordList& after)
    {
        RecordChanges changes;
        const Items& x = before.items();
        const Items& y = after.items();
        if (&x == &y)
            return changes;
        // One place in both lists, its records not shared: the same id there
        // is a match, and the record changed when it differs.
        const auto matches = [&](const Entry& a, const Entry& b) {
            if (a.record->id != b.record->id)
                return false;
            if (!(*a.record == *b.record))
                changes.changed.insert(a.record->id);
            return true;
        };
        const std::size_t n = x.size();
        const std::size_t m = y.size();
        const std::size_t common = std::min(n, m);
        std::size_t head = 0;
        for (;;) {
            // Shared records first, as plain pointer comparisons.
            while (head < common && x[head].record.get() == y[head].record.get())
                ++head;
            if (head == common || !matches(x[head], y[head]))
                break;
            ++head;
        }
        std::size_t tail = 0;
        const std::size_t rest = common - head;
        for (;;) {
            while (tail < rest && x[n - 1 - tail].record.get() == y[m - 1 - tail].record.get())
                ++tail;
            if (tail == rest || !matches(x[n - 1 - tail], y[m - 1 - tail]))
                break;
            ++tail;
        }
        if (head + tail == n && head + tail == m)
            return changes;

        // The parts in between, by id.
        QHash<QUuid, QList<const Entry*>> was;
        QHash<QUuid, QList<const Entry*>> is;
        QList<QUuid> wasOrder;
        QList<QUuid> isOrder;
        for (std::size_t i = head; i < n - tail; ++i) {
            was[x[i].record->id].append(&x[i]);
            wasOrder.append(x[i].record->id);
        }
        for (std::size_t i = head; i < m - tail; ++i) {
            is[y[i].record->id].append(&y[i]);
            isOrder.append(y[i].record->id);
        }
        for (auto it = is.cbegin(); it != is.cend(); ++it) {
            const auto old = was.constFind(it.key());
            if (old == was.cend()) {
                changes.added.insert(it.key());
                continue;
            }
            const QList<const Entry*>& a = *old;
            const QList<const Entry*>& b = *it;
            bool same = a.size() == b.size();
            for (qsizetype k = 0; same && k < a.size(); ++k)
                same = a[k]->record == b[k]->record || *a[k]->record == *b[k]->record;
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
    static Entry entry(T record)
    {
        const std::uint32_t fingerprint = RecordFingerprint<T>::of(record);
        return Entry{std::make_shared<const T>(std::move(record)), fingerprint};
    }
    const Items& items() const
    {
        static const Items none;
        return m_items ? *m_items : none;
    }
    // The pointers for a change: copied first while another list shares them.
    // The library is used from one thread, so the use count is exact.
    Items& detached()
    {
        if (!m_items)
            m_items = std::make_shared<Items>();
        else if (m_items.use_count() > 1)
            m_items = std::make_shared<Items>(*m_items);
        return *m_items;
    }

    std::shared_ptr<Items> m_items; // null while empty
};
