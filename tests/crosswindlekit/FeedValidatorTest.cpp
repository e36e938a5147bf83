/*
 * Runs feed documents through CrosswindleValidator::decode and compares the error thrown, or its
 * absence, with the expected one. Most documents start from a valid fixture entry with a single
 * change, so a refusal can be traced to one rule. outcome() turns the exception into a value,
 * which lets one table hold accepted and refused documents side by side. Together the tests pin
 * the order of the checks: size first, then JSON form, schema, entry count, and the entries in
 * feed order. Separate tests cover reading past the end of the bytes, deep nesting, the slug rule,
 * the check of an address before opening, and the built-in feed.
 */
#include "testsupport/crosswindle/FeedFixtures.h"

#include "CrosswindleKit/CrosswindleValidator.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace FeedFixtures;

namespace {

// One row of the big table. The error is compared as a whole, so the number or message inside it
// must match as well as its kind.
struct Case
{
    // Printed when the row fails, as the documents are hard to tell apart.
    const char* name;
    // An array made from a plain string literal ends at the first NUL, so a row that contains one
    // has to state its length.
    QByteArray bytes;
    std::optional<CrosswindleError> error; // none: the feed is accepted
};

// Catches only the validator's own error type. Any other exception escapes and fails the test, so
// a refusal of the wrong type cannot pass as an expected one.
std::optional<CrosswindleError> outcome(const QByteArray& bytes)
{
    try {
        // The decoded feed is dropped; only whether the call throws matters here.
        CrosswindleValidator::decode(bytes);
        return std::nullopt;
    } catch (const CrosswindleError& error) {
        return error;
    }
}

// Decodes as UTF-8 because some expected messages repeat ids with combining accents or flags.
CrosswindleError invalid(const char* message) { return CrosswindleError::invalid(QString::fromUtf8(message)); }

// The entry has the id "a", which is why the expected messages end in "of a". A change replaces
// the fixture's value for that key or adds a new key.
QByteArray withEntry(const QJsonObject& changes) { return feedOf({entry("a", changes)}); }
QByteArray withURL(const QString& url) { return withEntry({{"url", url}}); }
// The object is keyed by language, and its values hold the translated texts, as in {"es": {"name":
// "Uno"}}.
QByteArray withLocalized(const QJsonObject& localized) { return withEntry({{"localized", localized}}); }

// A valid feed with its one entry given as raw text, for documents a JSON
// writer cannot make.
QByteArray rawEntry(const QByteArray& fields)
{
    // Only the name is left out of the usual fields, so callers supply it, without a trailing
    // comma. The bytes are inserted unescaped, which is how duplicate keys and broken UTF-8 get
    // into the document.
    return R"({"schema":1,"apps":[{"id":"a","detail":"d","symbol":"s","tint":"red","url":"https://quillmarsh.app/",)"
         + fields + "}]}";
}

} // namespace

TEST(CrosswindleValidator, RefusesEachBrokenRuleWithItsError)
{
    // One over the 60 characters allowed for an id. The error message quotes only the first 60.
    const QString sixtyOne = QString(61, u'a');
    // Shows that the cut is at 60 and not merely one character off the end. The rows with accents
    // and flags show that it counts whole characters: 70 decomposed letters are 140 UTF-16 units
    // and are cut to 60 letters, 120 units; a flag takes four units and must not be split.
    const QString seventy = QString(70, u'b');
    const QString longURL = "https://quillmarsh.app/" + QString(200 - 23 + 1, u'p');
    // Rows that call replace() rely on compact JSON with no space after the colon; if nothing
    // matched, the document would stay valid and the row would fail. The raw NUL row gives its
    // length as 12: 7 bytes for the key and its colon, 5 for the quoted value. Missing required
    // keys and values of the wrong type count as "not JSON", whereas null for an optional key and
    // unknown keys are accepted. Name limits count characters as seen, so 40 decomposed letters
    // pass although they take 80 UTF-16 units.
    const Case cases[] = {
        // The form.
        {"empty bytes", "", CrosswindleError::notJSON()},
        {"a JSON array", "[]", CrosswindleError::notJSON()},
        {"byte-order mark", "\xEF\xBB\xBF" + feedOf({entry("a")}), CrosswindleError::notJSON()},
        {"invalid UTF-8", rawEntry("\"name\":\"bad \xFF byte\""), CrosswindleError::notJSON()},
        {"overlong UTF-8", rawEntry("\"name\":\"\xC0\xAF\""), CrosswindleError::notJSON()},
        {"lone surrogate escape", rawEntry(R"("name":"x\udc00")"), CrosswindleError::notJSON()},
        {"raw NUL", rawEntry(QByteArray("\"name\":\"x\0y\"", 12)), CrosswindleError::notJSON()},
        {"duplicate key in an entry", rawEntry(R"("name":"one","name":"two")"), CrosswindleError::notJSON()},
        {"duplicate top-level key", R"({"schema":1,"schema":1,"apps":[]})", CrosswindleError::notJSON()},
        {"duplicate key in a localized value", withLocalized({{"es", QJsonObject{{"name", "Uno"}}}}).replace(
                                                   R"("name":"Uno")", R"("name":"Uno","name":"Dos")"),
         CrosswindleError::notJSON()},
        {"schema with a leading zero", R"({"schema":01,"apps":[]})", CrosswindleError::notJSON()},
        {"schema beyond a double", R"({"schema":1e400,"apps":[]})", CrosswindleError::notJSON()},
        {"number without digits after the point", withEntry({{"more", 0}}).replace(R"("more":0)", R"("more":1.)"),
         CrosswindleError::notJSON()},
        {"content after the feed", feedOf({entry("a")}) + " {}", CrosswindleError::notJSON()},
        {"text after the feed", feedOf({entry("a")}) + "x", CrosswindleError::notJSON()},
        {"ends after a lead byte in a string", R"({"schema":1,"apps":[{"id":")" + QByteArray("\xF0"),
         CrosswindleError::notJSON()},
        {"cut inside a character", rawEntry("\"name\":\"\xE2\x82\""), CrosswindleError::notJSON()},
        {"entry without tint", feedOf({[] { auto e = entry("a"); e.remove("tint"); return e; }()}),
         CrosswindleError::notJSON()},
        {"entry without symbol beside a good one",
         feedOf({entry("good"), [] { auto e = entry("a"); e.remove("symbol"); return e; }()}),
         CrosswindleError::notJSON()},
        {"schema as text", R"({"schema":"1","apps":[]})", CrosswindleError::notJSON()},
        {"schema with a fraction", R"({"schema":1.5,"apps":[]})", CrosswindleError::notJSON()},
        {"bundleId as a number", withEntry({{"bundleId", 7}}), CrosswindleError::notJSON()},
        {"localized as a list", withEntry({{"localized", QJsonArray{}}}), CrosswindleError::notJSON()},
        {"localized name as a number", withLocalized({{"es", QJsonObject{{"name", 1}}}}), CrosswindleError::notJSON()},
        {"integral schema 1.0", R"({"schema":1.0,"apps":[)" + QJsonDocument(entry("a")).toJson() + "]}", std::nullopt},
        {"null optional values", withEntry({{"bundleId", QJsonValue::Null}, {"localized", QJsonValue::Null}}),
         std::nullopt},
        {"null localized texts", withLocalized({{"es", QJsonObject{{"name", QJsonValue::Null}}}}), std::nullopt},
        {"unknown keys", R"({"schema":1,"extra":[1,{}],"apps":[)" + QJsonDocument(entry("a", {{"more", true}})).toJson()
                             + "]}",
         std::nullopt},
        // Schema and count, the schema first.
        {"schema 2 without entries", feed({}, 2), CrosswindleError::schema(2)},
        {"no entries", feed({}), CrosswindleError::count(0)},
        {"61 entries", feedOfSize(61), CrosswindleError::count(61)},
        {"60 entries", feedOfSize(60), std::nullopt},
        // id.
        {"id with a capital", feedOf({entry("App")}), invalid("id App")},
        {"id starting with a hyphen", feedOf({entry("-app")}), invalid("id -app")},
        {"empty id", feedOf({entry("")}), invalid("id ")},
        {"id of 61 characters", feedOf({entry(sixtyOne)}), invalid(qPrintable("id " + sixtyOne.left(60)))},
        {"id of 70 characters, cut to 60", feedOf({entry(seventy)}), invalid(qPrintable("id " + seventy.left(60)))},
        {"id of 70 decomposed letters, cut to 60 characters", feedOf({entry(QString("e\u0301").repeated(70))}),
         invalid(("id " + QString("e\u0301").repeated(60)).toUtf8().constData())},
        {"id of 70 flags, cut to 60 characters", feedOf({entry(QString("\U0001F1EA\U0001F1F8").repeated(70))}),
         invalid(("id " + QString("\U0001F1EA\U0001F1F8").repeated(60)).toUtf8().constData())},
        {"id with trailing and doubled hyphens", feedOf({entry("a--b-")}), std::nullopt},
        {"duplicate id", feedOf({entry("a"), entry("b"), entry("a")}), invalid("duplicate id a")},
        // bundleId.
        {"empty bundleId", withEntry({{"bundleId", ""}}), invalid("bundleId of a")},
        {"bundleId with an underscore", withEntry({{"bundleId", "org.x_y"}}), invalid("bundleId of a")},
        {"bundleId of 101 characters", withEntry({{"bundleId", QString(101, u'x')}}), invalid("bundleId of a")},
        {"bundleId with letters, digits, dots and hyphens", withEntry({{"bundleId", "Org.Quill-Marsh.App9"}}),
         std::nullopt},
        // name and detail: the text rule.
        {"name of 40 characters", withEntry({{"name", QString(40, u'n')}}), std::nullopt},
        {"name of 41 characters", withEntry({{"name", QString(41, u'n')}}), invalid("name of a")},
        {"name of 40 accented letters in decomposed form", withEntry({{"name", QString("e\u0301").repeated(40)}}),
         std::nullopt},
        {"name of spaces only", withEntry({{"name", "   "}}), invalid("name of a")},
        {"name of no-break spaces and tabs", withEntry({{"name", "\u00A0\t\u3000"}}), invalid("name of a")},
        {"name with a line break", withEntry({{"name", "two\nlines"}}), invalid("name of a")},
        {"name with a tab", withEntry({{"name", "tab\there"}}), invalid("name of a")},
        {"name with a zero-width joiner", withEntry({{"name", "zero\u200Dwidth"}}), invalid("name of a")},
        {"name with a bidirectional override", withEntry({{"name", "\u202Eevil"}}), invalid("name of a")},
        {"name with a line separator", withEntry({{"name", "a\u2028b"}}), invalid("name of a")},
        {"name with a private-use character", withEntry({{"name", "a\uE000"}}), invalid("name of a")},
        {"name with an unassigned character", withEntry({{"name", "a\u0378"}}), invalid("name of a")},
        {"name padded with spaces", withEntry({{"name", "  Padded  "}}), std::nullopt},
        {"name in another script with an emoji", withEntry({{"name", "Аукцион 🔨"}}), std::nullopt},
        {"empty detail", withEntry({{"detail", ""}}), invalid("detail of a")},
        {"detail of 121 characters", withEntry({{"detail", QString(121, u'd')}}), invalid("detail of a")},
        // symbol and tint.
        {"symbol with a capital", withEntry({{"symbol", "Hammer"}}), invalid("symbol of a")},
        {"symbol with a hyphen", withEntry({{"symbol", "ham-mer"}}), invalid("symbol of a")},
        {"empty symbol", withEntry({{"symbol", ""}}), invalid("symbol of a")},
        {"dotted symbol", withEntry({{"symbol", "square.grid.2x2.fill"}}), std::nullopt},
        {"tint with a capital", withEntry({{"tint", "Blue"}}), invalid("tint of a")},
        {"tint grey", withEntry({{"tint", "grey"}}), invalid("tint of a")},
        // url: the address rule.
        {"http", withURL("http://quillmarsh.app/"), invalid("url of a")},
        {"HTTPS in capitals", withURL("HTTPS://quillmarsh.app/"), invalid("url of a")},
        {"a port", withURL("https://quillmarsh.app:443/"), invalid("url of a")},
        {"an empty port", withURL("https://quillmarsh.app:/"), invalid("url of a")},
        {"a query", withURL("https://quillmarsh.app/?a=1"), invalid("url of a")},
        {"a fragment", withURL("https://quillmarsh.app/#top"), invalid("url of a")},
        {"a user name", withURL("https://me@quillmarsh.app/"), invalid("url of a")},
        {"a user and password", withURL("https://me:pw@quillmarsh.app/"), invalid("url of a")},
        {"the allowed host as the user", withURL("https://quillmarsh.app@example.com/"), invalid("url of a")},
        {"a space", withURL("https://quillmarsh.app/a b"), invalid("url of a")},
        {"a no-break space", withURL("https://quillmarsh.app/a\u00A0b"), invalid("url of a")},
        {"a non-ASCII path", withURL("https://quillmarsh.app/café"), invalid("url of a")},
        {"a lone percent", withURL("https://quillmarsh.app/100%"), invalid("url of a")},
        {"an escaped host", withURL("https://%71uillmarsh.app/"), invalid("url of a")},
        {"an IP literal", withURL("https://[::1]/"), invalid("url of a")},
        {"no authority", withURL("https:quillmarsh.app/"), invalid("url of a")},
        {"an empty host", withURL("https:///path"), invalid("url of a")},
        {"another host", withURL("https://example.com/"), invalid("url of a")},
        {"the maker's host inside another", withURL("https://quillmarsh.app.example.com/"), invalid("url of a")},
        {"201 characters", withURL(longURL), invalid("url of a")},
        {"a dot before the storefront domain only", withURL("https://.quillmarsh.store/"), invalid("url of a")},
        {"the storefront domain without a dot before it", withURL("https://evilquillmarsh.store/"),
         invalid("url of a")},
        {"the storefront domain inside another", withURL("https://quillmarsh.store.example.com/"),
         invalid("url of a")},
        {"an empty label under the storefront", withURL("https://a..quillmarsh.store/"), invalid("url of a")},
        {"a trailing dot", withURL("https://shop.quillmarsh.store./"), invalid("url of a")},
        {"a backslash", withURL("https://quillmarsh.app\\@example.com/"), invalid("url of a")},
        {"the maker's site", withURL("https://quillmarsh.app/tallowick/"), std::nullopt},
        {"the maker's site with www, in capitals", withURL("https://WWW.Quillmarsh.App/x"), std::nullopt},
        {"the maker's site without a path", withURL("https://quillmarsh.app"), std::nullopt},
        {"the App Store", withURL("https://apps.apple.com/app/reedbook/id6450000101"), std::nullopt},
        {"the storefront domain", withURL("https://quillmarsh.store/x"), std::nullopt},
        {"a storefront sub-domain", withURL("https://shop.quillmarsh.store/buy/x"), std::nullopt},
        // localized.
        {"language in capitals", withLocalized({{"EN", QJsonObject{}}}), invalid("language of a")},
        {"language of three letters", withLocalized({{"eng", QJsonObject{}}}), invalid("language of a")},
        {"language with a digit", withLocalized({{"e1", QJsonObject{}}}), invalid("language of a")},
        {"empty localized name", withLocalized({{"es", QJsonObject{{"name", ""}}}}), invalid("es name of a")},
        {"blank localized detail", withLocalized({{"es", QJsonObject{{"detail", "  "}}}}), invalid("es detail of a")},
        {"localized name of 41 characters", withLocalized({{"fr", QJsonObject{{"name", QString(41, u'n')}}}}),
         invalid("fr name of a")},
        {"localized value without texts", withLocalized({{"fr", QJsonObject{}}}), std::nullopt},
        {"two good languages", withLocalized({{"es", QJsonObject{{"name", "Uno"}}}, {"de", QJsonObject{{"detail", "Zwei"}}}}),
         std::nullopt},
        // Rule order within an entry, and entries in feed order.
        {"a bad name and a bad address", withEntry({{"name", ""}, {"url", "http://x"}}), invalid("name of a")},
        {"the first bad entry", feedOf({entry("a"), entry("b", {{"tint", "x"}}), entry("c", {{"name", ""}})}),
         invalid("tint of b")},
    };
    // An empty error equals only another empty one, so accepted rows are checked as strictly as
    // refused ones. Rows with two faults fix the precedence: schema 2 with no entries reports the
    // schema and not the count, a bad name is reported before a bad address, and the tint of "b"
    // before the name of "c". Reordering the checks in the validator breaks these rows.
    for (const Case& c : cases)
        EXPECT_EQ(outcome(c.bytes), c.error) << c.name;
}

TEST(CrosswindleValidator, ReadsNothingPastTheEndOfTheBytes)
{
    // Bytes with nothing after them, not even a terminating NUL: a text that
    // ends inside a string after the lead byte of a four-byte character once
    // let the reader look up to three bytes further (seen under the address
    // sanitizer).
    for (const QByteArray& text : {QByteArray(R"({"schema":1,"apps":[{"id":")" "\xF0"), QByteArray("\"\xF4"),
                                   QByteArray("{\"\xE2")}) {
        // The buffer has exactly the size of the text. A QByteArray that owns its data keeps a
        // terminating NUL behind it, which could hide a read of one byte too many.
        const auto exact = std::make_unique<char[]>(std::size_t(text.size()));
        std::memcpy(exact.get(), text.constData(), std::size_t(text.size()));
        // fromRawData does not copy, so the validator works directly on the exact buffer, which
        // has to stay alive until outcome() returns.
        EXPECT_EQ(outcome(QByteArray::fromRawData(exact.get(), text.size())), CrosswindleError::notJSON())
            << text.toStdString();
    }
}

TEST(CrosswindleValidator, LimitsBytesBeforeLookingAtThem)
{
    // A valid feed padded with white space to the limit, then one byte more.
    QByteArray bytes = feedOf({entry("a")});
    // A document of n bytes gets 262144 - n spaces, so the total lands exactly on the limit. White
    // space after the feed is allowed, unlike other trailing content.
    bytes.append(QByteArray(CrosswindleValidator::maxBytes - bytes.size(), ' '));
    // Pins the limit itself, 256 times 1024; the other size checks use the constant and would
    // follow a change to it.
    ASSERT_EQ(bytes.size(), 262144);
    EXPECT_EQ(outcome(bytes), std::nullopt);
    // The extra byte is also white space, so the size is the only thing that can turn the result.
    bytes.append(' ');
    EXPECT_EQ(outcome(bytes), CrosswindleError::tooLarge());
    // These bytes are not valid JSON either. Getting the size error shows that the length is
    // checked before parsing begins.
    EXPECT_EQ(outcome(QByteArray(300000, '[')), CrosswindleError::tooLarge());
}

TEST(CrosswindleValidator, RefusesDeepNestingAsNotJSON)
{
    // The nesting sits under an unknown key, which is otherwise ignored, and the empty list would
    // give a count error if parsing got through. Only a depth limit explains "not JSON" here. A
    // parser that recursed 100000 levels without one could exhaust the stack.
    const QByteArray deep = R"({"schema":1,"x":)" + QByteArray(100000, '[') + QByteArray(100000, ']') + R"(,"apps":[]})";
    // The document has 200027 bytes. Over the limit it would be refused for its size and say
    // nothing about depth.
    ASSERT_LE(deep.size(), CrosswindleValidator::maxBytes);
    EXPECT_EQ(outcome(deep), CrosswindleError::notJSON());
}

TEST(CrosswindleValidator, SlugRule)
{
    // A digit may come first, and hyphens may be doubled or end the slug; only a leading hyphen is
    // refused, as the second list shows.
    for (const char* slug : {"a", "quillmarsh", "a-", "a--b", "0", "mac-app"})
        EXPECT_TRUE(CrosswindleValidator::isSlug(slug)) << slug;
    // The longest slug allowed; the second list adds one character to it.
    const QString sixty(60, u'x');
    EXPECT_TRUE(CrosswindleValidator::isSlug(sixty));
    // The null string stands for an empty slug. The accented letter shows that only ASCII letters
    // count, and the capital that they must be lower case.
    for (const QString& other : {QString(), QString("-a"), QString("A"), QString("a_b"), QString("a b"),
                                 QString("é"), sixty + u'x'})
        EXPECT_FALSE(CrosswindleValidator::isSlug(other)) << qPrintable(other);
}

TEST(CrosswindleValidator, ChecksAnAddressAgainBeforeItIsOpened)
{
    // Differs from the rule for addresses inside a feed in one way shown here: a query is
    // accepted, while the table above refuses "?a=1". Scheme, host, port and user name are still
    // checked.
    const struct
    {
        const char* address;
        // The expected answer for the address.
        bool safe;
    } cases[] = {
        {"https://quillmarsh.app/mac?utm_source=quillmarsh&utm_medium=mac-app", true},
        {"https://apps.apple.com/app/x/id1", true},
        {"https://shop.quillmarsh.store/buy/x", true},
        {"http://quillmarsh.app/", false},
        {"https://example.com/", false},
        {"https://quillmarsh.app:8443/", false},
        {"https://me@quillmarsh.app/", false},
        {"file:///etc/passwd", false},
        {"https://.quillmarsh.store/", false},
    };
    // The address is parsed into a QUrl first, so this check sees a parsed address, not the text
    // from a feed.
    for (const auto& c : cases)
        EXPECT_EQ(CrosswindleValidator::isSafeToOpen(QUrl(QString::fromUtf8(c.address))), c.safe) << c.address;
}

TEST(CrosswindleValidator, BuiltInCopyPassesTheProductionRules)
{
    // The ":/" path names a Qt resource built into the program, so opening it fails if the
    // resource is not linked into the test.
    QFile resource(":/CrosswindleKit/crosswindle.json");
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    // A broken rule throws, and the uncaught exception fails the test. An edit to the built-in
    // feed therefore has to satisfy the same limits as a downloaded one.
    const CrosswindleFeed feed = CrosswindleValidator::decode(resource.readAll());
    // Stops the test when the list is empty, because calling front() on an empty container is
    // undefined.
    ASSERT_FALSE(feed.apps.empty());
    // Entries keep the order of the document, so this also fixes which one comes first in the
    // built-in feed.
    EXPECT_EQ(feed.apps.front().id, "quillmarsh");
}
