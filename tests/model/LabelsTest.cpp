/*
 * Checks the English wording of model values, import and export messages, and errors. Each test
 * either walks the cases of an enum or pairs a value with its exact text, then compares that with
 * what Labels::label, Labels::message or Labels::errorDescription returns. Typographic quotes and
 * apostrophes are part of the expected texts, so UTF-8 literals are decoded before the comparison.
 * No model or library file is needed. The last test installs a translator and takes it out again,
 * so the other tests compare the source texts.
 */
#include "Quillmarsh/model/Labels.h"

#include "QuillmarshKit/files/Backup.h"
#include "QuillmarshKit/files/CSV.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/LibraryFile.h"
#include "QuillmarshKit/files/PhotoStore.h"
#include "QuillmarshKit/ledger/Engine.h"

#include <QCoreApplication>
#include <QSet>
#include <QTranslator>

#include <functional>
#include <new>

#include <gtest/gtest.h>

namespace {

// Every case has its own non-empty wording.
template <typename E>
void expectDistinctLabels(const char* name)
{
    // A new set for each call: wording must be unique within one enum, while two enums may share a
    // text.
    QSet<QString> seen;
    // The check reaches just the cases that allCases lists, so a new enum value has to be in that
    // list to be covered.
    for (E value : allCases<E>()) {
        const QString text = Labels::label(value);
        EXPECT_FALSE(text.isEmpty()) << name << " " << caseName(value);
        // Looked up before the insert below; the other way round each case would find its own text
        // and fail.
        EXPECT_FALSE(seen.contains(text)) << name << " " << caseName(value);
        seen.insert(text);
    }
}

} // namespace

// A reworded label passes here unless it becomes empty or equals another of its enum. Exact texts
// are pinned in the tests that follow.
TEST(Labels, EveryCaseIsWorded)
{
    // The type picks the cases; the string is only printed on failure. The two enums called Basis
    // are told apart by the owner's name in it.
    expectDistinctLabels<Payment::Method>("Payment.Method");
    expectDistinctLabels<LotStatus>("LotStatus");
    expectDistinctLabels<ChargeKind>("ChargeKind");
    expectDistinctLabels<CommissionKind>("CommissionKind");
    expectDistinctLabels<TierMode>("TierMode");
    expectDistinctLabels<FeeAmount::Basis>("FeeAmount.Basis");
    expectDistinctLabels<BuyBackRule::Basis>("BuyBackRule.Basis");
    expectDistinctLabels<Sale::Status>("Sale.Status");
    expectDistinctLabels<UnsoldAction>("UnsoldAction");
    expectDistinctLabels<LotField>("LotField");
}

TEST(Labels, OutcomesAndStatuses)
{
    // The flag given to passed chooses between “Under reserve” and “Passed”. The price does not
    // show in the label: Decimal(40) and no price at all both read “Under reserve” when the flag
    // is true.
    const std::pair<Outcome, const char*> outcomes[] = {
        {Outcome::passed(Decimal(40), true), "Under reserve"},
        {Outcome::passed(std::nullopt, true), "Under reserve"},
        {Outcome::passed(Decimal(40), false), "Passed"},
        {Outcome::pending(), "No result"},
        {Outcome::boughtBack(Decimal(10)), "Bought back"},
    };
    for (const auto& [outcome, text] : outcomes)
        EXPECT_EQ(Labels::label(outcome), QString::fromUtf8(text));

    EXPECT_EQ(Labels::label(LotStatus::pending), QStringLiteral("No result"));
    // One lot, two right labels. Its stored status is sold, but the hammer of 80 is below the
    // reserve of 100, so the outcome the engine works out reads “Under reserve”. Code that shows a
    // result has to choose which of the two it means.
    Lot underReserve;
    underReserve.status = LotStatus::sold;
    underReserve.hammer = Decimal(80);
    underReserve.reserve = Decimal(100);
    EXPECT_EQ(Labels::label(underReserve.status), QStringLiteral("Sold"));
    EXPECT_EQ(Labels::label(Engine::outcome(underReserve)), QStringLiteral("Under reserve"));
    EXPECT_EQ(Labels::label(TierMode::wholeAmount), QStringLiteral("Whole price at the bracket’s rate"));
}

TEST(Labels, ResultProblems)
{
    using Reason = ResultProblem::Reason;
    // Empty input differs by reason: an empty price asks for a price, while an empty status keeps
    // the usual sentence with nothing between the quotes. “12,5O” ends in the letter O, so it is
    // no number. The status “%1 gone” looks like a placeholder and must come out as it was typed.
    const std::pair<Reason, const char*> cases[] = {
        {Reason::badPrice(QStringLiteral("12,5O")), "“12,5O” isn’t a price."},
        {Reason::badPrice({}), "A sold lot needs a price."},
        {Reason::unknownStatus({}), "“” isn’t a result Quillmarsh knows (sold, passed, withdrawn, bought back)."},
        {Reason::unknownStatus(QStringLiteral("%1 gone")),
         "“%1 gone” isn’t a result Quillmarsh knows (sold, passed, withdrawn, bought back)."},
        {Reason::noSuchLot(), "No lot in this sale has this number."},
        {Reason::duplicateRow(), "The same lot appears again; the first row was used."},
        {Reason::noLotNumber(), "No lot number in this row."},
    };
    for (const auto& [reason, text] : cases)
        EXPECT_EQ(Labels::message(reason), QString::fromUtf8(text));
}

TEST(Labels, ExportIssues)
{
    using Kind = ExportIssue::Kind;
    using Case = Kind::Case;
    // The limit comes before the actual size: lotNumberTooLong(10, 14) reads “has 14 characters;
    // the platform takes 10”. Both are plain numbers, so a swap would compile and show only in the
    // text. The field name “Size %2” must survive too; chained QString::arg calls could put a
    // number in its place.
    const std::pair<Kind, const char*> cases[] = {
        {Kind::lotNumberTooLong(10, 14), "The lot number has 14 characters; the platform takes 10. Shorten it."},
        {Kind::truncated(QStringLiteral("Title"), 49, 62), "Title has 62 characters and will be cut to 49."},
        {Kind::truncated(QStringLiteral("Size %2"), 1000, 1200),
         "Size %2 has 1200 characters and will be cut to 1000."},
        {Kind::missingRequired(QStringLiteral("LotNum")), "LotNum is required."},
        {Kind::tooManyPhotos(20, 23), "23 photos; only the first 20 are exported."},
        {Kind::of(Case::noLots), "The sale has no lots to export."},
        {Kind::of(Case::missingLotNumber), "No lot number."},
        {Kind::of(Case::duplicateLotNumber), "This lot number is used more than once."},
        {Kind::of(Case::photoNameCollision),
         "Another lot’s photos would get the same file names. Change one of the lot numbers."},
        {Kind::of(Case::lowAboveHigh), "The low estimate is higher than the high estimate."},
        {Kind::of(Case::startAboveLow), "The start price is higher than the low estimate."},
        {Kind::of(Case::linkInDescription), "The description has a link; LiveAuctioneers doesn’t allow links."},
        {Kind::of(Case::noPhotos), "No photos."},
    };
    // Only the kind is set, so the sentence has to come from it and not from the other members of
    // the issue.
    for (const auto& [kind, text] : cases)
        EXPECT_EQ(Labels::message(ExportIssue{.kind = kind}), QString::fromUtf8(text));
}

TEST(Labels, FileErrorsAreDescribedOnce)
{
    // Of the whole path only the file name is shown, followed by the system's reason, so
    // /data/Quillmarsh/library.json becomes “library.json”.
    EXPECT_EQ(Labels::errorDescription(FileSystemError(QStringLiteral("/data/Quillmarsh/library.json"),
                                                       QStringLiteral("Permission denied"))),
              QStringLiteral("“library.json”: Permission denied"));
    // The version number 3 is carried by the error but left out of the sentence.
    EXPECT_EQ(Labels::errorDescription(LibraryFileError::newerVersion(3)),
              QStringLiteral("It was saved by a newer version of Quillmarsh."));
    // The parser's own message and position are dropped for a general sentence.
    EXPECT_EQ(Labels::errorDescription(Json::ParseError("bad", 3)),
              QStringLiteral("It isn’t a library Quillmarsh can read."));
    // Three of the errors take their number from the default limits, so changing a default means
    // changing the text here as well. The row count is given by hand. Large counts are put in
    // words, as 100'000 becomes “100 thousand”, but 1000 columns stays in digits.
    const CSV::Limits limits;
    const std::pair<CSVLimitError, const char*> csv[] = {
        {CSVLimitError(CSVLimitError::Case::tooManyColumns, limits.columns), "It has a row of more than 1000 columns."},
        {CSVLimitError(CSVLimitError::Case::tooManyCells, limits.cells), "It has more than 10 million cells."},
        {CSVLimitError(CSVLimitError::Case::tooLarge, limits.characters), "It is larger than 100 MB."},
        {CSVLimitError(CSVLimitError::Case::tooManyRows, 100'000),
         "It has more than 100 thousand rows, more than Quillmarsh imports at once."},
    };
    for (const auto& [error, text] : csv)
        EXPECT_EQ(Labels::errorDescription(error), QString::fromUtf8(text));
}

// Every case of every error type the model can meet has a sentence of its
// own, never the error's C++ name.
TEST(Labels, EveryErrorIsWorded)
{
    // Each row throws its error instead of holding it, so errors of unrelated types fit in one
    // table and all reach the same handler.
    struct Case
    {
        const char* name;
        std::function<void()> raise;
        const char* description;
    };
    // A new error type or case needs a row here. The 500'000 rows, against 100'000 in the test
    // above, show that the count is read from the error. std::bad_alloc is none of the model's own
    // errors and gets the general sentence.
    const Case cases[] = {
        {"FileSystemError", [] { throw FileSystemError(QStringLiteral("/a/Photos"), QStringLiteral("No space")); },
         "“Photos”: No space"},
        {"LibraryFileError::damaged",
         [] { throw LibraryFileError::damaged(QUrl::fromLocalFile(QStringLiteral("/a/library (damaged).json"))); },
         "It isn’t a library Quillmarsh can read."},
        {"LibraryFileError::newerVersion", [] { throw LibraryFileError::newerVersion(2); },
         "It was saved by a newer version of Quillmarsh."},
        {"BackupError::newerVersion", [] { throw BackupError::newerVersion(2); },
         "It was made by a newer version of Quillmarsh."},
        {"BackupError::notABackup", [] { throw BackupError::notABackup(); },
         "It isn’t a Quillmarsh backup (it needs a library.json)."},
        {"PhotoError::unreadable", [] { throw PhotoError::unreadable(); }, "It isn’t an image Quillmarsh can read."},
        {"PhotoError::writeFailed", [] { throw PhotoError::writeFailed(); },
         "The photo couldn’t be saved as a JPEG file."},
        {"Json::ParseError", [] { throw Json::ParseError("unexpected end", 12); },
         "It isn’t a library Quillmarsh can read."},
        {"Json::DecodeError", [] { throw Json::DecodeError("not an object"); },
         "It isn’t a library Quillmarsh can read."},
        {"CSVLimitError::tooManyColumns",
         [] { throw CSVLimitError(CSVLimitError::Case::tooManyColumns, CSV::Limits().columns); },
         "It has a row of more than 1000 columns."},
        {"CSVLimitError::tooManyCells", [] { throw CSVLimitError(CSVLimitError::Case::tooManyCells, CSV::Limits().cells); },
         "It has more than 10 million cells."},
        {"CSVLimitError::tooLarge", [] { throw CSVLimitError(CSVLimitError::Case::tooLarge, CSV::Limits().characters); },
         "It is larger than 100 MB."},
        {"CSVLimitError::tooManyRows", [] { throw CSVLimitError(CSVLimitError::Case::tooManyRows, 500'000); },
         "It has more than 500 thousand rows, more than Quillmarsh imports at once."},
        {"std::bad_alloc", [] { throw std::bad_alloc(); }, "Something unexpected went wrong."},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            // Reached only when raise returns normally; without it such a row would pass with
            // nothing checked.
            ADD_FAILURE() << c.name << " threw nothing";
        } catch (const std::exception& error) {
            // The handler knows the error only as std::exception, so the wording must be found
            // from its type at run time.
            const QString text = Labels::errorDescription(error);
            EXPECT_EQ(text, QString::fromUtf8(c.description)) << c.name;
            EXPECT_NE(text, QString::fromUtf8(error.what())) << c.name;
        }
    }
}

// The shipped English table loads and leaves the English texts as they are.
TEST(Labels, EnglishTableIsShipped)
{
    QTranslator english;
    // Stops the test when the table is missing; the comparisons below could otherwise pass on the
    // source texts alone.
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/quillmarsh_en.qm")));
    QCoreApplication::installTranslator(&english);
    EXPECT_EQ(Labels::label(UnsoldAction::disposed), QStringLiteral("Disposed of"));
    EXPECT_EQ(Labels::label(LotField::consignorCode), QStringLiteral("Consignor number"));
    // Translators count for the whole application, which all tests in the program share, so this
    // one must not stay behind.
    QCoreApplication::removeTranslator(&english);
}
