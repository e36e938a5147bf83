/*
 * Checks the payment sheet from the draft it opens with to the payment it records, typing into its
 * fields and then reading the library, the undo stack and the toast. books() sets up a consignor,
 * Ann, who is still owed 250 for April, and OpenOnApril shows a sheet ready to pay it. Tests that
 * need a fixed clock, another sale or no visible sheet build the rig themselves. In each case
 * startPayment must run before the sheet is made, because the sheet is built from the draft it
 * leaves in the model.
 */
#include "testsupport/widgets/SheetTestSupport.h"

#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/sheets/PaymentSheet.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/StyledText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Holds ids and not records, so they can still be compared after a sale is deleted. elsewhere is
// the sale in which Ann has no lot.
struct Books
{
    QUuid ann;
    QUuid march, april, may, elsewhere;
};

// Ann has lots in three sales, sold at 1,000 under terms that keep 750 for
// her in April (paid 500 of it); another consignor sold in a fourth sale.
Books books(AppRig& rig)
{
    LibraryBuilder& library = rig.books();
    Books b;
    // At a rate of 25 the commission on 1,000 is 250, which leaves her 750. With 500 paid, 250 is
    // still due, the amount the sheet is expected to offer.
    b.ann = library.consignor(QStringLiteral("Ann Lee"), QStringLiteral("C-1"), [](Consignor& c) {
        c.terms.commission.rate = 25;
        c.terms.commission.minimumPerLot = Decimal();
    }).id;
    const QUuid bo = library.consignor(QStringLiteral("Bo Chen")).id;
    // Created out of date order, March, May, April, so that the newest-first list in the picker
    // can't come from the order of creation.
    b.march = library.sale(QStringLiteral("March"), at(2026, 3, 1)).id;
    b.may = library.sale(QStringLiteral("May"), at(2026, 5, 1)).id;
    b.april = library.sale(QStringLiteral("April"), at(2026, 4, 1)).id;
    b.elsewhere = library.sale(QStringLiteral("June"), at(2026, 6, 1)).id;
    // A pending lot has no price and adds nothing to what is due, but it is enough for its sale to
    // be offered.
    library.lot(b.march, QStringLiteral("1"), LotStatus::pending, std::nullopt, b.ann);
    library.lot(b.april, QStringLiteral("1"), LotStatus::sold, Decimal(1000), b.ann);
    library.lot(b.may, QStringLiteral("1"), LotStatus::pending, std::nullopt, b.ann);
    library.lot(b.elsewhere, QStringLiteral("1"), LotStatus::sold, Decimal(10), bo);
    library.payment(b.ann, b.april, Decimal(500));
    return b;
}

// The sheet on screen as Ann's statement row for April opens it.
struct OpenOnApril
{
    // The members are initialized in the order they are declared, and each needs those above it:
    // the model comes from the rig, the books fill it, the draft reads both, and the sheet must
    // exist before it is presented. Moving one would read members not yet set up.
    AppRig rig;
    AppModel& model = rig.make();
    Books b = books(rig);
    PaymentSheet sheet{aprilDraft(), model};
    // Kept as a flag because QVERIFY can't be used in an initializer; a test checks it before
    // touching the sheet.
    bool shown = present(sheet);

    // Called while the sheet is being initialized, so it may use only members declared above the
    // sheet.
    PaymentDraft aprilDraft()
    {
        PaymentActions(model).startPayment(b.ann, b.april);
        return std::get<PaymentDraft>(model.sheet()->value);
    }
};

// Types over the amount field's text as the user does: the first key
// replaces what was there, so the field goes straight from one text to the
// next (an emptied field is emptied with Backspace).
void typeAmount(MoneyField* field, const QString& text)
{
    field->setFocus();
    // Without the selection, typing 0.01 would add to the 250 already there.
    field->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace

// Each test makes its own rig and books, so none depends on a payment that another one recorded.
class PaymentSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheModelsDraft();
    void recordNeedsAnAmountAboveZero_data();
    void recordNeedsAnAmountAboveZero();
    void recordIsOneStepThatUndoes();
    void aSaleNotOfferedStaysChosen();
    void aNewDayKeepsTheTimeOfDay();
    void currencyFollowsTheHouse();
    void escapeChangesNothing();
    void textsAreInTheTable();
};

void PaymentSheetTest::opensWithTheModelsDraft()
{
    AppRig rig;
    // Set before the draft is made, because the date field is expected to open on this day.
    rig.fixedNow = at(2026, 4, 20, 15);
    AppModel& model = rig.make();
    const Books b = books(rig);
    PaymentActions(model).startPayment(b.ann, b.april);
    PaymentSheet sheet(std::get<PaymentDraft>(model.sheet()->value), model);
    QVERIFY(present(sheet));

    QCOMPARE(sheet.toLine()->text(), QStringLiteral("To Ann Lee"));
    // 750 due less the 500 already paid.
    QCOMPARE(sheet.amountField()->text(), QStringLiteral("250"));
    QCOMPARE(sheet.forPicker()->currentText(), QStringLiteral("April"));
    QCOMPARE(sheet.dateField()->date(), QDate(2026, 4, 20));
    QCOMPARE(sheet.methodPicker()->currentText(), QStringLiteral("Check"));
    QCOMPARE(itemsOf(sheet.methodPicker()), QStringList({"Check", "Cash", "Bank transfer", "Other"}));
    QCOMPARE(sheet.referenceField()->text(), QString());
    QCOMPARE(sheet.noteField()->text(), QString());
    // On account, then only the sales with her lots, newest first.
    QCOMPARE(itemsOf(sheet.forPicker()), QStringList({"On account (an advance)", "May", "April", "March"}));
    QVERIFY(sheet.recordButton()->isEnabled());
    QVERIFY(sheet.recordButton()->isDefault());
    QCOMPARE(sheet.width(), PaymentSheet::fixedWidth);

    // A consignor that is gone: no name.
    PaymentDraft nobody;
    // A new id matches no consignor. The sheet still opens, but it has no sales to offer and
    // nothing can be recorded.
    nobody.consignorID = QUuid::createUuid();
    PaymentSheet empty(nobody, model);
    QCOMPARE(empty.toLine()->text(), QStringLiteral("To "));
    QCOMPARE(itemsOf(empty.forPicker()), QStringList({"On account (an advance)"}));
    QVERIFY(!empty.recordButton()->isEnabled());
}

void PaymentSheetTest::recordNeedsAnAmountAboveZero_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("as pre-filled") << QString("250") << true;
    QTest::newRow("cleared") << QString() << false;
    QTest::newRow("zero") << QString("0") << false;
    // The smallest amount in cents is already enough.
    QTest::newRow("a cent") << QString("0.01") << true;
    // The field keeps 250 behind unreadable text: the button must not record it.
    QTest::newRow("negative") << QString("-5") << false;
    QTest::newRow("not a number") << QString("abc") << false;
    // The thousands separator is accepted as part of the number.
    QTest::newRow("grouped") << QString("1,250.50") << true;
}

void PaymentSheetTest::recordNeedsAnAmountAboveZero()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    OpenOnApril open;
    // The binding has to name every data member of OpenOnApril in order, so adding a member there
    // means changing each of these lines.
    auto& [rig, model, b, sheet, shown] = open;
    QVERIFY(shown);
    typeAmount(sheet.amountField(), typed);
    QCOMPARE(sheet.recordButton()->isEnabled(), enabled);

    // Return records exactly when the button could.
    const Untouched before{rig};
    // Sent to the amount field, where the user is still typing. With "abc" the sheet stays open
    // and nothing changes; with "0.01" it closes and a payment is added.
    QTest::keyClick(sheet.amountField(), Qt::Key_Return);
    QCOMPARE(sheet.isVisible(), !enabled);
    QCOMPARE(before.stillSo(), !enabled);
}

void PaymentSheetTest::recordIsOneStepThatUndoes()
{
    OpenOnApril open;
    auto& [rig, model, b, sheet, shown] = open;
    QVERIFY(shown);
    const Untouched before{rig};

    // Half a cent too fine: it is recorded as 100.00, and the toast shows the rounded amount as
    // well.
    typeAmount(sheet.amountField(), QStringLiteral("99.995"));
    // Entry 0 is the advance, which leaves the payment without a sale. setCurrentIndex alone
    // doesn't emit activated, so the signal is sent by hand, here and for the method.
    sheet.forPicker()->setCurrentIndex(0);
    emit sheet.forPicker()->activated(0);
    sheet.methodPicker()->setCurrentIndex(2);
    emit sheet.methodPicker()->activated(2);
    // The spaces tell the two fields apart: the reference is trimmed when recorded, the note is
    // kept exactly as typed.
    QTest::keyClicks(sheet.referenceField(), QStringLiteral("  TX-9  "));
    QTest::keyClicks(sheet.noteField(), QStringLiteral(" advance "));
    // Nothing reaches the library while the sheet is open.
    QVERIFY(before.stillSo());

    sheet.recordButton()->click();
    QVERIFY(!sheet.isVisible());
    // books() has already recorded one payment, so the count goes from 1 to 2, with the new one
    // last.
    QCOMPARE(model.library().payments.size(), before.library.payments.size() + 1);
    const Payment& payment = model.library().payments.back();
    QCOMPARE(payment.consignorID, b.ann);
    QCOMPARE(payment.saleID, std::optional<QUuid>());
    QCOMPARE(payment.amount, *Decimal::fromText("100.00"));
    QCOMPARE(payment.method, Payment::Method::bankTransfer);
    QCOMPARE(payment.reference, QStringLiteral("TX-9"));
    QCOMPARE(payment.note, QStringLiteral(" advance "));
    QCOMPARE(rig.undo.undoText(), QStringLiteral("Record Payment"));
    QCOMPARE(rig.undo.count(), before.steps + 1);
    QCOMPARE(model.toast(), std::optional<QString>("Payment of $100.00 recorded"));

    rig.undo.undo();
    QVERIFY(model.library() == before.library);
}

void PaymentSheetTest::aSaleNotOfferedStaysChosen()
{
    AppRig rig;
    AppModel& model = rig.make();
    const Books b = books(rig);
    // A sale where she has no lot, and one deleted while the sheet is open.
    for (const QUuid& sale : {b.elsewhere, b.may}) {
        // The order of the two sales matters: the first round expects May in the list, and the
        // second deletes it for good. June isn't offered in the second round, although a payment
        // to Ann has been recorded for it by then.
        PaymentActions(model).startPayment(b.ann, sale);
        PaymentSheet sheet(std::get<PaymentDraft>(model.sheet()->value), model);
        QVERIFY(present(sheet));
        if (sale == b.may) {
            model.mutate(QStringLiteral("Delete Sale"), [&](Library& library) { library.deleteSale(sale); });
            // The deleted sale keeps a place at the end of the list with an empty name, as there
            // is no sale left to take one from.
            QTRY_COMPARE(itemsOf(sheet.forPicker()), QStringList({"On account (an advance)", "April", "March", ""}));
        } else {
            QCOMPARE(itemsOf(sheet.forPicker()),
                     QStringList({"On account (an advance)", "May", "April", "March", "June"}));
        }
        // The sale that isn't normally offered is added last and selected, so the picker never
        // shows a different sale from the one in the draft.
        QCOMPARE(sheet.forPicker()->currentIndex(), sheet.forPicker()->count() - 1);
        QCOMPARE(sheet.draft().saleID, std::optional(sale));
        // Typed so that recording doesn't depend on what the draft offers for these sales.
        typeAmount(sheet.amountField(), QStringLiteral("5"));
        sheet.recordButton()->click();
        // The payment carries the chosen id even when that sale has been deleted.
        QCOMPARE(model.library().payments.back().saleID, std::optional(sale));
    }
}

void PaymentSheetTest::aNewDayKeepsTheTimeOfDay()
{
    AppRig rig;
    rig.fixedNow = at(2026, 4, 20, 15);
    AppModel& model = rig.make();
    const Books b = books(rig);
    // No amount is typed in this test, so it relies on the draft for an advance opening with one
    // above zero.
    PaymentActions(model).startPayment(b.ann, std::nullopt);
    PaymentSheet sheet(std::get<PaymentDraft>(model.sheet()->value), model);
    QVERIFY(present(sheet));
    // Unlike the pickers, a date edit signals a change made from code, so nothing has to be
    // emitted here.
    sheet.dateField()->setDate(QDate(2026, 3, 9));
    // Only the day moves, from 20 April to 9 March; the 15 given as the time in fixedNow stays.
    QCOMPARE(sheet.draft().date, at(2026, 3, 9, 15));
    sheet.recordButton()->click();
    QCOMPARE(model.library().payments.back().date, at(2026, 3, 9, 15));
}

// Settings is a window of its own: the house currency may change while the
// sheet is open, and the amount reads in the new one.
void PaymentSheetTest::currencyFollowsTheHouse()
{
    OpenOnApril open;
    QVERIFY(open.shown);
    // Looks the label up afresh on each call, so it may be replaced in between. If there is none,
    // the empty text fails the comparison instead of crashing.
    const auto code = [&] {
        QLabel* label = open.sheet.findChild<QLabel*>(QStringLiteral("currency"));
        return label ? label->text() : QString();
    };
    QCOMPARE(code(), QStringLiteral("USD"));
    open.model.editWithoutUndo([](Library& l) { l.house.currencyCode = QStringLiteral("EUR"); });
    // Waits, because the open sheet may pick up the change only after the edit has returned.
    QTRY_COMPARE(code(), QStringLiteral("EUR"));
    // A house without a currency code falls back to USD.
    open.model.editWithoutUndo([](Library& l) { l.house.currencyCode.clear(); });
    QTRY_COMPARE(code(), QStringLiteral("USD"));
}

void PaymentSheetTest::escapeChangesNothing()
{
    OpenOnApril open;
    auto& [rig, model, b, sheet, shown] = open;
    QVERIFY(shown);
    const Untouched before{rig};
    // The amount is valid, so Record would have worked: it is Escape that keeps the payment out of
    // the library.
    typeAmount(sheet.amountField(), QStringLiteral("12"));
    QTest::keyClicks(sheet.noteField(), QStringLiteral("never mind"));
    QVERIFY(escaped(sheet));
    QVERIFY(before.stillSo());
    // A toast would tell the user that a payment had been recorded.
    QVERIFY(!model.toast());
}

void PaymentSheetTest::textsAreInTheTable()
{
    AppRig rig;
    AppModel& model = rig.make();
    const Books b = books(rig);
    // startPayment runs inside the lambda so that its texts are checked too, while the books are
    // made outside it. The click records without any typing because April opens with 250.
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [&] {
        PaymentActions(model).startPayment(b.ann, b.april);
        PaymentSheet sheet(std::get<PaymentDraft>(model.sheet()->value), model);
        sheet.recordButton()->click();
    });
    QCOMPARE(missing, QStringList());
}

SCREENS_TEST_MAIN(PaymentSheetTest)
#include "tst_paymentsheet.moc"
