#pragma once

#include "QuillmarshKit/json/Json.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// A read-only JSON tree kept flat, for reading large files: one array of
// nodes and one text buffer, so a parse costs no allocation per value.
namespace Json {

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

    // Throws ParseError exactly as Json::parse does.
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
