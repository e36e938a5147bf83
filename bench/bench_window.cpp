// The real main window as the user has it open: the sidebar and the screens
// over a model that read a generated library.json from its data folder, at
// 10,000 and 200,000 lots (consignors lots/15, sales lots/100, payments
// lots/5). The same 2,000-lot sale is worked on at both sizes, and a
// 20,000-lot sale inside the larger library. Everything a user does is timed
// until the window has drawn it, in turns with its reference: a growth
// figure is the median of the turns' growth from 10,000 to 200,000 lots
// over the growth of one plain pass over the library's lots (so work that
// grows linearly reads 1, and work that does not grow reads 0.05).
//
// --sizes also prints what each step takes at 1,000 / 10,000 / 50,000 /
// 200,000 lots, from the start of the program to its first frame.

#include "AppNames.h"
#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/app/QuillmarshApp.h"
#include "Quillmarsh/app/Sidebar.h"
#include "Quillmarsh/consignors/ConsignorsView.h"
#include "Quillmarsh/lots/LotEditor.h"
#include "Quillmarsh/lots/LotTable.h"
#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/AppSettings.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/sale/CatalogTab.h"
#include "Quillmarsh/sale/ResultsTab.h"
#include "Quillmarsh/sale/SaleHeader.h"
#include "Quillmarsh/sale/SaleView.h"
#include "Quillmarsh/screens/OverviewView.h"
#include "Quillmarsh/settings/SettingsWindow.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "testsupport/AppRig.h"
#include "testsupport/widgets/FirstFrame.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/Samples.h"
#include "testsupport/TemporaryHome.h"

#include "QuillmarshKit/files/LibraryFile.h"
#include "QuillmarshKit/ledger/Statements.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int saleLots = 2'000;    // the sale worked on at every size
constexpr int bigSaleLots = 20'000; // inside the 200,000-lot library
// An Overview rebuild expected to take longer than this is not taken: a
// view that grows with the square of the library would hold the run for
// minutes. Its lines then say so and count as missed.
constexpr double overviewBudgetMs = 60'000;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool allMet = true;

void verdict(bool met)
{
    std::printf(": %s\n", met ? "met" : "NOT met");
    allMet = allMet && met;
}

// The library with `big` lots of its sale at `index`, numbered 1, 2, 3 …,
// taken from lots in no sale the earlier sales were made from; that sale's
// other lots go to the next sale.
Library withSaleOf(Library library, int index, int big, const QSet<QUuid>& keep, int consignors)
{
    const QUuid sale = library.sales[index].id;
    const QUuid next = library.sales[index + 1].id;
    RecordList<Lot> lots;
    int n = 0;
    for (Lot lot : library.lots) {
        const bool kept = lot.saleID && keep.contains(*lot.saleID);
        if (n < big && !kept) {
            lot.saleID = sale;
            lot.consignorID = library.consignors[n % consignors].id;
            lot.lotNumber = QString::number(n + 1);
            ++n;
        } else if (lot.saleID == sale) {
            lot.saleID = next;
        }
        lots.append(lot);
    }
    library.lots = lots;
    return library;
}

Library generated(int lots)
{
    // At 1,000 lots the sale is half the library.
    Library library = withOneLargeSale(generateLibrary({lots, lots / 15, lots / 100, lots / 5}),
                                       std::min(saleLots, lots / 2), std::min(100, lots / 15));
    if (lots >= 200'000) {
        const QSet<QUuid> keep{library.sales[0].id};
        library = withSaleOf(std::move(library), 2, bigSaleLots, keep, 300);
    }
    return library;
}

// The window drawn as the user sees it: the changes' queued refreshes run
// and every part they touched painted.
void settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

template <typename T>
T* found(QWidget* in, const char* what)
{
    T* widget = qobject_cast<T*>(in);
    if (!widget && in)
        widget = in->findChild<T*>();
    if (!widget) {
        std::printf("the window shows no %s\n", what);
        std::exit(1);
    }
    return widget;
}

// One library size in its own main window: the file written, read back by
// the model as at launch, and the window opened over it.
struct Books
{
    int lots = 0;
    AppRig rig;
    AppModel* model = nullptr;
    std::unique_ptr<MainWindow> window;
    QByteArray file;
    QUuid sale;    // the 2,000-lot sale
    QUuid bigSale; // the 20,000-lot sale; none below 200,000 lots
    QUuid parking; // a small sale, shown between two first shows
    QList<Lot> inSale; // the sale's, in lot-number order
    int step = 0;  // a fresh value for each change
    int typed = 0; // letters typed and taken back in turn

    explicit Books(int count)
        : lots(count)
    {
        const Library library = generated(count);
        QDir().mkpath(QFileInfo(rig.libraryPath()).path());
        LibraryFile(QUrl::fromLocalFile(rig.libraryPath())).save(library);
        file = AppRig::readFile(rig.libraryPath());
        model = &rig.make(true);
        model->loadLibrary();
        sale = library.sales[0].id;
        if (count >= 200'000)
            bigSale = library.sales[2].id;
        parking = library.sales[library.sales.size() - 1].id;
        inSale = model->library().lotsInSale(sale, model->locale());
        // Opened on a sale: the Overview is measured on its own.
        Navigation(*model).openSale(parking, SaleTab::catalog);
        window = std::make_unique<MainWindow>(*model);
        window->show();
        settle();
    }

    // One pass over every lot of the library: linear growth.
    double plainPass() const
    {
        volatile long long kept = 0;
        const auto start = Clock::now();
        for (int i = 0; i < 5; ++i) {
            Decimal total;
            for (const Lot& lot : model->library().lots)
                if (lot.hammer)
                    total += *lot.hammer;
            kept = kept + (total.isZero() ? 0 : 1);
        }
        (void)kept;
        return msSince(start) / 5;
    }

    SaleView* saleView() const { return found<SaleView>(window->detail(), "sale view"); }

    void park()
    {
        Navigation(*model).openSale(parking, SaleTab::catalog);
        settle();
    }

    // The title field of the first lot of `saleID` in the lot editor.
    QLineEdit* editTitleIn(const QUuid& saleID)
    {
        Navigation(*model).openSale(saleID, SaleTab::catalog);
        settle();
        model->setSelectedLots({model->library().lotsInSale(saleID, model->locale()).first().id});
        settle();
        auto* editor = found<LotEditor>(window->detail(), "lot editor");
        for (QLineEdit* field : editor->findChildren<QLineEdit*>())
            if (field->accessibleName() == QStringLiteral("Title")) {
                field->setFocus();
                return field;
            }
        std::printf("the lot editor has no title field\n");
        std::exit(1);
    }

    // A letter typed, or taken back, in the title: until the header and the
    // lot's row are drawn.
    double keystroke(QLineEdit* title)
    {
        const Qt::Key key = typed++ % 2 ? Qt::Key_Backspace : Qt::Key_V;
        SaleView* view = saleView();
        auto* table = qobject_cast<CatalogTab*>(view->tab())->table();
        const auto start = Clock::now();
        QTest::keyClick(title, key);
        settle();
        view->header()->repaint();
        table->viewport()->repaint(table->visualRect(table->model()->index(0, 0))
                                       .united(table->visualRect(table->model()->index(0, table->model()->columnCount() - 1))));
        return msSince(start);
    }

    ResultsTab* openResults()
    {
        Navigation(*model).openSale(sale, SaleTab::results);
        settle();
        return found<ResultsTab>(window->detail(), "Results tab");
    }

    // A sold lot's hammer price typed into quick entry and Return pressed.
    double quickEntry(ResultsTab* tab)
    {
        const Lot& lot = inSale[step % inSale.size()];
        tab->numberField()->setText(lot.lotNumber);
        tab->resultPicker()->setCurrentIndex(0);
        tab->hammerField()->setValue(Decimal(1000 + ++step));
        const int steps = window->undoStack()->index();
        const auto start = Clock::now();
        QTest::keyClick(tab->numberField(), Qt::Key_Return);
        settle();
        const double ms = msSince(start);
        if (window->undoStack()->index() != steps + 1) {
            std::printf("quick entry recorded nothing for lot %s\n", qPrintable(lot.lotNumber));
            std::exit(1);
        }
        return ms;
    }

    // Edit › Undo, until drawn.
    double undo()
    {
        const auto start = Clock::now();
        window->undoStack()->undo();
        settle();
        return msSince(start);
    }

    QLineEdit* openConsignors()
    {
        model->setScreen(Screen::consignors());
        settle();
        auto* field = window->detail()->findChild<QLineEdit*>(QStringLiteral("consignorSearch"));
        if (!field) {
            std::printf("the Consignors screen has no search field\n");
            std::exit(1);
        }
        field->setFocus();
        return field;
    }

    double searchKeystroke(QLineEdit* search)
    {
        const Qt::Key key = typed++ % 2 ? Qt::Key_Backspace : Qt::Key_A;
        const auto start = Clock::now();
        QTest::keyClick(search, key);
        settle();
        return msSince(start);
    }

    // A sold lot's price changed, then the Overview brought up to date and drawn.
    double overviewRebuild()
    {
        SaleActions(*model).updateLot(inSale[step % inSale.size()].id, [n = ++step](Lot& lot) {
            lot.status = LotStatus::sold;
            lot.hammer = Decimal(500 + n);
        });
        window->sidebar()->refresh();
        auto* overview = found<OverviewView>(window->detail(), "Overview");
        const auto start = Clock::now();
        overview->refresh();
        overview->repaint();
        return msSince(start);
    }

    double accountBalances() const
    {
        volatile qsizetype kept = 0;
        const auto start = Clock::now();
        kept = model->library().accountBalances().size();
        (void)kept;
        return msSince(start);
    }

    // From a small sale to `show`, until the whole window is drawn.
    double firstShow(const std::function<void()>& show)
    {
        park();
        const auto start = Clock::now();
        show();
        settle();
        window->repaint();
        return msSince(start);
    }

    double settingsFirstShow()
    {
        const auto start = Clock::now();
        auto settings = std::make_unique<SettingsWindow>(*model);
        settings->show();
        settle();
        settings->repaint();
        const double ms = msSince(start);
        settings.reset();
        settle();
        return ms;
    }

    // One lot changed, then the library written at once.
    double saveAfterOneChange()
    {
        SaleActions(*model).updateLot(inSale[step++ % inSale.size()].id,
                                      [n = step](Lot& lot) { lot.title = QStringLiteral("Saved %1").arg(n); });
        const auto start = Clock::now();
        model->saveNow();
        return msSince(start);
    }
};

struct Growth
{
    double growth = 0;    // over linear growth
    double smallMs = 0;   // medians
    double largeMs = 0;
};

// Each turn times the work at both sizes and a plain pass over each
// library; the figure is the median of the turns' growth over linear growth.
Growth growthInTurns(int turns, Books& small, Books& large, const std::function<double(Books&)>& work)
{
    work(small); // warm-up
    work(large);
    std::vector<double> growths, smalls, larges;
    for (int i = 0; i < turns; ++i) {
        const double a = work(small);
        const double passA = small.plainPass();
        const double b = work(large);
        const double passB = large.plainPass();
        growths.push_back((b / a) / (passB / passA));
        smalls.push_back(a);
        larges.push_back(b);
    }
    return {median(growths), median(smalls), median(larges)};
}

void printGrowth(const char* line, const Growth& g)
{
    std::printf("  %.2f ms at 10,000 lots, %.2f ms at 200,000\n", g.smallMs, g.largeMs);
    std::printf("%s: %.2f (target ≤ 1.5)", line, g.growth);
    verdict(g.growth <= 1.5);
}

struct Start
{
    double ms = 0;
    bool showsLibrary = false;
};

// The program's own start over the library file of `books`: the
// application object made and started, until its main window's first frame.
Start startProgram(const Books& books)
{
    const QString folder = AppEnvironment::standard(nullptr, nullptr).libraryFolder().value_or(QString());
    QDir().mkpath(folder);
    AppRig::writeFile(folder + QStringLiteral("/library.json"), books.file);
    {
        QSettings store(AppNames::name(), AppNames::name());
        AppSettings settings = AppSettings::load(store);
        settings.onboardingDone = true;
        AppSettings::save(store, settings);
    }
    FirstFrame frame;
    for (const QWidget* window : QApplication::topLevelWidgets())
        frame.others.insert(window);
    qApp->installEventFilter(&frame);
    const auto start = Clock::now();
    Start result;
    {
        QuillmarshApp app;
        app.start();
        QElapsedTimer waited;
        waited.start();
        while (!frame.painted && waited.elapsed() < 600'000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        qApp->removeEventFilter(&frame);
        result.ms = std::chrono::duration<double, std::milli>(frame.at - start).count();
        settle();
        const MainWindow* main = app.mainWindow();
        result.showsLibrary = frame.painted && !frame.startScreen && frame.saleRows > 0 && main
                              && frame.saleRows == FirstFrame::shownSales(*main);
    }
    settle();
    return result;
}

template <typename F>
double medianOf(int turns, F&& work)
{
    work();
    std::vector<double> times;
    for (int i = 0; i < turns; ++i)
        times.push_back(work());
    return median(times);
}

// The absolute times at one size, for the closing note.
void printSizeRow(Books& books, double& lastOverviewMs, int& lastLots)
{
    QLineEdit* title = books.editTitleIn(books.sale);
    const double keystroke = medianOf(9, [&] { return books.keystroke(title); });
    ResultsTab* results = books.openResults();
    std::vector<double> entries, undos;
    for (int i = 0; i < 9; ++i) {
        entries.push_back(books.quickEntry(results));
        undos.push_back(books.undo());
    }
    const double save = medianOf(5, [&] { return books.saveAfterOneChange(); });
    const double scale = double(books.lots) / lastLots;
    QString overview = QStringLiteral("not taken"), start = QStringLiteral("not taken");
    if (lastOverviewMs * scale * scale <= overviewBudgetMs) {
        books.model->setScreen(Screen::overview());
        settle();
        lastOverviewMs = medianOf(5, [&] { return books.overviewRebuild(); });
        overview = QString::number(lastOverviewMs, 'f', 1);
        books.park();
        const Start started = startProgram(books);
        start = QString::number(started.ms, 'f', 0) + (started.showsLibrary ? QString() : QStringLiteral(" (empty)"));
    }
    lastLots = books.lots;
    std::printf("%9d | %10s | %9.2f | %11.2f | %7.2f | %9s | %8.1f\n", books.lots, qPrintable(start), keystroke,
                median(entries), median(undos), qPrintable(overview), save);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each line as it is worked out: the whole run takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The program's own start reads and writes only here.
    TemporaryHome home;
    QApplication app(argc, argv);
    const bool sizes = app.arguments().contains(QStringLiteral("--sizes"));

    Books small(10'000);
    Books large(200'000);
    std::printf("libraries: %lld and %lld lots; the sale of %lld lots in both, and one of %d at 200,000\n",
                static_cast<long long>(small.model->library().lots.size()),
                static_cast<long long>(large.model->library().lots.size()), static_cast<long long>(small.inSale.size()),
                bigSaleLots);

    // The first frame of the program's own start.
    const Start started = startProgram(small);
    std::printf("start to first frame at 10,000 lots: %.0f ms\n", started.ms);
    std::printf("first frame shows the library: %s (target yes)", started.showsLibrary ? "yes" : "no");
    verdict(started.showsLibrary);

    // A letter typed into a lot's title, the same sale at both sizes.
    {
        std::map<Books*, QLineEdit*> titles{{&small, small.editTitleIn(small.sale)}, {&large, large.editTitleIn(large.sale)}};
        std::printf("  linear growth (one pass over the library's lots): %.1f\n", large.plainPass() / small.plainPass());
        printGrowth("window keystroke growth 10k to 200k lots",
                    growthInTurns(9, small, large, [&](Books& books) { return books.keystroke(titles[&books]); }));
    }
    // The same in the 20,000-lot sale, against that sale's summary and statements.
    {
        QLineEdit* title = large.editTitleIn(large.bigSale);
        const Library& library = large.model->library();
        large.keystroke(title);
        std::vector<double> ratios, keys, sums;
        for (int i = 0; i < 9; ++i) {
            const double key = large.keystroke(title);
            volatile long long kept = 0;
            const auto start = Clock::now();
            const SaleSummary summary = library.summary(large.bigSale);
            const QList<Statement> statements = library.statementsForSale(large.bigSale, large.model->locale());
            const double sum = msSince(start);
            kept = summary.lotCount + statements.size();
            (void)kept;
            ratios.push_back(key / sum);
            keys.push_back(key);
            sums.push_back(sum);
        }
        std::printf("  keystroke %.2f ms, summary and statements of the sale %.2f ms\n", median(keys), median(sums));
        std::printf("window keystroke vs one sale summary: %.2f× (target ≤ 3×)", median(ratios));
        verdict(median(ratios) <= 3);
    }
    // Quick entry on the Results tab, and Undo of each entry.
    {
        std::map<Books*, ResultsTab*> tabs{{&small, small.openResults()}, {&large, large.openResults()}};
        printGrowth("window quick entry growth 10k to 200k lots", growthInTurns(9, small, large, [&](Books& books) {
                        const double ms = books.quickEntry(tabs[&books]);
                        books.undo();
                        return ms;
                    }));
        printGrowth("window undo growth 10k to 200k lots", growthInTurns(9, small, large, [&](Books& books) {
                        books.quickEntry(tabs[&books]);
                        return books.undo();
                    }));
    }
    {
        std::map<Books*, QLineEdit*> fields{{&small, small.openConsignors()}, {&large, large.openConsignors()}};
        printGrowth("consignor search keystroke growth 10k to 200k lots",
                    growthInTurns(9, small, large, [&](Books& books) { return books.searchKeystroke(fields[&books]); }));
    }

    // The Overview after a change, against one pass of every balance.
    double overviewAtSmall = 0;
    {
        small.model->setScreen(Screen::overview());
        settle();
        overviewAtSmall = medianOf(5, [&] { return small.overviewRebuild(); });
        const double projected = overviewAtSmall * 400;
        if (projected > overviewBudgetMs) {
            std::printf("  the Overview rebuild takes %.0f ms at 10,000 lots: at 200,000 that is about %.0f s if it "
                        "grows with the square of the library, so it is not taken\n",
                        overviewAtSmall, projected / 1000);
            std::printf("overview rebuild vs one accountBalances pass: not taken (target ≤ 3×)");
            verdict(false);
            std::printf("overview growth vs linear growth: not taken (target ≤ 1.5)");
            verdict(false);
        } else {
            large.model->setScreen(Screen::overview());
            settle();
            std::vector<double> ratios;
            large.overviewRebuild();
            for (int i = 0; i < 9; ++i) {
                const double rebuild = large.overviewRebuild();
                ratios.push_back(rebuild / large.accountBalances());
            }
            std::printf("overview rebuild vs one accountBalances pass: %.2f× (target ≤ 3×)", median(ratios));
            verdict(median(ratios) <= 3);
            printGrowth("overview growth vs linear growth",
                        growthInTurns(5, small, large, [](Books& books) { return books.overviewRebuild(); }));
        }
        small.park();
        large.park();
    }

    // Every screen's first show.
    struct Shown
    {
        const char* name;
        std::function<void(Books&)> show;
    };
    const std::vector<Shown> screens = {
        {"overview", [](Books& b) { b.model->setScreen(Screen::overview()); }},
        {"sale catalog", [](Books& b) { Navigation(*b.model).openSale(b.sale, SaleTab::catalog); }},
        {"sale results", [](Books& b) { Navigation(*b.model).openSale(b.sale, SaleTab::results); }},
        {"sale settlement", [](Books& b) { Navigation(*b.model).openSale(b.sale, SaleTab::settlement); }},
        {"sale export", [](Books& b) { Navigation(*b.model).openSale(b.sale, SaleTab::export_); }},
        {"consignors", [](Books& b) { b.model->setScreen(Screen::consignors()); }},
        {"intake", [](Books& b) { b.model->setScreen(Screen::intake()); }},
        {"unsold", [](Books& b) { b.model->setScreen(Screen::unsold()); }},
    };
    for (const Shown& screen : screens) {
        char line[128];
        std::snprintf(line, sizeof line, "%s first show growth 10k to 200k lots", screen.name);
        if (std::string_view(screen.name) == "overview" && overviewAtSmall * 400 > overviewBudgetMs) {
            std::printf("%s: not taken (target ≤ 1.5)", line);
            verdict(false);
            continue;
        }
        printGrowth(line, growthInTurns(5, small, large, [&](Books& b) { return b.firstShow([&] { screen.show(b); }); }));
    }
    printGrowth("settings first show growth 10k to 200k lots",
                growthInTurns(5, small, large, [](Books& b) { return b.settingsFirstShow(); }));
    // The big sale's tabs, for the note.
    const std::pair<SaleTab, const char*> tabs[] = {
        {SaleTab::catalog, "Catalog"}, {SaleTab::results, "Results"}, {SaleTab::settlement, "Settlement"}, {SaleTab::export_, "Export"}};
    for (const auto& [tab, name] : tabs) {
        const double ms = medianOf(
            3, [&] { return large.firstShow([&] { Navigation(*large.model).openSale(large.bigSale, tab); }); });
        std::printf("  the 20,000-lot sale's %s tab first shown in %.1f ms\n", name, ms);
    }

    if (sizes) {
        std::printf("     lots | start (ms) | keystroke | quick entry |    undo |  overview |     save\n");
        double lastOverview = 0;
        int lastLots = 1'000;
        {
            Books tiny(1'000);
            printSizeRow(tiny, lastOverview, lastLots);
        }
        printSizeRow(small, lastOverview, lastLots);
        {
            Books middle(50'000);
            printSizeRow(middle, lastOverview, lastLots);
        }
        printSizeRow(large, lastOverview, lastLots);
    }
    return allMet ? 0 : 1;
}
