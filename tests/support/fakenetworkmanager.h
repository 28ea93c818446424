#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

namespace rl::test {

// NetworkManager on the private system bus (x-session.sh --system-bus), as far as programs
// read it for whether the internet can be reached: its State and Connectivity properties, the
// StateChanged signal and PropertiesChanged. Starts connected.
class FakeNetworkManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(uint State MEMBER m_state)
    Q_PROPERTY(uint Connectivity MEMBER m_connectivity)
    Q_PROPERTY(uint Metered MEMBER m_metered)
    Q_PROPERTY(bool NetworkingEnabled MEMBER m_enabled)

public:
    static constexpr uint disconnected = 20;    // NM_STATE_DISCONNECTED
    static constexpr uint connectedGlobal = 70; // NM_STATE_CONNECTED_GLOBAL

    FakeNetworkManager()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SystemBus,
                                              QStringLiteral("fake-networkmanager"))) {
        m_bus.registerObject(QStringLiteral("/org/freedesktop/NetworkManager"), this,
                             QDBusConnection::ExportAllProperties |
                                 QDBusConnection::ExportAllSignals);
        m_registered = m_bus.registerService(QStringLiteral("org.freedesktop.NetworkManager"));
    }
    ~FakeNetworkManager() override {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.NetworkManager"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-networkmanager"));
    }
    bool registered() const { return m_registered; }

    // The connection drops (false) or is back with the internet reachable.
    void setOnline(bool online) {
        m_state = online ? connectedGlobal : disconnected;
        m_connectivity = online ? 4 : 1; // NM_CONNECTIVITY_FULL, NM_CONNECTIVITY_NONE
        Q_EMIT StateChanged(m_state);
        QDBusMessage changed = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/NetworkManager"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
        changed << QStringLiteral("org.freedesktop.NetworkManager")
                << QVariantMap{{QStringLiteral("State"), m_state},
                               {QStringLiteral("Connectivity"), m_connectivity}}
                << QStringList();
        m_bus.send(changed);
    }

Q_SIGNALS:
    void StateChanged(uint state);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
    uint m_state = connectedGlobal;
    uint m_connectivity = 4;
    uint m_metered = 0;
    bool m_enabled = true;
};

} // namespace rl::test
