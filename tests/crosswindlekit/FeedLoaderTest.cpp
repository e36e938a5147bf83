/*
 * Drives a CrosswindleLoader with scripted answers, a temporary cache folder and a clock moved by
 * hand, then checks the requests sent, the files left behind and the feed offered. The fixture
 * builds a new loader for each call, so state passes between calls only through the files on disk
 * and the fixture's own fields, which the loader's callbacks read through `this`. A typical test
 * fills the cache, sets `answer`, calls refresh() and then looks at `sent` and the two files.
 * Answers arrive synchronously, so no event loop is needed. The tests at the end need no fixture
 * and cover the meta JSON, default locations and source names.
 */
#include "testsupport/crosswindle/FeedFixtures.h"

#include "CrosswindleKit/CrosswindleLoader.h"
#include "CrosswindleKit/CrosswindleValidator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

using namespace FeedFixtures;
using Request = CrosswindleLoader::Request;
using Response = CrosswindleLoader::Response;

namespace {

// A file that cannot be opened gives an empty array, which compares equal to the content of an
// empty file. Tests that care about absence ask QFile::exists instead.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening a file for writing does not create its parent folders, and the cache folder does not
    // exist when a test starts.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed ASSERT leaves only this helper, which must return void for that; the calling test
    // carries on with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray header(const Request& request, const QByteArray& name)
{
    for (const auto& [key, value] : request.headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// Needed beside header(), which gives equal results for a header that is absent and one sent with
// an empty value.
bool hasHeader(const Request& request, const QByteArray& name)
{
    for (const auto& [key, value] : request.headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The final address is the feed's own, so the host test passes and only the body and headers
// decide the outcome.
Response ok(const QByteArray& body, QList<CrosswindleLoader::Header> headers = {})
{
    return {.status = 200, .finalURL = CrosswindleLoader::defaultFeedURL(), .headers = std::move(headers), .body = body};
}

// A refresh that finished and brought nothing.
const std::optional<std::optional<CrosswindleFeed>> nothing{std::in_place};

// In UTC, so adding a day is exactly 86400 seconds whatever time zone the tests run in.
const QDateTime start = QDateTime(QDate(2024, 5, 1), QTime(9, 0), QTimeZone::utc());

// A loader over a temporary cache folder, a settable clock and a scripted
// transport that records what it was sent.
class FeedLoaderTest : public testing::Test
{
protected:
    QTemporaryDir folder;
    // Read through a callback at the time of use, so moving it also affects a loader that already
    // exists.
    QDateTime now = start;
    std::vector<Request> sent;
    // The meta file's bytes as each request arrived, at the same index as in `sent`. This shows
    // what was on disk before the answer came.
    std::vector<QByteArray> metaWhenSent;
    // The transport's answer; with `stall` it never answers.
    std::function<std::optional<Response>(const Request&)> answer = [](const Request&) { return std::nullopt; };
    bool stall = false;
    // A null array means there is no built-in copy at all; any other content is handed over as the
    // copy, even if it is malformed.
    QByteArray builtIn = feedOf({entry("built-in")});

    // The callbacks capture `this`, so a loader must not outlive the fixture. Building one touches
    // no files, which lets the transport call loader() again just to find the meta file.
    CrosswindleLoader loader()
    {
        return {.feedURL = CrosswindleLoader::defaultFeedURL(),
                .cacheDirectory = folder.filePath("caches/org.example.Host/Crosswindle"),
                .bundled = [this]() -> std::optional<QByteArray> {
                    if (builtIn.isNull())
                        return std::nullopt;
                    return builtIn;
                },
                .now = [this] { return now; },
                .transport = [this](const Request& request, std::function<void(std::optional<Response>)> done) {
                    sent.push_back(request);
                    metaWhenSent.push_back(readFile(loader().metaFile()));
                    // `done` runs before the transport returns, so refresh() has its result at
                    // once. With `stall` it is dropped uncalled.
                    if (!stall)
                        done(answer(request));
                }};
    }

    // The refresh's result; nothing inside when it has not finished.
    std::optional<std::optional<CrosswindleFeed>> refresh()
    {
        // Shared with the callback, so the storage stays valid even if the callback outlives this
        // call. Three results are possible: an empty outer optional when the callback has not run,
        // an empty inner one when it ran without a feed, and a feed.
        auto result = std::make_shared<std::optional<std::optional<CrosswindleFeed>>>();
        loader().refresh([result](std::optional<CrosswindleFeed> feed) { *result = std::move(feed); });
        return *result;
    }

    // Parsed from disk on each call, so it shows what was stored, not what a loader holds in
    // memory.
    std::optional<CrosswindleLoader::Meta> meta() { return CrosswindleLoader::Meta::fromJson(readFile(loader().metaFile())); }

    // A cached feed with its validators, checked two days ago.
    void cache(const QByteArray& body, std::optional<QString> etag = "\"v1\"",
               std::optional<QString> lastModified = "Tue, 30 Apr 2024 08:00:00 GMT")
    {
        writeFile(loader().feedFile(), body);
        // Two days is past the one-day wait, so the next refresh() sends a request. The time is
        // relative to the current clock, so a test can call this again after moving it.
        loader().writeMeta({.etag = etag, .lastModified = lastModified, .checkedAt = now.addDays(-2)});
    }
};

} // namespace

TEST_F(FeedLoaderTest, FirstRunOffersTheBuiltInCopyThenFetchesWithoutConditions)
{
    // Getting a loader must not create the cache folder.
    EXPECT_FALSE(QDir(loader().cacheDirectory).exists());
    const auto [first, source] = loader().initial();
    EXPECT_EQ(source, CrosswindleSource::bundled);
    EXPECT_EQ(first, CrosswindleValidator::decode(builtIn));
    EXPECT_TRUE(loader().isDue());

    const QByteArray body = feedOf({entry("fresh")});
    // The names differ in case on purpose: both headers must be found whatever their spelling.
    answer = [&](const Request&) { return ok(body, {{"ETag", "\"abc\""}, {"last-modified", "Wed, 01 May 2024 08:00:00 GMT"}}); };
    const auto result = refresh();

    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, QUrl("https://quillmarsh.app/mac/crosswindle.json"));
    EXPECT_EQ(header(sent[0], "Accept"), "application/json");
    EXPECT_EQ(sent[0].timeoutSeconds, 5);
    // Without a cached feed there are no validators to send; the built-in copy does not count as
    // one.
    EXPECT_FALSE(hasHeader(sent[0], "If-None-Match"));
    EXPECT_FALSE(hasHeader(sent[0], "If-Modified-Since"));
    // The check was recorded before the request went out, and nothing else.
    EXPECT_EQ(CrosswindleLoader::Meta::fromJson(metaWhenSent[0]), (CrosswindleLoader::Meta{.checkedAt = start}));

    ASSERT_TRUE(result);
    EXPECT_EQ(*result, CrosswindleValidator::decode(body));
    EXPECT_EQ(readFile(loader().feedFile()), body);
    EXPECT_EQ(meta(), (CrosswindleLoader::Meta{.etag = "\"abc\"", .lastModified = "Wed, 01 May 2024 08:00:00 GMT",
                                               .checkedAt = start}));
    // Once a valid feed is stored, it is preferred to the built-in copy.
    EXPECT_EQ(loader().initial().second, CrosswindleSource::cache);
}

TEST_F(FeedLoaderTest, AtMostOneRequestADay)
{
    answer = [](const Request&) { return Response{.status = 404}; };
    // A 404 finishes the refresh and still uses up the day's attempt.
    EXPECT_EQ(refresh(), nothing);
    now = now.addSecs(60);
    EXPECT_FALSE(loader().isDue());
    // A refresh that is not due reports the same result as a failed one, so only the count of
    // requests tells them apart.
    EXPECT_EQ(refresh(), nothing);
    EXPECT_EQ(sent.size(), 1u);

    // One second short of a day is too early and 86400 is enough. The skipped refreshes must not
    // move the check time: had the one at 60 seconds done so, only 86340 seconds would have passed
    // at the end and no second request would go out.
    now = start.addSecs(86399);
    refresh();
    EXPECT_EQ(sent.size(), 1u);
    now = start.addSecs(86400);
    refresh();
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(FeedLoaderTest, ClockSetBackMakesARequestDue)
{
    // The stored check lies an hour ahead, so the time elapsed is -3600 seconds. If that counted
    // as "less than a day", a clock set far back could block requests for a long time.
    loader().writeMeta({.checkedAt = now.addSecs(3600)});
    EXPECT_TRUE(loader().isDue());
    refresh();
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(meta()->checkedAt, start);
}

TEST_F(FeedLoaderTest, NotModifiedKeepsBothFilesButTheCheckTime)
{
    const QByteArray body = feedOf({entry("cached")});
    cache(body);
    answer = [](const Request&) { return Response{.status = 304, .finalURL = CrosswindleLoader::defaultFeedURL()}; };
    const auto result = refresh();

    ASSERT_EQ(sent.size(), 1u);
    // The validators go back exactly as stored, including the quotes that belong to the tag.
    EXPECT_EQ(header(sent[0], "If-None-Match"), "\"v1\"");
    EXPECT_EQ(header(sent[0], "If-Modified-Since"), "Tue, 30 Apr 2024 08:00:00 GMT");
    EXPECT_EQ(result, nothing);
    EXPECT_EQ(readFile(loader().feedFile()), body);
    // The 304 carries no headers here, so the old validators have to be kept rather than cleared.
    EXPECT_EQ(meta(), (CrosswindleLoader::Meta{.etag = "\"v1\"", .lastModified = "Tue, 30 Apr 2024 08:00:00 GMT",
                                               .checkedAt = start}));
}

TEST_F(FeedLoaderTest, NoConditionsWithoutAValidCachedFeed)
{
    // 61 entries is one over the limit, so the cached body is refused although its validators are
    // intact. Sending them could bring a 304 that confirms a feed nobody can use.
    cache(feedOfSize(61));
    refresh();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(hasHeader(sent[0], "If-None-Match"));
    EXPECT_FALSE(hasHeader(sent[0], "If-Modified-Since"));
    EXPECT_EQ(loader().initial().second, CrosswindleSource::bundled);
}

TEST_F(FeedLoaderTest, AnswersThatBringNothingLeaveTheCache)
{
    // Valid by itself, so in the rows that use it the status, the address or the missing HTTP must
    // be the reason for refusal.
    const QByteArray good = feedOf({entry("new")});
    QByteArray oversized = feedOf({entry("big")});
    // Trailing spaces leave the JSON valid, so only the size can be at fault.
    oversized.append(QByteArray(CrosswindleValidator::maxBytes, ' '));
    const QUrl elsewhere("https://example.com/mac/crosswindle.json");
    const struct
    {
        const char* name;
        std::optional<Response> response;
    } cases[] = {
        {"transport failure or time-out", std::nullopt},
        {"not an HTTP response", Response{.isHttp = false, .status = 200, .body = good}},
        {"404", Response{.status = 404, .finalURL = CrosswindleLoader::defaultFeedURL(), .body = good}},
        {"500", Response{.status = 500, .body = good}},
        {"201", Response{.status = 201, .body = good}},
        {"redirected to another host", Response{.status = 200, .finalURL = elsewhere, .body = good}},
        {"redirected to http", Response{.status = 200, .finalURL = QUrl("http://quillmarsh.app/mac/crosswindle.json"),
                                        .body = good}},
        {"61 applications", ok(feedOfSize(61))},
        {"oversized body", ok(oversized)},
        {"not JSON", ok("<html>maintenance</html>")},
        {"invalid entry", ok(feedOf({entry("x", {{"url", "http://quillmarsh.app/"}})}))},
    };
    const QByteArray cachedBody = feedOf({entry("cached")});
    for (const auto& c : cases) {
        // Restores the files for each case, so damage done by one cannot hide in the next, and
        // makes the request due again.
        cache(cachedBody);
        answer = [&](const Request&) { return c.response; };
        EXPECT_EQ(refresh(), nothing) << c.name;
        EXPECT_EQ(readFile(loader().feedFile()), cachedBody) << c.name;
        // The next request waits a day from this attempt.
        EXPECT_EQ(meta()->checkedAt, now) << c.name;
        // The old tag has to stay with the old body; a tag from a refused answer would not match
        // it.
        EXPECT_EQ(meta()->etag, "\"v1\"") << c.name;
        now = now.addSecs(1);
    }
    // A case that was skipped as not due would also bring nothing, so this proves that each one
    // reached the transport.
    EXPECT_EQ(sent.size(), std::size(cases));
}

TEST_F(FeedLoaderTest, FinalAddressOnTheFeedHostPasses)
{
    answer = [](const Request&) {
        // Capitals in the host and another path are accepted; the host is what counts.
        return Response{.status = 200, .finalURL = QUrl("https://QUILLMARSH.app/mac/moved.json"),
                        .body = feedOf({entry("moved")})};
    };
    const auto result = refresh();
    ASSERT_TRUE(result && *result);
    EXPECT_EQ((*result)->apps[0].id, "moved");
    // A client that names no final address goes on without the test.
    now = now.addDays(2);
    answer = [](const Request&) { return Response{.status = 200, .body = feedOf({entry("unnamed")})}; };
    // value_or turns "not finished" into "no feed", so this passes only when the refresh finished
    // with one.
    EXPECT_TRUE(refresh().value_or(std::nullopt));
}

TEST_F(FeedLoaderTest, HeadersAreStoredOnlyWhenPlainAndShort)
{
    cache(feedOf({entry("cached")}));
    // One character over the longest value that is stored, 200. The feed itself is still accepted.
    const QByteArray longTag(201, 'e');
    answer = [&](const Request&) { return ok(feedOf({entry("new")}), {{"etag", longTag}}); };
    EXPECT_TRUE(refresh().value_or(std::nullopt));
    // No Last-Modified this time: the earlier one goes too.
    EXPECT_EQ(meta(), (CrosswindleLoader::Meta{.checkedAt = start}));

    // The 200-character value is kept whole; an empty value, a control character or a non-ASCII
    // byte drops the header entirely rather than being stripped.
    const struct
    {
        QByteArray value;
        std::optional<QString> stored;
    } cases[] = {{"\"ok\"", "\"ok\""}, {"", std::nullopt}, {QByteArray(200, 'x'), QString(200, u'x')},
                 {"tab\there", std::nullopt}, {"caf\xC3\xA9", std::nullopt}, {"\x7F", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(CrosswindleLoader::headerValue(Response{.headers = {{"ETAG", c.value}}}, "ETag"), c.stored)
            << c.value.toStdString();
}

TEST_F(FeedLoaderTest, FolderThatCannotBeMadeStillGivesTheFeed)
{
    // A file where the caches folder should be.
    writeFile(folder.filePath("caches"), "in the way");
    // The folder cannot be created below a plain file, so neither the feed nor the check time can
    // be stored, yet the caller still gets the downloaded feed.
    answer = [](const Request&) { return ok(feedOf({entry("fresh")})); };
    const auto result = refresh();
    ASSERT_TRUE(result && *result);
    EXPECT_EQ((*result)->apps[0].id, "fresh");
    EXPECT_FALSE(QFile::exists(loader().feedFile()));
    EXPECT_FALSE(QFile::exists(loader().metaFile()));
}

TEST_F(FeedLoaderTest, FeedFileThatCannotBeWrittenKeepsTheOldValidators)
{
    cache(feedOf({entry("cached")}));
    // A folder where the feed file should be: the meta file can still be written.
    QFile::remove(loader().feedFile());
    QDir().mkpath(loader().feedFile());
    answer = [](const Request&) { return ok(feedOf({entry("fresh")}), {{"ETag", "\"v2\""}}); };
    EXPECT_TRUE(refresh().value_or(std::nullopt));
    // Storing the new tag without its body would let a later 304 confirm content that was never
    // saved.
    EXPECT_EQ(meta()->etag, "\"v1\"");
    // The check time is written before the request goes out, so it does not depend on saving the
    // feed.
    EXPECT_EQ(meta()->checkedAt, start);
}

TEST_F(FeedLoaderTest, StalledRequestIsNotTriedAgainForADay)
{
    stall = true;
    EXPECT_EQ(refresh(), std::nullopt); // not finished
    EXPECT_EQ(meta()->checkedAt, start);
    now = now.addSecs(600);
    // `stall` is still set, so a finished result means the transport was not asked: a refresh that
    // is not due still calls back.
    EXPECT_EQ(refresh(), nothing);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(FeedLoaderTest, DamagedFilesFallBack)
{
    // In turn: cut short, a time given as text, a tag given as a number, the wrong top-level type
    // and invalid UTF-8. None may block the next request.
    for (const QByteArray& damaged :
         {QByteArray("{\"checkedAt\":"), QByteArray("{\"checkedAt\":\"today\"}"), QByteArray("{\"etag\":5}"),
          QByteArray("[]"), QByteArray("\xFF\xFE")}) {
        writeFile(loader().metaFile(), damaged);
        EXPECT_TRUE(loader().isDue()) << damaged.toStdString();
    }
    // Missing and null keys are fine.
    writeFile(loader().metaFile(), R"({"etag":null,"checkedAt":null})");
    // An accepted meta with no values, which differs from the empty optional of a refused file.
    EXPECT_EQ(meta(), CrosswindleLoader::Meta{});

    writeFile(loader().feedFile(), "{\"schema\":1,\"apps\":[");
    EXPECT_EQ(loader().cached(), std::nullopt);
    EXPECT_EQ(loader().initial().second, CrosswindleSource::bundled);
    // The built-in copy is validated too, so a broken one gives no feed instead of an error.
    builtIn = "not a feed";
    EXPECT_EQ(loader().initial(), std::pair(std::optional<CrosswindleFeed>(), CrosswindleSource::none));
    builtIn = QByteArray();
    EXPECT_EQ(loader().initial().second, CrosswindleSource::none);
}

TEST_F(FeedLoaderTest, OversizedCacheFileIsNotUsed)
{
    QByteArray big = feedOf({entry("big")});
    big.append(QByteArray(CrosswindleValidator::maxBytes, ' '));
    writeFile(loader().feedFile(), big);
    EXPECT_EQ(loader().cached(), std::nullopt);
}

TEST_F(FeedLoaderTest, FifoOrLinkInTheCacheIsNoCacheFile)
{
    // mkfifo does not create parent folders.
    QDir().mkpath(loader().cacheDirectory);
    ASSERT_EQ(::mkfifo(QFile::encodeName(loader().feedFile()).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(loader().metaFile()).constData(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that simply
    // opened the path would hang here.
    EXPECT_EQ(loader().cached(), std::nullopt);
    EXPECT_TRUE(loader().isDue());
    EXPECT_EQ(loader().initial().second, CrosswindleSource::bundled);

    QFile::remove(loader().feedFile());
    const QString elsewhere = folder.filePath("elsewhere.json");
    writeFile(elsewhere, feedOf({entry("linked")}));
    // The target holds a valid feed, so the link itself is the reason it is not used.
    ASSERT_TRUE(QFile::link(elsewhere, loader().feedFile()));
    EXPECT_EQ(loader().cached(), std::nullopt);
}

TEST(CrosswindleLoaderMeta, CountsSecondsFromTheReferenceDate)
{
    // Half a second into 2 January 2001 is one day and 0.5 seconds after the start of that year in
    // UTC, hence 86400.5. The fraction must survive the round trip.
    const CrosswindleLoader::Meta meta{.checkedAt = QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 500), QTimeZone::utc())};
    EXPECT_EQ(meta.toJson(), R"({"checkedAt":86400.5})");
    EXPECT_EQ(CrosswindleLoader::Meta::fromJson(meta.toJson()), meta);
    EXPECT_EQ(CrosswindleLoader::Meta{}.toJson(), "{}");
}

TEST(CrosswindleLoaderDefaults, CacheFolderAndFeedAddress)
{
    EXPECT_EQ(CrosswindleLoader::cacheDirectoryFor("/home/u/.cache", "org.quillmarsh.Quillmarsh"),
              "/home/u/.cache/org.quillmarsh.Quillmarsh/Crosswindle");
    // An empty application name is replaced by the kit's own, and an empty base folder, below, by
    // the system's temporary one.
    EXPECT_EQ(CrosswindleLoader::cacheDirectoryFor("/home/u/.cache", ""), "/home/u/.cache/CrosswindleKit/Crosswindle");
    EXPECT_EQ(CrosswindleLoader::cacheDirectoryFor("", "x"), QDir(QDir::tempPath()).filePath("x/Crosswindle"));
    EXPECT_EQ(CrosswindleLoader::defaultFeedURL(), QUrl("https://quillmarsh.app/mac/crosswindle.json"));
    // Nothing is made when the folder is worked out.
    EXPECT_FALSE(QDir(CrosswindleLoader::defaultCacheDirectory()).exists());
    // Must stop the test on failure, because the next line dereferences the result.
    ASSERT_TRUE(CrosswindleLoader::readBuiltInFeed());
    EXPECT_NO_THROW(CrosswindleValidator::decode(*CrosswindleLoader::readBuiltInFeed()));
}

TEST(CrosswindleSources, RawTexts)
{
    // A new source has to be added to this list by hand to be covered.
    for (CrosswindleSource source :
         {CrosswindleSource::network, CrosswindleSource::cache, CrosswindleSource::bundled, CrosswindleSource::none})
        EXPECT_EQ(CrosswindleSources::fromRawText(CrosswindleSources::rawText(source)), source);
    EXPECT_EQ(CrosswindleSources::rawText(CrosswindleSource::bundled), "bundled");
    // The texts are matched with their case.
    EXPECT_EQ(CrosswindleSources::fromRawText("Cache"), std::nullopt);
}
