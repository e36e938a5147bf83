#pragma once

#include <QList>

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
