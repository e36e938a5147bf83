#include "QuillmarshKit/json/Json.h"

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

void writeString(QByteArray& out, const std::string& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(run, qsizetype(p - run));
        run = p + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    out.append(run, qsizetype(end - run));
    out.push_back('"');
}

void indent(QByteArray& out, int depth) { out.append(qsizetype(depth) * 2, ' '); }

void write(QByteArray& out, const Value& value, int depth)
{
    switch (value.kind()) {
    case Value::Kind::null: out += "null"; return;
    case Value::Kind::boolean: out += value.boolean() ? "true" : "false"; return;
    case Value::Kind::number: out.append(value.text().data(), qsizetype(value.text().size())); return;
    case Value::Kind::string: writeString(out, value.text()); return;
    case Value::Kind::array: {
        const auto& items = value.items();
        if (items.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < items.size(); ++i) {
            indent(out, depth + 1);
            write(out, items[i], depth + 1);
            out += i + 1 < items.size() ? ",\n" : "\n";
        }
        indent(out, depth);
        out.push_back(']');
        return;
    }
    case Value::Kind::object: {
        const auto& members = value.members();
        if (members.empty()) {
            out += "{}";
            return;
        }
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
        out += "{\n";
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Value::Member& member = inOrder ? members[i] : *sorted[i];
            indent(out, depth + 1);
            writeString(out, member.key);
            out += ": ";
            write(out, member.value, depth + 1);
            out += i + 1 < members.size() ? ",\n" : "\n";
        }
        indent(out, depth);
        out.push_back('}');
        return;
    }
    }
}

} // namespace

QByteArray print(const Value& value)
{
    QByteArray out;
    out.reserve(4096);
    write(out, value, 0);
    out.push_back('\n');
    return out;
}

} // namespace Json
