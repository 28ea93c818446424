#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QVariantMap>

namespace rl::test {

// Owns org.freedesktop.Notifications on its own connection to the session bus, so that the
// code under test talks to it as to any desktop's notification server. A daemon restarted
// mid-test is a new instance on a connection of another name, numbering from `firstId` (it may
// start over, or go on where the last one was).
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        uint id;
        uint replaces;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    explicit FakeNotificationServer(QStringList capabilities = {QStringLiteral("actions"),
                                                                QStringLiteral("body")},
                                    uint firstId = 2,
                                    QString connection = QStringLiteral("fake-notifications"))
        : m_capabilities(std::move(capabilities)), m_connection(std::move(connection)),
          m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connection)),
          m_nextId(firstId) {
        m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        m_registered = m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    ~FakeNotificationServer() override {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(m_connection);
    }

    bool registered() const { return m_registered; }
    QList<Shown> shown;

    void click(uint id, const QString& action) { Q_EMIT ActionInvoked(id, action); }
    void close(uint id) { Q_EMIT NotificationClosed(id, 2); } // dismissed by the user

public Q_SLOTS:
    QStringList GetCapabilities() { return m_capabilities; }
    uint Notify(const QString&, uint replacesId, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
        const uint id = replacesId ? replacesId : m_nextId++;
        shown.append({id, replacesId, summary, body, actions, hints});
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
    QStringList m_capabilities;
    QString m_connection;
    QDBusConnection m_bus;
    bool m_registered = false;
    uint m_nextId; // as real servers, ids do not start at 1 by default
};

} // namespace rl::test
