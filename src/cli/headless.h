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
    bool operator==(const HeadlessOptions&) const = default;
};

// What the command line asks for. Each option at most once, at most one of --toggle,
// --snapshot, --print, --watch and --bar, --json only with one of the last three.
struct CommandLine {
    enum class Action { TrayApp, Help, Version, Toggle, Snapshot, Headless, Misuse };
    Action action = Action::TrayApp;
    HeadlessOptions headless;  // for Headless
    QString snapshotDirectory; // for Snapshot
    QString error;             // for Misuse: what was wrong, one line
    bool operator==(const CommandLine&) const = default;
};

CommandLine parseCommandLine(const QStringList& arguments);

// Runs the mode on the current QCoreApplication; returns the process exit code.
int runHeadless(const HeadlessOptions& options);

} // namespace rl
