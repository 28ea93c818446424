#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

class QSocketNotifier;

namespace rl {

// Tells when the wall clock is set (by hand, by NTP after a long sleep, by the user's clock
// settings). Qt's timers run on the monotonic clock, which such a step does not move, so a
// timer aimed at a time of day has to be aimed again. Linux tells at no cost (a real-time
// timerfd that the kernel cancels on every step); elsewhere nothing is reported.
class ClockWatcher : public QObject {
    Q_OBJECT

public:
    // The expiry the timer waits for, in seconds since the epoch: one that never comes in
    // practice, so that only a step of the clock wakes us.
    using Expiry = std::function<std::int64_t()>;
    explicit ClockWatcher(QObject* parent = nullptr);
    ClockWatcher(Expiry expiry, QObject* parent);
    ~ClockWatcher() override;

    bool isWatching() const { return m_fd >= 0; }

Q_SIGNALS:
    void clockSet();

private:
    void arm();
    void onReadable();

    Expiry m_expiry;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

// Ten years from `now`, but no later than `latest` (the largest time_t: 2038 where it has 32
// bits, where half its range would lie in the past).
std::int64_t farExpiry(std::int64_t now, std::int64_t latest);

} // namespace rl
