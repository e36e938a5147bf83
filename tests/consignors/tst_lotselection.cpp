// The lot selection is shared by every screen that lists lots, so lots
// chosen on one screen are still selected on the next. Each screen's
// actions must change only the selected lots it lists: nothing chosen
// elsewhere, and nothing it has already moved on.
#include "testsupport/widgets/LotListTestSupport.h"

#include "Quillmarsh/consignors/ConsignorLots.h"
#include "Quillmarsh/consignors/IntakeView.h"
#include "Quillmarsh/consignors/UnsoldView.h"
#include "Quillmarsh/lots/LotMenu.h"
#include "Quillmarsh/sale/CatalogTab.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// In the cataloging sale Spring: a sold lot, a passed and a withdrawn one
// (both unsold), and a lot already moved in from intake; two lots in
// intake; Autumn to move and relist into.
struct Books
{
    Library library;
    Consignor ada, bo;
    Sale spring, autumn;
    // The data rows name lots by these keys. An unknown key yields a null id from value(), so a
    // new row must spell them exactly.
    QHash<QString, QUuid> lots;

    Books()
    {
        LibraryBuilder books(library);
        ada = books.consignor(QStringLiteral("Ada Marsh"));
        bo = books.consignor(QStringLiteral("Bo Reed"));
        spring = books.sale(QStringLiteral("Spring"), at(2026, 5, 20));
        autumn = books.sale(QStringLiteral("Autumn"), at(2026, 10, 1));
        // Left out of the map, so no row can select it and it isn't compared lot by lot, but it
        // counts in the library's size: seven lots in all.
        books.lot(autumn.id, QStringLiteral("12"), LotStatus::pending, std::nullopt, bo.id);
        // Ada has the sold, passed, moved and first intake lots; Bo has the withdrawn one and the
        // other in intake. The consignor screen is opened for Ada, so Bo's lots are foreign to it.
        lots["sold"] = books.lot(spring.id, "1", LotStatus::sold, Decimal(100), ada.id, titled("Sold chair")).id;
        lots["passed"] = books.lot(spring.id, "2", LotStatus::passed, std::nullopt, ada.id, titled("Vase")).id;
        lots["withdrawn"] = books.lot(spring.id, "3", LotStatus::withdrawn, std::nullopt, bo.id, titled("Lamp")).id;
        lots["moved"] = books.lot(spring.id, "7", LotStatus::pending, std::nullopt, ada.id, titled("Moved quilt")).id;
        lots["intake"] = books.lot(std::nullopt, "", LotStatus::pending, std::nullopt, ada.id, titled("Clock")).id;
        lots["bo's intake"] = books.lot(std::nullopt, "", LotStatus::pending, std::nullopt, bo.id, titled("Rug")).id;
    }
};

// The screen a case runs on, shown in a window of its own.
struct AnyScreen
{
    std::unique_ptr<QWidget> view;
    // Borrowed from the view, which must outlive any use of it.
    LotTable* table = nullptr;
};

AnyScreen showScreen(AppModel& model, const QString& name, const Books& books)
{
    AnyScreen screen;
    if (name == "intake") {
        auto* view = new IntakeView(model);
        screen = {std::unique_ptr<QWidget>(view), view->table()};
    } else if (name == "unsold") {
        auto* view = new UnsoldView(model);
        screen = {std::unique_ptr<QWidget>(view), view->table()};
    } else if (name == "consignor") {
        auto* view = new ConsignorLots(model, books.ada.id);
        screen = {std::unique_ptr<QWidget>(view), view->table()};
    } else {
        // Any other name ends up here, on Spring's catalog.
        auto* view = new CatalogTab(model, books.spring.id);
        screen = {std::unique_ptr<QWidget>(view), view->table()};
    }
    screen.view->resize(1100, 700);
    screen.view->show();
    // The Delete key cases need keyboard focus, which a widget has only in an active window. The
    // result of the wait is dropped, so this step itself never fails a case.
    screen.view->activateWindow();
    (void)QTest::qWaitForWindowActive(screen.view.get());
    ConsignorsScreen::settle();
    return screen;
}

// Whether the screen's control for `action` can be used now.
bool enabled(const AnyScreen& screen, const QString& action)
{
    // On intake only the two moves are tied to the button; its Delete and menu cases fall through
    // to true. Unsold answers for all its actions with one footer row, and the other screens
    // always give true.
    if (auto* intake = qobject_cast<IntakeView*>(screen.view.get()); intake && (action == "move" || action == "new sale"))
        return intake->moveButton()->isEnabled();
    if (auto* unsold = qobject_cast<UnsoldView*>(screen.view.get()))
        return unsold->footer()->row()->isEnabled();
    return true;
}

// Runs `action` the way its screen offers it.
void run(AnyScreen& screen, const QString& action, const Books& books)
{
    // Calls the view's methods directly, even when enabled() has just said false. The action
    // itself must then leave foreign lots alone, not merely hide behind a disabled button.
    if (auto* intake = qobject_cast<IntakeView*>(screen.view.get())) {
        if (action == "move")
            return intake->moveSelected(books.autumn.id);
        if (action == "new sale")
            return intake->moveSelectedToNewSale();
    }
    if (auto* unsold = qobject_cast<UnsoldView*>(screen.view.get())) {
        if (action == "relist")
            return unsold->relist(books.autumn.id);
        if (action == "dispose")
            return unsold->decide(UnsoldAction::disposed);
        if (action == "return")
            return unsold->decide(UnsoldAction::returnedToConsignor);
    }
    // Reached by intake and the catalog, whose Delete goes through the focused table.
    if (action == "delete key") {
        screen.table->setFocus();
        QTest::keyClick(screen.table, Qt::Key_Delete);
    }
}

} // namespace

class LotSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void actionsChangeOnlyTheScreensOwnLots_data();
    void actionsChangeOnlyTheScreensOwnLots();
};

void LotSelectionTest::actionsChangeOnlyTheScreensOwnLots_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("clicked"); // the row right-clicked for a menu action
    QTest::addColumn<bool>("offered");
    // Lots expected to be altered or gone. Every other lot in the map must stay equal to what it
    // was.
    QTest::addColumn<QStringList>("changed");
    // Lots the library gains. Relisting adds one and also changes the original, so its row has
    // both a changed lot and a 1 here.
    QTest::addColumn<int>("added");

    const QStringList soldAndPassed{"sold", "passed"};
    QTest::newRow("unsold: a sold lot from a catalog is not disposed of")
        << "unsold" << soldAndPassed << "dispose" << "" << true << QStringList{"passed"} << 0;
    QTest::newRow("unsold: nor returned")
        << "unsold" << soldAndPassed << "return" << "" << true << QStringList{"passed"} << 0;
    QTest::newRow("unsold: nor relisted, nor an intake lot")
        << "unsold" << QStringList{"sold", "passed", "intake"} << "relist" << "" << true << QStringList{"passed"}
        << 1;
    // None of the three is passed or withdrawn, so the footer is off, and disposing anyway must
    // change nothing.
    QTest::newRow("unsold: nothing of its own selected")
        << "unsold" << QStringList{"sold", "intake", "moved"} << "dispose" << "" << false << QStringList{} << 0;
    QTest::newRow("intake: only the intake lot moves")
        << "intake" << QStringList{"intake", "sold", "moved"} << "move" << "" << true << QStringList{"intake"} << 0;
    QTest::newRow("intake: lots already moved stay where they are")
        << "intake" << QStringList{"moved"} << "move" << "" << false << QStringList{} << 0;
    QTest::newRow("intake: nor go to a new sale")
        << "intake" << QStringList{"moved", "sold"} << "new sale" << "" << false << QStringList{} << 0;
    QTest::newRow("intake: Delete takes only the intake lot")
        << "intake" << QStringList{"intake", "sold"} << "delete key" << "" << true << QStringList{"intake"} << 0;
    QTest::newRow("intake: the menu's Delete too")
        << "intake" << QStringList{"intake", "sold"} << "menu delete" << "intake" << true << QStringList{"intake"} << 0;
    QTest::newRow("intake: the menu's move too")
        << "intake" << QStringList{"intake", "sold"} << "menu move" << "intake" << true << QStringList{"intake"} << 0;
    // A sold lot can be deleted from its consignor's list; Bo's, selected along with it, must
    // survive.
    QTest::newRow("consignor: the menu leaves another consignor's lot")
        << "consignor" << QStringList{"sold", "bo's intake"} << "menu delete" << "sold" << true
        << QStringList{"sold"} << 0;
    QTest::newRow("catalog: Delete leaves the intake lot")
        << "catalog" << QStringList{"sold", "intake"} << "delete key" << "" << true << QStringList{"sold"} << 0;
}

void LotSelectionTest::actionsChangeOnlyTheScreensOwnLots()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, selected);
    QFETCH(QString, action);
    QFETCH(QString, clicked);
    QFETCH(bool, offered);
    QFETCH(QStringList, changed);
    QFETCH(int, added);

    AppRig rig;
    rig.fixedNow = at(2026, 5, 2, 15);
    AppModel& model = rig.make(false);
    // Const, and kept as the state before the action, against which the model's library is
    // compared at the end.
    const Books books;
    rig.setLibrary(books.library);
    AnyScreen shown = showScreen(model, screen, books);
    QSet<QUuid> chosen;
    for (const QString& name : selected)
        chosen.insert(books.lots.value(name));
    // Set on the model because clicks in this screen's table could not select lots it doesn't
    // list. It stands for a choice made on another screen.
    model.setSelectedLots(chosen);
    ConsignorsScreen::settle();

    QCOMPARE(enabled(shown, action), offered);
    if (action.startsWith("menu")) {
        // The clicked lot must be listed here, or there would be no row to aim at. The menu is
        // handed the ids the table reports for that point, not the model's whole selection.
        const int row = shown.table->lotModel()->rowOf(books.lots.value(clicked));
        QVERIFY(row >= 0);
        const QPoint point = shown.table->visualRect(shown.table->model()->index(row, 0)).center();
        LotMenu menu(model, shown.table->idsAt(point));
        if (action == "menu delete")
            menu.deleteAction()->trigger();
        else
            itemNamed(menu.moveMenu(), QStringLiteral("Autumn"))->trigger();
    } else {
        run(shown, action, books);
    }
    ConsignorsScreen::settle();

    const Library& after = model.library();
    // A changed lot may be deleted or merely different; an unchanged one must still exist and be
    // equal in full. The key in the message tells which lot failed.
    for (auto lot = books.lots.cbegin(); lot != books.lots.cend(); ++lot) {
        const Lot* was = books.library.lot(lot.value());
        const Lot* now = after.lot(lot.value());
        if (changed.contains(lot.key()))
            QVERIFY2(!now || *now != *was, qPrintable(lot.key()));
        else
            QVERIFY2(now && *now == *was, qPrintable(lot.key()));
    }
    // Counts deletions from the result, so one formula serves every case: relisting gives 7 + 1 -
    // 0 = 8 lots, deleting one gives 7 + 0 - 1 = 6.
    const qsizetype removed = std::count_if(changed.begin(), changed.end(), [&](const QString& name) {
        return !after.lot(books.lots.value(name));
    });
    QCOMPARE(after.lots.size(), books.library.lots.size() + added - removed);
    // Catches a new sale being created when there was no lot to move into it.
    QCOMPARE(after.sales.size(), books.library.sales.size());
    // An action is one undo step however many lots were selected, and one that changes nothing
    // must not leave an empty step behind.
    QCOMPARE(rig.undo.count(), changed.isEmpty() ? 0 : 1);
}

SCREENS_TEST_MAIN(LotSelectionTest)
#include "tst_lotselection.moc"
