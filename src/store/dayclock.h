#pragma once

#include "model/datecontext.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace rl {

// The calendar the views write in: today's local date and the zone. Announces a new day at
// local midnight, without waiting for a poll, and a change of zone at once. Its timer runs on
// the monotonic clock, which neither a step of the wall clock nor a suspend moves as the wall
// clock moves: `recheck` after either aims it again.
class DayClock : public QObject {
    Q_OBJECT

public:
    using ZoneSource = std::function<QTimeZone()>;

    DayClock(Clock clock, ZoneSource zone, QObject* parent = nullptr);

    QDate today() const { return m_today; }
    QTimeZone timeZone() const { return m_zone; }
    // Now, in the zone last read, with the system locale.
    DateContext context() const { return {m_clock(), m_zone, QLocale::system()}; }
    // How long the timer waits for the next day (for tests: nothing runs at an exact moment).
    std::chrono::milliseconds untilNextDay() const;

    // The application's: the system clock and zone, rechecked whenever the zone or the wall
    // clock is changed; none without an application or from another thread.
    static DayClock* shared();

public Q_SLOTS:
    // Reads the clock and the zone again; announces what changed and aims the timer anew.
    void recheck();

Q_SIGNALS:
    // The local date or the zone changed: every date and time shown may read differently.
    void calendarChanged();

private:
    void aim();

    Clock m_clock;
    ZoneSource m_zoneSource;
    QDate m_today;
    QTimeZone m_zone;
    QTimer m_timer;
};

} // namespace rl
