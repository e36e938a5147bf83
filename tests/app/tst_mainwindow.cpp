/*
 * Puts a main window over a library and checks that the two agree, whichever side a change starts
 * from: the model drives the sidebar, screens, sheets, toast and alert, while clicks and keys come
 * back to it. open() builds the rig, loads the model and then shows the window; the read-only test
 * does this itself, since its library is read from disk afterwards. Some effects are there on
 * return and are compared at once, others come through the event loop and are waited for. An event
 * filter notes stray windows through the whole run, and cleanup() fails the test that left one.
 */
#include "testsupport/widgets/AppTestSupport.h"

#include "testsupport/TranslationCheck.h"

#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/app/MenuCommands.h"
#include "Quillmarsh/app/Sidebar.h"
#include "Quillmarsh/app/ToastOverlay.h"
#include "Quillmarsh/consignors/ConsignorsView.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/sale/ExportTab.h"
#include "Quillmarsh/sale/SaleView.h"
#include "Quillmarsh/sale/SettlementTab.h"
#include "Quillmarsh/screens/OverviewView.h"
#include "Quillmarsh/screens/WelcomeView.h"
#include "Quillmarsh/settings/TemplatesView.h"
#include "Quillmarsh/sheets/CatalogImportSheet.h"
#include "Quillmarsh/sheets/PaymentSheet.h"
#include "Quillmarsh/sheets/PDFSheet.h"
#include "Quillmarsh/sheets/RenumberSheet.h"
#include "Quillmarsh/sheets/ResultsImportSheet.h"
#include "Quillmarsh/shell/Banner.h"
#include "Quillmarsh/shell/SummaryCard.h"

#include <QMenu>
#include <QMenuBar>

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>

namespace {

Instant day(int year, int month, int dayOfMonth, int hour = 12)
{
    // Local time, as the QDateTime is given no zone; noon keeps the date clear of midnight on both
    // sides.
    return Instant::fromDateTime(QDateTime(QDate(year, month, dayOfMonth), QTime(hour, 0)));
}

struct Filled
{
    // The sales are kept beside the library for their ids and names; what a test later changes in
    // the model doesn't reach them.
    Library library;
    Sale older, earlier, later; // `earlier` and `later` share a date
};

Filled filledLibrary()
{
    Filled f;
    LibraryBuilder books(f.library);
    f.older = books.sale(QStringLiteral("Spring Sale"), day(2026, 3, 14));
    // The two sales of 2 May differ in the day they were created. That settles their order in the
    // sidebar: the one made on 2 January comes before the one made on 1 January.
    f.earlier = books.sale(QStringLiteral("Estate Sale"), day(2026, 5, 2), Sale::Status::cataloging,
                           [](Sale& s) { s.created = day(2026, 1, 1); });
    // No name: shows "Untitled sale".
    f.later = books.sale(QString(), day(2026, 5, 2), Sale::Status::cataloging,
                         [](Sale& s) { s.created = day(2026, 1, 2); });
    // The badges depend on these counts: 3 consignors, 4 lots without a sale for Intake, and the
    // one passed lot for Unsold Lots. A change to them changes what sidebarRowsAndBadges() has to
    // expect.
    for (int i = 0; i < 3; ++i)
        books.consignor(QString());
    books.lot(f.older.id, QString());
    books.lot(f.older.id, QString());
    books.lot(f.older.id, QString(), LotStatus::passed);
    for (int i = 0; i < 4; ++i)
        books.lot(std::nullopt, QString()); // intake
    return f;
}

// The parent has to be a valid index: an invalid one has no model to ask.
QStringList childTitles(const QModelIndex& parent)
{
    QStringList titles;
    for (int row = 0; row < parent.model()->rowCount(parent); ++row)
        titles << parent.model()->index(row, 0, parent).data().toString();
    return titles;
}

// Notes every widget without a parent that is shown, but main windows:
// a window of its own mapped for a moment steals the activation.
class ShownWindows : public QObject
{
public:
    QStringList stray;

protected:
    // Installed on the application, so it sees the events of the widgets before they do. A dialog
    // with a parent is passed over, though it is a window too. Returning false lets each event go
    // on its way.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(watched);
            if (!widget->parentWidget() && !widget->inherits("MainWindow"))
                stray << QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
                        + widget->objectName() + QLatin1Char(' ') + widget->accessibleName();
        }
        return false;
    }
};

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppRig> rig;
    std::unique_ptr<MainWindow> window;
    // One for all the tests: it outlives each window and rig, so it also sees what is shown while
    // they go.
    ShownWindows shown;

    AppModel& model() { return *rig->model; }

    void open(const Library& library = {})
    {
        rig = std::make_unique<AppRig>();
        rig->make(false);
        // Loaded before the window exists, so the window starts on the finished library. An undo
        // step left by this is cleared below, and a test's own change is then the first one.
        model().replaceLibrary(QStringLiteral("Load"), library);
        window = std::make_unique<MainWindow>(model());
        window->undoStack()->clear();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // So that the rows are there when a test asks for their indexes, without waiting for the
        // event loop.
        window->sidebar()->refresh();
    }

    void clickRow(const QModelIndex& index)
    {
        Sidebar* sidebar = window->sidebar();
        // Item views take the mouse on their viewport, and visualRect() is in its coordinates. A
        // row scrolled out of sight has no point there to click, hence scrollTo() first.
        sidebar->scrollTo(index);
        QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, sidebar->visualRect(index).center());
    }

private slots:
    void initTestCase() { qApp->installEventFilter(&shown); }

    void cleanup()
    {
        // The list is read after the window and the rig are gone, so a window shown on the way out
        // counts too. The exchange leaves it empty: one test's stray isn't charged to the next.
        window.reset();
        rig.reset();
        const QStringList stray = std::exchange(shown.stray, {});
        QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QStringLiteral(", "))));
    }

    // Every screen, tab and sheet, in turn: nothing but the main window and
    // the sheet is ever shown as a window.
    void noWindowButTheMainOneAndItsSheet()
    {
        const Filled f = filledLibrary();
        open(f.library);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // What else is shown, "" for nothing.
        const auto others = [&](const char* step) {
            // Windows shown late, by events that other events post, get their chance before the
            // count.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            QDialog* sheet = window->sheetDialog();
            // The filter's list has windows that came and went as well; the loop below adds those
            // still on show, with or without a parent.
            QStringList found = std::exchange(shown.stray, {});
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top != window.get() && top != sheet)
                    found << QString::fromLatin1(top->metaObject()->className()) + QLatin1Char(' ') + top->objectName();
            QWidget* active = QApplication::activeWindow();
            // With a sheet open the activation belongs to it, otherwise to the main window. The
            // cast gives both arms of the choice one type.
            if (active != (sheet ? static_cast<QWidget*>(sheet) : window.get()))
                found << QStringLiteral("active: ") + (active ? QString::fromLatin1(active->metaObject()->className()) : QStringLiteral("none"));
            return found.isEmpty() ? QString() : QString::fromLatin1(step) + QStringLiteral(": ") + found.join(QStringLiteral(", "));
        };
        QString seen;
        const auto onlyTheseWindows = [&](const char* step) {
            // The first finding is kept and later steps aren't looked at, so the failure names the
            // step it began with. What the filter notes after that is left for cleanup().
            if (seen.isEmpty())
                seen = others(step);
        };
        // The live library, by reference: the loops below walk its lists while the screens change,
        // which works as long as opening a screen adds or removes nothing.
        const Library& library = model().library();
        for (const Screen& screen : {Screen::overview(), Screen::consignors(), Screen::intake(), Screen::unsold()}) {
            model().setScreen(screen);
            onlyTheseWindows("screen");
        }
        for (const Sale& sale : library.sales)
            for (SaleTab tab : {SaleTab::catalog, SaleTab::results, SaleTab::settlement, SaleTab::export_}) {
                Navigation(model()).openSale(sale.id, tab);
                onlyTheseWindows("sale tab");
                const QList<Lot> lots = model().library().lotsInSale(sale.id, model().locale());
                // Of the three sales only the spring sale has lots, so this runs for its four
                // tabs.
                if (!lots.isEmpty()) {
                    model().setSelectedLots({lots.first().id});
                    onlyTheseWindows("sale tab, a lot selected");
                }
            }
        model().setScreen(Screen::intake());
        model().setSelectedLots({model().library().intakeLots().first().id});
        onlyTheseWindows("intake lot");
        for (ConsignorTab tab : {ConsignorTab::details, ConsignorTab::contract, ConsignorTab::lots, ConsignorTab::account}) {
            Navigation(model()).openConsignor(library.consignors.front().id, tab);
            onlyTheseWindows("consignor tab");
        }
        const QUuid sale = f.older.id;
        const QUuid consignor = library.consignors.front().id;
        // The name serves as the step in the failure text. Sheets that need a sale or a consignor
        // get the ids taken above.
        const std::pair<const char*, Sheet> sheets[] = {
            {"pdf", Sheet::pdf(PDFItem::make(QStringLiteral("Statement"), "%PDF"))},
            {"payment", Sheet::payment(PaymentDraft{.consignorID = consignor})},
            {"results", Sheet::results({})},
            {"catalog", Sheet::catalog({})},
            {"renumber", Sheet::renumber(sale)},
            {"templates", Sheet::templates()},
            {"welcome", Sheet::welcome()},
        };
        for (const auto& [name, sheet] : sheets) {
            model().setSheet(sheet);
            QVERIFY(window->sheetDialog());
            QVERIFY(QTest::qWaitForWindowActive(window->sheetDialog()));
            onlyTheseWindows(name);
            // Closed from the model's side. The dialog goes a little later, and the check after it
            // expects the activation back on the main window.
            model().setSheet(std::nullopt);
            QTRY_VERIFY(!window->sheetDialog());
            // The offscreen platform hands the activation back to no one.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            onlyTheseWindows(name);
        }
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
    }

    void sidebarRowsAndBadges_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QStringList>("badges");
        QTest::addColumn<QStringList>("sales");
        QTest::newRow("empty") << false << QStringList{"0", "0", "0", "0"} << QStringList{"New Sale"};
        // Badges run in the order of the rows: overview 0, 3 consignors, 4 intake lots, 1 unsold.
        // Sales run from the latest date to the earliest, with the button last.
        QTest::newRow("filled") << true << QStringList{"0", "3", "4", "1"}
                                << QStringList{"Untitled sale", "Estate Sale", "Spring Sale", "New Sale"};
    }

    void sidebarRowsAndBadges()
    {
        QFETCH(bool, filled);
        QFETCH(QStringList, badges);
        QFETCH(QStringList, sales);
        const Filled f = filledLibrary();
        open(filled ? f.library : Library{});

        Sidebar* sidebar = window->sidebar();
        QCOMPARE(childTitles(QModelIndex(sidebar->model()->index(0, 0))).size(), 4);
        QCOMPARE(sidebar->workspaceIndex().data().toString(), QStringLiteral("Workspace"));
        QCOMPARE(childTitles(sidebar->workspaceIndex()),
                 (QStringList{"Overview", "Consignors", "Intake", "Unsold Lots"}));
        QStringList shownBadges;
        // toInt() makes 0 of an empty QVariant, so a row without a badge and one with a badge of 0
        // read the same here.
        for (int row = 0; row < 4; ++row)
            shownBadges << QString::number(
                sidebar->model()->index(row, 0, sidebar->workspaceIndex()).data(Sidebar::BadgeRole).toInt());
        QCOMPARE(shownBadges, badges);
        QCOMPARE(sidebar->indexFor(Screen::intake()).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Lots received but not yet in a sale"));
        QCOMPARE(sidebar->indexFor(Screen::unsold()).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Lots that didn’t sell and need a decision"));
        QVERIFY(sidebar->indexFor(Screen::overview()).data(Qt::ToolTipRole).isNull());

        QCOMPARE(sidebar->salesIndex().data().toString(), QStringLiteral("Sales"));
        QCOMPARE(childTitles(sidebar->salesIndex()), sales);
        if (filled) {
            const QModelIndex spring = sidebar->indexFor(Screen::sale(f.older.id));
            QCOMPARE(spring.data(Sidebar::DateRole).toString(), QStringLiteral("Mar 14, 2026"));
            // The passed lot still belongs to the sale and is counted with the other two.
            QCOMPARE(spring.data(Sidebar::CountRole).toString(), QStringLiteral("3 lots"));
            QCOMPARE(spring.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Cataloging"));
            QCOMPARE(sidebar->indexFor(Screen::sale(f.later.id)).data(Sidebar::CountRole).toString(),
                     QStringLiteral("0 lots"));
        }

        // A change in the library reaches the counts.
        model().mutate(QStringLiteral("Add Lot"), [](Library& library) { library.lots.append(Lot{}); });
        // The new lot has no sale, so it counts as intake: 4 becomes 5, or 0 becomes 1 in the
        // empty library.
        QTRY_COMPARE(sidebar->indexFor(Screen::intake()).data(Sidebar::BadgeRole).toInt(),
                     badges[2].toInt() + 1);
    }

    void sidebarRedrawsOnlyTheRowsThatDiffer()
    {
        const Filled f = filledLibrary();
        open(f.library);
        Sidebar* sidebar = window->sidebar();
        // Set up after open(), whose own refresh would otherwise be counted.
        QSignalSpy changed(sidebar->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(sidebar->model(), &QAbstractItemModel::modelReset);

        model().editWithoutUndo([&](Library& l) {
            l.updateSale(f.older.id, [](Sale& s) { s.name = QStringLiteral("Spring Sale, Day 1"); });
        });
        QTRY_VERIFY(!changed.isEmpty());
        const QModelIndex row = sidebar->indexFor(Screen::sale(f.older.id));
        QCOMPARE(row.data().toString(), QStringLiteral("Spring Sale, Day 1"));
        // The first argument of dataChanged is the top left index. Each signal has to start at the
        // renamed row; one for the whole list would start higher up and fail here.
        for (const QList<QVariant>& signal : changed)
            QCOMPARE(signal.first().toModelIndex(), row);

        // Nothing the sidebar shows: nothing is redrawn.
        changed.clear();
        SaleActions(model()).updateLot(model().library().lots[0].id, [](Lot& l) { l.title = QStringLiteral("Clock"); });
        // That nothing happens can't be waited for; one pass gives a queued refresh its chance
        // before the count.
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        // This spy was never cleared, so it speaks for the renaming above as well.
        QCOMPARE(reset.count(), 0);
    }

    void choosingARowSetsTheScreenAndEmptiesTheLotSelection()
    {
        const Filled f = filledLibrary();
        open(f.library);
        Sidebar* sidebar = window->sidebar();
        const QUuid lot = model().library().lots[0].id;

        for (const Screen& screen : {Screen::sale(f.earlier.id), Screen::intake()}) {
            // Selected afresh for each row, so that there is something to empty.
            model().setSelectedLots({lot});
            clickRow(sidebar->indexFor(screen));
            QVERIFY(model().screen() == screen);
            QVERIFY(model().selectedLots().isEmpty());
            QCOMPARE(sidebar->selectionModel()->selectedIndexes(), QModelIndexList{sidebar->indexFor(screen)});
        }
        QCOMPARE(window->detail()->objectName(), QStringLiteral("intake"));

        model().setScreen(Screen::sale(f.older.id));
        // The name carries the sale's id, so moving from one sale to another gives a different
        // name.
        QCOMPARE(window->detail()->objectName(), QStringLiteral("sale-") + f.older.id.toString(QUuid::WithoutBraces));
        // The sale's own screen, which names the window.
        QVERIFY(qobject_cast<SaleView*>(window->detail()));
        QCOMPARE(window->windowTitle(), f.older.name);
        // A header chooses nothing.
        clickRow(sidebar->salesIndex());
        QVERIFY(model().screen() == Screen::sale(f.older.id));

        // A sale that isn't there shows the overview and highlights no row.
        model().setScreen(Screen::sale(QUuid::createUuid()));
        QCOMPARE(window->detail()->objectName(), QStringLiteral("overview"));
        QVERIFY(sidebar->selectionModel()->selectedIndexes().isEmpty());
        // The window falls back to the overview on its own; the model keeps the screen it was
        // given.
        QVERIFY(model().screen().isSale());
    }

    void consignorsRowOpensTheConsignorsScreen()
    {
        open(filledLibrary().library);
        clickRow(window->sidebar()->indexFor(Screen::consignors()));
        QVERIFY(qobject_cast<ConsignorsView*>(window->detail()));
        QCOMPARE(window->windowTitle(), QStringLiteral("Consignors"));
    }

    void newSaleButtonAddsASaleAndOpensIt()
    {
        open();
        Sidebar* sidebar = window->sidebar();
        clickRow(sidebar->newSaleIndex());
        QCOMPARE(model().library().sales.size(), 1);
        const QUuid id = model().library().sales[0].id;
        QVERIFY(model().screen() == Screen::sale(id));
        // The model has the sale at once, but the sidebar's row for it may come with a later
        // refresh, and so may the selection.
        QTRY_COMPARE(sidebar->selectionModel()->selectedIndexes(), QModelIndexList{sidebar->indexFor(Screen::sale(id))});
        QCOMPARE(window->detail()->objectName(), QStringLiteral("sale-") + id.toString(QUuid::WithoutBraces));
        // The button itself is never selected.
        QVERIFY(!(sidebar->model()->flags(sidebar->newSaleIndex()) & Qt::ItemIsSelectable));
    }

    void toastAppearsAndClears()
    {
        open();
        QVERIFY(!window->toast());
        model().showToast(QStringLiteral("Sale deleted"));
        QVERIFY(window->toast());
        QCOMPARE(window->toast()->text(), QStringLiteral("Sale deleted"));
        const QRect area = window->centralWidget()->rect();
        QCOMPARE(window->toast()->geometry().bottom(), area.bottom());
        // The center of a QRect is rounded to whole pixels, so two centered rectangles of odd and
        // even width can differ by one.
        QVERIFY(qAbs(window->toast()->geometry().center().x() - area.center().x()) <= 1);

        // The rig's clock is moved by hand, so the toast's time passes without waiting for it. The
        // second toast comes at 1 s and is gone by 3.6 s, which is 2.6 s after it was shown.
        rig->clock.advance(1s);
        model().showToast(QStringLiteral("Lots renumbered"));
        QCOMPARE(window->toast()->text(), QStringLiteral("Lots renumbered"));
        rig->clock.advance(2600ms);
        QVERIFY(!model().toast());
        // The model has dropped it already; the widget may take a turn of the event loop longer.
        QTRY_VERIFY(!window->toast());
    }

    // Over the frontmost window, clear of the control just used and its row.
    void toastStandsAboveTheFrontmostWindowClearOfTheControlUsed()
    {
        Library library;
        LibraryBuilder books(library);
        const Sale sale = books.sale(QStringLiteral("Spring Sale"), day(2026, 3, 14));
        books.lot(sale.id, QStringLiteral("1"), LotStatus::pending, std::nullopt, std::nullopt, [](Lot& l) {
            l.title = QStringLiteral("Oak chair");
            l.lowEstimate = Decimal(100);
            l.highEstimate = Decimal(200);
        });
        open(library);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The toast, the buttons and the windows have different parents, so their rectangles are
        // compared in global coordinates.
        const auto globalRect = [](const QWidget* widget) {
            return QRect(widget->mapToGlobal(QPoint()), widget->size());
        };
        // The focus on the window itself, outside the part the toast stands on.
        window->setFocus();
        model().showToast(QStringLiteral("Sale deleted"));
        QVERIFY(window->toast());

        Navigation(model()).openSale(sale.id, SaleTab::export_);
        auto* exportTab = window->findChild<ExportTab*>();
        QVERIFY(exportTab);
        QPushButton* used = exportTab->exportWithPhotosButton();
        // A disabled or hidden button couldn't take the focus set next.
        QTRY_VERIFY(used->isVisible() && used->isEnabled());
        // The focus stands for the control just used; a click would run the button's action as
        // well.
        used->setFocus(Qt::MouseFocusReason);
        model().showToast(QStringLiteral("Catalog and photos saved"));
        QVERIFY(window->toast());
        QCOMPARE(window->toast()->window(), window.get());
        const QRect toast = globalRect(window->toast());
        QVERIFY(globalRect(window.get()).contains(toast));
        QVERIFY(!toast.intersects(globalRect(used)));
        // The other export button has to stay clear too, not just the one with the focus.
        QVERIFY(!toast.intersects(globalRect(exportTab->exportFileOnlyButton())));

        model().setSheet(Sheet::pdf(PDFItem::make(QStringLiteral("Statement"), "%PDF")));
        auto* sheet = qobject_cast<PDFSheet*>(window->sheetDialog());
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowActive(sheet));
        sheet->saveButton()->setFocus(Qt::MouseFocusReason);
        model().showToast(QStringLiteral("PDF saved"));
        QVERIFY(window->toast());
        // window() is the top-level window a widget belongs to: the toast now stands on the sheet,
        // no longer on the main window.
        QCOMPARE(window->toast()->window(), sheet);
        QVERIFY(window->toast()->isVisible());
        const QRect overSheet = globalRect(window->toast());
        QVERIFY(globalRect(sheet).contains(overSheet));
        QVERIFY(!overSheet.intersects(globalRect(sheet->saveButton())));
        QVERIFY(!overSheet.intersects(globalRect(sheet->doneButton())));

        // The sheet goes; the toast stays on the main window until its time is up.
        sheet->doneButton()->click();
        QTRY_VERIFY(!window->sheetDialog());
        // The clock hasn't moved since the toast was shown, so its time can't be up. A missing
        // toast here would mean that it went with the sheet.
        QVERIFY(window->toast());
        QCOMPARE(window->toast()->window(), window.get());
        // Longer than a toast lasts: in toastAppearsAndClears() 2.6 s are enough.
        rig->clock.advance(3s);
        QTRY_VERIFY(!window->toast());
    }

    // At the window's least size the settlement's cards and statements take
    // the width they are given: nothing runs past the edge or scrolls sideways.
    void settlementFitsTheSmallestWindow()
    {
        Library library;
        LibraryBuilder books(library);
        const Sale sale = books.sale(QStringLiteral("Spring Sale"), day(2026, 3, 14));
        // Lots 1 to 6, a sold and a pending one for each of three consignors. The long name and
        // the six-figure prices make the contents wide.
        int number = 0;
        for (const char* name : {"Margarethe Oppenheimer-Castellanos", "Bo Chen", "Ann Lee"}) {
            const Consignor consignor = books.consignor(QString::fromUtf8(name), QStringLiteral("C-1024"));
            books.lot(sale.id, QString::number(++number), LotStatus::sold, Decimal(123456), consignor.id);
            books.lot(sale.id, QString::number(++number), LotStatus::pending, std::nullopt, consignor.id);
        }
        open(library);
        window->resize(MainWindow::minimumContentSize);
        Navigation(model()).openSale(sale.id, SaleTab::settlement);
        auto* tab = window->findChild<SettlementTab*>();
        QVERIFY(tab);
        QTRY_COMPARE(window->size(), MainWindow::minimumContentSize);
        // The layout follows the new size through posted events, so a few passes come before
        // measuring.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        auto* scroll = tab->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        const QRect viewport(scroll->viewport()->mapToGlobal(QPoint()), scroll->viewport()->size());
        const auto inside = [&](const QWidget* widget) {
            const QRect rect(widget->mapToGlobal(QPoint()), widget->size());
            // Left and right edges alone: what lies below the viewport can be reached by scrolling
            // down.
            return rect.left() >= viewport.left() && rect.right() <= viewport.right();
        };
        const QList<SummaryCard*> cards = tab->cards();
        QVERIFY(!cards.isEmpty());
        for (const SummaryCard* card : cards)
            QVERIFY2(inside(card), qPrintable(card->accessibleName()));
        int payButtons = 0;
        // isVisibleTo() is true for a button that is merely scrolled out of view and false for one
        // that is hidden within the tab, so the whole length of the page is checked.
        for (const QPushButton* button : tab->findChildren<QPushButton*>())
            if (button->isVisibleTo(tab)) {
                QVERIFY2(inside(button), qPrintable(button->text() + button->accessibleName()));
                // A bool counts as 0 or 1, so this ends at three: one payment button for each
                // consignor.
                payButtons += button->objectName() == QStringLiteral("recordPayment");
            }
        QCOMPARE(payButtons, 3);
    }

    void alertShowsTheProblemAndClearsItOnOK()
    {
        open();
        QVERIFY(!window->problemAlert());
        model().setProblem(QStringLiteral("The file couldn’t be read."));
        QMessageBox* alert = window->problemAlert();
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("Something went wrong"));
        // The heading once; the title bar names the application.
        QCOMPARE(alert->windowTitle(), QString());
        QCOMPARE(alert->informativeText(), QStringLiteral("The file couldn’t be read."));
        QCOMPARE(alert->buttons().size(), 1);

        model().setProblem(QStringLiteral("A newer problem."));
        // The open alert takes the new text; a second one isn't stacked on it.
        QCOMPARE(window->problemAlert(), alert);
        QCOMPARE(alert->informativeText(), QStringLiteral("A newer problem."));

        QTRY_VERIFY(alert->isVisible());
        alert->button(QMessageBox::Ok)->click();
        // Dismissing clears the model too, and the next problem, below, gets an alert again.
        QVERIFY(!model().problem());
        QVERIFY(!window->problemAlert());

        model().setProblem(QStringLiteral("Again."));
        QVERIFY(window->problemAlert());
        QCOMPARE(window->problemAlert()->informativeText(), QStringLiteral("Again."));
        // Escape dismisses it the same way.
        QTRY_VERIFY(window->problemAlert()->isVisible());
        window->problemAlert()->reject();
        QVERIFY(!model().problem());
    }

    void sheetIsReplacedAndClosedByItsOwnID()
    {
        open();
        model().setSheet(Sheet::welcome());
        // A QPointer turns null when its dialog is deleted, which lets the test see below that a
        // replaced one is really gone, not just hidden.
        QPointer<QDialog> welcome = window->sheetDialog();
        QVERIFY(welcome);
        QCOMPARE(welcome->objectName(), QStringLiteral("welcome"));
        QCOMPARE(welcome->windowModality(), Qt::WindowModal);
        // The same sheet again: the dialog already open is kept, not built anew.
        model().setSheet(Sheet::welcome());
        QCOMPARE(window->sheetDialog(), welcome.data());

        // A problem stands above the sheet.
        model().setProblem(QStringLiteral("Couldn’t read."));
        QCOMPARE(window->problemAlert()->parentWidget(), welcome.data());

        const QUuid sale = QUuid::createUuid();
        model().setSheet(Sheet::renumber(sale));
        QPointer<QDialog> renumber = window->sheetDialog();
        QVERIFY(renumber && renumber != welcome);
        QTRY_VERIFY(!welcome);
        // The replaced sheet's closing left the new one in place.
        QVERIFY(model().sheet());
        QCOMPARE(model().sheet()->id(), Sheet::renumber(sale).id());
        // The alert was a child of the old dialog, and Qt deletes children with their parent. It
        // has to be moved to the new dialog before the old one goes.
        QCOMPARE(window->problemAlert()->parentWidget(), renumber.data());
        // Moving the alert must not count as dismissing it, which would clear the problem.
        QCOMPARE(model().problem(), std::optional<QString>(QStringLiteral("Couldn’t read.")));

        renumber->reject();
        QVERIFY(!model().sheet());
        QVERIFY(!window->sheetDialog());
        // With no sheet left the alert hangs on the main window, still open.
        QCOMPARE(window->problemAlert()->parentWidget(), window.get());

        // Clearing the model's sheet closes the dialog.
        model().setSheet(Sheet::templates());
        QPointer<QDialog> templates = window->sheetDialog();
        model().setSheet(std::nullopt);
        QTRY_VERIFY(!templates);
    }

    void everySheetIsItsOwnDialog()
    {
        open(filledLibrary().library);
        const QUuid sale = model().library().sales[0].id;
        const auto shows = [&](const Sheet& sheet, const char* className) {
            // Each sheet takes the place of the one before, with no closing in between.
            model().setSheet(sheet);
            QDialog* dialog = window->sheetDialog();
            QVERIFY(dialog);
            // The class name is that of the dialog's own type, so a plain QDialog or a shared base
            // would not pass. QCOMPARE compares the text of two C strings, not their addresses.
            QCOMPARE(dialog->metaObject()->className(), className);
            QCOMPARE(dialog->objectName(), sheet.id());
            QCOMPARE(dialog->windowModality(), Qt::WindowModal);
            QTRY_VERIFY(dialog->isVisible());
        };
        shows(Sheet::pdf(PDFItem::make(QStringLiteral("Statement"), "%PDF")), "PDFSheet");
        shows(Sheet::payment({}), "PaymentSheet");
        shows(Sheet::results({}), "ResultsImportSheet");
        shows(Sheet::catalog({}), "CatalogImportSheet");
        shows(Sheet::renumber(sale), "RenumberSheet");
        shows(Sheet::templates(), "TemplatesView");
        shows(Sheet::welcome(), "WelcomeView");

        // Escape closes a sheet and clears the model's sheet, nothing else.
        model().setSheet(Sheet::renumber(sale));
        // Copied with the sheet already open, so an edit made by closing it would show in the
        // comparison.
        const Library before = model().library();
        QTest::keyClick(window->sheetDialog(), Qt::Key_Escape);
        QVERIFY(!model().sheet());
        QVERIFY(model().library() == before);
    }

    void undoAndRedoShortcutsUndoModelChanges()
    {
        const Filled f = filledLibrary();
        open(f.library);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The sidebar has no typing of its own to undo, so Ctrl+Z goes to the window's command. A
        // text field with something to undo would take the key first.
        window->sidebar()->setFocus();

        model().mutate(QStringLiteral("Rename Sale"), [&](Library& library) {
            library.updateSale(f.older.id, [](Sale& s) { s.name = QStringLiteral("Autumn Sale"); });
        });
        // The name given to mutate() becomes part of the menu text, for undo and then for redo.
        QCOMPARE(window->commands()->action(MenuCommands::Item::undo)->text(), QStringLiteral("Undo Rename Sale"));

        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(model().library().sale(f.older.id)->name, QStringLiteral("Spring Sale"));
        QCOMPARE(window->commands()->action(MenuCommands::Item::redo)->text(), QStringLiteral("Redo Rename Sale"));
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(model().library().sale(f.older.id)->name, QStringLiteral("Autumn Sale"));
        // The model changes back at once, the sidebar's row with its next refresh.
        QTRY_COMPARE(window->sidebar()->indexFor(Screen::sale(f.older.id)).data().toString(),
                     QStringLiteral("Autumn Sale"));
    }

    void readOnlyLibraryShowsTheBanner_data()
    {
        QTest::addColumn<QString>("file"); // "newer", "unreadable" or "sound"
        QTest::addColumn<QString>("banner");
        QTest::newRow("newer") << "newer"
                               << "Changes you make aren’t saved. Your library was saved by a newer version of Quillmarsh.";
        // Stops at the colon, as the reason after it depends on the failure; the check below looks
        // at the start of the text.
        QTest::newRow("unreadable") << "unreadable" << "Changes you make aren’t saved. Your library couldn’t be opened: ";
        // An empty text means that no banner is expected.
        QTest::newRow("sound") << "sound" << "";
    }

    void readOnlyLibraryShowsTheBanner()
    {
        QFETCH(QString, file);
        QFETCH(QString, banner);
        rig = std::make_unique<AppRig>();
        // What is on disk has to be there before the library is loaded: a file with a newer
        // version, or a folder where the file should be, which can't be read as one. For "sound"
        // nothing is written at all.
        if (file == "newer")
            AppRig::writeFile(rig->libraryPath(), R"({"version": 2, "lots": []})");
        else if (file == "unreadable")
            QDir().mkpath(rig->libraryPath() + QStringLiteral("/in the way"));
        rig->make();
        window = std::make_unique<MainWindow>(model());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Nothing has been read yet, so there is no reason to show it.
        QVERIFY(!window->readOnlyBanner()->isVisible());

        // As at launch: the window is on screen when the library is read.
        model().loadLibrary();
        Banner* shown = window->readOnlyBanner();
        QCOMPARE(shown->isVisible(), !banner.isEmpty());
        // The row without a banner ends here, as the rest measures one.
        if (banner.isEmpty())
            return;
        QVERIFY(shown->text().startsWith(banner));
        // The start-up alert gives the same reason.
        QVERIFY(model().problem()->startsWith(model().readOnlyReason()));
        QVERIFY(shown->text().endsWith(model().readOnlyReason()));
        QCOMPARE(shown->accessibleName(), shown->text());
        // Under the menus, above the sidebar and the screen, across the window.
        const QRect area = shown->geometry().translated(shown->parentWidget()->mapTo(window->centralWidget(), QPoint()));
        // area has been moved from the coordinates of the banner's parent to those of the central
        // widget. The 20 and 40 pixels leave some slack at the edges.
        QVERIFY(area.top() < 20);
        QVERIFY(area.bottom() < window->splitter()->geometry().top());
        QVERIFY(area.width() > window->centralWidget()->width() - 40);
        // The height is settled by the layout: wrapped text has to know its width before it knows
        // how many lines it takes.
        QCoreApplication::processEvents();
        QCOMPARE(shown->height(), shown->heightForWidth(shown->width())); // every line shows
        // Commands work as always; the changes stay in memory.
        QAction* newSale = window->commands()->action(MenuCommands::Item::newSale);
        QVERIFY(newSale->isEnabled());
        newSale->trigger();
        QCOMPARE(model().library().sales.size(), 1);
        QVERIFY(shown->isVisible());
        // Lets pending layout and painting finish before the picture is taken. It is saved beside
        // the test program, as mainwindow-readonly-newer.png for one, and no check here reads it.
        QCoreApplication::processEvents();
        window->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/mainwindow-readonly-") + file
                            + QStringLiteral(".png"));
    }

    void textsAreInTheTable()
    {
        const QString table = QFINDTESTDATA("../../Quillmarsh/translations/quillmarsh_en.ts");
        // The function passed in is what brings the texts up, so one that it never shows can't be
        // reported. A new sheet or screen has to be added to it to be covered.
        const QStringList missing = textsMissingFromTranslationSource(table, [&] {
            open(filledLibrary().library);
            for (const Sheet& sheet : {Sheet::payment({}), Sheet::results({}), Sheet::catalog({}),
                                       Sheet::renumber(QUuid()), Sheet::templates(), Sheet::welcome()})
                model().setSheet(sheet);
            // Closed first, so that the alert comes up over the main window and not over the last
            // sheet.
            model().setSheet(std::nullopt);
            model().setProblem(QStringLiteral("Couldn’t read."));
            model().setScreen(Screen::sale(model().library().sales[0].id));
            // Done here rather than left to the event loop, while the texts are still being
            // collected.
            window->sidebar()->refresh();
        });
        QCOMPARE(missing, QStringList());
    }

    void windowBasics()
    {
        using Item = MenuCommands::Item;
        open();
        QCOMPARE(window->windowTitle(), QStringLiteral("Quillmarsh"));
        QCOMPARE(window->size(), MainWindow::defaultSize);
        QCOMPARE(window->minimumSize(), MainWindow::minimumContentSize);
        QCOMPARE(window->sidebar()->width(), 250);

        // The one set of menus, from the menu commands.
        QStringList menus;
        for (const QAction* menu : window->menuBar()->actions())
            menus << menu->text();
        // The order counts as well as the names; the ampersand marks the letter that opens the
        // menu with Alt.
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Lot", "&Sale", "&Help"}));
        const MenuCommands* commands = window->commands();
        QCOMPARE(commands->action(Item::closeWindow)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
        QCOMPARE(commands->action(Item::quit)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(commands->action(Item::help)->text(), QStringLiteral("Quillmarsh Help"));
        // Compared as pointers: the menu has to hold the very action that action() hands out, not
        // another with the same text.
        QCOMPARE(commands->helpMenu()->actions().first(), commands->action(Item::help));
        QVERIFY(commands->fileMenu()->actions().contains(commands->action(Item::closeWindow)));
        QCOMPARE(commands->fileMenu()->actions().last(), commands->action(Item::quit));

        // The overview names itself once the library has something in it.
        QVERIFY(qobject_cast<OverviewView*>(window->detail()));
        // One sale without a name is enough for the library to count as filled.
        model().mutate(QStringLiteral("New Sale"), [](Library& library) { library.sales.append(Sale{}); });
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Overview"));
        // Undoing it empties the library again, and the title goes back to the application's name.
        model().undoStack()->undo();
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("Quillmarsh"));
    }
};

QUILL_ISOLATED_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
