/*
 * Checks the decisions behind the update bar as plain functions: values go in, a route, window id,
 * button list, badge label or text comes out, and no window is created. Apart from placement, the
 * tests are table-driven: a slot ending in _data fills the columns, and Qt Test runs its partner
 * once per row, where QFETCH reads that row by column name. Expected results are written out as
 * literals, except for script removal, which is compared with a regular expression run on the same
 * input. The tests share no state, so rows can be added or reordered freely.
 */
#include "updatebanner/UpdateBannerLogic.h"

#include "selfupdate/ReleaseNotes.h"

#include <QtTest>

#include <cmath>

// Test columns hold their values through Qt's meta-type system, so the types used in addColumn and
// QFETCH are declared to it here. The macro has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(UpdateBannerRoute)
Q_DECLARE_METATYPE(UpdateBannerStage)
Q_DECLARE_METATYPE(UpdateWindowCandidate)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// A window that may carry the bar; each row changes one thing.
UpdateWindowCandidate eligible(int id = 1)
{
    // The flags left unset here, such as isSheet, isPanel, isMiniaturized and isMain, must start
    // out false in the type itself. The "ordinary" row and the choice rows depend on that.
    UpdateWindowCandidate window;
    window.id = id;
    window.isVisible = true;
    window.canBecomeMain = true;
    window.isNormalLevel = true;
    window.hasTitleBar = true;
    window.width = 800;
    window.height = 600;
    return window;
}

// Hands a fresh eligible window to the change by reference and returns the result, so a row
// differs from the passing case only in what its lambda sets.
template <typename Change>
UpdateWindowCandidate eligibleWith(Change change)
{
    UpdateWindowCandidate window = eligible();
    change(window);
    return window;
}

} // namespace

class BannerLogicTest : public QObject
{
    Q_OBJECT

private slots:
    void route_data();
    void route();
    void placement();
    void eligibility_data();
    void eligibility();
    void choice_data();
    void choice();
    void actions_data();
    void actions();
    void badgeLabel_data();
    void badgeLabel();
    void clearBadge_data();
    void clearBadge();
    void releaseNotesText_data();
    void releaseNotesText();
    void scriptsGoAsThePatternSays_data();
    void scriptsGoAsThePatternSays();
    void decodeEntities_data();
    void decodeEntities();
};

void BannerLogicTest::route_data()
{
    QTest::addColumn<bool>("userInitiated");
    QTest::addColumn<bool>("critical");
    QTest::addColumn<bool>("informationOnly");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hasWindow");
    QTest::addColumn<UpdateBannerRoute>("route");

    // The one combination that leads to the banner. The rows after it flip a single flag each, and
    // that alone must send the update to the standard route.
    QTest::newRow("background, normal") << false << false << false << true << true << UpdateBannerRoute::banner;
    QTest::newRow("user's check") << true << false << false << true << true << UpdateBannerRoute::standard;
    QTest::newRow("critical") << false << true << false << true << true << UpdateBannerRoute::standard;
    QTest::newRow("information only") << false << false << true << true << true << UpdateBannerRoute::standard;
    QTest::newRow("banner off") << false << false << false << false << true << UpdateBannerRoute::standard;
    QTest::newRow("no window") << false << false << false << true << false << UpdateBannerRoute::standard;
}

void BannerLogicTest::route()
{
    QFETCH(bool, userInitiated);
    QFETCH(bool, critical);
    QFETCH(bool, informationOnly);
    QFETCH(bool, enabled);
    QFETCH(bool, hasWindow);
    QFETCH(UpdateBannerRoute, route);
    QCOMPARE(UpdateBannerLogic::route(userInitiated, critical, informationOnly, enabled, hasWindow), route);
}

void BannerLogicTest::placement()
{
    QCOMPARE(UpdateBannerLogic::placement(true), UpdateBannerPlacement::titlebarAccessory);
    QCOMPARE(UpdateBannerLogic::placement(false), UpdateBannerPlacement::overlay);
}

void BannerLogicTest::eligibility_data()
{
    QTest::addColumn<UpdateWindowCandidate>("window");
    QTest::addColumn<bool>("eligible");

    using W = UpdateWindowCandidate&;
    QTest::newRow("ordinary") << eligible() << true;
    // Both limits are inclusive, so 360 by 160 passes. The next two rows go just below one limit
    // while the other dimension stays ample.
    QTest::newRow("exactly 360 by 160") << eligibleWith([](W w) { w.width = 360; w.height = 160; }) << true;
    QTest::newRow("359.5 wide") << eligibleWith([](W w) { w.width = 359.5; }) << false;
    QTest::newRow("159 high") << eligibleWith([](W w) { w.height = 159; }) << false;
    // Every ordered comparison with NaN is false. A check that rejects on "width < 360" would let
    // this window through, while one that demands "width >= 360" turns it down.
    QTest::newRow("width not a number") << eligibleWith([](W w) { w.width = std::nan(""); }) << false;
    QTest::newRow("hidden") << eligibleWith([](W w) { w.isVisible = false; }) << false;
    QTest::newRow("miniaturized") << eligibleWith([](W w) { w.isMiniaturized = true; }) << false;
    QTest::newRow("sheet") << eligibleWith([](W w) { w.isSheet = true; }) << false;
    QTest::newRow("panel") << eligibleWith([](W w) { w.isPanel = true; }) << false;
    QTest::newRow("floating") << eligibleWith([](W w) { w.isNormalLevel = false; }) << false;
    QTest::newRow("updater's own") << eligibleWith([](W w) { w.isUpdaterWindow = true; }) << false;
    // A window needs one of the two: being main already or being able to become main. This row has
    // neither, and the next shows that isMain makes up for canBecomeMain being false.
    QTest::newRow("neither main nor able to be")
        << eligibleWith([](W w) { w.canBecomeMain = false; }) << false;
    QTest::newRow("main that cannot become main")
        << eligibleWith([](W w) { w.canBecomeMain = false; w.isMain = true; }) << true;
    // Neither a title bar nor key status is a condition for carrying the bar. Key status only
    // matters later, when chooseWindow ranks the eligible windows.
    QTest::newRow("no title bar, not key") << eligibleWith([](W w) { w.hasTitleBar = false; w.isKey = false; }) << true;
}

void BannerLogicTest::eligibility()
{
    QFETCH(UpdateWindowCandidate, window);
    QFETCH(bool, eligible);
    QCOMPARE(UpdateBannerLogic::isEligible(window), eligible);
}

void BannerLogicTest::choice_data()
{
    QTest::addColumn<QList<UpdateWindowCandidate>>("windows");
    QTest::addColumn<std::optional<int>>("chosen");

    // Window 1 is main, window 2 is key and window 3 is neither. The lists run from front to back,
    // so position decides only when no eligible window is key or main.
    UpdateWindowCandidate a = eligible(1);
    a.isMain = true;
    UpdateWindowCandidate b = eligible(2);
    b.isKey = true;
    const UpdateWindowCandidate c = eligible(3);
    QTest::newRow("key over main") << QList{a, b, c} << std::optional<int>(2);
    // The plain window 3 lies in front, yet main window 1 wins, which shows that rank is looked at
    // before order.
    QTest::newRow("main over frontmost") << QList{c, a} << std::optional<int>(1);
    QTest::newRow("frontmost") << QList{eligible(1), eligible(3)} << std::optional<int>(1);
    // Still key, but 100 wide and so under the 360 limit. Eligibility has to be tested before
    // rank, or this window would win both rows that use it.
    UpdateWindowCandidate smallKey = b;
    smallKey.width = 100;
    UpdateWindowCandidate hidden = a;
    hidden.isVisible = false;
    QTest::newRow("only ineligible, one of them key") << QList{smallKey, hidden} << std::optional<int>();
    QTest::newRow("an ineligible key window is passed over") << QList{smallKey, c} << std::optional<int>(3);
    // An empty list gives an empty optional, the same answer as a list with no eligible window.
    QTest::newRow("none") << QList<UpdateWindowCandidate>() << std::optional<int>();
}

void BannerLogicTest::choice()
{
    QFETCH(QList<UpdateWindowCandidate>, windows);
    QFETCH(std::optional<int>, chosen);
    QCOMPARE(UpdateBannerLogic::chooseWindow(windows), chosen);
}

void BannerLogicTest::actions_data()
{
    using A = UpdateBannerAction;
    QTest::addColumn<UpdateBannerStage>("stage");
    QTest::addColumn<bool>("hasNotes");
    QTest::addColumn<QList<UpdateBannerAction>>("actions");

    // Order is part of the contract, since QCOMPARE on lists compares position by position. What's
    // New comes first and only with notes, and install comes last.
    QTest::newRow("not downloaded, notes") << UpdateBannerStage::notDownloaded << true << QList{A::whatsNew, A::skip, A::later, A::install};
    QTest::newRow("downloaded, notes") << UpdateBannerStage::downloaded << true << QList{A::whatsNew, A::skip, A::later, A::install};
    QTest::newRow("not downloaded") << UpdateBannerStage::notDownloaded << false << QList{A::skip, A::later, A::install};
    QTest::newRow("downloaded") << UpdateBannerStage::downloaded << false << QList{A::skip, A::later, A::install};
    // Once the stage is installing, skip is no longer offered, while later and install stay.
    QTest::newRow("installing, notes") << UpdateBannerStage::installing << true << QList{A::whatsNew, A::later, A::install};
    QTest::newRow("installing") << UpdateBannerStage::installing << false << QList{A::later, A::install};
}

void BannerLogicTest::actions()
{
    QFETCH(UpdateBannerStage, stage);
    QFETCH(bool, hasNotes);
    QFETCH(QList<UpdateBannerAction>, actions);
    QCOMPARE(UpdateBannerLogic::actions(stage, hasNotes), actions);
}

void BannerLogicTest::badgeLabel_data()
{
    QTest::addColumn<std::optional<QString>>("current");
    QTest::addColumn<std::optional<QString>>("label");
    QTest::newRow("no badge") << std::optional<QString>() << std::optional<QString>("1");
    // A badge that is present but empty counts as free, just like no badge at all.
    QTest::newRow("empty") << std::optional<QString>("") << std::optional<QString>("1");
    QTest::newRow("already 1") << std::optional<QString>("1") << std::optional<QString>("1");
    // An empty optional as the label means the badge is to be left as it stands.
    QTest::newRow("someone else's 3") << std::optional<QString>("3") << std::optional<QString>();
}

void BannerLogicTest::badgeLabel()
{
    QFETCH(std::optional<QString>, current);
    QFETCH(std::optional<QString>, label);
    QCOMPARE(UpdateBannerLogic::badgeLabel(current, "1"), label);
}

void BannerLogicTest::clearBadge_data()
{
    QTest::addColumn<std::optional<QString>>("current");
    QTest::addColumn<bool>("ours");
    QTest::addColumn<bool>("clear");
    QTest::newRow("ours, 1") << std::optional<QString>("1") << true << true;
    // Owning the badge is not enough to clear it: the label must still be the "1" that was put
    // there. The next row is the reverse, a matching label that is not ours.
    QTest::newRow("ours, changed to 3") << std::optional<QString>("3") << true << false;
    QTest::newRow("not ours, 1") << std::optional<QString>("1") << false << false;
    QTest::newRow("ours, gone") << std::optional<QString>() << true << false;
}

void BannerLogicTest::clearBadge()
{
    QFETCH(std::optional<QString>, current);
    QFETCH(bool, ours);
    QFETCH(bool, clear);
    QCOMPARE(UpdateBannerLogic::shouldClearBadge(current, "1", ours), clear);
}

void BannerLogicTest::releaseNotesText_data()
{
    QTest::addColumn<std::optional<QString>>("description");
    QTest::addColumn<std::optional<QString>>("format");
    QTest::addColumn<QString>("text");

    // Rows that pass none as the format still expect tags to be stripped, so a missing format is
    // treated as HTML.
    const std::optional<QString> none;
    const std::optional<QString> html("html");
    QTest::newRow("absent") << none << none << "";
    QTest::newRow("empty") << std::optional<QString>("") << html << "";
    // Plain text keeps its tags and entities as written and loses only the white space at both
    // ends.
    QTest::newRow("plain, trimmed only")
        << std::optional<QString>("\n  Fixed <b>bold</b> &amp; more  \n") << std::optional<QString>("plain")
        << "Fixed <b>bold</b> &amp; more";
    QTest::newRow("HTML in capitals") << std::optional<QString>("<p>A</p>") << std::optional<QString>("HTML") << "A";
    QTest::newRow("list") << std::optional<QString>("<ul><li>One</li><li>Two &amp; three</li></ul>") << html
                          << "\u2022 One\n\u2022 Two & three";
    QTest::newRow("two paragraphs") << std::optional<QString>("<p>A</p><p>B</p>") << none << "A\nB";
    QTest::newRow("script, then text") << std::optional<QString>("<script>\nalert(1)\n</script>Hi") << none << "Hi";
    // The closing P is missing on purpose: stripping works tag by tag and does not need balanced
    // markup.
    QTest::newRow("style in capitals") << std::optional<QString>("<STYLE>p{}</STYLE><P>Hi") << none << "Hi";
    QTest::newRow("CDATA kept") << std::optional<QString>("<![CDATA[<p>in</p>]]>") << none << "in";
    QTest::newRow("line breaks") << std::optional<QString>("a<br>b<BR/>c<br />d") << none << "a\nb\nc\nd";
    // Tags must be stripped before entities are decoded. The other way round, &lt;b&gt; would
    // first become a tag and then vanish.
    QTest::newRow("escaped tag stays visible") << std::optional<QString>("&lt;b&gt;bold&lt;/b&gt;") << none << "<b>bold</b>";
    // Decoding in turn comes before runs of spaces are collapsed, so two references end up as a
    // single space.
    QTest::newRow("two nbsp references") << std::optional<QString>("Two&nbsp;&nbsp;words") << none << "Two words";
    QTest::newRow("runs of spaces and no-break spaces")
        << std::optional<QString>("a \t\u00A0 b") << none << "a b";
    // The paragraph holds nothing but blanks, a tab and a no-break space, so its line disappears
    // instead of leaving an empty one above the x.
    QTest::newRow("blank lines dropped")
        << std::optional<QString>("<p> \t\u00A0</p><div>x</div>\n\n") << none << "x";
    QTest::newRow("CR LF and lone CR") << std::optional<QString>("a\r\nb\rc") << none << "a\nb\nc";
    // The NUL from the reference and the literal bell character are dropped without a trace, while
    // the tab becomes a space, which gives "abc d".
    QTest::newRow("control characters") << std::optional<QString>("a&#0;b\u0007c&#9;d") << none << "abc d";
    // Line endings are normalised for plain text as well, not only on the HTML path.
    QTest::newRow("plain CR") << std::optional<QString>("a\rb") << std::optional<QString>("plain") << "a\nb";
}

void BannerLogicTest::releaseNotesText()
{
    QFETCH(std::optional<QString>, description);
    QFETCH(std::optional<QString>, format);
    QFETCH(QString, text);
    QCOMPARE(UpdateBannerLogic::releaseNotesText(description, format), text);
}

// The pattern written out, as the oracle: every text leaves what it leaves.
void BannerLogicTest::scriptsGoAsThePatternSays_data()
{
    QTest::addColumn<QString>("html");
    // With thousands of openers and no closer, every opener has to be tried and given up, so the
    // input is long as well as awkward.
    const QString unclosed = QStringLiteral("<script>").repeated(2'000);
    const QString styled = QStringLiteral("<style a='b'>x</style>y").repeated(500);
    const struct
    {
        const char* name;
        QString html;
    } cases[] = {
        {"none", "<p>Hi</p>"},
        {"one of each", "a<script>1</script>b<style>p{}</style>c"},
        {"across lines", "<script type=\"x\">\nalert(1)\n</script>Hi"},
        {"cases mixed, closer in another case", "<ScRiPt>x</SCRIPT>y<STYLE>p</style>z"},
        {"long s folds to s", "<\u017Fcript>x</script>y<script>z</\u017Fcript>w"},
        {"dotted capital I is no i", "<scr\u0130pt>x</scr\u0130pt>y"},
        {"a name that goes on", "<scripts>x</scripts>y<scriptx>z</script>w"},
        {"the closer must name the opener", "<script>x</style>y</script>z<style>w"},
        {"the first closer ends it", "<script>a</script>b</script>c"},
        {"nested", "<script><script>a</script>b</script>c"},
        {"unclosed, later closed", "<script>a<style>b</style>c"},
        {"a style inside a script", "<script>a<style>b</style>c</script>d"},
        {"no end to the opening tag", "a<script b</script>c"},
        {"a closer with a space", "<script>a</script >b</script>c"},
        {"only openers", "<script><style><script>"},
        {"openers without an end", "<script<script<style"},
        {"empty element", "<style></style>"},
        {"emoji and right-to-left text", "\U0001F600<script>\u05D0</script>\u0627<style>\U0001F600</style>!"},
        {"many unclosed", unclosed + "x"},
        {"many unclosed, closed at the end", unclosed + "x</script>y"},
        {"many elements", styled},
    };
    for (const auto& c : cases)
        QTest::newRow(c.name) << c.html;
}

// Runs ReleaseNotes::withoutScripts and the pattern on the same text. The pattern ignores case,
// lets the dot cross lines, stops at the first closer and requires it to repeat the opener's name.
// For "<script>x</style>y</script>z<style>w" both must leave "z<style>w", and for the nested row
// "b</script>c".
void BannerLogicTest::scriptsGoAsThePatternSays()
{
    QFETCH(QString, html);
    const QRegularExpression pattern(QStringLiteral("(?is)<(script|style)[^>]*>.*?</\\1>"));
    // QString::replace changes its object in place, so it works on a copy. The order in which the
    // two arguments are evaluated is not fixed, and withoutScripts must see the text unchanged.
    QCOMPARE(ReleaseNotes::withoutScripts(html), QString(html).replace(pattern, QString()));
}

void BannerLogicTest::decodeEntities_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");

    QTest::newRow("named") << "&quot;&apos;&#39;&lt;&gt;&nbsp;&ndash;&mdash;&hellip;&rsquo;&lsquo;&rdquo;&ldquo;"
                           << "\"''<> \u2013\u2014\u2026\u2019\u2018\u201D\u201C";
    QTest::newRow("hexadecimal and decimal") << "&#x41;&#66;" << "AB";
    // Only a lower-case x introduces a hexadecimal reference. References that are not accepted
    // stay in the text exactly as written, as the next rows show too.
    QTest::newRow("capital X stays") << "&#X41;" << "&#X41;";
    QTest::newRow("letter among decimal digits") << "&#6a;" << "&#6a;";
    QTest::newRow("surrogate stays") << "&#xD800;" << "&#xD800;";
    // 0x110000 is one past 0x10FFFF, the last Unicode code point.
    QTest::newRow("beyond Unicode stays") << "&#x110000;" << "&#x110000;";
    // The number does not fit in 32 bits, so a conversion that wrapped round could yield some
    // valid character by accident.
    QTest::newRow("overflow stays") << "&#99999999999;" << "&#99999999999;";
    // This code point lies above U+FFFF and takes two UTF-16 units in a QString, so it cannot be
    // written as a single QChar.
    QTest::newRow("astral") << "&#x1F600;" << "\U0001F600";
    // Decoding makes one pass and never looks again at its own output. If &amp; were replaced
    // first and the rest afterwards, this would end as "A" and the next row as "<".
    QTest::newRow("double escape decoded once") << "&amp;#65;" << "&#65;";
    QTest::newRow("amp then lt") << "&amp;lt;" << "&lt;";
}

void BannerLogicTest::decodeEntities()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(UpdateBannerLogic::decodeEntities(text), decoded);
}

// Runs on a QCoreApplication without a GUI, so nothing in these tests may create a widget.
QTEST_GUILESS_MAIN(BannerLogicTest)
#include "tst_bannerlogic.moc"
