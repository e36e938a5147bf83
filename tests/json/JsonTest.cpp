/*
 * Checks the streaming writer and the parsed document against the general tree. A recursive helper
 * walks a document's nodes into a writer, whose bytes must equal what print makes of the same text
 * read as a tree. Member lookup is checked on a document parsed from text and on one converted
 * from a tree, so both ways of building it must answer alike.
 */
#include "testsupport/JsonTree.h"
#include "QuillmarshKit/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Streams a node as the library writer streams records: keys in file order.
void stream(Json::Writer& out, Json::Node node)
{
    switch (node.kind()) {
    case Json::Node::Kind::null: out.null(); return;
    case Json::Node::Kind::boolean: out.boolean(node.boolean()); return;
    // A number is handed on as text and not as a double, so spellings such as 12.50 or 1E300 are
    // not normalised on the way.
    case Json::Node::Kind::number: out.number(node.text()); return;
    case Json::Node::Kind::string: out.string(node.text()); return;
    case Json::Node::Kind::array:
        out.beginArray();
        for (const Json::Node item : node)
            stream(out, item);
        out.endArray();
        return;
    case Json::Node::Kind::object:
        out.beginObject();
        // Walked by index because the key and the value at i are both needed, and the key has to
        // go out before its value.
        for (std::size_t i = 0; i < node.size(); ++i) {
            out.key(node.keyAt(i));
            stream(out, node.at(i));
        }
        out.endObject();
        return;
    }
}

} // namespace

TEST(JsonWriter, LaysOutAsPrint)
{
    const char* const documents[] = {
        "1",
        "\"\"",
        "[]",
        "{}",
        R"({"a": [], "b": {}, "c": [[], [{}]], "d": {"e": null}})",
        R"([true, false, null, -0.0, 12.50, 1E300, "x"])",
        R"({"k\"ey": "q\"uote \\ \/ \n\r\t\b\f \u0001 \u001f \u007f é 🕰 \u2028"})",
        R"({"deep": [[[[{"x": [1, [2, {"y": {}}]]}]]]]})",
    };
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        const Json::Document document = Json::Document::parse(text);
        Json::Writer out;
        stream(out, document.root());
        EXPECT_EQ(out.take(), Json::print(Json::parse(text)));
    }
}

TEST(JsonWriter, WritesTextsAsTheirUtf8)
{
    // The last text holds a lone surrogate, which has no UTF-8 form of its own; the writer and
    // print must still treat it alike.
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("tab\tquote\"backslash\\newline\nbell\a"),
        QString(QChar(0)) + QStringLiteral("nul"),
        QString::fromUtf8("Stücke \xF0\x9F\x95\xB0 \xE2\x80\xA8 end"),
        QStringLiteral("a") + QChar(0xD800) + QStringLiteral("lone"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        Json::Writer out;
        out.beginArray();
        out.string(text);
        out.endArray();
        Json::Value expected = Json::Value::array();
        expected.append(Json::Value::fromString(text));
        EXPECT_EQ(out.take(), Json::print(expected));
    }
}

TEST(JsonDocument, FindsMembersAsTheGeneralTree)
{
    struct Case
    {
        const char* text;
        const char* key;
        const char* found; // the member's text, or nothing
    };
    // With duplicate keys the last one is found, even when another key stands between them: b, a,
    // b gives the second b. An array root finds nothing, although it holds the searched text as an
    // item.
    const Case cases[] = {
        {R"({"a": "1", "b": "2", "c": "3"})", "b", "2"},
        {R"({"a": "1", "b": "2", "c": "3"})", "bb", nullptr},
        {R"({"c": "3", "a": "1", "b": "2"})", "a", "1"},
        {R"({"a": "1", "a": "2"})", "a", "2"},
        {R"({"b": "1", "a": "x", "b": "2"})", "b", "2"},
        {R"({"": "empty"})", "", "empty"},
        {R"({})", "a", nullptr},
        {R"(["a"])", "a", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Json::Value tree = Json::parse(c.text);
        const Json::Document parsed = Json::Document::parse(c.text);
        const Json::Document converted = Json::Document::of(tree);
        for (const Json::Document* document : {&parsed, &converted}) {
            const Json::Node node = document->root().find(c.key);
            ASSERT_EQ(bool(node), c.found != nullptr);
            if (c.found) {
                EXPECT_EQ(node.text(), c.found);
            }
        }
        // Going from tree to document and back must lose nothing that equality can see.
        EXPECT_EQ(Json::toValue(converted.root()), tree);
    }
}
