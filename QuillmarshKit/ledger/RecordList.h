#pragma once

#include <QList>

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

// A list of records with value semantics whose copies share the records.
// Copying a whole library (an undo step keeps two) copies one list of
// pointers; changing a record replaces only that record, and comparing two
// lists skips records that are still shared.
template <typename T>
class RecordList
{
    using Pointer = std::shared_ptr<const T>;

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
        explicit const_iterator(typename QList<Pointer>::const_iterator it) : m_it(it) {}

        reference operator*() const { return **m_it; }
        pointer operator->() const { return m_it->get(); }
        reference operator[](difference_type n) const { return *m_it[n]; }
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
        typename QList<Pointer>::const_iterator m_it;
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

    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const T& at(qsizetype i) const { return *m_items.at(i); }
    const T& operator[](qsizetype i) const { return *m_items.at(i); }
    const T& front() const { return *m_items.front(); }
    const T& back() const { return *m_items.back(); }

    const_iterator begin() const { return const_iterator(m_items.cbegin()); }
    const_iterator end() const { return const_iterator(m_items.cend()); }

    void reserve(qsizetype n) { m_items.reserve(n); }
    void clear() { m_items.clear(); }
    void append(T record) { m_items.append(std::make_shared<const T>(std::move(record))); }
    void insert(qsizetype i, T record) { m_items.insert(i, std::make_shared<const T>(std::move(record))); }
    void replace(qsizetype i, T record) { m_items[i] = std::make_shared<const T>(std::move(record)); }
    void removeAt(qsizetype i) { m_items.removeAt(i); }

    // Keeps stored order; returns how many were removed.
    template <typename Predicate>
    qsizetype removeIf(Predicate predicate)
    {
        return m_items.removeIf([&](const Pointer& p) { return predicate(*p); });
    }

    QList<T> toList() const
    {
        QList<T> list;
        list.reserve(m_items.size());
        for (const Pointer& p : m_items)
            list.append(*p);
        return list;
    }

    friend bool operator==(const RecordList& a, const RecordList& b)
    {
        if (a.m_items.size() != b.m_items.size())
            return false;
        for (qsizetype i = 0; i < a.m_items.size(); ++i) {
            const Pointer& x = a.m_items[i];
            const Pointer& y = b.m_items[i];
            if (x != y && !(*x == *y))
                return false;
        }
        return true;
    }

private:
    QList<Pointer> m_items;
};
