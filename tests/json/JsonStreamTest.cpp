/*
 * Holds the streaming JSON reader to the tree reader by giving both the same text and comparing
 * the results, so no expected value is written down for any input. Two helpers turn a ParseError
 * into an empty optional, which lets acceptance be compared before the values are; another
 * exception type would leave the helper and fail the test. One test walks a fixed list of edge
 * cases, and the other damages a printed document at random.
 */
#include "QuillmarshKit/json/JsonStream.h"

#include "QuillmarshKit/json/JsonWriter.h"
#include "testsupport/StoredTree.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The tree reader's verdict on a text: its value, or none when it refuses it.
std::optional<Json::Value> treeReading(const std::string& text)
{
    try {
        return Json::parse(text);
    } catch (const Json::ParseError&) {
        return std::nullopt;
    }
}

std::optional<Json::Value> streamedReading(const std::string& text)
{
    try {
        return Json::streamedValue(text);
    } catch (const Json::ParseError&) {
        return std::nullopt;
    }
}

// A depth of 2 gives [[]]. The depth must not be negative, because the cast to size_t would turn
// it into a huge length.
std::string nested(int depth) { return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']'); }

} // namespace

// The streaming reader refuses exactly what the tree reader refuses, and
// reads the same values (a number's text, a string's bytes, every member in
// order, duplicates and all) from what both take.
TEST(JsonStream, ReadsAndRefusesAsTheTreeReader)
{
    // Entries with a raw NUL are built with an explicit length, since a std::string made from a
    // bare literal would stop at the NUL. In the depth entries the enclosing object counts as a
    // level too: nested(511) inside one is 512 deep, like nested(512) alone.
    const std::vector<std::string> texts = {
        // numbers: the grammar, and the tree reader's one limit on size
        "[0, -0, 1, -1, 12.50, 1E300, 1e-400, 3E+2, 0.1e-130, 99999999999999999999]",
        "[1e308]", "[1e309]", "[10e308]", "[1.5e308]", "[0e400]", "[0.0000e312]", "[0.0000e313]",
        "[-9223372036854775809]", "[18446744073709551616]", "[1.5e-99999999999]",
        "[" + std::string(308, '9') + "]", "[" + std::string(309, '9') + "]", "[" + std::string(400, '9') + "]",
        "[01]", "[1.]", "[.5]", "[-]", "[1e]", "[1e+]", "[+1]", "[1.2.3]", "[0x10]", "[1 2]", "[-01]", "[- 1]",
        // literals
        "[true, false, null]", "[tru]", "[nul]", "[nulls]", "[True]",
        // strings and their escapes
        R"(["\u0000", "\ud800\udc00", "\uD83D\uDE00", "\uDBFF\uDFFF", "\/\b\f\n\r\t\"\\", "\u00e9"])",
        R"(["\ud800"])", R"(["\udc00"])", R"(["a\uDFFF"])", R"(["\ud800x"])", R"(["\ud800\u0041"])",
        R"(["\uDC00\uD800"])", R"(["\x"])", R"(["\u12"])", R"(["\u12g4"])", "[\"a\tb\"]", "[\"\x01\"]",
        R"(["\\udc00"])", "[\"\xEF\xBB\xBFx\"]", R"(["\uFEFFx"])",
        // keys
        R"({"a": 1, "a": 2, "b": {"a": 3}})", R"({"\u0061": 1, "a\"b": 2})", R"({"\udc00": 1})", "{\"a\tb\": 1}",
        "{\"\": 1}",
        // UTF-8
        "[\"\xC3\x28\"]", "[\"\xC0\xAF\"]", "[\"\xED\xA0\x80\"]", "[\"\xF4\x90\x80\x80\"]", "[\"\xE2\x82\"]",
        "[\"\xF0\x9F\x95\xB0\"]", "[1]\xFF",
        // structure
        "", " ", "{", "}", "[", "[,]", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{1:2}", "{\"a\":1 \"b\":2}", "[1}",
        "{\"a\":[1}", "{} x", "{}}", "[] []", "{}  \n", "\xEF\xBB\xBF{}", "\xEF\xBB\xBF", std::string("{}\0", 3),
        "1", "\"library\"", "null", "true", "1 2", "\"a\" x", "  7  ",
        // a raw NUL anywhere
        std::string("[\"a\0b\"]", 7), std::string("{\"a\":\0 1}", 9), std::string("[1,\0 2]", 7),
        std::string("[1\0]", 4), std::string("{\"a\"\0:1}", 8), std::string("\0{}", 3),
        // depth
        nested(511), nested(512), nested(513), "{\"a\":" + nested(511) + "}", "{\"a\":" + nested(512) + "}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text.substr(0, 80)));
        const std::optional<Json::Value> tree = treeReading(text);
        const std::optional<Json::Value> streamed = streamedReading(text);
        // This has to be an ASSERT: the comparison below dereferences streamed after testing tree
        // alone, so a disagreement must end the test here.
        ASSERT_EQ(streamed.has_value(), tree.has_value());
        if (tree) {
            EXPECT_TRUE(*streamed == *tree);
        }
    }
}

// The same over random damage to a printed tree of every kind of value.
TEST(JsonStream, MutatedTextsReadAsTheTreeReader)
{
    Json::Value tree = Json::Value::object();
    Json::Value list = Json::Value::array();
    for (int i = 0; i < 40; ++i) {
        Json::Value record = Json::Value::object();
        // The ids repeat after ten records, and the text member mixes a two-byte character, quotes
        // and a newline, so damage can split a UTF-8 sequence or an escape.
        record.insert("id", Json::Value::fromString(std::string("6A11A7E0-0000-4000-8000-00000000A00") + char('0' + i % 10)));
        record.insert("amount", Json::Value::fromNumberText(std::to_string(i * 37) + ".50"));
        record.insert("flag", Json::Value::fromBool(i % 2 == 0));
        record.insert("none", Json::Value());
        record.insert("text", Json::Value::fromString(std::string("T\xC3\xA9xt \"") + std::to_string(i) + "\"\n"));
        Json::Value inner = Json::Value::array();
        inner.append(Json::Value::fromNumberText("-1e-7"));
        inner.append(Json::Value::object());
        record.insert("list", inner);
        list.append(record);
    }
    tree.insert("records", list);
    const QByteArray printed = Json::print(tree);
    const std::string text(printed.constData(), std::size_t(printed.size()));

    // The fixed seed makes a failing round repeatable with the same standard library; another
    // library's distribution may draw other positions from it.
    std::mt19937_64 random(22);
    // Draws from 0 to n - 1. n must be at least 1, as n - 1 would wrap around for 0.
    const auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const std::string pieces[] = {"{", "}", "[", "]", ",", ":", "\"", "\\", "\\u", "\\ud800", " ", "0", "-", "e",
                                  ".", "1e400", "null", "x", "\x01", "\xFF", "\xC3", "\xED\xA0\x80"};
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = text;
        // Each kind of damage gets 750 of the 3000 rounds. Truncation drops at least one byte, the
        // second kind flips a single bit (a draw of 3 flips the bit worth 8), erasing takes up to
        // four bytes and stops at the end of the text, and insertion lands before an existing
        // byte.
        switch (round % 4) {
        case 0: damaged.resize(below(damaged.size())); break;
        case 1: damaged[below(damaged.size())] ^= char(1 << below(8)); break;
        case 2: damaged.erase(below(damaged.size()), 1 + below(4)); break;
        default: damaged.insert(below(damaged.size()), pieces[below(std::size(pieces))]); break;
        }
        SCOPED_TRACE(round);
        const std::optional<Json::Value> expected = treeReading(damaged);
        const std::optional<Json::Value> streamed = streamedReading(damaged);
        ASSERT_EQ(streamed.has_value(), expected.has_value()) << damaged;
        if (expected) {
            ASSERT_TRUE(*streamed == *expected);
        }
    }

    // Bytes with room after them are read where they lie, to the same values.
    QByteArray roomy = printed;
    // Reserving changes the capacity and not the size, so the reader is still given just the
    // printed document.
    roomy.reserve(roomy.size() + qsizetype(Json::StreamReader::room));
    EXPECT_TRUE(Json::streamedValue(roomy) == Json::parse(text));
}
