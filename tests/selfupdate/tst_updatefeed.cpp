/*
 * Pins down which update feeds the reader accepts and which it refuses, along with version order,
 * link checks and the signature over an update. Many cases take one good feed and change a single
 * thing, so a refusal can be laid to that change. What a JSON object can express goes through
 * feedWith; what it can't, such as a repeated key or a leading zero, is done by replacing text in
 * the output. A bad feed makes the reader throw, while a bad link or public key gives an empty
 * optional.
 */
#include "selfupdate/UpdateFeed.h"
#include "selfupdate/UpdateSignature.h"
#include "testsupport/updates/TestSigningKey.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The byte 5a has a letter in its hex form. With digits alone, the "hash in capitals" row would be
// the same as the good hash.
const QByteArray sha = QByteArray(32, '\x5a');

// The feed the reader has to accept. It leaves out critical, informationOnly and the full release
// notes link, so that readsTheGoodFeed can check what their absence gives.
QJsonObject goodItem()
{
    return QJsonObject{
        {"version", "1.2.0"},
        {"displayVersion", "1.2"},
        {"description", "<p>Faster</p>"},
        {"descriptionFormat", "html"},
        {"releaseNotesURL", "https://quillmarsh.app/notes/1.2"},
        {"downloadPage", "https://quillmarsh.app/download"},
        {"artifact",
         QJsonObject{{"url", "https://quillmarsh.app/files/quillmarsh-1.2"},
                     {"length", 1234},
                     {"sha256", QString::fromLatin1(sha.toHex())},
                     {"signature", QString::fromLatin1(QByteArray(64, '\x01').toBase64())}}},
    };
}

// The text replacements in the tests depend on this form: compact output has no spaces, and
// QJsonObject writes its keys in sorted order. So "artifact" is the first key of the item, and
// "item" comes before "schema".
QByteArray feed(const QJsonObject& item)
{
    return QJsonDocument(QJsonObject{{"schema", 1}, {"item", item}}).toJson(QJsonDocument::Compact);
}

// The good feed with `key` of the item (or "artifact.key") set to `value`,
// or removed when `value` is undefined.
QByteArray feedWith(const QString& key, const QJsonValue& value)
{
    QJsonObject item = goodItem();
    QJsonObject* target = &item;
    // A copy, since a nested object can't be changed in place through value(). It has to be
    // written back into the item afterwards.
    QJsonObject artifact = item.value("artifact").toObject();
    QString name = key;
    if (key.startsWith("artifact.")) {
        target = &artifact;
        // "artifact." has nine characters, so "artifact.url" becomes "url".
        name = key.mid(9);
    }
    // Undefined isn't a JSON value, so it is free to mean "leave the key out". Null is inserted
    // like any other value, as the "null description" row needs.
    if (value.isUndefined())
        target->remove(name);
    else
        target->insert(name, value);
    // Done only when the copy is what was changed. Writing it back every time would undo the
    // removal of the whole "artifact" key in the "no artifact" row.
    if (target == &artifact)
        item.insert("artifact", artifact);
    return feed(item);
}

} // namespace

class UpdateFeedTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheGoodFeed();
    void informationOnlyNeedsNoArtifact();
    void refuses_data();
    void refuses();
    void integersMayHaveAFractionOfZero();
    void versions_data();
    void versions();
    void links_data();
    void links();
    void signatures();
    void publicKeys_data();
    void publicKeys();
};

void UpdateFeedTest::readsTheGoodFeed()
{
    const FeedItem item = UpdateFeed::read(feed(goodItem()));
    QCOMPARE(item.version, "1.2.0");
    QCOMPARE(item.displayVersion, "1.2");
    // Neither flag is in the feed, and both read as false.
    QVERIFY(!item.critical);
    QVERIFY(!item.informationOnly);
    QCOMPARE(item.description, QString("<p>Faster</p>"));
    QCOMPARE(item.descriptionFormat, QString("html"));
    QCOMPARE(item.releaseNotesURL, QUrl("https://quillmarsh.app/notes/1.2"));
    // A link that isn't in the feed leaves the optional unset rather than holding an empty URL.
    QVERIFY(!item.fullReleaseNotesURL);
    QCOMPARE(item.downloadPage, QUrl("https://quillmarsh.app/download"));
    QVERIFY(item.artifact);
    QCOMPARE(item.artifact->length, 1234);
    QCOMPARE(item.artifact->sha256, sha);
    QCOMPARE(item.artifact->signature, QByteArray(64, '\x01'));

    // Whole numbers may carry a zero fraction; the display version defaults to the version.
    QByteArray text = feedWith("displayVersion", QJsonValue::Undefined);
    // Changed in the text, because QJsonDocument writes a whole number without a fraction.
    text.replace("\"length\":1234", "\"length\":1234.0");
    const FeedItem plain = UpdateFeed::read(text);
    QCOMPARE(plain.displayVersion, "1.2.0");
    QCOMPARE(plain.artifact->length, 1234);
}

// The flag is what makes the missing artifact acceptable; without it, the "no artifact" row of
// refuses_data is turned away.
void UpdateFeedTest::informationOnlyNeedsNoArtifact()
{
    QJsonObject item = goodItem();
    item.remove("artifact");
    item.insert("informationOnly", true);
    item.insert("critical", true);
    const FeedItem read = UpdateFeed::read(feed(item));
    QVERIFY(read.informationOnly);
    QVERIFY(read.critical);
    QVERIFY(!read.artifact);
}

void UpdateFeedTest::refuses_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("not JSON") << QByteArray("<rss/>");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("an array") << QByteArray("[]");
    QTest::newRow("trailing text") << feed(goodItem()) + "x";
    // These three bytes are U+FEFF in UTF-8. The reader doesn't skip them.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + feed(goodItem());
    // The bytes are put in afterwards because a QString couldn't carry them. C3 opens a two-byte
    // character, but 28, an opening bracket, can't continue one.
    QTest::newRow("invalid UTF-8") << feedWith("description", "x").replace("\"x\"", "\"\xC3\x28\"");
    // The description alone fills the size limit, so the rest of the feed pushes it over.
    QTest::newRow("over 1 MiB") << feedWith("description", QString(UpdateFeed::maxBytes, 'x'));
    // One character too many. The feed as a whole stays below 1 MiB, so the refusal can't come
    // from the size limit.
    QTest::newRow("description over 256 KiB") << feedWith("description", QString(UpdateFeed::maxDescriptionLength + 1, 'x'));
    // The extra version lands before the real one. A parser that keeps the first value would read
    // 9.0 and one that keeps the last 1.2.0; refusing the feed rules out two readings of the same
    // bytes.
    QTest::newRow("repeated key") << feed(goodItem()).replace("{\"artifact\"", "{\"version\":\"9.0\",\"artifact\"");
    QTest::newRow("unknown key") << feedWith("signedBy", "someone");
    QTest::newRow("unknown artifact key") << feedWith("artifact.mirror", "https://elsewhere.example/");
    QTest::newRow("newer schema") << QJsonDocument(QJsonObject{{"schema", 2}, {"item", goodItem()}}).toJson();
    // Must not be cut down to schema 1.
    QTest::newRow("schema 1.5") << QJsonDocument(QJsonObject{{"schema", 1.5}, {"item", goodItem()}}).toJson();
    QTest::newRow("no schema") << QJsonDocument(QJsonObject{{"item", goodItem()}}).toJson();
    QTest::newRow("no item") << QByteArray("{\"schema\":1}");
    QTest::newRow("no version") << feedWith("version", QJsonValue::Undefined);
    QTest::newRow("version not dotted numbers") << feedWith("version", "1.2-beta");
    QTest::newRow("version a number") << feedWith("version", 1.2);
    QTest::newRow("display version empty") << feedWith("displayVersion", "");
    // U+202E makes the text after it run from right to left, so a version containing it could look
    // like a different one on screen.
    QTest::newRow("display version with a control") << feedWith("displayVersion", "1.2\u202E");
    QTest::newRow("critical a string") << feedWith("critical", "yes");
    QTest::newRow("null description") << feedWith("description", QJsonValue::Null);
    QTest::newRow("unknown description format") << feedWith("descriptionFormat", "markdown");
    QTest::newRow("notes over http") << feedWith("releaseNotesURL", "http://quillmarsh.app/notes");
    QTest::newRow("notes with a user name") << feedWith("releaseNotesURL", "https://me@quillmarsh.app/notes");
    QTest::newRow("no download page") << feedWith("downloadPage", QJsonValue::Undefined);
    QTest::newRow("download page javascript") << feedWith("downloadPage", "javascript:alert(1)");
    QTest::newRow("no artifact") << feedWith("artifact", QJsonValue::Undefined);
    QTest::newRow("artifact over http") << feedWith("artifact.url", "http://quillmarsh.app/file");
    QTest::newRow("artifact length 0") << feedWith("artifact.length", 0);
    QTest::newRow("artifact length a fraction") << feedWith("artifact.length", 12.5);
    QTest::newRow("artifact length a string") << feedWith("artifact.length", "1234");
    QTest::newRow("hash too short") << feedWith("artifact.sha256", "abcd");
    QTest::newRow("hash in capitals") << feedWith("artifact.sha256", QString::fromLatin1(sha.toHex().toUpper()));
    QTest::newRow("signature not base64") << feedWith("artifact.signature", "!!!");
    // Good base64, so it is the size that counts here: 32 bytes instead of 64.
    QTest::newRow("signature too short") << feedWith("artifact.signature", QString::fromLatin1(QByteArray(32, 'x').toBase64()));
    // The reader's own strictness.
    QTest::newRow("repeated schema") << feed(goodItem()).replace("{\"item\"", "{\"schema\":1,\"item\"");
    // Both values are equal and the feed is still refused. The repetition is what counts, not a
    // conflict.
    QTest::newRow("repeated artifact key")
        << feed(goodItem()).replace("\"length\":1234", "\"length\":1234,\"length\":1234");
    // JSON doesn't allow the leading zero. Other number parsers would take it for 1234 or, read as
    // octal, 668.
    QTest::newRow("length with a leading zero") << feed(goodItem()).replace("\"length\":1234", "\"length\":01234");
    // Correct as JSON grammar, but past the largest double, about 1.8e308, where a conversion
    // gives infinity.
    QTest::newRow("length beyond a double") << feed(goodItem()).replace("\"length\":1234", "\"length\":1e400");
    QTest::newRow("schema with a plus sign") << feed(goodItem()).replace("\"schema\":1", "\"schema\":+1");
    QTest::newRow("content after the feed") << feed(goodItem()) + " {}";
    // E2 opens a three-byte character and 82 continues it, but then the closing quote stands where
    // the third byte belongs.
    QTest::newRow("cut inside a character") << feedWith("description", "x").replace("\"x\"", "\"\xE2\x82\"");
    // F0 announces three more bytes and the input ends right there, inside an open string.
    QTest::newRow("ends after a lead byte in a string") << QByteArray("{\"schema\":1,\"item\":{\"version\":\"\xF0");
    // Recursing once per bracket would need 100000 stack frames, so the reader has to give up long
    // before it reaches the middle.
    QTest::newRow("deeply nested") << QByteArray("{\"schema\":1,\"item\":") + QByteArray(100000, '[')
                                          + QByteArray(100000, ']') + "}";
}

void UpdateFeedTest::refuses()
{
    QFETCH(QByteArray, bytes);
    QVERIFY_THROWS_EXCEPTION(UpdateFeedError, UpdateFeed::read(bytes));
    // The same bytes with nothing after them, not even a terminating NUL:
    // the reader never looks past their end.
    std::vector<char> exact(bytes.begin(), bytes.end());
    // fromRawData doesn't copy, so the reader works directly on the vector's memory, where a
    // memory checker can notice a read past the last byte. The vector has to live until the call
    // returns.
    QVERIFY_THROWS_EXCEPTION(UpdateFeedError, UpdateFeed::read(QByteArray::fromRawData(exact.data(), qsizetype(exact.size()))));
}

// Integers are judged by their value and not by how they are written: 1234.0 and 1.234e3 are both
// 1234, while the 12.5 in refuses_data is not whole.
void UpdateFeedTest::integersMayHaveAFractionOfZero()
{
    const QByteArray text = feed(goodItem()).replace("\"length\":1234", "\"length\":1234.0");
    // Guards the test itself. Had the replacement found nothing, the next line would pass on the
    // unchanged feed.
    QVERIFY(text.contains("1234.0"));
    QCOMPARE(UpdateFeed::read(text).artifact->length, 1234);
    QCOMPARE(UpdateFeed::read(feed(goodItem()).replace("\"length\":1234", "\"length\":1.234e3")).artifact->length, 1234);
}

void UpdateFeedTest::versions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("newer minor") << "1.2" << "1.1" << 1;
    QTest::newRow("numbers, not text") << "1.10" << "1.9" << 1;
    QTest::newRow("trailing zero") << "1.2" << "1.2.0" << 0;
    QTest::newRow("older") << "0.9.9" << "1.0" << -1;
    QTest::newRow("equal") << "2.0.1" << "2.0.1" << 0;
}

// Each row is compared both ways round, so swapping the sides has to flip the sign. The result
// must be exactly -1, 0 or 1, not just some negative or positive number.
void UpdateFeedTest::versions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(UpdateFeed::compareVersions(a, b), order);
    QCOMPARE(UpdateFeed::compareVersions(b, a), -order);
    QVERIFY(UpdateFeed::isVersion(a));
    // The dot at the end leaves an empty last part, which is not a number.
    QVERIFY(!UpdateFeed::isVersion(a + "."));
}

// Links are handed over as raw bytes. Going through QUrl first would tidy some of them, such as
// the one with a space, before the check could see it.
void UpdateFeedTest::links_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("safe");

    QTest::newRow("https") << QByteArray("https://quillmarsh.app/notes?v=1.2") << true;
    QTest::newRow("with a port") << QByteArray("https://127.0.0.1:8443/feed.json") << true;
    QTest::newRow("IPv6") << QByteArray("https://[::1]:8443/feed.json") << true;
    QTest::newRow("http") << QByteArray("http://quillmarsh.app/") << false;
    QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
    QTest::newRow("relative") << QByteArray("/notes") << false;
    // Everything before the @ is a user name, so the host is evil.example and not quillmarsh.app.
    QTest::newRow("user name") << QByteArray("https://quillmarsh.app@evil.example/") << false;
    QTest::newRow("space") << QByteArray("https://quillmarsh.app/a b") << false;
    // Browsers treat the backslash like a slash and find quillmarsh.app as the host, while other
    // parsers may read on to the @ and find evil.example. Refusing the text avoids the
    // disagreement.
    QTest::newRow("backslash") << QByteArray("https://quillmarsh.app\\@evil.example/") << false;
    // C3 A4 is "ä" in UTF-8. Such a host is refused, not converted.
    QTest::newRow("not ASCII") << QByteArray("https://quillmarsh.\xC3\xA4pp/") << false;
    QTest::newRow("empty label") << QByteArray("https://quillmarsh..app/") << false;
    QTest::newRow("underscore host") << QByteArray("https://quill_marsh.app/") << false;
    QTest::newRow("no host") << QByteArray("https:///notes") << false;
}

void UpdateFeedTest::links()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, safe);
    QCOMPARE(UpdateFeed::parseLink(text).has_value(), safe);
}

// Signs one message and then varies one input at a time: version, hash, length, key, a byte of the
// signature and its size. Each change alone has to make the check fail.
void UpdateFeedTest::signatures()
{
    const TestSigningKey key;
    const TestSigningKey otherKey;
    // Ends the test with a clear failure if no key could be made, before the optional on the next
    // line is dereferenced.
    QVERIFY(key.isValid());
    const QByteArray publicKey = *UpdateSignature::publicKey(key.publicKeyBase64());
    const QByteArray hash = QByteArray(32, '\x11');
    const QByteArray message = UpdateSignature::message("1.2.0", hash, 1234);
    // The exact bytes that get signed: a fixed first line, the version, the hash in lowercase hex
    // and the length in decimal, with no newline at the end. Signing and checking must agree on
    // them, so a change of layout makes existing signatures fail.
    QCOMPARE(message, "quillmarsh-update\n1.2.0\n" + hash.toHex() + "\n1234");
    // sign() gives base64, while verify() takes the raw bytes.
    const QByteArray signature = QByteArray::fromBase64(key.sign(message));

    QVERIFY(UpdateSignature::verify(publicKey, message, signature));
    // The signature holds only for this version, hash and length, with this key.
    QVERIFY(!UpdateSignature::verify(publicKey, UpdateSignature::message("1.3.0", hash, 1234), signature));
    QVERIFY(!UpdateSignature::verify(publicKey, UpdateSignature::message("1.2.0", QByteArray(32, 0), 1234), signature));
    QVERIFY(!UpdateSignature::verify(publicKey, UpdateSignature::message("1.2.0", hash, 1235), signature));
    QVERIFY(!UpdateSignature::verify(*UpdateSignature::publicKey(otherKey.publicKeyBase64()), message, signature));
    QByteArray damaged = signature;
    // Flips the lowest bit of one byte. The size stays right, so only the content can be refused.
    damaged[10] = char(damaged[10] ^ 1);
    QVERIFY(!UpdateSignature::verify(publicKey, message, damaged));
    QVERIFY(!UpdateSignature::verify(publicKey, message, signature.left(63)));
}

// What counts is good base64 that decodes to exactly 32 bytes. One byte fewer is refused.
void UpdateFeedTest::publicKeys_data()
{
    QTest::addColumn<QByteArray>("base64");
    QTest::addColumn<bool>("readable");
    QTest::newRow("32 bytes") << QByteArray(32, '\x07').toBase64() << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("31 bytes") << QByteArray(31, '\x07').toBase64() << false;
    QTest::newRow("not base64") << QByteArray("not a key!") << false;
}

void UpdateFeedTest::publicKeys()
{
    QFETCH(QByteArray, base64);
    QFETCH(bool, readable);
    QCOMPARE(UpdateSignature::publicKey(base64).has_value(), readable);
}

QTEST_GUILESS_MAIN(UpdateFeedTest)
#include "tst_updatefeed.moc"
