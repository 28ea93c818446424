#pragma once

#include <QObject>

class QSocketNotifier;

namespace rl {

// Tells when the wall clock is set (by hand, by NTP after a long sleep, by the user's clock
// settings). Qt's timers run on the monotonic clock, which such a step does not move, so a
// timer aimed at a time of day has to be aimed again. Linux tells at no cost (a real-time
// timerfd that the kernel cancels on every step); elsewhere nothing is reported.
class ClockWatcher : public QObject {
    Q_OBJECT

public:
    explicit ClockWatcher(QObject* parent = nullptr);
    ~ClockWatcher() override;

    bool isWatching() const { return m_fd >= 0; }

Q_SIGNALS:
    void clockSet();

private:
    void arm();
    void onReadable();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace rl
