/*
 * Runs the consignor, navigation and payment actions against a model built by a test rig, then
 * reads back what they left behind. A test usually fills the library through mutate or the library
 * builder, sets the answers rig.ui will give to a question or file panel, and calls an action. It
 * then checks the library, sheet, toast, problem text, undo stack or written files. State carries
 * over between the steps of a test, so their order matters: an old toast or problem has to be gone
 * before a later check of it proves anything.
 */
#include "testsupport/AppRig.h"
#include "testsupport/SmallDisk.h"

#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/model/PaymentActions.h"

#include <QBuffer>
#include <QPdfDocument>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid number. Going through
// text keeps values such as 10.005 exact, which a floating-point literal would not.
Decimal amount(const char* text) { return *Decimal::fromText(text); }

// Only ids are kept, so tests look the records up in the model again after an action has changed
// it. The third consignor's id is not returned, because it matters only for the file it produces.
struct Books
{
    QUuid sale;
    QUuid ann;
    QUuid other;
};

// A sale with lots of two consignors who would get the same statement file
// name, and a third whose name needs a safe file name.
Books addBooks(AppRig& rig)
{
    LibraryBuilder& library = rig.books();
    Books books;
    books.sale = library.sale(QStringLiteral("Spring 3/4")).id;
    books.ann = library.consignor(QStringLiteral("Ann Lee"), QStringLiteral("C-7")).id;
    books.other = library.consignor(QStringLiteral("Ann Lee"), QStringLiteral("C-7")).id;
    const QUuid slash = library.consignor(QStringLiteral("Bo: A/B")).id;
    // The lots become "1", "2" and "3", one for each consignor. Each is sold at 1000, so none is
    // without a result; the receipt test depends on this when it passes no lots.
    int number = 1;
    for (const QUuid& consignor : {books.ann, books.other, slash})
        library.lot(books.sale, QString::number(number++), LotStatus::sold, Decimal(1000), consignor);
    return books;
}

// A sale with one lot for each consignor of these names, in that order.
void addSaleWithConsignors(AppModel& model, const Sale& sale, const QStringList& names)
{
    // The lot is tied to its sale and consignor by id alone, so both ids must come from the very
    // objects that are appended. The lot number is taken before the append: with no lots yet,
    // size() + 1 gives "1".
    model.mutate(QStringLiteral("setup"), [&](Library& library) {
        library.sales.append(sale);
        for (const QString& name : names) {
            Consignor consignor{.name = name};
            library.consignors.append(consignor);
            Lot lot;
            lot.saleID = sale.id;
            lot.consignorID = consignor.id;
            lot.lotNumber = QString::number(library.lots.size() + 1);
            library.lots.append(lot);
        }
    });
}

} // namespace

TEST(ConsignorActions, NewConsignorsAreNumberedAndShown)
{
    AppRig rig;
    AppModel& model = rig.make();
    // A search that is already empty would prove nothing, so one is set first. The last check then
    // shows that adding a consignor clears it, which keeps an old filter from hiding the new
    // entry.
    model.setConsignorSearch(QStringLiteral("zzz"));
    ConsignorActions(model).newConsignor();
    ConsignorActions(model).newConsignor();
    ASSERT_EQ(model.library().consignors.size(), 2);
    EXPECT_EQ(model.library().consignors[0].code, QStringLiteral("C-101"));
    EXPECT_EQ(model.library().consignors[1].code, QStringLiteral("C-102"));
    EXPECT_EQ(model.library().consignors[1].terms, model.library().defaultTerms);
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("New Consignor"));
    EXPECT_EQ(model.screen(), Screen::consignors());
    // Two consignors were added, so this also shows that the selection moves on to the newest one
    // and doesn't stay with the first.
    EXPECT_EQ(model.selectedConsignor(), model.library().consignors[1].id);
    EXPECT_EQ(model.consignorTab(), ConsignorTab::details);
    EXPECT_TRUE(model.consignorSearch().isEmpty());
}

TEST(ConsignorActions, DeletingAConsignorAsksWithBothCounts)
{
    AppRig rig;
    AppModel& model = rig.make();
    // One consignor has a code but no name, the other has neither. The question's title therefore
    // falls back to the code for the first and to "this consignor" for the second.
    Consignor coded{.code = QStringLiteral("C-105")};
    Consignor nameless;
    model.mutate(QStringLiteral("setup"), [&](Library& library) {
        library.consignors.append(coded);
        library.consignors.append(nameless);
        for (int i = 0; i < 4; ++i) {
            Lot lot;
            lot.consignorID = coded.id;
            library.lots.append(lot);
        }
        // One payment belongs to no sale and the other to a sale id that isn't in the library.
        // Both must be counted in the question and deleted, hence "2 recorded payments".
        library.payments.append(Payment{.consignorID = coded.id, .amount = Decimal(5)});
        library.payments.append(Payment{.consignorID = coded.id, .saleID = QUuid::createUuid(), .amount = Decimal(6)});
    });
    model.setSelectedConsignor(coded.id);
    const Library before = model.library();

    // This question is not confirmed, so the nameless consignor stays. The comparison after the
    // single undo below depends on that, since the snapshot still contains both consignors.
    ConsignorActions(model).deleteConsignor(nameless.id);
    EXPECT_EQ(rig.ui.questions.value(0).title, QStringLiteral("Delete this consignor?"));

    rig.ui.confirms = true;
    ConsignorActions(model).deleteConsignor(coded.id);
    ASSERT_EQ(rig.ui.questions.size(), 2);
    EXPECT_EQ(rig.ui.questions[1].title, QStringLiteral("Delete C-105?"));
    EXPECT_EQ(rig.ui.questions[1].message,
              QStringLiteral("Their 4 lots stay, without a consignor; their 2 recorded payments are deleted. "
                             "Edit › Undo brings everything back."));
    EXPECT_EQ(rig.ui.questions[1].action, QStringLiteral("Delete Consignor"));
    EXPECT_TRUE(model.library().payments.isEmpty());
    EXPECT_EQ(model.library().lotsOfConsignor(coded.id).size(), 0);
    EXPECT_FALSE(model.selectedConsignor());
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("Delete Consignor"));

    // One undo step has to bring back the consignor, the links of the four lots and both payments
    // together. Comparing whole libraries catches a part that was restored incompletely or in
    // another order.
    rig.undo.undo();
    EXPECT_TRUE(model.library() == before);
}

TEST(ConsignorActions, NavigationSetsScreenTabAndSelection)
{
    AppRig rig;
    AppModel& model = rig.make();
    // No record has this id. Navigation takes it as it is, so one value can serve as lot,
    // consignor and sale here.
    const QUuid id = QUuid::createUuid();
    model.setSelectedLots({id});
    // Without a consignor the call must leave the screen alone, so this runs first, while the
    // model is still on the overview.
    Navigation(model).openConsignor(std::nullopt, ConsignorTab::account);
    EXPECT_EQ(model.screen(), Screen::overview());
    model.setConsignorSearch(QStringLiteral("x"));
    Navigation(model).openConsignor(id, ConsignorTab::account);
    EXPECT_EQ(model.screen(), Screen::consignors());
    EXPECT_EQ(model.selectedConsignor(), id);
    EXPECT_EQ(model.consignorTab(), ConsignorTab::account);
    EXPECT_TRUE(model.consignorSearch().isEmpty());
    Navigation(model).openSale(id, SaleTab::export_);
    EXPECT_EQ(model.screen(), Screen::sale(id));
    EXPECT_EQ(model.saleTab(), SaleTab::export_);
    // The lot selection made at the start has to survive both moves.
    EXPECT_EQ(model.selectedLots(), QSet<QUuid>{id});

    Consignor consignor;
    model.mutate(QStringLiteral("setup"), [&](Library& library) { library.consignors.append(consignor); });
    // Counted after the setup change, so that only the effect of updateConsignor is measured: the
    // new email reaches the library, yet the undo stack doesn't grow.
    const int steps = rig.undo.count();
    ConsignorActions(model).updateConsignor(consignor.id, [](Consignor& c) { c.email = QStringLiteral("a@b.c"); });
    EXPECT_EQ(model.library().consignors.front().email, QStringLiteral("a@b.c"));
    EXPECT_EQ(rig.undo.count(), steps);
}

TEST(ConsignorActions, PaymentSheetOpensWithTheOpenBalance)
{
    AppRig rig;
    AppModel& model = rig.make();
    Consignor ann;
    // These terms make the sum easy to follow: 25% of the 1000 hammer price is 250, with no
    // minimum and no fee for passed lots, so 750 is owed before payments.
    ann.terms.commission.rate = 25;
    ann.terms.commission.minimumPerLot = Decimal();
    ann.terms.passedFee = FeeAmount::zero();
    Consignor idle;
    Sale sale;
    model.mutate(QStringLiteral("setup"), [&](Library& library) {
        library.consignors.append(ann);
        library.consignors.append(idle);
        library.sales.append(sale);
        Lot lot;
        lot.saleID = sale.id;
        lot.consignorID = ann.id;
        lot.status = LotStatus::sold;
        lot.hammer = Decimal(1000);
        library.lots.append(lot);
    });
    // Replaces the earlier payments instead of adding to them. Otherwise 500 followed by 750 would
    // count as 1250 paid, and the balances expected below would no longer hold.
    const auto paid = [&](const char* sum) {
        model.mutate(QStringLiteral("setup"), [&](Library& library) {
            library.payments.removeIf([](const Payment&) { return true; });
            library.payments.append(Payment{.consignorID = ann.id, .saleID = sale.id, .amount = amount(sum)});
        });
    };
    // Opens the sheet and returns the amount it proposes. EXPECT is used because GoogleTest's
    // ASSERT macros return without a value, which a lambda that returns the amount can't do.
    const auto draftAmount = [&](const QUuid& consignor, const std::optional<QUuid>& saleID) {
        PaymentActions(model).startPayment(consignor, saleID);
        const auto* draft = std::get_if<PaymentDraft>(&model.sheet()->value);
        EXPECT_TRUE(draft);
        EXPECT_EQ(draft->saleID, saleID);
        return draft->amount;
    };

    // 750 owed less 500 paid leaves 250. Once 750 is paid nothing is open, and the draft then
    // carries no amount at all rather than a zero.
    paid("500");
    EXPECT_EQ(draftAmount(ann.id, sale.id), Decimal(250));
    paid("750");
    EXPECT_EQ(draftAmount(ann.id, sale.id), std::nullopt);
    // A consignor without lots or payments has no balance either, so the amount stays empty for
    // the whole account too.
    EXPECT_EQ(draftAmount(idle.id, std::nullopt), std::nullopt);
    paid("100");
    // A sale that is gone: the whole account, and the draft still names the sale.
    EXPECT_EQ(draftAmount(ann.id, QUuid::createUuid()), Decimal(650));
}

TEST(ConsignorActions, RecordingAPaymentRoundsAndTrims)
{
    AppRig rig;
    AppModel& model = rig.make();
    PaymentDraft draft;
    draft.consignorID = QUuid::createUuid();
    draft.reference = QStringLiteral("  A-12\t");
    draft.note = QStringLiteral("  as typed");

    PaymentActions(model).recordPayment(draft); // no amount
    // A zero amount is turned away just like a missing one: no payment is stored, and no toast
    // claims that one was.
    draft.amount = Decimal();
    PaymentActions(model).recordPayment(draft);
    EXPECT_TRUE(model.library().payments.isEmpty());
    EXPECT_FALSE(model.toast());

    // Exactly half a cent, to pin down the rounding: it goes up to 10.01, where rounding half to
    // even would give 10.00. The toast must show the rounded amount as well.
    draft.amount = amount("10.005");
    PaymentActions(model).recordPayment(draft);
    ASSERT_EQ(model.library().payments.size(), 1);
    const Payment& payment = model.library().payments.front();
    EXPECT_EQ(payment.amount, amount("10.01"));
    // The stored payment gets an id of its own and doesn't take over the draft's.
    EXPECT_NE(payment.id, draft.id);
    // Only the reference is trimmed, of spaces and tabs at both ends. The note keeps its leading
    // spaces.
    EXPECT_EQ(payment.reference, QStringLiteral("A-12"));
    EXPECT_EQ(payment.note, QStringLiteral("  as typed"));
    EXPECT_EQ(model.toast(), QStringLiteral("Payment of $10.01 recorded"));
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("Record Payment"));

    PaymentActions(model).deletePayment(payment.id);
    EXPECT_TRUE(model.library().payments.isEmpty());
    EXPECT_EQ(rig.undo.undoText(), QStringLiteral("Delete Payment"));
}

// Names longer than a file name may be, or holding a NUL, still give every
// consignor a statement: cut on whole characters to 255 bytes, keeping
// ".pdf" and the " 2" of a second name.
TEST(ConsignorActions, LongAndOddNamesStillGetTheirStatements)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QString longName = QString(300, QChar(0x00E9)); // two bytes each
    Sale sale;
    sale.name = QString(300, u'S');
    // QStringLiteral takes its length from the literal's size, so the NUL stays inside the name; a
    // conversion from a plain C string would stop at "Ann". The name given twice forces a second
    // file name at full length.
    addSaleWithConsignors(model, sale, {longName, longName, QStringLiteral("Ann\0Lee"), QStringLiteral("Zoe")});
    rig.ui.folder = QUrl::fromLocalFile(rig.root.path());

    PaymentActions(model).saveAllStatements(sale.id);
    // GoogleTest evaluates the streamed text only when the check fails, which is when there is a
    // problem to dereference.
    EXPECT_FALSE(model.problem()) << model.problem()->toStdString();
    EXPECT_EQ(model.toast(), QStringLiteral("4 statements saved"));
    const QString folder = rig.ui.revealed.value(0).toLocalFile();
    EXPECT_LE(QFileInfo(folder).fileName().toUtf8().size(), 255);
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith(QStringLiteral("Statements · SSS")));
    // ".pdf" leaves 251 bytes, and 125 two-byte characters fill 250 of them; one more would make
    // 252. With " 2.pdf" 249 bytes are left, so the second name holds 124 characters.
    const QString cut = QString(125, QChar(0x00E9)); // 250 bytes and ".pdf"
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name).join(u'|').toStdString(),
              QStringList({QStringLiteral("Ann-Lee.pdf"), QStringLiteral("Zoe.pdf"), QString(124, QChar(0x00E9)) + " 2.pdf",
                           cut + ".pdf"}).join(u'|').toStdString());
}

// Lone surrogates are written as U+FFFD, so two names that differ only in
// theirs would get one file: the second gets " 2", and the folder is made.
TEST(ConsignorActions, NamesWithLoneSurrogatesGetTheirOwnStatements)
{
    AppRig rig;
    AppModel& model = rig.make();
    Sale sale;
    sale.name = QStringLiteral("Spring") + QChar(0xDC00);
    // As UTF-16 strings the two names differ, so comparing them unconverted would miss the clash.
    // They become equal only once they are encoded for the file system.
    addSaleWithConsignors(model, sale, {QStringLiteral("Ann") + QChar(0xD800), QStringLiteral("Ann") + QChar(0xDBFF)});
    rig.ui.folder = QUrl::fromLocalFile(rig.root.path());

    PaymentActions(model).saveAllStatements(sale.id);
    EXPECT_FALSE(model.problem()) << model.problem()->toStdString();
    EXPECT_EQ(model.toast(), QStringLiteral("2 statements saved"));
    const QString folder = rig.ui.revealed.value(0).toLocalFile();
    EXPECT_TRUE(QFileInfo(folder).fileName() == QStringLiteral("Statements · Spring\uFFFD"));
    // The " 2" file is listed first because a space sorts before the dot of ".pdf".
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files, QDir::Name)
                == (QStringList{QStringLiteral("Ann\uFFFD 2.pdf"), QStringLiteral("Ann\uFFFD.pdf")}));
}

TEST(ConsignorActions, StatementAndReceiptOpenThePdfSheet)
{
    AppRig rig;
    AppModel& model = rig.make();
    const Books books = addBooks(rig);

    // Title and file name both keep the slash of the sale's name here. It is replaced only when
    // savePDF offers a name, as the tests further down show.
    PaymentActions(model).showStatement(books.ann, books.sale);
    const auto* statement = std::get_if<PDFItem>(&model.sheet()->value);
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->title, QStringLiteral("Statement · Ann Lee · Spring 3/4"));
    EXPECT_EQ(statement->fileName, QStringLiteral("Statement · Ann Lee · Spring 3/4.pdf"));
    EXPECT_TRUE(statement->data.startsWith("%PDF"));

    // All lots have a result: nothing to list unless chosen.
    PaymentActions(model).showReceipt(books.ann, {});
    EXPECT_EQ(model.problem(), QStringLiteral("Choose the lots to list on the receipt (lots without a result are "
                                              "listed when none are selected)."));
    // One chosen lot belongs to another consignor with the same name and code, yet the call still
    // has to produce the receipt of the consignor asked for.
    const QUuid annLot = model.library().lotsOfConsignor(books.ann).front().id;
    const QUuid otherLot = model.library().lotsOfConsignor(books.other).front().id;
    PaymentActions(model).showReceipt(books.ann, {annLot, otherLot});
    const auto* receipt = std::get_if<PDFItem>(&model.sheet()->value);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->title, QStringLiteral("Consignment Receipt · Ann Lee"));
    // The document reads from the buffer, so the buffer is declared first and thereby outlives it.
    QBuffer buffer;
    buffer.setData(receipt->data);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&buffer);
    ASSERT_EQ(pdf.status(), QPdfDocument::Status::Ready);
    // The terms are worded for the receipt.
    const QString text = pdf.getAllText(0).text();
    EXPECT_TRUE(text.contains(QStringLiteral("Lots with a reserve don’t sell below it."))) << text.toStdString();
}

TEST(ConsignorActions, AllStatementsOfASaleGoIntoANewFolder)
{
    AppRig rig;
    AppModel& model = rig.make();
    const Books books = addBooks(rig);
    const QString place = rig.root.filePath(QStringLiteral("place"));
    QDir().mkpath(place);
    // A plain file already has the name the new folder would get. It must not be replaced, so the
    // folder is made with " 2" added.
    AppRig::writeFile(place + QStringLiteral("/Statements · Spring 3-4"), "a file in the way");
    rig.ui.folder = QUrl::fromLocalFile(place);

    PaymentActions(model).saveAllStatements(books.sale);
    // The panel asks before a place is known, so its message has the name without " 2"; the clash
    // can only be found afterwards.
    EXPECT_EQ(rig.ui.panelMessages.value(0), QStringLiteral("Choose where to put the new folder “Statements · Spring 3-4”."));
    const QString folder = place + QStringLiteral("/Statements · Spring 3-4 2");
    // The two consignors who share a name share their code as well, so the code in front can't
    // tell them apart and the second file needs " 2".
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{"Bo- A-B.pdf", "C-7 Ann Lee 2.pdf", "C-7 Ann Lee.pdf"}));
    EXPECT_TRUE(AppRig::readFile(folder + QStringLiteral("/C-7 Ann Lee 2.pdf")).startsWith("%PDF"));
    EXPECT_EQ(model.toast(), QStringLiteral("3 statements saved"));
    EXPECT_EQ(rig.ui.revealed, QList<QUrl>{QUrl::fromLocalFile(folder)});

    // A place that is gone: the folder cannot be made.
    rig.ui.folder = QUrl::fromLocalFile(place + QStringLiteral("/missing"));
    PaymentActions(model).saveAllStatements(books.sale);
    ASSERT_TRUE(model.problem());
    EXPECT_TRUE(model.problem()->startsWith(QStringLiteral("The statements couldn’t be saved: “Statements · Spring 3-4”: ")))
        << model.problem()->toStdString();
    // Still the one folder of the first run: a failed save reveals nothing.
    EXPECT_EQ(rig.ui.revealed.size(), 1);

    // Cancelled, and a sale without consignors' lots.
    model.setProblem(std::nullopt);
    rig.ui.folder.reset();
    PaymentActions(model).saveAllStatements(books.sale);
    EXPECT_FALSE(model.problem());
    Sale empty;
    model.mutate(QStringLiteral("setup"), [&](Library& library) { library.sales.append(empty); });
    // The panel would still be cancelled, and a cancelled save says nothing. The message therefore
    // shows that missing lots are reported before the panel's answer counts.
    PaymentActions(model).saveAllStatements(empty.id);
    EXPECT_EQ(model.problem(), QStringLiteral("This sale has no consignors’ lots yet."));
}

TEST(ConsignorActions, APdfIsSavedUnderASafeNameAsItIs)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QString target = rig.root.filePath(QStringLiteral("saved.pdf"));
    const PDFItem item = PDFItem::make(QStringLiteral("Statement · Smith/Jones · 3:30 Sale"), "%PDF-1.4 bytes");

    // Cancelled: nothing said, nothing written.
    PaymentActions(model).savePDF(item);
    EXPECT_EQ(rig.ui.proposedNames, QList<QString>({"Statement · Smith-Jones · 3-30 Sale.pdf"}));
    EXPECT_FALSE(model.toast());
    EXPECT_FALSE(model.problem());
    EXPECT_FALSE(QFile::exists(target));

    // Twice to one place: the second replaces the first, and each says so.
    rig.ui.saveFile = QUrl::fromLocalFile(target);
    PaymentActions(model).savePDF(item);
    EXPECT_EQ(AppRig::readFile(target), item.data);
    EXPECT_EQ(model.toast(), QStringLiteral("PDF saved"));
    // The first toast has to run out, or it could pass for the one expected from the second save.
    rig.clock.advance(3s);
    EXPECT_FALSE(model.toast());
    // A title of spaces still gives a name that isn't blank, thanks to ".pdf", so it is offered
    // unchanged. The bytes are no PDF, which shows that the data is written without being checked.
    const PDFItem other = PDFItem::make(QStringLiteral("   "), "not a PDF at all");
    PaymentActions(model).savePDF(other);
    EXPECT_EQ(rig.ui.proposedNames.last(), QStringLiteral("   .pdf"));
    EXPECT_EQ(AppRig::readFile(target), other.data);
    EXPECT_EQ(model.toast(), QStringLiteral("PDF saved"));
    EXPECT_FALSE(model.problem());

    // A folder in the way: the system's reason alone, and no confirmation.
    rig.clock.advance(3s);
    // The second save's toast was left to expire just before this, so that its absence below can
    // be put down to the failure.
    QDir(rig.root.path()).mkdir(QStringLiteral("folder.pdf"));
    rig.ui.saveFile = QUrl::fromLocalFile(rig.root.filePath(QStringLiteral("folder.pdf")));
    PaymentActions(model).savePDF(item);
    ASSERT_TRUE(model.problem());
    EXPECT_TRUE(model.problem()->endsWith(QString::fromLocal8Bit(std::strerror(EISDIR)))) << model.problem()->toStdString();
    EXPECT_FALSE(model.toast());
    EXPECT_TRUE(rig.undo.count() == 0);
}

// The name offered is the item's file name, not its title, with only "/",
// ":" and NUL replaced and the length fitted.
TEST(ConsignorActions, APdfIsOfferedUnderItsFileName)
{
    AppRig rig;
    AppModel& model = rig.make();
    const QString a300(300, u'a');
    // Only "/", ":" and NUL turn into "-", while spaces and tabs stay. A blank or empty name falls
    // back to a fixed one without an extension. The 304-byte name keeps ".pdf" and 251 letters,
    // 255 bytes in all; without an extension 255 letters fit.
    const struct
    {
        QString fileName, offered;
    } cases[] = {
        {QStringLiteral("Receipt 3/4: Ann.pdf"), QStringLiteral("Receipt 3-4- Ann.pdf")},
        {QStringLiteral("  Spaced\t.pdf "), QStringLiteral("  Spaced\t.pdf ")},
        {QStringLiteral(" \t "), QStringLiteral("Quillmarsh")},
        {QString(), QStringLiteral("Quillmarsh")},
        {QStringLiteral("Ann") + QChar(u'\0') + QStringLiteral("Lee.pdf"), QStringLiteral("Ann-Lee.pdf")},
        {a300 + QStringLiteral(".pdf"), QString(251, u'a') + QStringLiteral(".pdf")},
        {a300, QString(255, u'a')},
    };
    for (const auto& test : cases) {
        PDFItem item = PDFItem::make(QStringLiteral("Statement · Title"), "%PDF-1.4 bytes");
        // Set after make, which derives the name from the title, so the two differ and an offer
        // based on the title would fail. No save file is set: the panel notes the name and the
        // save ends there.
        item.fileName = test.fileName;
        PaymentActions(model).savePDF(item);
        EXPECT_EQ(rig.ui.proposedNames.last(), test.offered) << test.fileName.toStdString();
    }
}

TEST(ConsignorActions, AFailedPdfSaveLeavesTheFileThereWhole)
{
    SmallDisk disk;
    if (!disk.isMounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    AppRig rig;
    AppModel& model = rig.make(false);
    const QString target = disk.filePath(QStringLiteral("Statement.pdf"));
    // Written before the disk is filled, as there would be no room for it afterwards.
    AppRig::writeFile(target, "%PDF the first one");
    disk.fill();

    rig.ui.saveFile = QUrl::fromLocalFile(target);
    // 64 KiB is meant to exceed what is left on the full disk. The old content must survive, so
    // the new bytes can't be written straight over the target.
    PaymentActions(model).savePDF(PDFItem::make(QStringLiteral("Statement"), QByteArray(64 * 1024, 'x')));
    ASSERT_TRUE(model.problem());
    EXPECT_TRUE(model.problem()->endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << model.problem()->toStdString();
    EXPECT_FALSE(model.toast());
    EXPECT_EQ(AppRig::readFile(target), QByteArray("%PDF the first one"));
    // Hidden files are counted too, so a temporary file left by the failed save would raise the
    // count to 3.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // the file and the filler
}
