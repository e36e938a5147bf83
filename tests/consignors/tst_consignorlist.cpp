/*
 * Checks the list of consignors by driving a whole screen: search, order, balance badges,
 * selection, adding, deleting, import, export and saving. Each test builds its own
 * ConsignorsScreen, so no state passes between them. A test fills the library, acts through the
 * widgets or the model, calls settle() so that the widgets catch up, and then compares what the
 * rows, the detail pane and the model say. Files, questions and time come from the screen's rig,
 * which lets a test choose a file, confirm a deletion or move the clock by exact amounts.
 */
#include "testsupport/widgets/ConsignorTestSupport.h"

#include "Quillmarsh/consignors/ConsignorDetailsForm.h"
#include "Quillmarsh/consignors/ConsignorListContent.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Names with accents, codes, equal names and fallbacks, stored out of
// order; balances of +25 (Müller), -25 (MÜLLER) and 0 for everyone else.
Library fixture()
{
    // Storage order matters here: several tests rely on the first record being Smith 10, and the
    // expected order has to come from sorting rather than from the order of these calls.
    LibraryBuilder books;
    const Sale sale = books.sale(QStringLiteral("Spring"), at(2026, 3, 1), Sale::Status::closed);
    // Terms without charges keep the balances exact: a lot sold for 25 leaves Müller due the full
    // 25, with no commission taken off.
    const auto plain = [](Consignor& c) { c.terms = noCharges(); };
    books.consignor(QStringLiteral("Smith 10"), QStringLiteral("C-110"), plain);
    const Consignor owed = books.consignor(QStringLiteral("Müller"), QStringLiteral("C-101"), plain);
    books.lot(sale.id, QStringLiteral("1"), LotStatus::sold, Decimal(25), owed.id);
    const Consignor owing = books.consignor(QStringLiteral("MÜLLER"), QStringLiteral("C-102"), plain);
    // Paid without anything sold, and tied to no sale: 0 - 25 gives the balance of -25.
    books.payment(owing.id, std::nullopt, Decimal(25));
    // Stored before the other Ann Lee although its code is higher, so a sort that broke ties by
    // code would be caught.
    books.consignor(QStringLiteral("Ann Lee"), QStringLiteral("C-202"), plain);
    books.consignor(QStringLiteral("Smith 9"), QStringLiteral("C-109"), plain);
    books.consignor(QStringLiteral("Ann Lee"), QStringLiteral("C-201"), plain);
    // A name of blanks counts as no name, so this row falls back to its code for the title.
    books.consignor(QStringLiteral("   "), QStringLiteral("C-104"), plain);
    // Neither name nor code: the last fallback, the words "New consignor", is what the row shows.
    books.consignor(QString(), QString(), plain);
    // Matches "smith" by name, but its code keeps it out of a search for "smith c-1".
    books.consignor(QStringLiteral("Jo Smithers"), QStringLiteral("D-5"), plain);
    // Found by "smith" through the email address alone, which shows that the search reads more
    // than name and code.
    books.consignor(QStringLiteral("Pat Quinn"), QStringLiteral("C-150"), [](Consignor& c) {
        c.terms = noCharges();
        c.email = QStringLiteral("smith@example.com");
    });
    return books.library();
}

// Titles in the order of the rows, so one comparison checks both which rows are there and how they
// are sorted.
QStringList titles(const ConsignorListContent& content)
{
    QStringList result;
    for (const ConsignorListRow& row : content.rows)
        result << row.title;
    return result;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name without that ending. The class has no fields, so the tests can run
// alone or in any order.
class ConsignorListTest : public QObject
{
    Q_OBJECT

private slots:
    void orderAndSearch_data();
    void orderAndSearch();
    void badgesFollowTheBalance();
    void selectedRowKeepsTheBadgeColours();
    void emptyLibraryAndSearchWithoutMatches();
    void newConsignorClearsTheSearchAndSelectsIt();
    void deleteFromARowAsksFirst();
    void idsThatNameNoRecordAndUndoShowNoneSelected();
    void typingANameRebuildsTheListOnceAndNeverTheForm();
    void contactListWithBadRowsImportsTheRest();
    void exportWritesTheList();
    void readOnlyNeverWrites();
    void textsAreInTheTable();
};

void ConsignorListTest::orderAndSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("everyone") << QString()
                              << QStringList{"New consignor", "Ann Lee", "Ann Lee", "C-104", "Jo Smithers", "Müller",
                                             "MÜLLER", "Pat Quinn", "Smith 9", "Smith 10"};
    QTest::newRow("without accents") << "muller" << QStringList{"Müller", "MÜLLER"};
    QTest::newRow("other case") << "müller" << QStringList{"Müller", "MÜLLER"};
    // Words are matched one by one, and each may be found in a different field. Pat Quinn has
    // "smith" in the email and "c-1" in C-150; Jo Smithers has the first word but not the second.
    QTest::newRow("every word somewhere") << "smith c-1" << QStringList{"Pat Quinn", "Smith 9", "Smith 10"};
    // Blanks around the text don't count, and part of a code is enough: "c-20" finds both C-202
    // and C-201.
    QTest::newRow("a code") << "  c-20 " << QStringList{"Ann Lee", "Ann Lee"};
    QTest::newRow("nobody") << "nobody" << QStringList{};
}

// Runs once for each row of the data slot, with a fresh screen each time.
void ConsignorListTest::orderAndSearch()
{
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    ConsignorsScreen screen;
    screen.rig.setLibrary(fixture());
    screen.show();

    // Typed into the field, as the user would.
    auto* field = screen.view->findChild<QLineEdit*>(QStringLiteral("consignorSearch"));
    typeInto(field, search);
    // The model keeps the text exactly as typed, so "  c-20 " still has its blanks here. Trimming
    // it in the model would change the text under the user's cursor.
    QCOMPARE(screen.model().consignorSearch(), search);
    screen.settle();

    const ConsignorListContent& content = screen.view->listContent();
    QCOMPARE(titles(content), expected);
    // An empty result has to be reported as a search without matches, not as a library without
    // consignors, because the two lead to different pages.
    QCOMPARE(content.empty,
             expected.isEmpty() ? ConsignorListContent::Empty::noMatches : ConsignorListContent::Empty::none);
    // The view's own model must agree with the content it was built from; other tests use a row
    // number from one as an index into the other.
    QCOMPARE(screen.list()->model()->rowCount(), expected.size());
    // Fixed positions hold only for the unfiltered list, where row 0 is the record without name or
    // code and rows 1 to 3 follow it.
    if (search.isEmpty()) {
        // Equal names keep the order they are stored in; codes show below.
        QCOMPARE(screen.rows().mid(1, 3),
                 (QStringList{"Ann Lee, C-202", "Ann Lee, C-201", "C-104, C-104"}));
        // With no code there is no second part, so the text has no trailing comma.
        QCOMPARE(screen.rows().first(), QStringLiteral("New consignor"));
    }
}

// A positive balance is money due to the consignor, a negative one is money owed to the house. The
// badge shows the sign, owesHouse carries the direction, and a balance of zero leaves the badge
// empty.
void ConsignorListTest::badgesFollowTheBalance()
{
    ConsignorsScreen screen;
    screen.rig.setLibrary(fixture());
    screen.show();
    // Keyed by code because names repeat in the fixture. The record without a code lands under the
    // empty key and is not looked up.
    QHash<QString, ConsignorListRow> byCode;
    for (const ConsignorListRow& row : screen.view->listContent().rows)
        byCode.insert(row.code, row);
    QCOMPARE(byCode.value("C-101").badge, QStringLiteral("$25.00"));
    QVERIFY(!byCode.value("C-101").owesHouse);
    QCOMPARE(byCode.value("C-102").badge, QStringLiteral("-$25.00"));
    QVERIFY(byCode.value("C-102").owesHouse);
    QCOMPARE(byCode.value("C-110").badge, QString());
    // A screen reader hears the wording instead of the sign.
    QVERIFY(screen.rows().contains("Müller, C-101, Due $25.00"));
    QVERIFY(screen.rows().contains("MÜLLER, C-102, Owes $25.00"));
    QVERIFY(screen.rows().contains("Smith 10, C-110"));

    // A payment that evens the balance takes the badge away at once.
    const QUuid owed = byCode.value("C-101").id;
    // 25 from the sold lot less this payment of 25 leaves 0, so the row must lose its badge
    // without a reload of the library.
    screen.model().mutate("Pay", [&](Library& l) { l.payments.append(Payment{.consignorID = owed, .amount = 25}); });
    screen.settle();
    for (const ConsignorListRow& row : screen.view->listContent().rows)
        if (row.id == owed)
            QCOMPARE(row.badge, QString());
}

// In the selection highlight the badge still reads red or blue, on a light
// capsule of its own, with its sign.
void ConsignorListTest::selectedRowKeepsTheBadgeColours()
{
    ConsignorsScreen screen;
    screen.rig.setLibrary(fixture());
    screen.show();
    QListView* list = screen.list();
    // Adds up the differences of the three channels. For (200, 0, 0) against (180, 20, 10) that is
    // 20 + 20 + 10 = 50, which is near within 60 but not within 12. The wide limit leaves room for
    // the softened edges of drawn text.
    const auto near = [](QColor a, const QColor& b, int within) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= within;
    };
    // One consignor of each sign, so that both badge colours are drawn inside the highlight.
    for (const char* code : {"C-101", "C-102"}) {
        QModelIndex index;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (screen.view->listContent().rows.value(row).code == QLatin1String(code))
                index = list->model()->index(row, 0);
        QVERIFY(index.isValid());
        const bool owes = screen.view->listContent().rows.value(index.row()).owesHouse;
        // Guards the test's own choice of colour below: C-102 must be the red case and C-101 the
        // blue one.
        QCOMPARE(owes, QLatin1String(code) == QLatin1String("C-102"));
        list->setCurrentIndex(index);
        ConsignorsScreen::settle();
        QVERIFY(list->selectionModel()->isSelected(index));
        // visualRect() is in viewport coordinates, so the grab has to be made from the viewport
        // and not from the list itself.
        const QRect rect = list->visualRect(index);
        const QImage image = list->viewport()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
        const QColor tint = owes ? Palette::red() : Palette::blue();
        const QColor highlight = list->palette().color(QPalette::Highlight);
        // Only the right half holds the badge.
        int tinted = 0, highlighted = 0, light = 0;
        // The bounds come from the image and not from the rectangle, because on a scaled display
        // the grabbed image has more pixels than the rectangle has units.
        for (int y = 0; y < image.height(); ++y)
            for (int x = image.width() / 2; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                tinted += near(pixel, tint, 60) ? 1 : 0;
                highlighted += near(pixel, highlight, 12) ? 1 : 0;
                light += pixel.lightness() > 235 ? 1 : 0;
            }
        QVERIFY2(tinted > 10, code);
        // Without this check, a row painted as unselected on a light background could pass the
        // other two.
        QVERIFY2(highlighted > 0, "the row is drawn selected");
        QVERIFY2(light > 50, "the badge stands on a light capsule");
    }
}

// Walks through the three states of the list pane in turn: no consignors, consignors but no
// matches, and the list itself.
void ConsignorListTest::emptyLibraryAndSearchWithoutMatches()
{
    ConsignorsScreen screen;
    screen.show();
    QVERIFY(screen.showing("noConsignors"));
    QVERIFY(!screen.showing("consignorList"));
    QVERIFY(screen.showing("noConsignorSelected"));
    // Looked up by object name, as elsewhere in these tests, so renaming the action in the screen
    // breaks them.
    QVERIFY(!screen.view->findChild<QAction*>("exportConsignors")->isEnabled());
    QStringList buttons;
    for (QPushButton* button : screen.view->findChild<QWidget*>("noConsignors")->findChildren<QPushButton*>())
        buttons << button->text();
    QCOMPARE(buttons, (QStringList{"New Consignor", "Import from CSV…"}));

    // With consignors, a search for nobody says so, and the selected
    // consignor stays on show although the list leaves it out.
    screen.rig.setLibrary(fixture());
    // The first stored record is Smith 10, the title expected at the end of the test.
    const QUuid selected = screen.model().library().consignors[0].id;
    screen.model().setSelectedConsignor(selected);
    screen.model().setConsignorSearch(QStringLiteral("zebra"));
    screen.settle();
    QVERIFY(screen.showing("noMatches"));
    QVERIFY(!screen.showing("noConsignors"));
    // Export depends on the library holding consignors, not on the search finding some.
    QVERIFY(screen.view->findChild<QAction*>("exportConsignors")->isEnabled());
    QVERIFY(screen.view->findChild<QWidget*>("noMatches")->findChildren<StyledText*>().constFirst()->text().contains("zebra"));
    QCOMPARE(screen.model().selectedConsignor(), std::optional(selected));
    QVERIFY(screen.detail());
    QCOMPARE(screen.detail()->consignorID(), selected);

    // Clearing the search brings the list back with the row marked.
    screen.model().setConsignorSearch(QString());
    screen.settle();
    QVERIFY(screen.showing("consignorList"));
    QCOMPARE(screen.list()->selectionModel()->selectedRows().size(), 1);
    // The plain display text is the title alone; the code is added only in the accessible text
    // that rows() is compared with.
    QCOMPARE(screen.list()->selectionModel()->selectedRows().first().data().toString(), QStringLiteral("Smith 10"));
}

// A new record has no name, so an active search would hide it at once. The action therefore has to
// clear the search, select the record and open its details.
void ConsignorListTest::newConsignorClearsTheSearchAndSelectsIt()
{
    ConsignorsScreen screen;
    screen.rig.setLibrary(fixture());
    // Starts on another tab so that the switch to the details can be seen.
    screen.model().setConsignorTab(ConsignorTab::account);
    screen.show();
    screen.model().setConsignorSearch(QStringLiteral("smith"));
    screen.settle();

    screen.view->findChild<QAction*>("newConsignor")->trigger();
    screen.settle();
    QCOMPARE(screen.model().consignorSearch(), QString());
    QCOMPARE(screen.view->findChild<QLineEdit*>("consignorSearch")->text(), QString());
    // New records are appended, so the last one stored is the one just added, wherever the list
    // sorts it.
    const Consignor added = screen.model().library().consignors.toList().last();
    QCOMPARE(screen.model().selectedConsignor(), std::optional(added.id));
    QCOMPARE(screen.model().consignorTab(), ConsignorTab::details);
    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("New Consignor"));
    // Without a name the row reads its code, on both lines, and is the one marked.
    const QModelIndexList marked = screen.list()->selectionModel()->selectedRows();
    QCOMPARE(marked.size(), 1);
    // A new consignor is given a code at once, unlike the fixture's record without one, so the
    // title falls back to that code and not to "New consignor".
    QCOMPARE(marked.first().data(Qt::AccessibleTextRole).toString(), added.code + ", " + added.code);
    QVERIFY(screen.detail());
    QCOMPARE(screen.detail()->header().title, added.code);
}

// Runs the same deletion twice, first declined and then confirmed, and checks that only the second
// changes the library.
void ConsignorListTest::deleteFromARowAsksFirst()
{
    ConsignorsScreen screen;
    LibraryBuilder books;
    const Sale sale = books.sale(QStringLiteral("Spring"), at(2026, 3, 1));
    const Consignor kept = books.consignor(QStringLiteral("Kept"), QStringLiteral("C-1"));
    const Consignor gone = books.consignor(QStringLiteral("Gone"), QStringLiteral("C-2"));
    // One lot in a sale and one in intake, since the question has to count both and the deletion
    // has to release both.
    const Lot inSale = books.lot(sale.id, QStringLiteral("1"), LotStatus::pending, std::nullopt, gone.id);
    const Lot inIntake = books.lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, gone.id);
    books.payment(gone.id, sale.id, Decimal(10));
    screen.rig.setLibrary(books);
    screen.model().setSelectedConsignor(kept.id);
    screen.show();

    // Right-click the row of the consignor that is not selected.
    const auto deleteThroughMenu = [&] {
        // Gone sorts before Kept, so it is row 0 both times the lambda runs. The lambda checks
        // that the row is not selected, which proves that the menu acts on the row under the
        // pointer and not on the selection.
        QListView* list = screen.list();
        const QModelIndex row = list->model()->index(0, 0);
        QCOMPARE(row.data().toString(), QStringLiteral("Gone"));
        QVERIFY(!list->selectionModel()->isSelected(row));
        // The signal is emitted directly, with a position in the viewport, so no real mouse event
        // is needed.
        emit list->customContextMenuRequested(list->visualRect(row).center());
        // The code reaches this line while the menu is open, so the menu must not block: one that
        // ran its own event loop would stall the test at the emit above.
        QMenu* menu = screen.view->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Delete Consignor…"));
        menu->actions().first()->trigger();
        menu->close();
        screen.settle();
    };

    deleteThroughMenu();
    QCOMPARE(screen.rig.ui.questions.size(), 1);
    QCOMPARE(screen.rig.ui.questions.first().title, QStringLiteral("Delete Gone?"));
    QCOMPARE(screen.rig.ui.questions.first().message,
             QStringLiteral("Their 2 lots stay, without a consignor; their 1 recorded payments are deleted. "
                            "Edit › Undo brings everything back."));
    // The question was declined, so both consignors are still there and no undo step was made.
    QCOMPARE(screen.model().library().consignors.size(), 2);
    QCOMPARE(screen.rig.undo.count(), 0);

    screen.rig.ui.confirms = true;
    deleteThroughMenu();
    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("Delete Consignor"));
    QCOMPARE(screen.model().library().consignors.size(), 1);
    // The lots themselves stay and lose only their link to the consignor, while the payment is
    // removed with its owner.
    QCOMPARE(screen.model().library().lot(inSale.id)->consignorID, std::nullopt);
    QCOMPARE(screen.model().library().lot(inIntake.id)->consignorID, std::nullopt);
    QVERIFY(screen.model().library().payments.isEmpty());
    // Whichever consignor was selected, none is now.
    QCOMPARE(screen.model().selectedConsignor(), std::nullopt);
    QVERIFY(screen.showing("noConsignorSelected"));
    QCOMPARE(screen.rows(), QStringList{"Kept, C-1"});
}

// A selection is only an id, so it can point at nothing. Both ways of setting one, directly and
// through Navigation, must then show the page for no selection.
void ConsignorListTest::idsThatNameNoRecordAndUndoShowNoneSelected()
{
    ConsignorsScreen screen;
    // Added through the rig's own books, which makes an undoable step; the undo further down
    // depends on it.
    const Consignor ann = screen.rig.books().consignor(QStringLiteral("Ann"), QStringLiteral("C-1"));
    screen.show();

    screen.model().setSelectedConsignor(QUuid::createUuid());
    screen.settle();
    QVERIFY(screen.showing("noConsignorSelected"));
    QVERIFY(!screen.detail());
    QVERIFY(screen.list()->selectionModel()->selectedRows().isEmpty());
    Navigation(screen.model()).openConsignor(QUuid::createUuid(), ConsignorTab::account);
    screen.settle();
    QVERIFY(screen.showing("noConsignorSelected"));

    Navigation(screen.model()).openConsignor(ann.id, ConsignorTab::details);
    screen.settle();
    QVERIFY(screen.detail());
    // A QPointer turns null when its widget is destroyed, which lets the test see that the old
    // detail pane is really gone and not just hidden.
    QPointer<ConsignorDetail> shown = screen.detail();

    // Undoing the step that added the selected consignor (the model lets go
    // of a selection whose record is gone).
    screen.rig.undo.undo();
    screen.settle();
    QVERIFY(screen.showing("noConsignorSelected"));
    QVERIFY(!screen.detail());
    QVERIFY(screen.showing("noConsignors"));
    // Destruction may wait for the event loop, so this polls instead of checking once.
    QTRY_VERIFY(!shown);

    // Redo brings the consignor back, to be chosen again.
    screen.rig.undo.redo();
    screen.settle();
    QCOMPARE(screen.rows(), QStringList{"Ann, C-1"});
    QVERIFY(screen.showing("noConsignorSelected"));
    // Chosen through the list this time, which covers the way from a click in the view to the
    // model and on to the detail pane.
    screen.list()->setCurrentIndex(screen.list()->model()->index(0, 0));
    screen.settle();
    QCOMPARE(screen.model().selectedConsignor(), std::optional(ann.id));
    QVERIFY(screen.detail());
    QCOMPARE(screen.detail()->consignorID(), ann.id);
}

// Typing changes the record, the record changes the list, and the list must not in turn rebuild
// the form, or the field would lose focus and cursor in the middle of a word.
void ConsignorListTest::typingANameRebuildsTheListOnceAndNeverTheForm()
{
    ConsignorsScreen screen(true);
    LibraryBuilder books;
    books.consignor(QStringLiteral("Baker"), QStringLiteral("C-100"));
    // Sorts by its code between Baker and Carter at first, so that the first letter typed has to
    // move the row.
    const Consignor unnamed = books.consignor(QString(), QStringLiteral("C-101"));
    books.consignor(QStringLiteral("Carter"), QStringLiteral("C-102"));
    screen.rig.setLibrary(books);
    Navigation(screen.model()).openConsignor(unnamed.id, ConsignorTab::details);
    screen.show();
    screen.rig.clock.advance(1s); // the setup's own save
    QCOMPARE(screen.rows().first(), QStringLiteral("Baker, C-100"));

    auto* name = screen.detail()->findChild<QLineEdit*>(QStringLiteral("name"));
    QVERIFY(name);
    name->setFocus();
    QSignalSpy rewritten(name, &QLineEdit::textChanged);
    const auto* form = screen.detail()->findChild<ConsignorDetailsForm*>();
    // Taken after the setup's save has gone through, so that any later difference can only come
    // from the typing.
    const QByteArray saved = AppRig::readFile(screen.rig.libraryPath());

    const QStringList typed{"A", "An", "Ann"};
    for (const QString& expected : typed) {
        const int rebuilds = screen.view->listRebuildCount();
        // Sends just the newest letter; the field already holds the ones before it.
        QTest::keyClick(name, expected.back().toLatin1());
        screen.settle();
        // Exactly one more: none would leave the list stale, and two would mean that a keystroke
        // is handled twice.
        QCOMPARE(screen.view->listRebuildCount(), rebuilds + 1);
        QCOMPARE(screen.model().library().consignor(unnamed.id)->name, expected);
        // The row moves to its new place and stays marked; the header follows.
        QCOMPARE(screen.rows().first(), expected + ", C-101");
        QCOMPARE(screen.list()->selectionModel()->selectedRows().first().row(), 0);
        QCOMPARE(screen.detail()->header().title, expected);
        // The same field, focused, with the cursor after what was typed.
        QCOMPARE(screen.detail()->findChild<QLineEdit*>(QStringLiteral("name")), name);
        QVERIFY(name->hasFocus());
        QCOMPARE(name->cursorPosition(), expected.size());
        // Shorter than the delay before a save, so each keystroke arrives while the save for the
        // previous one is still waiting.
        screen.rig.clock.advance(300ms);
    }
    QCOMPARE(rewritten.count(), typed.size()); // only the keystrokes themselves
    QCOMPARE(screen.detail()->findChild<ConsignorDetailsForm*>(), form);
    QCOMPARE(screen.rig.undo.count(), 0);

    // A text box keeps its own history and cursor through the same.
    auto* address = screen.detail()->findChild<QPlainTextEdit*>(QStringLiteral("address"));
    address->setFocus();
    QSignalSpy retyped(address, &QPlainTextEdit::textChanged);
    typeInto(address, QStringLiteral("1 Main St\nTown"));
    screen.settle();
    QCOMPARE(screen.model().library().consignor(unnamed.id)->address, QStringLiteral("1 Main St\nTown"));
    // One change for each character: 9 in "1 Main St", 1 for the line break and 4 in "Town".
    QCOMPARE(retyped.count(), 14);
    QCOMPARE(address->textCursor().position(), 14);
    QVERIFY(address->document()->isUndoAvailable());
    screen.rig.clock.advance(300ms);

    // Saved 0.6 seconds after the last keystroke, not before.
    screen.rig.clock.advance(299ms);
    QCOMPARE(AppRig::readFile(screen.rig.libraryPath()), saved);
    screen.rig.clock.advance(1ms);
    QVERIFY(AppRig::readFile(screen.rig.libraryPath()).contains("\"Ann\""));
}

void ConsignorListTest::contactListWithBadRowsImportsTheRest()
{
    ConsignorsScreen screen;
    screen.rig.books().consignor(QStringLiteral("Ann Lee"), QStringLiteral("C-101"));
    const QString path = screen.rig.root.filePath("contacts.csv");
    // A row already here, one without name or company, a short row and a
    // row with more cells than headers.
    AppRig::writeFile(path, "Name,Company,Email,Phone\r\n"
                            "Ann Lee,,,\r\n"
                            ",,nobody@example.com,555\r\n"
                            "Bo Reed\r\n"
                            ",Reed Estates,,,extra,cells\r\n"
                            "Cy Moss,,cy@example.com,777\r\n");
    // Stands in for the file the user would pick; it stays set for the second import, which reads
    // new content from the same path.
    screen.rig.ui.files = {QUrl::fromLocalFile(path)};
    screen.show();

    screen.view->findChild<QAction*>("importConsignors")->trigger();
    screen.settle();
    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("Import Consignors"));
    QCOMPARE(screen.model().toast(), std::optional<QString>("3 consignors imported"));
    // Codes are given in file order to the rows that are kept: Bo Reed C-102, Reed Estates C-103,
    // Cy Moss C-104. The two skipped rows use up none. A row with only a company is listed under
    // it, and the list then sorts by name.
    QCOMPARE(screen.rows(), (QStringList{"Ann Lee, C-101", "Bo Reed, C-102", "Cy Moss, C-104", "Reed Estates, C-103"}));
    // Skipped rows are not reported as a problem.
    QCOMPARE(screen.model().problem(), std::nullopt);

    // A file with no names at all imports nothing and says why.
    AppRig::writeFile(path, "Notes,Amount\r\nfirst,1\r\n");
    screen.view->findChild<QAction*>("importConsignors")->trigger();
    QCOMPARE(screen.model().problem(),
             std::optional<QString>("No names were found. The first row needs headers such as Name, Company, Email and Phone."));
    // Ann Lee and the three from the first import; the failed one added nothing.
    QCOMPARE(screen.model().library().consignors.size(), 4);
}

void ConsignorListTest::exportWritesTheList()
{
    ConsignorsScreen screen;
    screen.rig.setLibrary(fixture());
    const QString path = screen.rig.root.filePath("out.csv");
    screen.rig.ui.saveFile = QUrl::fromLocalFile(path);
    screen.show();
    screen.view->findChild<QAction*>("exportConsignors")->trigger();
    QCOMPARE(screen.rig.ui.proposedNames, QStringList{"Consignors.csv"});
    QCOMPARE(screen.model().toast(), std::optional<QString>("Consignors saved"));
    const QByteArray text = AppRig::readFile(path);
    // The header must be the very first bytes, so nothing such as a byte order mark may come
    // before it, and lines end in CRLF.
    QVERIFY(text.startsWith("Code,Name,Company,Email,Phone,Address,Commission,Balance\r\n"));
    // The four empty cells are company, email, phone and address. The balance is a bare number
    // here, without the currency sign its badge has.
    QVERIFY(text.contains("C-102,MÜLLER,,,,,0%,-25"));
}

// A library file with a newer version is opened for reading only. Editing still works in memory,
// but neither the delayed save nor a direct one may touch the file.
void ConsignorListTest::readOnlyNeverWrites()
{
    ConsignorsScreen screen(true);
    const QByteArray newer = R"({"version": 2, "consignors": []})";
    // Must be written before loadLibrary(), which is what finds the version and sets the read-only
    // state.
    AppRig::writeFile(screen.rig.libraryPath(), newer);
    screen.model().loadLibrary();
    QVERIFY(screen.model().readOnly());
    screen.model().setProblem(std::nullopt);
    screen.show();

    screen.view->findChild<QAction*>("newConsignor")->trigger();
    screen.settle();
    QVERIFY(screen.detail());
    typeInto(screen.detail()->findChild<QLineEdit*>(QStringLiteral("name")), QStringLiteral("Ann"));
    screen.settle();
    QCOMPARE(screen.model().library().consignors.toList().last().name, QStringLiteral("Ann"));
    // Well past the 0.6 seconds after which an edit is normally saved; the next line then asks for
    // a save outright.
    screen.rig.clock.advance(5s);
    screen.model().saveNow();
    QCOMPARE(AppRig::readFile(screen.rig.libraryPath()), newer);
}

void ConsignorListTest::textsAreInTheTable()
{
    // The lambda takes the screen through its states so that their texts are met. The order
    // matters: the page for an empty library appears only if the screen is shown before the
    // fixture is set.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        ConsignorsScreen screen;
        screen.show();
        screen.rig.setLibrary(fixture());
        screen.model().setConsignorSearch(QStringLiteral("nobody"));
        screen.settle();
        screen.model().setConsignorSearch(QString());
        screen.view->findChild<QAction*>("newConsignor")->trigger();
        screen.settle();
        for (ConsignorTab tab : {ConsignorTab::contract, ConsignorTab::lots, ConsignorTab::account})
            screen.model().setConsignorTab(tab);
        screen.settle();
    });
    QCOMPARE(missing, QStringList());
}

// The test class is declared in this source file, so the moc output has to be included here, after
// the class.
SCREENS_TEST_MAIN(ConsignorListTest)
#include "tst_consignorlist.moc"
