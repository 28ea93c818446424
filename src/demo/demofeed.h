#pragma once

#include "demo/simulatedmatch.h"
#include "model/datecontext.h"

#include <QVariantMap>

#include <functional>

namespace rl {

namespace Demo {

// Whether this executable is the demo build (its bundle information says "RLDemoMode": true).
bool isEnabled();
// The rule on the bundle's value: only a real Boolean true switches the demo on.
bool isEnabled(const QVariant& flag);
// Preferences registered on top of the normal defaults in the demo build.
QVariantMap defaults();

} // namespace Demo

// Three simulated matches around four scheduled and three finished fixtures; rebuilt 30 s
// after the final ends so that the demo runs forever, with no network.
class DemoFeed {
public:
    // `random` answers a uniform number in [0, 1) per point.
    explicit DemoFeed(Clock clock = systemNow, std::function<double()> random = {});

    void reset();
    // Counts resets: the simulation starts over with the same matches.
    int generation() const { return m_generation; }
    // One point in every running simulated match, then the snapshot.
    QList<Match> advance();
    QList<Match> snapshot() const;

    static QList<Match> upcoming(const QDateTime& now);
    static QList<Match> past(const QDateTime& now);

    const QList<SimulatedMatch>& live() const { return m_live; }
    const std::optional<QDateTime>& restartAt() const { return m_restartAt; }

private:
    Clock m_clock;
    std::function<double()> m_random;
    QList<SimulatedMatch> m_live;
    QDateTime m_upcomingStart;
    // The upcoming and past matches count their hours from the last reset, to the minute: a
    // start time that followed the clock would read one minute here and the next there.
    QDateTime m_fixturesFrom;
    std::optional<QDateTime> m_restartAt;
    int m_generation = 0;
};

} // namespace rl
