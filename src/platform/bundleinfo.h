#pragma once

#include <QVariant>

namespace rl::BundleInfo {

// A value of the executable's own information, a small JSON document compiled into it
// (":/rallyline/bundle.json"): "CFBundleIdentifier", and "RLDemoMode" in the demo build.
QVariant value(const QString& key);

// What the program calls itself to the user ("Rallyline", or "Rallyline Demo" in the demo build,
// so that both can run side by side and be told apart), and the id it registers under.
QString displayName();
QString appID();
// The launcher's desktop-file id, which desktops also take as the app's id (the shortcut
// portal, notifications, a Wayland window's app_id). GNOME accepts only reverse-DNS ids.
QString desktopID();

} // namespace rl::BundleInfo
