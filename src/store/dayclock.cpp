#include "store/dayclock.h"

#include "platform/clockwatcher.h"
#include "platform/systemtimezone.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace rl {

namespace {

// Fired a little after midnight: a timer a few milliseconds early would find the old day.
constexpr std::chrono::milliseconds margin{500};
// Far enough that a timer can hold it, near enough that a drift is caught within the day.
constexpr std::chrono::milliseconds longest = std::chrono::hours(6);

} // namespace

DayClock::DayClock(Clock clock, ZoneSource zone, QObject* parent)
    : QObject(parent), m_clock(std::move(clock)), m_zoneSource(std::move(zone)) {
    m_zone = m_zoneSource();
    m_today = m_clock().toTimeZone(m_zone).date();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DayClock::recheck);
    aim();
}

std::chrono::milliseconds DayClock::untilNextDay() const {
    const DateContext context{m_clock(), m_zone, {}};
    const qint64 left = context.now.msecsTo(context.nextDayStart());
    return std::clamp(std::chrono::milliseconds(left) + margin, margin, longest);
}

void DayClock::recheck() {
    const QTimeZone zone = m_zoneSource();
    const QDate today = m_clock().toTimeZone(zone).date();
    const bool changed = zone != m_zone || today != m_today;
    m_zone = zone;
    m_today = today;
    aim();
    if (changed)
        Q_EMIT calendarChanged();
}

void DayClock::aim() {
    m_timer.start(untilNextDay());
}

DayClock* DayClock::shared() {
    static QPointer<DayClock> instance;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || application->thread() != QThread::currentThread())
        return nullptr;
    if (!instance) {
        instance = new DayClock(systemNow, &SystemTimeZone::current, application);
        if (SystemTimeZone* zone = SystemTimeZone::shared())
            connect(zone, &SystemTimeZone::zoneChanged, instance, &DayClock::recheck);
        auto* watcher = new ClockWatcher(instance);
        connect(watcher, &ClockWatcher::clockSet, instance, &DayClock::recheck);
    }
    return instance;
}

} // namespace rl
