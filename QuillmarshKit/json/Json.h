#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// What every reader of JSON text shares: its errors, its nesting limit and
// the one way a string's bytes become text.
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

// The kinds of JSON value.
enum class Kind : std::uint8_t { null, boolean, number, string, array, object };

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

} // namespace Json
