#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

#include <optional>

namespace rl {

// What the X11 desktop offers, asked of the X server through the app's own connection; false
// without an X11 connection.
namespace X11Desktop {

// A compositing manager owns _NET_WM_CM_S<n>: only then are translucent window corners drawn
// as such rather than in black.
bool hasCompositor();

} // namespace X11Desktop

// The Qt platform plugin the tray app should ask for, or none to leave Qt's choice. In a
// Wayland session with Xwayland, X11 gives the popover exact placement next to the tray and
// keeps it out of task lists, which Wayland leaves to each compositor; a user's
// QT_QPA_PLATFORM, or RALLYLINE_WAYLAND=1, keeps native Wayland.
std::optional<QByteArray> trayAppPlatform(const QProcessEnvironment& environment);

} // namespace rl
