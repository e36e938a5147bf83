/*
 * Checks the building blocks that screens share: colours, fitted text, cards, chips, banners and
 * buttons. Expected sizes are mostly computed from font metrics or from another widget's size
 * hint, so they hold for whatever font the machine uses. Widgets are shown only where clicks, keys
 * or a live layout matter; elsewhere heightForWidth and sizeHint are asked directly. The tests
 * share no state and can run in any order.
 */
#include "Quillmarsh/shell/Banner.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/Card.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/LinkButton.h"
#include "Quillmarsh/shell/ScreenHeader.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SummaryCard.h"
#include "Quillmarsh/shell/Toast.h"
#include "testsupport/widgets/DarkPalette.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

class StyleTest : public QObject
{
    Q_OBJECT

private slots:
    void statusColoursAreFixedAccentFollows();
    void textShrinksThenCuts();
    void summaryCardIsAButtonOnlyWithAnAction();
    void chipWidensInsteadOfWrapping();
    void bannerGrowsAndKeepsItsButton();
    void everyPieceHasItsOwnMetaObject();
    void textIsReadAsStaticText();
    void textRefitsWhenItOrItsLimitsChange();
    void buttonsRunTheirActions();
};

void StyleTest::statusColoursAreFixedAccentFollows()
{
    const QPalette dark = darkPalette();
    QVERIFY(Style::isDark(dark));
    // A palette built from white counts as light, so isDark must tell the two apart.
    QVERIFY(!Style::isDark(QPalette(Qt::white)));
    // The accent is asked with a palette and follows it, whereas green and red take none and stay
    // the same.
    QCOMPARE(Palette::accent(dark), QColor(10, 132, 255));
    QCOMPARE(Palette::green(), QColor::fromRgbF(0.13f, 0.55f, 0.33f));
    QCOMPARE(Palette::red(), QColor::fromRgbF(0.80f, 0.17f, 0.15f));
    // QColor keeps its channels as 16-bit integers, so 0.55 comes back slightly off, within
    // QCOMPARE's tolerance for floats.
    QCOMPARE(Style::secondary(dark).alphaF(), 0.55f);
}

void StyleTest::textShrinksThenCuts()
{
    const QFont font = Style::font(Style::TextStyle::callout);
    // Leading lies between lines only, so n lines are n times the line spacing less one leading.
    const int line = QFontMetrics(font).lineSpacing() - QFontMetrics(font).leading();
    StyledText text(QString("Paid to consignors this month ").repeated(6), font);
    text.setMaxLines(2, 0.85);
    // However long, two lines at most, so the height stays that of two lines.
    QCOMPARE(text.heightForWidth(120), 2 * QFontMetrics(font).lineSpacing() - QFontMetrics(font).leading());
    // Zero lifts the limit, and the same text then takes as many lines as it needs.
    text.setMaxLines(0);
    QVERIFY(text.heightForWidth(120) > 4 * line);
    text.setText("Short");
    // The height has to shrink again with a shorter text, not stay at the largest one reached.
    QCOMPARE(text.heightForWidth(120), line);
}

void StyleTest::summaryCardIsAButtonOnlyWithAnAction()
{
    SummaryCard tile("Unpaid", "$120.00", "banknote", Palette::amber());
    // Without an action there is nothing to press, so the Tab key must pass over the tile.
    QCOMPARE(tile.focusPolicy(), Qt::NoFocus);
    // The spoken name begins with the amount, although the constructor takes the title first.
    QCOMPARE(tile.accessibleName(), "$120.00, Unpaid");

    int runs = 0;
    SummaryCard button("Unpaid", "$120.00", "banknote", Palette::amber(), "3 consignors", [&] { ++runs; });
    QCOMPARE(button.focusPolicy(), Qt::StrongFocus);
    // The simulated click lands in the middle of the widget, so it needs its proper size
    // beforehand.
    button.resize(button.sizeHint());
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_Space);
    // One run from the mouse and one from the space bar.
    QCOMPARE(runs, 2);
    QCOMPARE(button.accessibleName(), "$120.00, Unpaid, 3 consignors");
}

void StyleTest::chipWidensInsteadOfWrapping()
{
    const Chip shortChip("Sold", std::nullopt, Palette::green());
    const Chip longChip("Sold to the second bidder after the sale", std::nullopt, Palette::green());
    const Chip withSymbol("Sold", QString("checkmark.seal"), Palette::green());
    // Equal heights mean the long text still stands on one line; its room has to come from the
    // width.
    QCOMPARE(longChip.sizeHint().height(), shortChip.sizeHint().height());
    QVERIFY(longChip.sizeHint().width() > 3 * shortChip.sizeHint().width());
    QVERIFY(withSymbol.sizeHint().width() > shortChip.sizeHint().width());
    // Keeps a layout from stretching or squeezing the chip away from the width of its text.
    QCOMPARE(shortChip.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

void StyleTest::bannerGrowsAndKeepsItsButton()
{
    Banner plain("info.circle", "Read-only", Palette::blue());
    // A caller must expect null here when the banner was made without a button.
    QVERIFY(plain.button() == nullptr);

    Banner banner("exclamationmark.triangle", QString("This library was saved by a newer version. ").repeated(4),
                  Palette::amber(), QString("Show Backups"), [] {});
    // A widget outside a layout is not given its height for width, so the test applies it.
    banner.resize(320, banner.heightForWidth(320));
    banner.show();
    QVERIFY(banner.height() > plain.sizeHint().height() * 2);
    // The long text must wrap rather than take room from the button.
    QCOMPARE(banner.button()->width(), banner.button()->sizeHint().width());

    // A text set later, while the banner is on show in a window, makes room too.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* later = new Banner("lock", QString(), Palette::amber());
    column->addWidget(later);
    // Takes up the spare height, so the banner gets no more than it asks for.
    column->addStretch();
    window.resize(320, 300);
    window.show();
    // Lets the first layout finish with the empty text, so that the next change is made on a
    // settled window.
    QCoreApplication::processEvents();
    later->setText(QString("Changes you make aren’t saved. ").repeated(4));
    // A changed size hint reaches the layout through a posted event, so the height is right only
    // after this.
    QCoreApplication::processEvents();
    QCOMPARE(later->height(), later->heightForWidth(later->width()));
    QVERIFY(later->height() > plain.sizeHint().height() * 2);
}

// A lookup by class finds that class and no other: a button is never taken
// for a chip.
void StyleTest::everyPieceHasItsOwnMetaObject()
{
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    // A plain button stands among the pieces as the one a lookup for a chip might wrongly return.
    layout->addWidget(new QPushButton("Plain"));
    // The name beside each piece is the class name its meta object must report.
    const QList<std::pair<QWidget*, const char*>> pieces{
        {new Chip("Sold", std::nullopt, Palette::green()), "Chip"},
        {new StyledText("Text"), "StyledText"},
        {new SummaryCard("Lots", "3", "hammer", Palette::blue()), "SummaryCard"},
        {new EmptyState("hammer", "None", "Nothing yet."), "EmptyState"},
        {new ScreenHeader("Title", "Subtitle"), "ScreenHeader"},
        {new Banner("lock", "Read-only", Palette::amber()), "Banner"},
        {new Card("Card", std::nullopt, std::nullopt, nullptr), "Card"},
        {new Toast("Saved"), "Toast"},
    };
    for (const auto& [piece, name] : pieces) {
        // Also hands the piece to root, which deletes it.
        layout->addWidget(piece);
        // A class without Q_OBJECT inherits its base's meta object: it would report the base's
        // name, and a lookup for it would match other children of that base.
        QCOMPARE(piece->metaObject()->className(), name);
    }
    // The search goes through all levels, so this also shows that no other piece contains a chip.
    QCOMPARE(root.findChildren<Chip*>().size(), 1);
    QCOMPARE(root.findChildren<Banner*>().size(), 1);
    QVERIFY(!qobject_cast<Chip*>(root.findChild<QPushButton*>()));
}

void StyleTest::textIsReadAsStaticText()
{
    StyledText text("Owed to consignors");
    // Qt keeps the interface and cleans it up, so it is not deleted here.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&text);
    QVERIFY(reader);
    QCOMPARE(reader->role(), QAccessible::StaticText);
    QCOMPARE(reader->text(QAccessible::Name), QString("Owed to consignors"));
    text.setText("Paid to consignors");
    // The interface obtained earlier must read the current text, not the one it was created with.
    QCOMPARE(reader->text(QAccessible::Name), QString("Paid to consignors"));
    // A name of its own wins.
    text.setAccessibleName("Paid");
    QCOMPARE(reader->text(QAccessible::Name), QString("Paid"));
}

// The fitted lines are kept per width; a new text or new limits fit anew.
void StyleTest::textRefitsWhenItOrItsLimitsChange()
{
    const QFont font = Style::font(Style::TextStyle::body);
    const int line = QFontMetrics(font).lineSpacing() - QFontMetrics(font).leading();
    StyledText text("Short", font);
    QCOMPARE(text.heightForWidth(120), line);
    // Asked twice for the same width, so the second answer has to agree with the first when it
    // comes from the kept lines.
    QCOMPARE(text.heightForWidth(120), line);
    text.setText(QString("A longer text that wraps onto several lines ").repeated(3));
    // Same width but another text: lines kept for "Short" would give the height of one line.
    const int tall = text.heightForWidth(120);
    QVERIFY(tall > 2 * line);
    QCOMPARE(text.heightForWidth(120), tall);
    text.setMaxLines(1);
    // Changed limits must discard the kept lines just as a changed text does.
    QCOMPARE(text.heightForWidth(120), line);
    QVERIFY(text.heightForWidth(2000) <= tall);
}

// The buttons the screens share: a standard and a prominent one, and a link.
void StyleTest::buttonsRunTheirActions()
{
    int runs = 0;
    // These buttons have no parent to delete them, so the test owns them.
    std::unique_ptr<QPushButton> standard(Buttons::standard("Check Catalog", [&] { ++runs; }));
    std::unique_ptr<QPushButton> prominent(Buttons::prominent("New Sale", [&] { ++runs; }));
    LinkButton link("Spring Sale", [&] { ++runs; });
    standard->click();
    prominent->click();
    link.click();
    QCOMPARE(runs, 3);
    // Only the prominent one is the default button, the one that the Enter key presses in a
    // dialog.
    QVERIFY(!standard->isDefault());
    QVERIFY(prominent->isDefault());
    // The fill is compared with the accent for the button's own palette, so the check holds in
    // light and dark.
    QCOMPARE(prominent->palette().color(QPalette::Button), Palette::accent(prominent->palette()));
    // Disabled, it looks like any disabled button.
    QCOMPARE(prominent->palette().color(QPalette::Disabled, QPalette::Button),
             standard->palette().color(QPalette::Disabled, QPalette::Button));
    QCOMPARE(link.accessibleName(), QString("Spring Sale"));
    // A link is as wide as its text, never a button's minimum.
    QCOMPARE(link.sizeHint().width(), QFontMetrics(link.font()).horizontalAdvance("Spring Sale") + 2);
    // Made without an action, which clicking must tolerate.
    std::unique_ptr<QPushButton> inert(Buttons::standard("Nothing", {}));
    inert->click(); // no action, no crash
}

QTEST_MAIN(StyleTest)
#include "tst_style.moc"
