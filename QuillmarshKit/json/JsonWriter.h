#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Writes JSON indented, one member or element per line, straight from
// the caller's values without building a tree. The caller gives each
// object's keys in ascending byte order; stored records never hold null.
namespace Json {

class Writer
{
public:
    Writer();
    // `expected`: a guess at the final size, saving regrowth of large texts.
    explicit Writer(std::size_t expected);

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }

    // The member's key; its value follows.
    void key(std::string_view key);

    void string(std::string_view utf8);
    void string(const QString& text);
    void number(std::string_view text); // caller guarantees JSON number syntax
    void integer(long long value);
    void boolean(bool value);
    void null();
    // Room for `count` raw bytes, to be filled and then taken with `wrote`.
    char* room(std::size_t count)
    {
        reserve(count);
        return m_at;
    }
    void wrote(char* end) { m_at = end; }
    // Prepares the next array element; values other than raw ones call it.
    void element()
    {
        if (!m_open.empty() && m_open.back().array)
            separate();
    }

    // The text written, with its final line break.
    QByteArray take();

private:
    struct Open
    {
        bool array;
        bool empty;
    };

    void open(char bracket);
    void close(char bracket);
    void separate();
    void append(const char* bytes, std::size_t count)
    {
        reserve(count);
        std::memcpy(m_at, bytes, count);
        m_at += count;
    }
    void reserve(std::size_t count)
    {
        if (std::size_t(m_end - m_at) < count)
            grow(count);
    }
    void grow(std::size_t count);
    void escaped(std::string_view utf8);

    QByteArray m_out;
    char* m_at = nullptr;
    char* m_end = nullptr;
    std::vector<Open> m_open;
};

} // namespace Json
