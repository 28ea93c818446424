#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace rl {

class DayClock;
class NetworkWatcher;
class PulseVisibility;
class ScoreStore;
class ScreenWatcher;

// While the display sleeps or the screen is locked, nobody sees the tray and paid point-level
// calls are wasted: the tray's pulses freeze and the store is told the screen is inactive.
// Coming back (the screen in use again after a lock or a suspend, the network back) refreshes
// the store once, so the data is fresh the moment the user looks: returns that arrive together
// make one refresh, a return while the network is known to be down waits for the network, and
// the network coming back behind a locked screen waits for the unlock.
class WakePolicy : public QObject {
    Q_OBJECT

public:
    WakePolicy(ScreenWatcher& watcher, ScoreStore& store, PulseVisibility& trayVisibility,
               QObject* parent = nullptr);

    void setNetwork(NetworkWatcher* network);
    // Aimed again on every return: a suspend stops the monotonic clock its timer runs on.
    void setDayClock(DayClock* day);

private:
    void apply();
    void comeBack();
    void refreshNow();

    ScreenWatcher& m_watcher;
    QPointer<ScoreStore> m_store;
    PulseVisibility& m_trayVisibility;
    QPointer<NetworkWatcher> m_network;
    QPointer<DayClock> m_day;
    QTimer m_refresh; // gathers the returns of one turn of the event loop into one refresh
};

} // namespace rl
