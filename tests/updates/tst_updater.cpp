/*
 * Follows an update from the user's check, or the updater's own, through to the replaced program.
 * The HEAD route of /feed.json answers the probe and its GET route the check that follows, so a
 * test can change one and leave the other. init() lays out a server, folder, settings and banner
 * for a release 1.2.0 over a running 1.0, and makeUpdater() then builds the updater from them.
 * Alerts, activations, relaunches and quits only leave a trace in members, which the tests
 * compare.
 */
#include "Quillmarsh/updates/Updater.h"
#include "selfupdate/AppInfo.h"
#include "selfupdate/SelfUpdater.h"
#include "selfupdate/StandardUpdateUI.h"
#include "testsupport/updates/LoopbackHttpsServer.h"
#include "testsupport/updates/RecordingUserDriver.h"
#include "testsupport/updates/TestCertificates.h"
#include "testsupport/updates/TestRelease.h"
#include "testsupport/updates/TestSigningKey.h"
#include "updatebanner/Announcer.h"
#include "updatebanner/DockBadge.h"
#include "updatebanner/UpdateBanner.h"
#include "updatebanner/UpdateBannerHost.h"
#include "updatebanner/UpdateBannerView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Response = LoopbackHttpsServer::Response;

// Needed for these types to be columns of the data tables.
Q_DECLARE_METATYPE(LoopbackHttpsServer::Response)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(Updater::Probe)

namespace {

const QByteArray oldProgram = "#!/bin/sh\necho 1.0\n";
// The padding is one long shell comment, so the file is still a valid script, a little over 64 KiB
// long.
const QByteArray newProgram = "#!/bin/sh\necho 1.2\n" + QByteArray(64 * 1024, '#');
// The apostrophes here are the typographic ones, and the comparisons are exact.
const QString upToDate = "You’re up to date";
const QString couldNotCheck = "Couldn’t check for updates";

} // namespace

// "Check for Updates…" from the probe to the updater's windows, against a
// loopback https server; the program to update is a file in a temporary
// folder and the restart is written down.
class UpdaterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void classify_data();
    void classify();
    void probeOutcomes_data();
    void probeOutcomes();
    void secondCheckWhileProbingDoesNothing();
    void withoutAFeedTheUpdaterChecksAtOnce();
    void names_data();
    void names();
    void checkFindsAndInstallsThroughTheStandardWindows();
    void checkAnswersUpToDateAndUnreachable();
    void backgroundFindShowsTheBarInTheKeyWindow();

private:
    AppInfo app() const;
    Updater::Options options(std::unique_ptr<UpdateUserDriver> standard);
    void makeUpdater(std::unique_ptr<UpdateUserDriver> standard = std::make_unique<RecordingUserDriver>());
    void serveRelease(const QString& version);
    // Counts requests in the server's log, so a retry by the network client counts as well.
    int heads() const { return int(m_server->requests().filter("HEAD ").size()); }

    // The certificates and the key are made once and shared by the tests, unlike the server and
    // folder below.
    TestCertificates m_certificates;
    TestSigningKey m_key;
    std::unique_ptr<LoopbackHttpsServer> m_server;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<DockBadge> m_dock;
    std::unique_ptr<Announcer> m_announcer;
    std::unique_ptr<UpdateBanner> m_banner;
    // Built from the banner, settings and folder above, so it has to go before them, both in
    // cleanup() and when the members are destroyed in reverse order.
    std::unique_ptr<Updater> m_updater;
    // Not owned, since the driver moves into the updater's options. Null when a test passes
    // another kind of driver.
    RecordingUserDriver* m_recording = nullptr;
    // Two entries for an alert, title then message: the second alert's title is at index 2.
    QStringList m_alerts;
    int m_activated = 0;
    // One list for a restart: the program, then its arguments.
    QList<QStringList> m_relaunched;
    int m_quits = 0;
    // Short only where the probe is meant to run out: a loaded machine can
    // take longer than that for a handshake the server does answer.
    std::chrono::milliseconds m_probeTimeout{0};
};

void UpdaterTest::initTestCase()
{
    // A failure here keeps the test functions from running at all.
    QVERIFY(m_certificates.isValid());
    QVERIFY(m_key.isValid());
}

void UpdaterTest::init()
{
    m_server = std::make_unique<LoopbackHttpsServer>(m_certificates, std::chrono::seconds(30));
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(TestRelease::writeProgram(m_folder->path(), oldProgram));
    m_settings = std::make_unique<QSettings>(m_folder->filePath("settings.ini"), QSettings::IniFormat);
    // Off, so that the only check is the one a test asks for. The background test turns it on
    // again before it makes the updater.
    m_settings->setValue(SelfUpdater::automaticChecksKey, false);
    m_dock = std::make_unique<DockBadge>();
    m_announcer = std::make_unique<Announcer>();
    m_banner = std::make_unique<UpdateBanner>(*m_dock, *m_announcer);
    m_alerts.clear();
    m_activated = 0;
    m_relaunched.clear();
    m_quits = 0;
    m_probeTimeout = std::chrono::seconds(10);
    // app() and serveRelease() both ask the server for its address, so they can't come before it
    // is made.
    AppInfo::setMain(app());
    serveRelease("1.2.0");
    // By default the probe finds the feed reachable and the check goes on to the GET.
    m_server->setRoute("/feed.json", Response::withStatus(200), "HEAD");
}

void UpdaterTest::cleanup()
{
    // The updater goes first, while the banner it was built on and the server it talks to still
    // exist. The wait at the end lets events already posted be handled before the next init().
    m_updater.reset();
    m_banner.reset();
    m_server.reset();
    QTest::qWait(0);
}

AppInfo UpdaterTest::app() const
{
    AppInfo info;
    info.names = {QString("Quillmarsh"), QString("quillmarsh")};
    // The version the feed is measured against: 1.2.0 is an update, 1.0 is not.
    info.shortVersion = "1.0";
    info.identifier = "org.quillmarsh.Quillmarsh";
    info.updateFeedURL = m_server->url("/feed.json");
    info.updatePublicKey = m_key.publicKeyBase64();
    return info;
}

// Copies m_probeTimeout as it is now, so a test that wants a shorter one has to set it before
// makeUpdater().
Updater::Options UpdaterTest::options(std::unique_ptr<UpdateUserDriver> standard)
{
    Updater::Options options;
    options.probeTimeout = m_probeTimeout;
    options.activate = [this] { ++m_activated; };
    options.showAlert = [this](const QString& title, const QString& message) { m_alerts << title << message; };
    options.controller.standard = std::move(standard);
    UpdaterConfig& config = options.controller.config;
    // This assignment replaces the whole configuration, so relaunch and quit have to be set after
    // it or they would be lost.
    config = TestRelease::loopbackConfig(m_certificates, m_settings.get(), m_folder->path());
    config.relaunch = [this](const QString& program, const QStringList& arguments) {
        m_relaunched << (QStringList{program} + arguments);
        return true;
    };
    config.quit = [this] { ++m_quits; };
    return options;
}

void UpdaterTest::makeUpdater(std::unique_ptr<UpdateUserDriver> standard)
{
    // Looked up before the move below leaves the pointer empty. The cast gives null for the
    // standard windows, so only tests with the default driver may use m_recording.
    m_recording = dynamic_cast<RecordingUserDriver*>(standard.get());
    m_updater = std::make_unique<Updater>(*m_banner, options(std::move(standard)));
}

void UpdaterTest::serveRelease(const QString& version)
{
    // The item describes newProgram and is made with m_key, whose public half app() hands out, so
    // the artifact route must serve the same bytes. A second call puts another version in the feed
    // and leaves the HEAD route alone.
    const QJsonObject item = TestRelease::item(version, newProgram, m_server->url("/artifact"), m_key);
    m_server->setRoute("/feed.json", Response::ok(TestRelease::feed(item)), "GET");
    m_server->setRoute("/artifact", Response::ok(newProgram));
}

void UpdaterTest::classify_data()
{
    QTest::addColumn<std::optional<int>>("status");
    QTest::addColumn<Updater::Probe>("probe");
    using P = Updater::Probe;
    // Both ends of the 2xx range, then 405 and 501: a server that refuses the HEAD method has
    // still answered, so that says nothing against the feed.
    for (int status : {200, 204, 299, 405, 501})
        QTest::newRow(qPrintable(QString::number(status))) << std::optional<int>(status) << P::reachable;
    // The server answered that there is nothing at this address, which is kept apart from a
    // failure to reach it.
    for (int status : {404, 410})
        QTest::newRow(qPrintable(QString::number(status))) << std::optional<int>(status) << P::noFeed;
    // 199 and 300 lie just outside the 2xx range.
    for (int status : {199, 300, 403, 500, 503})
        QTest::newRow(qPrintable(QString::number(status))) << std::optional<int>(status) << P::unreachable;
    // An empty status means that no HTTP answer came at all.
    QTest::newRow("no answer") << std::optional<int>() << P::unreachable;
}

void UpdaterTest::classify()
{
    QFETCH(std::optional<int>, status);
    QFETCH(Updater::Probe, probe);
    QCOMPARE(Updater::classify(status), probe);
}

void UpdaterTest::probeOutcomes_data()
{
    QTest::addColumn<Response>("head");
    // Either "check", when the updater is to go on, or the title of the alert expected in its
    // place.
    QTest::addColumn<QString>("outcome");

    for (int status : {200, 204, 299, 405, 501})
        QTest::newRow(qPrintable(QString::number(status))) << Response::withStatus(status) << "check";
    // A missing feed is told to the user as being up to date, not as an error.
    for (int status : {404, 410})
        QTest::newRow(qPrintable(QString::number(status))) << Response::withStatus(status) << upToDate;
    for (int status : {403, 500, 503})
        QTest::newRow(qPrintable(QString::number(status))) << Response::withStatus(status) << couldNotCheck;
    QTest::newRow("time-out") << Response::stalled() << couldNotCheck;
    QTest::newRow("not HTTP") << Response::garbage() << couldNotCheck;
}

void UpdaterTest::probeOutcomes()
{
    QFETCH(Response, head);
    QFETCH(QString, outcome);
    m_server->setRoute("/feed.json", head, "HEAD");
    // Has to be settled before makeUpdater(), which copies the time-out. 400 ms run out well
    // within the 5 seconds waited below.
    if (head.kind == Response::Kind::stall)
        m_probeTimeout = std::chrono::milliseconds(400);
    makeUpdater();
    m_updater->checkForUpdates();
    // The probe answers through the event loop, so it can't be over when checkForUpdates()
    // returns.
    QVERIFY(m_updater->isChecking());
    QVERIFY(QTest::qWaitFor([&] { return !m_updater->isChecking(); }, 5000));
    // One request; only a connection broken before any answer is tried
    // again, by Qt's client itself.
    if (head.kind == Response::Kind::notHttp)
        QVERIFY(heads() >= 1);
    else
        QCOMPARE(heads(), 1);
    // The probe hands over to the updater without an alert. The GET route still offers 1.2.0, so
    // the check ends in a find.
    if (outcome == "check") {
        QVERIFY(m_alerts.isEmpty());
        QCOMPARE(m_recording->events.value(0), "userCheckStarted");
        QVERIFY(QTest::qWaitFor([&] { return m_recording->saw("updateFound"); }));
        return;
    }
    // In the other outcomes the updater is never asked; the application's alert is the whole
    // answer.
    QVERIFY(!m_recording->saw("userCheckStarted"));
    QCOMPARE(m_alerts.value(0), outcome);
    QCOMPARE(m_alerts.value(1), outcome == upToDate
                 ? "Quillmarsh 1.0 is the newest version. Quillmarsh checks for updates on its own and will let you "
                   "know when there’s a new one."
                 : "Check your internet connection and try again. Quillmarsh also checks on its own about once a day.");
    // The application is brought forward once for the alert.
    QCOMPARE(m_activated, 1);
}

void UpdaterTest::secondCheckWhileProbingDoesNothing()
{
    m_server->setRoute("/feed.json", Response::stalled(), "HEAD");
    m_probeTimeout = std::chrono::milliseconds(400);
    makeUpdater();
    m_updater->checkForUpdates();
    m_updater->checkForUpdates();
    // Waits for the first request to arrive. The count is compared again once the probe has run
    // out, when a late second request would show.
    QVERIFY(QTest::qWaitFor([&] { return heads() == 1; }));
    QVERIFY(QTest::qWaitFor([&] { return !m_updater->isChecking(); }, 5000));
    QCOMPARE(heads(), 1);
    // One alert, as its title and its message.
    QCOMPARE(m_alerts.size(), 2);
    // Once the outcome is in, a new check probes again.
    m_updater->checkForUpdates();
    QVERIFY(QTest::qWaitFor([&] { return heads() == 2; }));
}

void UpdaterTest::withoutAFeedTheUpdaterChecksAtOnce()
{
    AppInfo info = app();
    // Only the key is taken away and the feed's address stays. That is enough for the updater not
    // to start, so the check skips the probe and goes straight to the updater, which reports
    // itself disabled.
    info.updatePublicKey.reset();
    AppInfo::setMain(info);
    // Has to be announced before the updater is made; the test also fails if the warning doesn't
    // come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^UpdateBannerController: the updater failed to start: "));
    makeUpdater();
    m_updater->checkForUpdates();
    QVERIFY(!m_updater->isChecking());
    QCOMPARE(m_recording->events, QStringList{QString("updaterError %1").arg(int(UpdateError::Kind::disabled))});
    // Gives a stray request time to arrive before the log is found empty.
    QTest::qWait(50);
    QVERIFY(m_server->requests().isEmpty());
    QVERIFY(m_alerts.isEmpty());
}

void UpdaterTest::names_data()
{
    QTest::addColumn<AppInfo>("info");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");

    AppInfo display;
    display.names = {QString("Quillmarsh"), QString("quillmarsh")};
    display.shortVersion = "1.0";
    QTest::newRow("display name") << display << "Quillmarsh" << "1.0";
    AppInfo localized = display;
    // Only the display name is localized here, and it wins over the plain display name.
    localized.localizedNames = AppInfo::Names{QString("Pantano"), std::nullopt};
    QTest::newRow("localized display name") << localized << "Pantano" << "1.0";
    AppInfo name;
    name.names.name = "quillmarsh";
    QTest::newRow("name, no version") << name << "quillmarsh" << "";
    // With no name at all a general wording takes its place, and a missing version becomes an
    // empty text.
    QTest::newRow("neither") << AppInfo() << "This app" << "";
}

void UpdaterTest::names()
{
    QFETCH(AppInfo, info);
    QFETCH(QString, name);
    QFETCH(QString, version);
    // appName() and appVersion() are static and read the main AppInfo. init() sets the usual one
    // again before the next row.
    AppInfo::setMain(info);
    QCOMPARE(Updater::appName(), name);
    QCOMPARE(Updater::appVersion(), version);
}

void UpdaterTest::checkFindsAndInstallsThroughTheStandardWindows()
{
    auto standard = std::make_unique<StandardUpdateUI>(AppInfo::main());
    // Kept because the pointer's ownership moves into the updater on the next line.
    StandardUpdateUI* ui = standard.get();
    makeUpdater(std::move(standard));
    m_updater->checkForUpdates();
    // The window doesn't exist until the feed has been read, so each try asks for the window
    // before its visibility.
    QTRY_VERIFY(ui->foundWindow() && ui->foundWindow()->isVisible());
    QCOMPARE(ui->foundWindow()->notes(), "\u2022 Faster statements");
    ui->foundWindow()->installButton()->click();
    QTRY_VERIFY(ui->progressWindow() && ui->progressWindow()->step() == UpdateProgressWindow::Step::ready);
    ui->progressWindow()->actionButton()->click();
    // Compared without waiting: the relaunch and the quit both happen within the click.
    QCOMPARE(m_relaunched.size(), 1);
    QCOMPARE(m_quits, 1);
    QFile program(TestRelease::programIn(m_folder->path()));
    QVERIFY(program.open(QIODevice::ReadOnly));
    QCOMPARE(program.readAll(), newProgram);
    // The program that was replaced stays beside the new one under this name.
    QVERIFY(QFile::exists(m_folder->filePath("bin/Quillmarsh.previous")));
}

void UpdaterTest::checkAnswersUpToDateAndUnreachable()
{
    auto standard = std::make_unique<StandardUpdateUI>(AppInfo::main());
    StandardUpdateUI* ui = standard.get();
    makeUpdater(std::move(standard));

    // Reachable, but the feed offers the running version.
    serveRelease("1.0");
    m_updater->checkForUpdates();
    QTRY_VERIFY(ui->alertWindow() && ui->alertWindow()->isVisible());
    QCOMPARE(ui->alertWindow()->text(), upToDate);
    // Closing the alert ends the updater's session, which the next line confirms before another
    // check starts.
    ui->alertWindow()->buttons().first()->click();
    QVERIFY(!m_updater->controller().updater().hasSession());

    // No feed at all: the application's own alert, no window of the updater.
    m_server->setRoute("/feed.json", Response::withStatus(404), "HEAD");
    m_updater->checkForUpdates();
    // The updater's own alert above didn't pass through showAlert, so this is the first entry.
    // value() gives an empty text until it arrives.
    QTRY_COMPARE(m_alerts.value(0), upToDate);

    m_server->setRoute("/feed.json", Response::withStatus(503), "HEAD");
    m_updater->checkForUpdates();
    // Index 2 because the alert before took two entries.
    QTRY_COMPARE(m_alerts.value(2), couldNotCheck);
    QVERIFY(m_relaunched.isEmpty());
}

void UpdaterTest::backgroundFindShowsTheBarInTheKeyWindow()
{
    QMainWindow other;
    QMainWindow key;
    // The windows are activated in turn, so the last one, key, is the active window when the find
    // comes in.
    for (QMainWindow* window : {&other, &key}) {
        window->setCentralWidget(new QLabel("content"));
        window->resize(900, 600);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    // Set before the updater is made, which then checks by itself; the test never calls
    // checkForUpdates().
    m_settings->setValue(SelfUpdater::automaticChecksKey, true);
    makeUpdater();
    QTRY_VERIFY(m_banner->offer());
    QCOMPARE(m_banner->offer()->version, "1.2.0");
    QCOMPARE(m_banner->host().window(), &key);
    QCOMPARE(m_dock->label(), QString("1"));
    // The find went to the banner alone and the standard driver heard nothing of it.
    QVERIFY(m_recording->events.isEmpty());

    // Install from the bar: the updater downloads, verifies and waits to restart.
    QTRY_VERIFY(m_banner->host().view());
    m_banner->host().view()->button(UpdateBannerAction::install)->click();
    QVERIFY(QTest::qWaitFor([&] { return m_recording->saw("readyToInstall"); }));
    // Once the update has been taken up, the badge has nothing left to announce.
    QVERIFY(!m_dock->label());
}

QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
