#include "QuillmarshKit/json/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstring>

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

// Builds our value from RapidJSON's events. Numbers arrive as their text.
// The children of every open container wait on one shared stack, so each
// container is made once at its close with exactly the room it needs.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder>
{
public:
    bool tooDeep = false;
    bool loneSurrogate = false;
    Value root;

    bool Null() { return add(Value()); }
    bool Bool(bool b) { return add(Value::fromBool(b)); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return add(Value::fromNumberText(std::string(text, length)));
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        if (holdsSurrogate(text, length))
            return refuseSurrogate();
        return add(Value::fromString(std::string(text, length)));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (holdsSurrogate(text, length))
            return refuseSurrogate();
        m_keys.emplace_back(text, length);
        return true;
    }
    bool StartObject() { return open(true); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(false); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    struct Open
    {
        std::size_t firstValue;
        std::size_t firstKey;
        bool object;
    };

    bool refuseSurrogate()
    {
        loneSurrogate = true;
        return false;
    }

    bool open(bool object)
    {
        if (int(m_open.size()) >= maxDepth) {
            tooDeep = true;
            return false;
        }
        m_open.push_back({m_values.size(), m_keys.size(), object});
        return true;
    }

    bool close()
    {
        const Open o = m_open.back();
        m_open.pop_back();
        Value container = o.object ? Value::object() : Value::array();
        const std::size_t count = m_values.size() - o.firstValue;
        container.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (o.object)
                container.insert(std::move(m_keys[o.firstKey + i]), std::move(m_values[o.firstValue + i]));
            else
                container.append(std::move(m_values[o.firstValue + i]));
        }
        m_values.erase(m_values.begin() + std::ptrdiff_t(o.firstValue), m_values.end());
        if (o.object)
            m_keys.erase(m_keys.begin() + std::ptrdiff_t(o.firstKey), m_keys.end());
        return add(std::move(container));
    }

    bool add(Value value)
    {
        if (m_open.empty())
            root = std::move(value);
        else
            m_values.push_back(std::move(value));
        return true;
    }

    std::vector<Value> m_values;
    std::vector<std::string> m_keys;
    std::vector<Open> m_open;
};

} // namespace

Value parse(std::string_view bytes)
{
    // A byte-order mark is no content.
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0)
        bytes.remove_prefix(3);
    // Raw NUL never occurs in JSON text, and the stream below would take it
    // for the end of the input.
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        throw ParseError("unexpected NUL byte",
                         std::size_t(static_cast<const char*>(nul) - bytes.data()));

    constexpr unsigned flags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag
        | rapidjson::kParseIterativeFlag;
    rapidjson::MemoryStream stream(bytes.data(), bytes.size());
    rapidjson::Reader reader;
    TreeBuilder builder;
    const rapidjson::ParseResult result = reader.Parse<flags>(stream, builder);
    if (builder.tooDeep)
        throw ParseError("nested too deeply", result.Offset());
    if (builder.loneSurrogate)
        throw ParseError("unpaired surrogate in a string", result.Offset());
    if (result.IsError())
        throw ParseError(rapidjson::GetParseError_En(result.Code()), result.Offset());
    return std::move(builder.root);
}

} // namespace Json
