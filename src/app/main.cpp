#include "cli/headless.h"
#include "demo/demofeed.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const char* usage = R"(Usage: rallyline [--print | --watch] [--json]

Follows ATP and WTA matches from ESPN's scoreboard.

  --print    fetch once, print every match, exit (exit code 1 when nothing could be fetched)
  --watch    keep polling; print the tray label after every update and every alert
  --json     machine-readable output: one document (--print) or one object per line (--watch)

Settings: RALLYLINE_ESPN_BASE and RALLYLINE_LIVE_TENNIS_BASE replace the service addresses.
)";

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool demo = rl::Demo::isEnabled();
    QCoreApplication::setOrganizationName(QStringLiteral("Rallyline"));
    QCoreApplication::setApplicationName(demo ? QStringLiteral("Rallyline Demo")
                                              : QStringLiteral("Rallyline"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RALLYLINE_VERSION));

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << usage;
        return 0;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        QTextStream(stdout) << "Rallyline " << RALLYLINE_VERSION << '\n';
        return 0;
    }
    // The tray app comes later; until then the watcher is what runs by default.
    auto options = rl::parseHeadlessOptions(arguments).value_or(rl::HeadlessOptions{
        rl::HeadlessOptions::Mode::Watch, arguments.contains(QStringLiteral("--json")), false});
    options.demo = demo;
    return rl::runHeadless(options);
}
