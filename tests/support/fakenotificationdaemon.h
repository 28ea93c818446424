#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace rl::test {

// A desktop's notification daemon that can be stopped and started again: each instance owns
// org.freedesktop.Notifications on a connection of its own, and numbers its notifications
// from `firstID` (a restarted daemon may start over, or go on where it was).
class FakeNotificationDaemon : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        uint id;
        QString summary;
        QString body;
        QStringList actions;
    };

    explicit FakeNotificationDaemon(uint firstID, const QString& connection)
        : m_nextID(firstID), m_name(connection),
          m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection)) {
        m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        m_registered = m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    ~FakeNotificationDaemon() override {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(m_name);
    }

    bool registered() const { return m_registered; }
    QList<Shown> shown;

    // The user clicks an action (or the notification itself: "default").
    void invoke(uint id, const QString& action) { Q_EMIT ActionInvoked(id, action); }

public Q_SLOTS:
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    uint Notify(const QString&, uint replacesID, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap&, int) {
        const uint id = replacesID ? replacesID : m_nextID++;
        shown.append({id, summary, body, actions});
        return id;
    }
    void CloseNotification(uint) {}
    QString GetServerInformation(QString& vendor, QString& version, QString& protocolVersion) {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        protocolVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);

private:
    uint m_nextID;
    QString m_name;
    QDBusConnection m_bus;
    bool m_registered = false;
};

} // namespace rl::test
