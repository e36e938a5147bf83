/*
 * Checks the dock badge's label on its own and the launcher count it sends out over D-Bus. A
 * private dbus-daemon runs for as long as the tests do, and its address goes into the environment
 * before a badge exists, so the badge's signals reach that bus and not the desktop's. The second
 * test listens there on a connection of its own, as a launcher would.
 */
#include "selfupdate/AppInfo.h"
#include "updatebanner/DockBadge.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

// Receives the launcher entry's updates on a private session bus.
class LauncherEntry : public QObject
{
    Q_OBJECT

public:
    QList<QVariantList> updates;

public slots:
    void update(const QDBusMessage& message) { updates << message.arguments(); }
};

class DockBadgeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void labelIsKeptAndEmptyTakesItDown();
    void launcherCountFollowsTheLabel();

private:
    QProcess m_bus;
    QString m_address;
};

void DockBadgeTest::initTestCase()
{
    // The daemon prints its address on standard output, where the test reads it, and stays in the
    // foreground so that m_bus can kill it at the end.
    m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY2(m_bus.waitForStarted(), "dbus-daemon is needed for this test");
    QVERIFY(m_bus.waitForReadyRead(5000));
    m_address = QString::fromLatin1(m_bus.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
    // Before the first use of the session bus, which reads it once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toLatin1());
    AppInfo info;
    info.identifier = "org.quillmarsh.Quillmarsh";
    AppInfo::setMain(info);
}

void DockBadgeTest::cleanupTestCase()
{
    m_bus.kill();
    m_bus.waitForFinished();
}

void DockBadgeTest::labelIsKeptAndEmptyTakesItDown()
{
    DockBadge badge;
    QSignalSpy changes(&badge, &DockBadge::labelChanged);
    badge.setLabel(QString("1"));
    // The same label again is no change, so the signal count stays at 1.
    badge.setLabel(QString("1"));
    QCOMPARE(badge.label(), QString("1"));
    QCOMPARE(changes.count(), 1);
    // An empty label counts as none: label() holds nothing afterwards, and that is the second
    // change.
    badge.setLabel(QString(""));
    QVERIFY(!badge.label());
    QCOMPARE(changes.count(), 2);
}

void DockBadgeTest::launcherCountFollowsTheLabel()
{
    QDBusConnection listener = QDBusConnection::connectToBus(m_address, "listener");
    QVERIFY(listener.isConnected());
    LauncherEntry entry;
    // The empty service name accepts the signal from any sender, since the badge's connection has
    // no name known here.
    QVERIFY(listener.connect(QString(), "/", "com.canonical.Unity.LauncherEntry", "Update", &entry,
                             SLOT(update(QDBusMessage))));

    DockBadge badge;
    badge.setLabel(QString("1"));
    QTRY_COMPARE(entry.updates.size(), 1);
    QCOMPARE(entry.updates[0].value(0).toString(), "application://org.quillmarsh.Quillmarsh.desktop");
    // A map nested in a D-Bus message arrives as a QDBusArgument and has to be cast before its
    // values can be read.
    QVariantMap properties = qdbus_cast<QVariantMap>(entry.updates[0].value(1));
    QCOMPARE(properties.value("count").toLongLong(), 1);
    QCOMPARE(properties.value("count-visible").toBool(), true);

    badge.setLabel(std::nullopt);
    QTRY_COMPARE(entry.updates.size(), 2);
    properties = qdbus_cast<QVariantMap>(entry.updates[1].value(1));
    QCOMPARE(properties.value("count-visible").toBool(), false);
    QDBusConnection::disconnectFromBus("listener");
}

QTEST_GUILESS_MAIN(DockBadgeTest)
#include "tst_dockbadge.moc"
