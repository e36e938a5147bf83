/*
 * Checks the consignor list in both directions: writing it as CSV text, and reading rows in so
 * that only people not yet known are added. Import tests build rows with table, pass them through
 * importRows and compare the visible fields as joined text. Columns are chosen from the header
 * row, then each row is matched first by code and then by display name together with email.
 * Consignors created by earlier rows take part in the matching of later ones, so row order
 * matters.
 */
#include "QuillmarshKit/files/ConsignorCSV.h"

#include "testsupport/KitTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using KitTest::table;
using KitTest::shown;

const Instant today{760000000};

// The email comes before the company here, while describe prints the company first.
Consignor consignor(const char* code, const QString& name, const QString& email = {}, const QString& company = {})
{
    Consignor c;
    c.code = QString::fromUtf8(code);
    c.name = name;
    c.email = email;
    c.company = company;
    return c;
}

// Shows only the six fields that come from cells. Id, terms and creation date are covered by the
// test that compares a whole record.
QStringList describe(const QList<Consignor>& consignors)
{
    QStringList list;
    for (const Consignor& c : consignors)
        list.append(QStringList{c.code, c.name, c.company, c.email, c.phone, c.address}.join(u'|'));
    return list;
}

// Generated codes start at C-101 in every test that goes through here.
ConsignorCSV::Imported import(const QList<QStringList>& rows, const QList<Consignor>& existing = {})
{
    return ConsignorCSV::importRows(rows, existing, ContractTerms::standard(), QStringLiteral("C-101"), today);
}

} // namespace

TEST(ConsignorCSV, ExportsEveryConsignorOnOneLine)
{
    // The phone "+1 555" is written with a leading apostrophe, which keeps a spreadsheet from
    // treating it as a formula, while the plain number "+44" further down is left as it is.
    Consignor ann = consignor("C-101", QStringLiteral("Ann"), QStringLiteral("a@x"));
    ann.phone = QStringLiteral("+1 555");
    // Has all three kinds of line break. Each becomes a comma and a space, with \r\n counted as
    // one, so the record stays on one line and the cell then needs quotes.
    ann.address = QStringLiteral("1 Main St\r\nApt 2\nTown\rUS");
    // A name starting with an equals sign gets the apostrophe too, and so does a lone minus sign
    // as the phone. The comma in the company calls for quotes instead.
    Consignor cmd = consignor("C-102", QStringLiteral("=cmd"), {}, QStringLiteral("Smith, Jones"));
    cmd.phone = QStringLiteral("-");
    // The outer spaces are kept, and the cell is quoted to preserve them.
    Consignor bo = consignor("C-103", QStringLiteral(" Bo "));
    bo.phone = QStringLiteral("+44");
    bo.notes = QStringLiteral("not exported");

    // Commission and balance are not read from the consignor but asked of these two callbacks,
    // once the record is being written.
    const auto commission = [](const Consignor& c) { return c.code == u"C-102" ? QStringLiteral("Tiered") : QStringLiteral("25 %"); };
    const auto balance = [](const Consignor& c) {
        // 12.5 is written as 12.50 and -3.5 as -3.50, but a whole 7 stays 7. The negative balance
        // gets no apostrophe, because it is a number.
        return c.code == u"C-101" ? *Decimal::fromText("12.5") : c.code == u"C-102" ? *Decimal::fromText("-3.5") : Decimal(7);
    };
    EXPECT_EQ(ConsignorCSV::exportText({ann, cmd, bo}, commission, balance),
              QStringLiteral("Code,Name,Company,Email,Phone,Address,Commission,Balance\r\n"
                             "C-101,Ann,,a@x,'+1 555,\"1 Main St, Apt 2, Town, US\",25 %,12.50\r\n"
                             "C-102,'=cmd,\"Smith, Jones\",,'-,,Tiered,-3.50\r\n"
                             "C-103,\" Bo \",,,+44,,25 %,7\r\n"));
    // An empty list still gives the header line.
    EXPECT_EQ(ConsignorCSV::exportText({}, commission, balance),
              QStringLiteral("Code,Name,Company,Email,Phone,Address,Commission,Balance\r\n"));
}

TEST(ConsignorCSV, SelectsColumnsByHeaderWords)
{
    struct Case { QList<QStringList> rows; QString expected; };
    // When two columns fit one field the first is used, so "Mobile" wins over "Phone". First and
    // last name are joined with a space, or stand alone if the other is empty. They step in when
    // the Name cell is empty: in the sixth case the first Name column is empty, the second is
    // ignored, and "Y" comes from First. "Consignor #" is taken as the name, but "Consignor No."
    // as the code. An accented "É-MAIL" is not recognised.
    const Case cases[] = {
        {table({{u"Full Name", u"E-mail Address", u"Phone Number"}, {u"Ann", u"a@x", u"1"}}), "C-101|Ann||a@x|1|"},
        {table({{u"Consignor #", u"Consignor No.", u"Street"}, {u"Ann", u"K7", u"Elm"}}), "K7|Ann||||Elm"},
        {table({{u"Name", u"Mobile", u"Phone"}, {u"Ann", u"111", u"222"}}), "C-101|Ann|||111|"},
        {table({{u"First", u"Surname", u"Organisation"}, {u"A", u"B", u"Co"}}), "C-101|A B|Co|||"},
        {table({{u"Given", u"Family"}, {u"", u"B"}}), "C-101|B||||"},
        {table({{u"Name", u"Name", u"First"}, {u"", u"X", u"Y"}}), "C-101|Y||||"},
        {table({{u"ID", u"Contact", u"Business", u"Mail", u"Telephone", u"Mailing-Address"},
                {u"7", u"Ann", u"Co", u"a@x", u"9", u"Elm"}}),
         "7|Ann|Co|a@x|9|Elm"},
        {table({{u"NAME (2)", u"\u00C9-MAIL"}, {u"Ann", u"a@x"}}), "C-101|Ann||||"},
    };
    for (const Case& c : cases) {
        const auto result = import(c.rows);
        EXPECT_EQ(describe(result.newConsignors), QStringList{c.expected}) << c.rows.front().join(u'|').toStdString();
    }
}

TEST(ConsignorCSV, AddsOnlyThoseNotYetPresent)
{
    // One with an email, one without, two whose names recur below with other emails, and one known
    // by its company only.
    const QList<Consignor> existing = {
        consignor("c-7", QStringLiteral("Zed"), QStringLiteral("z@x")),
        consignor("N-1", QStringLiteral("N")),
        consignor("N-2", QStringLiteral("M"), QStringLiteral("m@x")),
        consignor("S-1", {}, {}, QStringLiteral("STRAUSS AG")),
    };
    // Rows may be shorter than the header, and the cells they lack count as empty. A name matches
    // only if the email agrees as well, where two empty emails agree.
    const auto rows = table({
        {u"Code", u"Name", u"First", u"Last", u"Company", u"Email"},
        {u"C-7", u"Whoever"},                              // code, any name: matched
        {u"", u"n"},                                       // display name, both emails empty: matched
        {u"", u"M"},                                       // the existing M has an email: new
        {u"", u"m", u"", u"", u"", u"M@X"},                // name and email in other letter case: matched
        {u"", u"", u"", u"", u"Strau\u00DF AG"},           // the company, full case folding: matched
        {u"", u"", u"A", u"B"},                            // first and last name: new
        {u"", u"a b"},                                     // found again: matched
        {u"", u"", u"", u"", u"Solo Co", u"s@x"},          // a company alone: new
        {u"", u"", u"", u"", u"", u"e@x"},                 // neither name nor company: skipped
        {u"K-9", u"Kay", u"", u"", u"", u"k@x"},           // its own code: new
        {u"k-9", u"Other"},                                // that code again: matched
        {u"\t", u" Ann\n "},                               // only spaces and tabs trimmed: new
        {u"", u"Ann"},                                     // so this is no match: new
        {u"", u"\tZed "},                                  // the existing Zed has an email: new
    });
    const auto result = import(rows, existing);
    // Of the 14 data rows 6 match, 7 are new, and the one with an email alone counts as neither.
    EXPECT_EQ(result.matched, 6);
    // Kay brings her own code and uses up no number, so C-104 follows C-103. The line break after
    // the first Ann is kept, which is why the second Ann is a different person.
    const QStringList expected = {
        "C-101|M||||", "C-102|A B||||", "C-103||Solo Co|s@x||", "K-9|Kay||k@x||",
        "C-104|Ann\n||||", "C-105|Ann||||", "C-106|Zed||||",
    };
    EXPECT_EQ(describe(result.newConsignors), expected) << shown(describe(result.newConsignors));
}

TEST(ConsignorCSV, ImportsNothingWithoutNamesOrData)
{
    const QList<Consignor> existing = {consignor("C-1", QStringLiteral("Ann"))};
    // A default result: no new consignors and no matches.
    const ConsignorCSV::Imported nothing;
    EXPECT_EQ(import({}, existing), nothing);
    EXPECT_EQ(import(table({{u"Name", u"Email"}}), existing), nothing);
    EXPECT_EQ(import(table({{u"Phone", u"Email"}, {u"1", u"a@x"}, {u"2", u"b@x"}}), existing), nothing);
    // The code belongs to an existing consignor, yet the row has neither name nor company and is
    // not even counted as matched.
    EXPECT_EQ(import(table({{u"Code", u"Email"}, {u"C-1", u""}}), existing), nothing);
}

TEST(ConsignorCSV, CreatesCompleteConsignors)
{
    ContractTerms terms = ContractTerms::standard();
    // Differs from the standard terms, so the test can tell that the terms passed in are the ones
    // stored.
    terms.notes = QStringLiteral("house terms");
    // There is no import for notes, so that cell must not show up. The line break in the address
    // is kept as it is, unlike on export.
    const auto rows = table({{u"Name", u"Company", u"Email", u"Phone", u"Address", u"Notes"},
                             {u"Ann", u"Co", u"a@x", u"555", u"Elm\r\nTown", u"ignored"}});
    // Only the number of the next code is used, so C-0042 gives C-42 without the zeros.
    const auto result = ConsignorCSV::importRows(rows, {}, terms, QStringLiteral("C-0042"), today);
    ASSERT_EQ(result.newConsignors.size(), 1);
    Consignor expected;
    // Generated by the import, so it can only be copied from the result.
    expected.id = result.newConsignors[0].id;
    expected.code = QStringLiteral("C-42");
    expected.name = QStringLiteral("Ann");
    expected.company = QStringLiteral("Co");
    expected.email = QStringLiteral("a@x");
    expected.phone = QStringLiteral("555");
    expected.address = QStringLiteral("Elm\r\nTown");
    expected.terms = terms;
    expected.created = today;
    EXPECT_EQ(result.newConsignors[0], expected);
    EXPECT_EQ(result.matched, 0);
}
