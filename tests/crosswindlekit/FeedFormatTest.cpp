/*
 * Checks the feed as plain data, without files or network: reading and writing its JSON, choosing
 * localized texts, telling kinds of link apart and adding campaign parameters. The JSON test
 * builds its bytes with the shared fixtures; the others make a single entry in memory and vary
 * only its address or its translations.
 */
#include "testsupport/crosswindle/FeedFixtures.h"

#include "CrosswindleKit/CrosswindleValidator.h"

#include <gtest/gtest.h>

using namespace FeedFixtures;

namespace {

// Left out, the translations are absent altogether, which is not the same as the empty map that
// one test passes on purpose.
CrosswindleEntry entryWith(const QString& url, std::optional<std::map<QString, CrosswindleEntry::Localized>> localized = {})
{
    return {.id = "a", .name = "Name", .detail = "Detail", .symbol = "hammer.fill", .tint = "blue", .url = url,
            .localized = std::move(localized)};
}

} // namespace

TEST(CrosswindleFeed, DecodesTheJsonForm)
{
    const QByteArray bytes = feedOf({entry("a", {{"bundleId", "org.x.A"},
                                                  {"localized", QJsonObject{{"es", QJsonObject{{"detail", "Detalle"}}},
                                                                            {"de", QJsonObject{}}}}}),
                                     entry("b", {{"bundleId", QJsonValue::Null}})});
    const CrosswindleFeed feed = CrosswindleFeed::fromJson(bytes);
    ASSERT_EQ(feed.apps.size(), 2u);
    const CrosswindleEntry& a = feed.apps[0];
    EXPECT_EQ(a.id, "a");
    EXPECT_EQ(a.url, "https://quillmarsh.app/a/");
    EXPECT_EQ(a.bundleId, "org.x.A");
    // Checked with ASSERT because the lines below reach into the optional.
    ASSERT_TRUE(a.localized);
    // A key that is missing in a translation stays nullopt and doesn't become an empty text; the
    // fallback tests depend on this difference.
    EXPECT_EQ(a.localized->at("es"), (CrosswindleEntry::Localized{.name = std::nullopt, .detail = "Detalle"}));
    EXPECT_EQ(a.localized->at("de"), CrosswindleEntry::Localized{});
    // This entry has an explicit null for its bundle id, which must read the same as no key at
    // all.
    EXPECT_EQ(feed.apps[1].bundleId, std::nullopt);
    EXPECT_EQ(feed.apps[1].localized, std::nullopt);

    // Written back with the same keys, it reads the same.
    EXPECT_EQ(CrosswindleFeed::fromJson(feed.toJson()), feed);
    // Absent values are left out when writing. The search covers the whole text, so a fixture text
    // containing "null" would fail it too.
    EXPECT_FALSE(feed.toJson().contains("null"));
}

TEST(CrosswindleFeed, LocalizedTextsFallBackFieldByField)
{
    const CrosswindleEntry entry = entryWith("https://quillmarsh.app/",
                                             std::map<QString, CrosswindleEntry::Localized>{{"es", {.detail = "Detalle"}}});
    // The Spanish translation has only a detail, so the name falls back while the detail doesn't.
    EXPECT_EQ(entry.localizedName("es"), "Name");
    EXPECT_EQ(entry.localizedDetail("es"), "Detalle");
    // Language codes are matched with regard to case: "ES" doesn't find "es" and gets the main
    // text.
    EXPECT_EQ(entry.localizedDetail("ES"), "Detail");
    EXPECT_EQ(entry.localizedDetail("fr"), "Detail");

    const CrosswindleEntry empty = entryWith("https://quillmarsh.app/", std::map<QString, CrosswindleEntry::Localized>{});
    EXPECT_EQ(empty.localizedName("es"), "Name");
    EXPECT_EQ(empty.localizedDetail("en"), "Detail");
}

TEST(CrosswindleFeed, TellsTheKindOfLink)
{
    EXPECT_TRUE(entryWith("https://QuillMarsh.APP/x").isMakerSiteLink());
    EXPECT_TRUE(entryWith("https://www.quillmarsh.app/").isMakerSiteLink());
    EXPECT_FALSE(entryWith("https://shop.quillmarsh.app/").isMakerSiteLink());
    EXPECT_FALSE(entryWith("not an address").isMakerSiteLink());
    EXPECT_TRUE(entryWith("https://Apps.Apple.com/app/x").isAppStoreLink());
    // The scheme is not looked at here.
    EXPECT_TRUE(entryWith("http://apps.apple.com/app/x").isAppStoreLink());
    EXPECT_FALSE(entryWith("https:///no-host").isAppStoreLink());
    EXPECT_FALSE(entryWith("https://shop.quillmarsh.store/x").isAppStoreLink());
}

TEST(CrosswindleFeed, LinkCarriesCampaignParametersToTheMakersSiteOnly)
{
    const QString campaign = "?utm_source=quillmarsh&utm_medium=mac-app&utm_campaign=crosswindle";
    // On the maker's site the campaign replaces an existing query and goes before the fragment:
    // "x?old=1#part" loses "old=1" and keeps "#part". A source that is empty, starts with a
    // hyphen, has 61 characters or contains a capital adds nothing. Other hosts keep their
    // address, including a query such as "mt=8".
    const struct
    {
        const char* url;
        QString source;
        std::optional<QString> link;
    } cases[] = {
        {"https://quillmarsh.app/tallowick/", "quillmarsh", "https://quillmarsh.app/tallowick/" + campaign},
        {"https://quillmarsh.app/x?old=1#part", "quillmarsh", "https://quillmarsh.app/x" + campaign + "#part"},
        {"https://www.quillmarsh.app/", "quillmarsh", "https://www.quillmarsh.app/" + campaign},
        {"https://quillmarsh.app/x", "", "https://quillmarsh.app/x"},
        {"https://quillmarsh.app/x", "-quillmarsh", "https://quillmarsh.app/x"},
        {"https://quillmarsh.app/x", QString(61, u'q'), "https://quillmarsh.app/x"},
        {"https://quillmarsh.app/x", "Quillmarsh", "https://quillmarsh.app/x"},
        {"https://apps.apple.com/app/x/id1?mt=8", "quillmarsh", "https://apps.apple.com/app/x/id1?mt=8"},
        {"https://shop.quillmarsh.store/buy/x", "quillmarsh", "https://shop.quillmarsh.store/buy/x"},
        {"not an address at all", "quillmarsh", std::nullopt},
        {"https://quillmarsh.app/a b", "quillmarsh", std::nullopt},
    };
    for (const auto& c : cases) {
        // An address that can't be parsed gives no link, and a bare space in the path is enough
        // for that. The fully encoded form lets the rest be compared as exact text.
        const std::optional<QUrl> link = entryWith(c.url).link(c.source);
        EXPECT_EQ(link ? std::optional<QString>(link->toString(QUrl::FullyEncoded)) : std::nullopt, c.link) << c.url;
    }
}
