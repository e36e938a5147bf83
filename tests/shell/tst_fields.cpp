/*
 * Checks how the shell's number fields turn typed text into a stored decimal and that decimal back
 * into shown text, and how a lot's thumbnail is drawn. A typing test puts its field into a Form,
 * waits until the window is active, types, and then moves the focus away. Text, stored value and
 * tooltip are compared both before and after that move, because they differ while the user types:
 * "12.50" stays as typed although 12.5 is already stored, and becomes "12.5" once the field is
 * left.
 */
#include "Quillmarsh/shell/AmountRow.h"
#include "Quillmarsh/shell/Fields.h"
#include "Quillmarsh/shell/LotThumb.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/PercentField.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/StyledText.h"
#include "testsupport/widgets/ToolTips.h"
#include "testsupport/TranslationCheck.h"
#include "testsupport/widgets/Typing.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Reads a table's expected amount. An empty text becomes "no amount" before Decimal sees it, so a
// row can tell a cleared field ("") from one that holds zero ("0").
std::optional<Decimal> amount(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return Decimal::fromText(text.toStdString());
}

// Has to match the field's message character for character, the curly apostrophe included.
const QString notSaved = QStringLiteral("This isn’t a number, so it wasn’t saved.");

// A shown, active window holding the widget under test and a second field
// that takes the focus away.
struct Form
{
    // Held by value, so the window and the widgets laid out in it are destroyed together with the
    // Form.
    QWidget window;
    QLineEdit* elsewhere = new QLineEdit;

    // Takes over the field: adding it to the layout makes it a child of the window, so it must
    // come from new and must not be deleted by the test.
    explicit Form(QWidget* field)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(elsewhere);
        // Children inherit the window's locale, which keeps expected texts such as "1,234.5"
        // independent of the machine's settings.
        window.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        window.show();
        window.activateWindow();
    }
    // Must succeed before any typing, as focus changes take effect only in an active window.
    bool ready() { return QTest::qWaitForWindowActive(&window); }
    // The focus moves before this returns, so a test can compare the reformatted text straight
    // away.
    void leave() { elsewhere->setFocus(Qt::TabFocusReason); }
};

} // namespace

// Qt Test runs a slot ending in _data first, then calls the slot named without that ending once
// for each row.
class FieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void amountText_data();
    void amountText();
    void typing_data();
    void typing();
    void notSavedKeepsTheFieldsOwnToolTip();
    void storedAmountFollowsTyping();
    void outsideChangesWaitForFocusOut();
    void zeroAsEmptyRows_data();
    void zeroAsEmptyRows();
    void lotThumbShowsImageOrPlaceholder();
    void textsAreInTheTranslationSource();
};

void FieldsTest::amountText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << "en_US" << "" << "";
    QTest::newRow("whole") << "en_US" << "12" << "12";
    QTest::newRow("trailing zero") << "en_US" << "12.50" << "12.5";
    // Rounded to two places and then grouped: 1234.567 becomes 1234.57 and is shown as 1,234.57.
    QTest::newRow("grouping, rounded") << "en_US" << "1234.567" << "1,234.57";
    // Tells rounding half up from rounding half to even, which would turn 0.005 into 0.00.
    QTest::newRow("half a cent") << "en_US" << "0.005" << "0.01";
    QTest::newRow("German marks") << "de_DE" << "1234.5" << "1.234,5";
}

void FieldsTest::amountText()
{
    QFETCH(QString, locale);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(MoneyField::amountText(amount(value), QLocale(locale)), shown);
}

// "stored" is the value while the text still stands, "shownAfter" the text once the field is left.
// Rejected input keeps the starting 5 in both columns.
void FieldsTest::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("invalid");
    QTest::addColumn<QString>("shownAfter");
    // The field starts at 5.
    QTest::newRow("number") << "12.50" << "12.5" << false << "12.5";
    QTest::newRow("grouped with sign") << " $1,234.5 " << "1234.5" << false << "1,234.5";
    QTest::newRow("zero") << "0" << "0" << false << "0";
    QTest::newRow("negative") << "-5" << "5" << true << "5";
    // Not read as a plain 3: the parentheses make the text as unacceptable as -5.
    QTest::newRow("parenthesised negative") << "(3)" << "5" << true << "5";
    QTest::newRow("letters") << "abc" << "5" << true << "5";
    // Counts as cleared, neither as zero nor as an error, so the field ends without any value.
    QTest::newRow("spaces only") << "   " << "" << false << "";
}

void FieldsTest::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, invalid);
    QFETCH(QString, shownAfter);

    auto* field = new MoneyField("Reserve");
    // A start other than empty or zero makes a rejected edit, which keeps 5, distinguishable from
    // a cleared field.
    field->setValue(Decimal(5));
    Form form(field);
    QVERIFY(form.ready());
    QCOMPARE(field->text(), "5");

    retype(field, typed);
    // Reformatting now would pull the text away from under the cursor.
    QCOMPARE(field->text(), typed);
    QCOMPARE(field->value(), amount(stored));
    QCOMPARE(field->isInvalid(), invalid);
    QCOMPARE(shownToolTip(field), invalid ? notSaved : QString());
    // Compared as a yes or no against the invalid flag, so valid text must not be red either.
    const QColor textColour = field->palette().color(QPalette::Text);
    QCOMPARE(textColour == Palette::red(), invalid);

    // Leaving replaces even unreadable text by the stored amount, and with it the red colour and
    // the message go.
    form.leave();
    QCOMPARE(field->text(), shownAfter);
    QCOMPARE(field->value(), amount(stored));
    QVERIFY(!field->isInvalid());
    QVERIFY(shownToolTip(field).isEmpty());
}

// The field's own tooltip names it; unreadable text shows why nothing was
// saved for as long as it stays, then the field's own tooltip again.
void FieldsTest::notSavedKeepsTheFieldsOwnToolTip()
{
    auto* field = new MoneyField("Height", "H");
    field->setToolTip("Height");
    Form form(field);
    QVERIFY(form.ready());
    QCOMPARE(shownToolTip(field), "Height");
    retype(field, "abc");
    QCOMPARE(shownToolTip(field), notSaved);
    // The message is shown without overwriting the toolTip property, so nothing has to be restored
    // afterwards.
    QCOMPARE(field->toolTip(), "Height");
    retype(field, "12");
    QCOMPARE(shownToolTip(field), "Height");
    // This time the field is left while its text is invalid, so leaving alone must bring its own
    // tooltip back.
    retype(field, "-1");
    form.leave();
    QCOMPARE(shownToolTip(field), "Height");
    QCOMPARE(field->toolTip(), "Height");
}

void FieldsTest::storedAmountFollowsTyping()
{
    auto* field = new MoneyField("Reserve");
    Form form(field);
    QVERIFY(form.ready());
    QList<std::optional<Decimal>> edits;
    // Collects one entry for each valueEdited signal, which tells a changed amount from a mere
    // keystroke.
    connect(field, &MoneyField::valueEdited, field, [&](const std::optional<Decimal>& v) { edits.append(v); });

    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, "1.2");
    QCOMPARE(field->text(), "1.2");
    // Three keys give "1", "1." and "1.2", yet only two edits, because the point alone does not
    // change the amount.
    QCOMPARE(edits, (QList<std::optional<Decimal>>{amount("1"), amount("1.2")}));
    QTest::keyClicks(field, "0"); // 1.20 is the same amount
    QCOMPARE(edits.size(), 2);
    QCOMPARE(field->text(), "1.20");
}

void FieldsTest::outsideChangesWaitForFocusOut()
{
    auto* field = new MoneyField("Reserve");
    Form form(field);
    QVERIFY(form.ready());

    retype(field, "7");
    // Arrives while the user is still in the field: the stored value may change, but the text 7
    // must wait until the focus has gone.
    field->setValue(Decimal(9));
    QCOMPARE(field->text(), "7");
    form.leave();
    QCOMPARE(field->text(), "9");

    // Showing a rounded amount leaves the stored one alone.
    field->setValue(amount("0.005"));
    // Without the focus a new value is shown at once, here rounded to cents.
    QCOMPARE(field->text(), "0.01");
    QCOMPARE(field->value()->toPlain(), "0.005");
    // Passing through without typing must not read the rounded 0.01 back as the value.
    field->setFocus(Qt::TabFocusReason);
    form.leave();
    QCOMPARE(field->value()->toPlain(), "0.005");
}

void FieldsTest::zeroAsEmptyRows_data()
{
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownAfter");
    // Both kinds of row must behave alike, so they share the cases, and the prefix keeps the row
    // names distinct.
    for (const bool percent : {true, false}) {
        const char* kind = percent ? "percent, " : "amount, ";
        // The row starts at 15.
        QTest::addRow("%sdeleted", kind) << percent << "" << "0" << "";
        QTest::addRow("%sspaces", kind) << percent << "  " << "0" << "";
        // The typed 0 stays until the field is left, then gives way to the placeholder.
        QTest::addRow("%szero", kind) << percent << "0" << "0" << "";
        QTest::addRow("%snegative", kind) << percent << "-5" << "15" << "15";
        QTest::addRow("%srate", kind) << percent << "12.5" << "12.5" << "12.5";
    }
}

void FieldsTest::zeroAsEmptyRows()
{
    QFETCH(bool, percent);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shownAfter);

    // The two classes are unrelated pointer types to the conditional operator, so one side is cast
    // to their common base.
    ZeroAsEmptyRow* row = percent ? static_cast<ZeroAsEmptyRow*>(new PercentField("Commission"))
                                  : new AmountRow("Fee", "USD");
    QCOMPARE(row->field()->placeholderText(), "0");
    QCOMPARE(row->title(), percent ? "Commission" : "Fee");
    // Zero is shown as an empty text over the placeholder "0".
    row->setValue(Decimal());
    QCOMPARE(row->field()->text(), "");
    row->setValue(Decimal(15));
    QCOMPARE(row->field()->text(), "15");
    Form form(row);
    QVERIFY(form.ready());

    retype(row->field(), typed);
    // A row's value is never absent, unlike a MoneyField's: deleting the text stores 0. The
    // dereference holds because no row of the table leaves "stored" empty.
    QCOMPARE(row->value(), *amount(stored));
    QCOMPARE(row->field()->text(), typed);
    form.leave();
    QCOMPARE(row->field()->text(), shownAfter);
}

void FieldsTest::lotThumbShowsImageOrPlaceholder()
{
    const QUuid present = QUuid::createUuid();
    const QUuid missing = QUuid::createUuid();
    // Twice as wide as high, so that filling a square and fitting into it give different pictures.
    QImage red(60, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    // A null image stands for a photo that cannot be loaded.
    const LotThumb::Thumbnails thumbnails = [&](const QUuid& photo) { return photo == present ? red : QImage(); };

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* withImage = new LotThumb(thumbnails, present, 48);
    auto* withMissingFile = new LotThumb(thumbnails, missing, 48);
    auto* withoutPhoto = new LotThumb(thumbnails, std::nullopt, 48);
    for (LotThumb* thumb : {withImage, withMissingFile, withoutPhoto})
        layout->addWidget(thumb);
    window.show();

    QCOMPARE(withImage->size(), QSize(48, 48));
    const QImage shown = withImage->grab().toImage();
    // Scaled to fill: the wide image covers the square's centre and its top.
    QCOMPARE(shown.pixelColor(24, 24), QColor(Qt::red));
    // Fitted instead of filled, the picture would be 48 by 24 with bands of 12 pixels above and
    // below, and this point would lie in the upper band.
    QCOMPARE(shown.pixelColor(24, 2), QColor(Qt::red));
    // Corners are clipped round.
    QVERIFY(shown.pixelColor(0, 0) != QColor(Qt::red));

    const QImage placeholder = withoutPhoto->grab().toImage();
    // A photo that cannot be loaded must look exactly like a lot without one.
    QCOMPARE(withMissingFile->grab().toImage(), placeholder);
    // The symbol is drawn over the plain background.
    bool symbolDrawn = false;
    // Searches the middle 16 by 16 pixels for any that differs from a background pixel near the
    // top edge, so the symbol's exact shape does not matter.
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            symbolDrawn |= placeholder.pixel(x, y) != placeholder.pixel(24, 3);
    QVERIFY(symbolDrawn);
}

void FieldsTest::textsAreInTheTranslationSource()
{
    const QString source = QFINDTESTDATA("../../Quillmarsh/translations/quillmarsh_en.ts");
    const QStringList missing = textsMissingFromTranslationSource(source, [] {
        PercentField rate("Commission");
        AmountRow fee("Fee", "USD");
        MoneyField field("Amount");
        // Unreadable text brings out the "not saved" message, so that it is among the texts looked
        // up.
        QTest::keyClicks(&field, "x");
    });
    QCOMPARE(missing, QStringList());
}

QTEST_MAIN(FieldsTest)
#include "tst_fields.moc"
