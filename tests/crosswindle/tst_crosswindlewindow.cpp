/*
 * Checks the window that lists other apps, from its configuration to its reuse after closing. The
 * tests share one router and one temporary home and build on each other in the order of their
 * declaration: one writes the cached feed and opens the window, the next two close and reopen that
 * same window, and the last deletes the feed and makes a view of its own. A test moved or run
 * alone may therefore lack the window it expects.
 */
#include "Quillmarsh/crosswindle/Crosswindle.h"

#include "CrosswindleKit/CrosswindleList.h"
#include "CrosswindleKit/CrosswindleListView.h"
#include "CrosswindleKit/CrosswindleRow.h"
#include "CrosswindleKit/CrosswindleValidator.h"
#include "Quillmarsh/shell/WindowRouter.h"
#include "testsupport/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

class CrosswindleWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void configurationNeverGoesOnline();
    void windowShowsTheCachedFeedAndIsMadeOnce();
    void closedWindowComesBackWhereItWas();
    void footerOpensTheSameWindow();
    void withoutACacheTheBuiltInCopyIsShown();

private:
    static QStringList rowNames(const QWidget* view)
    {
        // A row's object name is the id of its feed entry, with "seeAll" for the closing row.
        // findChildren() walks the tree of children, so the names come in that order and not by
        // position on screen.
        QStringList names;
        for (const CrosswindleRow* row : view->findChildren<CrosswindleRow*>())
            names.append(row->objectName());
        return names;
    }
    static CrosswindleLoader defaultLoader() { return CrosswindleLoader{}; }
    // Null until the window is first opened; a window that was closed is still returned.
    QWidget* crosswindleWindow() const { return m_windows.window(WindowID::crosswindle); }
    // The one routine behind the menu item and the footer's button.
    QWidget* showCrosswindleWindow()
    {
        return m_windows.open(WindowID::crosswindle) ? crosswindleWindow() : nullptr;
    }

    // Declared before the router, so it is destroyed after it and the folder outlives the windows.
    TemporaryHome m_home;
    // As the application provides it.
    WindowRouter m_windows;
};

void CrosswindleWindowTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // The name ends up in the cache folder's path and in the configuration's bundle id, so it has
    // to be set before either is read.
    QGuiApplication::setDesktopFileName("org.quillmarsh.Quillmarsh");
    // This only registers how to make the window; it is made on the first open().
    m_windows.provide(WindowID::crosswindle, [] { return CrosswindleWindow::make(); });
}

void CrosswindleWindowTest::configurationNeverGoesOnline()
{
    const CrosswindleConfig& config = CrosswindleView::config();
    QCOMPARE(config.thisApp, QString("quillmarsh"));
    QCOMPARE(config.utmSource, QString("quillmarsh"));
    QVERIFY(config.isDirect);
    QCOMPARE(config.bundleID, std::optional<QString>("org.quillmarsh.Quillmarsh"));
    QVERIFY(!config.allowsNetwork);
    // The addresses are compared: each call must give the same object, not an equal copy.
    QCOMPARE(&CrosswindleView::config(), &config);

    // Even over a transport that would answer, a refresh sends nothing.
    int requests = 0;
    CrosswindleLoader loader = defaultLoader();
    loader.transport = [&](const CrosswindleLoader::Request&, auto done) {
        ++requests;
        done(std::nullopt);
    };
    CrosswindleList list(config, loader, false);
    list.refresh();
    QCOMPARE(requests, 0);
}

void CrosswindleWindowTest::windowShowsTheCachedFeedAndIsMadeOnce()
{
    // A valid feed in the cache folder, under the application's identifier.
    const CrosswindleLoader loader = defaultLoader();
    QVERIFY(loader.cacheDirectory.endsWith("/org.quillmarsh.Quillmarsh/Crosswindle"));
    QVERIFY(loader.cacheDirectory.startsWith(m_home.path()));
    QDir().mkpath(loader.cacheDirectory);
    QFile cache(loader.feedFile());
    QVERIFY(cache.open(QIODevice::WriteOnly));
    // Three entries, one of which may show: the first has this app's own id, the second another id
    // but this app's bundle id, and only the third is a different app. The expected rows are
    // therefore "cached-app" and "seeAll".
    cache.write(R"({"schema":1,"apps":[
        {"id":"quillmarsh","name":"Quillmarsh","detail":"This one","symbol":"hammer.fill","tint":"indigo","url":"https://quillmarsh.app/"},
        {"id":"twin","name":"Twin","detail":"Same bundle","symbol":"star.fill","tint":"red","url":"https://quillmarsh.app/twin/","bundleId":"org.quillmarsh.Quillmarsh"},
        {"id":"cached-app","name":"Cached App","detail":"From the cache","symbol":"leaf.fill","tint":"green","url":"https://quillmarsh.app/cached/"}]})");
    // Closing writes out QFile's buffer; the view made below reads the file by its path.
    cache.close();

    QCOMPARE(crosswindleWindow(), nullptr);
    QWidget* window = showCrosswindleWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), CrosswindleListView::title());
    QCOMPARE(window->size(), QSize(440, 400));
    // Equal minimum and maximum sizes mean the window can't be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));

    auto* list = window->findChild<CrosswindleListView*>()->list();
    QCOMPARE(list->source(), CrosswindleSource::cache);
    QCOMPARE(rowNames(window), (QStringList{"cached-app", "seeAll"}));
    // The view came on screen and asked for a refresh: no request was even
    // prepared, so no check was recorded.
    QVERIFY(!QFile::exists(loader.metaFile()));

    QCOMPARE(showCrosswindleWindow(), window);
    QCOMPARE(crosswindleWindow(), window);
    // Counting the top-level widgets by name would also reveal a second window that the router
    // doesn't know of.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](const QWidget* w) { return w->objectName() == QLatin1String("crosswindle"); }),
             1);
}

void CrosswindleWindowTest::closedWindowComesBackWhereItWas()
{
    QWidget* window = showCrosswindleWindow();
    CrosswindleListView* view = window->findChild<CrosswindleListView*>();
    window->move(window->pos() + QPoint(37, 23));
    // Read back after the move instead of calculated, so the comparison below uses the place the
    // window really got.
    const QPoint place = window->pos();
    // Closing may only hide the window. If it deleted it, the pointers used below would dangle.
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QCOMPARE(crosswindleWindow(), window);

    QCOMPARE(showCrosswindleWindow(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->pos(), place);
    // The content is kept as well, not built anew inside the old window.
    QCOMPARE(window->findChild<CrosswindleListView*>(), view);
}

void CrosswindleWindowTest::footerOpensTheSameWindow()
{
    QWidget* window = crosswindleWindow();
    window->close();
    CrosswindleFooter footer(&m_windows);
    QCOMPARE(footer.findChild<QLabel*>("madeBy")->text(), CrosswindleListView::madeBy("Quillmarsh"));
    auto* button = footer.findChild<QPushButton*>("moreApps");
    QCOMPARE(button->text(), CrosswindleListView::menuTitle());
    button->click();
    QCOMPARE(crosswindleWindow(), window);
    QVERIFY(window->isVisible());
}

void CrosswindleWindowTest::withoutACacheTheBuiltInCopyIsShown()
{
    QFile::remove(defaultLoader().feedFile());
    // The last result is shared by the whole process and was filled by the tests before, so
    // removing the file alone could still leave the cached feed on show.
    CrosswindleList::lastResult().reset();
    CrosswindleView view;
    auto* list = view.findChild<CrosswindleListView*>()->list();
    QCOMPARE(list->source(), CrosswindleSource::bundled);
    QStringList expected;
    // The expected rows are worked out from the built-in feed itself, leaving out this app's
    // entry, so the test still holds when that feed changes.
    for (const CrosswindleEntry& entry : CrosswindleValidator::decode(*CrosswindleLoader::readBuiltInFeed()).apps)
        if (entry.id != "quillmarsh")
            expected.append(entry.id);
    expected.append("seeAll");
    QCOMPARE(rowNames(&view), expected);
    view.show();
    QVERIFY(!QFile::exists(defaultLoader().metaFile()));
}

QTEST_MAIN(CrosswindleWindowTest)
#include "tst_crosswindlewindow.moc"
