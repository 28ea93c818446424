#include "menubar/wakepolicy.h"

#include "menubar/pulse.h"
#include "platform/networkwatcher.h"
#include "platform/screenwatcher.h"
#include "store/dayclock.h"
#include "store/scorestore.h"

namespace rl {

WakePolicy::WakePolicy(ScreenWatcher& watcher, ScoreStore& store, PulseVisibility& trayVisibility,
                       QObject* parent)
    : QObject(parent), m_watcher(watcher), m_store(&store), m_trayVisibility(trayVisibility) {
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &WakePolicy::refreshNow);
    connect(&watcher, &ScreenWatcher::displaySleepChanged, this, &WakePolicy::apply);
    connect(&watcher, &ScreenWatcher::screenLockChanged, this, &WakePolicy::apply);
}

void WakePolicy::setNetwork(NetworkWatcher* network) {
    if (m_network)
        disconnect(m_network, nullptr, this, nullptr);
    m_network = network;
    if (!network)
        return;
    connect(network, &NetworkWatcher::networkReturned, this, &WakePolicy::comeBack);
    connect(network, &NetworkWatcher::onlineChanged, this, [this](bool online) {
        if (!online)
            m_refresh.stop(); // it would only fail; the network's return brings it back
    });
}

void WakePolicy::setDayClock(DayClock* day) {
    m_day = day;
}

void WakePolicy::apply() {
    const bool active = !m_watcher.isDisplayAsleep() && !m_watcher.isScreenLocked();
    m_trayVisibility.setVisible(active);
    if (!m_store || m_store->isScreenActive() == active)
        return;
    m_store->setScreenActive(active);
    if (active)
        comeBack();
}

void WakePolicy::comeBack() {
    if (m_day)
        m_day->recheck();
    if (!m_store || !m_store->isScreenActive())
        return; // the unlock refreshes
    if (m_network && m_network->isOnline() == false)
        return; // the network's return refreshes
    m_refresh.start();
}

// Held weakly: a store gone before the timer runs is simply not refreshed, and the refresh
// itself lets go of the store if it goes meanwhile.
void WakePolicy::refreshNow() {
    if (m_store)
        m_store->refresh();
}

} // namespace rl
