#include "cli/headless.h"

#include "platform/translations.h"

#include "alerts/notifier.h"
#include "cli/jsonoutput.h"
#include "cli/outputservice.h"
#include "cli/plainoutput.h"
#include "demo/demofeed.h"
#include "feeds/apikeystore.h"
#include "menubar/statuslabel.h"
#include "model/preferencekeys.h"
#include "platform/notificationcenter.h"
#include "platform/preferences.h"
#include "platform/secretstore.h"
#include "platform/singleinstance.h"
#include "store/scorestore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QHash>
#include <QJsonDocument>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rl {

CommandLine parseCommandLine(const QStringList& arguments) {
    using Action = CommandLine::Action;
    const auto only = [](Action action) {
        CommandLine line;
        line.action = action;
        return line;
    };
    const auto misuse = [&only](const QString& error) {
        CommandLine line = only(Action::Misuse);
        line.error = error;
        return line;
    };
    static const QStringList known{
        QStringLiteral("--help"),   QStringLiteral("-h"),         QStringLiteral("--version"),
        QStringLiteral("--toggle"), QStringLiteral("--snapshot"), QStringLiteral("--print"),
        QStringLiteral("--watch"),  QStringLiteral("--bar"),      QStringLiteral("--json")};
    // Qt's own options, which QGuiApplication and its platform plugin take from the command
    // line: a session manager restores the app with `-session ID` (and may add `-name`).
    // Qt accepts each with one dash or two; `true` where a value follows.
    static const QHash<QString, bool> qtOptions{
        {QStringLiteral("session"), true},       {QStringLiteral("name"), true},
        {QStringLiteral("display"), true},       {QStringLiteral("platform"), true},
        {QStringLiteral("platformtheme"), true}, {QStringLiteral("platformpluginpath"), true},
        {QStringLiteral("plugin"), true},        {QStringLiteral("style"), true},
        {QStringLiteral("stylesheet"), true},    {QStringLiteral("qwindowgeometry"), true},
        {QStringLiteral("geometry"), true},      {QStringLiteral("qwindowtitle"), true},
        {QStringLiteral("title"), true},         {QStringLiteral("qwindowicon"), true},
        {QStringLiteral("icon"), true},          {QStringLiteral("reverse"), false},
        {QStringLiteral("sync"), false},         {QStringLiteral("nograb"), false},
        {QStringLiteral("dograb"), false},       {QStringLiteral("widgetcount"), false},
        {QStringLiteral("testability"), false}};
    QStringList seen;
    QString directory;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(u'-')) {
            const QString bare = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
            if (const auto option = qtOptions.constFind(bare); option != qtOptions.cend()) {
                if (*option && ++i >= arguments.size())
                    return misuse(translate("CommandLine", "%1 needs a value").arg(argument));
                continue;
            }
        }
        if (!known.contains(argument))
            return misuse(translate("CommandLine", "unknown option %1").arg(argument));
        if (seen.contains(argument))
            return misuse(translate("CommandLine", "%1 given twice").arg(argument));
        seen << argument;
        if (argument == u"--snapshot") {
            // A directory named like an option is far more likely a forgotten DIR.
            if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(u'-'))
                return misuse(translate("CommandLine", "--snapshot needs a directory"));
            directory = arguments[++i];
        }
    }
    if (seen.contains(QStringLiteral("--help")) || seen.contains(QStringLiteral("-h")))
        return only(Action::Help);
    if (seen.contains(QStringLiteral("--version")))
        return only(Action::Version);

    QStringList modes;
    for (const QString& mode :
         {QStringLiteral("--toggle"), QStringLiteral("--snapshot"), QStringLiteral("--print"),
          QStringLiteral("--watch"), QStringLiteral("--bar")})
        if (seen.contains(mode))
            modes << mode;
    if (modes.size() > 1)
        return misuse(
            translate("CommandLine", "%1 and %2 do not go together")
                .arg(modes.mid(0, modes.size() - 1).join(QStringLiteral(", ")), modes.last()));
    const bool json = seen.contains(QStringLiteral("--json"));
    const QString mode = modes.value(0);
    using Mode = HeadlessOptions::Mode;
    if (mode == u"--print" || mode == u"--watch" || mode == u"--bar") {
        CommandLine line = only(Action::Headless);
        line.headless.mode = mode == u"--print"   ? Mode::Print
                             : mode == u"--watch" ? Mode::Watch
                                                  : Mode::Bar;
        line.headless.json = json;
        return line;
    }
    if (json)
        return misuse(translate("CommandLine", "--json goes with --print, --watch or --bar"));
    if (mode == u"--toggle")
        return only(Action::Toggle);
    if (mode == u"--snapshot") {
        CommandLine line = only(Action::Snapshot);
        line.snapshotDirectory = directory;
        return line;
    }
    return only(Action::TrayApp);
}

namespace {

// Once a write fails the reader is gone (a status bar that exited, `| head`): nothing more goes
// out and the mode ends. Readers such as waybar ignore SIGPIPE, and so do the children they
// start, so no signal ends us.
bool outputEnded = false;

void endOutput() {
    if (outputEnded)
        return;
    outputEnded = true;
    // Queued, so that a loop that has not started yet ends as soon as it does.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void writeLine(const QString& line) {
    if (outputEnded)
        return;
    const QByteArray bytes = line.toUtf8() + '\n';
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd out{STDOUT_FILENO, POLLOUT, 0};
            ::poll(&out, 1, -1);
            continue;
        }
        if (written <= 0) {
            endOutput();
            return;
        }
        data += written;
        left -= written;
    }
}

// A bar's next line may be hours away; a pipe whose reader has gone reports an error to poll at
// once, so the mode ends without waiting for a write to fail. Only a write-only pipe: a terminal
// or a pipe we also read from would report our own input.
void endWithTheReader(QObject* owner) {
    struct stat status {};
    if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISFIFO(status.st_mode) ||
        (::fcntl(STDOUT_FILENO, F_GETFL) & O_ACCMODE) != O_WRONLY)
        return;
    auto* notifier = new QSocketNotifier(STDOUT_FILENO, QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        notifier->setEnabled(false);
        endOutput();
    });
}

// Stopped, the store's loops wake from their sleeps at the next turn of the event loop and end;
// leaving without that turn would strand them.
int windDown(ScoreStore& store, int code) {
    store.stopPolling();
    QCoreApplication::processEvents();
    return code;
}

// `--bar` and `--watch` print what the tray app shows while it runs, so that both show the same
// and only one polls. Nothing when no tray app answers, or once it went away: the mode then runs
// a store of its own.
std::optional<int> followTheTrayApp(const HeadlessOptions& options) {
    if (options.mode == HeadlessOptions::Mode::Print)
        return std::nullopt;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    const QDBusReply<QString> owner =
        bus.interface()->serviceOwner(SingleInstance::serviceName(options.demo));
    if (!owner.isValid() || owner.value().isEmpty())
        return std::nullopt;
    OutputFollower follower(bus, owner.value(),
                            options.mode == HeadlessOptions::Mode::Bar
                                ? OutputFollower::Mode::Bar
                                : OutputFollower::Mode::Watch,
                            options.json, writeLine);
    // Outside the range of exit codes a process can have.
    constexpr int trayAppGone = 1000;
    QObject::connect(&follower, &OutputFollower::lost, &follower,
                     [] { QCoreApplication::exit(trayAppGone); });
    if (!follower.start())
        return std::nullopt;
    endWithTheReader(&follower);
    const int code = QCoreApplication::exec();
    if (code == trayAppGone && !outputEnded)
        return std::nullopt;
    return code == trayAppGone ? 0 : code;
}

} // namespace

int runHeadless(const HeadlessOptions& options) {
    if (const auto code = followTheTrayApp(options))
        return *code;
    Preferences preferences(PreferencesDomain{options.demo ? QStringLiteral("Rallyline Demo")
                                                           : QStringLiteral("Rallyline")});
    registerStandardDefaults(preferences);
    if (options.demo)
        preferences.registerDefaults(Demo::defaults());
    KeychainSecretStore secrets;
    APIKeyStore keys(secrets);
    NotificationCenter center;
    Notifier notifier(preferences, &center);
    StoreServices services{preferences};
    // A status bar runs beside the tray app: one of them posting the alerts is enough.
    if (options.mode != HeadlessOptions::Mode::Bar)
        services.notifier = &notifier;
    if (!options.demo)
        services.keys = &keys;
    std::unique_ptr<ScoreStore> owned =
        options.demo ? std::make_unique<ScoreStore>(services, std::make_shared<DemoFeed>())
                     : std::make_unique<ScoreStore>(services);
    ScoreStore& store = *owned;

    const auto printSnapshot = [&] {
        const DateContext context = DateContext::system();
        if (options.json)
            writeLine(QString::fromUtf8(
                QJsonDocument(JsonOutput::snapshot(store, store.headline(), context)).toJson()));
        else
            writeLine(PlainOutput::snapshot(store, context));
    };

    std::unique_ptr<StatusLabel> label;
    if (options.mode == HeadlessOptions::Mode::Bar) {
        // One line per change of what the tray would show: polybar and i3blocks read the text,
        // waybar a custom module's JSON.
        label = std::make_unique<StatusLabel>(store, preferences);
        auto last = std::make_shared<std::optional<QString>>(); // the first line always goes out
        const auto print = [&options, &label, last] {
            const QString line = HeadlessLines::bar(*label, options.json);
            if (*last == line)
                return;
            *last = line;
            writeLine(line);
        };
        QObject::connect(label.get(), &StatusLabel::changed, label.get(), print);
        endWithTheReader(label.get());
        print();
        if (!options.demo)
            store.start();
        return windDown(store, QCoreApplication::exec());
    }

    if (options.mode == HeadlessOptions::Mode::Print && options.demo) {
        printSnapshot(); // the demo's first list is there at once
        return windDown(store, 0);
    }
    if (options.mode == HeadlessOptions::Mode::Print) {
        QObject::connect(
            &store, &ScoreStore::refreshFinished, &store,
            [&] {
                const DateContext context = DateContext::system();
                if (options.json)
                    writeLine(QString::fromUtf8(
                        QJsonDocument(JsonOutput::snapshot(store, store.headline(), context))
                            .toJson()));
                else
                    writeLine(PlainOutput::snapshot(store, context));
                const bool failed = store.errorMessage().has_value() && store.matches().isEmpty();
                store.stopPolling();
                QCoreApplication::exit(failed ? 1 : 0);
            },
            Qt::SingleShotConnection);
    } else {
        const auto publish = [&] { writeLine(HeadlessLines::update(store, options.json)); };
        QObject::connect(&store, &ScoreStore::published, &store, publish);
        endWithTheReader(&store);
        // A failed refresh publishes no list, but a terminal should not stay silent about it.
        QObject::connect(&store, &ScoreStore::errorMessageChanged, &store, [&] {
            if (store.errorMessage())
                writeLine(HeadlessLines::failure(store, options.json));
        });
        if (options.demo)
            publish(); // the first list is there before the first step
        QObject::connect(&notifier, &Notifier::posted, &notifier,
                         [&](const QString& identifier, const QString& matchID,
                             const QString& title, const QString& body, bool sound) {
                             writeLine(HeadlessLines::alert(identifier, matchID, title, body, sound,
                                                            options.json));
                         });
    }

    if (!options.demo)
        store.start();
    return windDown(store, QCoreApplication::exec());
}

} // namespace rl
