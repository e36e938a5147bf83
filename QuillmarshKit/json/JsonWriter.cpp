#include "QuillmarshKit/json/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Json {

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// What a byte becomes inside a string: 0 as itself, else the escape letter,
// or 'u' for the \u00XX form.
constexpr std::array<char, 256> escapes = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c)
        table[std::size_t(c)] = 'u';
    table['"'] = '"';
    table['\\'] = '\\';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['\b'] = 'b';
    table['\f'] = 'f';
    return table;
}();

// Writes one byte as it stands inside a string; out has room for six.
char* putEscaped(char* out, unsigned char byte)
{
    const char e = escapes[byte];
    if (e == 0) {
        *out++ = char(byte);
    } else if (e != 'u') {
        *out++ = '\\';
        *out++ = e;
    } else {
        std::memcpy(out, "\\u00", 4);
        out[4] = hexDigits[byte >> 4];
        out[5] = hexDigits[byte & 15];
        out += 6;
    }
    return out;
}

// How many bytes from `in` on need no escape (stopping before `end`),
// sixteen at a time.
std::size_t plainBytes(const char* in, const char* end)
{
    const char* p = in;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i control = _mm_set1_epi8(0x1F);
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                             _mm_cmpeq_epi8(_mm_min_epu8(bytes, control), bytes));
        if (const int mask = _mm_movemask_epi8(special))
            return std::size_t(p - in) + std::size_t(__builtin_ctz(unsigned(mask)));
    }
#endif
    while (p < end && escapes[static_cast<unsigned char>(*p)] == 0)
        ++p;
    return std::size_t(p - in);
}

// How many UTF-16 units from `in` on are ASCII needing no escape, eight at
// a time; they are written as bytes to `out`.
std::size_t plainUnits(const char16_t* in, std::size_t count, char* out)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= count; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Signed compares: a unit of 0x8000 and up is below 0x20 as well.
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi16(units, _mm_set1_epi16(0x20)), _mm_cmpgt_epi16(units, _mm_set1_epi16(0x7F))),
            _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16('"')), _mm_cmpeq_epi16(units, _mm_set1_epi16('\\'))));
        if (_mm_movemask_epi8(special))
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(units, units));
    }
#endif
    for (; i < count && in[i] < 0x80 && escapes[in[i]] == 0; ++i)
        out[i] = char(in[i]);
    return i;
}

} // namespace

Writer::Writer() { m_open.reserve(16); }

Writer::Writer(std::size_t expected) : Writer() { reserve(expected); }

void Writer::grow(std::size_t count)
{
    const std::size_t used = m_at ? std::size_t(m_at - m_out.data()) : 0;
    const std::size_t wanted = std::max<std::size_t>({used + count, 2 * std::size_t(m_out.size()), 4096});
    m_out.resize(qsizetype(wanted));
    m_at = m_out.data() + used;
    m_end = m_out.data() + m_out.size();
#if defined(MADV_HUGEPAGE)
    // A library's text runs to tens of megabytes, written once from start to
    // end: large pages spare a fault for every 4 KB of it.
    constexpr std::uintptr_t page = 4096;
    constexpr std::size_t large = std::size_t(2) << 20;
    if (wanted >= 2 * large) {
        const auto first = (reinterpret_cast<std::uintptr_t>(m_at) + page - 1) & ~(page - 1);
        const auto last = reinterpret_cast<std::uintptr_t>(m_end) & ~(page - 1);
        if (last > first)
            madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#endif
}

void Writer::separate()
{
    Open& top = m_open.back();
    const std::size_t depth = m_open.size();
    reserve(2 + 2 * depth);
    if (!top.empty)
        *m_at++ = ',';
    top.empty = false;
    *m_at++ = '\n';
    std::memset(m_at, ' ', 2 * depth);
    m_at += 2 * depth;
}

void Writer::open(char bracket)
{
    element();
    reserve(1);
    *m_at++ = bracket;
    m_open.push_back({bracket == '[', true});
}

void Writer::close(char bracket)
{
    const bool empty = m_open.back().empty;
    m_open.pop_back();
    const std::size_t depth = m_open.size();
    reserve(2 + 2 * depth);
    if (!empty) {
        *m_at++ = '\n';
        std::memset(m_at, ' ', 2 * depth);
        m_at += 2 * depth;
    }
    *m_at++ = bracket;
}

void Writer::key(std::string_view key)
{
    separate();
    escaped(key);
    append(": ", 2);
}

void Writer::escaped(std::string_view utf8)
{
    // At most six bytes for each byte, and the quotes.
    reserve(utf8.size() * 6 + 2);
    char* out = m_at;
    *out++ = '"';
    const char* in = utf8.data();
    const char* const end = in + utf8.size();
    while (in < end) {
        const std::size_t plain = plainBytes(in, end);
        std::memcpy(out, in, plain);
        out += plain;
        in += plain;
        if (in < end)
            out = putEscaped(out, static_cast<unsigned char>(*in++));
    }
    *out++ = '"';
    m_at = out;
}

void Writer::string(std::string_view utf8)
{
    element();
    escaped(utf8);
}

void Writer::string(const QString& text)
{
    element();
    // Mostly ASCII: written unit by unit; anything else goes through Qt's
    // own UTF-8 conversion, as every other text does.
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const std::size_t count = std::size_t(text.size());
    reserve(count * 6 + 2);
    char* out = m_at;
    *out++ = '"';
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t plain = plainUnits(units + i, count - i, out);
        out += plain;
        i += plain;
        if (i == count)
            break;
        const char16_t u = units[i];
        if (u >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            escaped(std::string_view(utf8.constData(), std::size_t(utf8.size())));
            return;
        }
        out = putEscaped(out, static_cast<unsigned char>(u));
    }
    *out++ = '"';
    m_at = out;
}

void Writer::number(std::string_view text)
{
    element();
    append(text.data(), text.size());
}

void Writer::integer(long long value)
{
    element();
    reserve(24);
    m_at = std::to_chars(m_at, m_end, value).ptr;
}

void Writer::null()
{
    element();
    append("null", 4);
}

void Writer::boolean(bool value)
{
    element();
    if (value)
        append("true", 4);
    else
        append("false", 5);
}

QByteArray Writer::take()
{
    append("\n", 1);
    m_out.resize(m_at - m_out.data());
    m_at = m_end = nullptr;
    return std::move(m_out);
}

} // namespace Json
