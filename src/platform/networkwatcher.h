#pragma once

#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace rl {

// Whether the computer can reach the internet, and the moment it can again. Qt's own reading
// (QNetworkInformation) where a backend loads; else NetworkManager's state on the system bus,
// also when NetworkManager starts later. Unknown while nothing says.
class NetworkWatcher : public QObject {
    Q_OBJECT

public:
    enum class Source { Qt, NetworkManager };
    Q_ENUM(Source)

    NetworkWatcher(QDBusConnection system, Source preferred = Source::Qt,
                   QObject* parent = nullptr);

    std::optional<bool> isOnline() const { return m_online; }
    Source source() const { return m_source; }

    // NetworkManager's NMState: 70 is "connected, global"; anything less cannot reach ESPN.
    static std::optional<bool> onlineFromState(uint state);

Q_SIGNALS:
    // Offline (or unknown after being offline) before, online now.
    void networkReturned();
    void onlineChanged(bool online);

private Q_SLOTS:
    void onStateChanged(uint state);

private:
    bool useQt();
    void useNetworkManager();
    void readState();
    void setOnline(std::optional<bool> online);

    QDBusConnection m_system;
    Source m_source = Source::NetworkManager;
    std::optional<bool> m_online;
    bool m_wasOffline = false; // since the last time it was online
};

} // namespace rl
