#include "platform/clockwatcher.h"

#include <QSocketNotifier>

#include <ctime>

#include <limits>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace rl {

std::int64_t farExpiry(std::int64_t now, std::int64_t latest) {
    constexpr std::int64_t tenYears = 10 * 365 * 24 * 3600LL;
    return now > latest - tenYears ? latest : now + tenYears;
}

ClockWatcher::ClockWatcher(QObject* parent)
    : ClockWatcher(
          [] {
              return farExpiry(std::int64_t(std::time(nullptr)),
                               std::int64_t(std::numeric_limits<time_t>::max()));
          },
          parent) {}

ClockWatcher::ClockWatcher(Expiry expiry, QObject* parent)
    : QObject(parent), m_expiry(std::move(expiry)) {
#ifdef Q_OS_LINUX
    m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return;
    arm();
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ClockWatcher::onReadable);
#endif
}

ClockWatcher::~ClockWatcher() {
#ifdef Q_OS_LINUX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

// An absolute expiry that never comes: only a step of the clock makes the timer readable.
void ClockWatcher::arm() {
#ifdef Q_OS_LINUX
    itimerspec never{};
    never.it_value.tv_sec = time_t(m_expiry());
    if (::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) !=
        0) {
        ::close(m_fd);
        m_fd = -1;
    }
#endif
}

void ClockWatcher::onReadable() {
#ifdef Q_OS_LINUX
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(m_fd, &expirations, sizeof expirations);
    if (got < 0 && errno == EAGAIN)
        return;
    // ECANCELED: the clock was set, and the timer stays cancelled until it is set again. An
    // expiry that came (an expiry already past, as half of a 32-bit time_t's range is) is no
    // step of the clock: aimed again, further on, without a word.
    const bool stepped = got < 0 && errno == ECANCELED;
    arm();
    if (m_fd < 0 && m_notifier)
        m_notifier->setEnabled(false);
    if (stepped)
        Q_EMIT clockSet();
#endif
}

} // namespace rl
