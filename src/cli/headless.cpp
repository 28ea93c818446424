#include "cli/headless.h"

#include "alerts/notifier.h"
#include "cli/jsonoutput.h"
#include "cli/plainoutput.h"
#include "demo/demofeed.h"
#include "feeds/apikeystore.h"
#include "menubar/statuslabel.h"
#include "model/preferencekeys.h"
#include "model/statustext.h"
#include "platform/notificationcenter.h"
#include "platform/preferences.h"
#include "platform/secretstore.h"
#include "store/scorestore.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextStream>

namespace rl {

std::optional<HeadlessOptions> parseHeadlessOptions(const QStringList& arguments) {
    const bool print = arguments.contains(QStringLiteral("--print"));
    const bool watch = arguments.contains(QStringLiteral("--watch"));
    const bool bar = arguments.contains(QStringLiteral("--bar"));
    if (!print && !watch && !bar)
        return std::nullopt;
    using Mode = HeadlessOptions::Mode;
    return HeadlessOptions{print ? Mode::Print
                           : bar ? Mode::Bar
                                 : Mode::Watch,
                           arguments.contains(QStringLiteral("--json"))};
}

namespace {

void writeLine(const QString& line) {
    static QTextStream out(stdout);
    out << line << '\n';
    out.flush();
}

QString compact(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

int runHeadless(const HeadlessOptions& options) {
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
            const QString line = options.json ? compact(JsonOutput::bar(*label)) : label->text();
            if (*last == line)
                return;
            *last = line;
            writeLine(line);
        };
        QObject::connect(label.get(), &StatusLabel::changed, label.get(), print);
        print();
        if (!options.demo)
            store.start();
        return QCoreApplication::exec();
    }

    if (options.mode == HeadlessOptions::Mode::Print && options.demo) {
        printSnapshot(); // the demo's first list is there at once
        return 0;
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
        const auto publish = [&] {
            const DateContext context = DateContext::system();
            const auto headline = store.headline();
            if (options.json)
                writeLine(compact(JsonOutput::update(store, headline, context)));
            else
                writeLine(StatusText::label(headline, store.live().size(), context));
        };
        QObject::connect(&store, &ScoreStore::published, &store, publish);
        // A failed refresh publishes no list, but a terminal should not stay silent about it.
        QObject::connect(&store, &ScoreStore::errorMessageChanged, &store, [&] {
            if (!store.errorMessage())
                return;
            if (options.json)
                publish();
            else
                writeLine(QStringLiteral("Error: ") + *store.errorMessage());
        });
        if (options.demo)
            publish(); // the first list is there before the first step
        QObject::connect(
            &notifier, &Notifier::posted, &notifier,
            [&](const QString& identifier, const QString& matchID, const QString& title,
                const QString& body, bool sound) {
                if (options.json)
                    writeLine(
                        compact(JsonOutput::notification(identifier, matchID, title, body, sound)));
                else
                    writeLine(QStringLiteral("\U0001F514 ") + title +
                              (body.isEmpty() ? QString() : QStringLiteral(" — ") + body));
            });
    }

    if (!options.demo)
        store.start();
    return QCoreApplication::exec();
}

} // namespace rl
