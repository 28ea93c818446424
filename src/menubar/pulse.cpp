#include "menubar/pulse.h"

#include <QDateTime>

#include <cmath>
#include <numbers>

namespace rl {

double Pulse::phase(double seconds, double period) {
    return (std::cos(2 * std::numbers::pi * seconds / period) + 1) * 0.5;
}

double Pulse::opacity(double phase, double minOpacity) {
    return minOpacity + (1 - minOpacity) * phase;
}

double Pulse::scale(double phase, double minScale) {
    return minScale + phase * (1 - minScale);
}

PulseClock::PulseClock(PulseVisibility* visibility, QObject* parent)
    : QObject(parent), m_visibility(visibility) {
    m_timer.setInterval(100);
    m_timer.setTimerType(Qt::PreciseTimer); // a coarse one may fire early: over ten a second
    connect(&m_timer, &QTimer::timeout, this, &PulseClock::advance);
    connect(visibility, &PulseVisibility::visibleChanged, this, &PulseClock::update);
    advance();
    update();
}

void PulseClock::setReduceMotion(bool reduce) {
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    update();
    Q_EMIT tick(); // views bound to the clock redraw at full opacity and size
}

void PulseClock::update() {
    const bool run = m_visibility->isVisible() && !m_reduceMotion;
    if (run == m_timer.isActive())
        return;
    if (run) {
        advance(); // back at the phase of the current time
        m_timer.start();
    } else {
        m_timer.stop();
    }
    Q_EMIT animatingChanged();
}

void PulseClock::advance() {
    m_seconds = double(QDateTime::currentMSecsSinceEpoch() % (3600LL * 1000 * 24)) / 1000.0;
    Q_EMIT tick();
}

} // namespace rl
