/*
 * Reads a JSON document into a tree of values that can be searched by key. parse() runs the shared
 * streaming reader, and treeOf() copies what it delivers, level by level, into Value objects that
 * own their data. Numbers stay text in the tree until integer() or real() is asked, so no digit is
 * lost on the way.
 */
#include "CrosswindleKit/CrosswindleJson.h"

#include "QuillmarshKit/json/JsonStream.h"

#include <cmath>

namespace CrosswindleJson {

namespace {

// Calls itself for each element and member, so its depth follows the nesting the reader lets
// through. A null needs no work, as a new Value already is one.
Value treeOf(Json::Streamed& streamed)
{
    Value value;
    switch (streamed.kind()) {
    case Json::Streamed::Kind::null: break;
    case Json::Streamed::Kind::boolean:
        value.kind = Value::Kind::boolean;
        value.boolean = streamed.boolean();
        break;
    case Json::Streamed::Kind::number:
        value.kind = Value::Kind::number;
        value.text = QString::fromLatin1(streamed.number().data(), qsizetype(streamed.number().size()));
        break;
    case Json::Streamed::Kind::string:
        value.kind = Value::Kind::string;
        value.text = streamed.text();
        break;
    case Json::Streamed::Kind::array:
        value.kind = Value::Kind::array;
        streamed.forEachElement([&](Json::Streamed& element) { value.items.push_back(treeOf(element)); });
        break;
    case Json::Streamed::Kind::object:
        value.kind = Value::Kind::object;
        streamed.forEachMember([&](const Json::Key& key, Json::Streamed& member) {
            const std::string_view name = key.text();
            value.members.emplace_back(QString::fromUtf8(name.data(), qsizetype(name.size())), treeOf(member));
        });
        break;
    }
    return value;
}

} // namespace

// Searches from the front, and gives null on a value that is no object, as its list is empty. The
// pointer holds only while `members` is unchanged.
const Value* Value::member(QStringView key) const
{
    for (const auto& [name, value] : members)
        if (name == key)
            return &value;
    return nullptr;
}

// Works on the digits, not on a double, which would round above 2^53. For "1.50e2" the digits are
// "150" and the exponent is -2 + 2 = 0; dropping the trailing zero gives "15" with exponent 1, and
// padding gives 150.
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
    // Zero in whatever form, such as "-0" or "0.00", has no digits left.
    if (digits.isEmpty())
        return 0;
    // With trailing zeros gone, a negative exponent means a real fraction: "1.5" is "15" with -1.
    // Above 18 even the digit 1 exceeds 64 bits, so the padding below stays short.
    if (exponent < 0 || exponent > 18)
        return std::nullopt;
    digits += QString(qsizetype(exponent), u'0');
    bool ok = false;
    // The sign is put on before the conversion, because the lowest 64-bit value has no positive
    // counterpart.
    const qint64 value = (negative ? u'-' + digits : digits).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> Value::real() const
{
    if (kind != Kind::number)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // A number too large for a double, such as 1e999, gives nothing instead of infinity.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<Value> parse(const QByteArray& bytes)
{
    // The shared strict reader: no byte-order mark, no repeated key, not
    // nested deeper than the feed's shape could need.
    try {
        Value root;
        Json::StreamReader reader(bytes, Json::strict);
        reader.read([&](Json::Streamed& value) { root = treeOf(value); });
        return root;
    } catch (const Json::ParseError&) {
        return std::nullopt;
    }
}

} // namespace CrosswindleJson
