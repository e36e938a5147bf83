/*
 * Checks how text is measured, fitted, wrapped and drawn, using a slow reference and values worked
 * out by hand. The reference, plainFit, tries sizes and cut points one at a time, and Ink::fit has
 * to return the same text and size for short, long and mixed-script input. Widths are mostly taken
 * from Ink::measure instead of being written as fixed numbers, so such checks do not depend on one
 * font's metrics. The drawing tests pass a lambda to recordDrawing and then read back the
 * position, size, weight and colour of what was painted.
 */
#include "QuillmarshKit/documents/Ink.h"

#include "testsupport/documents/RecordingDevice.h"

#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

const QString ellipsis = QStringLiteral("\u2026");
// Text positions are kept in 1/64 point steps.
constexpr double grid = 1.0 / 32;

// The fit rule done the slow, obvious way: shrink, then drop one character at
// a time from the end.
Ink::Fitted plainFit(const QString& text, double width, double size, bool bold)
{
    double s = size;
    // The size falls in half points until the text fits or 70% of the start size is reached or
    // passed. From 7.5 the limit is 52.5: 5.5 gives 55 and shrinks once more, 5.0 gives 50 and
    // stops. The result can thus lie a little under 70%. Multiplying both sides keeps these
    // half-point values exact, which 0.7 * size would not.
    while (10 * s > 7 * size && Ink::measure(text, s, bold) > width)
        s -= 0.5;
    // The loop also ends when the smallest size is reached, so the width has to be measured again
    // to tell a fit from a cut.
    if (Ink::measure(text, s, bold) <= width)
        return {text, s};
    QString cut = text;
    // Counts user-visible characters, not QChars: an e followed by U+0301 is one. toNextBoundary
    // returns -1 at the end, which stops the loop, and an empty text counts 0.
    auto graphemes = [](const QString& t) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, t);
        int count = 0;
        while (finder.toNextBoundary() > 0)
            ++count;
        return count;
    };
    // The ellipsis is measured together with the text because it takes up width too. One character
    // is kept however narrow the box is, so the result may still be wider than the width asked
    // for.
    while (graphemes(cut) > 1 && Ink::measure(cut + ellipsis, s, bold) > width) {
        // The finder is bound to the text it was built from, so each shortened text needs a new
        // one. Stepping back from the end finds the start of the last grapheme, and truncating
        // there removes a letter with its marks, or a joined emoji, as a whole.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, cut);
        finder.toEnd();
        cut.truncate(finder.toPreviousBoundary());
    }
    return {cut + ellipsis, s};
}

TEST(Ink, PaletteIsOpaqueAndExact)
{
    const struct {
        // Held by reference so that the address taken below is that of the object the accessor
        // returned, not of a copy.
        const QColor& colour;
        QRgb rgb;
    } cases[] = {
        {Ink::ink(), qRgb(26, 26, 26)},     {Ink::secondary(), qRgb(95, 99, 104)},
        {Ink::rule(), qRgb(208, 212, 217)}, {Ink::fill(), qRgb(243, 244, 246)},
        {Ink::accent(), qRgb(31, 95, 139)}, {Ink::amber(), qRgb(164, 92, 0)},
        {Ink::red(), qRgb(198, 40, 40)},
    };
    for (const auto& c : cases) {
        // qRgb sets alpha to 255 and rgba() includes alpha, so a translucent colour would fail
        // here even with the right red, green and blue.
        EXPECT_EQ(c.colour.rgba(), c.rgb);
        // Only the first row has the ink value. There a second call must give the same address,
        // and in the other rows a different one.
        EXPECT_EQ(&c.colour == &Ink::ink(), c.rgb == qRgb(26, 26, 26)) << "each colour is made once";
    }
}

TEST(Ink, FontKeepsLigaturesOutOfTheTextLayer)
{
    const QFont font = Ink::font(9, true);
    // Ligatures are formed while text is shaped. With them the PDF could hold one glyph for "fi",
    // and a search for the two letters could miss it.
    EXPECT_TRUE(font.styleStrategy() & QFont::PreferNoShaping);
    EXPECT_TRUE(font.bold());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9);
    EXPECT_FALSE(font.family().isEmpty());
    EXPECT_GT(Ink::measure("Hammer", 9, true), Ink::measure("Hammer", 9, false));
    EXPECT_DOUBLE_EQ(Ink::measure("", 9, false), 0);
}

TEST(Ink, FitShrinksThenCuts)
{
    // Far too wide for 50 points at every size tried, so the fit must both shrink fully and cut.
    const QString wide(200, u'W');
    const QString word = QStringLiteral("Consignment");
    // "Consignment" gets exactly its own width at 8 points, so one step down from 8.5 is enough
    // and an equal width counts as fitting. The W rows reach the lowest size, 5.0 from 7.5 and 7.0
    // from 10. A single W in 3 points keeps its letter and still gains the ellipsis, while an
    // empty text fits a width of 0 untouched.
    const struct {
        QString text;
        double width, size;
        QString expectedText; // empty: a cut text ending in "…"
        double expectedSize;
    } cases[] = {
        {"Lot", 100, 8.5, "Lot", 8.5},
        {word, Ink::measure(word, 8, false), 8.5, word, 8.0},
        {wide, 50, 7.5, {}, 5.0},
        {wide, 50, 10, {}, 7.0},
        {"W", 3, 10, QStringLiteral("W\u2026"), 7.0},
        {"", 0, 8.5, "", 8.5},
    };
    for (const auto& c : cases) {
        const Ink::Fitted fitted = Ink::fit(c.text, c.width, c.size, false);
        EXPECT_DOUBLE_EQ(fitted.size, c.expectedSize) << c.text.toStdString();
        // A null string marks the rows whose cut depends on the font. The empty text in the last
        // row is not null, so it is still compared exactly.
        if (!c.expectedText.isNull()) {
            EXPECT_EQ(fitted.text, c.expectedText);
        } else {
            EXPECT_TRUE(fitted.text.endsWith(ellipsis));
            EXPECT_LE(Ink::measure(fitted.text, fitted.size, false), c.width);
            // Proves that the cut is not too early: with the ellipsis taken off, one more W and
            // the ellipsis put back, the text must overflow.
            EXPECT_GT(Ink::measure(fitted.text.chopped(1) + u'W' + ellipsis, fitted.size, false), c.width);
        }
    }
}

TEST(Ink, FitCutsExactlyWhereTheCharacterByCharacterSearchDoes)
{
    // Combining marks, right-to-left scripts, joined emoji and flags are texts where a character
    // can span several QChars or where width does not simply add up, so a cut by code unit or by
    // summed widths would differ from plainFit. From 8.5 points the size can fall to 5.5, since 10
    // * 6 is still above 59.5.
    const QString texts[] = {
        QStringLiteral("Victorian mahogany writing desk with brass fittings"),
        QStringLiteral("Ölgemälde, Öl auf Leinwand, signiert und datiert"),
        QStringLiteral("Cafe\u0301 cre\u0300me bru\u0302le\u0301e tin, decomposed"),
        QStringLiteral("لوحة زيتية على قماش موقعة ومؤرخة"),
        QStringLiteral("ציור שמן על בד חתום"),
        QStringLiteral("日本の古い掛け軸と木箱、江戸時代"),
        QStringLiteral("Vase 👩‍👩‍👧 🇺🇸🇬🇧 with flags and a family"),
        QStringLiteral("AVAVAV To Wa iiiiiiiii WWWWWWW fi fl ffi"),
    };
    for (const QString& text : texts)
        for (double width : {5.0, 20.0, 37.5, 61.0, 120.0})
            for (bool bold : {false, true})
                EXPECT_EQ(Ink::fit(text, width, 8.5, bold), plainFit(text, width, 8.5, bold))
                    << text.toStdString() << " in " << width << (bold ? " bold" : "");
}

// Long texts are measured a part at a time where that settles it; the cut
// and the size stay those of the plain rule.
TEST(Ink, FitsLongTextsAsThePlainRuleDoes)
{
    // The run of narrow letters followed by wide ones defeats any guess of the full width from the
    // first part. The others put emoji or Hebrew before a long plain tail.
    const QString texts[] = {
        QStringLiteral("Victorian mahogany writing slope with brass fittings, a fitted interior and a later "
                       "leather surface; the lid inlaid with a cartouche, on bracket feet, 19th century"),
        QString(150, u'i') + QString(150, u'W'),
        QStringLiteral("Vase 👩‍👩‍👧 🇺🇸🇬🇧 ") + QString(90, u'x'),
        QStringLiteral("ציור שמן על בד חתום ומתוארך, ") + QString(60, u'a'),
    };
    for (const QString& text : texts)
        for (double width : {20.0, 140.0, 400.0, 2000.0})
            for (bool bold : {false, true})
                EXPECT_EQ(Ink::fit(text, width, 10, bold), plainFit(text, width, 10, bold))
                    << text.toStdString() << " in " << width << (bold ? " bold" : "");
}

// Text that need not widen with each character (shaping, marks, right to
// left) is cut by bisection; the cut is the one the search from the end finds.
TEST(Ink, BisectedCutsOfLongTextsAreThoseOfTheSearchFromTheEnd)
{
    // Repeats the words past the wanted length and trims to exactly that many QChars. The emoji
    // string is 16 units long, so 300 / 16 + 1 = 19 repeats give 304, and trimming to 300 drops
    // the last flag.
    const auto longText = [](const QString& words, int length) { return words.repeated(length / words.size() + 1).left(length); };
    const QString texts[] = {
        longText(QStringLiteral("لوحة زيتية على قماش موقعة ومؤرخة، في إطار مذهب; "), 400),
        longText(QStringLiteral("ציור שמן על בד חתום ומתוארך, "), 300),
        longText(QStringLiteral("\U0001F3FA\U0001F338\U0001F469\u200D\U0001F469\u200D\U0001F467\U0001F1EC\U0001F1E7"), 300),
        longText(QStringLiteral("Cafe\u0301 cre\u0300me bru\u0302le\u0301e, a\u0308\u0301 "), 300),
        longText(QStringLiteral("हिन्दी में लिखा गया शीर्षक, "), 300),
        longText(QStringLiteral("日本の古い掛け軸と木箱、江戸時代 "), 200),
        longText(QStringLiteral("Vase \U0001F3FA لوحة زيتية Öl \u05E9\u05DE\u05DF e\u0301 "), 300),
    };
    // The reference measures again for each character it drops, so these texts stay at a few
    // hundred units.
    for (const QString& text : texts)
        for (double width : {12.0, 61.0, 194.0})
            for (bool bold : {false, true})
                EXPECT_EQ(Ink::fit(text, width, 8.5, bold), plainFit(text, width, 8.5, bold))
                    << text.left(20).toStdString() << " in " << width << (bold ? " bold" : "");
}

TEST(Ink, WrapKeepsParagraphsAndEmptyLines)
{
    // At 500 points none of these lines needs wrapping, so only the paragraph rules show. An empty
    // text gives no line at all, but a lone line break gives one empty line. A break at the end
    // adds nothing further, and \r\n counts as a single break.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"First paragraph\n\nSecond", {"First paragraph", "", "Second"}},
        {"one\r\ntwo\n", {"one", "two"}},
        {"\n", {""}},
        {"  padded  ", {"padded"}},
        {" \u0301marked", {" \u0301marked"}}, // a space carrying a mark is no white space
        {"a\rb\u2028c", {"a", "b", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ink::wrap(c.text, false, 500, 7.5), c.lines) << c.text.toStdString();
}

TEST(Ink, WrapBreaksLongWordsAndNarrowWidths)
{
    const struct {
        QString text;
        double width;
    } cases[] = {
        {"Supercalifragilisticexpialidocious", 40},
        {"A pair of Staffordshire spaniels, one with a chipped ear", 60},
        {"Wide WWWWWWWWWW", 3},
        {"日本の古い掛け軸", 12},
    };
    for (const auto& c : cases) {
        // Widths under 10 points are treated as 10, so the row with width 3 is held to 10. The
        // last check of this test confirms it by comparing the two results.
        const double breakWidth = std::max(10.0, c.width);
        const QStringList lines = Ink::wrap(c.text, false, c.width, 7.5);
        ASSERT_GT(lines.size(), 1) << c.text.toStdString();
        QString joined;
        for (const QString& line : lines) {
            EXPECT_FALSE(line.isEmpty());
            // A line of one character cannot be broken further and may be wider than the limit.
            if (line.size() > 1) {
                EXPECT_LE(Ink::measure(line, 7.5, false), breakWidth + 0.01) << line.toStdString();
            }
            joined += line;
        }
        // Breaking at a space drops it, so both sides are compared without spaces; any other
        // character lost, doubled or moved still shows. The copy is needed because remove changes
        // the string in place.
        EXPECT_EQ(joined.remove(u' '), QString(c.text).remove(u' '));
    }
    EXPECT_EQ(Ink::wrap("Wide WWWWWWWWWW", false, 3, 7.5), Ink::wrap("Wide WWWWWWWWWW", false, 10, 7.5));
}

TEST(Ink, DrawTextPlacesTheLineInItsBox)
{
    const double x = 100, y = 200, width = 150;
    const struct {
        Ink::Align align;
        double left; // -1: centred
    } cases[] = {{Ink::Align::left, x}, {Ink::Align::right, -1}, {Ink::Align::center, -1}};
    for (const auto& c : cases) {
        const RecordedPage page = recordDrawing([&](QPainter& p) {
            Ink::drawText(p, "Net proceeds", x, y, width, 10, true, Ink::accent(), c.align);
        });
        ASSERT_EQ(page.texts.size(), 1u);
        const auto& t = page.texts[0];
        EXPECT_EQ(t.text, "Net proceeds");
        EXPECT_DOUBLE_EQ(t.size, 10);
        EXPECT_TRUE(t.bold);
        EXPECT_EQ(t.colour, Ink::accent());
        // The y passed in is the top of the line of text, not its baseline.
        EXPECT_NEAR(t.top(), y, grid);
        if (c.align == Ink::Align::left) {
            EXPECT_NEAR(t.left(), x, grid);
        } else if (c.align == Ink::Align::right) {
            EXPECT_NEAR(t.right(), x + width, grid);
        } else {
            // Centred text leaves the same gap on both sides of the box.
            EXPECT_NEAR(t.left() - x, x + width - t.right(), grid);
        }
    }

    const RecordedPage nothing = recordDrawing([](QPainter& p) {
        // An empty text paints nothing, and neither does a box only 4 points wide. This differs
        // from Ink::fit, which keeps at least one character of a non-empty text.
        Ink::drawText(p, "", 0, 0, 100, 10, false, Ink::ink(), Ink::Align::left);
        Ink::drawText(p, "Lot", 0, 0, 4, 10, false, Ink::ink(), Ink::Align::left);
    });
    EXPECT_TRUE(nothing.texts.empty());
}

TEST(Ink, WatermarkIsLargeRotatedAndNeverShrunk)
{
    const RecordedPage page = recordDrawing([](QPainter& p) { Ink::drawWatermark(p, "DRAFT", 612, 792); });
    ASSERT_EQ(page.texts.size(), 1u);
    const auto& t = page.texts[0];
    // One seventh of the page width, about 87.43 points here, whatever the length of the word.
    const double size = 612.0 / 7;
    EXPECT_EQ(t.text, "DRAFT");
    EXPECT_DOUBLE_EQ(t.size, size);
    EXPECT_TRUE(t.bold);
    // rgb() leaves alpha out, so the hue is compared here and the transparency on its own below.
    // Alpha kept in 255ths would read 33/255 = 0.1294, which is within the tolerance.
    EXPECT_EQ(t.colour.rgb(), Ink::red().rgb());
    EXPECT_NEAR(t.colour.alphaF(), 0.13, 0.002);
    // In the rotated frame: half the word left of the centre, top 43.71 above it.
    EXPECT_NEAR(t.left(), -Ink::measure("DRAFT", size, true) / 2, grid);
    EXPECT_NEAR(t.top(), -size / 2, grid);
    // The origin of the text's own frame must land in the middle of the 612 by 792 page, so the
    // word turns about the page centre.
    const QPointF centre = t.transform.map(QPointF(0, 0));
    EXPECT_NEAR(centre.x(), 306, 1e-9);
    EXPECT_NEAR(centre.y(), 396, 1e-9);
    // Subtracting the centre leaves only the direction of the baseline. Since y grows downwards,
    // the negative angle, about 25.7 degrees, means that the word rises to the right.
    const QPointF along = t.transform.map(QPointF(1, 0)) - centre;
    EXPECT_NEAR(std::atan2(along.y(), along.x()), -std::numbers::pi / 7, 1e-9);
}

} // namespace
