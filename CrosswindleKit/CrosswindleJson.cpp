#include "CrosswindleKit/CrosswindleJson.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace CrosswindleJson {

namespace {

// Far more than the feed's shape needs; keeps a hostile document from
// building a tree too deep to take apart again.
constexpr int maxDepth = 64;

// The input is validated UTF-8, so an encoded surrogate (ED A0..BF) in a
// decoded text can only come from a lone "\uDC00"-style escape.
bool holdsSurrogate(const char* text, std::size_t length)
{
    for (std::size_t i = 0; i + 1 < length; ++i)
        if (static_cast<unsigned char>(text[i]) == 0xED && static_cast<unsigned char>(text[i + 1]) >= 0xA0)
            return true;
    return false;
}

class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder>
{
public:
    Value root;
    bool refused = false;

    bool Null() { return add(Value{}); }
    bool Bool(bool b)
    {
        Value v{.kind = Value::Kind::boolean, .boolean = b};
        return add(std::move(v));
    }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        Value v{.kind = Value::Kind::number, .text = QString::fromLatin1(text, length)};
        return add(std::move(v));
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        if (holdsSurrogate(text, length))
            return refuse();
        Value v{.kind = Value::Kind::string, .text = QString::fromUtf8(text, length)};
        return add(std::move(v));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (holdsSurrogate(text, length))
            return refuse();
        const QString key = QString::fromUtf8(text, length);
        // A key given twice leaves it unclear which value is meant.
        if (m_open.back()->member(key))
            return refuse();
        m_key = key;
        return true;
    }
    bool StartObject() { return open(Value::Kind::object); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(Value::Kind::array); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    bool refuse()
    {
        refused = true;
        return false;
    }

    // Places the value in the open container, or as the root; returns it.
    Value* place(Value&& value)
    {
        if (m_open.empty()) {
            root = std::move(value);
            return &root;
        }
        Value* container = m_open.back();
        if (container->is(Value::Kind::array)) {
            container->items.push_back(std::move(value));
            return &container->items.back();
        }
        container->members.emplace_back(std::move(m_key), std::move(value));
        return &container->members.back().second;
    }

    bool add(Value&& value)
    {
        place(std::move(value));
        return true;
    }

    // Open containers are reached through pointers into their parents;
    // a parent never grows while a child of it is open.
    bool open(Value::Kind kind)
    {
        if (int(m_open.size()) >= maxDepth)
            return refuse();
        m_open.push_back(place(Value{.kind = kind}));
        return true;
    }

    bool close()
    {
        m_open.pop_back();
        return true;
    }

    std::vector<Value*> m_open;
    QString m_key;
};

} // namespace

const Value* Value::member(QStringView key) const
{
    for (const auto& [name, value] : members)
        if (name == key)
            return &value;
    return nullptr;
}

std::optional<qint64> Value::integer() const
{
    if (kind != Kind::number)
        return std::nullopt;
    // JSON's number grammar, already checked: -?int(.frac)?([eE][+-]?exp)?
    const QStringView t(text);
    qsizetype i = 0;
    const bool negative = t.startsWith(u'-');
    if (negative)
        ++i;
    QString digits;
    qint64 exponent = 0;
    for (; i < t.size() && t[i].isDigit(); ++i)
        digits += t[i];
    if (i < t.size() && t[i] == u'.')
        for (++i; i < t.size() && t[i].isDigit(); ++i) {
            digits += t[i];
            --exponent;
        }
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        bool ok = false;
        const qint64 e = t.sliced(i + 1).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        exponent += e;
    }
    // Leading zeros say nothing; trailing ones move into the exponent.
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    while (digits.endsWith(u'0')) {
        digits.chop(1);
        ++exponent;
    }
    if (digits.isEmpty())
        return 0;
    if (exponent < 0 || exponent > 18)
        return std::nullopt;
    digits += QString(qsizetype(exponent), u'0');
    bool ok = false;
    const qint64 value = (negative ? u'-' + digits : digits).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> Value::real() const
{
    if (kind != Kind::number)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<Value> parse(const QByteArray& bytes)
{
    // A raw NUL never occurs in JSON text, and the stream would take it for
    // the end of the input.
    if (std::memchr(bytes.constData(), '\0', std::size_t(bytes.size())))
        return std::nullopt;
    constexpr unsigned flags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag
        | rapidjson::kParseIterativeFlag;
    rapidjson::StringStream stream(bytes.constData());
    rapidjson::Reader reader;
    TreeBuilder builder;
    const rapidjson::ParseResult result = reader.Parse<flags>(stream, builder);
    if (result.IsError() || builder.refused)
        return std::nullopt;
    return std::move(builder.root);
}

} // namespace CrosswindleJson
