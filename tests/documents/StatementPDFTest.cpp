/*
 * Checks the consignor statement: its sums, its wording, its page breaks and its draft state. The
 * builders put together lot lines, payments and a house, and each statement then takes one of two
 * routes. rendered gives the text of the finished PDF for checks on wording and page count, while
 * laidOut gives the layout, from which recordPage yields exact positions, sizes and colours.
 * Amounts are worked out in the tests from hammer, charges and payments, and page breaks from
 * fixed row heights down to a bottom limit of 738.
 */
#include "QuillmarshKit/documents/StatementPDF.h"

#include "QuillmarshKit/documents/Ink.h"

#include "testsupport/documents/PdfReading.h"
#include "testsupport/documents/RecordingDevice.h"
#include "testsupport/KitTestSupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using KitTest::d;

constexpr double grid = 1.0 / 32;

// Noon keeps the printed date steady when the instant is shifted by a few hours.
Instant day(int year, int month, int dayOfMonth)
{
    return Instant::fromDateTime(QDateTime(QDate(year, month, dayOfMonth), QTime(12, 0)));
}

const PDFFormat us = PDFFormat::standard("USD", QLocale(QLocale::English, QLocale::UnitedStates));
// The summary puts the true minus sign before deductions, while negative amounts in the tables
// carry a plain hyphen, as in -$22.00. Expected strings have to use the right one of the two.
const QString minus = QStringLiteral("\u2212");

LotLine line(const QString& number, Outcome outcome, QList<Charge> charges = {})
{
    LotLine l;
    l.id = QUuid::createUuid();
    l.lotNumber = number;
    l.title = QStringLiteral("Item %1").arg(number);
    l.outcome = outcome;
    // Only a sold lot brings in money. A lot that was bought back or passed has a price in its
    // outcome but proceeds of zero, so its charges make its net negative.
    l.proceeds = outcome.isSold() ? outcome.hammer : Decimal(0);
    l.charges = std::move(charges);
    return l;
}

LotLine sold(const QString& number, const char* hammer, const char* commission, QList<Charge> fees = {})
{
    // The commission goes first and the other fees follow in the order given, which is also the
    // order a fee note is expected to show.
    QList<Charge> charges = {{ChargeKind::commission, d(commission), {}}};
    charges.append(fees);
    return line(number, Outcome::sold(d(hammer)), charges);
}

// A negative amount stands for money paid back by the consignor, and the statement shows it with a
// plus.
Payment payment(const char* amount, Payment::Method method, const QString& reference, Instant date)
{
    Payment p;
    p.amount = d(amount);
    p.method = method;
    p.reference = reference;
    p.date = date;
    return p;
}

Statement statementOf(QList<LotLine> lines, QList<Payment> payments = {})
{
    Statement s;
    s.consignor.name = "Jo Marsh";
    s.consignor.code = "C-101";
    s.sale.name = "Spring Sale";
    s.sale.date = day(2026, 3, 14);
    s.lines = std::move(lines);
    s.payments = std::move(payments);
    return s;
}

HouseProfile house()
{
    HouseProfile h;
    h.name = "Harrow & Finch";
    // The note is printed on the statement; tests that depend on exact heights use a bare profile
    // without it.
    h.statementNote = "Cheques are sent within 30 days of the sale.";
    return h;
}

// Goes all the way to PDF bytes and back, which gives text and page counts but no exact positions.
ReadBack rendered(const Statement& s, const HouseProfile& h = house())
{
    return readBack(StatementPDF::render(s, h, StatementText::english(), us, day(2026, 3, 20)));
}

// Stops at the layout, so a page can be replayed into a recorder. It takes the same inputs as
// rendered, so both describe the same statement.
LaidOutDocument laidOut(const Statement& s, const HouseProfile& h = house())
{
    return StatementPDF::layout(s, h, StatementText::english(), us, day(2026, 3, 20));
}

QString flat(QString text) { return text.replace(u'\n', u' ').replace(u'\r', u' '); }

TEST(StatementPDF, MixedStatementReadsBack)
{
    // The sold lots total 1,200 with 180 commission and 25.50 in fees, which leaves 994.50. The
    // buy-back lot costs 22 and the passed lot 10, so the net proceeds are 962.50. Taking off the
    // 475 paid leaves a balance of 487.50.
    const Statement s = statementOf(
        {sold("1", "1000", "150", {{ChargeKind::photo, d("5"), {}}, {ChargeKind::shipping, d("12.5"), {}}}),
         sold("2", "200", "30", {{ChargeKind::other, d("8"), "Frame repair"}}),
         line("3", Outcome::boughtBack(d("400")),
              {{ChargeKind::buyBack, d("20"), {}}, {ChargeKind::lotting, d("2"), {}}}),
         line("4", Outcome::passed(d("90"), true), {{ChargeKind::passed, d("10"), {}}}),
         line("5", Outcome::passed(std::nullopt, true)), line("6", Outcome::withdrawn())},
        {payment("500", Payment::Method::check, "1042", day(2026, 3, 18)),
         payment("-25", Payment::Method::cash, "", day(2026, 3, 19))});
    const ReadBack pdf = rendered(s);
    ASSERT_EQ(pdf.status, QPdfDocument::Status::Ready);
    ASSERT_EQ(pdf.pageCount, 2);
    EXPECT_EQ(pdf.title, QStringLiteral("Consignor Statement · Jo Marsh · Spring Sale"));
    EXPECT_EQ(pdf.creator, "Quillmarsh");

    // Pages are joined with a space, so the checks do not depend on which of the two pages a row
    // falls.
    const QString text = flat(pdf.pageTexts.join(u' '));
    // gross 1,200; charges 150+5+12.5+30+8+20+2+10 = 237.50; paid 475.
    for (const QString& expected : {
             // In lot 1 the fees 5 + 12.50 share one column and are itemised in a note below. The
             // buy-back fee has a column to itself, so that lot's note lists only the lotting
             // charge. A high bid is mentioned only when there is one, which is why lot 5 reads
             // just "Passed".
             QStringLiteral("Sale date Mar 14, 2026"), QStringLiteral("Statement date Mar 20, 2026"),
             QStringLiteral("Consignor no. C-101"), QStringLiteral("BALANCE DUE TO YOU"),
             QStringLiteral("$1,000.00 $150.00 $17.50 $832.50"), QStringLiteral("Photography $5.00 · Shipping $12.50"),
             QStringLiteral("Frame repair $8.00"), QStringLiteral("$1,200.00 $180.00 $25.50 $994.50"),
             QStringLiteral("— $20.00 $2.00 -$22.00"), QStringLiteral("Bought back at $400.00 · Lotting $2.00"),
             QStringLiteral("Passed (high bid $90.00, under the reserve) $10.00 -$10.00"),
             QStringLiteral("5 Item 5 Passed $0.00"), QStringLiteral("Withdrawn"),
             QStringLiteral("Gross sales (hammer) $1,200.00"), QStringLiteral("Less commission ") + minus + "$180.00",
             QStringLiteral("Less buy-back fee ") + minus + "$20.00",
             QStringLiteral("Less other charges ") + minus + "$8.00", QStringLiteral("Net proceeds $962.50"),
             QStringLiteral("Paid Mar 18, 2026 · Check 1042 ") + minus + "$500.00",
             QStringLiteral("Paid Mar 19, 2026 · Cash +$25.00"), QStringLiteral("Balance due to you $487.50"),
             QStringLiteral("Cheques are sent within 30 days"), QStringLiteral("Buyer's premium is paid by buyers"),
             QStringLiteral("Harrow & Finch · Jo Marsh · Spring Sale"), QStringLiteral("Page 1 of 2"), QStringLiteral("Page 2 of 2")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n in: " << text.toStdString();
    // Every lot has a result, so no draft wording may show. A kind of charge that does not occur
    // gets no summary row, and the refund must not come out with a minus in front of another
    // minus.
    for (const QString& absent : {QStringLiteral("DRAFT"), QStringLiteral("Awaiting a result"),
                                 QStringLiteral("Some lots have no result yet"), QStringLiteral("Less insurance"),
                                 minus + "-"})
        EXPECT_FALSE(text.contains(absent)) << absent.toStdString();
}

TEST(StatementPDF, BalanceWordingAndColour)
{
    // The net is 200 - 30 = 170, so the three payments leave 70, 0 and -80.25. The negative
    // balance is printed without a sign, because the caption and the red colour say who owes whom.
    const struct {
        const char* paid;
        QString caption;
        QString amount;
        QColor colour;
    } cases[] = {
        {"100", "Balance due to you", "$70.00", Ink::accent()},
        {"170", "Settled in full", "$0.00", Ink::accent()},
        {"250.25", "Balance you owe", "$80.25", Ink::red()},
    };
    for (const auto& c : cases) {
        const LaidOutDocument doc =
            laidOut(statementOf({sold("1", "200", "30")}, {payment(c.paid, Payment::Method::check, "", day(2026, 3, 18))}));
        const RecordedPage page = recordPage(doc.doc, 0);
        // The box shows the caption in capitals and the summary row shows it as written, so each
        // of the two can be found by its exact text.
        const auto* caption = page.find(c.caption.toUpper());
        ASSERT_TRUE(caption) << c.caption.toStdString();
        EXPECT_NEAR(caption->left(), 390, grid);
        const RecordingEngine::Text* box = nullptr;
        const RecordingEngine::Text* summary = nullptr;
        // The same amount is printed in the box and in the summary, so size and weight tell them
        // apart: 20 points in the box, bold 9 points in the summary.
        for (const auto& t : page.texts) {
            if (t.text == c.amount && t.size == 20)
                box = &t;
            if (t.text == c.amount && t.size == 9 && t.bold)
                summary = &t;
        }
        ASSERT_TRUE(box && summary) << c.amount.toStdString();
        EXPECT_EQ(box->colour, c.colour);
        EXPECT_NEAR(box->top(), caption->top() + 14, grid);
        EXPECT_NEAR(summary->right(), 570, grid);
        const auto* last = page.find(c.caption);
        ASSERT_TRUE(last);
        // The caption and the amount of the balance must stand on one line of the summary.
        EXPECT_NEAR(last->top(), summary->top(), grid);
    }
}

TEST(StatementPDF, PendingLotsMakeADraft)
{
    const Statement s = statementOf({line("1", Outcome::pending()), line("2", Outcome::pending())});
    const LaidOutDocument doc = laidOut(s);
    EXPECT_EQ(doc.watermark, QStringLiteral("DRAFT"));
    // Passing pageEnd records what is added when a page is finished as well as the page's own
    // content.
    const RecordedPage page = recordPage(doc.doc, 0, doc.pageEnd());
    const auto* note = page.find("Some lots have no result yet, so this statement is a draft.");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->colour, Ink::amber());
    EXPECT_TRUE(note->bold);
    // The table follows 18 points below the note's top.
    ASSERT_TRUE(page.find("Awaiting a result"));
    EXPECT_NEAR(page.find("Awaiting a result")->top(), note->top() + 18, grid);

    const QString text = flat(rendered(s).pageTexts.value(0));
    // Pending lots add nothing, so the sums are zero and the balance reads as settled although the
    // statement is a draft.
    for (const QString& expected : {QStringLiteral("DRAFT"), QStringLiteral("1 Item 1 No result yet"),
                                   QStringLiteral("Gross sales (hammer) $0.00"), QStringLiteral("Net proceeds $0.00"),
                                   QStringLiteral("Settled in full $0.00")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n in: " << text.toStdString();
    // A table without lots is left out together with its title.
    EXPECT_FALSE(text.contains("Sold lots"));
}

TEST(StatementPDF, DraftNoteThatWrapsKeepsItsLinesClearOfTheTable)
{
    StatementText text;
    text.draftNote = QString("This statement is a draft because lots are waiting. ").repeated(20);
    // Wrapped in bold because the note is drawn bold; regular widths would break the lines in
    // other places.
    const QStringList lines = Ink::wrap(text.draftNote, true, 528, 9);
    ASSERT_GE(lines.size(), 3);
    const LaidOutDocument doc =
        StatementPDF::layout(statementOf({line("1", Outcome::pending())}), house(), text, us, day(2026, 3, 20));
    const RecordedPage page = recordPage(doc.doc, 0);
    const auto* first = page.find(lines.first());
    ASSERT_TRUE(first);
    // A single line of note puts the table 18 below its top, and each further line adds 11.7.
    // Three lines, for example, give 18 + 23.4 = 41.4.
    EXPECT_NEAR(page.find("Awaiting a result")->top(), first->top() + 18 + 11.7 * double(lines.size() - 1), grid);
}

TEST(StatementPDF, StatementWithoutLinesShowsOnlyTheSummary)
{
    // With nothing sold, the 40 already paid turns into a balance owed by the consignor. The
    // payment has no reference, so its row ends with the method's name.
    const Statement s = statementOf({}, {payment("40", Payment::Method::bankTransfer, "", day(2026, 3, 18))});
    const QString text = flat(rendered(s).pageTexts.value(0));
    for (const QString& expected :
         {QStringLiteral("Gross sales (hammer) $0.00"), QStringLiteral("Net proceeds $0.00"),
          QStringLiteral("Paid Mar 18, 2026 · Bank transfer ") + minus + "$40.00",
          QStringLiteral("Balance you owe $40.00")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n in: " << text.toStdString();
    for (const char* absent : {"Sold lots", "Not sold", "Awaiting a result", "Hammer", "DRAFT"})
        EXPECT_FALSE(text.contains(absent)) << absent;
}

TEST(StatementPDF, PageBreaksInAndAfterTheSoldTable)
{
    // With this letterhead and consignor the sold table's title is at 197 and
    // its first row at 231; plain rows are 15 high, rows with a one-line note 24.5.
    Statement exact = statementOf({});
    // Without a code the "Consignor no." line is not printed, and the heights given above count on
    // that.
    exact.consignor.code.clear();
    for (int i = 1; i <= 30; ++i)
        exact.lines.append(i <= 24 ? sold(QString::number(i), "100", "15")
                                   : sold(QString::number(i), "100", "15", {{ChargeKind::photo, d("1"), {}}}));
    // A copy, so it keeps the consignor without a code and therefore the same start position for
    // the table.
    Statement summaryAlone = exact;
    summaryAlone.lines.clear();
    for (int i = 1; i <= 32; ++i)
        summaryAlone.lines.append(sold(QString::number(i), "100", "15"));

    // No name and no note: extra lines from the house would move the table or follow the summary
    // and upset the sums below.
    HouseProfile bare;
    {
        // 24 × 15 + 6 × 24.5 = 507: the last row ends exactly at 738, so the
        // totals row falls alone onto page 2 under a repeated column header.
        const LaidOutDocument doc = laidOut(exact, bare);
        ASSERT_EQ(doc.doc.pages().size(), 2u);
        const RecordedPage first = recordPage(doc.doc, 0);
        // Rows start at 231, and 231 + 507 = 738, so the rule under the last row lies exactly on
        // the limit. A row that touches the limit still belongs to the page.
        EXPECT_EQ(first.lines.back().line, QLineF(42, 738, 570, 738));
        EXPECT_TRUE(first.find("30"));
        const RecordedPage second = recordPage(doc.doc, 1);
        ASSERT_FALSE(second.fills.empty());
        EXPECT_EQ(second.fills[0].rect, QRectF(42, 42, 528, 16));
        // The repeated header starts at the top margin, 42, with its text 4 lower. It takes up 18
        // points, so the totals row begins at 60 and its text at 64.
        EXPECT_NEAR(second.find("Hammer")->top(), 46, grid);
        ASSERT_TRUE(second.find("$3,000.00"));
        EXPECT_TRUE(second.find("$3,000.00")->bold);
        EXPECT_NEAR(second.find("$3,000.00")->top(), 64, grid);
        // The totals row is 17 high and a gap of 12 follows, which puts the summary at 89.
        EXPECT_NEAR(second.find("Summary")->top(), 60 + 17 + 12, grid);
        // Only the column header is repeated on a continued page, not the table's title.
        EXPECT_FALSE(second.find("Sold lots"));
    }
    {
        // 32 rows end at 711 and the totals at 728; the summary needs 90 and
        // starts page 2 at its top, with no header repeated.
        const LaidOutDocument doc = laidOut(summaryAlone, bare);
        ASSERT_EQ(doc.doc.pages().size(), 2u);
        EXPECT_TRUE(recordPage(doc.doc, 0).find("$3,200.00"));
        const RecordedPage second = recordPage(doc.doc, 1);
        // The header's background is the fill to look for. No table runs on to this page, so there
        // must be none.
        EXPECT_TRUE(second.fills.empty());
        ASSERT_TRUE(second.find("Summary"));
        EXPECT_NEAR(second.find("Summary")->top(), 42, grid);
    }
}

TEST(StatementPDF, LongStatementPagesAndWatermark)
{
    // The draft run adds a note and one more table, and still has to come out at three pages.
    for (const bool draft : {false, true}) {
        Statement s = statementOf({});
        for (int i = 1; i <= 100; ++i) {
            s.lines.append(sold(QString::number(i), "100", "15"));
            s.lines.back().title = QStringLiteral("Victorian mahogany writing slope %1").arg(i);
        }
        if (draft)
            s.lines.append(line("101", Outcome::pending()));
        const ReadBack pdf = rendered(s);
        // A continued page has room for 45 rows of 15 points, from 60 down to 735, so a hundred
        // rows run well past the second page.
        ASSERT_EQ(pdf.pageCount, 3);
        for (int i = 0; i < pdf.pageCount; ++i) {
            const QString text = flat(pdf.pageTexts[i]);
            EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 3").arg(i + 1))) << text.toStdString();
            // The watermark goes on every page of a draft, while the letterhead title checked next
            // appears on the first page only.
            EXPECT_EQ(text.contains("DRAFT"), draft) << i;
            EXPECT_EQ(text.contains("Consignor Statement"), i == 0);
        }
        EXPECT_TRUE(flat(pdf.pageTexts[1]).contains("Lot Item Hammer Commission Fees Net"));
        EXPECT_FALSE(pdf.pageTexts[1].contains("Sold lots"));
        // A hundred lots at 100 with 15 commission each give 10,000, 1,500 and a net of 8,500. The
        // totals belong after the last row, on the third page.
        EXPECT_TRUE(flat(pdf.pageTexts[2]).contains("$10,000.00 $1,500.00 $0.00 $8,500.00"));
    }
}

TEST(StatementPDF, TitlesAreFittedOrCut)
{
    const QString shortTitle = "Pair of Staffordshire spaniels";
    const QString longer = "Pair of Staffordshire spaniels with gilt collars, mid 19th c."; // a little wide
    const QString longest = QString("Victorian mahogany writing slope with brass fittings ").repeated(6);
    Statement s = statementOf({sold("1", "10", "1"), sold("2", "10", "1"), sold("3", "10", "1")});
    s.lines[0].title = shortTitle;
    s.lines[1].title = longer;
    s.lines[2].title = longest;
    const RecordedPage page = recordPage(laidOut(s).doc, 0);
    ASSERT_TRUE(page.find(shortTitle));
    EXPECT_DOUBLE_EQ(page.find(shortTitle)->size, 8.5);
    // Makes sure the title really is too wide at full size; 194 is the 202 point column less 4 of
    // padding on each side. Otherwise the check for shrinking could not mean anything.
    ASSERT_GT(Ink::measure(longer, 8.5, false), 194);
    // find is given the whole title, so a title that had been cut would not match.
    ASSERT_TRUE(page.find(longer)) << "shrunk, not cut";
    EXPECT_LT(page.find(longer)->size, 8.5);
    // Where the cut falls depends on the font, so the title is recognised by its start and its
    // ellipsis.
    const auto cut = std::find_if(page.texts.begin(), page.texts.end(),
                                  [&](const auto& t) { return t.text.startsWith("Victorian") && t.text.endsWith(u'\u2026'); });
    ASSERT_NE(cut, page.texts.end());
    // The margin of 42, the lot column of 46 and the item column of 202, less 4 of padding, put
    // the right edge at 286.
    EXPECT_LE(cut->right(), 42 + 46 + 202 - 4 + grid);
}

TEST(StatementPDF, UnusualTextsAndAnEmptyConsignor)
{
    Statement s = statementOf({sold("1", "10", "1"), sold("2", "10", "1"), line("3", Outcome::withdrawn())});
    // Scripts that a font may well lack, mixed with emoji and right-to-left text. The test asks
    // only that the document still renders, not how the titles look.
    s.lines[0].title = QStringLiteral("ཀུན་མཁྱེན་ 🏺🧿 ᠮᠣᠩᠭᠣᠯ ꦗꦮ");
    s.lines[1].title = QStringLiteral("مزهرية من الخزف الأزرق ") + QString(200, u'\u0E01');
    s.lines[2].title = QString(400, u'W');
    s.consignor = Consignor{};
    s.sale.name.clear();
    HouseProfile h = house();
    h.statementNote = QStringLiteral("注意 ") + QString(3000, u'x'); // one word longer than the page is tall
    const ReadBack pdf = rendered(s, h);
    ASSERT_EQ(pdf.status, QPdfDocument::Status::Ready);
    ASSERT_GE(pdf.pageCount, 1);
    // The document title keeps both separators around the empty names. The page itself must not,
    // as the check on "Harrow & Finch · " below shows.
    EXPECT_EQ(pdf.title, QStringLiteral("Consignor Statement ·  · "));
    EXPECT_TRUE(pdf.pageTexts[0].contains("Harrow & Finch"));
    EXPECT_FALSE(pdf.pageTexts[0].contains(QStringLiteral("Harrow & Finch · ")));
    EXPECT_FALSE(pdf.pageTexts[0].contains("Consignor no."));

    // The long note is split across pages rather than run past the footer.
    const LaidOutDocument doc = laidOut(s, h);
    for (size_t i = 0; i < doc.doc.pages().size(); ++i)
        for (const auto& t : recordPage(doc.doc, i).texts)
            EXPECT_LE(t.top(), 738) << t.text.toStdString();
}

TEST(StatementPDF, LowercasedFirst)
{
    // Only a capital followed by something other than another capital is lowered, so "VAT" stays
    // an abbreviation and a lone "V" stays as it is. The last row starts with a character that
    // takes two QChars, which must come through whole.
    const struct {
        QString in, out;
    } cases[] = {{"", ""},         {"V", "V"},         {"VAT", "VAT"},   {"Commission", "commission"},
                 {"Buy-back fee", "buy-back fee"}, {"Éclairage", "éclairage"}, {"x", "x"}, {"𝐀bc", "𝐀bc"}};
    for (const auto& c : cases)
        EXPECT_EQ(StatementPDF::lowercasedFirst(c.in), c.out) << c.in.toStdString();
}

TEST(StatementPDF, FeeLines)
{
    const StatementText text;
    const struct {
        // Commission and the buy-back fee have their own columns, so a lot with only these gets no
        // note at all, not an empty one. Other charges are listed in their given order, joined by
        // a dot. An "other" charge uses its own label when it has one and the general wording when
        // it has none.
        QList<Charge> charges;
        std::optional<QString> note;
    } cases[] = {
        {{{ChargeKind::commission, d("10"), {}}, {ChargeKind::buyBack, d("4"), {}}}, std::nullopt},
        {{{ChargeKind::photo, d("5"), {}}, {ChargeKind::shipping, d("12"), {}}},
         QStringLiteral("Photography $5.00 · Shipping $12.00")},
        {{{ChargeKind::other, d("3"), "Crate"}}, QStringLiteral("Crate $3.00")},
        {{{ChargeKind::other, d("3"), {}}}, QStringLiteral("Other charges $3.00")},
    };
    for (const auto& c : cases) {
        LotLine l;
        l.charges = c.charges;
        EXPECT_EQ(Documents::feeLines(l, text, us), c.note);
    }
}

} // namespace
