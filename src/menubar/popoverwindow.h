#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

class QQmlEngine;
class QQuickView;
class QScreen;

namespace rl {

class PulseVisibility;

// Where the popover goes: under the click point, or above it when the panel is at the bottom
// of the screen, always inside the screen's available area.
QPoint popoverPosition(const QRect& available, const QRect& screen, QPoint anchor, QSize size);

// The popover: a frameless Qt Quick window without a taskbar entry, on top of other windows,
// closed by a click elsewhere (focus loss) or Escape. Its QML is built on first open and kept.
class PopoverWindow : public QObject {
    Q_OBJECT

public:
    // `setup` gives the freshly built engine its context (the store, the controller...).
    PopoverWindow(PulseVisibility& visibility, std::function<void(QQmlEngine&)> setup,
                  QObject* parent = nullptr);
    ~PopoverWindow() override;

    bool isShown() const;
    // `anchor`: the tray's click point; null for the cursor position.
    void show(QPoint anchor);
    void close();
    // Closed within the last 300 ms: the tray click that took our focus away closed us, and
    // its Activate must not open us again.
    bool justClosed() const;
    QQuickView* view() const { return m_view.get(); }

Q_SIGNALS:
    void shown();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void place(QPoint anchor);

    PulseVisibility& m_visibility;
    std::function<void(QQmlEngine&)> m_setup;
    std::unique_ptr<QQuickView> m_view;
    QElapsedTimer m_sinceClose;
};

} // namespace rl
