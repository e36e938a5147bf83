#include "Quillmarsh/app/SingleInstance.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// What the running instance takes from its socket: a later launch's request,
// and from anyone else no more than a request's worth.
class InstanceSocketTest : public QObject
{
    Q_OBJECT

private slots:
    void requestsAreBounded_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<int>("reopens");
        QTest::newRow("a request") << QByteArray("reopen\n") << false << 1;
        QTest::newRow("two in one go") << QByteArray("reopen\nreopen\n") << false << 2;
        QTest::newRow("an unknown line") << QByteArray("hello\n") << false << 0;
        QTest::newRow("a line as long as allowed") << QByteArray(255, 'x') + '\n' << false << 0;
        QTest::newRow("endless, without a line end") << QByteArray(1024 * 1024, 'x') << true << 0;
        QTest::newRow("a line longer than allowed") << QByteArray(256, 'x') + "\nreopen\n" << true << 0;
    }

    void requestsAreBounded()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, dropped);
        QFETCH(int, reopens);
        QTemporaryDir data, runtime;
        SingleInstance instance(data.path(), runtime.path());
        QVERIFY(instance.acquire());
        QSignalSpy reopened(&instance, &SingleInstance::reopenRequested);

        QLocalSocket client;
        client.connectToServer(instance.socketPath());
        QVERIFY(client.waitForConnected(3000));
        client.write(sent);
        if (dropped) {
            QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
            QCOMPARE(reopened.size(), 0);
        } else {
            // One request more, to know when the rest has been read; the
            // connection stays open for more.
            client.write("reopen\n");
            QTRY_COMPARE(reopened.size(), reopens + 1);
            QCOMPARE(client.state(), QLocalSocket::ConnectedState);
        }
    }
};

QTEST_MAIN(InstanceSocketTest)
#include "tst_instancesocket.moc"
