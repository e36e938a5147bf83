/*
 * Damages encoded libraries and checks how the decoder copes, in two ways. The first test asks for
 * consistency: whatever can be read must survive another round of encoding and decoding. The
 * second compares two readers on the same bytes, first with systematic replacements of values and
 * then with random damage. Both draw their random damage from one helper, which edits either the
 * raw bytes or a parsed tree that it prints again. Its generator advances with every draw, so the
 * order of calls decides which inputs are tried.
 */
#include "QuillmarshKit/files/LibraryFile.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/StoredTree.h"
#include "testsupport/TreeReading.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Mutations of a saved library from a fixed seed, fed to the reader. The
// reader must throw one of its own errors or return a library that survives
// writing and reading again unchanged, and never lets a newer version in.
class Mutator
{
public:
    // The constant seed makes a failing round come back on the next run with the same standard
    // library. Adding or moving a draw changes every mutation after it.
    explicit Mutator(const std::string& saved) : m_saved(saved), m_random(7) {}

    // Gives 0 to n - 1. n must not be 0: the subtraction would wrap round and the result could be
    // any index at all.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }

    // The length is always less than the full size, so at least one byte is lost; an empty text is
    // possible.
    std::string truncated() { return m_saved.substr(0, below(m_saved.size())); }

    std::string flippedByte()
    {
        std::string bytes = m_saved;
        // Toggles exactly one bit, so the byte always changes: bit 5 turns 'a' (0x61) into 'A'
        // (0x41).
        bytes[below(bytes.size())] ^= char(1 << below(8));
        return bytes;
    }

    std::string insertedBytes(const std::string& insertion)
    {
        // The position is that of an existing byte, so the insertion never lands after the last
        // one.
        std::string bytes = m_saved;
        return bytes.insert(below(bytes.size()), insertion);
    }

    // The saved tree with one value replaced.
    std::string replacedValue(const Json::Value& replacement)
    {
        // The root is among the candidates, so the whole document can become the replacement.
        Json::Value tree = Json::parse(m_saved);
        *randomNode(tree) = replacement;
        return print(tree);
    }

    std::string duplicatedKey()
    {
        Json::Value tree = Json::parse(m_saved);
        Json::Value* object = nullptr;
        // An empty object has no key to repeat, so the draw is made again. This ends only because
        // the saved tree has an object with members.
        while (!object || object->members().empty())
            object = randomNode(tree, [](const Json::Value& v) { return v.isObject(); });
        auto& members = object->members();
        const auto& original = members[below(members.size())];
        // The copy goes last and holds another kind of value, so taking the first or the last of
        // the two makes a difference. The new member is complete before push_back runs, so
        // `original` is no longer needed if the members move.
        members.push_back({original.key, swapped(original.value)});
        return print(tree);
    }

    std::string insertedNull()
    {
        Json::Value tree = Json::parse(m_saved);
        Json::Value* array = randomNode(tree, [](const Json::Value& v) { return v.isArray(); });
        auto& items = array->items();
        // One more position than there are items allows a null at the end, and in an empty array
        // too.
        items.insert(items.begin() + std::ptrdiff_t(below(items.size() + 1)), Json::Value());
        return print(tree);
    }

    std::string deepened(int depth)
    {
        Json::Value tree = Json::parse(m_saved);
        Json::Value* node = randomNode(tree);
        Json::Value wrapped = std::move(*node);
        // Wraps from the inside out: with depth 2, the value 7 becomes [[7]]. Moving the value at
        // each turn avoids copying an ever deeper tree.
        for (int i = 0; i < depth; ++i) {
            Json::Value outer = Json::Value::array();
            outer.append(std::move(wrapped));
            wrapped = std::move(outer);
        }
        *node = std::move(wrapped);
        return print(tree);
    }

    // A value of another kind than `value`.
    Json::Value swapped(const Json::Value& value)
    {
        const Json::Value kinds[] = {Json::Value(), Json::Value::fromBool(true), Json::Value::fromNumberText("7"),
                                     Json::Value::fromString(std::string("x")), Json::Value::array(),
                                     Json::Value::object()};
        Json::Value other;
        // Draws until the kind differs. The list holds several kinds, so no value can rule out all
        // of them.
        do
            other = kinds[below(std::size(kinds))];
        while (other.kind() == value.kind());
        return other;
    }

    // Every match is equally likely, whatever its depth, and an empty `wanted` accepts all nodes.
    // At least one node must match, since below() cannot take 0. The pointer leads into `tree` and
    // holds only until its parent's contents are moved or replaced.
    Json::Value* randomNode(Json::Value& tree, const std::function<bool(const Json::Value&)>& wanted = {})
    {
        std::vector<Json::Value*> nodes;
        collect(tree, nodes, wanted);
        return nodes[below(nodes.size())];
    }

    const std::string& saved() const { return m_saved; }

private:
    static void collect(Json::Value& node, std::vector<Json::Value*>& nodes,
                        const std::function<bool(const Json::Value&)>& wanted)
    {
        if (!wanted || wanted(node))
            nodes.push_back(&node);
        // Children are visited even if their parent was not wanted; otherwise an array inside an
        // object would never be found.
        for (Json::Value& item : node.items())
            collect(item, nodes, wanted);
        for (auto& member : node.members())
            collect(member.value, nodes, wanted);
    }

    static std::string print(const Json::Value& tree)
    {
        const QByteArray bytes = Json::print(tree);
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    }

    // Never changed: each mutation works on its own copy, so damage does not add up from round to
    // round.
    std::string m_saved;
    std::mt19937_64 m_random;
};

TEST(LibraryFileFuzzTest, MutatedFilesReadConsistently)
{
    GeneratorScale scale = GeneratorScale::tiny();
    scale.lots = 60;
    const QByteArray saved = LibraryFile::encode(generateLibrary(scale));
    Mutator m(std::string(saved.constData(), std::size_t(saved.size())));

    std::vector<std::pair<const char*, std::function<std::string()>>> kinds = {
        {"truncation", [&] { return m.truncated(); }},
        {"byte flip", [&] { return m.flippedByte(); }},
        {"type swap", [&] {
             Json::Value tree = Json::parse(m.saved());
             return m.replacedValue(m.swapped(*m.randomNode(tree)));
         }},
        {"inserted null", [&] { return m.insertedNull(); }},
        {"null value", [&] { return m.replacedValue(Json::Value()); }},
        {"1e400", [&] { return m.replacedValue(Json::Value::fromNumberText("1e400")); }},
        {"odd number", [&] {
             // All are valid JSON, but hard to convert: 1e-400 is too small for a double, the 42
             // digits exceed 64 bits, and 3E+2 is 300 in another spelling.
             const char* numbers[] = {"-0", "1e-400", "2.5", "-1e300", "123456789012345678901234567890123456789012",
                                      "0.1e-130", "3E+2"};
             return m.replacedValue(Json::Value::fromNumberText(numbers[m.below(std::size(numbers))]));
         }},
        {"deep nesting", [&] { return m.deepened(int(m.below(2)) == 0 ? 100 : 600); }},
        {"invalid UTF-8", [&] {
             // In turn: a byte UTF-8 never uses, a lead byte without its continuation, a sequence
             // cut short, an encoded surrogate, and a code point above U+10FFFF.
             const char* bytes[] = {"\xFF", "\xC3\x28", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
             return m.insertedBytes(bytes[m.below(std::size(bytes))]);
         }},
        {"duplicate key", [&] { return m.duplicatedKey(); }},
        {"byte-order mark", [&] { return "\xEF\xBB\xBF" + m.saved(); }},
    };

    // Counts the inputs that reach the checks below the catches. Were every input refused, those
    // checks would never run and the test would prove nothing.
    int readable = 0;
    for (int round = 0; round < 25; ++round) {
        for (const auto& [name, mutate] : kinds) {
            SCOPED_TRACE(std::string(name) + " in round " + std::to_string(round));
            const std::string bytes = mutate();
            LibraryReading first;
            try {
                first = LibraryFile::decode(bytes);
            } catch (const LibraryFileError& e) {
                // Of this error's cases only a newer version is accepted here; an exception of a
                // type not caught here ends the test as a failure.
                EXPECT_EQ(e.kind(), LibraryFileError::Case::newerVersion);
                continue;
            } catch (const Json::ParseError&) {
                continue;
            } catch (const Json::DecodeError&) {
                continue;
            }
            ++readable;
            EXPECT_LE(first.library.version, Library::currentVersion);
            const QByteArray written = LibraryFile::encode(first.library);
            const LibraryReading second = LibraryFile::decode(std::string_view(written.constData(), std::size_t(written.size())));
            // Compared with the first reading, not the generated library, because the damage may
            // have changed or dropped values. Once written again, nothing more may be lost and the
            // bytes must settle.
            EXPECT_EQ(second.library, first.library);
            EXPECT_FALSE(second.lossy);
            EXPECT_EQ(LibraryFile::encode(second.library), written);
        }
    }
    EXPECT_GT(readable, 0);
}

// A few records of every kind, the built-in templates and one with a line
// break of its own: every field the reader knows stands in it.
Library fewOfEach()
{
    // Kept small because the test below copies, prints and reads the whole tree eight times for
    // each of its values. The generated library must hold at least as many records as are taken
    // here.
    const Library full = generateLibrary(GeneratorScale::tiny());
    Library library = full;
    library.consignors = decltype(library.consignors)::fromRange(full.consignors.toList().first(3));
    library.sales = decltype(library.sales)::fromRange(full.sales.toList().first(2));
    library.lots = decltype(library.lots)::fromRange(full.lots.toList().first(4));
    library.payments = decltype(library.payments)::fromRange(full.payments.toList().first(2));
    library.templates.clear();
    for (const ExportTemplate& t : ExportTemplate::builtIns())
        library.templates.append(t);
    ExportTemplate own = ExportTemplate::generic();
    // A constant id keeps the encoded file the same from run to run.
    own.id = QUuid("6a11a7e0-0000-4000-8000-00000000a0f1");
    own.lineBreak = QStringLiteral(" / ");
    library.templates.append(own);
    return library;
}

// The one-pass reader comes to what reading the whole tree first came to:
// the same error, or the same library with the same loss reported. Every
// value of a small library is replaced by each other kind in turn, then
// the file is damaged at random.
TEST(LibraryFileFuzzTest, MutatedFilesReadAsTheTreeReader)
{
    const QByteArray saved = LibraryFile::encode(fewOfEach());
    Mutator m(std::string(saved.constData(), std::size_t(saved.size())));
    const auto expectSame = [](const std::string& bytes) {
        // The start of the input is enough to recognise it in a failure; a shorter text is shown
        // whole.
        SCOPED_TRACE(bytes.substr(0, 200));
        EXPECT_EQ(streamedReading(bytes), treeReading(bytes));
    };
    expectSame(m.saved());
    // The starting file must read without loss, or a loss reported later could not be put down to
    // the damage.
    EXPECT_FALSE(streamedReading(m.saved()).lossy);

    const Json::Value tree = Json::parse(m.saved());
    std::vector<const Json::Value*> nodes;
    const std::function<void(const Json::Value&)> collect = [&](const Json::Value& node) {
        nodes.push_back(&node);
        for (const Json::Value& item : node.items())
            collect(item);
        for (const auto& member : node.members())
            collect(member.value);
    };
    collect(tree);
    // Numbers and strings come twice, so a value also meets another one of its own kind. The
    // second string needs escapes and holds a two-byte character.
    const Json::Value kinds[] = {Json::Value(), Json::Value::fromBool(false), Json::Value::fromNumberText("-2.50"),
                                 Json::Value::fromNumberText("1e300"), Json::Value::fromString(std::string("7")),
                                 Json::Value::fromString(std::string("\xC3\xA9\\\"\n")), Json::Value::array(),
                                 Json::Value::object()};
    for (std::size_t n = 0; n < nodes.size(); ++n)
        for (const Json::Value& replacement : kinds) {
            Json::Value changed = tree;
            std::vector<Json::Value*> changedNodes;
            // Pointers into `tree` are of no use in its copy, so the copy is walked in the same
            // order and entry n is the same value in both. Changing the order of one walk alone
            // would break that match.
            const std::function<void(Json::Value&)> find = [&](Json::Value& node) {
                changedNodes.push_back(&node);
                for (Json::Value& item : node.items())
                    find(item);
                for (auto& member : node.members())
                    find(member.value);
            };
            find(changed);
            *changedNodes[n] = replacement;
            const QByteArray printed = Json::print(changed);
            expectSame(std::string(printed.constData(), std::size_t(printed.size())));
        }

    for (int round = 0; round < 200; ++round) {
        expectSame(m.truncated());
        expectSame(m.flippedByte());
        expectSame(m.duplicatedKey());
        expectSame(m.insertedNull());
        expectSame(m.deepened(int(m.below(2)) == 0 ? 100 : 600));
        // The escapes are plain text here, six characters each, and mean something only if they
        // land inside a string. The comma and the quote upset the structure instead.
        const char* pieces[] = {"\xFF", "\xED\xA0\x80", "\\u0000", "\\ud800", "1e400", "-0", ",", "\"", "\x01"};
        expectSame(m.insertedBytes(pieces[m.below(std::size(pieces))]));
    }
}

} // namespace
