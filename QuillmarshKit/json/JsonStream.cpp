#include "QuillmarshKit/json/JsonStream.h"

#include <simdjson.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Json {

namespace ondemand = simdjson::ondemand;

namespace {

[[noreturn]] void refuse(const char* what, std::size_t offset = 0) { throw ParseError(what, offset); }

void check(simdjson::error_code error)
{
    if (error != simdjson::SUCCESS)
        refuse(simdjson::error_message(error));
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

// The one limit of size is what a double conversion could not hold: digits
// before the point that run past the double range, or a positive exponent
// that would carry the value there, counted as the reader always has.
bool isAcceptedNumber(std::string_view text)
{
    // Most numbers are short and plain ("-12.50", "715120000"): their
    // grammar alone decides, as no such value comes near the double range.
    // Anything else, an exponent included, is read in full below.
    if (text.size() <= 16) {
        std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
        const std::size_t first = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        const std::size_t whole = at - first;
        bool plain = whole == 1 || (whole > 1 && text[first] != '0');
        if (plain && at < text.size()) {
            plain = text[at] == '.' && at + 1 < text.size();
            for (++at; plain && at < text.size(); ++at)
                plain = isDigit(text[at]);
        }
        if (plain)
            return true;
    }
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto digitAhead = [&] { return p < end && isDigit(*p); };
    const auto take = [&] { return unsigned(*p++ - '0'); };

    const bool minus = p < end && *p == '-';
    if (minus)
        ++p;
    unsigned i = 0;
    std::uint64_t i64 = 0;
    bool use64bit = false;
    bool useDouble = false;
    double d = 0;
    int significandDigits = 0;
    if (p < end && *p == '0') {
        ++p;
    } else if (digitAhead()) {
        i = take();
        const unsigned limit = minus ? 214748364u : 429496729u;
        const char last = minus ? '8' : '5';
        while (digitAhead()) {
            if (i >= limit && (i != limit || *p > last)) {
                i64 = i;
                use64bit = true;
                break;
            }
            i = i * 10 + take();
            ++significandDigits;
        }
    } else {
        return false;
    }
    if (use64bit) {
        const std::uint64_t limit = minus ? 0x0CCCCCCCCCCCCCCCull : 0x1999999999999999ull;
        const char last = minus ? '8' : '5';
        while (digitAhead()) {
            if (i64 >= limit && (i64 != limit || *p > last)) {
                d = double(i64);
                useDouble = true;
                break;
            }
            i64 = i64 * 10 + take();
            ++significandDigits;
        }
    }
    if (useDouble) {
        while (digitAhead()) {
            if (d >= 1.7976931348623157e307)
                return false;
            d = d * 10 + take();
        }
    }

    int fractionExponent = 0;
    if (p < end && *p == '.') {
        ++p;
        if (!digitAhead())
            return false;
        if (!useDouble) {
            if (!use64bit)
                i64 = i;
            while (digitAhead() && i64 <= 0x1FFFFFFFFFFFFFull) {
                i64 = i64 * 10 + take();
                --fractionExponent;
                if (i64 != 0)
                    ++significandDigits;
            }
            d = double(i64);
            useDouble = true;
        }
        while (digitAhead()) {
            if (significandDigits < 17) {
                d = d * 10.0 + take();
                --fractionExponent;
                if (d > 0.0)
                    ++significandDigits;
            } else {
                ++p;
            }
        }
    }

    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = false;
        if (p < end && *p == '+') {
            ++p;
        } else if (p < end && *p == '-') {
            negative = true;
            ++p;
        }
        if (!digitAhead())
            return false;
        int exponent = int(take());
        if (negative) {
            while (digitAhead()) {
                exponent = exponent * 10 + int(take());
                if (exponent >= 214748364)
                    while (digitAhead())
                        ++p;
            }
        } else {
            const int largest = 308 - fractionExponent;
            while (digitAhead()) {
                exponent = exponent * 10 + int(take());
                if (exponent > largest)
                    return false;
            }
        }
    }
    return p == end;
}

namespace {

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

std::string_view trimmedEnd(std::string_view token)
{
    while (!token.empty() && isSpace(token.back()))
        token.remove_suffix(1);
    return token;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Four hex digits at `p`, or -1.
int hex4(const char* p, const char* end)
{
    if (end - p < 4)
        return -1;
    int value = 0;
    for (int k = 0; k < 4; ++k) {
        const int digit = hexValue(p[k]);
        if (digit < 0)
            return -1;
        value = value << 4 | digit;
    }
    return value;
}

// The first byte at or after `p` that is a backslash or a control
// character, or `end`. Every string lies inside the text, which has room
// after it, so sixteen bytes from any of its bytes can be loaded; those
// past `end` are left out.
const char* firstSpecial(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i control = _mm_set1_epi8(0x1F);
    for (; p < end; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits
            = _mm_or_si128(_mm_cmpeq_epi8(bytes, backslash), _mm_cmpeq_epi8(_mm_min_epu8(bytes, control), bytes));
        unsigned mask = unsigned(_mm_movemask_epi8(hits));
        if (end - p < 16)
            mask &= (1u << (end - p)) - 1;
        if (mask)
            return p + __builtin_ctz(mask);
    }
#else
    for (; p < end; ++p)
        if (*p == '\\' || static_cast<unsigned char>(*p) < 0x20)
            return p;
#endif
    return end;
}

// Checks a string's contents between its quotes (the bytes are valid
// UTF-8 already) and appends their meaning to `out` when it is given.
// Returns whether they hold an escape.
bool readString(std::string_view contents, std::string* out)
{
    const char* p = contents.data();
    const char* const end = p + contents.size();
    bool escaped = false;
    while (p < end) {
        const char* special = firstSpecial(p, end);
        if (out)
            out->append(p, std::size_t(special - p));
        p = special;
        if (p == end)
            break;
        if (*p != '\\')
            refuse("control character in a string");
        escaped = true;
        if (++p == end)
            refuse("unfinished escape");
        char single = 0;
        switch (*p) {
        case '"': single = '"'; break;
        case '\\': single = '\\'; break;
        case '/': single = '/'; break;
        case 'b': single = '\b'; break;
        case 'f': single = '\f'; break;
        case 'n': single = '\n'; break;
        case 'r': single = '\r'; break;
        case 't': single = '\t'; break;
        case 'u': break;
        default: refuse("unknown escape in a string");
        }
        if (single) {
            if (out)
                out->push_back(single);
            ++p;
            continue;
        }
        int unit = hex4(p + 1, end);
        if (unit < 0)
            refuse("bad \\u escape");
        p += 5;
        char32_t code = char32_t(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int low = end - p >= 6 && p[0] == '\\' && p[1] == 'u' ? hex4(p + 2, end) : -1;
            if (low < 0xDC00 || low > 0xDFFF)
                refuse("unpaired surrogate in a string");
            code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
            p += 6;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            refuse("unpaired surrogate in a string");
        }
        if (!out)
            continue;
        if (code < 0x80) {
            out->push_back(char(code));
        } else if (code < 0x800) {
            out->push_back(char(0xC0 | (code >> 6)));
            out->push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out->push_back(char(0xE0 | (code >> 12)));
            out->push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(char(0x80 | (code & 0x3F)));
        } else {
            out->push_back(char(0xF0 | (code >> 18)));
            out->push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out->push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out->push_back(char(0x80 | (code & 0x3F)));
        }
    }
    return escaped;
}

} // namespace

struct StreamState
{
    Strictness strictness;
    ondemand::parser parser;
    std::string copy; // the text with room after it, when the caller's had none
    const char* text = nullptr;
    std::size_t length = 0;
    std::size_t capacity = 0;
    mutable std::string unescaped; // the last string read that held an escape
    std::string key;               // the last key that held an escape

    // Short texts recur (units, conditions, lot numbers): each recent one is
    // made once and its copies share it.
    // Conditions and categories run past 15 bytes, so the bytes are kept in
    // the slot itself rather than in a std::string that would need a block.
    static constexpr std::size_t shortText = 31;
    struct Recent
    {
        std::array<char, shortText> bytes{};
        std::uint8_t size = 0;
        QString text;

        bool holds(std::string_view other) const
        {
            return other.size() == size && std::memcmp(bytes.data(), other.data(), other.size()) == 0;
        }
    };
    std::array<Recent, 64> recent;

    QString textOf(std::string_view bytes)
    {
        if (bytes.size() > shortText)
            return utf8Text(bytes);
        std::uint32_t hash = 2166136261u;
        for (const char c : bytes)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        Recent& slot = recent[hash % recent.size()];
        if (!slot.holds(bytes)) {
            std::memcpy(slot.bytes.data(), bytes.data(), bytes.size());
            slot.size = std::uint8_t(bytes.size());
            slot.text = utf8Text(bytes);
        }
        return slot.text;
    }

    // A value as it is met: its kind, and a scalar checked.
    Streamed meet(ondemand::value& value, int depth)
    {
        ondemand::json_type type;
        check(value.type().get(type));
        Streamed met;
        met.m_state = this;
        met.m_depth = depth;
        switch (type) {
        case ondemand::json_type::object:
        case ondemand::json_type::array:
            if (depth > strictness.maxDepth)
                refuse("nested too deeply");
            met.m_kind = type == ondemand::json_type::object ? Kind::object : Kind::array;
            met.m_container = &value;
            return met;
        default:
            const std::string_view token = value.raw_json_token();
            // The parser passes over a string it was not asked to read as if
            // it were a key when a colon follows it; no value is followed by one.
            const char* after = token.data() + token.size();
            if (type == ondemand::json_type::string && after < text + length && *after == ':')
                refuse("a colon after a value");
            scalar(met, type, token);
            return met;
        }
    }

    // A text that is one string, number or literal.
    Streamed meetRoot(ondemand::json_type type, std::string_view token)
    {
        Streamed met;
        met.m_state = this;
        met.m_depth = 1;
        scalar(met, type, token);
        return met;
    }

    // A string, number or literal, from its token (white space after it
    // included).
    static void scalar(Streamed& met, ondemand::json_type type, std::string_view token)
    {
        token = trimmedEnd(token);
        switch (type) {
        case ondemand::json_type::string:
            if (token.size() < 2 || token.back() != '"')
                refuse("bad string");
            met.m_kind = Kind::string;
            met.m_token = token.substr(1, token.size() - 2);
            met.m_escaped = readString(met.m_token, nullptr);
            return;
        case ondemand::json_type::number:
            if (!isAcceptedNumber(token))
                refuse("bad number");
            met.m_kind = Kind::number;
            met.m_token = token;
            return;
        case ondemand::json_type::boolean:
            if (token != "true" && token != "false")
                refuse("bad literal");
            met.m_kind = Kind::boolean;
            met.m_token = token;
            return;
        case ondemand::json_type::null:
            if (token != "null")
                refuse("bad literal");
            met.m_kind = Kind::null;
            met.m_token = token;
            return;
        default:
            refuse("not a value");
        }
    }

    // A key's unescaped text; `raw` starts after its opening quote.
    std::string_view readKey(const char* raw)
    {
        const char* p = raw;
        bool escaped = false;
        for (; *p != '"'; ++p) {
            if (*p == '\\') {
                escaped = true;
                ++p;
            }
        }
        const std::string_view contents(raw, std::size_t(p - raw));
        if (!escaped) {
            if (firstSpecial(contents.data(), contents.data() + contents.size()) != contents.data() + contents.size())
                refuse("control character in a key");
            return contents;
        }
        key.clear();
        readString(contents, &key);
        return key;
    }
};

std::string_view Key::text() const
{
    m_checked = true;
    return m_state->readKey(m_raw);
}

QString Streamed::text() const
{
    if (m_kind != Kind::string)
        return QString();
    return m_state->textOf(utf8());
}

std::string_view Streamed::utf8() const
{
    if (m_kind != Kind::string)
        return {};
    if (!m_escaped)
        return m_token;
    m_state->unescaped.clear();
    readString(m_token, &m_state->unescaped);
    return m_state->unescaped;
}

void Streamed::forEachMember(FunctionRef<void(const Key& key, Streamed& value)> visit)
{
    if (m_kind != Kind::object || m_finished)
        return;
    m_finished = true;
    ondemand::object object;
    check(static_cast<ondemand::value*>(m_container)->get_object().get(object));
    const bool refuseRepeated = !m_state->strictness.repeatedKeys;
    std::unordered_set<std::string> seen;
    for (auto member : object) {
        check(member.error());
        // Taken in place: copies of the parser's small iterators, just
        // written, would each wait on the stores that made them.
        ondemand::field& field = member.value_unsafe();
        const Key key(m_state, field.key().raw());
        if (refuseRepeated && !seen.emplace(key.text()).second)
            refuse("a key repeated in an object");
        ondemand::value& value = field.value();
        Streamed met = m_state->meet(value, m_depth + 1);
        visit(key, met);
        if (!key.m_checked)
            key.text();
        // A string, number or literal was checked when it was met.
        if (met.m_kind == Kind::object || met.m_kind == Kind::array)
            met.skip();
    }
}

void Streamed::forEachElement(FunctionRef<void(Streamed& element)> visit)
{
    if (m_kind != Kind::array || m_finished)
        return;
    m_finished = true;
    ondemand::array array;
    check(static_cast<ondemand::value*>(m_container)->get_array().get(array));
    for (auto element : array) {
        check(element.error());
        ondemand::value& value = element.value_unsafe();
        Streamed met = m_state->meet(value, m_depth + 1);
        visit(met);
        // A string, number or literal was checked when it was met.
        if (met.m_kind == Kind::object || met.m_kind == Kind::array)
            met.skip();
    }
}

void Streamed::skip()
{
    if (m_finished)
        return;
    if (m_kind == Kind::object)
        forEachMember([](const Key&, Streamed& value) { value.skip(); });
    else if (m_kind == Kind::array)
        forEachElement([](Streamed& element) { element.skip(); });
}

namespace {

// Whether the bytes may be read in place: the parser reads a little past
// the end of its text.
static_assert(StreamReader::room >= simdjson::SIMDJSON_PADDING);
bool roomAfter(std::size_t length, std::size_t capacity) { return capacity >= length + StreamReader::room; }

} // namespace

StreamReader::StreamReader(const QByteArray& bytes, Strictness strictness) : m_state(std::make_unique<StreamState>())
{
    m_state->strictness = strictness;
    const std::size_t length = std::size_t(bytes.size());
    if (roomAfter(length, std::size_t(bytes.capacity()))) {
        m_state->text = bytes.constData();
        m_state->length = length;
        m_state->capacity = std::size_t(bytes.capacity());
        return;
    }
    m_state->copy.reserve(length + StreamReader::room);
    m_state->copy.assign(bytes.constData(), length);
    m_state->text = m_state->copy.data();
    m_state->length = length;
    m_state->capacity = m_state->copy.capacity();
}

StreamReader::StreamReader(std::string_view bytes, Strictness strictness) : m_state(std::make_unique<StreamState>())
{
    m_state->strictness = strictness;
    m_state->copy.reserve(bytes.size() + StreamReader::room);
    m_state->copy.assign(bytes);
    m_state->text = m_state->copy.data();
    m_state->length = bytes.size();
    m_state->capacity = m_state->copy.capacity();
}

StreamReader::~StreamReader() = default;

void StreamReader::read(FunctionRef<void(Streamed& root)> visit)
{
    StreamState& state = *m_state;
    std::string_view text(state.text, state.length);
    // A byte-order mark is no content. (A raw NUL byte, which JSON text
    // never holds, is refused like any other stray byte: inside a string as
    // a control character, elsewhere as no token at all.)
    if (text.starts_with("\xEF\xBB\xBF")) {
        if (!state.strictness.byteOrderMark)
            refuse("a byte-order mark");
        text.remove_prefix(3);
    }

    ondemand::document document;
    check(state.parser.iterate(text.data(), text.size(), state.capacity - std::size_t(text.data() - state.text))
              .get(document));
    ondemand::json_type type;
    check(document.type().get(type));
    if (type != ondemand::json_type::object && type != ondemand::json_type::array) {
        // A lone string, number or literal: the one token must fill the text.
        std::string_view token;
        check(document.raw_json_token().get(token));
        if (token.data() + token.size() != text.data() + text.size())
            refuse("content after the value");
        Streamed root = state.meetRoot(type, token);
        visit(root);
        return;
    }
    ondemand::value value;
    check(document.get_value().get(value));
    Streamed root = state.meet(value, 1);
    const auto finish = [&] {
        root.skip();
        // Past the last token there is no location left.
        if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
            refuse("content after the value");
    };
    try {
        visit(root);
    } catch (const DecodeError&) {
        // The text's own faults come first. The value may have been left
        // part way through, so the whole text is gone through again.
        StreamReader whole(std::string_view(state.text, state.length), state.strictness);
        whole.read([](Streamed& value) { value.skip(); });
        throw;
    }
    finish();
}

} // namespace Json
