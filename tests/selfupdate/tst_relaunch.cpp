/*
 * Checks both ends of the relaunch hand-over: reading a process ID back from the command line, and
 * waiting for that process to end. The waiting tests use a real sleep process, killed midway in
 * one and outlasting the limit in the other.
 */
#include "selfupdate/Relaunch.h"
#include "testsupport/Napping.h"

#include <QProcess>
#include <QtTest>

#include <atomic>
#include <thread>

#include <unistd.h>

class RelaunchTest : public QObject
{
    Q_OBJECT

private slots:
    void arguments_data();
    void arguments();
    void waitsForTheOldProcessToEnd();
    void givesUpAfterTheLimit();
};

void RelaunchTest::arguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<std::optional<qint64>>("waited");
    // Written and read back by the same class, so 4242 must survive the round trip.
    QTest::newRow("given") << QStringList{"Quillmarsh", Relaunch::argument(4242)} << std::optional<qint64>(4242);
    QTest::newRow("not given") << QStringList{"Quillmarsh"} << std::optional<qint64>();
    // The leading 12 must not be taken for an ID.
    QTest::newRow("not a number") << QStringList{"--wait-for-pid=12a"} << std::optional<qint64>();
    QTest::newRow("init") << QStringList{"--wait-for-pid=1"} << std::optional<qint64>();
}

void RelaunchTest::arguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<qint64>, waited);
    QCOMPARE(Relaunch::waitedProcess(arguments), waited);
}

void RelaunchTest::waitsForTheOldProcessToEnd()
{
    QProcess old;
    old.start("sleep", {"60"});
    QVERIFY(old.waitForStarted());
    const qint64 oldID = old.processId();
    std::atomic<qint64> waiter = 0;
    std::atomic<bool> returned = false;
    std::atomic<bool> ended = false;
    // The wait blocks, so it gets its own thread while this one runs the event loop. returned is
    // set last: once it is true, ended holds the answer.
    std::jthread waiting([&] {
        waiter = ::gettid();
        ended = Relaunch::waitForEnd(oldID, std::chrono::seconds(10));
        returned = true;
    });
    // Caught napping between two looks at the old process: it waits.
    QTRY_VERIFY_WITH_TIMEOUT(waiter && isNapping(waiter), 10000);
    QVERIFY(!returned);
    // The process is reaped by QProcess from the event loop; until then it
    // is a zombie, which counts as ended.
    old.kill();
    QTRY_VERIFY_WITH_TIMEOUT(returned, 10000);
    QVERIFY(ended);
    QTRY_COMPARE(old.state(), QProcess::NotRunning);
}

void RelaunchTest::givesUpAfterTheLimit()
{
    QProcess running;
    running.start("sleep", {"5"});
    QVERIFY(running.waitForStarted());
    // The limit is 100 ms against a sleep of 5 s, so false means it ran out.
    QVERIFY(!Relaunch::waitForEnd(running.processId(), std::chrono::milliseconds(100)));
    running.kill();
    running.waitForFinished();
}

QTEST_GUILESS_MAIN(RelaunchTest)
#include "tst_relaunch.moc"
