#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A small JSON value that keeps what the library file needs and
// QJsonDocument loses: a number's exact text, and members as they were read.
// Texts are held as UTF-8.
namespace Json {

// A string's UTF-8 bytes as text, every character kept: QString::fromUtf8
// drops a leading U+FEFF as if it were a byte-order mark.
inline QString utf8Text(std::string_view bytes)
{
    QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    if (bytes.starts_with("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}

class Value
{
public:
    enum class Kind : std::uint8_t { null, boolean, number, string, array, object };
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

// Not JSON, not valid UTF-8, nested too deeply, or trailing content.
class ParseError : public std::runtime_error
{
public:
    ParseError(const std::string& what, std::size_t offset)
        : std::runtime_error(what), m_offset(offset) {}
    std::size_t offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

// A value that is not what a reader needs (a record that is not an object).
class DecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Deep enough for any library, shallow enough that hostile input cannot
// exhaust the stack.
inline constexpr int maxDepth = 512;

Value parse(std::string_view bytes);

// Indented, one member or element per line, keys in byte order at every depth.
QByteArray print(const Value& value);

} // namespace Json
