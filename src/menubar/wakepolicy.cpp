#include "menubar/screenpolicy.h"

#include "menubar/pulse.h"
#include "platform/screenwatcher.h"
#include "store/scorestore.h"

#include <QMetaObject>

namespace rl {

ScreenPolicy::ScreenPolicy(ScreenWatcher& watcher, ScoreStore& store,
                           PulseVisibility& trayVisibility, QObject* parent)
    : QObject(parent), m_watcher(watcher), m_store(store), m_trayVisibility(trayVisibility) {
    connect(&watcher, &ScreenWatcher::displaySleepChanged, this, &ScreenPolicy::apply);
    connect(&watcher, &ScreenWatcher::screenLockChanged, this, &ScreenPolicy::apply);
}

void ScreenPolicy::apply() {
    const bool active = !m_watcher.isDisplayAsleep() && !m_watcher.isScreenLocked();
    m_trayVisibility.setVisible(active);
    if (m_store.isScreenActive() == active)
        return;
    m_store.setScreenActive(active);
    if (!active)
        return;
    // Queued with the store as context: a store gone before it runs is simply not refreshed,
    // and the refresh itself lets go of the store if it goes meanwhile.
    QMetaObject::invokeMethod(
        &m_store, [store = &m_store] { store->refresh(); }, Qt::QueuedConnection);
}

} // namespace rl
