/*
 * Checks how catalogue rows become lots and consignors, from guessing what each column holds to
 * the finished records. Most tests feed cells through runRows and compare short text forms of the
 * result, because the ids of created records are not known beforehand and have to be turned into
 * positions first. The file cases start one step earlier, with raw bytes that are decoded and
 * parsed before the columns are guessed. The last test recomputes each consignor look-up with a
 * plain scan and requires the same answers.
 */
#include "QuillmarshKit/files/CatalogImport.h"
#include "QuillmarshKit/files/CSV.h"
#include "testsupport/KitTestSupport.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <optional>
#include <random>
#include <string>

namespace {

using KitTest::shown;
using KitTest::table;

using Fields = QList<std::optional<LotField>>;
using CatalogImport::BadNumber;

// Fixed so that the created and received dates stamped on imported records can be compared
// exactly.
const Instant today{760000000};
// The sale lots go into by default. Passing no sale instead makes the import an intake, where
// missing lot numbers stay empty.
const QUuid saleID = QUuid::createUuid();

// Lets a test write non-ASCII text as escapes in a UTF-16 literal, so the encoding of the source
// file plays no part.
QString q(const char16_t* text) { return QStringView(text).toString(); }

// Each character of an ASCII word with a NUL on either side, as a UTF-16 file reads in 1252.
QString nulSpread(const char* word)
{
    // The leading NUL is the high byte of the comma before the cell, which splitting at the comma
    // leaves at the start of the next one. "Low" therefore becomes seven characters: NUL, L, NUL,
    // o, NUL, w, NUL.
    QString text(QChar(0));
    for (const char* c = word; *c; ++c) {
        text += QLatin1Char(*c);
        text += QChar(0);
    }
    return text;
}

QByteArray utf16le(const char* text)
{
    // The little-endian byte order mark. The length is given so that exactly these two bytes are
    // taken.
    QByteArray bytes("\xFF\xFE", 2);
    for (const char* c = text; *c; ++c) {
        // The low byte comes first and the high byte of an ASCII character is zero, so "7" becomes
        // 37 00.
        bytes += *c;
        bytes += '\0';
    }
    return bytes;
}

Consignor consignor(const char* code, const QString& name, const QString& company = {})
{
    // The id stays as constructed. label tells consignors apart by id alone, so the consignors of
    // one pool must not share one.
    Consignor c;
    c.code = QString::fromUtf8(code);
    c.name = name;
    c.company = company;
    return c;
}

// "E<i>" for the i-th given consignor, "N<i>" for the i-th new one, "-" for none.
QString label(const std::optional<QUuid>& id, const QList<Consignor>& existing, const QList<Consignor>& created)
{
    // Positions count from 0, so "E0" is the first consignor passed in and "N0" the first one the
    // import created.
    if (!id)
        return QStringLiteral("-");
    for (qsizetype i = 0; i < existing.size(); ++i)
        if (existing[i].id == *id)
            return QStringLiteral("E%1").arg(i);
    for (qsizetype i = 0; i < created.size(); ++i)
        if (created[i].id == *id)
            return QStringLiteral("N%1").arg(i);
    // The id belongs to neither list. No expected text contains this mark, so a lot pointing at an
    // unknown consignor fails its test.
    return QStringLiteral("?");
}

// Number|title|consignor|quantity, then each amount present, exactly as read.
QString describe(const Lot& lot, const QList<Consignor>& existing, const QList<Consignor>& created)
{
    // A lot with no consignor and no amounts reads "8|Bowl|-|1", where the 1 is the quantity.
    QString text = lot.lotNumber + u'|' + lot.title + u'|' + label(lot.consignorID, existing, created) + u'|'
        + QString::number(lot.quantity);
    // Pointers avoid copying the optionals. The order here is the order in which the expected
    // texts must list the amounts, whatever the order of the columns.
    const std::pair<const char*, const std::optional<Decimal>*> amounts[] = {
        {"low", &lot.lowEstimate}, {"high", &lot.highEstimate}, {"start", &lot.startPrice},
        {"reserve", &lot.reserve}, {"h", &lot.height},          {"w", &lot.width},
        {"d", &lot.depth},         {"wt", &lot.weight},
    };
    // An amount that was empty or unreadable is left out, so an expected text also states which
    // amounts must be absent. toPlain keeps trailing zeros: "$1,234.50" has to show as
    // low=1234.50, not 1234.5.
    for (const auto& [name, amount] : amounts)
        if (*amount)
            text += QStringLiteral(" %1=%2").arg(QLatin1String(name), QString::fromStdString((*amount)->toPlain()));
    return text;
}

// New consignors are labelled by their place in this same result, so the labels also check the
// order in which they were created.
QStringList describeLots(const CatalogImport::Result& result, const QList<Consignor>& existing)
{
    QStringList lots;
    for (const Lot& lot : result.lots)
        lots.append(describe(lot, existing, result.newConsignors));
    return lots;
}

// Shows the stored name and not the display name, so a consignor made from a code alone reads
// "Z9|" with nothing after the bar.
QStringList describeConsignors(const QList<Consignor>& consignors)
{
    QStringList list;
    for (const Consignor& c : consignors)
        list.append(c.code + u'|' + c.name);
    return list;
}

// The fallback consignor is passed as none, so a row that names nobody shows "-". The sale and its
// existing numbers come last because few tests change them, which is not the order run itself
// takes.
CatalogImport::Result runRows(const QList<QStringList>& rows, const Fields& fields, bool hasHeader,
                              const QList<Consignor>& consignors = {}, const QString& nextCode = QStringLiteral("C-205"),
                              const std::optional<QUuid>& sale = saleID, const QStringList& existingNumbers = {})
{
    return CatalogImport::run(rows, fields, hasHeader, sale, existingNumbers, consignors, std::nullopt,
                              ContractTerms::standard(), nextCode, today);
}

} // namespace

TEST(CatalogImport, ImportableFieldsAreEveryLotFieldButImagesAndEmpty)
{
    // The form that maps columns can offer these fields as they come, so both the order and the
    // number are pinned.
    const QList<LotField> fields = CatalogImport::importableFields();
    ASSERT_EQ(fields.size(), 18);
    EXPECT_EQ(fields.front(), LotField::lotNumber);
    EXPECT_EQ(fields.back(), LotField::consignorName);
    // Each field's enum value equals its position, so the importable fields are the values 0 to
    // 17. Inserting or moving one of them in the enum breaks this test.
    for (qsizetype i = 0; i < fields.size(); ++i)
        EXPECT_EQ(int(fields[i]), i);
}

TEST(CatalogImport, GuessesFieldsFromHeaderWords)
{
    using F = LotField;
    // expected has one entry per column, and an empty entry means the column was not recognised.
    struct Case { QStringList header; Fields expected; };
    // Case and punctuation do not count, so "Low Est." and "(Owner)" are recognised. A field goes
    // to the first column that fits and later ones stay unmapped: of "Lot #", "LotNum" and
    // "Number" only the first becomes the lot number, although each is accepted when it stands
    // alone. "Consignor" next to "Consignor Name" is read as the code.
    const Case cases[] = {
        {{"Lot #", "LotNum", "Number"}, {F::lotNumber, std::nullopt, std::nullopt}},
        {{"LotNum"}, {F::lotNumber}},
        {{"Number"}, {F::lotNumber}},
        {{"#"}, {F::lotNumber}},
        {{"Low Est.", "Est. High", "Starting Bid", "Reserve Price"},
         {F::lowEstimate, F::highEstimate, F::startPrice, F::reserve}},
        {{"Consignor", "Consignor Name"}, {F::consignorCode, F::consignorName}},
        {{"Consignor #", "Image 1", ""}, {std::nullopt, std::nullopt, std::nullopt}},
        {{"Title", "Title", "Name"}, {F::title, std::nullopt, std::nullopt}},
        {{"Name", "Short-Description"}, {F::title, std::nullopt}},
        {{"H", "W", "D", "Dim. Unit", "Wt", "Weight Unit", "QTY"},
         {F::height, F::width, F::depth, F::dimensionUnit, F::weight, F::weightUnit, F::quantity}},
        {{"  Seller Code ", "(Owner)", "Cond.", "Dept"}, {F::consignorCode, F::consignorName, F::condition, std::nullopt}},
        // lowercased by the full locale-independent mapping; other scripts stay themselves
        {{q(u"L\u00D6T"), q(u"\uFF2C\uFF4F\uFF54"), q(u"T\u0130TLE")}, {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogImport::guessFields(c.header), c.expected) << c.header.join(u'|').toStdString();
}

// Files as the model reads them: decoded, parsed, the first row a header when
// any of its cells was recognised (unless the case maps the columns itself).
TEST(CatalogImport, ImportsAwkwardFiles)
{
    using F = LotField;
    // The second name is matched from a Windows-1252 byte, and the third code has to equal a cell
    // spelled with a sharp s, which full case folding turns into "ss".
    const QList<Consignor> existing = {
        consignor("C-101", QStringLiteral("Anna Berg")),
        consignor("M-1", q(u"M\u00FCller")),
        consignor("STRASSE", QStringLiteral("Hof")),
    };
    struct Case
    {
        const char* name;
        QByteArray bytes;
        Fields fields; // empty: guessed
        // In the form describe gives, one per imported lot and in row order.
        QStringList lots;
        // New consignors as code and name, in order of creation.
        QStringList created;
        // Row numbers start at 1 and include the header row. Lines with nothing but white space
        // get no number, while a line holding only a comma is a row and is listed here.
        QList<int> skipped;
        // Row number, then the header text as it stands in the file or the column's position from
        // 1, then the cell text. The lot is still imported, without that amount.
        QList<BadNumber> bad;
        // Imports without a sale.
        bool intake = false;
    };
    // Literals such as "-\xA3" "5" are split because a hex escape swallows every hex digit after
    // it, so an unsplit 5 would become part of the escape. In the UTF-16 case the byte order mark
    // sticks to the first heading, which is then not recognised, so the lot is numbered 1 instead
    // of 7. The NUL left between each carriage return and line feed forms a row of its own, which
    // gives the skipped rows 2, 4 and 5.
    const Case cases[] = {
        {"recognised header", "Lot #,Item Name,Low Est.,Consignor\r\n7,Vase,\"$1,234.50\",c-101\r\n", {},
         {"7|Vase|E0|1 low=1234.50"}, {}, {}, {}},
        {"no header: columns mapped, positions stand for headers", "7,Vase,12\n,Bowl,x\n",
         {F::lotNumber, F::title, F::lowEstimate, F::highEstimate},
         {"7|Vase|-|1 low=12", "8|Bowl|-|1"}, {}, {}, {{2, "3", "x"}}},
        {"unknown headers: every row is data and nothing is mapped", "Foo,Bar\n1,2\n", {}, {}, {}, {1, 2}, {}},
        {"blank rows are not counted", "Lot,Title\n\n\n1,A\n \t \n,\n,B\r\n\r\n", {}, {"1|A|-|1", "2|B|-|1"}, {},
         {3}, {}},
        {"UTF-16 export decodes into unusable text", utf16le("Lot,Title,Low\r\n7,Vase,12\r\n"), {},
         {QStringLiteral("1|") + nulSpread("Vase") + QStringLiteral("|-|1")}, {}, {2, 4, 5},
         {{3, nulSpread("Low"), nulSpread("12")}}},
        {"Windows-1252 names", "Lot,Title,Consignor Name\r\n1,Chair,M\xDCLLER\r\n2,Lamp,J\x9Arg\r\n3,Desk,j\x8ARG\r\n",
         {}, {"1|Chair|E1|1", "2|Lamp|N0|1", "3|Desk|N0|1"}, {q(u"C-205|J\u0161rg")}, {}, {}},
        {"amounts in every notation",
         "Lot;\" Low Est \";High;Start;Reserve;Height;Width;Depth;Weight\n"
         "1;$1,234.50;1.234,50 \x80;(12);-\xA3" "5;USD 7;1 234,5;12'000;1.005\n"
         "2;abc;12 pcs;1e3;--5;$;EUR;0x10;  7,5  \n",
         {},
         {"1||-|1 low=1234.50 high=1234.50 start=-12 reserve=-5 h=7 w=1234.5 d=12000 wt=1.005",
          "2||-|1 reserve=5 wt=7.5"},
         {}, {},
         {{3, " Low Est ", "abc"}, {3, "High", "12 pcs"}, {3, "Start", "1e3"}, {3, "Height", "$"},
          {3, "Width", "EUR"}, {3, "Depth", "0x10"}}},
        {"consignor codes in other letter case", "Lot,Title,Seller\n1,A,c-101\n2,B,stra\xC3\x9F" "e\n3,C,anna berg\n"
         "4,D,Nobody Here\n5,E,NOBODY here\n6,F,Z9\n7,G,z9\n",
         {}, {"1|A|E0|1", "2|B|E2|1", "3|C|E0|1", "4|D|N0|1", "5|E|N0|1", "6|F|N1|1", "7|G|N1|1"},
         {"C-205|Nobody Here", "Z9|"}, {}, {}},
        {"cells trimmed of white space and line breaks", "Title,Qty\n\"\r\n\u00A0Vase \u2028\",\" +4\n\"\n", {},
         {"1|Vase|-|4"}, {}, {}, {}},
        {"intake keeps missing numbers empty", "Title\nA\nB\n", {}, {"|A|-|1", "|B|-|1"}, {}, {}, {}, true},
        {"fields beyond the row give empty cells", "A,B\n", {F::title, std::nullopt, std::nullopt, F::lowEstimate},
         {"1|A|-|1"}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // The bytes "M\xDCLLER" are not valid UTF-8 and must come out as Windows-1252, while the
        // sharp s in the Seller case is given as UTF-8.
        const std::optional<QString> text = CSV::decode(c.bytes);
        // Has to stop the test, since the next line dereferences the text.
        ASSERT_TRUE(text) << c.name;
        const QList<QStringList> rows = CSV::parse(*text);
        Fields fields = c.fields;
        bool hasHeader = false;
        // The check for rows comes before front(), which must not be called on an empty list.
        if (fields.isEmpty() && !rows.isEmpty()) {
            fields = CatalogImport::guessFields(rows.front());
            // One recognised heading is enough. With "Foo,Bar" there is none, so the first line is
            // treated as data and both rows end up skipped.
            hasHeader = std::any_of(fields.begin(), fields.end(), [](const auto& f) { return f.has_value(); });
        }
        // Both branches of the conditional need the same type, hence the explicit optional around
        // saleID.
        const auto result = runRows(rows, fields, hasHeader, existing, QStringLiteral("C-205"),
                                    c.intake ? std::nullopt : std::optional<QUuid>(saleID));
        const QStringList lots = describeLots(result, existing);
        // The lots are printed through shown because some of them contain NULs and other
        // characters that are hard to see.
        EXPECT_EQ(lots, c.lots) << c.name << ": " << shown(lots);
        EXPECT_EQ(describeConsignors(result.newConsignors), c.created) << c.name;
        EXPECT_EQ(result.skippedRows, c.skipped) << c.name;
        EXPECT_EQ(result.badNumbers, c.bad) << c.name;
    }
}

// Compares whole records, so a field that is filled in by mistake fails just as one that is lost.
TEST(CatalogImport, BuildsCompleteLotsAndConsignors)
{
    using F = LotField;
    // Covers every importable field once, then imageFile and empty. The cells under those two,
    // "x.jpg" and "y", must leave no trace in the lot.
    const Fields fields = {F::lotNumber, F::title,       F::description,  F::condition, F::category,   F::quantity,
                           F::lowEstimate, F::highEstimate, F::startPrice, F::reserve,   F::height,     F::width,
                           F::depth,     F::dimensionUnit, F::weight,      F::weightUnit, F::consignorCode, F::consignorName,
                           F::imageFile, F::empty};
    // The first row fills every column but the consignor code. The second gives only a number and
    // a title, so the rest of its lot must keep the default values.
    const auto rows = table({{u"12B", u" Vase ", u"Blue\nglazed", u"chip", u"Glass", u"3", u"100", u"150.00", u"80",
                              u"90", u"10", u"5.5", u"5.5", u"cm", u"2", u"kg", u"", u"Ann Lee", u"x.jpg", u"y"},
                             {u"13", u"Bowl", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",
                              u"", u"", u"", u""}});
    ContractTerms terms = ContractTerms::standard();
    // Makes the terms differ from the standard ones, so the test fails if the import uses its own
    // instead of those passed in.
    terms.notes = QStringLiteral("house terms");
    // Used for rows whose code and name are both empty. That is the second row only, as the first
    // names Ann Lee.
    const QUuid fallback = QUuid::createUuid();
    const auto result = CatalogImport::run(rows, fields, false, saleID, {}, {}, fallback, terms,
                                           QStringLiteral("C-7"), today);
    ASSERT_EQ(result.lots.size(), 2);
    ASSERT_EQ(result.newConsignors.size(), 1);

    Consignor ann;
    // Ids are generated during the import, so the expected record borrows the one it was given.
    ann.id = result.newConsignors[0].id;
    ann.code = QStringLiteral("C-7");
    ann.name = QStringLiteral("Ann Lee");
    ann.terms = terms;
    ann.created = today;
    EXPECT_EQ(result.newConsignors[0], ann);

    // Starting from the same factory and instant gives the defaults the import should leave alone.
    Lot vase = Lot::made(today);
    vase.id = result.lots[0].id;
    vase.saleID = saleID;
    // The lot must point at the consignor created from its own row and not at the fallback.
    vase.consignorID = ann.id;
    vase.lotNumber = QStringLiteral("12B");
    vase.title = QStringLiteral("Vase");
    vase.description = QStringLiteral("Blue\nglazed");
    vase.condition = QStringLiteral("chip");
    vase.category = QStringLiteral("Glass");
    vase.quantity = 3;
    vase.lowEstimate = Decimal(100);
    vase.highEstimate = *Decimal::fromText("150.00");
    vase.startPrice = Decimal(80);
    vase.reserve = Decimal(90);
    vase.height = Decimal(10);
    vase.width = *Decimal::fromText("5.5");
    vase.depth = *Decimal::fromText("5.5");
    vase.dimensionUnit = QStringLiteral("cm");
    vase.weight = Decimal(2);
    vase.weightUnit = QStringLiteral("kg");
    vase.receivedDate = today;
    EXPECT_EQ(result.lots[0], vase);
    // Checked as text as well, so that the two decimals typed in the cell must survive even where
    // 150.00 and 150 compare as equal.
    EXPECT_EQ(result.lots[0].highEstimate->toPlain(), "150.00");

    Lot bowl = Lot::made(today);
    bowl.id = result.lots[1].id;
    bowl.saleID = saleID;
    // Neither consignor cell is filled, so the fallback applies and no second consignor is
    // created.
    bowl.consignorID = fallback;
    bowl.lotNumber = QStringLiteral("13");
    bowl.title = QStringLiteral("Bowl");
    bowl.receivedDate = today;
    EXPECT_EQ(result.lots[1], bowl);
    // The expected lots copied their ids from the result, so two lots sharing an id would not have
    // been noticed above.
    EXPECT_NE(result.lots[0].id, result.lots[1].id);
}

// Only empty cells receive a number. Given ones are kept as typed, even when two rows both say 7.
TEST(CatalogImport, NumbersLotsAfterTheHighestUsedNumber)
{
    struct Case { const char* name; QStringList existing; QStringList cells; QStringList expected; };
    const QStringList oneToTen = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    // The next number is one above the highest number seen so far in the sale or in earlier rows.
    // In the second case the sale ends at 10, so the first gap gets 11, then the given 20 moves
    // the next gap to 21, and the later 15 changes nothing. Letters and leading zeros are passed
    // over: "Lot 41" counts as 41 and "#0050x" as 50, so the gap after it gets 51.
    const Case cases[] = {
        {"after the sale's lots", oneToTen, {"", "", "5A", "7", "7"}, {"11", "12", "5A", "7", "7"}},
        {"numbers given by earlier rows count, later ones do not", oneToTen, {"", "20", "", "15"}, {"11", "20", "21", "15"}},
        {"empty sale", {}, {"", "", ""}, {"1", "2", "3"}},
        {"suffixes and words ignored", {"Lot 41", "40B", "A"}, {"", "#0050x", ""}, {"42", "#0050x", "51"}},
        {"unnumbered existing lots start at 1", {"A", "B-"}, {""}, {"1"}},
    };
    for (const Case& c : cases) {
        QList<QStringList> rows;
        // The title keeps a row with an empty number from being skipped.
        for (const QString& number : c.cells)
            rows.append({number, QStringLiteral("t")});
        const auto result = runRows(rows, {LotField::lotNumber, LotField::title}, false, {}, QStringLiteral("C-1"),
                                    saleID, c.existing);
        const QStringList got = KitTest::lotNumbers(result.lots);
        EXPECT_EQ(got, c.expected) << c.name << ": " << shown(got);
    }
}

TEST(CatalogImport, ReadsQuantitiesAsPositiveWholeNumbersOnly)
{
    struct Case { const char16_t* cell; long long quantity; };
    // Anything but ASCII digits with an optional plus sign gives 1, and so does zero.
    // 9223372036854775807 is the largest signed 64-bit value and is kept, while one more overflows
    // and falls back to 1. Full-width and Arabic digits are not accepted, and neither is a
    // thousands separator.
    const Case cases[] = {
        {u"3", 3}, {u"+4", 4}, {u"0012", 12}, {u"9223372036854775807", 9223372036854775807LL},
        {u"0", 1}, {u"-2", 1}, {u"2.5", 1}, {u"3 pcs", 1}, {u"", 1}, {u"+", 1}, {u"1,000", 1},
        {u"9223372036854775808", 1}, {u"\uFF13", 1}, {u"\u0663", 1},
    };
    for (const Case& c : cases) {
        // The lot number makes sure the row gives a lot even when the quantity cell is empty.
        const auto result = runRows({{QStringLiteral("1"), q(c.cell)}}, {LotField::lotNumber, LotField::quantity}, false);
        ASSERT_EQ(result.lots.size(), 1);
        EXPECT_EQ(result.lots[0].quantity, c.quantity) << q(c.cell).toStdString();
        // An unusable quantity is replaced silently. Only amounts are reported as bad numbers.
        EXPECT_TRUE(result.badNumbers.isEmpty());
    }
}

TEST(CatalogImport, CountsRowsFromTheHeaderRow)
{
    // The fourth row has an amount but no number or title, which is not enough for a lot. The
    // fifth has a title alone, which is.
    const auto rows = table({{u"Lot", u"Title", u"Low"}, {u"1", u"a", u""}, {u"2", u"b", u"?"}, {u"", u"", u"5"},
                             {u"", u"d", u""}});
    const auto withHeader = runRows(rows, {LotField::lotNumber, LotField::title, LotField::lowEstimate}, true);
    // The header is row 1, so the numbers match what a user sees in a spreadsheet.
    EXPECT_EQ(withHeader.skippedRows, QList<int>{4});
    EXPECT_EQ(withHeader.badNumbers, (QList<BadNumber>{{3, "Low", "?"}}));
    EXPECT_EQ(withHeader.lots.size(), 3);

    const auto without = runRows(rows, {LotField::lotNumber, LotField::title, LotField::lowEstimate}, false);
    // Row numbers do not shift when the first row is data, so the same row is reported as 4 again.
    EXPECT_EQ(without.skippedRows, QList<int>{4});
    // The heading "Low" is now read as an amount and reported for row 1. Without headers the
    // column is named by its position, 3.
    EXPECT_EQ(without.badNumbers, (QList<BadNumber>{{1, "3", "Low"}, {3, "3", "?"}}));
    ASSERT_EQ(without.lots.size(), 4);
    EXPECT_EQ(without.lots[0].lotNumber, QStringLiteral("Lot"));

    // a header row shorter than the data rows names the missing columns by position
    const auto shortHeader = runRows({{QStringLiteral("Lot")}, {QStringLiteral("1"), QStringLiteral("x")}},
                                     {LotField::lotNumber, LotField::weight}, true);
    EXPECT_EQ(shortHeader.badNumbers, (QList<BadNumber>{{2, "2", "x"}}));
}

// The pool in order, with the traps the look-up order must get right:
// E0 and E1 share a code, E3's display name is E4's code.
TEST(CatalogImport, FindsConsignorsByCodeThenNameInPoolOrder)
{
    const QList<Consignor> pool = {
        consignor("C-101", QStringLiteral("Anna Berg")),
        consignor("c-101", QStringLiteral("Other")),
        consignor("X7", QString(), q(u"Stra\u00DFe GmbH")),
        consignor("B-5", QStringLiteral("  Carl\t")),
        consignor("Carl", QStringLiteral("Dora")),
        consignor("D-1", QStringLiteral("\u0130ris")),
    };
    // expected uses the labels of label, with positions in pool or in the list of new consignors.
    struct Case { const char16_t* code; const char16_t* name; const char* expected; };
    // The rows depend on each other: a consignor created by one row joins the pool and can be
    // found by later rows, so moving a case can change the answers below it.
    const Case cases[] = {
        {u"C-101", u"", "E0"},              // the first of two equal codes
        {u"c-101", u"Nobody", "E0"},        // the code before the name
        {u"", u"carl", "E3"},               // display names are trimmed
        {u"Carl", u"", "E4"},               // a code match before a display-name match
        {u"zz9", u"STRASSE GMBH", "E2"},    // full case folding, company as display name
        {u"STRASSE GMBH", u"", "E2"},       // a code cell taken for a display name
        {u"", u"i\u0307ris", "E5"},         // dotted capital I folds to i and a dot above
        {u"", u"", "-"},                    // the default consignor (none here)
        {u"New One", u"", "N0"},            // a code with a space is a name
        {u"new one", u"", "N0"},            // found again by its display name
        {u"C-205", u"", "N0"},              // and by its generated code
        {u"Z9", u"", "N1"},                 // a code without a space stays a code
        {u"z9", u"Zed", "N1"},              // found by code, the name not looked at
        {u"", u"Eve", "N2"},                // a name alone gets a generated code
        {u"Q1", u"eve", "N2"},              // an unknown code, then the name
        {u"K-1", u"Kim", "N3"},             // a name with its own code
        {u"", u"KIM", "N3"},
        {u"Anna Berg", u"Zoe", "N4"},       // with a name, the code is not taken for a display name
    };
    QList<QStringList> rows;
    // The title gives every row a lot, even the one with no code and no name, so lots and cases
    // stay in step.
    for (const Case& c : cases)
        rows.append({q(c.code), q(c.name), QStringLiteral("t")});
    const auto result = runRows(rows, {LotField::consignorCode, LotField::consignorName, LotField::title}, false, pool);
    // Stops the test on a mismatch, because the loop uses the lot's index to read cases.
    ASSERT_EQ(result.lots.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < result.lots.size(); ++i)
        EXPECT_EQ(label(result.lots[i].consignorID, pool, result.newConsignors), QString::fromLatin1(cases[i].expected))
            << "row " << i + 1;
    // Generated numbers are used up only when needed. "Z9" brings its own code, so Eve gets C-206
    // directly after C-205. Names from rows matched by code, such as "Zed", are not stored.
    EXPECT_EQ(describeConsignors(result.newConsignors),
              (QStringList{"C-205|New One", "Z9|", "C-206|Eve", "K-1|Kim", "Anna Berg|Zoe"}));
}

TEST(CatalogImport, GeneratesCodesFromTheNextConsignorCode)
{
    struct Case { const char16_t* next; QStringList expected; };
    // The ASCII digits of the whole text are joined into one number: "A1B2" gives 12, and "C-0042"
    // gives 42 with its zeros gone. The prefix is C- whatever the text had. With no digits, or a
    // number too large to hold, counting starts at 101. The largest signed 64-bit value is still
    // accepted, and the code after it goes one higher without wrapping round.
    const Case cases[] = {
        {u"C-101", {"C-101", "C-102"}},
        {u"C-", {"C-101", "C-102"}},
        {u"", {"C-101", "C-102"}},
        {u"C-0042", {"C-42", "C-43"}},
        {u"A1B2", {"C-12", "C-13"}},
        {u"C-199", {"C-199", "C-200"}},
        {u"C-\u0661\u0662", {"C-101", "C-102"}}, // numeric, but not ASCII digits
        {u"C-1\u00BD", {"C-101", "C-102"}},      // a vulgar fraction is numeric too
        {u"C-99999999999999999999", {"C-101", "C-102"}},
        {u"C-9223372036854775807", {"C-9223372036854775807", "C-9223372036854775808"}},
    };
    for (const Case& c : cases) {
        // Two consignors without a code, so each case shows the first generated code and the step
        // to the next.
        const auto rows = table({{u"", u"A", u"t"}, {u"", u"B", u"t"}});
        const auto result = runRows(rows, {LotField::consignorCode, LotField::consignorName, LotField::title}, false,
                                    {}, q(c.next));
        QStringList codes;
        for (const Consignor& consignor : result.newConsignors)
            codes.append(consignor.code);
        EXPECT_EQ(codes, c.expected) << q(c.next).toStdString();
    }
}

// The look-ups against a plain scan of the growing pool with the platform's
// case-insensitive comparison, on rows drawn from texts that differ only in
// letter case, folding (ß, SS) and spaces.
TEST(CatalogImport, LooksUpLikeAScanOfTheGrowingPool)
{
    // Full case folding, under which "Straße" and "STRASSE" are equal although their lengths
    // differ. The lengths are passed in, so no terminator is needed, and 0 means equal.
    const auto equal = [](const QString& a, const QString& b) {
        UErrorCode status = U_ZERO_ERROR;
        return u_strCaseCompare(reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                                reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()), U_FOLD_CASE_DEFAULT,
                                &status) == 0;
    };
    const QStringList texts = {"", "C-1", "c-1", "C-2", q(u"Stra\u00DFe"), "STRASSE", "strasse x", "Ann Lee",
                               "ann lee", "ANN", "ann", "Z", "z", "C-205", "c-206", "Bob Ray"};
    // The first two codes are equal once folded, so the earlier one has to win. "STRASSE" is the
    // code of the third and, folded, the company of the fourth, so the outcome depends on codes
    // being tried before names.
    const QList<Consignor> existing = {consignor("C-1", "Ann"), consignor("c-1", "Bob Ray"),
                                       consignor("STRASSE", ""), consignor("C-2", "", q(u"Stra\u00DFe"))};
    // A fixed seed makes a failure repeatable with the same library. The distribution may draw
    // other rows elsewhere, which does no harm because the expectations are computed from the
    // rows.
    std::mt19937 random(7);
    std::uniform_int_distribution<qsizetype> pick(0, texts.size() - 1);
    QList<QStringList> rows;
    // 16 texts give 256 pairs, so 400 rows must contain repeats, which have to find what earlier
    // rows created.
    for (int i = 0; i < 400; ++i)
        rows.append({texts[pick(random)], texts[pick(random)], QStringLiteral("t")});
    const auto result = runRows(rows, {LotField::consignorCode, LotField::consignorName, LotField::title}, false,
                                existing);

    QList<Consignor> pool = existing;
    QStringList created;
    // Matches the next code C-205 that runRows passes by default.
    int generated = 205;
    const auto take = [&generated] { return QStringLiteral("C-%1").arg(generated++); };
    ASSERT_EQ(result.lots.size(), rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString code = rows[r][0];
        const QString name = rows[r][1];
        std::optional<qsizetype> found;
        // With both cells empty nothing is looked up or created, and the lot has no consignor.
        if (!code.isEmpty() || !name.isEmpty()) {
            // The whole pool is searched by code before any name is tried, so a late code match
            // beats an early name match. An empty code ends the loop at once.
            for (qsizetype i = 0; i < pool.size() && !found && !code.isEmpty(); ++i)
                if (equal(pool[i].code, code))
                    found = i;
            // The code is compared with display names only when the row has no name.
            for (qsizetype i = 0; i < pool.size() && !found; ++i)
                if (equal(pool[i].displayName(), name.isEmpty() ? code : name))
                    found = i;
            if (!found) {
                Consignor c;
                // A row with a name keeps its code as given, even one with a space. Without a
                // name, a code containing a space becomes the name and receives a generated code.
                if (!name.isEmpty()) {
                    c.name = name;
                    c.code = code.isEmpty() ? take() : code;
                } else if (code.contains(u' ')) {
                    c.name = code;
                    c.code = take();
                } else {
                    c.code = code;
                }
                // Takes the id of the result's consignor at the same place, so it must run before
                // created grows. value() gives a default consignor if the import created too few,
                // which then fails the comparison instead of reading past the end.
                c.id = result.newConsignors.value(created.size()).id;
                created.append(c.code + u'|' + c.name);
                // The size before appending is the index the new consignor is about to get.
                found = pool.size();
                pool.append(c);
            }
        }
        const std::optional<QUuid> expected = found ? std::optional<QUuid>(pool[*found].id) : std::nullopt;
        // Stops at the first difference, since from there on the two pools may have drifted apart.
        ASSERT_EQ(result.lots[r].consignorID, expected) << "row " << r + 1 << ": " << rows[r].join(u'|').toStdString();
    }
    // Ids were borrowed from the result, so codes, names and the number of new consignors still
    // have to be compared.
    EXPECT_EQ(describeConsignors(result.newConsignors), created);
}
