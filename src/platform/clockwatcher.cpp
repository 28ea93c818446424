#include "platform/clockwatcher.h"

#include <QSocketNotifier>

#include <limits>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace rl {

ClockWatcher::ClockWatcher(QObject* parent) : QObject(parent) {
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
    never.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;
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
    // ECANCELED: the clock was set. The timer stays cancelled until it is set again.
    arm();
    if (m_fd < 0 && m_notifier)
        m_notifier->setEnabled(false);
    Q_EMIT clockSet();
#endif
}

} // namespace rl
