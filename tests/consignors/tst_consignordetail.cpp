/*
 * Drives the consignor detail pane through its real widgets. A test fills a library, shows the
 * consignors screen on one consignor and tab, then clicks, types or sets the model, and compares
 * what the header, tabs, list rows, sheet, stored library and undo stack hold afterwards. A test
 * function builds its own screen and data, so nothing carries over between them. settle() comes
 * between an action and the checks that depend on a rebuilt view, and widgets are looked up again
 * once another consignor is selected. Amounts expected in the Books tests follow from its lots and
 * payments, so changing one there means working the totals out again.
 */
#include "testsupport/widgets/ConsignorTestSupport.h"

#include "Quillmarsh/consignors/ConsignorAccount.h"
#include "Quillmarsh/consignors/ConsignorBalance.h"
#include "Quillmarsh/consignors/ConsignorLots.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/shell/Card.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/LinkButton.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/SummaryCard.h"
#include "Quillmarsh/shell/TermsEditor.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using Figure = ConsignorAccountContent::Figure;
using StatementRow = ConsignorAccountContent::StatementRow;
using PaymentRow = ConsignorAccountContent::PaymentRow;

// Ada's books: lots in three sales (sold, pending, passed and withdrawn),
// one in intake, payments on two sales, on account and for a sale that is
// gone; 25 % commission without a minimum or fees. Bo's lot and payment in
// the first sale must not show.
struct Books
{
    // Filled through the builder in the constructor. Tests hand it to the screen and later compare
    // it with the model's library to show that an undo restored everything, so it must stay as
    // built.
    Library library;
    // Copies of the records as built. Tests use their ids to find things in the model; onAccount
    // below is also compared as a whole record.
    Consignor ada, bo;
    Sale winter, spring, march;
    Payment onAccount;

    // Ada's totals, used by several tests: hammer 400 + 200 = 600; commission at 25 % 100 + 50 =
    // 150; net 450; payments 250 + 50 + 30 + 100 = 430; balance 450 - 430 = 20. She has six lots,
    // counting the one in intake.
    Books()
    {
        LibraryBuilder books(library);
        winter = books.sale(QStringLiteral("Winter Estates"), at(2026, 1, 10), Sale::Status::closed);
        spring = books.sale(QStringLiteral("Spring Collectors"), at(2026, 2, 14), Sale::Status::live);
        march = books.sale(QStringLiteral("March Miscellany"), at(2026, 3, 5), Sale::Status::closed);
        // ContractTerms{} is 25 % with no minimum, while ContractTerms::standard() adds one of
        // $10.00. The header tests expect a bare "25%" for Ada, so the terms are set here
        // explicitly.
        ada = books.consignor(QStringLiteral("Ada Marsh"), QStringLiteral("C-7"),
                              [](Consignor& c) { c.terms = ContractTerms{}; });
        bo = books.consignor(QStringLiteral("Bo Reed"), QStringLiteral("C-8"));
        books.lot(winter.id, QStringLiteral("1"), LotStatus::sold, Decimal(400), ada.id, titled("Sold settee"));
        // Shares Ada's sale so that leaks show: were it counted for her, the Winter statement
        // would read "2 of 2 sold" instead of "1 of 1 sold" and her hammer would grow by 1000.
        books.lot(winter.id, QStringLiteral("2"), LotStatus::sold, Decimal(1000), bo.id);
        books.lot(spring.id, QStringLiteral("1"), LotStatus::sold, Decimal(200), ada.id);
        // This lot keeps Ada's Spring statement a draft. With the intake clock it is also what her
        // consignment receipt has to list, hence the titles, which are searched for in the PDF
        // text.
        books.lot(spring.id, QStringLiteral("2"), LotStatus::pending, std::nullopt, ada.id, titled("Pending mirror"));
        books.lot(march.id, QStringLiteral("1"), LotStatus::passed, std::nullopt, ada.id);
        books.lot(march.id, QStringLiteral("2"), LotStatus::withdrawn, std::nullopt, ada.id);
        books.lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, ada.id, titled("Intake clock"));
        // No method is set, and the account shows it as "Check", so this also covers the default.
        // It has the same date as the cash payment below and is stored before it; the order of the
        // two rows in the account depends on that.
        onAccount = books.payment(ada.id, std::nullopt, Decimal(250), at(2026, 3, 1),
                                  [](Payment& p) { p.reference = QStringLiteral("1001"); });
        books.payment(ada.id, spring.id, Decimal(50), at(2026, 3, 1),
                      [](Payment& p) { p.method = Payment::Method::cash; });
        // A fresh UUID matches no sale in the library. The payment still lowers the overall
        // balance, but belongs to no statement and is shown as "On account".
        books.payment(ada.id, QUuid::createUuid(), Decimal(30), at(2026, 2, 1),
                      [](Payment& p) { p.method = Payment::Method::other; });
        books.payment(ada.id, winter.id, Decimal(100), at(2026, 1, 20), [](Payment& p) {
            p.method = Payment::Method::bankTransfer;
            p.reference = QStringLiteral("W-1");
        });
        books.payment(bo.id, winter.id, Decimal(500), at(2026, 1, 20));
    }
};

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row
// added there. A new test has to be declared under private slots, or it compiles but does not run.
class ConsignorDetailTest : public QObject
{
    Q_OBJECT

private slots:
    void headerFallsBackAndSummarises_data();
    void headerFallsBackAndSummarises();
    void balanceConvention_data();
    void balanceConvention();
    void tabsFollowTheModel();
    void detailsWriteAsTypedWithoutUndo_data();
    void detailsWriteAsTypedWithoutUndo();
    void contractDateShowsTodayUntilStored();
    void receiptAndDelete();
    void accountFiguresRowsAndPayments();
    void accountActions();
    void detailsScrollRatherThanSqueezeAtTheLeastSize();
    void accountCardsFitTheirTextAndTheWidth_data();
    void accountCardsFitTheirTextAndTheWidth();
    void deletePaymentIsOneStep();
};

// Rows cover what the title falls back to, the wording of the commission and the singular in "1
// lot". The last four columns are expectations, read by QTEST under their column names, so a
// renamed column has to be renamed in the test as well.
void ConsignorDetailTest::headerFallsBackAndSummarises_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<ContractTerms>("terms");
    QTest::addColumn<int>("lots");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("commission");
    QTest::addColumn<QString>("lotCount");

    // The tiers are stored highest threshold first on purpose. The header must list them by rising
    // threshold, 15% from $0.00 and then 10% from $500.00; in stored order they would read the
    // other way round.
    ContractTerms tiered;
    tiered.commission.kind = CommissionKind::tiered;
    tiered.commission.tiers = {{Decimal(500), Decimal(10)}, {Decimal(0), Decimal(15)}};
    QTest::newRow("code only") << "" << "C-101" << ContractTerms{} << 0 << "C-101" << "25%" << "0 lots";
    QTest::newRow("nothing") << "" << "" << ContractTerms{} << 1 << "New consignor" << "25%" << "1 lot";
    QTest::newRow("standard terms") << "Ada" << "C-1" << ContractTerms::standard() << 12 << "Ada"
                                    << "25% · min. $10.00" << "12 lots";
    QTest::newRow("tiers in order") << "Ada" << "C-1" << tiered << 2 << "Ada" << "15% from $0.00, 10% from $500.00"
                                    << "2 lots";
}

void ConsignorDetailTest::headerFallsBackAndSummarises()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(ContractTerms, terms);
    QFETCH(int, lots);
    ConsignorsScreen screen;
    LibraryBuilder books;
    const Consignor consignor = books.consignor(name, code, [&](Consignor& c) { c.terms = terms; });
    // Lots in intake only: they count towards "12 lots" but belong to no sale, so the balance
    // stays at zero however many the row asks for.
    for (int i = 0; i < lots; ++i)
        books.lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, consignor.id);
    screen.showOn(books, consignor.id, ConsignorTab::details);

    ConsignorDetail* detail = screen.detail();
    QVERIFY(detail);
    QTEST(detail->header().title, "title");
    // The chips are taken by position: code, commission, number of lots. An empty code hides its
    // chip but leaves it among the children, so the count stays 3 and the other two keep their
    // places.
    const QList<Chip*> chips = detail->findChildren<Chip*>();
    QCOMPARE(chips.size(), 3);
    QCOMPARE(chips[0]->isVisibleTo(detail), !code.isEmpty());
    QCOMPARE(chips[0]->text(), code);
    QTEST(chips[1]->text(), "commission");
    QTEST(chips[2]->text(), "lotCount");
    // No lot in a sale and no payment: a balance of 0, due.
    QVERIFY(detail->header().hasAccount);
    QCOMPARE(detail->header().balanceCaption, QStringLiteral("Balance due"));
    QCOMPARE(detail->header().balance, QStringLiteral("$0.00"));

    // A consignor that is gone reads as a blank record with the standard terms.
    const ConsignorHeaderContent blank = ConsignorHeaderContent::make(Library{}, consignor.id, screen.model().locale());
    QCOMPARE(blank.title, QStringLiteral("New consignor"));
    QCOMPARE(blank.commission, QStringLiteral("25% · min. $10.00"));
    QCOMPARE(blank.lots, QStringLiteral("0 lots"));
    QVERIFY(!blank.hasAccount);
}

// The consignor is due 40 in each row and only the payment varies: 40 - 0 = 40 is due, 40 - 40 = 0
// is even, 40 - 80 = -40 is owed to the house. Caption and amount carry no sign, so "Owes the
// house" goes with "$40.00"; the list badge has no caption and shows "-$40.00".
void ConsignorDetailTest::balanceConvention_data()
{
    QTest::addColumn<int>("paid");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("owes");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("description");
    QTest::addColumn<std::optional<Decimal>>("prefilled");
    QTest::newRow("due") << 0 << "Balance due" << "$40.00" << false << "$40.00" << "Due $40.00"
                         << std::optional<Decimal>(40);
    // Zero counts as due, not as owing: the caption and colour are those of a positive balance,
    // while the list shows no badge and the payment draft gets no amount.
    QTest::newRow("even") << 40 << "Balance due" << "$0.00" << false << "" << "" << std::optional<Decimal>();
    QTest::newRow("owes") << 80 << "Owes the house" << "$40.00" << true << "-$40.00" << "Owes $40.00"
                          << std::optional<Decimal>();
}

void ConsignorDetailTest::balanceConvention()
{
    QFETCH(int, paid);
    QFETCH(QString, caption);
    QFETCH(QString, amount);
    QFETCH(bool, owes);
    ConsignorsScreen screen;
    LibraryBuilder books;
    const Sale sale = books.sale(QStringLiteral("Closed"), at(2026, 1, 5), Sale::Status::closed);
    // Without charges the net equals the hammer, so the lot of 40 below gives exactly 40 to set
    // the payment against.
    const Consignor ada = books.consignor(QStringLiteral("Ada"), QStringLiteral("C-1"),
                                          [](Consignor& c) { c.terms = noCharges(); });
    books.lot(sale.id, QStringLiteral("1"), LotStatus::sold, Decimal(40), ada.id);
    // The "even" and "owes" rows pay within the sale; the "due" row has no payment record at all,
    // rather than one of zero.
    if (paid > 0)
        books.payment(ada.id, sale.id, Decimal(paid));
    screen.showOn(books, ada.id, ConsignorTab::account);

    // The same convention is checked in four places that must agree: the header, the last figure
    // of the account, the row in the list and the draft of a new payment.
    const QColor tint = owes ? Palette::red() : Palette::blue();
    const ConsignorHeaderContent& header = screen.detail()->header();
    QCOMPARE(header.balanceCaption, caption);
    QCOMPARE(header.balance, amount);
    QCOMPARE(header.owesHouse, owes);

    const auto* account = qobject_cast<ConsignorAccount*>(screen.detail()->tab(ConsignorTab::account));
    QVERIFY(account);
    QCOMPARE(account->content().figures.last(), (Figure{caption, amount, "banknote", tint}));

    const ConsignorListRow row = screen.view->listContent().rows.first();
    QTEST(row.badge, "badge");
    QTEST(row.badgeDescription, "description");
    QCOMPARE(row.owesHouse, owes && !row.badge.isEmpty());

    // The amount is filled in only when something is due: 40 gives 40, while 0 and -40 leave it
    // unset, so no payment is suggested to someone who owes the house. The draft names no sale,
    // even though the whole balance comes from one.
    buttonNamed(account, QStringLiteral("Record Payment…"))->click();
    QVERIFY(screen.model().sheet());
    const auto* draft = std::get_if<PaymentDraft>(&screen.model().sheet()->value);
    QVERIFY(draft);
    QCOMPARE(draft->consignorID, ada.id);
    QCOMPARE(draft->saleID, std::nullopt);
    QTEST(draft->amount, "prefilled");
}

// The window's least height holds less than the Details form: it scrolls,
// and no field is squeezed below its own height.
void ConsignorDetailTest::detailsScrollRatherThanSqueezeAtTheLeastSize()
{
    ConsignorsScreen screen;
    LibraryBuilder books;
    const Consignor ada = books.consignor(QStringLiteral("Ada"), QStringLiteral("C-1"));
    // The screen opens on Account and is made small before Details is chosen. Tabs are built when
    // first shown, so the form gets its first layout at the small size instead of shrinking from a
    // roomy one.
    screen.showOn(books, ada.id, ConsignorTab::account);
    screen.view->resize(730, 560);
    ConsignorsScreen::settle();
    screen.model().setConsignorTab(ConsignorTab::details);
    ConsignorsScreen::settle();
    QWidget* details = screen.detail()->tab(ConsignorTab::details);
    QVERIFY(details && details->isVisible());
    int fields = 0;
    // A date picker or spin box has a line edit of its own inside, sized by the box around it.
    // Those are skipped, as only the form's own fields are meant here.
    for (const QLineEdit* field : details->findChildren<QLineEdit*>())
        if (field->isVisibleTo(details) && !field->parentWidget()->inherits("QAbstractSpinBox")) {
            ++fields;
            QVERIFY2(field->height() >= field->minimumSizeHint().height(),
                     qPrintable(field->accessibleName() + ": " + QString::number(field->height())));
        }
    // Keeps the test from passing without checking anything, should the fields be hidden or the
    // form change to other widgets.
    QVERIFY(fields >= 5);
}

void ConsignorDetailTest::accountCardsFitTheirTextAndTheWidth_data()
{
    QTest::addColumn<QSize>("size");
    // The screen in the window's least size, and in a tall, wide window.
    QTest::newRow("least") << QSize(730, 600);
    // Height to spare is the point of this size: a layout that shares out the surplus would
    // stretch the cards, which the height checks catch.
    QTest::newRow("tall") << QSize(1100, 1400);
}

// Each figure is whole inside the page, and no card stands taller than
// what it holds.
void ConsignorDetailTest::accountCardsFitTheirTextAndTheWidth()
{
    QFETCH(QSize, size);
    ConsignorsScreen screen;
    LibraryBuilder books;
    const Sale sale = books.sale(QStringLiteral("Closed"), at(2026, 1, 5), Sale::Status::closed);
    const Consignor ada = books.consignor(QStringLiteral("Ada"), QStringLiteral("C-1"));
    // A large hammer price makes the amounts long, so a card that is too narrow for its text shows
    // up at the least width.
    books.lot(sale.id, QStringLiteral("1"), LotStatus::sold, Decimal(123456), ada.id);
    screen.showOn(books, ada.id, ConsignorTab::account);
    screen.view->resize(size);
    ConsignorsScreen::settle();
    auto* account = qobject_cast<ConsignorAccount*>(screen.detail()->tab(ConsignorTab::account));
    QVERIFY(account);
    const QList<SummaryCard*> figures = account->findChildren<SummaryCard*>();
    QCOMPARE(figures.size(), 4);
    for (const SummaryCard* card : figures) {
        // The page is taken to be two parents up from the card. mapTo() needs an ancestor of the
        // widget, so another container in between means adapting this step.
        const QWidget* page = card->parentWidget()->parentWidget();
        const QRect onPage(card->mapTo(page, QPoint()), card->size());
        QVERIFY2(page->rect().contains(onPage), qPrintable(card->accessibleName()));
        QVERIFY2(card->width() >= card->minimumSizeHint().width(), qPrintable(card->accessibleName()));
        // Cards side by side do not overlap.
        for (const SummaryCard* other : figures)
            QVERIFY(other == card || !other->geometry().intersects(card->geometry()));
        // heightForWidth() gives the height the card needs at its present width, with 2 pixels
        // allowed for rounding. QWidget returns -1 when there is no height-for-width, so a card
        // that lost it would fail here too.
        QVERIFY2(card->height() <= card->heightForWidth(card->width()) + 2, qPrintable(card->accessibleName()));
    }
    for (const Card* card : account->findChildren<Card*>())
        QVERIFY2(card->height() <= card->heightForWidth(card->width()) + 2,
                 qPrintable(QString::number(card->height()) + " for " + QString::number(card->heightForWidth(card->width()))));
}

void ConsignorDetailTest::tabsFollowTheModel()
{
    ConsignorsScreen screen;
    const Books books;
    screen.showOn(books.library, books.ada.id, ConsignorTab::details);

    // Only the checkable tool buttons are tab segments; others in the detail are left out. The
    // star marks the checked one, so a single comparison covers names, order and selection.
    QStringList segments;
    for (QToolButton* segment : screen.detail()->findChildren<QToolButton*>())
        if (segment->isCheckable())
            segments << segment->text() + (segment->isChecked() ? "*" : "");
    QCOMPARE(segments, (QStringList{"Details*", "Contract", "Lots", "Account"}));

    buttonNamed(screen.detail(), QStringLiteral("Account"))->click();
    QCOMPARE(screen.model().consignorTab(), ConsignorTab::account);
    QVERIFY(screen.detail()->tab(ConsignorTab::account)->isVisible());
    QVERIFY(!screen.detail()->tab(ConsignorTab::details)->isVisible());

    // Another consignor gets a fresh detail, on the same tab.
    QPointer<ConsignorDetail> first = screen.detail();
    screen.model().setSelectedConsignor(books.bo.id);
    screen.settle();
    QVERIFY(!first);
    QCOMPARE(screen.detail()->consignorID(), books.bo.id);
    QVERIFY(screen.detail()->tab(ConsignorTab::account)->isVisible());
    // A null tab means not built yet: the new detail opened on Account and has made only what it
    // shows.
    QVERIFY(!screen.detail()->tab(ConsignorTab::details));

    // The contract in the terms editor, the lots in their table.
    screen.model().setConsignorTab(ConsignorTab::contract);
    QVERIFY(qobject_cast<TermsEditor*>(screen.detail()->tab(ConsignorTab::contract)));
    QVERIFY(screen.detail()->tab(ConsignorTab::contract)->isVisible());
    screen.model().setConsignorTab(ConsignorTab::lots);
    QVERIFY(qobject_cast<ConsignorLots*>(screen.detail()->tab(ConsignorTab::lots)));
    QVERIFY(screen.detail()->tab(ConsignorTab::lots)->isVisible());
}

// Text is stored exactly as typed, without trimming, validation or a check for duplicates: "C-8"
// is already Bo's code. The first column is the object name of the edit widget as well as the key
// of the stored value.
void ConsignorDetailTest::detailsWriteAsTypedWithoutUndo_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("name, spaces kept") << "name" << "  Ann  Lee ";
    QTest::newRow("company") << "company" << "Lee Estates";
    QTest::newRow("code another has") << "code" << "C-8";
    QTest::newRow("email unchecked") << "email" << "not an address";
    QTest::newRow("phone") << "phone" << "+1 555 0100";
    // The last two rows cover what a text edit may change on reading. QTextDocument's
    // toPlainText() turns a non-breaking space into a plain one, and its toRawText() separates
    // lines with U+2029 instead of a newline; neither result would equal what was typed.
    QTest::newRow("address on lines") << "address" << "1 Main St\nSpringfield";
    QTest::newRow("notes") << "notes" << "Prefers\u00A0checks";
}

void ConsignorDetailTest::detailsWriteAsTypedWithoutUndo()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    ConsignorsScreen screen;
    const Books books;
    screen.showOn(books.library, books.ada.id, ConsignorTab::details);

    QWidget* edit = screen.detail()->findChild<QWidget*>(field);
    QVERIFY(edit);
    // The old text is selected and deleted first, so that the typed text replaces it instead of
    // being added. Single-line and multi-line fields share no selectAll(), hence the two casts.
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    else
        qobject_cast<QPlainTextEdit*>(edit)->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeInto(edit, typed);
    screen.settle();

    // The reference points into the model's library and is read before the fields are cleared
    // further down; the map keeps copies of the values.
    const Consignor& stored = *screen.model().library().consignor(books.ada.id);
    const QHash<QString, QString> values{{"name", stored.name},   {"company", stored.company},
                                         {"code", stored.code},   {"email", stored.email},
                                         {"phone", stored.phone}, {"address", stored.address},
                                         {"notes", stored.notes}};
    QCOMPARE(values.value(field), typed);
    QCOMPARE(screen.rig.undo.count(), 0);
    // Stored and shown names differ: "  Ann  Lee " stays as typed in the library, while the titles
    // drop the spaces at both ends and keep the two in the middle.
    if (field == "name") {
        QCOMPARE(screen.detail()->header().title, QStringLiteral("Ann  Lee"));
        QCOMPARE(screen.view->listContent().rows.first().title, QStringLiteral("Ann  Lee"));
    }

    // With name, company and code all cleared, the consignor reads "New consignor".
    for (const char* cleared : {"name", "company", "code"}) {
        // Runs for whichever field the row typed into, since the title falls back from one of
        // these to the next and reaches "New consignor" only when none has text.
        auto* line = screen.detail()->findChild<QLineEdit*>(cleared);
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
    }
    screen.settle();
    QCOMPARE(screen.detail()->header().title, QStringLiteral("New consignor"));
    // The balance is still 20, as clearing the identifying fields touches neither lots nor
    // payments.
    QCOMPARE(screen.rows().first(), QStringLiteral("New consignor, Due $20.00"));
}

void ConsignorDetailTest::contractDateShowsTodayUntilStored()
{
    ConsignorsScreen screen;
    LibraryBuilder books;
    // One consignor has no contract date and one has a date with a time of day, as a date picker
    // knows only the day and could lose either fact.
    const Consignor imported = books.consignor(QStringLiteral("Imported"), QStringLiteral("C-1"));
    const Consignor signedUp = books.consignor(QStringLiteral("Signed"), QStringLiteral("C-2"),
                                               [](Consignor& c) { c.contractDate = at(2025, 6, 2, 9); });
    screen.showOn(books, imported.id, ConsignorTab::details);

    auto* picker = screen.detail()->findChild<QDateEdit*>(QStringLiteral("contractDate"));
    QCOMPARE(picker->date(), QDate(2026, 3, 14)); // today, shown
    QCOMPARE(picker->displayFormat(), QStringLiteral("MMM d, yyyy"));
    QCOMPARE(screen.model().library().consignor(imported.id)->contractDate, std::nullopt); // and not stored

    // Leaving the picker keeps the date it shows.
    emit picker->editingFinished();
    QCOMPARE(screen.model().library().consignor(imported.id)->contractDate, std::optional(at(2026, 3, 14)));

    // Picking a date changes the day, not the time of day.
    Navigation(screen.model()).openConsignor(signedUp.id, ConsignorTab::details);
    screen.settle();
    // Another consignor means another detail, so the picker found earlier must not be used again.
    picker = screen.detail()->findChild<QDateEdit*>(QStringLiteral("contractDate"));
    QCOMPARE(picker->date(), QDate(2025, 6, 2));
    // Leaving without a change must store the same moment again: 9 o'clock on June 2, not the
    // start of that day.
    emit picker->editingFinished();
    QCOMPARE(screen.model().library().consignor(signedUp.id)->contractDate, std::optional(at(2025, 6, 2, 9)));
    // Setting the date is enough to store it; no editingFinished is needed. The day moves to July
    // 1 and the 9 o'clock stays.
    picker->setDate(QDate(2025, 7, 1));
    QCOMPARE(screen.model().library().consignor(signedUp.id)->contractDate, std::optional(at(2025, 7, 1, 9)));
    QCOMPARE(screen.rig.undo.count(), 0);
}

void ConsignorDetailTest::receiptAndDelete()
{
    ConsignorsScreen screen;
    const Books books;
    screen.showOn(books.library, books.bo.id, ConsignorTab::details);

    // Bo's only lot is sold: nothing to list.
    buttonNamed(screen.detail(), QStringLiteral("Consignment Receipt…"))->click();
    // With nothing to list, the click reports a problem and opens no sheet, instead of showing an
    // empty receipt.
    QCOMPARE(screen.model().problem(),
             std::optional<QString>("Choose the lots to list on the receipt (lots without a result are listed when "
                                    "none are selected)."));
    QCOMPARE(screen.model().sheet(), std::nullopt);

    // Cleared by hand, so that the message from Bo's attempt does not linger while Ada's receipt
    // is made.
    screen.model().setProblem(std::nullopt);
    Navigation(screen.model()).openConsignor(books.ada.id, ConsignorTab::details);
    screen.settle();
    buttonNamed(screen.detail(), QStringLiteral("Consignment Receipt…"))->click();
    QCOMPARE(sheetTitle(screen.model()), QStringLiteral("Consignment Receipt · Ada Marsh"));
    // Only the lots without a result, in a sale or in intake.
    const QString listed = sheetPDFText(screen.model());
    QVERIFY2(listed.contains("Pending mirror") && listed.contains("Intake clock"), qPrintable(listed));
    QVERIFY(!listed.contains("Sold settee"));
    screen.model().setSheet(std::nullopt);

    // The button is clicked twice. The rig declines questions until told otherwise, so the first
    // click only records the question and leaves the consignor, and with it this pointer, in
    // place.
    QAbstractButton* remove = buttonNamed(screen.detail(), QStringLiteral("Delete Consignor…"));
    remove->click();
    QCOMPARE(screen.rig.ui.questions.last().title, QStringLiteral("Delete Ada Marsh?"));
    QCOMPARE(screen.rig.ui.questions.last().message,
             QStringLiteral("Their 6 lots stay, without a consignor; their 4 recorded payments are deleted. "
                            "Edit › Undo brings everything back."));
    QVERIFY(screen.model().library().consignor(books.ada.id));

    screen.rig.ui.confirms = true;
    remove->click();
    screen.settle();
    QVERIFY(!screen.model().library().consignor(books.ada.id));
    QVERIFY(screen.showing("noConsignorSelected"));
    // Ada's four payments went with her; the one left is Bo's.
    QCOMPARE(screen.model().library().payments.size(), 1);

    // A single undo must bring back the consignor, the links of her lots and her payments
    // together. Comparing the whole library catches a part that was left out.
    screen.rig.undo.undo();
    screen.settle();
    QCOMPARE(screen.model().library(), books.library);
}

void ConsignorDetailTest::accountFiguresRowsAndPayments()
{
    ConsignorsScreen screen;
    const Books books;
    screen.showOn(books.library, books.ada.id, ConsignorTab::account);

    const ConsignorHeaderContent& header = screen.detail()->header();
    QCOMPARE(header.title, QStringLiteral("Ada Marsh"));
    QCOMPARE(header.code, QStringLiteral("C-7"));
    QCOMPARE(header.commission, QStringLiteral("25%"));
    QCOMPARE(header.lots, QStringLiteral("6 lots"));
    QCOMPARE(header.balanceCaption, QStringLiteral("Balance due"));
    QCOMPARE(header.balance, QStringLiteral("$20.00"));

    const auto* account = qobject_cast<ConsignorAccount*>(screen.detail()->tab(ConsignorTab::account));
    QVERIFY(account);
    const ConsignorAccountContent& content = account->content();
    // Worked out from Books: 600 hammer less 150 commission leaves 450 net, less 430 paid leaves
    // 20. The last entry uses the same caption and amount as the header.
    QCOMPARE(content.figures, (QList<Figure>{{"Hammer (sold lots)", "$600.00", "hammer", Palette::blue()},
                                             {"Commission and fees", "$150.00", "percent", Palette::accent()},
                                             {"Paid", "$430.00", "checkmark.circle", Palette::green()},
                                             {"Balance due", "$20.00", "banknote", Palette::blue()}}));
    // Oldest sale first; the sale with a lot still pending is a draft.
    QCOMPARE(content.statements,
             (QList<StatementRow>{
                 {books.winter.id, "Winter Estates", "Jan 10, 2026 · 1 of 1 sold", false, "Net $300.00",
                  "Balance $200.00"},
                 {books.spring.id, "Spring Collectors", "Feb 14, 2026 · 1 of 2 sold", true, "Net $150.00",
                  "Balance $100.00"},
                 {books.march.id, "March Miscellany", "Mar 5, 2026 · 0 of 2 sold", false, "Net $0.00",
                  "Balance $0.00"}}));
    // Newest first, equal dates as stored; a sale that is gone reads "On account".
    QStringList payments;
    // Each row is joined into one string so that a failure shows the whole row. The empty part
    // between two bars is a payment without a reference.
    for (const PaymentRow& row : content.payments)
        payments << QStringList{row.date, row.method, row.reference, row.sale, row.amount}.join(" | ");
    QCOMPARE(payments, (QStringList{"Mar 1, 2026 | Check | 1001 | On account | $250.00",
                                    "Mar 1, 2026 | Cash |  | Spring Collectors | $50.00",
                                    "Feb 1, 2026 | Other |  | On account | $30.00",
                                    "Jan 20, 2026 | Bank transfer | W-1 | Winter Estates | $100.00"}));

    // What is laid out follows the content.
    QCOMPARE(textsOf<LinkButton>(account), (QStringList{"Winter Estates", "Spring Collectors", "March Miscellany"}));
    QCOMPARE(textsOf<Chip>(account), QStringList{"Draft"});
    QStringList rows;
    for (const QWidget* row : account->findChildren<QWidget*>(QRegularExpression("^payment-")))
        rows << row->objectName();
    QCOMPARE(rows.first(), "payment-" + books.onAccount.id.toString(QUuid::WithoutBraces));
    QCOMPARE(rows.size(), 4);

    // A consignor without lots in a sale or payments.
    const ConsignorAccountContent bare =
        ConsignorAccountContent::make(LibraryBuilder().library(), books.ada.id, screen.model().locale());
    // The library is empty, so the id belongs to nobody and exists is false. Bo alone, below, does
    // exist: he gets a zero balance shown as due, and no statements or payments.
    QVERIFY(!bare.exists);
    Library alone;
    LibraryBuilder(alone).add(books.bo);
    const ConsignorAccountContent empty = ConsignorAccountContent::make(alone, books.bo.id, screen.model().locale());
    QVERIFY(empty.exists);
    QCOMPARE(empty.figures.last(), (Figure{"Balance due", "$0.00", "banknote", Palette::blue()}));
    QVERIFY(empty.statements.isEmpty() && empty.payments.isEmpty());
}

void ConsignorDetailTest::accountActions()
{
    ConsignorsScreen screen;
    const Books books;
    screen.showOn(books.library, books.ada.id, ConsignorTab::account);
    QWidget* account = screen.detail()->tab(ConsignorTab::account);

    // The sale's name is a link to its settlement tab. Only the model's screen changes; the
    // consignors view of this test stays, so the account can still be clicked afterwards.
    buttonNamed(account, QStringLiteral("Spring Collectors"))->click();
    QCOMPARE(screen.model().screen(), Screen::sale(books.spring.id));
    QCOMPARE(screen.model().saleTab(), SaleTab::settlement);

    // The search is limited to the Winter row, because the buttons in the statement rows share the
    // text "Statement" and a search of the whole account would return the first one found.
    auto* winterRow = account->findChild<QWidget*>("statement-" + books.winter.id.toString(QUuid::WithoutBraces));
    buttonNamed(winterRow, QStringLiteral("Statement"))->click();
    QVERIFY(screen.model().sheet());
    QCOMPARE(std::get<PDFItem>(screen.model().sheet()->value).title,
             QStringLiteral("Statement · Ada Marsh · Winter Estates"));

    buttonNamed(account, QStringLiteral("Record Payment…"))->click();
    // The draft takes the place of the statement in the model's sheet. The reference points into
    // that sheet and holds only until the next change to it.
    const auto& draft = std::get<PaymentDraft>(screen.model().sheet()->value);
    QCOMPARE(draft.saleID, std::nullopt);
    QCOMPARE(draft.amount, std::optional<Decimal>(20));
    // Opening a sale, a statement or a draft changes no records, so there is nothing to undo.
    QCOMPARE(screen.rig.undo.count(), 0);
}

void ConsignorDetailTest::deletePaymentIsOneStep()
{
    ConsignorsScreen screen;
    const Books books;
    screen.showOn(books.library, books.ada.id, ConsignorTab::account);
    const auto* account = qobject_cast<ConsignorAccount*>(screen.detail()->tab(ConsignorTab::account));

    auto* row = account->findChild<QWidget*>("payment-" + books.onAccount.id.toString(QUuid::WithoutBraces));
    // Found by type alone, as the first tool button in the row; the accessible name checked next
    // confirms that it is the delete button.
    auto* trash = row->findChild<QToolButton*>();
    QCOMPARE(trash->accessibleName(), QStringLiteral("Delete payment"));
    QCOMPARE(trash->toolTip(), QStringLiteral("Delete this payment (Edit › Undo brings it back)"));
    // The payment goes at once, without a question: the rig would decline one, and the payment
    // would still be there. Undo is the way back, as the tooltip says.
    trash->click();
    screen.settle();

    QCOMPARE(screen.rig.undo.count(), 1);
    QCOMPARE(screen.rig.undo.undoText(), QStringLiteral("Delete Payment"));
    QVERIFY(!screen.model().library().payments.toList().contains(books.onAccount));
    QCOMPARE(account->content().payments.size(), 3);
    // Without the 250 on account, paid falls from 430 to 180 and the balance rises from 20 to 450
    // - 180 = 270. content() is called afresh for each check so that it reflects the state after
    // the deletion.
    QCOMPARE(account->content().figures[2].value, QStringLiteral("$180.00"));
    QCOMPARE(account->content().figures[3].value, QStringLiteral("$270.00"));
    QCOMPARE(screen.detail()->header().balance, QStringLiteral("$270.00"));

    screen.rig.undo.undo();
    screen.settle();
    // One undo restores an equal library, and the same account widget follows it back to four
    // payments and a balance of 20.
    QCOMPARE(screen.model().library(), books.library);
    QCOMPARE(account->content().payments.size(), 4);
    QCOMPARE(account->content().figures[3].value, QStringLiteral("$20.00"));
}

// The class has Q_OBJECT in a .cpp file, so the moc output included below is needed for its
// meta-object and the list of slots to run; without it the test does not link.
SCREENS_TEST_MAIN(ConsignorDetailTest)
#include "tst_consignordetail.moc"
