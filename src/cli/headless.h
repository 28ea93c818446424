#pragma once

#include <QStringList>

#include <optional>

namespace rl {

// `--print`, `--watch` and `--bar`: the store without window or tray, for scripts and status
// bars.
struct HeadlessOptions {
    enum class Mode { Print, Watch, Bar };
    Mode mode = Mode::Print;
    bool json = false;
    bool demo = false; // simulated matches instead of the feeds
};

// Nothing when the arguments ask for none of the modes.
std::optional<HeadlessOptions> parseHeadlessOptions(const QStringList& arguments);

// Runs the mode on the current QCoreApplication; returns the process exit code.
int runHeadless(const HeadlessOptions& options);

} // namespace rl
