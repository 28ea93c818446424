#include "platform/networkwatcher.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QNetworkInformation>

namespace rl {

namespace {

const QString service = QStringLiteral("org.freedesktop.NetworkManager");
const QString path = QStringLiteral("/org/freedesktop/NetworkManager");

std::optional<bool> onlineFromReachability(QNetworkInformation::Reachability reachability) {
    switch (reachability) {
    case QNetworkInformation::Reachability::Online:
        return true;
    case QNetworkInformation::Reachability::Unknown:
        return std::nullopt;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
        return false;
    }
    return std::nullopt;
}

} // namespace

NetworkWatcher::NetworkWatcher(QDBusConnection system, Source preferred, QObject* parent)
    : QObject(parent), m_system(std::move(system)) {
    if (preferred == Source::Qt && useQt())
        return;
    useNetworkManager();
}

std::optional<bool> NetworkWatcher::onlineFromState(uint state) {
    constexpr uint connectedGlobal = 70;
    constexpr uint unknown = 0;
    if (state == unknown)
        return std::nullopt;
    return state >= connectedGlobal;
}

bool NetworkWatcher::useQt() {
    // The instance is the application's; loading again once it exists is harmless.
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    QNetworkInformation* information = QNetworkInformation::instance();
    if (!information || !information->supports(QNetworkInformation::Feature::Reachability))
        return false;
    m_source = Source::Qt;
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                setOnline(onlineFromReachability(reachability));
            });
    setOnline(onlineFromReachability(information->reachability()));
    return true;
}

void NetworkWatcher::useNetworkManager() {
    m_source = Source::NetworkManager;
    if (!m_system.isConnected())
        return;
    // Bound to the service's name: only NetworkManager speaks for NetworkManager.
    m_system.connect(service, path, service, QStringLiteral("StateChanged"), this,
                     SLOT(onStateChanged(uint)));
    auto* services = new QDBusServiceWatcher(service, m_system,
                                             QDBusServiceWatcher::WatchForRegistration |
                                                 QDBusServiceWatcher::WatchForUnregistration,
                                             this);
    connect(services, &QDBusServiceWatcher::serviceRegistered, this, &NetworkWatcher::readState);
    connect(services, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { setOnline(std::nullopt); });
    readState();
}

void NetworkWatcher::readState() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << service << QStringLiteral("State");
    auto* pending = new QDBusPendingCallWatcher(m_system.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                if (!reply.isError())
                    setOnline(onlineFromState(reply.value().variant().toUInt()));
            });
}

void NetworkWatcher::onStateChanged(uint state) {
    setOnline(onlineFromState(state));
}

void NetworkWatcher::setOnline(std::optional<bool> online) {
    // Qt reads NetworkManager's "asleep" and "connecting" as unknown: once online, anything
    // but online is offline until the network is back.
    if (!online && m_online == true)
        online = false;
    if (online == m_online)
        return;
    m_online = online;
    if (!online)
        return;
    if (!*online) {
        m_wasOffline = true;
        Q_EMIT onlineChanged(false);
        return;
    }
    Q_EMIT onlineChanged(true);
    // The first reading after start is not a return; being offline (perhaps with unknown
    // readings between) and then online is.
    if (std::exchange(m_wasOffline, false))
        Q_EMIT networkReturned();
}

} // namespace rl
