/*
 * Checks how a CrosswindleList is filled, filtered and refreshed, then the campaign source and
 * network rules that go with it. The list tests share a fixture that hands out a CrosswindleLoader
 * whose cache lies in a temporary folder and whose built-in feed and network answer are plain
 * members, so a test sets those members first and then builds its list. A refresh runs to its end
 * inside the call, except where a test holds the answer back. The remembered result is static and
 * outlives each list, which lets one list hand its feed to the next.
 */
#include "testsupport/crosswindle/FeedFixtures.h"

#include "CrosswindleKit/CrosswindleList.h"
#include "CrosswindleKit/CrosswindleValidator.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace FeedFixtures;
using Request = CrosswindleLoader::Request;
using Response = CrosswindleLoader::Response;

namespace {

// The link filter is tried with an App Store address, the same host in mixed case, because host
// names ignore case, and a web shop on another host.
const QJsonObject appStore{{"url", "https://apps.apple.com/app/x/id1"}};
const QJsonObject appStoreInCapitals{{"url", "https://APPS.Apple.com/app/y/id2"}};
const QJsonObject storefront{{"url", "https://shop.quillmarsh.store/buy/z"}};

// Reduces the entries to their ids in list order, so one comparison checks both which entries are
// there and how they are sorted.
std::vector<QString> ids(const std::vector<CrosswindleEntry>& apps)
{
    std::vector<QString> result;
    for (const CrosswindleEntry& app : apps)
        result.push_back(app.id);
    return result;
}

class ListModelTest : public testing::Test
{
protected:
    // googletest builds a new fixture object for each test, so no cache file passes from one test
    // to another.
    QTemporaryDir folder;
    QByteArray builtIn = feedOf({entry("built-in")});
    int requests = 0;
    // While this is unset, the transport reports that no response came.
    std::optional<Response> answer;

    // The remembered result is shared by the whole process. Clearing it before and after each test
    // keeps a feed from leaking into the next one.
    void SetUp() override { CrosswindleList::lastResult().reset(); }
    void TearDown() override { CrosswindleList::lastResult().reset(); }

    // The lambdas capture the fixture, not copies of its members, so a change to builtIn or answer
    // also reaches loaders made earlier. Each call returns a fresh loader on the same cache
    // folder, which is why tests may call it again just to ask for a file path.
    CrosswindleLoader loader()
    {
        return {.cacheDirectory = folder.filePath("Crosswindle"),
                .bundled = [this]() -> std::optional<QByteArray> {
                    // A null array stands for a missing built-in copy. Damaged bytes are still
                    // handed over, so that the list has to reject them itself.
                    return builtIn.isNull() ? std::nullopt : std::optional(builtIn);
                },
                .now = [] { return QDateTime::currentDateTimeUtc(); },
                .transport = [this](const Request&, std::function<void(std::optional<Response>)> done) {
                    ++requests;
                    // Answers before returning, so no event loop is needed and a test can check
                    // the outcome right after refresh().
                    done(answer);
                }};
    }

    void cacheFile(const QByteArray& bytes)
    {
        // QFile creates a file but not its parent folder, so the folder has to exist before the
        // open.
        QDir().mkpath(folder.filePath("Crosswindle"));
        QFile file(loader().feedFile());
        // A fatal assertion in a helper only leaves the helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The defaults describe a direct host with network access and no bundle identifier. The host's
    // id is "host", so an entry with that id counts as the host itself.
    static CrosswindleConfig config(bool allowsNetwork = true, bool isDirect = true,
                                    std::optional<QString> bundleID = std::nullopt)
    {
        return CrosswindleConfig("host", std::nullopt, isDirect, std::move(bundleID), allowsNetwork);
    }
};

} // namespace

// The blocks build on each other: the second one leaves a remembered result that the third one
// depends on, so their order matters.
TEST_F(ListModelTest, FillsFromTheRememberedThenTheCachedThenTheBuiltInFeed)
{
    // Neither usable: empty, and nothing remembered.
    builtIn = "damaged";
    cacheFile("also damaged");
    {
        CrosswindleList list(config(), loader(), true);
        EXPECT_TRUE(list.apps().empty());
        EXPECT_EQ(list.source(), CrosswindleSource::none);
        EXPECT_FALSE(CrosswindleList::lastResult());
    }
    // A damaged cache file and a good built-in copy.
    builtIn = feedOf({entry("built-in")});
    {
        // This list shares, so it also records the built-in feed as the remembered result.
        CrosswindleList list(config(), loader(), true);
        EXPECT_EQ(ids(list.apps()), std::vector<QString>{"built-in"});
        EXPECT_EQ(list.source(), CrosswindleSource::bundled);
    }
    // A good cache file: but the remembered result comes first, and no file is read.
    cacheFile(feedOf({entry("cached")}));
    {
        // The cache file now holds "cached", yet the list shows "built-in": the result recorded by
        // the previous list wins, along with its source.
        CrosswindleList list(config(), loader(), true);
        EXPECT_EQ(ids(list.apps()), std::vector<QString>{"built-in"});
        EXPECT_EQ(list.source(), CrosswindleSource::bundled);
    }
    // Without sharing, the files are read again, and nothing is recorded.
    CrosswindleList::lastResult().reset();
    {
        // With sharing off the good cache file comes before the built-in copy, which gives
        // "cached".
        CrosswindleList list(config(), loader(), false);
        EXPECT_EQ(ids(list.apps()), std::vector<QString>{"cached"});
        EXPECT_EQ(list.source(), CrosswindleSource::cache);
        EXPECT_FALSE(CrosswindleList::lastResult());
    }
}

TEST_F(ListModelTest, LeavesOutTheHostAndKeepsOnlyTheLinksItMayShow)
{
    // "host" matches the host by id and "twin" only by bundle identifier, so each of the two
    // exclusion rules has an entry of its own.
    const CrosswindleFeed feed = CrosswindleValidator::decode(
        feedOf({entry("host", appStore), entry("twin", {{"bundleId", "org.host.App"}, {"url", appStore["url"]}}),
                entry("site"), entry("store", appStore), entry("store-capitals", appStoreInCapitals),
                entry("shop", storefront)}));

    EXPECT_EQ(ids(CrosswindleList::visibleEntries(feed, config(false, true, "org.host.App"))),
              (std::vector<QString>{"site", "store", "store-capitals", "shop"}));
    // Without the host's bundle identifier only the id rule applies.
    EXPECT_EQ(ids(CrosswindleList::visibleEntries(feed, config(false, true))),
              (std::vector<QString>{"twin", "site", "store", "store-capitals", "shop"}));
    // Not direct: App Store links only.
    EXPECT_EQ(ids(CrosswindleList::visibleEntries(feed, config(false, false, "org.host.App"))),
              (std::vector<QString>{"store", "store-capitals"}));

    // A feed that lists only the host itself.
    builtIn = feedOf({entry("host")});
    CrosswindleList list(config(), loader(), false);
    EXPECT_TRUE(list.apps().empty());
    // The source tells where the feed came from, not whether an entry is left to show, so it is
    // not none here.
    EXPECT_EQ(list.source(), CrosswindleSource::bundled);
}

// An answer is ready, so a request sent by mistake would show up in the counter and in the list.
TEST_F(ListModelTest, RefreshWithoutNetworkSendsNothing)
{
    answer = Response{.status = 200, .body = feedOf({entry("from-network")})};
    CrosswindleList list(config(false), loader(), true);
    bool finished = false;
    list.refresh([&] { finished = true; });
    // The completion callback runs even when no request is made; a caller that waits for it must
    // not hang.
    EXPECT_TRUE(finished);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(list.source(), CrosswindleSource::bundled);
    EXPECT_FALSE(QFile::exists(loader().metaFile()));
}

// The feed holds one foreign entry and the host, so the shown list has one entry while the
// remembered feed has two.
TEST_F(ListModelTest, RefreshShowsANewFeedAndRemembersItAsCached)
{
    answer = Response{.status = 200, .body = feedOf({entry("from-network"), entry("host")})};
    CrosswindleList list(config(), loader(), false);
    // The spies are attached after construction, so they count only what the refresh announces.
    QSignalSpy apps(&list, &CrosswindleList::appsChanged);
    QSignalSpy source(&list, &CrosswindleList::sourceChanged);
    bool finished = false;
    list.refresh([&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ids(list.apps()), std::vector<QString>{"from-network"});
    EXPECT_EQ(list.source(), CrosswindleSource::network);
    EXPECT_EQ(apps.count(), 1);
    EXPECT_EQ(source.count(), 1);

    // Recorded whole, before filtering, as the cache's, even without sharing.
    ASSERT_TRUE(CrosswindleList::lastResult());
    EXPECT_EQ(CrosswindleList::lastResult()->first.apps.size(), 2u);
    // This list reports network, but a later list that takes over the result did not fetch it, so
    // it is recorded as cache.
    EXPECT_EQ(CrosswindleList::lastResult()->second, CrosswindleSource::cache);
    CrosswindleList later(config(), loader(), true);
    EXPECT_EQ(ids(later.apps()), std::vector<QString>{"from-network"});
    EXPECT_EQ(later.source(), CrosswindleSource::cache);
}

// The apps signal depends on a change in content. The source still moves from bundled to network,
// although the entries are the same.
TEST_F(ListModelTest, EqualFeedFromTheNetworkIsNotAnnouncedAgain)
{
    builtIn = feedOf({entry("same")});
    answer = Response{.status = 200, .body = feedOf({entry("same")})};
    CrosswindleList list(config(), loader(), false);
    QSignalSpy apps(&list, &CrosswindleList::appsChanged);
    list.refresh();
    EXPECT_EQ(apps.count(), 0);
    EXPECT_EQ(list.source(), CrosswindleSource::network);
}

TEST_F(ListModelTest, RefreshThatBringsNothingChangesNothing)
{
    // 304 means "not modified" and carries no body, so the list has to keep what it already shows.
    answer = Response{.status = 304};
    CrosswindleList list(config(), loader(), true);
    QSignalSpy source(&list, &CrosswindleList::sourceChanged);
    list.refresh();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(list.source(), CrosswindleSource::bundled);
    EXPECT_EQ(source.count(), 0);
}

TEST_F(ListModelTest, ResultArrivingAfterTheListIsGoneIsStillRemembered)
{
    // Holds the completion back so the test can destroy the list first. It is declared before the
    // loader whose transport refers to it.
    std::function<void(std::optional<Response>)> pending;
    CrosswindleLoader slow = loader();
    slow.transport = [&](const Request&, std::function<void(std::optional<Response>)> done) { pending = std::move(done); };
    auto list = std::make_unique<CrosswindleList>(config(), slow, false);
    bool finished = false;
    list->refresh([&] { finished = true; });
    // The list is destroyed while its request is open. The completion must then work without
    // touching the list, yet still record the feed and call the caller's callback.
    list.reset();
    // Calling an empty std::function throws, so the test first makes sure that the transport was
    // reached.
    ASSERT_TRUE(pending);
    pending(Response{.status = 200, .body = feedOf({entry("late")})});
    EXPECT_TRUE(finished);
    ASSERT_TRUE(CrosswindleList::lastResult());
    EXPECT_EQ(CrosswindleList::lastResult()->first.apps[0].id, "late");
}

// Only an absent source falls back to the host's id; a given one is kept as it is.
TEST(CrosswindleConfig, CampaignSourceDefaultsToTheHostsId)
{
    EXPECT_EQ(CrosswindleConfig("quillmarsh", std::nullopt, true, std::nullopt, false).utmSource, "quillmarsh");
    EXPECT_EQ(CrosswindleConfig("quillmarsh", "", true, std::nullopt, false).utmSource, "");
    EXPECT_EQ(CrosswindleConfig("quillmarsh", "other", true, std::nullopt, false).utmSource, "other");
}

TEST(CrosswindleNetwork, SandboxAndNetworkClient)
{
    // Of the four combinations only a sandbox without the network permission is refused; outside a
    // sandbox the second argument makes no difference.
    EXPECT_TRUE(CrosswindleNetwork::allows(false, false));
    EXPECT_TRUE(CrosswindleNetwork::allows(false, true));
    EXPECT_TRUE(CrosswindleNetwork::allows(true, true));
    EXPECT_FALSE(CrosswindleNetwork::allows(true, false));

    QTemporaryDir folder;
    // Each call overwrites the same file. The QFile is destroyed when the lambda returns, so the
    // text is on disk before allowedBy reads it.
    const auto infoFile = [&](const QByteArray& text) {
        const QString path = folder.filePath("flatpak-info");
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        return path;
    };
    // Without an information file the program is not taken to be sandboxed, so the network is
    // allowed.
    EXPECT_TRUE(CrosswindleNetwork::allowedBy(folder.filePath("absent")));
    EXPECT_TRUE(CrosswindleNetwork::allowedBy(infoFile("[Application]\nname=x\n\n[Context]\nshared=network;ipc;\n")));
    EXPECT_FALSE(CrosswindleNetwork::allowedBy(infoFile("[Context]\nshared=ipc;\n")));
    // "shared" counts only in the [Context] section; the same line under [Application] grants
    // nothing.
    EXPECT_FALSE(CrosswindleNetwork::allowedBy(infoFile("[Application]\nshared=network;\n[Context]\nsockets=x11;\n")));
    EXPECT_FALSE(CrosswindleNetwork::allowedBy(infoFile("")));
    // An information file that cannot be read allows nothing.
    EXPECT_FALSE(CrosswindleNetwork::allowedBy(folder.path()));
    // The answer depends on the machine running the test, so only its stability can be checked.
    EXPECT_EQ(CrosswindleNetwork::allowed(), CrosswindleNetwork::allowed());
}
