#include "QuillmarshKit/json/Json.h"

#include "QuillmarshKit/json/JsonWriter.h"

#include <algorithm>

namespace Json {

Value Value::fromBool(bool value)
{
    Value v;
    v.m_kind = Kind::boolean;
    v.m_bool = value;
    return v;
}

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
    if (m_sortedKeys && !m_members.empty() && !(m_members.back().key < key))
        m_sortedKeys = false;
    m_members.push_back({std::move(key), std::move(value)});
}

bool operator==(const Value& a, const Value& b)
{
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
        std::vector<const Value::Member*> sorted;
        if (!inOrder) {
            sorted.reserve(members.size());
            for (const auto& m : members)
                sorted.push_back(&m);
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

} // namespace Json
