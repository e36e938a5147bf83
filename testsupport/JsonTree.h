#pragma once

#include "QuillmarshKit/json/Json.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The general tree of a JSON text, for tests and benchmarks: a value that
// keeps a number's exact text and members as they were read, a flat
// read-only form of it, and a reader of its own built on simdjson's DOM, so
// the streaming reader's results can be checked against a second reading.
// Texts are held as UTF-8.
namespace Json {

class Value
{
public:
    using Kind = Json::Kind;
    struct Member;

    Value() = default;
    static Value fromBool(bool value);
    static Value fromNumberText(std::string text); // caller guarantees JSON number syntax
    static Value fromInteger(long long value);
    static Value fromString(std::string utf8);
    static Value fromString(const QString& text);
    static Value array();
    static Value object();

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::null; }
    bool isBool() const { return m_kind == Kind::boolean; }
    bool isNumber() const { return m_kind == Kind::number; }
    bool isString() const { return m_kind == Kind::string; }
    bool isArray() const { return m_kind == Kind::array; }
    bool isObject() const { return m_kind == Kind::object; }

    bool boolean() const { return m_bool; }
    // The number's text as written, or the string's UTF-8 bytes.
    const std::string& text() const { return m_text; }
    QString toQString() const { return utf8Text(m_text); }

    const std::vector<Value>& items() const { return m_items; }
    std::vector<Value>& items() { return m_items; }
    const std::vector<Member>& members() const { return m_members; }
    // Changing members directly gives up the quick look-up of sorted keys.
    std::vector<Member>& members()
    {
        m_sortedKeys = false;
        return m_members;
    }

    // The member under `key`; when a key occurs twice the last one wins.
    const Value* find(std::string_view key) const;

    void append(Value item) { m_items.push_back(std::move(item)); }
    // Room for `count` elements or members, by kind.
    void reserve(std::size_t count);
    void insert(std::string key, Value value);

    friend bool operator==(const Value&, const Value&);

private:
    Kind m_kind = Kind::null;
    bool m_bool = false;
    bool m_sortedKeys = true; // strictly ascending, so a look-up can halve
    std::string m_text;
    std::vector<Value> m_items;
    std::vector<Member> m_members;
};

struct Value::Member
{
    std::string key;
    Value value;
    friend bool operator==(const Member&, const Member&) = default;
};

// Read by the tree reader below: strict UTF-8, nesting up to maxDepth, no
// NUL byte, no lone surrogate escape, nothing after the value, numbers as
// the streaming reader takes them; a byte-order mark is skipped and
// repeated keys are kept, the last one found.
Value parse(std::string_view bytes);

// Indented, one member or element per line, keys in byte order at every depth.
QByteArray print(const Value& value);

// The general tree of a text, read by the streaming reader.
Value streamedValue(std::string_view bytes);
Value streamedValue(const QByteArray& bytes);

// A read-only JSON tree kept flat: one array of nodes and one text buffer.
class Document;
class DocumentBuilder;

// One value of a Document, or nothing (a default Node, or a look-up that
// found no member). Valid while its document lives.
class Node
{
public:
    using Kind = Value::Kind;
    class Iterator;

    Node() = default;

    explicit operator bool() const { return m_entry != nullptr; }
    Kind kind() const;
    bool isNull() const { return kind() == Kind::null; }
    bool isBool() const { return kind() == Kind::boolean; }
    bool isNumber() const { return kind() == Kind::number; }
    bool isString() const { return kind() == Kind::string; }
    bool isArray() const { return kind() == Kind::array; }
    bool isObject() const { return kind() == Kind::object; }

    bool boolean() const;
    // The number's text as written, or the string's UTF-8 bytes.
    std::string_view text() const;
    QString toQString() const;

    // Elements of an array or member values of an object, in file order.
    std::size_t size() const;
    Node at(std::size_t index) const;
    // The key of the member at `index` of an object.
    std::string_view keyAt(std::size_t index) const;
    Iterator begin() const;
    Iterator end() const;

    // The member under `key`; when a key occurs twice the last one wins.
    Node find(std::string_view key) const;

private:
    friend class Document;
    friend class DocumentBuilder;
    struct Entry;
    Node(const Document* document, const Entry* entry) : m_document(document), m_entry(entry) {}

    const Document* m_document = nullptr;
    const Entry* m_entry = nullptr;
};

class Document
{
public:
    Document() = default;
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;
    // Nodes point into the document, so it is never copied.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Throws ParseError for a text that is no JSON.
    static Document parse(std::string_view bytes);
    static Document of(const Value& value);

    Node root() const;

private:
    friend class Node;
    friend class Node::Iterator;
    friend class DocumentBuilder;

    std::uint32_t add(const Value& value, std::uint32_t keyOffset, std::uint32_t keyLength);

    std::vector<Node::Entry> m_entries;
    std::vector<std::uint32_t> m_children; // entry indices, each container's run together
    std::string m_text;
};

struct Node::Entry
{
    Kind kind;
    bool flag; // a boolean's value, or whether an object's keys strictly ascend
    std::uint32_t keyOffset; // the key in the parent object, in the text
    std::uint32_t keyLength;
    std::uint32_t offset; // in the text, or a container's first child
    std::uint32_t length; // text bytes, or a container's children
};

class Node::Iterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Node;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Node;

    Iterator() = default;
    Iterator(const Document* document, const std::uint32_t* at) : m_document(document), m_at(at) {}
    Node operator*() const { return Node(m_document, &m_document->m_entries[*m_at]); }
    Iterator& operator++()
    {
        ++m_at;
        return *this;
    }
    Iterator operator++(int)
    {
        Iterator before = *this;
        ++m_at;
        return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_at == b.m_at; }

private:
    const Document* m_document = nullptr;
    const std::uint32_t* m_at = nullptr;
};

inline Node::Kind Node::kind() const { return m_entry ? m_entry->kind : Kind::null; }
inline bool Node::boolean() const { return m_entry && m_entry->kind == Kind::boolean && m_entry->flag; }

inline std::string_view Node::text() const
{
    if (!m_entry || (m_entry->kind != Kind::string && m_entry->kind != Kind::number))
        return {};
    return std::string_view(m_document->m_text.data() + m_entry->offset, m_entry->length);
}

inline QString Node::toQString() const { return utf8Text(text()); }

inline std::size_t Node::size() const
{
    return m_entry && (m_entry->kind == Kind::array || m_entry->kind == Kind::object) ? m_entry->length : 0;
}

inline Node Node::at(std::size_t index) const
{
    return Node(m_document, &m_document->m_entries[m_document->m_children[m_entry->offset + index]]);
}

inline std::string_view Node::keyAt(std::size_t index) const
{
    const Entry& member = *at(index).m_entry;
    return std::string_view(m_document->m_text.data() + member.keyOffset, member.keyLength);
}

inline Node::Iterator Node::begin() const
{
    if (size() == 0)
        return Iterator();
    return Iterator(m_document, m_document->m_children.data() + m_entry->offset);
}

inline Node::Iterator Node::end() const
{
    if (size() == 0)
        return Iterator();
    return Iterator(m_document, m_document->m_children.data() + m_entry->offset + m_entry->length);
}

inline Node Document::root() const
{
    return m_entries.empty() ? Node() : Node(this, &m_entries.front());
}

// The general tree of a node and everything under it.
Value toValue(Node node);

} // namespace Json
