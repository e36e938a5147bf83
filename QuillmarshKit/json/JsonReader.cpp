/*
 * Turns JSON text into a flat document and looks values up in it. One buffer holds the text, one
 * array holds an entry per value, and another holds runs of entry indexes that list each
 * container's children. Parsing decodes a private copy of the text in place and fills the arrays
 * from parser events; a second route fills the same arrays by walking a value tree. Both routes
 * record whether an object's keys ascend strictly, and lookup by key relies on that mark. A
 * document can also be copied out into a value tree.
 */
#include "QuillmarshKit/json/Json.h"
#include "QuillmarshKit/json/JsonDocument.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Json {

namespace {

// The input is validated UTF-8, so an encoded surrogate (ED A0..BF) in a
// decoded text can only come from a lone "\uDC00"-style escape, which
// names no character: refused rather than turned into U+FFFD later.
bool holdsSurrogate(const char* text, std::size_t length)
{
    const char* end = text + length;
    for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\xED', std::size_t(end - p))));) {
        ++p;
        if (p < end && static_cast<unsigned char>(*p) >= 0xA0)
            return true;
    }
    return false;
}

// Whether the text may escape a surrogate ("\uD800" to "\uDFFF"); when it
// cannot, no decoded text needs the check above. An escaped backslash
// before "u" only makes this answer yes needlessly.
bool mayEscapeSurrogate(std::string_view bytes)
{
    const char* end = bytes.data() + bytes.size();
    for (const char* p = bytes.data(); (p = static_cast<const char*>(std::memchr(p, '\\', std::size_t(end - p))));) {
        ++p;
        if (end - p < 3 || p[0] != 'u' || (p[1] != 'd' && p[1] != 'D'))
            continue;
        const char c = p[2];
        if (c == '8' || c == '9' || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
            return true;
    }
    return false;
}

} // namespace

// Builds a document from RapidJSON's events while it decodes the text in
// place, so every string, key and number is a range of the document's own
// text. A container's entry is made when it opens; the entries of the
// children of every open container wait on one shared stack and move to
// the children array when it closes.
class DocumentBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DocumentBuilder>
{
public:
    using Kind = Value::Kind;

    // The text must be complete before this runs: the base pointer is taken once, and later growth
    // could move the buffer and spoil the offsets computed from it.
    DocumentBuilder(Document& document, bool checkSurrogates)
        : m_document(document), m_base(document.m_text.data()), m_checkSurrogates(checkSurrogates)
    {
    }

    // A handler that returns false stops the parser with one generic error, so these two flags
    // keep the real cause for parse to report.
    bool tooDeep = false;
    bool loneSurrogate = false;

    bool Null() { return add(Kind::null, false, 0, 0); }
    bool Bool(bool b) { return add(Kind::boolean, b, 0, 0); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return add(Kind::number, false, offsetOf(text), length);
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        if (m_checkSurrogates && holdsSurrogate(text, length))
            return refuseSurrogate();
        return add(Kind::string, false, offsetOf(text), length);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (m_checkSurrogates && holdsSurrogate(text, length))
            return refuseSurrogate();
        // Held until the member's value arrives. A container copies the key into its entry on
        // opening, so keys read inside it may overwrite these fields.
        m_keyOffset = offsetOf(text);
        m_keyLength = length;
        return true;
    }
    bool StartObject() { return open(Kind::object); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(Kind::array); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    struct Open
    {
        // An index rather than a pointer, because the entries may move as their array grows.
        std::uint32_t entry;
        // Size of m_pending at opening; what lies from here up when the container closes is its
        // children.
        std::size_t firstPending;
    };

    std::uint32_t offsetOf(const char* text) const { return std::uint32_t(text - m_base); }

    bool refuseSurrogate()
    {
        loneSurrogate = true;
        return false;
    }

    bool add(Kind kind, bool flag, std::uint32_t offset, std::uint32_t length)
    {
        auto& entries = m_document.m_entries;
        const auto index = std::uint32_t(entries.size());
        entries.push_back({kind, flag, m_keyOffset, m_keyLength, offset, length});
        // The top-level value has no parent, so it is entry 0 and is listed as no one's child.
        if (!m_open.empty())
            m_pending.push_back(index);
        return true;
    }

    bool open(Kind kind)
    {
        // With maxDepth containers open, the next is refused. The parser runs iteratively, but
        // toValue recurses once per level, so this also bounds its stack use on parsed text.
        if (int(m_open.size()) >= maxDepth) {
            tooDeep = true;
            return false;
        }
        const auto index = std::uint32_t(m_document.m_entries.size());
        // The entry is added before the container goes onto m_open, which lists it under its
        // parent and not among its own children. An object starts out marked as sorted; close
        // clears the mark if the keys prove otherwise.
        add(kind, kind == Kind::object, 0, 0);
        m_open.push_back({index, m_pending.size()});
        return true;
    }

    // For {"a":[1,2],"b":3} the entries are 0 object, 1 array, 2 and 3 its numbers, 4 the last
    // number. Closing the array moves 2 and 3 to the children and leaves 1 pending; closing the
    // object appends 1 and 4, giving children 2, 3, 1, 4 with the object's run at offset 2, length
    // 2.
    bool close()
    {
        const Open o = m_open.back();
        m_open.pop_back();
        auto& children = m_document.m_children;
        Node::Entry& container = m_document.m_entries[o.entry];
        container.offset = std::uint32_t(children.size());
        container.length = std::uint32_t(m_pending.size() - o.firstPending);
        children.insert(children.end(), m_pending.begin() + std::ptrdiff_t(o.firstPending), m_pending.end());
        m_pending.resize(o.firstPending);
        if (container.kind == Kind::object) {
            const auto& entries = m_document.m_entries;
            const auto keyOf = [&](std::uint32_t child) {
                const Node::Entry& e = entries[child];
                return std::string_view(m_base + e.keyOffset, e.keyLength);
            };
            // Equal neighbours clear the mark too, so a set mark promises both order and distinct
            // keys. Objects with fewer than two members keep it.
            for (std::size_t i = container.offset + 1; i < children.size(); ++i)
                if (!(keyOf(children[i - 1]) < keyOf(children[i]))) {
                    container.flag = false;
                    break;
                }
        }
        return true;
    }

    Document& m_document;
    const char* m_base;
    const bool m_checkSurrogates;
    std::uint32_t m_keyOffset = 0;
    std::uint32_t m_keyLength = 0;
    std::vector<std::uint32_t> m_pending;
    std::vector<Open> m_open;
};

// Error offsets count from after any byte-order mark. The parser itself refuses an empty text and
// anything but white space after the value.
Document Document::parse(std::string_view bytes)
{
    // A byte-order mark is no content.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0)
        bytes.remove_prefix(3);
    // Raw NUL never occurs in JSON text, and the stream below would take it
    // for the end of the input.
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        throw ParseError("unexpected NUL byte",
                         std::size_t(static_cast<const char*>(nul) - bytes.data()));
    // Offsets into the text are 32 bits wide.
    if (bytes.size() >= std::numeric_limits<std::uint32_t>::max())
        throw ParseError("text too long", 0);

    Document document;
    document.m_text.reserve(bytes.size() + 1);
    document.m_text.append(bytes);
    // Values average well over ten bytes of text in a stored library.
    document.m_entries.reserve(bytes.size() / 24 + 1);
    document.m_children.reserve(bytes.size() / 24 + 1);

    constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag
        | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag;
    // The stream ends at the NUL that std::string keeps after its characters. Decoding overwrites
    // the text, which works because a decoded string is never longer than its escaped form.
    rapidjson::InsituStringStream stream(document.m_text.data());
    rapidjson::Reader reader;
    DocumentBuilder builder(document, mayEscapeSurrogate(bytes));
    const rapidjson::ParseResult result = reader.Parse<flags>(stream, builder);
    // Both causes are tested before the general error, which is also set then and would hide them.
    if (builder.tooDeep)
        throw ParseError("nested too deeply", result.Offset());
    if (builder.loneSurrogate)
        throw ParseError("unpaired surrogate in a string", result.Offset());
    if (result.IsError())
        throw ParseError(rapidjson::GetParseError_En(result.Code()), result.Offset());
    return document;
}

// The entry is made before its children's, and is reached by index afterwards because the
// recursive calls may reallocate m_entries.
std::uint32_t Document::add(const Value& value, std::uint32_t keyOffset, std::uint32_t keyLength)
{
    const auto index = std::uint32_t(m_entries.size());
    m_entries.push_back({value.kind(), value.isBool() && value.boolean(), keyOffset, keyLength, 0, 0});
    switch (value.kind()) {
    case Value::Kind::null:
    case Value::Kind::boolean:
        break;
    case Value::Kind::number:
    case Value::Kind::string:
        m_entries[index].offset = std::uint32_t(m_text.size());
        m_entries[index].length = std::uint32_t(value.text().size());
        m_text += value.text();
        break;
    case Value::Kind::array: {
        // Collected apart first: nested containers append their own runs to m_children during the
        // recursion, and this array's run must be contiguous.
        std::vector<std::uint32_t> items;
        items.reserve(value.items().size());
        for (const Value& item : value.items())
            items.push_back(add(item, 0, 0));
        m_entries[index].offset = std::uint32_t(m_children.size());
        m_entries[index].length = std::uint32_t(items.size());
        m_children.insert(m_children.end(), items.begin(), items.end());
        break;
    }
    case Value::Kind::object: {
        std::vector<std::uint32_t> members;
        members.reserve(value.members().size());
        // Must follow the same strict rule as DocumentBuilder::close, since find trusts the mark
        // from either.
        bool ascending = true;
        for (std::size_t i = 0; i < value.members().size(); ++i) {
            const Value::Member& member = value.members()[i];
            if (i > 0 && !(value.members()[i - 1].key < member.key))
                ascending = false;
            const auto offset = std::uint32_t(m_text.size());
            m_text += member.key;
            members.push_back(add(member.value, offset, std::uint32_t(member.key.size())));
        }
        m_entries[index].flag = ascending;
        m_entries[index].offset = std::uint32_t(m_children.size());
        m_entries[index].length = std::uint32_t(members.size());
        m_children.insert(m_children.end(), members.begin(), members.end());
        break;
    }
    }
    return index;
}

Document Document::of(const Value& value)
{
    Document document;
    document.add(value, 0, 0);
    return document;
}

// Gives an empty node when the key is missing or this is no object, so lookups can be chained
// without a test between them.
Node Node::find(std::string_view key) const
{
    if (!m_entry || m_entry->kind != Kind::object)
        return Node();
    const std::uint32_t* first = m_document->m_children.data() + m_entry->offset;
    const std::uint32_t* last = first + m_entry->length;
    const Entry* entries = m_document->m_entries.data();
    const char* text = m_document->m_text.data();
    const auto keyOf = [&](std::uint32_t child) {
        return std::string_view(text + entries[child].keyOffset, entries[child].keyLength);
    };
    // The search uses the same byte order of keys that set the mark, and stops at the first key
    // not less than the wanted one, which may still be a different key.
    if (m_entry->flag) {
        const std::uint32_t* it
            = std::lower_bound(first, last, key, [&](std::uint32_t child, std::string_view k) { return keyOf(child) < k; });
        return it != last && keyOf(*it) == key ? Node(m_document, entries + *it) : Node();
    }
    // Scanning from the back lets the last of a repeated key count: in {"b":1,"a":2,"b":3}, "b"
    // finds 3.
    for (const std::uint32_t* it = last; it != first;) {
        --it;
        if (keyOf(*it) == key)
            return Node(m_document, entries + *it);
    }
    return Node();
}

// Strings, numbers and keys are copied out of the document's text, and numbers keep their
// spelling.
Value toValue(Node node)
{
    switch (node.kind()) {
    case Value::Kind::null: return Value();
    case Value::Kind::boolean: return Value::fromBool(node.boolean());
    case Value::Kind::number: return Value::fromNumberText(std::string(node.text()));
    case Value::Kind::string: return Value::fromString(std::string(node.text()));
    case Value::Kind::array: {
        Value array = Value::array();
        array.reserve(node.size());
        for (const Node item : node)
            array.append(toValue(item));
        return array;
    }
    case Value::Kind::object: {
        Value object = Value::object();
        object.reserve(node.size());
        for (std::size_t i = 0; i < node.size(); ++i)
            object.insert(std::string(node.keyAt(i)), toValue(node.at(i)));
        return object;
    }
    }
    return Value();
}

// The document is a temporary that dies once toValue returns, so the result must hold no view into
// it.
Value parse(std::string_view bytes) { return toValue(Document::parse(bytes).root()); }

} // namespace Json
