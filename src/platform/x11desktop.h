#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QtGui/qwindowdefs.h>

#include <functional>
#include <optional>

namespace rl {

// What the X11 desktop offers, asked of the X server through the app's own connection; false
// without an X11 connection.
namespace X11Desktop {

// A compositing manager owns _NET_WM_CM_S<n>: only then are translucent window corners drawn
// as such rather than in black.
bool hasCompositor();

// Keeps an unmapped window out of the taskbar, the pager and the window switcher (EWMH's skip
// states and KWin's own): window managers such as KWin list Qt's tool windows otherwise. Set
// before every show, as the window manager drops the states when a window is hidden.
void keepOutOfTaskLists(WId window);

// Takes the pointer for `window` as a menu does: presses anywhere still reach it (the empty
// desktop and panels included, which take no focus from it), and presses on its own window
// work as usual. False while it cannot be had yet (not mapped, another client's grab).
bool grabPointer(WId window);
void ungrabPointer();

} // namespace X11Desktop

// The Qt platform plugin the tray app should ask for, or none to leave Qt's choice. In a
// Wayland session with Xwayland, X11 gives the popover exact placement next to the tray and
// keeps it out of task lists, which plain Wayland leaves to each compositor; where the
// compositor offers layer shell (`offersLayerShell`, asked only when the answer matters: sway,
// Hyprland, KWin) native Wayland does as well, and X11 stays the fallback for a Qt without its
// Wayland plugin. A user's QT_QPA_PLATFORM, or RALLYLINE_WAYLAND=1, keeps Qt's choice;
// RALLYLINE_WAYLAND=0 keeps X11.
std::optional<QByteArray> trayAppPlatform(const QProcessEnvironment& environment,
                                          const std::function<bool()>& offersLayerShell = {});

// Before Qt starts: no GL integration (EGL natively on Wayland, GLX or EGL on X11), so that
// nothing loads the GL stack (about 70 MB resident; Plasma's platform theme asks whether GL
// works) for a popover that software draws. Not where the user chose a Qt Quick backend or an
// integration. Qt's and the theme's notes about the missing integration are dropped from
// standard error.
void keepGLAway(const QProcessEnvironment& atLaunch);
// Whether a log line is one of those notes.
bool isGLAwayNote(const char* category, const QString& message);

// Once Qt has started: programs the app starts later (xdg-open and the calendar it opens) get
// the session's own platform, not the app's choice, and no launch token, which was this
// launch's alone and would let them take focus or start under Xwayland.
void restoreChildEnvironment(const QProcessEnvironment& atLaunch);

} // namespace rl
