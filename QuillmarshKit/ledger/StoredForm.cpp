/*
 * Turns ids, moments, amounts and whole numbers into JSON text and back. Writing goes through the
 * `put` overloads, which emit a key and then one value. Reading has two layers: the `...FromJson`
 * functions and uuidFromText give a value or nothing, and FieldReading turns "nothing" into a
 * default and a mark on the current key. begin() selects that key, so it has to run before a
 * reading method, and finish() afterwards folds the marks into the caller's report.
 */
#include "QuillmarshKit/ledger/StoredForm.h"

#include "QuillmarshKit/ledger/Money.h"

#include <QRandomGenerator>
#include <QTimeZone>

#include <array>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

Instant Instant::now() { return fromDateTime(QDateTime::currentDateTimeUtc()); }

Instant Instant::fromDateTime(const QDateTime& moment)
{
    // The epoch shift is done in whole milliseconds before going to double, so it adds no
    // rounding. One and a half seconds past the reference date gives 978307201500 - 978307200000 =
    // 1500, stored as 1.5.
    const qint64 ms = moment.toMSecsSinceEpoch() - referenceUnixSeconds * 1000;
    return Instant{double(ms) / 1000.0};
}

QDateTime Instant::toDateTime() const
{
    // A hand-edited file may hold any number; keep the conversion defined.
    constexpr double limit = 9.0e15; // milliseconds, well inside qint64
    // The later cast to qint64 truncates, so rounding comes first: 1.9996 seconds is 1999.6 ms and
    // becomes 2000, not 1999. The clamp leaves headroom for adding the reference offset without
    // overflow.
    const double ms = std::clamp(std::round(seconds * 1000.0), -limit, limit);
    return QDateTime::fromMSecsSinceEpoch(qint64(ms) + referenceUnixSeconds * 1000, QTimeZone::utc());
}

namespace Stored {

QUuid randomUuid()
{
    std::array<quint32, 4> words;
    QRandomGenerator::global()->fillRange(words.data(), words.size());
    // The masks fix the version and variant bits and leave the rest random. A low half of 0xABCD
    // becomes 0x4BCD, and a top byte of 0xFF becomes 0xBF.
    QUuid id(words[0], quint16(words[1] >> 16), quint16((words[1] & 0x0FFF) | 0x4000),
             uchar(((words[2] >> 24) & 0x3F) | 0x80), uchar(words[2] >> 16), uchar(words[2] >> 8), uchar(words[2]),
             uchar(words[3] >> 24), uchar(words[3] >> 16), uchar(words[3] >> 8), uchar(words[3]));
    return id;
}

namespace {

// The id's sixteen bytes in order, as in its text form.
std::array<uchar, 16> uuidBytes(const QUuid& id)
{
    // The first three fields are integers in the machine's byte order, so they are shifted out
    // high byte first; copying their memory would swap bytes on a little-endian machine.
    return {uchar(id.data1 >> 24), uchar(id.data1 >> 16), uchar(id.data1 >> 8), uchar(id.data1),
            uchar(id.data2 >> 8),  uchar(id.data2),       uchar(id.data3 >> 8), uchar(id.data3),
            id.data4[0], id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5], id.data4[6], id.data4[7]};
}

constexpr bool isDashAt(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

// 36 upper-case characters, 8-4-4-4-12.
void writeUuid(const QUuid& id, char* text)
{
    const auto bytes = uuidBytes(id);
    char digits[32];
#if defined(__SSE2__)
    // Every id of a library is written, so its sixteen bytes are done at once.
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data()));
    const __m128i nibble = _mm_set1_epi8(0x0F);
    // SSE2 has no shift for single bytes. The 16-bit shift drags bits in from the neighbouring
    // byte, and the mask removes them.
    const __m128i high = _mm_and_si128(_mm_srli_epi16(b, 4), nibble);
    const __m128i low = _mm_and_si128(b, nibble);
    // Turns values 0 to 15 into characters. Those above 9 get 7 more to skip the gap between '9'
    // and 'A': 11 gives 11 + 48 + 7 = 66, which is 'B'.
    const auto ascii = [](__m128i n) {
        const __m128i letter = _mm_cmpgt_epi8(n, _mm_set1_epi8(9));
        return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')), _mm_and_si128(letter, _mm_set1_epi8('A' - '0' - 10)));
    };
    // Interleaving puts each byte's high digit directly before its low one. The low half of the
    // register yields the first 16 characters, the high half the rest.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(digits), ascii(_mm_unpacklo_epi8(high, low)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(digits + 16), ascii(_mm_unpackhi_epi8(high, low)));
#else
    static constexpr char hex[] = "0123456789ABCDEF";
    for (std::size_t n = 0; n < 16; ++n) {
        digits[2 * n] = hex[bytes[n] >> 4];
        digits[2 * n + 1] = hex[bytes[n] & 15];
    }
#endif
    std::size_t from = 0;
    for (std::size_t at = 0; at < 36; ++at)
        text[at] = isDashAt(at) ? '-' : digits[from++];
}

std::string uuidUtf8(const QUuid& id)
{
    std::string text(36, '-');
    writeUuid(id, text.data());
    return text;
}

// The shortest text that reads back to the same seconds, never "-0".
std::size_t writeDate(Instant value, char* buffer, std::size_t size)
{
    // Negative zero compares equal to 0, so this test replaces it with plain zero.
    const double seconds = value.seconds == 0 ? 0.0 : value.seconds;
    return std::size_t(std::to_chars(buffer, buffer + size, seconds, std::chars_format::fixed).ptr - buffer);
}

// Each byte's value as a hex digit of either case, or -1.
constexpr std::array<signed char, 256> hexValues = [] {
    std::array<signed char, 256> table{};
    // -1 has its sign bit set and the valid values 0 to 15 do not, so OR-ing looked-up values
    // shows whether one of them was bad.
    table.fill(-1);
    for (int c = 0; c < 10; ++c)
        table[std::size_t('0' + c)] = static_cast<signed char>(c);
    for (int c = 0; c < 6; ++c) {
        table[std::size_t('a' + c)] = static_cast<signed char>(10 + c);
        table[std::size_t('A' + c)] = static_cast<signed char>(10 + c);
    }
    return table;
}();

} // namespace

QString uuidText(const QUuid& id) { return QString::fromLatin1(uuidUtf8(id)); }

std::optional<QUuid> uuidFromText(std::string_view text)
{
    // The length is tested first, which keeps the fixed positions below inside the text. Forms
    // with braces or without dashes are refused here.
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    // The 32 digits side by side, then two at a time into the 16 bytes.
    char digits[32];
    std::memcpy(digits, text.data(), 8);
    std::memcpy(digits + 8, text.data() + 9, 4);
    std::memcpy(digits + 12, text.data() + 14, 4);
    std::memcpy(digits + 16, text.data() + 19, 4);
    std::memcpy(digits + 20, text.data() + 24, 12);
    std::array<uchar, 16> bytes;
#if defined(__SSE2__)
    // Every id of a library is read, so sixteen digits are done at once.
    for (int half = 0; half < 2; ++half) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + 16 * half));
        // Setting bit 0x20 folds 'A' to 'F' onto 'a' to 'f'. Digits are tested on the unfolded
        // byte, because folding would also turn control bytes 0x10 to 0x19 into '0' to '9'. The
        // comparisons are signed, so bytes from 0x80 up count as negative and fail both tests.
        const __m128i lower = _mm_or_si128(c, _mm_set1_epi8(0x20));
        const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('0' - 1)),
                                              _mm_cmplt_epi8(c, _mm_set1_epi8('9' + 1)));
        const __m128i isLetter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                               _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
        if (_mm_movemask_epi8(_mm_or_si128(isDigit, isLetter)) != 0xFFFF)
            return std::nullopt;
        // Digits take c - '0' and letters lower - ('a' - 10), so 'f' gives 102 - 87 = 15.
        const __m128i value = _mm_or_si128(_mm_and_si128(isDigit, _mm_sub_epi8(c, _mm_set1_epi8('0'))),
                                           _mm_andnot_si128(isDigit, _mm_sub_epi8(lower, _mm_set1_epi8('a' - 10))));
        // In each 16-bit lane the first digit is the low byte.
        const __m128i high = _mm_slli_epi16(_mm_and_si128(value, _mm_set1_epi16(0x00FF)), 4);
        // For the text "A7" the lane holds 0x070A: the low byte moves up to 0xA0, the high byte
        // comes down to 0x07, and together they make 0xA7. No lane exceeds 255, so the saturating
        // pack changes nothing.
        const __m128i low = _mm_srli_epi16(value, 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes.data() + 8 * half),
                         _mm_packus_epi16(_mm_or_si128(high, low), _mm_setzero_si128()));
    }
#else
    int invalid = 0; // negative once any digit is not hex
    for (std::size_t n = 0; n < 16; ++n) {
        const int high = hexValues[static_cast<uchar>(digits[2 * n])];
        const int low = hexValues[static_cast<uchar>(digits[2 * n + 1])];
        invalid |= high | low;
        // A bad digit leaves a meaningless byte here, but the check after the loop discards the
        // whole result.
        bytes[n] = uchar(high << 4 | low);
    }
    if (invalid < 0)
        return std::nullopt;
#endif
    QUuid id;
    // The reverse of uuidBytes: high byte first, whatever the machine's own order.
    id.data1 = uint(bytes[0]) << 24 | uint(bytes[1]) << 16 | uint(bytes[2]) << 8 | bytes[3];
    id.data2 = ushort(bytes[4] << 8 | bytes[5]);
    id.data3 = ushort(bytes[6] << 8 | bytes[7]);
    std::memcpy(id.data4, bytes.data() + 8, 8);
    return id;
}


void uuid(Json::Writer& out, const QUuid& value)
{
    out.element();
    // 36 characters and two quotes. Hex digits and dashes need no JSON escaping, so they go
    // straight into the writer's buffer.
    char* at = out.room(38);
    *at = '"';
    writeUuid(value, at + 1);
    at[37] = '"';
    out.wrote(at + 38);
}

void put(Json::Writer& out, std::string_view key, const QString& value)
{
    out.key(key);
    out.string(value);
}

void put(Json::Writer& out, std::string_view key, const QUuid& value)
{
    out.key(key);
    uuid(out, value);
}

void put(Json::Writer& out, std::string_view key, Instant value)
{
    out.key(key);
    // Fixed notation has no exponent, so a very large or very small double can take over 300
    // characters; 400 holds the longest.
    char* at = out.room(400);
    out.wrote(at + writeDate(value, at, 400));
}

void put(Json::Writer& out, std::string_view key, const Decimal& value)
{
    out.key(key);
    // Written from the decimal's own text and not through a double, which could not hold most
    // decimal fractions exactly.
    out.number(value.toPlain());
}

void put(Json::Writer& out, std::string_view key, long long value)
{
    out.key(key);
    out.integer(value);
}

void put(Json::Writer& out, std::string_view key, bool value)
{
    out.key(key);
    out.boolean(value);
}

} // namespace Stored

std::optional<Decimal> decimalFromJson(const Json::Streamed& value)
{
    if (!value.isNumber())
        return std::nullopt;
    return Decimal::fromText(value.number());
}

std::optional<Instant> instantFromJson(const Json::Streamed& value)
{
    if (!value.isNumber())
        return std::nullopt;
    const std::string_view t = value.number();
    double seconds = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), seconds);
    // The whole text has to be consumed and the result finite. A number beyond double's range,
    // such as 1e999, is refused through the error code.
    if (result.ec != std::errc() || result.ptr != t.data() + t.size() || !std::isfinite(seconds))
        return std::nullopt;
    return Instant{seconds};
}

std::optional<long long> integerFromJson(const Json::Streamed& value)
{
    // A plain whole number of up to 18 digits (every stored quantity) is read
    // as it stands; any other text through its decimal value.
    const std::string_view t = value.number();
    // 19 characters are a sign and 18 digits. 18 digits always fit a long long, so the conversion
    // cannot overflow. "-42" has two digits and passes; "3.0" fails on the point and takes the
    // decimal route below.
    if (!t.empty() && t.size() <= 19) {
        const std::size_t digits = t.size() - (t[0] == '-' ? 1 : 0);
        if (digits >= 1 && digits <= 18
            && std::all_of(t.end() - std::ptrdiff_t(digits), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            long long result = 0;
            std::from_chars(t.data(), t.data() + t.size(), result);
            return result;
        }
    }
    const auto number = decimalFromJson(value);
    if (!number)
        return std::nullopt;
    const Decimal whole = number->rounded(0);
    if (!(whole == *number))
        return std::nullopt; // 3.5 is no whole number; 3.0 is
    // The range is checked while still decimal, since from_chars leaves its output untouched on
    // overflow and the result would silently be 0.
    const Decimal low = Decimal(std::numeric_limits<long long>::min());
    const Decimal high = Decimal(std::numeric_limits<long long>::max());
    if (whole < low || whole > high)
        return std::nullopt;
    const std::string digits = whole.toPlain();
    long long result = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    return result;
}

std::optional<Decimal> moneyFromJson(const Json::Streamed& value)
{
    if (auto number = decimalFromJson(value))
        return number;
    if (value.isString())
        return Money::parse(value.text());
    return std::nullopt;
}

namespace Stored {

namespace {

// Bits for one key. `seen` tells Fields::read which keys the object lacked. `usable` and `lossy`
// can stand together, as for a list that was read but had an element dropped.
enum Flag : std::uint8_t { seen = 1, usable = 2, lossy = 4 };

} // namespace

void FieldReading::begin(std::size_t key)
{
    m_current = key;
    // Assigned rather than OR-ed, so a repeated key loses the marks its earlier value left.
    m_flags[key] = seen;
}

// Only ever sets the report's flag and never clears it, so several records can share one report. A
// null report means the caller does not want to know.
void FieldReading::finish(std::size_t count)
{
    if (!m_report)
        return;
    for (std::size_t key = 0; key < count; ++key)
        if (m_flags[key] & lossy)
            m_report->lossy = true;
}

bool FieldReading::wasUsed(std::size_t key) const { return m_flags[key] & usable; }

void FieldReading::used() { m_flags[m_current] |= usable; }

void FieldReading::noteLossy() { m_flags[m_current] |= lossy; }

// Missing and null are no loss; anything else that could not be used is.
void FieldReading::unusable(const Json::Streamed& value)
{
    if (value.present() && !value.isNull())
        noteLossy();
}

void FieldReading::text(const Json::Streamed& value, QString& field, const QString& fallback)
{
    // An empty JSON text is still a text and counts as used; the fallback is for other kinds and
    // for missing keys.
    if (value.isString()) {
        field = value.text();
        used();
        return;
    }
    field = fallback;
    unusable(value);
}

void FieldReading::text(const Json::Streamed& value, std::optional<QString>& field)
{
    if (value.isString()) {
        field = value.text();
        used();
        return;
    }
    // An earlier occurrence of the key may have filled the field, so it is cleared explicitly.
    field.reset();
    unusable(value);
}

void FieldReading::uuid(const Json::Streamed& value, std::optional<QUuid>& field)
{
    if (value.isString())
        if ((field = uuidFromText(value.utf8()))) {
            used();
            return;
        }
    field.reset();
    unusable(value);
}

void FieldReading::uuid(const Json::Streamed& value, QUuid& field)
{
    std::optional<QUuid> id;
    uuid(value, id);
    // The record gets an id in any case. A malformed one has been marked lossy by the overload
    // above, a missing or null one has not.
    field = id ? *id : randomUuid();
}

void FieldReading::date(const Json::Streamed& value, std::optional<Instant>& field)
{
    // The assignment also empties the field when the reading fails, so no reset is needed.
    if ((field = instantFromJson(value))) {
        used();
        return;
    }
    unusable(value);
}

void FieldReading::date(const Json::Streamed& value, Instant& field, Instant fallback)
{
    std::optional<Instant> moment;
    date(value, moment);
    field = moment.value_or(fallback);
}

void FieldReading::money(const Json::Streamed& value, std::optional<Decimal>& field)
{
    if ((field = moneyFromJson(value))) {
        used();
        return;
    }
    unusable(value);
}

void FieldReading::money(const Json::Streamed& value, Decimal& field, const Decimal& fallback)
{
    std::optional<Decimal> amount;
    money(value, amount);
    field = amount ? *amount : fallback;
}

void FieldReading::integer(const Json::Streamed& value, std::optional<long long>& field)
{
    // A fraction such as 3.5 or a value outside long long's range gives nothing here and is marked
    // lossy.
    if ((field = integerFromJson(value))) {
        used();
        return;
    }
    unusable(value);
}

void FieldReading::flag(const Json::Streamed& value, bool& field, bool fallback)
{
    // Only a JSON boolean is accepted; a number 1 or a text "true" takes the fallback and is
    // marked lossy.
    if (value.isBool()) {
        field = value.boolean();
        used();
        return;
    }
    field = fallback;
    unusable(value);
}

} // namespace Stored
