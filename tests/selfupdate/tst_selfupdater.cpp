/*
 * Drives a SelfUpdater through start, check, download, install and relaunch, and compares the
 * events its user driver receives, the files on disk and the requests the server saw. init()
 * builds a new server, folder and settings file for each run. config() gives the updater callbacks
 * that answer from this fixture's fields and record into them, so a test steers a run by setting a
 * field. offered() and readyToInstall() bring a run to the two points where the user answers; the
 * test replies there and checks what follows.
 */
#include "selfupdate/SelfUpdater.h"
#include "selfupdate/UpdateFeed.h"
#include "selfupdate/UpdateInstaller.h"
#include "selfupdate/UpdateSignature.h"
#include "selfupdate/UpdaterDelegate.h"
#include "testsupport/updates/LoopbackHttpsServer.h"
#include "testsupport/updates/RecordingUserDriver.h"
#include "testsupport/updates/TestCertificates.h"
#include "testsupport/updates/TestRelease.h"
#include "testsupport/updates/TestSigningKey.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using Response = LoopbackHttpsServer::Response;
using Kind = UpdateError::Kind;

// QtTest keeps column values as QVariant, so a Response can be a data column only once it is a
// registered metatype.
Q_DECLARE_METATYPE(LoopbackHttpsServer::Response)

namespace {

const QByteArray oldProgram = "#!/bin/sh\necho 1.0\n";
// 19 bytes of script and 204800 of padding, 204819 in all. The two programs already differ within
// their first 20 bytes, which is as much as readProgram() returns.
const QByteArray newProgram = "#!/bin/sh\necho 1.2\n" + QByteArray(200 * 1024, '#');

// Counts how often the updater announces a relaunch, which a completed install must do once.
struct Delegate : UpdaterDelegate
{
    int told = 0;
    void updaterWillRelaunch() override { ++told; }
};

} // namespace

// The updater against a loopback server, with a fake program in a
// temporary folder and the restart and quit written down instead of done.
class SelfUpdaterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs this before each test function and again before each data row, so rows do not
    // see each other's files, settings or events.
    void init();
    void cleanup();

    void userCheckFindsInstallsAndRelaunches();
    void feedProblems_data();
    void feedProblems();
    void downloadProblems_data();
    void downloadProblems();
    void cancelledDownloadLeavesNothing();
    void packageManagedCopyOnlyOpensTheDownloadPage();
    void startFailures_data();
    void startFailures();
    void scheduleAsksOnceThenChecksWhenDue();
    void refusedPermissionNeverChecks();
    void backgroundChecksHonourTheSkippedVersion();
    void laterKeepsTheVerifiedUpdateForARestart();
    void stagedFileChangedAfterLaterIsNotInstalled();
    void failedInstallLeavesNoStagingFolder();
    void startRemovesStagingFoldersLeftBehind();
    void downloadEndsAtItsDeadline();
    void relaunchedProcessReportsTheInstall();
    void markerThatIsNoFileIsDroppedWithoutWaiting();
    void failedRelaunchStillReportsTheInstall();
    void unsavedWorkKeepsTheUpdateStaged();
    void secondCheckFocusesTheOffer();
    void releaseNotesFollowTheOffer();

private:
    // A feed item for the artifact's bytes, pointing at /artifact on this run's server and made
    // with m_key, the key whose public half app() hands to the updater.
    QJsonObject item(const QString& version, const QByteArray& artifact) const;
    void serve(const QJsonObject& item);
    void serveRelease(const QString& version, const QByteArray& artifact = newProgram);
    AppInfo app() const;
    // Not const: the callbacks it hands out change the counters and lists below.
    UpdaterConfig config();
    void makeUpdater(AppInfo info);
    QString readProgram(const QString& suffix = {}) const;
    QStringList leftovers() const;
    bool waitFor(const QString& event, int timeout = 10000);
    // Until a timer started now with twice the first check's delay has
    // fired: an updater started before would have checked by then, had it
    // armed its schedule, whatever slack its coarse timer takes. The event
    // loop fires timers in the order they fall due.
    bool firstCheckWouldHaveRun();
    // Started, a user's check made and its update offered.
    bool offered();
    // Offered, installed by the user, downloaded and verified.
    bool readyToInstall();

    TestCertificates m_certificates;
    TestSigningKey m_key;
    std::unique_ptr<LoopbackHttpsServer> m_server;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QSettings> m_settings;
    QString m_program;
    RecordingUserDriver m_driver;
    Delegate m_delegate;
    // Holds plain pointers to the settings, driver and delegate above, so it has to be gone before
    // they are destroyed or replaced; cleanup() sees to that between runs.
    std::unique_ptr<SelfUpdater> m_updater;
    // The only time the updater's clock callback gives. It stands still during a test, so tests
    // move the stored time of the last check instead.
    QDateTime m_now;
    // How often the updater read the clock: once in each scheduled check
    // that finds permission.
    int m_clockReads = 0;
    // The answer of canReplace. Like m_relaunchWorks and m_saves it is read when the callback
    // runs, so a test may change it after the updater is built.
    bool m_replaceable = true;
    // Only the whole-download deadline, short, and no stall limit.
    bool m_deadlineOnly = false;
    bool m_relaunchWorks = true;
    bool m_saves = true;
    int m_saved = 0;
    // One list for each relaunch: the program first, then its arguments.
    QList<QStringList> m_relaunched;
    int m_quits = 0;
    QList<QUrl> m_opened;
};

void SelfUpdaterTest::initTestCase()
{
    // When a check in initTestCase() fails, QtTest runs none of the tests, so a broken certificate
    // or key shows up once and not as dozens of failed downloads.
    QVERIFY(m_certificates.isValid());
    QVERIFY(m_key.isValid());
}

void SelfUpdaterTest::init()
{
    // First, because app() and item() ask the server for the URLs they put into the updater and
    // the feed.
    m_server = std::make_unique<LoopbackHttpsServer>(m_certificates, std::chrono::seconds(30));
    QVERIFY(m_server->isListening());
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(TestRelease::writeProgram(m_folder->path(), oldProgram));
    m_program = TestRelease::programIn(m_folder->path());
    m_settings = std::make_unique<QSettings>(m_folder->filePath("settings.ini"), QSettings::IniFormat);
    // The setting has three states: without a value the updater asks for permission, false leaves
    // checking to the user, true lets it check by itself. With false here, no background check
    // mixes into a test that does not want one.
    m_settings->setValue(SelfUpdater::automaticChecksKey, false);
    // Assigned in place, so the address that makeUpdater() passes on stays the same from run to
    // run.
    m_driver = RecordingUserDriver();
    m_delegate = Delegate();
    m_now = QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);
    m_clockReads = 0;
    m_replaceable = true;
    m_deadlineOnly = false;
    m_relaunchWorks = true;
    m_saves = true;
    m_saved = 0;
    m_relaunched.clear();
    m_quits = 0;
    m_opened.clear();
    serveRelease("1.2.0");
    // Last, since config() takes the settings, the folder and m_deadlineOnly as they are at this
    // moment.
    makeUpdater(app());
}

void SelfUpdaterTest::cleanup()
{
    // The updater goes before the server it may still be talking to, and before init() replaces
    // the folder and settings it was given.
    m_updater.reset();
    m_server.reset();
}

QJsonObject SelfUpdaterTest::item(const QString& version, const QByteArray& artifact) const
{
    return TestRelease::item(version, artifact, m_server->url("/artifact"), m_key);
}

// Sets only the feed, so a test can pair a correct item with an artifact route of its own.
// serveRelease() sets both from the same bytes, which makes them agree.
void SelfUpdaterTest::serve(const QJsonObject& feedItem)
{
    m_server->setRoute("/feed.json", Response::ok(TestRelease::feed(feedItem), "application/json"));
}

void SelfUpdaterTest::serveRelease(const QString& version, const QByteArray& artifact)
{
    serve(item(version, artifact));
    m_server->setRoute("/artifact", Response::ok(artifact));
}

// The running version is 1.0, which makes the served 1.2.0 an update and an install marker for
// "1.0" one about this very program.
AppInfo SelfUpdaterTest::app() const
{
    AppInfo info;
    info.names.name = "Quillmarsh";
    info.shortVersion = "1.0";
    info.updateFeedURL = m_server->url("/feed.json");
    info.updatePublicKey = m_key.publicKeyBase64();
    return info;
}

UpdaterConfig SelfUpdaterTest::config()
{
    UpdaterConfig config = TestRelease::loopbackConfig(m_certificates, m_settings.get(), m_folder->path());
    // Counting the reads lets a test see that a scheduled check took place even when it found
    // nothing to do and sent no event.
    config.clock = [this] {
        ++m_clockReads;
        return m_now;
    };
    config.canReplace = [this](const QString&) { return m_replaceable; };
    // Looked at only while the configuration is built: a test that sets m_deadlineOnly must call
    // makeUpdater() afterwards.
    if (m_deadlineOnly) {
        config.artifactStallWindow = std::chrono::milliseconds(0);
        config.artifactTotalTimeout = std::chrono::milliseconds(1500);
    }
    // Records the call and starts nothing. Returning false plays a restart that could not be
    // started.
    config.relaunch = [this](const QString& program, const QStringList& arguments) {
        m_relaunched.append(QStringList{program} + arguments);
        return m_relaunchWorks;
    };
    config.quit = [this] { ++m_quits; };
    // Stands for saving the user's work. A false answer must stop the install before the program
    // on disk is touched.
    config.prepareForRelaunch = [this] {
        ++m_saved;
        return m_saves;
    };
    config.openURL = [this](const QUrl& url) {
        m_opened.append(url);
        return true;
    };
    return config;
}

// Doubles as a restart of the program: settings, staging folders and markers stay on disk while
// the updater's own state is lost. The old updater is destroyed first, so two never share the
// driver. The driver's recorded events stay too, and a test that needs an empty list clears it.
void SelfUpdaterTest::makeUpdater(AppInfo info)
{
    m_updater.reset();
    m_updater = std::make_unique<SelfUpdater>(info, info, &m_driver, &m_delegate, config());
}

// The first 20 bytes of the program, or of the file beside it with the suffix added. A file that
// cannot be opened gives an empty string, which matches neither program.
QString SelfUpdaterTest::readProgram(const QString& suffix) const
{
    QFile file(m_program + suffix);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().left(20)) : QString();
}

// Anything but the program in its folder: staging folders, partial files.
QStringList SelfUpdaterTest::leftovers() const
{
    // Staging folders have names that start with a dot, so without QDir::Hidden they would go
    // unnoticed and the checks for an empty list would pass for the wrong reason.
    QStringList names = QDir(m_folder->filePath("bin")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll("Quillmarsh");
    names.removeAll("Quillmarsh.previous");
    return names;
}

// Runs the event loop until the driver has seen the event, or the time is up. Events from earlier
// in the test count as well: before waiting for a second "updateFound", a test has to clear the
// list, or the wait returns at once.
bool SelfUpdaterTest::waitFor(const QString& event, int timeout)
{
    return QTest::qWaitFor([&] { return m_driver.saw(event); }, timeout);
}

bool SelfUpdaterTest::firstCheckWouldHaveRun()
{
    QTimer due;
    due.setSingleShot(true);
    // A precise timer does not fire early, while a coarse one may by up to 5 percent.
    due.setTimerType(Qt::PreciseTimer);
    due.start(2 * config().firstCheckDelay);
    // qWaitFor() gives up after 5 s by default, so this works for a first check delay below 2.5 s.
    return QTest::qWaitFor([&] { return !due.isActive(); });
}

// Includes the call to start(), so it is meant for an updater not yet started. Tests that go on
// with the same updater call checkForUpdates() and waitFor() themselves.
bool SelfUpdaterTest::offered()
{
    if (!m_updater->start(nullptr))
        return false;
    m_updater->checkForUpdates();
    return waitFor("updateFound");
}

// Answers the offer but not the question that follows the download. That second answer goes
// through readyReply(), and until then the old program is still in place.
bool SelfUpdaterTest::readyToInstall()
{
    if (!offered())
        return false;
    m_driver.reply(UpdateAnswer::Install);
    return waitFor("readyToInstall");
}

void SelfUpdaterTest::userCheckFindsInstallsAndRelaunches()
{
    QVERIFY(m_updater->start(nullptr));
    QCOMPARE(m_updater->feedURL(), m_server->url("/feed.json"));
    m_updater->checkForUpdates();
    // The exact list holds because the event loop has not run since the check began, so the feed's
    // answer cannot have come in yet.
    QCOMPARE(m_driver.events, QStringList{"userCheckStarted"});
    QVERIFY(waitFor("updateFound"));
    QCOMPARE(m_driver.events.last(), "updateFound 1.2.0 user notDownloaded");
    QVERIFY(!m_driver.item->informationOnly);
    QCOMPARE(m_settings->value(SelfUpdater::lastCheckKey).toDateTime(), m_now);

    m_driver.reply(UpdateAnswer::Install);
    QVERIFY(waitFor("readyToInstall"));
    // The first two events belong to the check and the offer. The six compared here bring the
    // count to eight, which is why the comparison after the install starts at mid(8).
    QCOMPARE(m_driver.events.mid(2), (QStringList{"downloadStarted", QString("downloadExpectedLength %1").arg(newProgram.size()),
                                                  "extractionStarted", "extractionProgress 0.5", "extractionProgress 1",
                                                  "readyToInstall"}));
    QCOMPARE(m_driver.received, newProgram.size());
    // Downloaded and verified, but not installed: the program changes only after the second
    // answer.
    QCOMPARE(readProgram(), QString::fromLatin1(oldProgram.left(20)));

    m_driver.readyReply(UpdateAnswer::Install);
    // Compared without waiting: the install runs to its end inside readyReply().
    QCOMPARE(m_driver.events.mid(8), (QStringList{"installing running", "dismissInstallation"}));
    QCOMPARE(readProgram(), QString::fromLatin1(newProgram.left(20)));
    QCOMPARE(readProgram(".previous"), QString::fromLatin1(oldProgram.left(20)));
    QVERIFY(QFileInfo(m_program).permissions().testFlag(QFile::ExeOwner));
    QCOMPARE(leftovers(), QStringList());
    // The new program is told to wait for this process, since the old one is still running when it
    // is started. Exactly one relaunch is expected.
    QCOMPARE(m_relaunched, (QList<QStringList>{{m_program, QString("--wait-for-pid=%1").arg(QCoreApplication::applicationPid())}}));
    QCOMPARE(m_delegate.told, 1);
    QCOMPARE(m_saved, 1);
    QCOMPARE(m_quits, 1);
    // The marker is how the relaunched program learns that it was just installed; it names the new
    // version.
    QCOMPARE(UpdateInstaller::takeInstalledMarker(m_folder->filePath("state")), QString("1.2.0"));
}

// QtTest calls data functions before init(), when no server exists. Rows that need its port hold a
// placeholder that the test replaces. An answer that arrives but cannot be used is a bad feed; the
// lack of a proper answer is unreachable.
void SelfUpdaterTest::feedProblems_data()
{
    QTest::addColumn<Response>("response");
    QTest::addColumn<QString>("outcome");

    const QString unreachable = QString("updaterError %1").arg(int(Kind::unreachable));
    const QString badFeed = QString("updaterError %1").arg(int(Kind::badFeed));
    QTest::newRow("not JSON") << Response::ok("<rss version=\"2.0\"/>") << badFeed;
    // One byte more than the limit.
    QTest::newRow("too large") << Response::ok(QByteArray(UpdateFeed::maxBytes + 1, ' ')) << badFeed;
    QTest::newRow("missing key") << Response::ok("{\"schema\":1}") << badFeed;
    QTest::newRow("mistyped key") << Response::ok("{\"schema\":\"1\",\"item\":{}}") << badFeed;
    // 204 is a success in HTTP but brings no feed, so it is treated like the error statuses.
    for (int status : {204, 404, 500, 503})
        QTest::newRow(qPrintable(QString::number(status))) << Response::withStatus(status) << unreachable;
    QTest::newRow("stall") << Response::stalled() << unreachable;
    QTest::newRow("not HTTP") << Response::garbage() << unreachable;
    // Counted as a bad feed and not as unreachable: data does arrive, it just never stops. The
    // stalled answer above is the opposite case.
    QTest::newRow("endless") << Response::unending() << badFeed;
    QTest::newRow("redirect to a second host name")
        << Response::redirect(QUrl("https://localhost/feed.json")) << unreachable;
}

void SelfUpdaterTest::feedProblems()
{
    QFETCH(Response, response);
    QFETCH(QString, outcome);
    // The server's port is known only here.
    if (response.status == 302)
        response = Response::redirect(m_server->url("/feed.json", "localhost"));
    m_server->setRoute("/feed.json", response);
    QVERIFY(m_updater->start(nullptr));
    m_updater->checkForUpdates();
    QVERIFY(waitFor("updaterError"));
    // The whole list, so a broken feed can neither produce an offer nor report its error twice.
    QCOMPARE(m_driver.events, (QStringList{"userCheckStarted", outcome}));
    m_driver.acknowledge();
    QCOMPARE(m_driver.events.last(), "dismissInstallation");
    // Acknowledging the error ends the session; a session left open would turn the next check into
    // a mere focus of the old one.
    QVERIFY(!m_updater->hasSession());
    QVERIFY(!m_server->requests().join('\n').contains("/artifact"));
}

// feedItem holds changes to the item's artifact object, and an empty one leaves the correct item
// as it is. Bytes that arrive but do not match what was signed are not verified; a transfer that
// does not complete is a failed download.
void SelfUpdaterTest::downloadProblems_data()
{
    QTest::addColumn<QJsonObject>("feedItem");
    QTest::addColumn<Response>("artifact");
    QTest::addColumn<int>("kind");

    TestSigningKey otherKey;
    const QByteArray hash = QCryptographicHash::hash(newProgram, QCryptographicHash::Sha256);
    // Built on the fly: the server's port is known only in the test.
    QTest::newRow("other bytes") << QJsonObject() << Response::ok(QByteArray(newProgram.size(), 'x')) << int(Kind::notVerified);
    QTest::newRow("signed by another key")
        << QJsonObject{{"signature", QString::fromLatin1(otherKey.sign(UpdateSignature::message("1.2.0", hash, newProgram.size())))}}
        << Response::ok(newProgram) << int(Kind::notVerified);
    // The right key and the right file, but the signed message names 1.1.0. It must fail, or a
    // signature made for one release could be used to present its file as another.
    QTest::newRow("signed for another version")
        << QJsonObject{{"signature", QString::fromLatin1(m_key.sign(UpdateSignature::message("1.1.0", hash, newProgram.size())))}}
        << Response::ok(newProgram) << int(Kind::notVerified);
    QTest::newRow("one byte short") << QJsonObject() << Response::ok(newProgram.chopped(1)) << int(Kind::notVerified);
    QTest::newRow("one byte long") << QJsonObject() << Response::ok(newProgram + "x") << int(Kind::notVerified);
    // Without a declared length the extra 4096 bytes cannot be refused up front; they show only
    // while the body comes in.
    Response unlimited = Response::ok(newProgram + QByteArray(4096, 'x'));
    unlimited.withLength = false;
    QTest::newRow("longer, no length") << QJsonObject() << unlimited << int(Kind::notVerified);
    QTest::newRow("500") << QJsonObject() << Response::withStatus(500) << int(Kind::downloadFailed);
    QTest::newRow("stall") << QJsonObject() << Response::stalled() << int(Kind::downloadFailed);
    // At this pace 204819 bytes would take about 17 hours, yet the connection is never silent for
    // long. A limit on silence alone would not end it.
    QTest::newRow("a byte every 0.3 s")
        << QJsonObject() << Response::trickle(newProgram.size(), std::chrono::milliseconds(300)) << int(Kind::downloadFailed);
    // The body alone would take 100000 times 0.3 s, over eight hours, while the test waits 10 s
    // for the error. The answer must not be read to its end before it is given up.
    QTest::newRow("404 with a trickling body")
        << QJsonObject() << Response::trickle(100000, std::chrono::milliseconds(300), 404) << int(Kind::downloadFailed);
    QTest::newRow("redirect to a second host name")
        << QJsonObject() << Response::redirect(QUrl("https://localhost/artifact")) << int(Kind::downloadFailed);
    QTest::newRow("on another host") << QJsonObject{{"url", "https://localhost/artifact"}} << Response::ok(newProgram)
                                     << int(Kind::downloadFailed);
}

void SelfUpdaterTest::downloadProblems()
{
    QFETCH(QJsonObject, feedItem);
    QFETCH(Response, artifact);
    QFETCH(int, kind);

    QJsonObject release = item("1.2.0", newProgram);
    QJsonObject file = release.value("artifact").toObject();
    // Lays the row's changes over a correct artifact object, so each row differs from a good
    // release only in what it names.
    for (auto change = feedItem.begin(); change != feedItem.end(); ++change) {
        QString value = change.value().toString();
        if (change.key() == "url")
            value = QString("https://localhost:%1/artifact").arg(m_server->port());
        file.insert(change.key(), value);
    }
    // toObject() gave a copy, so the changed object has to be put back into the item.
    release.insert("artifact", file);
    serve(release);
    if (artifact.status == 302)
        artifact = Response::redirect(m_server->url("/artifact-elsewhere", "localhost"));
    m_server->setRoute("/artifact", artifact);
    // The redirect's target serves the correct program, so an updater that followed it would
    // succeed and the test would fail.
    m_server->setRoute("/artifact-elsewhere", Response::ok(newProgram));

    QVERIFY(offered());
    m_driver.reply(UpdateAnswer::Install);
    QVERIFY(waitFor("updaterError"));
    // Exactly one error of the expected kind, however the transfer ended.
    QCOMPARE(m_driver.events.filter("updaterError"), QStringList{QString("updaterError %1").arg(kind)});
    QVERIFY(!m_driver.saw("readyToInstall"));
    // Nothing of the download is left, nothing was replaced and nothing ran.
    QCOMPARE(leftovers(), QStringList());
    QCOMPARE(readProgram(), QString::fromLatin1(oldProgram.left(20)));
    QVERIFY(!QFile::exists(m_program + ".previous"));
    QVERIFY(m_relaunched.isEmpty());
    QCOMPARE(m_quits, 0);
    m_driver.acknowledge();
    QCOMPARE(m_driver.events.last(), "dismissInstallation");
    // The other host must not even be asked; an error after fetching from it would not be enough.
    QVERIFY(!m_server->requests().join('\n').contains("localhost /artifact-elsewhere"));
}

void SelfUpdaterTest::cancelledDownloadLeavesNothing()
{
    m_server->setRoute("/artifact", Response::stalled());
    QVERIFY(offered());
    m_driver.reply(UpdateAnswer::Install);
    QVERIFY(m_driver.saw("downloadStarted"));
    // Waits until the request has reached the server, so that cancel() meets a transfer under way
    // and not one still about to begin.
    QVERIFY(QTest::qWaitFor([&] { return m_server->requests().join('\n').contains("/artifact"); }));
    QVERIFY(m_server->holdsOpen("/artifact"));
    m_driver.cancel();
    // Both the dismissal and the removal of the staging folder happen inside cancel(), without the
    // event loop running.
    QCOMPARE(m_driver.events.last(), "dismissInstallation");
    QCOMPARE(leftovers(), QStringList());
    // The download is let go of: nothing is left that could still fail.
    QTRY_VERIFY(!m_server->holdsOpen("/artifact"));
    QVERIFY(!m_driver.saw("updaterError"));
}

// When the program cannot be replaced, the offer is for information only, and the answer Install
// opens the download page where it would otherwise start a download.
void SelfUpdaterTest::packageManagedCopyOnlyOpensTheDownloadPage()
{
    m_replaceable = false;
    QVERIFY(offered());
    QVERIFY(m_driver.item->informationOnly);
    m_driver.reply(UpdateAnswer::Install);
    QCOMPARE(m_opened, QList<QUrl>{QUrl("https://quillmarsh.app/download")});
    QCOMPARE(m_driver.events.last(), "dismissInstallation");
    QVERIFY(!m_server->requests().join('\n').contains("/artifact"));
    QCOMPARE(readProgram(), QString::fromLatin1(oldProgram.left(20)));
}

void SelfUpdaterTest::startFailures_data()
{
    QTest::addColumn<std::optional<QByteArray>>("key");
    QTest::addColumn<QString>("feed");
    QTest::addColumn<int>("kind");

    // A missing and an empty key both mean that updating is switched off, which is a different
    // error from a key that is there but unusable.
    QTest::newRow("no key") << std::optional<QByteArray>() << "https://quillmarsh.app/feed.json" << int(Kind::disabled);
    QTest::newRow("empty key") << std::optional<QByteArray>("") << "https://quillmarsh.app/feed.json" << int(Kind::disabled);
    QTest::newRow("unreadable key") << std::optional<QByteArray>("c2hvcnQ=") << "https://quillmarsh.app/feed.json"
                                    << int(Kind::invalidKey);
    // The key has 32 bytes and passes, so this row and the next fail because of the feed.
    QTest::newRow("http feed") << std::optional<QByteArray>(QByteArray(32, 'k').toBase64()) << "http://quillmarsh.app/feed.json"
                               << int(Kind::invalidFeed);
    QTest::newRow("no feed") << std::optional<QByteArray>(QByteArray(32, 'k').toBase64()) << QString() << int(Kind::invalidFeed);
}

void SelfUpdaterTest::startFailures()
{
    QFETCH(std::optional<QByteArray>, key);
    QFETCH(QString, feed);
    QFETCH(int, kind);

    AppInfo info = app();
    info.updatePublicKey = key;
    info.updateFeedURL = feed.isEmpty() ? std::optional<QUrl>() : QUrl(feed);
    // With no stored choice, an updater that had started would ask for permission. That the
    // question never comes shows that no schedule was armed.
    m_settings->remove(SelfUpdater::automaticChecksKey);
    makeUpdater(info);
    QString error;
    QVERIFY(!m_updater->start(&error));
    QCOMPARE(error, UpdateError::of(UpdateError::Kind(kind), "Quillmarsh").description);
    QVERIFY(!error.isEmpty());
    // Without a key there is no feed to probe.
    QCOMPARE(m_updater->feedURL().has_value(), key && !key->isEmpty() && !feed.isEmpty());

    m_updater->checkForUpdates();
    // A user's check on an updater that did not start repeats the reason as an error and does not
    // stay silent.
    QCOMPARE(m_driver.events, QStringList{QString("updaterError %1").arg(kind)});
    m_driver.acknowledge();
    QCOMPARE(m_driver.events.last(), "dismissInstallation");
    // An updater that did not start never checks on its own.
    QVERIFY(firstCheckWouldHaveRun());
    QVERIFY(!m_updater->hasSession());
    QCOMPARE(m_driver.events.size(), 2);
    QVERIFY(m_server->requests().isEmpty());
}

void SelfUpdaterTest::scheduleAsksOnceThenChecksWhenDue()
{
    m_settings->remove(SelfUpdater::automaticChecksKey);
    QVERIFY(m_updater->start(nullptr));
    QVERIFY(waitFor("askAutomaticChecks"));
    // The question is still unanswered while this time passes, and it must neither be repeated nor
    // be taken as consent.
    QVERIFY(firstCheckWouldHaveRun());
    QCOMPARE(m_driver.count("askAutomaticChecks"), 1);
    m_driver.permission(true);
    QCOMPARE(m_settings->value(SelfUpdater::automaticChecksKey).toBool(), true);
    // No check has been made so far, so one is due as soon as permission is given.
    QVERIFY(waitFor("updateFound"));
    QCOMPARE(m_driver.events.last(), "updateFound 1.2.0 background notDownloaded");
    m_driver.reply(UpdateAnswer::Dismiss);
    QCOMPARE(m_driver.events.last(), "dismissInstallation");

    // Checked an hour ago: the next start does not check, and does not ask again.
    m_driver.events.clear();
    m_settings->setValue(SelfUpdater::lastCheckKey, m_now.addSecs(-3600));
    makeUpdater(app());
    // Taken before start(), so that a higher count can only come from the new updater.
    const int reads = m_clockReads;
    QVERIFY(m_updater->start(nullptr));
    // The scheduled check has looked at the clock, and found nothing due.
    QTRY_VERIFY(m_clockReads > reads);
    QVERIFY(!m_updater->hasSession());
    QCOMPARE(m_driver.events, QStringList());

    // A clock set back a day makes the check due at once.
    m_settings->setValue(SelfUpdater::lastCheckKey, m_now.addDays(1));
    makeUpdater(app());
    QVERIFY(m_updater->start(nullptr));
    QVERIFY(waitFor("updateFound"));
}

void SelfUpdaterTest::refusedPermissionNeverChecks()
{
    m_settings->remove(SelfUpdater::automaticChecksKey);
    QVERIFY(m_updater->start(nullptr));
    QVERIFY(waitFor("askAutomaticChecks"));
    // The refusal has to be stored, as the second updater below must know of it. The events are
    // not cleared in between, so the single question in the last comparison covers both updaters.
    m_driver.permission(false);
    QVERIFY(firstCheckWouldHaveRun());
    QVERIFY(!m_updater->hasSession());
    QCOMPARE(m_driver.events, QStringList{"askAutomaticChecks"});
    QVERIFY(m_server->requests().isEmpty());
    makeUpdater(app());
    QVERIFY(m_updater->start(nullptr));
    QVERIFY(firstCheckWouldHaveRun());
    QVERIFY(!m_updater->hasSession());
    QCOMPARE(m_driver.events, QStringList{"askAutomaticChecks"});
}

void SelfUpdaterTest::backgroundChecksHonourTheSkippedVersion()
{
    QVERIFY(offered());
    m_driver.reply(UpdateAnswer::Skip);
    QCOMPARE(m_settings->value(SelfUpdater::skippedVersionKey).toString(), "1.2.0");
    QCOMPARE(m_driver.events.last(), "dismissInstallation");

    const auto backgroundCheck = [&] {
        m_driver.events.clear();
        m_settings->setValue(SelfUpdater::automaticChecksKey, true);
        // The user's check has just stored the current time and the clock stands still, so without
        // this removal no background check would be due.
        m_settings->remove(SelfUpdater::lastCheckKey);
        makeUpdater(app());
        QVERIFY(m_updater->start(nullptr));
        QVERIFY(QTest::qWaitFor([&] { return !m_driver.events.isEmpty(); }));
    };
    backgroundCheck();
    // The feed was read and the skipped version recognised: the session closes without an offer.
    QCOMPARE(m_driver.events, QStringList{"dismissInstallation"});

    // A user's check shows the skipped version all the same.
    m_driver.events.clear();
    // Back to user checks only, so that the offer below cannot come from a background check.
    m_settings->setValue(SelfUpdater::automaticChecksKey, false);
    makeUpdater(app());
    QVERIFY(offered());
    QCOMPARE(m_driver.events.last(), "updateFound 1.2.0 user notDownloaded");
    m_driver.reply(UpdateAnswer::Dismiss);

    // A later version is offered again in the background.
    serveRelease("1.3.0");
    backgroundCheck();
    QCOMPARE(m_driver.events.first(), "updateFound 1.3.0 background notDownloaded");
}

void SelfUpdaterTest::laterKeepsTheVerifiedUpdateForARestart()
{
    QVERIFY(readyToInstall());
    m_driver.readyReply(UpdateAnswer::Dismiss);
    QCOMPARE(m_driver.events.last(), "dismissInstallation");
    QVERIFY(m_updater->stagedUpdate());
    QCOMPARE(readProgram(), QString::fromLatin1(oldProgram.left(20)));
    // Counted after the download, to show later that the staged file was used and nothing was
    // fetched again.
    const int artifactRequests = int(m_server->requests().filter("/artifact").size());

    m_driver.events.clear();
    m_updater->checkForUpdates();
    QVERIFY(waitFor("updateFound"));
    QCOMPARE(m_driver.events.last(), "updateFound 1.2.0 user installing");
    m_driver.reply(UpdateAnswer::Install);
    // After the check and the offer, the install follows directly. The update is already verified
    // and waiting, so one answer is enough and no download events appear.
    QCOMPARE(m_driver.events.mid(2), (QStringList{"installing running", "dismissInstallation"}));
    QCOMPARE(readProgram(), QString::fromLatin1(newProgram.left(20)));
    QCOMPARE(m_server->requests().filter("/artifact").size(), artifactRequests);
    QCOMPARE(m_quits, 1);
    QCOMPARE(leftovers(), QStringList());
}

void SelfUpdaterTest::stagedFileChangedAfterLaterIsNotInstalled()
{
    QVERIFY(readyToInstall());
    m_driver.readyReply(UpdateAnswer::Dismiss);
    QVERIFY(m_updater->stagedUpdate());

    // Another program of the same length in the staged file's place.
    const QStringList staging = leftovers();
    QCOMPARE(staging.size(), 1);
    QFile staged(QDir(m_folder->filePath("bin")).filePath(staging.first() + "/Quillmarsh"));
    QVERIFY(staged.open(QIODevice::ReadWrite));
    // Bytes 20 to 34 are overwritten, so the length stays at 204819 and the first 20 bytes stay as
    // they were. Only checking the content again can reveal the change.
    QVERIFY(staged.seek(20));
    QCOMPARE(staged.write("rm -rf \"$HOME\"\n"), qint64(15));
    staged.close();

    m_driver.events.clear();
    m_updater->checkForUpdates();
    QVERIFY(waitFor("updateFound"));
    // The offer still counts the update as staged; the change comes to light when it is to be
    // installed.
    QCOMPARE(m_driver.events.last(), "updateFound 1.2.0 user installing");
    m_driver.reply(UpdateAnswer::Install);
    QVERIFY(waitFor("updaterError"));
    QCOMPARE(m_driver.events.filter("updaterError"), QStringList{QString("updaterError %1").arg(int(Kind::notVerified))});
    QCOMPARE(readProgram(), QString::fromLatin1(oldProgram.left(20)));
    QVERIFY(m_relaunched.isEmpty());
    QCOMPARE(m_quits, 0);
    QCOMPARE(leftovers(), QStringList());
    // A staged file that fails its check is given up together with its folder, so the next check
    // cannot offer it again.
    QVERIFY(!m_updater->stagedUpdate());
}

void SelfUpdaterTest::failedInstallLeavesNoStagingFolder()
{
    // The old program cannot be kept beside it: a folder holds its place.
    QVERIFY(QDir().mkpath(m_program + ".previous/in-the-way"));
    QVERIFY(readyToInstall());
    m_driver.readyReply(UpdateAnswer::Install);
    QVERIFY(waitFor("updaterError"));
    QCOMPARE(m_driver.events.filter("updaterError"), QStringList{QString("updaterError %1").arg(int(Kind::installFailed))});
    // The old program has to be kept before it is replaced. If that fails, it must still be in
    // place and whole.
    QCOMPARE(readProgram(), QString::fromLatin1(oldProgram.left(20)));
    QDir(m_program + ".previous").removeRecursively();
    QCOMPARE(leftovers(), QStringList());
}

void SelfUpdaterTest::startRemovesStagingFoldersLeftBehind()
{
    // As a run that ended during a download leaves them.
    const QDir bin(m_folder->filePath("bin"));
    // Such folders are recognised by the start of their name; the ending differs from one to the
    // next.
    QVERIFY(bin.mkpath(".Quillmarsh-update-AbC123"));
    QFile partial(bin.filePath(".Quillmarsh-update-AbC123/Quillmarsh"));
    QVERIFY(partial.open(QIODevice::WriteOnly));
    partial.write(newProgram.left(1000));
    partial.close();
    QVERIFY(bin.mkpath("elsewhere"));
    // A link whose name fits the pattern but which leads to an ordinary folder. It must be neither
    // followed nor removed, so both are still there after the start.
    QVERIFY(QFile::link(bin.filePath("elsewhere"), bin.filePath(".Quillmarsh-update-link")));
    QVERIFY(m_updater->start(nullptr));
    QCOMPARE(leftovers(), (QStringList{".Quillmarsh-update-link", "elsewhere"}));
}

void SelfUpdaterTest::downloadEndsAtItsDeadline()
{
    // Set before makeUpdater(), which builds the configuration with a deadline of 1500 ms. At 300
    // ms a byte, about five of the 204819 bytes have come by then.
    m_deadlineOnly = true;
    makeUpdater(app());
    // Each byte well within the idle time-out, the whole far past the deadline.
    m_server->setRoute("/artifact", Response::trickle(newProgram.size(), std::chrono::milliseconds(300)));
    QVERIFY(offered());
    m_driver.reply(UpdateAnswer::Install);
    QVERIFY(waitFor("updaterError"));
    QCOMPARE(m_driver.events.filter("updaterError"), QStringList{QString("updaterError %1").arg(int(Kind::downloadFailed))});
    QCOMPARE(leftovers(), QStringList());
    QCOMPARE(readProgram(), QString::fromLatin1(oldProgram.left(20)));
}

void SelfUpdaterTest::relaunchedProcessReportsTheInstall()
{
    // The marker names the running version, as the updater that installed and started it would
    // have left it.
    QVERIFY(UpdateInstaller::writeInstalledMarker(m_folder->filePath("state"), "1.0"));
    QVERIFY(m_updater->start(nullptr));
    QVERIFY(waitFor("installedAndRelaunched"));
    QCOMPARE(m_driver.events, QStringList{"installedAndRelaunched relaunched"});
    m_driver.acknowledge();
    QCOMPARE(m_driver.events.last(), "dismissInstallation");
    // A marker is shown once: the start above has used it up.
    QVERIFY(!UpdateInstaller::takeInstalledMarker(m_folder->filePath("state")));

    // A note for another version than the one running is dropped unshown.
    m_driver.events.clear();
    QVERIFY(UpdateInstaller::writeInstalledMarker(m_folder->filePath("state"), "1.2.0"));
    makeUpdater(app());
    QVERIFY(m_updater->start(nullptr));
    // Gives a wrongly accepted marker time to show itself before the empty list is checked.
    QVERIFY(firstCheckWouldHaveRun());
    QVERIFY(!m_updater->hasSession());
    QCOMPARE(m_driver.events, QStringList());
    QVERIFY(!QFile::exists(m_folder->filePath("state/update-installed.json")));
}

void SelfUpdaterTest::markerThatIsNoFileIsDroppedWithoutWaiting()
{
    // A FIFO without a writer would hold a plain open for ever.
    const QString state = m_folder->filePath("state");
    QVERIFY(QDir().mkpath(state));
    const QString marker = QDir(state).filePath("update-installed.json");
    QCOMPARE(::mkfifo(QFile::encodeName(marker).constData(), 0600), 0);
    // Has to return at once with nothing. A blocking open would hang the test here.
    QVERIFY(!UpdateInstaller::takeInstalledMarker(state));
    QVERIFY(!QFileInfo::exists(marker));

    const QString elsewhere = m_folder->filePath("elsewhere.json");
    // A valid marker for the running version is written, moved away and linked back under the
    // marker's name. Its content would be accepted, so only its being a link can be the reason to
    // refuse it.
    QVERIFY(UpdateInstaller::writeInstalledMarker(m_folder->path(), "1.0"));
    QVERIFY(QFile::rename(m_folder->filePath("update-installed.json"), elsewhere));
    QVERIFY(QFile::link(elsewhere, marker));
    QVERIFY(!UpdateInstaller::takeInstalledMarker(state));
}

void SelfUpdaterTest::failedRelaunchStillReportsTheInstall()
{
    m_relaunchWorks = false;
    QVERIFY(readyToInstall());
    m_driver.readyReply(UpdateAnswer::Install);
    // The new program is in place but could not be started. The user is told so and the old
    // process stays, since quitting would leave nothing running.
    QCOMPARE(m_driver.events.last(), "installedAndRelaunched not relaunched");
    QCOMPARE(readProgram(), QString::fromLatin1(newProgram.left(20)));
    QCOMPARE(m_quits, 0);
    m_driver.acknowledge();
    QCOMPARE(m_driver.events.last(), "dismissInstallation");
}

void SelfUpdaterTest::unsavedWorkKeepsTheUpdateStaged()
{
    m_saves = false;
    QVERIFY(readyToInstall());
    m_driver.readyReply(UpdateAnswer::Install);
    // The save is asked for before any file is moved, so a refusal leaves the old program
    // untouched.
    QCOMPARE(m_driver.events.last(), QString("updaterError %1").arg(int(Kind::installFailed)));
    QVERIFY(m_driver.error->description.contains("Your work couldn’t be saved."));
    QCOMPARE(readProgram(), QString::fromLatin1(oldProgram.left(20)));
    QVERIFY(m_relaunched.isEmpty());
    m_driver.acknowledge();
    // Still verified and staged: the next offer restarts to update.
    QVERIFY(m_updater->stagedUpdate());
    m_saves = true;
    m_driver.events.clear();
    m_updater->checkForUpdates();
    QVERIFY(waitFor("updateFound"));
    // Offered as staged and ready, so the failed save costs the user no second download.
    QCOMPARE(m_driver.events.last(), "updateFound 1.2.0 user installing");
}

void SelfUpdaterTest::secondCheckFocusesTheOffer()
{
    QVERIFY(offered());
    const int requests = int(m_server->requests().size());
    // With an offer still open, a new check brings it to the front and asks the server nothing.
    m_updater->checkForUpdates();
    QCOMPARE(m_driver.events.last(), "focusUpdate");
    QCOMPARE(m_server->requests().size(), requests);
    // A reply given twice counts once.
    m_driver.reply(UpdateAnswer::Dismiss);
    m_driver.reply(UpdateAnswer::Install);
    QCOMPARE(m_driver.events.last(), "dismissInstallation");
    QVERIFY(!m_driver.saw("downloadStarted"));
}

void SelfUpdaterTest::releaseNotesFollowTheOffer()
{
    QJsonObject release = item("1.2.0", newProgram);
    // Without an inline description, the notes have to be fetched from the URL given instead.
    release.remove("description");
    release.insert("releaseNotesURL", m_server->url("/notes").toString());
    serve(release);
    m_server->setRoute("/notes", Response::ok("<p>Notes</p>", "text/html"));
    QVERIFY(m_updater->start(nullptr));
    m_updater->checkForUpdates();
    QVERIFY(waitFor("releaseNotesLoaded"));
    QCOMPARE(m_driver.notes, QByteArray("<p>Notes</p>"));

    // Ends the session, or the next check would only focus this offer and not load the notes
    // again.
    m_driver.reply(UpdateAnswer::Dismiss);
    m_server->setRoute("/notes", Response::withStatus(404));
    m_driver.events.clear();
    m_updater->checkForUpdates();
    QVERIFY(waitFor("releaseNotesFailed"));
    // Notes that cannot be loaded have an error kind of their own, delivered apart from the errors
    // that end an update.
    QCOMPARE(m_driver.error->kind, Kind::notesFailed);
}

// Timers and sockets need an event loop but no display, so the tests run with a plain
// QCoreApplication.
QTEST_GUILESS_MAIN(SelfUpdaterTest)
#include "tst_selfupdater.moc"
