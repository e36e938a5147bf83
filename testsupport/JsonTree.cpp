/*
 * Reads JSON into a flat Document or a free-standing Value tree, and prints such a tree with its
 * keys in order. Document::parse() lifts the numbers out of the text, lets simdjson build its DOM
 * and has DocumentBuilder copy that into three arrays: entries, child indexes and text. A Node is
 * a view into those arrays, and toValue() copies what it shows into a Value. streamedValue()
 * reaches the same kind of tree through StreamReader, with neither the DOM nor a Document in
 * between.
 */
#include "testsupport/JsonTree.h"

#include "QuillmarshKit/json/JsonStream.h"
#include "QuillmarshKit/json/JsonWriter.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Json {


Value Value::fromBool(bool value)
{
    Value v;
    v.m_kind = Kind::boolean;
    v.m_bool = value;
    return v;
}

// Kept as written, so no digit is lost to a conversion. The text isn't checked here.
Value Value::fromNumberText(std::string text)
{
    Value v;
    v.m_kind = Kind::number;
    v.m_text = std::move(text);
    return v;
}

Value Value::fromInteger(long long value) { return fromNumberText(std::to_string(value)); }

Value Value::fromString(std::string utf8)
{
    Value v;
    v.m_kind = Kind::string;
    v.m_text = std::move(utf8);
    return v;
}

Value Value::fromString(const QString& text) { return fromString(text.toStdString()); }

Value Value::array()
{
    Value v;
    v.m_kind = Kind::array;
    return v;
}

Value Value::object()
{
    Value v;
    v.m_kind = Kind::object;
    return v;
}

// Searches by halves while the keys are strictly rising, otherwise from the back, so that the last
// of several equal keys wins. The pointer leads into m_members, and a later insert() may leave it
// dangling.
const Value* Value::find(std::string_view key) const
{
    if (m_sortedKeys) {
        const auto it = std::lower_bound(m_members.begin(), m_members.end(), key,
                                         [](const Member& m, std::string_view k) { return m.key < k; });
        return it != m_members.end() && it->key == key ? &it->value : nullptr;
    }
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it)
        if (it->key == key)
            return &it->value;
    return nullptr;
}

void Value::reserve(std::size_t count)
{
    if (m_kind == Kind::object)
        m_members.reserve(count);
    else if (m_kind == Kind::array)
        m_items.reserve(count);
}

void Value::insert(std::string key, Value value)
{
    if (m_members.capacity() == 0)
        m_members.reserve(8); // a stored record has several keys
    // Equal keys clear the flag too, because a search by halves would find the first of them and
    // not the last. After a, c and b the flag is off, and later keys don't turn it on again.
    if (m_sortedKeys && !m_members.empty() && !(m_members.back().key < key))
        m_sortedKeys = false;
    m_members.push_back({std::move(key), std::move(value)});
}

bool operator==(const Value& a, const Value& b)
{
    // Compares numbers as text and members in their order: 1 and 1.0 differ, and so do two objects
    // with the same members in another order.
    return a.m_kind == b.m_kind && a.m_bool == b.m_bool && a.m_text == b.m_text && a.m_items == b.m_items
        && a.m_members == b.m_members;
}

namespace {

void write(Writer& out, const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::null: out.null(); return;
    case Value::Kind::boolean: out.boolean(value.boolean()); return;
    case Value::Kind::number: out.number(value.text()); return;
    case Value::Kind::string: out.string(value.text()); return;
    case Value::Kind::array:
        out.beginArray();
        for (const Value& item : value.items())
            write(out, item);
        out.endArray();
        return;
    case Value::Kind::object: {
        const auto& members = value.members();
        // Stored records mostly come in key order already.
        const bool inOrder = std::is_sorted(members.begin(), members.end(),
                                            [](const Value::Member& a, const Value::Member& b) { return a.key < b.key; });
        // Pointers, so that sorting moves no values; left empty when the members are in order.
        std::vector<const Value::Member*> sorted;
        if (!inOrder) {
            sorted.reserve(members.size());
            for (const auto& m : members)
                sorted.push_back(&m);
            // Stable, so equal keys keep their order and the last one still wins when the output
            // is read again.
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const Value::Member* a, const Value::Member* b) { return a->key < b->key; });
        }
        out.beginObject();
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Value::Member& member = inOrder ? members[i] : *sorted[i];
            out.key(member.key);
            write(out, member.value);
        }
        out.endObject();
        return;
    }
    }
}

} // namespace

QByteArray print(const Value& value)
{
    Writer out;
    write(out, value);
    return out.take();
}


namespace {

// The offset stays 0 where the caller knows no position.
[[noreturn]] void refuse(const char* what, std::size_t offset = 0) { throw ParseError(what, offset); }

// An encoded surrogate (ED A0..BF) in a decoded text can only come from an
// escape that names no character.
bool holdsSurrogate(std::string_view text)
{
    // The second byte decides: ED 9F still belongs to an ordinary character, while ED A0 begins
    // the encoding of U+D800.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xED && static_cast<unsigned char>(text[i + 1]) >= 0xA0)
            return true;
    return false;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The DOM keeps no number's text, and refuses integers beyond 64 bits that
// JSON allows. So every number is taken out of the text first, in order,
// judged by the streaming reader's rule and replaced by a plain 0 of the
// same length; the tree then takes the texts back one by one.
std::vector<std::string> takeNumbers(std::string& text)
{
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Digits inside a string are no numbers. A backslash takes the next character with it, so
        // an escaped quote doesn't end the string. One that never ends runs the index past the
        // text, which ends the loop and leaves the refusal to the parser.
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\')
                    ++i;
            ++i;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            ++i;
            continue;
        }
        std::size_t end = i;
        // Runs to the next delimiter and not to the last digit, so 12abc is judged, and refused,
        // as a whole.
        while (end < text.size() && !isSpace(text[end]) && text[end] != ',' && text[end] != ']' && text[end] != '}'
               && text[end] != ':' && text[end] != '"' && text[end] != '[' && text[end] != '{')
            ++end;
        const std::string token = text.substr(i, end - i);
        if (!isAcceptedNumber(token))
            refuse("bad number", i);
        numbers.push_back(token);
        // For example [-12.5,7] becomes [0    ,0], and the list holds -12.5 and 7.
        text.replace(i, end - i, end - i, ' ');
        text[i] = '0';
        i = end;
    }
    return numbers;
}

} // namespace

// Copies one DOM into a Document, depth first. The numbers fit their places only because the DOM
// is walked in the order of the text, the order in which takeNumbers() collected them; so a
// builder serves for a single add() of the root.
class DocumentBuilder
{
public:
    DocumentBuilder(Document& document, std::vector<std::string> numbers)
        : m_document(document), m_numbers(std::move(numbers))
    {
    }

    std::uint32_t add(simdjson::dom::element element, std::string_view key, int depth)
    {
        using Type = simdjson::dom::element_type;
        auto& entries = m_document.m_entries;
        const std::uint32_t keyOffset = text(key);
        // An index and not a reference, because adding the children may move the entries in
        // memory. The entry goes in ahead of its children, so the root is entry 0.
        const auto index = std::uint32_t(entries.size());
        // Begins as a null. For numbers and strings, offset and length later describe a piece of
        // m_text, for containers a run of m_children.
        entries.push_back({Value::Kind::null, false, keyOffset, std::uint32_t(key.size()), 0, 0});
        switch (element.type()) {
        case Type::NULL_VALUE:
            break;
        case Type::BOOL:
            entries[index].kind = Value::Kind::boolean;
        {
            bool flag = false;
            if (element.get_bool().get(flag) != simdjson::SUCCESS)
                refuse("bad literal");
            // The flag holds the value of a boolean; in an object it says that the keys are
            // strictly rising.
            entries[index].flag = flag;
        }
            break;
        // Each number reads as 0 by now, so the DOM's type and value mean nothing here; only the
        // next text in the list counts.
        case Type::INT64:
        case Type::UINT64:
        case Type::DOUBLE: {
            if (m_nextNumber >= m_numbers.size())
                refuse("bad number");
            const std::string& number = m_numbers[m_nextNumber++];
            entries[index].kind = Value::Kind::number;
            entries[index].offset = text(number);
            entries[index].length = std::uint32_t(number.size());
            break;
        }
        case Type::STRING: {
            std::string_view string;
            if (element.get_string().get(string) != simdjson::SUCCESS)
                refuse("bad string");
            if (holdsSurrogate(string))
                refuse("unpaired surrogate in a string");
            entries[index].kind = Value::Kind::string;
            entries[index].offset = text(string);
            entries[index].length = std::uint32_t(string.size());
            break;
        }
        case Type::ARRAY: {
            // The root has depth 0, so maxDepth containers inside one another pass and one more is
            // refused.
            if (depth >= maxDepth)
                refuse("nested too deeply");
            // Gathered here first: nested containers append their own runs to m_children
            // meanwhile, and this one's run has to stay in one piece.
            std::vector<std::uint32_t> items;
            simdjson::dom::array array;
            if (element.get_array().get(array) != simdjson::SUCCESS)
                refuse("bad array");
            for (simdjson::dom::element item : array)
                items.push_back(add(item, {}, depth + 1));
            // Fetched only now that the recursion is over and can no longer move the entries.
            Node::Entry& entry = m_document.m_entries[index];
            entry.kind = Value::Kind::array;
            close(entry, items);
            break;
        }
        case Type::OBJECT: {
            if (depth >= maxDepth)
                refuse("nested too deeply");
            std::vector<std::uint32_t> members;
            bool ascending = true;
            std::string_view last;
            simdjson::dom::object object;
            if (element.get_object().get(object) != simdjson::SUCCESS)
                refuse("bad object");
            for (simdjson::dom::key_value_pair member : object) {
                if (holdsSurrogate(member.key))
                    refuse("unpaired surrogate in a key");
                // An equal key counts as out of order too, which sends Node::find() to the search
                // from the back.
                if (!members.empty() && !(last < member.key))
                    ascending = false;
                last = member.key;
                members.push_back(add(member.value, member.key, depth + 1));
            }
            Node::Entry& entry = m_document.m_entries[index];
            entry.kind = Value::Kind::object;
            entry.flag = ascending;
            close(entry, members);
            break;
        }
        }
        return index;
    }

private:
    std::uint32_t text(std::string_view bytes)
    {
        // parse() has limited the length of the input, and decoding never makes a text longer, so
        // the offset fits 32 bits.
        const auto offset = std::uint32_t(m_document.m_text.size());
        m_document.m_text += bytes;
        return offset;
    }

    // Inner containers close before outer ones. For [1,[2,3]] the entries are 0 to 4 in reading
    // order; the inner array writes children 3 and 4 at offset 0, then the root writes 1 and 2 at
    // offset 2.
    void close(Node::Entry& container, const std::vector<std::uint32_t>& children)
    {
        auto& all = m_document.m_children;
        container.offset = std::uint32_t(all.size());
        container.length = std::uint32_t(children.size());
        all.insert(all.end(), children.begin(), children.end());
    }

    Document& m_document;
    std::vector<std::string> m_numbers;
    std::size_t m_nextNumber = 0;
};

Document Document::parse(std::string_view bytes)
{
    // A byte-order mark is no content.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0)
        bytes.remove_prefix(3);
    // The offset reported is counted from behind the byte-order mark.
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        refuse("unexpected NUL byte", std::size_t(static_cast<const char*>(nul) - bytes.data()));
    // Offsets into the text are 32 bits wide.
    if (bytes.size() >= std::numeric_limits<std::uint32_t>::max())
        refuse("text too long");

    // A copy, because takeNumbers() writes over the numbers.
    std::string text(bytes);
    std::vector<std::string> numbers = takeNumbers(text);
    // Owns the DOM, so it has to live until the builder is done. The Document holds copies and
    // doesn't need it afterwards.
    simdjson::dom::parser parser;
    // Deeper than the tree takes, so the tree's own limit is the one met.
    if (parser.allocate(text.size() + 1, std::size_t(maxDepth) + 8) != simdjson::SUCCESS)
        refuse("out of memory");
    simdjson::dom::element root;
    if (const auto error = parser.parse(text.data(), text.size()).get(root); error != simdjson::SUCCESS)
        refuse(simdjson::error_message(error));
    Document document;
    // A rough guess of one entry for 24 bytes, 101 for a text of 2400; the arrays grow if there
    // are more.
    document.m_entries.reserve(bytes.size() / 24 + 1);
    document.m_children.reserve(bytes.size() / 24 + 1);
    DocumentBuilder builder(document, std::move(numbers));
    builder.add(root, {}, 0);
    return document;
}

// Lays a Value out the way DocumentBuilder lays out a DOM, except that the caller has already
// written the key into m_text and passes its place. Array items and the root have no key and pass
// zeros.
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
        // Collected apart, as in DocumentBuilder, and the entry is reached by index since the
        // recursion may move it.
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
        bool ascending = true;
        for (std::size_t i = 0; i < value.members().size(); ++i) {
            const Value::Member& member = value.members()[i];
            // The same strict rule as in DocumentBuilder, since Node::find() relies on the flag
            // whichever way the Document was made.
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

Node Node::find(std::string_view key) const
{
    // An empty Node is answered with an empty Node, so lookups can be chained without a test after
    // each step.
    if (!m_entry || m_entry->kind != Kind::object)
        return Node();
    const std::uint32_t* first = m_document->m_children.data() + m_entry->offset;
    const std::uint32_t* last = first + m_entry->length;
    const Entry* entries = m_document->m_entries.data();
    const char* text = m_document->m_text.data();
    const auto keyOf = [&](std::uint32_t child) {
        return std::string_view(text + entries[child].keyOffset, entries[child].keyLength);
    };
    // The children are indexes into the entries, so the search compares the keys they lead to. An
    // empty object ends here too, with first equal to last.
    if (m_entry->flag) {
        const std::uint32_t* it
            = std::lower_bound(first, last, key, [&](std::uint32_t child, std::string_view k) { return keyOf(child) < k; });
        return it != last && keyOf(*it) == key ? Node(m_document, entries + *it) : Node();
    }
    // From the back, so that the last of equal keys wins as in Value::find(): for {"a":1,"a":2}
    // the answer is 2.
    for (const std::uint32_t* it = last; it != first;) {
        --it;
        if (keyOf(*it) == key)
            return Node(m_document, entries + *it);
    }
    return Node();
}

// Copies the whole subtree with its texts, so the result doesn't depend on the Document.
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
        // Inserted in the order of the document, duplicates included, so the new object finds the
        // same members as the Node.
        for (std::size_t i = 0; i < node.size(); ++i)
            object.insert(std::string(node.keyAt(i)), toValue(node.at(i)));
        return object;
    }
    }
    return Value();
}

// The temporary Document lives until the full expression ends, long enough for toValue() to copy
// from it.
Value parse(std::string_view bytes) { return toValue(Document::parse(bytes).root()); }

namespace {

// Builds the tree while the reader moves through the text, copying each number and string as it
// comes. Numbers keep their text and duplicate keys stay, as on the way through Document.
Value treeOf(Streamed& value)
{
    switch (value.kind()) {
    case Kind::null: return Value();
    case Kind::boolean: return Value::fromBool(value.boolean());
    case Kind::number: return Value::fromNumberText(std::string(value.number()));
    case Kind::string: return Value::fromString(std::string(value.utf8()));
    case Kind::array: {
        Value array = Value::array();
        value.forEachElement([&](Streamed& element) { array.append(treeOf(element)); });
        return array;
    }
    case Kind::object: {
        Value object = Value::object();
        value.forEachMember([&](const Key& key, Streamed& member) {
            object.insert(std::string(key.text()), treeOf(member));
        });
        return object;
    }
    }
    return Value();
}

// One body for both kinds of input, each handed to StreamReader as the type it came in.
template <typename Bytes>
Value treeOfText(const Bytes& bytes)
{
    Value tree;
    StreamReader reader(bytes);
    reader.read([&](Streamed& root) { tree = treeOf(root); });
    return tree;
}

} // namespace

Value streamedValue(std::string_view bytes) { return treeOfText(bytes); }
Value streamedValue(const QByteArray& bytes) { return treeOfText(bytes); }

} // namespace Json
