#pragma once

#include <QObject>

namespace rl {

class PulseVisibility;
class ScoreStore;
class ScreenWatcher;

// While the display sleeps or the screen is locked, nobody sees the tray and paid point-level
// calls are wasted: the tray's pulses freeze and the store is told the screen is inactive.
// Coming back refreshes the store once, so the data is fresh the moment the user looks.
class ScreenPolicy : public QObject {
    Q_OBJECT

public:
    ScreenPolicy(ScreenWatcher& watcher, ScoreStore& store, PulseVisibility& trayVisibility,
                 QObject* parent = nullptr);

private:
    void apply();

    ScreenWatcher& m_watcher;
    ScoreStore& m_store;
    PulseVisibility& m_trayVisibility;
};

} // namespace rl
