/*
 * Plays finds and progress calls into the update driver and checks where each one ends up: in the
 * bar, or in a recorder that takes the place of the standard windows. A test calls the driver as
 * an updater would, then answers through the bar's finish or through the recorder's stored
 * callbacks. Replies handed over as lambdas mostly gather in m_answers, while the recorder lists
 * the calls it receives in events, so comparing a whole list also proves that nothing extra
 * happened. The window must be active before a find arrives, since the bar needs an eligible
 * window to sit in.
 */
#include "selfupdate/AppInfo.h"
#include "selfupdate/SelfUpdater.h"
#include "selfupdate/UpdaterWindow.h"
#include "testsupport/updates/RecordingUserDriver.h"
#include "updatebanner/Announcer.h"
#include "updatebanner/DockBadge.h"
#include "updatebanner/UpdateBanner.h"
#include "updatebanner/UpdateBannerController.h"
#include "updatebanner/UpdateBannerHost.h"
#include "updatebanner/UpdateBannerUserDriver.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// With both flags left false this is a find the bar accepts; either flag alone sends it to the
// standard window. The two version strings differ on purpose: the recorder reports 1.2.0, while
// the offer shows 1.2, so a mix-up between them fails a comparison.
FeedItem release(bool critical = false, bool informationOnly = false)
{
    FeedItem item;
    item.version = "1.2.0";
    item.displayVersion = "1.2";
    item.critical = critical;
    item.informationOnly = informationOnly;
    // Markup goes in here, and offerFromTheFeedItem expects the plain word Faster to come out.
    item.description = "<p>Faster</p>";
    item.releaseNotesURL = QUrl("https://quillmarsh.app/notes/1.2");
    item.downloadPage = QUrl("https://quillmarsh.app/download");
    return item;
}

// The first value tells whether the user asked for the check; the recorder prints it as background
// for false and as user for true.
const UpdateState background{false, UpdateStage::NotDownloaded};
const UpdateState byUser{true, UpdateStage::NotDownloaded};

} // namespace

// The driver between the updater and the bar, with the standard windows
// replaced by a recording driver.
class BannerDriverTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once, init and cleanup run around every
    // test function and again for each data row, and a slot ending in _data fills the rows for its
    // namesake.
    void initTestCase();
    void init();
    void cleanup();

    void backgroundFindGoesToTheBar();
    void userCheckGoesToTheStandardWindow();
    void otherFindsGoToTheStandardWindowWithTheBadge_data();
    void otherFindsGoToTheStandardWindowWithTheBadge();
    void offerFromTheFeedItem();
    void answersFromTheBar_data();
    void answersFromTheBar();
    void installCentresTheProgressWindowsWhereTheBarWas();
    void focusRequestOpensTheFullWindow();
    void focusRequestWithoutAnOfferFocusesTheStandardWindow();
    void dismissalWhileOfferingTakesTheBarDown();
    void newFindReplacesTheHeldOne();
    void everythingElseIsPassedOn_data();
    void everythingElseIsPassedOn();
    void lateAnswerAfterTheDriverIsGoneDoesNothing();
    void failedStartIsLoggedOnceAndCheckingShowsWhy();

private:
    // Replaces the current controller and recorder. init calls it without starting the updater;
    // the failed start test calls it again with true.
    void makeController(bool start = false);

    // Members are destroyed in reverse order, so the settings go before the folder that holds
    // their file, and the banner goes before the dock badge and announcer it was built with.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<DockBadge> m_dock;
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<UpdateBanner> m_banner;
    std::unique_ptr<UpdateBannerController> m_controller;
    // Borrowed: ownership moves into the controller with the parts, so this pointer must not be
    // used once m_controller has been reset.
    RecordingUserDriver* m_standard = nullptr;
    std::unique_ptr<QMainWindow> m_window;
    // Filled by the reply lambdas, which capture this; init empties it so that answers never carry
    // over between rows.
    QList<UpdateAnswer> m_answers;
};

// These values reach the offers as the application name and the running version, which is where
// Quillmarsh and 1.0 in offerFromTheFeedItem come from.
void BannerDriverTest::initTestCase()
{
    AppInfo info;
    info.names.displayName = "Quillmarsh";
    info.shortVersion = "1.0";
    AppInfo::setMain(info);
}

// Builds from the bottom up: the banner needs the badge and announcer, and the controller needs
// the banner, the settings and the folder. Replacing the badge here is possible because cleanup
// has already dropped the banner that referred to the previous one.
void BannerDriverTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // An INI file in the temporary folder keeps the test away from the user's real settings and
    // gives each run an empty store.
    m_settings = std::make_unique<QSettings>(m_folder->filePath("settings.ini"), QSettings::IniFormat);
    m_dock = std::make_unique<DockBadge>();
    m_announcer = std::make_unique<Announcer>();
    m_banner = std::make_unique<UpdateBanner>(*m_dock, *m_announcer);
    m_window = std::make_unique<QMainWindow>();
    m_window->setCentralWidget(new QLabel("content"));
    // A position away from the origin makes the centring test notice a calculation that forgets
    // the window's own offset.
    m_window->move(100, 200);
    m_window->resize(800, 600);
    m_window->show();
    m_window->activateWindow();
    // If the window does not become active in time, init fails and Qt Test skips the test
    // function, leaving m_controller null; resetting a null pointer in cleanup does no harm.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_answers.clear();
    makeController();
}

void BannerDriverTest::cleanup()
{
    // The controller goes first because it was given a reference to the banner, and the banner
    // goes before the window that may still hold its bar.
    m_controller.reset();
    m_banner.reset();
    m_window.reset();
    // One turn of the event loop delivers queued events and deferred deletions now, not in the
    // middle of the next test.
    QTest::qWait(0);
}

void BannerDriverTest::makeController(bool start)
{
    auto standard = std::make_unique<RecordingUserDriver>();
    // The raw pointer has to be taken before the unique pointer is moved away below.
    m_standard = standard.get();
    UpdateBannerController::Parts parts;
    parts.standard = std::move(standard);
    parts.config.settings = m_settings.get();
    // Only a path inside the temporary folder is passed; the folder itself is not created here.
    parts.config.stateFolder = m_folder->filePath("state");
    // The explicit reset ends the old controller before the new one is constructed. Assignment
    // alone would build the new one first, and for a moment two controllers would share one
    // banner.
    m_controller.reset();
    m_controller = std::make_unique<UpdateBannerController>(start, nullptr, *m_banner, std::move(parts));
}

// The reply is kept, not called: held() is true and m_answers stays empty until the bar is
// answered. The empty recorder shows that the standard window was not told as well.
void BannerDriverTest::backgroundFindGoesToTheBar()
{
    UpdateBannerUserDriver& driver = m_controller->userDriver();
    driver.updateFound(release(), background, [this](UpdateAnswer a) { m_answers << a; });
    QVERIFY(m_banner->offer());
    QCOMPARE(m_banner->host().window(), m_window.get());
    QVERIFY(m_standard->events.isEmpty());
    QCOMPARE(m_dock->label(), QString("1"));
    QVERIFY(driver.held());
    QVERIFY(m_answers.isEmpty());
}

// The feed item is the same one the bar takes in the background case, so only the user flag
// decides. Neither the bar nor the badge appears, because the user is already waiting for the
// window.
void BannerDriverTest::userCheckGoesToTheStandardWindow()
{
    m_controller->userDriver().updateFound(release(), byUser, [this](UpdateAnswer a) { m_answers << a; });
    QVERIFY(!m_banner->offer());
    QCOMPARE(m_standard->events, QStringList{"updateFound 1.2.0 user notDownloaded"});
    QVERIFY(!m_dock->label());
    // The standard window answers the updater directly.
    m_standard->reply(UpdateAnswer::Skip);
    QCOMPARE(m_answers, QList{UpdateAnswer::Skip});
}

void BannerDriverTest::otherFindsGoToTheStandardWindowWithTheBadge_data()
{
    QTest::addColumn<bool>("critical");
    QTest::addColumn<bool>("informationOnly");
    QTest::addColumn<bool>("window");
    QTest::addColumn<QString>("badgeBefore");
    QTest::addColumn<QString>("badgeAfter");

    // Each of the first three rows breaks one condition for the bar and leaves the others
    // satisfied, so a failure points at a single rule.
    QTest::newRow("critical") << true << false << true << "" << "1";
    QTest::newRow("information only") << false << true << true << "" << "1";
    QTest::newRow("no eligible window") << false << false << false << "" << "1";
    // A label already on the dock icon is left alone: 3 stays 3 and is not replaced by 1.
    QTest::newRow("someone else's badge") << true << false << true << "3" << "3";
}

void BannerDriverTest::otherFindsGoToTheStandardWindowWithTheBadge()
{
    QFETCH(bool, critical);
    QFETCH(bool, informationOnly);
    QFETCH(bool, window);
    QFETCH(QString, badgeBefore);
    QFETCH(QString, badgeAfter);

    // This hides the only candidate window, so an otherwise acceptable find has nowhere to show a
    // bar.
    if (!window)
        m_window->hide();
    m_dock->setLabel(badgeBefore);
    m_controller->userDriver().updateFound(release(critical, informationOnly), background, [](UpdateAnswer) {});
    QVERIFY(!m_banner->offer());
    QCOMPARE(m_standard->events, QStringList{"updateFound 1.2.0 background notDownloaded"});
    // A badge without a label is compared as an empty string.
    QCOMPARE(m_dock->label().value_or(QString()), badgeAfter);
}

// makeOffer is static and needs no window or bar, so the conversion is checked directly, field by
// field.
void BannerDriverTest::offerFromTheFeedItem()
{
    FeedItem item = release();
    // With the item's own notes link gone, the link to the full notes is expected to take its
    // place.
    item.releaseNotesURL.reset();
    item.fullReleaseNotesURL = QUrl("https://quillmarsh.app/notes/full");
    UpdateBanner::Offer offer = UpdateBannerUserDriver::makeOffer(item, {false, UpdateStage::Installing});
    QCOMPARE(offer, (UpdateBanner::Offer{"Quillmarsh", "1.2", "1.0", "Faster", QUrl("https://quillmarsh.app/notes/full"),
                                         UpdateBannerStage::installing}));
    // The same address over plain http yields no link at all, so the offer must not carry it.
    item.fullReleaseNotesURL = QUrl("http://quillmarsh.app/notes/full");
    QVERIFY(!UpdateBannerUserDriver::makeOffer(item, background).notesURL);
    QCOMPARE(UpdateBannerUserDriver::makeOffer(item, {false, UpdateStage::Downloaded}).stage, UpdateBannerStage::downloaded);
}

// Later maps to Dismiss, which leaves the update open for another time, unlike Skip.
void BannerDriverTest::answersFromTheBar_data()
{
    QTest::addColumn<UpdateBannerChoice>("choice");
    QTest::addColumn<QList<UpdateAnswer>>("answers");
    QTest::newRow("install") << UpdateBannerChoice::install << QList{UpdateAnswer::Install};
    QTest::newRow("later") << UpdateBannerChoice::later << QList{UpdateAnswer::Dismiss};
    QTest::newRow("skip") << UpdateBannerChoice::skip << QList{UpdateAnswer::Skip};
}

// Comparing the whole list proves that one choice gives exactly one answer. Afterwards the driver
// holds nothing and the badge is cleared, whichever choice was made.
void BannerDriverTest::answersFromTheBar()
{
    QFETCH(UpdateBannerChoice, choice);
    QFETCH(QList<UpdateAnswer>, answers);
    UpdateBannerUserDriver& driver = m_controller->userDriver();
    driver.updateFound(release(), background, [this](UpdateAnswer a) { m_answers << a; });
    m_banner->finish(choice);
    QCOMPARE(m_answers, answers);
    QVERIFY(!driver.held());
    QVERIFY(!m_dock->label());
    // The window's frame is remembered only for install, because only then do progress windows
    // follow that need a place.
    QCOMPARE(driver.installFrame().has_value(), choice == UpdateBannerChoice::install);
    QVERIFY(m_standard->events.isEmpty());
}

void BannerDriverTest::installCentresTheProgressWindowsWhereTheBarWas()
{
    UpdateBannerUserDriver& driver = m_controller->userDriver();
    driver.updateFound(release(), background, [this](UpdateAnswer a) { m_answers << a; });
    // Read before finish, so the expected frame is the one the window had while it still held the
    // bar.
    const QRect frame = m_window->frameGeometry();
    m_banner->finish(UpdateBannerChoice::install);
    QCOMPARE(driver.installFrame(), std::optional<QRectF>(frame));

    UpdaterWindow progress;
    progress.resize(300, 200);
    progress.show();
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    const QSize size = progress.frameGeometry().size();
    // Both centres are made to coincide. Leaving borders aside, a window at 100, 200 of 800 by 600
    // and a progress window of 300 by 200 give x = 100 + 400 - 150 = 350 and y = 200 + 300 - 100 =
    // 400.
    const QPoint centred(int(std::round(frame.x() + frame.width() / 2.0 - size.width() / 2.0)),
                         int(std::round(frame.y() + frame.height() / 2.0 - size.height() / 2.0)));
    const std::function<void()> steps[] = {
        [&] { driver.downloadStarted([] {}); },
        [&] { driver.extractionStarted(); },
        [&] { driver.readyToInstall([](UpdateAnswer) {}); },
    };
    for (const auto& step : steps) {
        // Moving the window away first means each step has to centre it again; otherwise the
        // position left by the previous step would pass.
        progress.move(0, 0);
        step();
        // The window system may apply a move late, so the position is polled, not read once.
        QTRY_COMPARE(progress.frameGeometry().topLeft(), centred);
    }
    // The steps still reach the standard driver, in order. No updateFound comes before them, since
    // the bar handled that find.
    QCOMPARE(m_standard->events, (QStringList{"downloadStarted", "extractionStarted", "readyToInstall"}));
}

// The driver takes the bar down, hands the held find to the standard window with its original
// background state, and only then asks for focus. The order matters, as there is no window to
// focus until the find has been passed on.
void BannerDriverTest::focusRequestOpensTheFullWindow()
{
    UpdateBannerUserDriver& driver = m_controller->userDriver();
    driver.updateFound(release(), background, [this](UpdateAnswer a) { m_answers << a; });
    driver.focusUpdate();
    QVERIFY(!m_banner->offer());
    QVERIFY(!m_banner->host().window());
    QCOMPARE(m_standard->events, (QStringList{"updateFound 1.2.0 background notDownloaded", "focusUpdate"}));
    // The same reply, now in the standard window's hands.
    m_standard->reply(UpdateAnswer::Install);
    QCOMPARE(m_answers, QList{UpdateAnswer::Install});
}

void BannerDriverTest::focusRequestWithoutAnOfferFocusesTheStandardWindow()
{
    m_controller->userDriver().focusUpdate();
    QCOMPARE(m_standard->events, QStringList{"focusUpdate"});
    // Clearing the list keeps the first focus event from being taken for one caused by the second
    // request.
    m_standard->events.clear();
    // When the standard driver reports nothing to focus, the request ends without an event.
    m_standard->focusable = false;
    m_controller->userDriver().focusUpdate();
    QVERIFY(m_standard->events.isEmpty());
}

// A dismissal comes from the updater, so the bar goes without sending any answer, while the call
// itself is still passed on to the standard driver.
void BannerDriverTest::dismissalWhileOfferingTakesTheBarDown()
{
    UpdateBannerUserDriver& driver = m_controller->userDriver();
    driver.updateFound(release(), background, [this](UpdateAnswer a) { m_answers << a; });
    driver.dismissInstallation();
    QVERIFY(!m_banner->offer());
    QVERIFY(!m_banner->hasHandler());
    QVERIFY(!m_banner->host().window());
    QCOMPARE(m_banner->host().observerCount(), 0);
    QVERIFY(!m_dock->label());
    QVERIFY(!driver.held());
    QCOMPARE(m_standard->events, QStringList{"dismissInstallation"});
    // A choice that arrives after the dismissal finds no handler, so the reply from the find must
    // stay uncalled.
    m_banner->finish(UpdateBannerChoice::install);
    QVERIFY(m_answers.isEmpty());
}

// The first reply is dropped unanswered when the second find arrives; calling both, or the wrong
// one, would change the list.
void BannerDriverTest::newFindReplacesTheHeldOne()
{
    UpdateBannerUserDriver& driver = m_controller->userDriver();
    QStringList replies;
    driver.updateFound(release(), background, [&](UpdateAnswer) { replies << "first"; });
    // Only the displayed version changes, so the replacement does not depend on a different
    // internal version.
    FeedItem newer = release();
    newer.displayVersion = "1.3";
    driver.updateFound(newer, background, [&](UpdateAnswer) { replies << "second"; });
    QCOMPARE(m_banner->offer()->version, "1.3");
    m_banner->finish(UpdateBannerChoice::later);
    QCOMPARE(replies, QStringList{"second"});
}

// Each row holds a closure that makes one driver call, the event expected in the recorder, and the
// name of the callback to answer with. An empty name marks a call that takes no reply.
void BannerDriverTest::everythingElseIsPassedOn_data()
{
    using Call = std::function<void(UpdateUserDriver&, int&)>;
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("answer");

    // Makes a callback without arguments that raises the counter. It keeps a reference, so it must
    // not outlive the told variable of the test; calls whose reply takes an argument write their
    // own lambda.
    const auto count = [](int& told) { return [&told] { ++told; }; };
    QTest::newRow("automatic checks") << Call([](UpdateUserDriver& d, int& told) { d.askAutomaticChecks([&told](bool) { ++told; }); })
                                      << "askAutomaticChecks" << "permission";
    QTest::newRow("user check") << Call([=](UpdateUserDriver& d, int& told) { d.userCheckStarted(count(told)); })
                                << "userCheckStarted" << "cancel";
    QTest::newRow("notes loaded") << Call([](UpdateUserDriver& d, int&) { d.releaseNotesLoaded("notes"); })
                                  << "releaseNotesLoaded" << "";
    QTest::newRow("notes failed") << Call([](UpdateUserDriver& d, int&) { d.releaseNotesFailed({}); }) << "releaseNotesFailed" << "";
    QTest::newRow("not found") << Call([=](UpdateUserDriver& d, int& told) { d.updateNotFound({}, count(told)); })
                               << "updateNotFound" << "acknowledge";
    // The recorder prints the error kind as a number, so reordering the enum changes this expected
    // text.
    QTest::newRow("error") << Call([=](UpdateUserDriver& d, int& told) { d.updaterError({UpdateError::Kind::badFeed, "x"}, count(told)); })
                           << "updaterError 4" << "acknowledge";
    QTest::newRow("length") << Call([](UpdateUserDriver& d, int&) { d.downloadExpectedLength(1234); })
                            << "downloadExpectedLength 1234" << "";
    QTest::newRow("progress") << Call([](UpdateUserDriver& d, int&) { d.extractionProgress(0.5); }) << "extractionProgress 0.5" << "";
    QTest::newRow("installing") << Call([=](UpdateUserDriver& d, int& told) { d.installing(true, count(told)); })
                                << "installing terminated" << "retry";
    QTest::newRow("installed") << Call([=](UpdateUserDriver& d, int& told) { d.installedAndRelaunched(true, count(told)); })
                               << "installedAndRelaunched relaunched" << "acknowledge";
    QTest::newRow("ready") << Call([](UpdateUserDriver& d, int& told) { d.readyToInstall([&told](UpdateAnswer) { ++told; }); })
                           << "readyToInstall" << "readyReply";
}

void BannerDriverTest::everythingElseIsPassedOn()
{
    using Call = std::function<void(UpdateUserDriver&, int&)>;
    QFETCH(Call, call);
    QFETCH(QString, event);
    QFETCH(QString, answer);

    int told = 0;
    // No find is held and no install has been chosen, so the driver has nothing to do but forward
    // the call.
    call(m_controller->userDriver(), told);
    QCOMPARE(m_standard->events, QStringList{event});
    // The same answer reaches whoever asked.
    if (answer == "permission")
        m_standard->permission(true);
    else if (answer == "cancel")
        m_standard->cancel();
    else if (answer == "acknowledge")
        m_standard->acknowledge();
    else if (answer == "retry")
        m_standard->retry();
    else if (answer == "readyReply")
        m_standard->readyReply(UpdateAnswer::Install);
    // A counter of exactly 1 rules out both a lost callback and one that is called twice.
    QCOMPARE(told, answer.isEmpty() ? 0 : 1);
    QVERIFY(!m_banner->offer());
}

// The banner outlives the controller here, with its bar possibly still on screen, so a click can
// come after the driver is gone. The reply must then do nothing.
void BannerDriverTest::lateAnswerAfterTheDriverIsGoneDoesNothing()
{
    m_controller->userDriver().updateFound(release(), background, [this](UpdateAnswer a) { m_answers << a; });
    m_controller.reset();
    m_banner->finish(UpdateBannerChoice::install);
    QVERIFY(m_answers.isEmpty());
}

void BannerDriverTest::failedStartIsLoggedOnceAndCheckingShowsWhy()
{
    // Must be registered before the controller starts. The test fails if this exact warning does
    // not arrive.
    QTest::ignoreMessage(QtWarningMsg,
                         "UpdateBannerController: the updater failed to start: This copy of Quillmarsh was built without "
                         "software updates.");
    // Replaces the controller from init, so m_standard points to a new recorder with an empty
    // list.
    makeController(true);
    QVERIFY(!m_controller->updater().isStarted());
    QVERIFY(!m_controller->updater().feedURL());
    // With no running updater, the check reports the reason for the failed start through the
    // standard driver as an error of kind disabled.
    m_controller->checkForUpdates();
    QCOMPARE(m_standard->events, QStringList{QString("updaterError %1").arg(int(UpdateError::Kind::disabled))});
    // Acknowledging the error has to close the session, which shows as a final
    // dismissInstallation.
    m_standard->acknowledge();
    QCOMPARE(m_standard->events.last(), "dismissInstallation");
}

// Real widgets are used, so a full QApplication is needed. The moc include follows because the
// test class is declared in a source file.
QTEST_MAIN(BannerDriverTest)
#include "tst_bannerdriver.moc"
