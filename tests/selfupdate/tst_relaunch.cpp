#include "selfupdate/Relaunch.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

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
    QTest::newRow("given") << QStringList{"Quillmarsh", Relaunch::argument(4242)} << std::optional<qint64>(4242);
    QTest::newRow("not given") << QStringList{"Quillmarsh"} << std::optional<qint64>();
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
    old.start("sleep", {"0.3"});
    QVERIFY(old.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // The process is reaped by QProcess from the event loop; until then it
    // is a zombie, which counts as ended.
    QVERIFY(Relaunch::waitForEnd(old.processId(), std::chrono::seconds(5)));
    QVERIFY(waited.elapsed() >= 250);
    QVERIFY(old.waitForFinished());
}

void RelaunchTest::givesUpAfterTheLimit()
{
    QProcess running;
    running.start("sleep", {"5"});
    QVERIFY(running.waitForStarted());
    QVERIFY(!Relaunch::waitForEnd(running.processId(), std::chrono::milliseconds(100)));
    running.kill();
    running.waitForFinished();
}

QTEST_GUILESS_MAIN(RelaunchTest)
#include "tst_relaunch.moc"
