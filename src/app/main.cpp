#include "cli/headless.h"
#include "cli/snapshot.h"
#include "demo/demofeed.h"
#include "menubar/appdelegate.h"
#include "platform/bundleinfo.h"
#include "platform/layershell.h"
#include "platform/singleinstance.h"
#include "platform/translations.h"
#include "platform/x11desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QIcon>
#include <QQuickWindow>
#include <QTextStream>

namespace {

const char* const usage =
    QT_TRANSLATE_NOOP("CommandLine", R"(Usage: rallyline [--print | --watch | --bar] [--json]
       rallyline --toggle
       rallyline --snapshot DIR

Follows ATP and WTA matches from ESPN's scoreboard in the system tray.

  (no option)     the tray app; a second launch opens or closes the running one's popover
  --toggle        open or close the running app's popover (for a desktop keyboard shortcut)
  --print         fetch once, print every match, exit (exit code 1 when nothing could be fetched)
  --watch         keep polling; print the tray label after every update and every alert
  --bar           keep polling; print the tray label's text whenever it changes (polybar,
                  i3blocks); with --json one waybar object per line
  --json          machine-readable output: one document (--print) or one object per line
  --snapshot DIR  render the tray icon and label to PNG files in DIR, then exit

An unknown or misused option prints this text to standard error and exits with 2.

Settings: RALLYLINE_ESPN_BASE and RALLYLINE_LIVE_TENNIS_BASE replace the service addresses.
)");

// The desktop's language, for C++ texts at once and, once the application exists, for QML's.
void speak() {
    rl::Translations::install(rl::Translations::languageFor(QLocale::system()));
}

void name(bool demo) {
    QCoreApplication::setOrganizationName(QStringLiteral("Rallyline"));
    QCoreApplication::setApplicationName(demo ? QStringLiteral("Rallyline Demo")
                                              : QStringLiteral("Rallyline"));
    QCoreApplication::setApplicationVersion(QStringLiteral(RALLYLINE_VERSION));
    speak();
}

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv) {
    const bool demo = rl::Demo::isEnabled();
    speak();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const rl::CommandLine command = rl::parseCommandLine(arguments);
    using Action = rl::CommandLine::Action;
    switch (command.action) {
    case Action::Misuse:
        QTextStream(stderr) << "rallyline: " << command.error << "\n\n"
                            << rl::translate("CommandLine", usage);
        return 2;
    case Action::Help:
        QTextStream(stdout) << rl::translate("CommandLine", usage);
        return 0;
    case Action::Version:
        QTextStream(stdout) << "Rallyline " << RALLYLINE_VERSION << '\n';
        return 0;
    case Action::Toggle: {
        QCoreApplication app(argc, argv);
        name(demo);
        if (rl::SingleInstance::toggleRunning(QDBusConnection::sessionBus(),
                                              rl::SingleInstance::serviceName(demo)))
            return 0;
        QTextStream(stderr)
            << rl::translate("CommandLine", "%1 is not running.").arg(rl::BundleInfo::displayName())
            << '\n';
        return 1;
    }
    case Action::Snapshot: {
        // Pictures need no screen: render offscreen whatever the session has.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        QGuiApplication app(argc, argv);
        name(demo);
        return rl::runSnapshot(command.snapshotDirectory, demo);
    }
    case Action::Headless: {
        QCoreApplication app(argc, argv);
        name(demo);
        rl::HeadlessOptions options = command.headless;
        options.demo = demo;
        return rl::runHeadless(options);
    }
    case Action::TrayApp:
        break;
    }
    if (!hasDisplay()) {
        QCoreApplication app(argc, argv);
        name(demo);
        QTextStream(stderr) << rl::translate(
                                   "CommandLine",
                                   "No display: following the matches in the terminal instead.")
                            << '\n';
        return rl::runHeadless({rl::HeadlessOptions::Mode::Watch, false, demo});
    }
    const QProcessEnvironment launch = QProcessEnvironment::systemEnvironment();
    if (const auto platform = rl::trayAppPlatform(launch, rl::LayerShell::offeredBySession))
        qputenv("QT_QPA_PLATFORM", *platform);
    rl::keepGLAway(launch);
    QApplication app(argc, argv);
    rl::restoreChildEnvironment(launch);
    // Natively on Wayland Qt Quick would load the GL stack (tens of megabytes resident) for a
    // popover that software draws as well.
    if (QGuiApplication::platformName().startsWith(u"wayland"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    name(demo);
    app.setDesktopFileName(rl::BundleInfo::desktopID());
    // The popover's window on a desktop without a tray, and any dialog, show the app's icon.
    app.setWindowIcon(QIcon(QStringLiteral(":/Rallyline/icons/rallyline.svg")));
    return rl::runTrayApp(demo);
}
