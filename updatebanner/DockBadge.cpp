/*
 * Keeps one optional label and, when it changes, broadcasts it on the session bus as a launcher
 * count, then emits labelChanged(). The signal is emitted even if nothing could be sent, because
 * mirror() returns quietly without an application identifier or a bus connection.
 */
#include "updatebanner/DockBadge.h"

#include "selfupdate/AppInfo.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

DockBadge& DockBadge::shared()
{
    static DockBadge* badge = new DockBadge(QCoreApplication::instance());
    return *badge;
}

DockBadge::DockBadge(QObject* parent)
    : QObject(parent)
{
}

void DockBadge::setLabel(const std::optional<QString>& label)
{
    // Empty and absent labels are made equal, so going from one to the other sends nothing.
    const std::optional<QString> next = label && !label->isEmpty() ? label : std::nullopt;
    if (next == m_label)
        return;
    // Stored first, since mirror() reads the member.
    m_label = next;
    mirror();
    emit labelChanged();
}

// The launcher entry's count, as docks and panels read it from the session
// bus; a label that is not a number shows no count.
void DockBadge::mirror() const
{
    const std::optional<QString>& identifier = AppInfo::main().identifier;
    if (!identifier || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bool numeric = false;
    // "12" gives count 12, visible; "new" gives 0, hidden. With no label numeric stays false,
    // which hides the earlier count.
    const qint64 count = m_label ? m_label->toLongLong(&numeric) : 0;
    QDBusMessage update = QDBusMessage::createSignal(QStringLiteral("/"), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    update << QStringLiteral("application://%1.desktop").arg(*identifier)
           << QVariantMap{{QStringLiteral("count"), count}, {QStringLiteral("count-visible"), numeric}};
    bus.send(update);
}
