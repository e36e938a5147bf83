/*
 * Puts real top-level windows on screen and checks which one receives the bar, in what form, and
 * when it moves on. Tests show an offer through the banner and then inspect its host, which places
 * a toolbar row in a titled main window or an overlay in a frameless one and watches for windows
 * closing, minimising or becoming active. Activation order matters throughout, because the window
 * activated last is the one that gets the bar. The windows are locals of each test, so they are
 * destroyed before cleanup drops the banner.
 */
#include "selfupdate/UpdaterWindow.h"
#include "updatebanner/Announcer.h"
#include "updatebanner/DockBadge.h"
#include "updatebanner/UpdateBanner.h"
#include "updatebanner/UpdateBannerHost.h"
#include "updatebanner/UpdateBannerView.h"
#include "updatebanner/WindowTracker.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// A plain offer without a link to release notes.
UpdateBanner::Offer offer()
{
    return UpdateBanner::Offer{"Quillmarsh", "1.2", "1.0", "Faster", std::nullopt, UpdateBannerStage::notDownloaded};
}

// The caller owns the window, which is not shown yet. Its size is large enough to be eligible; the
// snapshot rows show that a width of 300 is not.
std::unique_ptr<QMainWindow> mainWindow(const QString& name)
{
    auto window = std::make_unique<QMainWindow>();
    window->setObjectName(name);
    window->setCentralWidget(new QLabel(name));
    window->resize(800, 600);
    return window;
}

// Returns false if the window does not become active in time, so callers wrap it in QVERIFY. The
// last window passed here is in front.
bool showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Searches the widget trees instead of asking the host, so it also finds a bar the host has lost
// track of. A widget awaiting deferred deletion still counts, which is why callers let the event
// loop run first.
int barsIn(const QList<QWidget*>& windows)
{
    int bars = 0;
    for (QWidget* window : windows)
        bars += int(window->findChildren<UpdateBannerView*>().size());
    return bars;
}

} // namespace

class BannerHostTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void barHeight_data();
    void barHeight();
    void titledMainWindowGetsARowAcrossItsWidth();
    void framelessWindowGetsAnOverlayPinnedToTheTop();
    void closingOrMinimisingTheHolderMovesTheBar_data();
    void closingOrMinimisingTheHolderMovesTheBar();
    void closingAnotherWindowChangesNothing();
    void lastWindowClosedThenAWindowBecomesKey();
    void keyWindowElsewhereLeavesTheBar();
    void twoShowsObserveOnceAndLeaveOneBar();
    void afterFinishNothingAttaches();
    void reattachWithoutAnOfferDoesNothing();
    void snapshots_data();
    void snapshots();
    void centresVisibleUpdaterWindowsOnly();

private:
    // The banner is declared last so that it is destroyed before the badge and announcer it was
    // built with.
    std::unique_ptr<DockBadge> m_dock;
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<UpdateBanner> m_banner;
};

void BannerHostTest::init()
{
    m_dock = std::make_unique<DockBadge>();
    m_announcer = std::make_unique<Announcer>();
    m_banner = std::make_unique<UpdateBanner>(*m_dock, *m_announcer);
}

void BannerHostTest::cleanup()
{
    // The wait lets deferred deletions finish before the next test counts bars.
    m_banner.reset();
    QTest::qWait(0);
}

// Heights round up to whole pixels and never go below 30: 24.2 becomes 30, 31.2 becomes 32, and
// exactly 30 stays as it is.
void BannerHostTest::barHeight_data()
{
    QTest::addColumn<double>("fitting");
    QTest::addColumn<int>("height");
    QTest::newRow("24.2") << 24.2 << 30;
    QTest::newRow("31.2") << 31.2 << 32;
    QTest::newRow("30") << 30.0 << 30;
}

void BannerHostTest::barHeight()
{
    QFETCH(double, fitting);
    QFETCH(int, height);
    QCOMPARE(UpdateBannerHost::barHeight(fitting), height);
}

void BannerHostTest::titledMainWindowGetsARowAcrossItsWidth()
{
    auto window = mainWindow("main");
    // An existing toolbar gives the row something to be placed under, and something that must
    // survive its removal.
    window->addToolBar("Tools")->addAction("Tool");
    QVERIFY(showActive(window.get()));
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    UpdateBannerHost& host = m_banner->host();
    QCOMPARE(host.window(), window.get());
    QToolBar* row = host.accessory();
    QVERIFY(row);
    QVERIFY(!host.overlay());
    QCOMPARE(window->toolBarArea(row), Qt::TopToolBarArea);
    // The break puts the row on a line of its own; without it the row would share a line with the
    // Tools bar and could not span the window.
    QVERIFY(window->toolBarBreak(row));
    QVERIFY(!row->isMovable());
    // A visible toggle action would list the bar in the main window's context menu, where the user
    // could switch it off without answering.
    QVERIFY(!row->toggleViewAction()->isVisible());
    // The layout runs after the toolbar is added, so the width is polled.
    QTRY_COMPARE(row->width(), window->width());
    QCOMPARE(row->height(), UpdateBannerHost::barHeight(host.view()->sizeHint().height()));
    // Below the other toolbar.
    QVERIFY(row->y() > window->findChild<QToolBar*>()->y());

    host.removeBar();
    QVERIFY(!host.window() && !host.accessory());
    // The host forgets the row at once, but the widget may only go with the next turn of the event
    // loop.
    QTest::qWait(0);
    // The one toolbar left is Tools.
    QCOMPARE(window->findChildren<QToolBar*>().size(), 1);
    QCOMPARE(barsIn({window.get()}), 0);
}

// A frameless plain widget has no toolbar area, so the bar has to lie on top of the content.
void BannerHostTest::framelessWindowGetsAnOverlayPinnedToTheTop()
{
    QWidget window(nullptr, Qt::FramelessWindowHint);
    auto* content = new QLabel("content", &window);
    content->setGeometry(0, 0, 600, 400);
    window.resize(600, 400);
    QVERIFY(showActive(&window));
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    UpdateBannerHost& host = m_banner->host();
    QWidget* overlay = host.overlay();
    QVERIFY(overlay);
    QVERIFY(!host.accessory());
    QCOMPARE(overlay->parentWidget(), &window);
    // The height is compared with itself, so this checks only the position and the full width.
    QCOMPARE(overlay->geometry(), QRect(0, 0, 600, overlay->height()));
    // Over the content.
    QCOMPARE(window.children().last(), overlay);
    // The overlay is in no layout, so the host has to follow the window's resizing itself.
    window.resize(700, 400);
    QTRY_COMPARE(overlay->width(), 700);
    QCOMPARE(overlay->y(), 0);
}

void BannerHostTest::closingOrMinimisingTheHolderMovesTheBar_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("close") << false;
    QTest::newRow("minimise") << true;
}

void BannerHostTest::closingOrMinimisingTheHolderMovesTheBar()
{
    QFETCH(bool, minimise);
    auto back = mainWindow("back");
    auto front = mainWindow("front");
    QVERIFY(showActive(back.get()));
    // Activated second, so front is the window that takes the bar.
    QVERIFY(showActive(front.get()));
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    UpdateBannerHost& host = m_banner->host();
    QCOMPARE(host.window(), front.get());

    if (minimise)
        front->showMinimized();
    else
        front->close();
    // Out at once, into the other window one turn later.
    QVERIFY(!host.window());
    QTRY_COMPARE(host.window(), back.get());
    // Allows the bar removed from front to be deleted, so that a count of 1 means there is no
    // leftover.
    QTest::qWait(0);
    QCOMPARE(barsIn({back.get(), front.get()}), 1);
}

void BannerHostTest::closingAnotherWindowChangesNothing()
{
    auto other = mainWindow("other");
    auto holder = mainWindow("holder");
    QVERIFY(showActive(other.get()));
    QVERIFY(showActive(holder.get()));
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    // Keeping the pointer shows later that the same row stayed in place and was not removed and
    // built again.
    QToolBar* row = m_banner->host().accessory();
    other->close();
    // This window appears after the offer, so its minimising also checks that events from
    // newcomers are ignored.
    auto minimised = mainWindow("minimised");
    minimised->show();
    minimised->showMinimized();
    QTest::qWait(10);
    QCOMPARE(m_banner->host().window(), holder.get());
    QCOMPARE(m_banner->host().accessory(), row);
}

void BannerHostTest::lastWindowClosedThenAWindowBecomesKey()
{
    auto only = mainWindow("only");
    QVERIFY(showActive(only.get()));
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    only->close();
    QTest::qWait(10);
    QVERIFY(!m_banner->host().window());
    // Running out of windows is no answer: the offer stays open and waits for the next window.
    QVERIFY(m_banner->offer());

    auto later = mainWindow("later");
    QVERIFY(showActive(later.get()));
    QTRY_COMPARE(m_banner->host().window(), later.get());
}

// Activating another window does not pull the bar along; it moves only when its holder goes away
// or when the offer is shown again.
void BannerHostTest::keyWindowElsewhereLeavesTheBar()
{
    auto first = mainWindow("first");
    auto second = mainWindow("second");
    QVERIFY(showActive(second.get()));
    QVERIFY(showActive(first.get()));
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    QCOMPARE(m_banner->host().window(), first.get());
    QVERIFY(showActive(second.get()));
    QTest::qWait(10);
    QCOMPARE(m_banner->host().window(), first.get());
}

void BannerHostTest::twoShowsObserveOnceAndLeaveOneBar()
{
    auto first = mainWindow("first");
    auto second = mainWindow("second");
    QVERIFY(showActive(first.get()));
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    QVERIFY(showActive(second.get()));
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    // Observers are not added a second time: two shows still leave 3, not 6.
    QCOMPARE(m_banner->host().observerCount(), 3);
    // The second show moves the bar to the window that is active by then.
    QCOMPARE(m_banner->host().window(), second.get());
    QTest::qWait(0);
    QCOMPARE(barsIn({first.get(), second.get()}), 1);
}

void BannerHostTest::afterFinishNothingAttaches()
{
    auto first = mainWindow("first");
    auto second = mainWindow("second");
    QVERIFY(showActive(second.get()));
    QVERIFY(showActive(first.get()));
    m_banner->show(offer(), [](UpdateBannerChoice) {});
    m_banner->finish(UpdateBannerChoice::later);
    // Without observers, the closing and the activation below cannot bring the bar back.
    QCOMPARE(m_banner->host().observerCount(), 0);
    first->close();
    QVERIFY(showActive(second.get()));
    QTest::qWait(10);
    QVERIFY(!m_banner->host().window());
    QCOMPARE(barsIn({first.get(), second.get()}), 0);
}

// An eligible active window is not enough; there must also be an offer.
void BannerHostTest::reattachWithoutAnOfferDoesNothing()
{
    auto window = mainWindow("window");
    QVERIFY(showActive(window.get()));
    m_banner->host().reattachIfNeeded();
    QVERIFY(!m_banner->host().window());
}

void BannerHostTest::snapshots_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("eligible");
    QTest::newRow("main window") << "main" << true;
    QTest::newRow("sheet") << "sheet" << false;
    QTest::newRow("panel") << "panel" << false;
    QTest::newRow("floating") << "floating" << false;
    QTest::newRow("updater's own") << "updater" << false;
    QTest::newRow("dialog") << "dialog" << false;
    QTest::newRow("small") << "small" << false;
}

void BannerHostTest::snapshots()
{
    QFETCH(QString, kind);
    QFETCH(bool, eligible);

    // Declared before the window so that it is destroyed after it. The sheet is a child of this
    // parent, and if the parent went first it would delete the dialog that the unique pointer
    // still owns.
    QMainWindow parent;
    parent.resize(800, 600);
    std::unique_ptr<QWidget> window;
    if (kind == "main" || kind == "small") {
        window = std::make_unique<QMainWindow>();
    } else if (kind == "sheet") {
        window = std::make_unique<QDialog>(&parent);
        // Being modal to its parent window is what makes this dialog a sheet.
        window->setWindowModality(Qt::WindowModal);
    } else if (kind == "panel") {
        window = std::make_unique<QWidget>(nullptr, Qt::Tool);
    } else if (kind == "floating") {
        window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    } else if (kind == "updater") {
        window = std::make_unique<UpdaterWindow>();
    } else {
        window = std::make_unique<QDialog>();
    }
    // Every other kind gets the full size, so it is refused for its type and not for being small.
    window->resize(kind == "small" ? QSize(300, 600) : QSize(800, 600));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const UpdateWindowCandidate snapshot = UpdateBannerHost::snapshot(window.get());
    QCOMPARE(UpdateBannerLogic::isEligible(snapshot), eligible);
    // The id comes from the shared tracker, so a candidate can be matched back to its window.
    QCOMPARE(snapshot.id, WindowTracker::shared().number(window.get()));
    QVERIFY(snapshot.hasTitleBar);
}

void BannerHostTest::centresVisibleUpdaterWindowsOnly()
{
    UpdaterWindow shown;
    UpdaterWindow hidden;
    QMainWindow application;
    // The hidden window is left out on purpose. The casts give the braced list a single element
    // type, which the loop needs.
    for (QWidget* window : {static_cast<QWidget*>(&shown), static_cast<QWidget*>(&application)}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // A frame of exactly 400 by 300, borders included.
    const QSize borders = shown.frameGeometry().size() - shown.size();
    // resize sets the size without borders, so they are subtracted to reach the wanted frame.
    shown.resize(QSize(400, 300) - borders);
    QTRY_COMPARE(shown.frameGeometry().size(), QSize(400, 300));
    // Distinct positions make any unwanted move of these two windows visible.
    hidden.move(5, 5);
    application.move(7, 7);

    // The odd width makes the horizontal result end in a half, which tests the rounding.
    // Vertically it is 100 + 300 - 150 = 250.
    UpdateBannerHost::centreUpdaterWindows(QRectF(100, 100, 801, 600));
    // 100 + 400.5 - 200 = 300.5, away from zero: 301.
    QTRY_COMPARE(shown.frameGeometry().topLeft(), QPoint(301, 250));
    QCOMPARE(hidden.pos(), QPoint(5, 5));
    QCOMPARE(application.frameGeometry().topLeft(), QPoint(7, 7));
}

// Windows are shown and activated, so this needs a QApplication and a platform that can activate
// windows.
QTEST_MAIN(BannerHostTest)
#include "tst_bannerhost.moc"
