#include "store/sleeper.h"

#include <QTimer>

#include <QCoroTimer>

namespace rl {

QCoro::Task<> TimerSleeper::sleep(std::chrono::milliseconds delay, Cancellation& cancellation) {
    if (cancellation.isCancelled())
        co_return;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::CoarseTimer); // a few percent early or late saves wake-ups
    QObject::connect(&cancellation, &Cancellation::cancelled, &timer, [&timer] { timer.start(0); });
    timer.start(delay);
    // The timer's own awaitable: awaiting its private timeout signal through qCoro() binds a
    // reference to a null QPrivateSignal (undefined behaviour caught by UBSan).
    co_await timer;
}

} // namespace rl
