#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>

#include "platform/layershell.h"

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickView;
class QScreen;

namespace rl {

class PulseVisibility;

// Where the popover goes beside `anchor`, the tray item's rectangle (or a click point as a
// 1 x 1 rectangle): below it, above it when the panel is at the bottom of the screen, beside it
// for a panel at the left or right edge; always inside the screen's available area.
QPoint popoverPosition(const QRect& available, const QRect& screen, const QRect& anchor,
                       QSize size);
inline QPoint popoverPosition(const QRect& available, const QRect& screen, QPoint anchor,
                              QSize size) {
    return popoverPosition(available, screen, QRect(anchor, QSize(1, 1)), size);
}

// Where the tray is when nobody clicked it (hot key, --toggle, a notification): the panel is
// the strip of the screen outside its available area, and trays sit at its far end. None when
// the screen has no panel.
std::optional<QRect> panelAnchor(const QRect& available, const QRect& screen);

// What the popover may attach to when it opens.
struct AnchorFacts {
    std::optional<QRect> fromTray; // the tray's rectangle or click point, now or last time
    QPoint pointer;                // where Qt last saw the pointer
    QRect available;               // the available area and geometry of the pointer's screen
    QRect screen;
    bool pointerKnown = true; // false natively on Wayland, which tells a client neither the
                              // pointer nor the panels
};
// The tray's rectangle or click, else the far end of the pointer's screen's panel, else the top
// right corner where the pointer is unknown (where trays sit on a top bar, waybar's default),
// else the pointer.
QRect popoverAnchor(const AnchorFacts& facts);

// How the popover is put on screen.
enum class PopoverMode {
    X11,          // a frameless tool window placing itself beside the tray (X11, Xwayland)
    LayerShell,   // a layer surface the compositor hangs from the tray's corner of the screen
    PlainWayland, // a window the compositor places, its size pinned so that wlroots floats it
    Framed,       // no tray: an ordinary titled window, centred once
};
PopoverMode popoverMode(const QString& platformName, bool layerShell, bool framed);

// Whether the window manager centres a floating window again whenever it changes size (sway
// does, for Xwayland windows): there the popover keeps one height while open, so that a tab
// switch does not move the tabs under the pointer.
bool centresOnResize(const QProcessEnvironment& environment);

// The layer surface beside `anchor` (the tray item, a click point or the panel's end): hung
// from the screen corner nearest to it, 4 px from the panel's edge (`panelGap` more where the
// panel floats), centred on it across where the screen leaves room.
LayerPlacement layerPlacement(const QRect& screen, const QRect& anchor, QSize size,
                              int panelGap = 0);

// How far a panel is drawn from the edge of the area it reserves. Plasma 6's panels float by
// default, 8 px inside their reserved strip (which stays the panel's thickness, so that windows
// touching it make it dock). `plasmaShellConfig` is the text of plasmashellrc, which records
// each panel's choice once it was made.
int floatingPanelGap(const QProcessEnvironment& environment, const QString& plasmaShellConfig);
// `available` less `gap` on each side where a panel reserves room.
QRect awayFromPanels(const QRect& available, const QRect& screen, int gap);

// The tallest the popover may be on a screen, panels and margins left clear. A layer surface
// learns nothing of the panels, so room is kept for one of ordinary height.
int popoverRoom(PopoverMode mode, const QRect& available, const QRect& screen, int panelGap);

// The popover: a frameless Qt Quick window without a taskbar entry, on top of other windows,
// closed by a click elsewhere (focus loss) or Escape. Its QML is built on first open and kept.
// On a desktop without a tray it is `framed` instead: an ordinary titled window, the app's only
// face. The QML reads this object as `popoverHost`.
class PopoverWindow : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool composited READ composited NOTIFY compositedChanged)
    Q_PROPERTY(bool framed READ framed NOTIFY framedChanged)
    Q_PROPERTY(bool steadyHeight READ steadyHeight NOTIFY steadyHeightChanged)
    // The tallest the match list may be for the popover to fit its screen; 0 before it is known.
    Q_PROPERTY(double listRoom READ listRoom NOTIFY listRoomChanged)

public:
    // `setup` gives the freshly built engine its context (the store, the controller...).
    PopoverWindow(PulseVisibility& visibility, std::function<void(QQmlEngine&)> setup,
                  QObject* parent = nullptr);
    ~PopoverWindow() override;

    bool isShown() const;
    // `anchor`: the tray item's rectangle or click point. Without one the popover opens at the
    // last point the tray gave, else at the panel's edge, else at the pointer.
    void show(std::optional<QRect> anchor = std::nullopt);
    void close();
    // Closed within the last 300 ms: the tray click that took our focus away closed us, and
    // its Activate must not open us again.
    bool justClosed() const;
    QQuickView* view() const { return m_view.get(); }

    // Whether translucent corners and shadows can be drawn (a compositing manager runs).
    bool composited() const { return m_composited; }
    bool framed() const { return m_framed; }
    // Takes effect at the next show, which builds the window anew; an open window keeps its
    // frame until then.
    void setFramed(bool framed);
    // Open at the tallest the list may be, whatever the tab holds (see centresOnResize).
    bool steadyHeight() const { return m_steadyHeight; }
    double listRoom() const { return m_listRoom; }

Q_SIGNALS:
    void shown();
    void closed();
    void compositedChanged();
    void framedChanged();
    void steadyHeightChanged();
    void listRoomChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void place();
    void followSize();
    // Keeps the list short enough for the popover to fit between the screen's panels.
    void fitScreen();
    void followContent();
    void takePointer(int attempts);
    // A popover placing itself as an X11 window (also through Xwayland), not a test's offscreen
    // one.
    bool onX11() const;
    bool menuOpen() const;
    void setComposited(bool composited);

    PulseVisibility& m_visibility;
    std::function<void(QQmlEngine&)> m_setup;
    std::unique_ptr<QQuickView> m_view;
    QElapsedTimer m_sinceClose;
    std::optional<QRect> m_trayAnchor; // the last rectangle or point the tray gave
    std::optional<QRect> m_anchor;     // what the open popover is attached to
    bool m_composited = true;
    bool m_framed = false;
    bool m_centred = false; // a framed window is centred once, when first shown
    bool m_steadyHeight = false;
    double m_listRoom = 0;
    std::optional<QPoint> m_askedPosition; // where place() last put it (X11)
    bool m_askAgain = false;               // once per open, if the window manager put it elsewhere
    int m_panelGap = 0;     // read at each open: a panel may float or stop floating meanwhile
    QPoint m_pointerAtShow; // where Qt thought the pointer was when the popover opened
    bool m_pointerMoved = true;
    bool m_pointerGrabbed = false;
    std::optional<PopoverMode> m_mode; // the mode the window was made for
};

} // namespace rl
