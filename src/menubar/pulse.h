#pragma once

#include <QObject>
#include <QTimer>

namespace rl {

// Whether a surface (the popover, the tray) can be seen; pulses under it run only then.
class PulseVisibility : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isVisible READ isVisible WRITE setVisible NOTIFY visibleChanged)

public:
    explicit PulseVisibility(bool visible, QObject* parent = nullptr)
        : QObject(parent), m_visible(visible) {}

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) {
        if (visible == m_visible)
            return;
        m_visible = visible;
        Q_EMIT visibleChanged(visible);
    }

Q_SIGNALS:
    void visibleChanged(bool visible);

private:
    bool m_visible;
};

namespace Pulse {

// Where a pulse of `period` seconds stands at `seconds` since a fixed epoch: 1 at full
// opacity and size, 0 at the low point. Every pulse with the same period moves in step.
double phase(double seconds, double period);
double opacity(double phase, double minOpacity);
double scale(double phase, double minScale);

struct Style {
    double period;
    double minOpacity;
    double minScale;
};
inline constexpr Style liveDot{1.8, 0.35, 1.0};
inline constexpr Style serveIndicator{1.6, 0.3, 0.75};

} // namespace Pulse

// The one clock behind every pulse of a surface: ticks at most ten times a second, and not at
// all while the surface is hidden or the desktop asks for reduced motion.
class PulseClock : public QObject {
    Q_OBJECT
    Q_PROPERTY(double seconds READ seconds NOTIFY tick)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)

public:
    PulseClock(PulseVisibility* visibility, QObject* parent = nullptr);

    double seconds() const { return m_seconds; }
    bool animating() const { return m_timer.isActive(); }
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    // For views: bind to `seconds` so that they redraw with each tick. Under reduced motion
    // every pulse stands at full opacity and size.
    Q_INVOKABLE double phaseAt(double seconds, double period) const {
        return m_reduceMotion ? 1.0 : Pulse::phase(seconds, period);
    }

Q_SIGNALS:
    void tick();
    void animatingChanged();

private:
    void update();
    void advance();

    PulseVisibility* m_visibility;
    QTimer m_timer;
    bool m_reduceMotion = false;
    double m_seconds = 0;
};

} // namespace rl
