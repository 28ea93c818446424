#pragma once

#include <QVariant>

namespace rl::BundleInfo {

// A value of the executable's own information, a small JSON document compiled into it
// (":/rallyline/bundle.json"): "CFBundleIdentifier", and "RLDemoMode" in the demo build.
QVariant value(const QString& key);

} // namespace rl::BundleInfo
