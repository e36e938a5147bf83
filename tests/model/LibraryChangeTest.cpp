/*
 * Checks which parts of the library a change notice says were touched after each kind of edit, and
 * that whenChanged calls a view back only for what it declared. ChangeRig turns a LibraryChange
 * into a line of words in two ways: by asking its methods one by one, and by passing it
 * LibraryReads declarations. The first test acts, catches the notice with a signal spy and
 * compares both lines with one expected text. Its cases share a model and run in order, so each
 * starts from what the earlier ones left.
 */
#include "testsupport/AppRig.h"

#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/model/TemplateActions.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Two of everything, so a question about one record can answer no.
struct ChangeRig
{
    // Members are set up from top to bottom, and the lots need the ids of the sales and consignors
    // above them. The records are copies from the set-up; after an edit only their ids are still
    // good to use.
    AppRig rig;
    AppModel& model = rig.make();
    Sale spring = rig.books().sale(QStringLiteral("Spring"));
    Sale autumn = rig.books().sale(QStringLiteral("Autumn"));
    Consignor ann = rig.books().consignor(QStringLiteral("Ann"));
    Consignor bob = rig.books().consignor(QStringLiteral("Bob"));
    // The two lots share neither sale nor consignor, so an edit to one has no reason to name
    // anything of the other.
    Lot first = rig.books().lot(spring.id, QStringLiteral("1"), LotStatus::pending, std::nullopt, ann.id);
    Lot second = rig.books().lot(autumn.id, QStringLiteral("2"), LotStatus::pending, std::nullopt, bob.id);

    // The questions answering yes, in a fixed order.
    QString answers(const LibraryChange& change) const
    {
        // In each pair one record is asked for by a single id and the other by a set, which covers
        // both forms. The words come out in the order of this table, and the expected texts must
        // keep it.
        const std::pair<const char*, bool> questions[] = {
            {"house", change.touchesHouse()},
            {"consignors", change.touchesConsignors()},
            {"ann", change.touchesConsignor(ann.id)},
            {"bob", change.touchesConsignors({bob.id})},
            {"sales", change.touchesSales()},
            {"spring", change.touchesSale(spring.id)},
            {"autumn", change.touchesSales({autumn.id})},
            {"lots", change.touchesLots()},
            {"first", change.touchesLot(first.id)},
            {"second", change.touchesLots({second.id})},
            {"addsOrRemovesLots", change.addsOrRemovesLots()},
            {"payments", change.touchesPayments()},
            {"templates", change.touchesTemplates()},
            {"replaced", change.replaced},
        };
        QStringList yes;
        for (const auto& [name, answer] : questions)
            if (answer)
                yes << QLatin1StringView(name);
        return yes.join(u' ');
    }

    // Each part of a declaration asks the question of the same name.
    QString declaredAnswers(const LibraryChange& change) const
    {
        // Each row sets one part and leaves the rest at its default. The last row declares
        // nothing: even such a view must hear when the whole library is replaced, so its answer
        // has to equal the replaced flag.
        const std::pair<const char*, LibraryReads> declarations[] = {
            {"house", {.house = true}},
            {"consignors", {.consignors = true}},
            {"ann", {.consignorIDs = {ann.id}}},
            {"bob", {.consignorIDs = {bob.id}}},
            {"sales", {.sales = true}},
            {"spring", {.saleIDs = {spring.id}}},
            {"autumn", {.saleIDs = {autumn.id}}},
            {"lots", {.lots = true}},
            {"first", {.lotIDs = {first.id}}},
            {"second", {.lotIDs = {second.id}}},
            {"addsOrRemovesLots", {.lotsPresent = true}},
            {"payments", {.payments = true}},
            {"templates", {.templates = true}},
            {"replaced", {}},
        };
        QStringList yes;
        for (const auto& [name, reads] : declarations)
            if (change.touches(reads))
                yes << QLatin1StringView(name);
        return yes.join(u' ');
    }
};

} // namespace

// For each kind of action, the questions a view asks of its change notice
// that answer yes; a declaration of what a view reads answers the same.
TEST(LibraryChange, AnswersWhatEachActionTouched)
{
    ChangeRig r;
    AppModel& model = r.model;
    // Deleting a sale asks first; a no would leave the library as it is and give no notice to
    // check.
    r.rig.ui.confirms = true;
    const QString everything = QStringLiteral("house consignors ann bob sales spring autumn lots first second "
                                              "addsOrRemovesLots payments templates replaced");
    // Holds none of the rig's records. Replacing the library must still answer yes for Ann and the
    // first lot, which are missing from it.
    Library restored;
    LibraryBuilder(restored).sale(QStringLiteral("Restored"));

    struct Case
    {
        const char* name;
        std::function<void()> act;
        QString yes;
    };
    // The order matters: the second lot is gone before the spring sale is deleted, and the last
    // row undoes the replacement just before it. Deleting the sale touches the first lot but keeps
    // it, so addsOrRemovesLots stays out of that answer.
    const Case cases[] = {
        {"typing into a lot", [&] { SaleActions(model).updateLot(r.first.id, [](Lot& l) { l.title = QStringLiteral("Clock"); }); },
         "lots first"},
        {"a new lot", [&] { SaleActions(model).newLot(r.spring.id); }, "lots addsOrRemovesLots"},
        {"a new order of the lots",
         [&] {
             // Moves the first lot to the end without altering it. The list as a whole has
             // changed, but no single lot has, and none came or went.
             model.editWithoutUndo([](Library& l) {
                 const Lot moved = l.lots[0];
                 l.lots.removeAt(0);
                 l.lots.append(moved);
             });
         },
         "lots"},
        {"a deleted lot", [&] { SaleActions(model).deleteLots({r.second.id}); }, "lots second addsOrRemovesLots"},
        {"typing into a consignor",
         [&] { ConsignorActions(model).updateConsignor(r.ann.id, [](Consignor& c) { c.email = QStringLiteral("ann@example.com"); }); },
         "consignors ann"},
        {"the sale's name", [&] { SaleActions(model).updateSale(r.spring.id, [](Sale& s) { s.name = QStringLiteral("May"); }); },
         "sales spring"},
        {"a payment", [&] { PaymentActions(model).recordPayment({.consignorID = r.ann.id, .amount = Decimal(5)}); }, "payments"},
        {"a saved template", [&] { TemplateActions(model).saveTemplate(ExportTemplate::generic().duplicated(QStringLiteral("Mine"))); },
         "templates"},
        {"the house's name", [&] { model.editWithoutUndo([](Library& l) { l.house.name = QStringLiteral("Marsh"); }); },
         "house"},
        {"the default premium", [&] { model.editWithoutUndo([](Library& l) { l.defaultPremiumRate = Decimal(17); }); },
         "house"},
        {"a deleted sale", [&] { SaleActions(model).deleteSale(r.spring.id); }, "sales spring lots first"},
        {"a restored library", [&] { model.replaceLibrary(QStringLiteral("Restore Backup"), restored); }, everything},
        {"the restore undone", [&] { r.rig.undo.undo(); }, everything},
    };
    for (const Case& c : cases) {
        // A new spy for each case, so its count holds the notices of this action alone.
        QSignalSpy records(&model, &AppModel::recordsChanged);
        c.act();
        // One action gives one notice. The test stops here otherwise, as the next line needs an
        // entry to read.
        ASSERT_EQ(records.count(), 1) << c.name;
        const LibraryChange change = records.first().first().value<LibraryChange>();
        EXPECT_EQ(r.answers(change), c.yes) << c.name;
        EXPECT_EQ(r.declaredAnswers(change), c.yes) << c.name;
    }
}

// A view hears of the changes that touch what it reads, and of nothing once
// it is gone.
TEST(LibraryChange, ViewsHearOnlyOfWhatTheyRead)
{
    ChangeRig r;
    // On the heap, so that the test can end the view's life halfway.
    auto view = std::make_unique<QObject>();
    int heard = 0;
    // Either part is enough: a change to the house or to the first lot calls back.
    whenChanged(r.model, {.house = true, .lotIDs = {r.first.id}}, view.get(), [&] { ++heard; });

    // The same kind of edit on a lot the view did not declare.
    SaleActions(r.model).updateLot(r.second.id, [](Lot& l) { l.title = QStringLiteral("Vase"); });
    EXPECT_EQ(heard, 0);
    SaleActions(r.model).updateLot(r.first.id, [](Lot& l) { l.title = QStringLiteral("Clock"); });
    EXPECT_EQ(heard, 1);
    r.model.editWithoutUndo([](Library& l) { l.house.name = QStringLiteral("Marsh"); });
    EXPECT_EQ(heard, 2);
    // The next edit is of the kind that was heard before, so only the view's end can keep the
    // count at 2.
    view.reset();
    SaleActions(r.model).updateLot(r.first.id, [](Lot& l) { l.title = QStringLiteral("Lamp"); });
    EXPECT_EQ(heard, 2);
}
