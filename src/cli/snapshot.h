#pragma once

#include <QString>

namespace rl {

// `--snapshot DIR`: renders what the desktop would show, from the first data, to PNG files
// (no display needed), then returns the exit code: the tray icon (tray-22.png, tray-24.png,
// tray-48.png), the full label (label.png, label-dark.png), the popover with each tab
// (popover-live.png, popover-upcoming.png, popover-past.png, each also -dark.png) and the
// settings window (settings.png, settings-dark.png).
int runSnapshot(const QString& directory, bool demo);

} // namespace rl
