/*
 * Pins the text form of a stored UUID from both sides: a table of strings drives the parser, and
 * freshly made random ids go out through the writer and back through the parser. Writing gives
 * upper case without braces, while reading takes either case.
 */
#include "QuillmarshKit/ledger/StoredForm.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredUuidTest, ReadsEitherCaseAndNothingElse)
{
    const QUuid id("{6a11a7e0-0000-4000-8000-00000000a0ff}");
    struct Case
    {
        const char* text;
        std::optional<QUuid> expected;
    };
    // The all-zero id reads as a null QUuid inside the optional, which is not the same as nullopt.
    // The hyphen moved by one place keeps the total length at 36, so a length check alone would
    // let it through.
    const Case cases[] = {
        {"6A11A7E0-0000-4000-8000-00000000A0FF", id},
        {"6a11a7e0-0000-4000-8000-00000000a0ff", id},
        {"6a11A7E0-0000-4000-8000-00000000a0Ff", id},
        {"00000000-0000-0000-0000-000000000000", QUuid()},
        {"{6A11A7E0-0000-4000-8000-00000000A0FF}", std::nullopt},
        {"6A11A7E0-0000-4000-8000-00000000A0F", std::nullopt},
        {"6A11A7E0-0000-4000-8000-00000000A0FF0", std::nullopt},
        {"6A11A7E00-000-4000-8000-00000000A0FF", std::nullopt},
        {"6A11A7E0-0000-4000-8000-00000000A0FG", std::nullopt},
        {"6A11A7E0+0000-4000-8000-00000000A0FF", std::nullopt},
        {"6A11A7E0000004000800000000000A0FF", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stored::uuidFromText(c.text), c.expected) << c.text;
    EXPECT_EQ(Stored::uuidText(id), "6A11A7E0-0000-4000-8000-00000000A0FF");
}

TEST(StoredUuidTest, RandomIdsAreVersionFourAndDiffer)
{
    const QUuid a = Stored::randomUuid();
    const QUuid b = Stored::randomUuid();
    EXPECT_NE(a, b);
    for (const QUuid& id : {a, b}) {
        EXPECT_EQ(id.version(), QUuid::Random);
        EXPECT_EQ(id.variant(), QUuid::DCE);
        // The expected text comes from QUuid itself, so this does not lean on the parser.
        EXPECT_EQ(Stored::uuidText(id), id.toString(QUuid::WithoutBraces).toUpper());
        EXPECT_EQ(Stored::uuidFromText(Stored::uuidText(id).toStdString()), id);
    }
}

} // namespace
