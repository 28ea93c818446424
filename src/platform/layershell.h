#pragma once

#include <QMargins>

class QWindow;

namespace rl {

// Where a layer-shell surface sits: the screen corner it hangs from and its distance from the
// two edges of that corner (beyond the space panels reserve).
struct LayerPlacement {
    bool top = true;
    bool right = true;
    QMargins margins;
    bool operator==(const LayerPlacement&) const = default;
};

// The wlr layer-shell protocol (sway, Hyprland, KWin), through LayerShellQt where the app was
// built with it: a surface above windows, placed by the compositor at a screen corner, never
// in a task list. Without it every call does nothing.
namespace LayerShell {

// Built in, running natively on Wayland, and offered by the compositor.
bool available();
// Built in and offered by the compositor at WAYLAND_DISPLAY, asked on a connection of our own
// before Qt starts (to choose Qt's platform).
bool offeredBySession();
// Makes `window` a layer surface; before it is first shown.
void attach(QWindow& window);
void place(QWindow& window, const LayerPlacement& placement);

} // namespace LayerShell

} // namespace rl
