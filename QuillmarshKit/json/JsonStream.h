#pragma once

#include "QuillmarshKit/json/Json.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

// Reading a JSON text once, in order, straight into whatever the caller
// builds: no tree of the whole text is made. This is where the program's
// JSON is judged: strict UTF-8, nesting up to a depth, no NUL byte, no lone
// surrogate escape, nothing after the value, numbers within the range a
// double holds, and a byte-order mark and repeated keys as the reader's
// Strictness says. A number keeps its exact text.
namespace Json {

// A callable handed down without a copy or an allocation; it must outlive
// the call it is passed to.
template <typename Signature>
class FunctionRef;

template <typename R, typename... Args>
class FunctionRef<R(Args...)>
{
public:
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
    FunctionRef(F&& f)
        : m_object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          m_call([](void* object, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
          })
    {
    }
    R operator()(Args... args) const { return m_call(m_object, std::forward<Args>(args)...); }

private:
    void* m_object;
    R (*m_call)(void*, Args...);
};

struct StreamState;

// A plain name made ready, at compile time, to be compared with a key a
// word at a time: its bytes and the closing quote after them, in up to
// three little-endian words with a mask over the bytes that count. A name
// too long for that is compared byte by byte.
struct KeyPattern
{
    std::array<std::uint64_t, 3> words{};
    std::array<std::uint64_t, 3> masks{};
    int count = 0; // words in use; 0 for a name compared byte by byte

    static constexpr KeyPattern of(std::string_view name)
    {
        KeyPattern pattern;
        const std::size_t length = name.size() + 1; // with the closing quote
        if (std::endian::native != std::endian::little || length > 8 * pattern.words.size())
            return pattern;
        for (std::size_t i = 0; i < length; ++i) {
            const unsigned char c = i < name.size() ? static_cast<unsigned char>(name[i]) : '"';
            pattern.words[i / 8] |= std::uint64_t(c) << (8 * (i % 8));
            pattern.masks[i / 8] |= std::uint64_t(0xFF) << (8 * (i % 8));
        }
        pattern.count = int((length + 7) / 8);
        return pattern;
    }
};

// An object member's key as it stands in the text. Comparing it with a plain
// name (letters and digits, as stored keys are) needs no unescaping; its
// text is checked and unescaped when asked for, and in any case before the
// reader moves on.
class Key
{
public:
    // Whether the key is exactly `name`, which holds no quote, backslash or
    // control character.
    bool is(std::string_view name) const;
    // The same, with the name's pattern made beforehand.
    bool is(std::string_view name, const KeyPattern& pattern) const;
    // The unescaped key, valid until the next key is read.
    std::string_view text() const;

private:
    friend class Streamed;
    Key(StreamState* state, const char* raw) : m_state(state), m_raw(raw) {}

    StreamState* m_state;
    const char* m_raw; // just after the opening quote
    mutable bool m_checked = false;
};

inline bool Key::is(std::string_view name) const
{
    // The text goes on past a short key, so a longer name is compared
    // within it (or within the room after it); a plain name that matches
    // up to the closing quote is the whole key, and a sound one.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (m_raw[i] != name[i])
            return false;
    if (m_raw[name.size()] != '"')
        return false;
    m_checked = true;
    return true;
}

inline bool Key::is(std::string_view name, const KeyPattern& pattern) const
{
    if (pattern.count == 0)
        return is(name);
    // The text goes on at least 64 bytes past any key in it, so three words
    // from the key's first byte can be loaded.
    for (int k = 0; k < pattern.count; ++k) {
        std::uint64_t word;
        std::memcpy(&word, m_raw + 8 * k, sizeof word);
        if ((word & pattern.masks[std::size_t(k)]) != pattern.words[std::size_t(k)])
            return false;
    }
    m_checked = true;
    return true;
}

// One value met while reading. A string, number or literal can be read as
// often as wanted; an object or array is gone through once. Whatever is left
// unread is still checked when the reader moves past it.
class Streamed
{
public:
    using Kind = Json::Kind;

    // A stand-in for a member an object does not hold: present() is false.
    static Streamed absent() { return Streamed(); }

    bool present() const { return m_state != nullptr; }
    Kind kind() const { return m_kind; }
    bool isNull() const { return present() && m_kind == Kind::null; }
    bool isBool() const { return m_kind == Kind::boolean; }
    bool isNumber() const { return m_kind == Kind::number; }
    bool isString() const { return m_kind == Kind::string; }
    bool isArray() const { return m_kind == Kind::array; }
    bool isObject() const { return m_kind == Kind::object; }

    bool boolean() const { return m_kind == Kind::boolean && m_token.front() == 't'; }
    // A number's text as written; empty for any other kind.
    std::string_view number() const { return m_kind == Kind::number ? m_token : std::string_view(); }
    // A string's text, every character kept; empty for any other kind.
    QString text() const;
    // A string's UTF-8 bytes, valid until the next string is read; empty
    // for any other kind.
    std::string_view utf8() const;

    // The members of an object in order, keys unescaped, duplicates and all;
    // nothing for any other kind.
    void forEachMember(FunctionRef<void(const Key& key, Streamed& value)> visit);
    // The elements of an array in order; nothing for any other kind.
    void forEachElement(FunctionRef<void(Streamed& element)> visit);
    // Goes through an object or array without keeping anything; a string,
    // number or literal was checked when it was met.
    void skip();

private:
    friend struct StreamState;
    Streamed() = default;

    StreamState* m_state = nullptr;
    void* m_container = nullptr; // the parser's own iterator while it is open
    std::string_view m_token;    // a string's contents between the quotes, or the literal
    Kind m_kind = Kind::null;
    bool m_escaped = false;  // the string holds a backslash
    bool m_finished = false; // an object or array gone through
    int m_depth = 0;         // open containers around this value
};

// What a text may hold beyond plain JSON. The library file takes a
// byte-order mark and lets the last of a repeated key count, as it always
// has; the feeds, whose format is ours, are read without either.
struct Strictness
{
    bool byteOrderMark = true; // skipped, or refused
    bool repeatedKeys = true;  // the last one counts, or refused
    int maxDepth = Json::maxDepth;
};

// Strictness for a document whose every byte is ours to define.
inline constexpr Strictness strict{.byteOrderMark = false, .repeatedKeys = false, .maxDepth = 64};

// The reader of one text.
class StreamReader
{
public:
    // How many bytes past its end the reader may read of a text it reads in place.
    static constexpr std::size_t room = 64;

    // The bytes stay the caller's and must outlive the reader. A QByteArray
    // with room after its bytes is read where it is; anything else is read
    // from a copy.
    explicit StreamReader(const QByteArray& bytes, Strictness strictness = {});
    explicit StreamReader(std::string_view bytes, Strictness strictness = {});
    ~StreamReader();
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // Calls `visit` with the top-level value and then makes sure that only
    // white space follows it. Throws ParseError for a text that is no JSON;
    // what `visit` throws passes through once the whole text was checked.
    void read(FunctionRef<void(Streamed& root)> visit);

private:
    std::unique_ptr<StreamState> m_state;
};

// Whether a number's text is one the reader takes: JSON's number grammar,
// and a value a double can hold (as the reader has always counted it).
bool isAcceptedNumber(std::string_view text);

} // namespace Json
