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
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it)
        if (it->key == key)
            return &it->value;
    return nullptr;
}

void Value::insert(std::string key, Value value) { m_members.push_back({std::move(key), std::move(value)}); }

bool operator==(const Value& a, const Value& b)
{
    return a.m_kind == b.m_kind && a.m_bool == b.m_bool && a.m_text == b.m_text && a.m_items == b.m_items
        && a.m_members == b.m_members;
}

namespace {

void writeString(std::string& out, const std::string& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
            } else {
                out.push_back(ch);
            }
        }
    }
    out.push_back('"');
}

void indent(std::string& out, int depth) { out.append(std::size_t(depth) * 2, ' '); }

void write(std::string& out, const Value& value, int depth)
{
    switch (value.kind()) {
    case Value::Kind::null: out += "null"; return;
    case Value::Kind::boolean: out += value.boolean() ? "true" : "false"; return;
    case Value::Kind::number: out += value.text(); return;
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
        std::vector<const Value::Member*> sorted;
        sorted.reserve(members.size());
        for (const auto& m : members)
            sorted.push_back(&m);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Value::Member* a, const Value::Member* b) { return a->key < b->key; });
        out += "{\n";
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            indent(out, depth + 1);
            writeString(out, sorted[i]->key);
            out += ": ";
            write(out, sorted[i]->value, depth + 1);
            out += i + 1 < sorted.size() ? ",\n" : "\n";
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
    std::string out;
    out.reserve(4096);
    write(out, value, 0);
    out.push_back('\n');
    return QByteArray(out.data(), qsizetype(out.size()));
}

} // namespace Json
