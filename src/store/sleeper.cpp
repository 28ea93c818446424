#include "store/sleeper.h"

#include <QTimer>

#include <QCoroSignal>

namespace rl {

QCoro::Task<> TimerSleeper::sleep(std::chrono::milliseconds delay, Cancellation& cancellation) {
    if (cancellation.isCancelled())
        co_return;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::CoarseTimer); // a few percent early or late saves wake-ups
    QObject::connect(&cancellation, &Cancellation::cancelled, &timer, [&timer] { timer.start(0); });
    timer.start(delay);
    co_await qCoro(&timer, &QTimer::timeout);
}

} // namespace rl
