/*
 * Converts AppSettings to JSON and back and checks when AppModel stores the result. Decoding bad
 * input gives defaults instead of an error, key by key where the text is a JSON object. The model
 * keeps the encoded record under one key, "settings", and writes it when setSettings brings a
 * different record.
 */
#include "testsupport/AppRig.h"

#include <gtest/gtest.h>

namespace {
const QUuid otherTemplate = QUuid::fromString(QStringLiteral("{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}"));
}

TEST(AppSettings, EachKeyIsReadOnItsOwn)
{
    const AppSettings defaults;
    EXPECT_FALSE(defaults.onboardingDone);
    EXPECT_EQ(Stored::uuidText(defaults.exportTemplate), QStringLiteral("6A11A7E0-0000-4000-8000-00000000A001"));
    EXPECT_FALSE(defaults.lastBackup);

    struct Case
    {
        const char* stored;
        AppSettings expected;
    };
    // A bad value costs only its own key: "yes" is no boolean and gives false, while the id and
    // the time beside it are still read. Ids are accepted in either letter case.
    const Case cases[] = {
        {"", defaults},
        {"not json", defaults},
        {"[true]", defaults},
        {R"({"onboardingDone":true,"exportTemplate":"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9","lastBackup":1.5})",
         {true, otherTemplate, Instant{1.5}}},
        {R"({"onboardingDone":"yes","exportTemplate":"0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9","lastBackup":7})",
         {false, otherTemplate, Instant{7}}},
        {R"({"onboardingDone":true,"exportTemplate":5,"lastBackup":"today"})",
         {true, defaults.exportTemplate, std::nullopt}},
        {R"({"onboardingDone":true,"exportTemplate":"not an id"})", {true, defaults.exportTemplate, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppSettings::decode(c.stored), c.expected) << c.stored;
}

TEST(AppSettings, StoredAsCompactJson)
{
    // Keys come in alphabetical order, and a lastBackup that is not set is left out, not written
    // as null.
    EXPECT_EQ(AppSettings().encode(),
              QByteArray(R"({"exportTemplate":"6A11A7E0-0000-4000-8000-00000000A001","onboardingDone":false})"));
    const AppSettings full{true, otherTemplate, Instant{796'000'000.25}};
    EXPECT_EQ(AppSettings::decode(full.encode()), full);
}

TEST(AppSettings, ModelWritesTheStoreOnlyWhenTheRecordChanges)
{
    AppRig rig;
    AppModel& model = rig.make();
    EXPECT_EQ(model.settings(), AppSettings()); // first start: no entry
    EXPECT_FALSE(rig.settings.contains(QStringLiteral("settings")));

    // Equal to the defaults already in force, so no entry is created.
    model.setSettings(AppSettings());
    EXPECT_FALSE(rig.settings.contains(QStringLiteral("settings")));

    AppSettings changed = model.settings();
    changed.lastBackup = Instant{12};
    model.setSettings(changed);
    EXPECT_EQ(AppSettings::decode(rig.settings.value(QStringLiteral("settings")).toByteArray()), changed);

    // A new model reads what the last one wrote.
    rig.model.reset();
    EXPECT_EQ(rig.make().settings(), changed);
}

TEST(AppSettings, ACorruptEntryGivesDefaults)
{
    AppRig rig;
    rig.settings.setValue(QStringLiteral("settings"), QByteArray("\x01\x02{"));
    EXPECT_EQ(rig.make().settings(), AppSettings());
}
