#include "cli/snapshot.h"

#include "demo/demofeed.h"
#include "feeds/apikeystore.h"
#include "menubar/statuslabel.h"
#include "menubar/trayrenderer.h"
#include "model/preferencekeys.h"
#include "platform/preferences.h"
#include "platform/secretstore.h"
#include "store/scorestore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

namespace rl {

namespace {

bool render(const QString& directory, const StatusLabel& label) {
    QDir dir(directory);
    bool ok = true;
    for (int size : {22, 24, 48})
        ok = TrayRenderer::icon(label.content(), size)
                 .save(dir.filePath(QStringLiteral("tray-%1.png").arg(size))) &&
             ok;
    ok = TrayRenderer::label(label.content(), label.style(), label.showFlags(), 0, false)
             .save(dir.filePath(QStringLiteral("label.png"))) &&
         ok;
    ok = TrayRenderer::label(label.content(), label.style(), label.showFlags(), 0, true)
             .save(dir.filePath(QStringLiteral("label-dark.png"))) &&
         ok;
    return ok;
}

} // namespace

int runSnapshot(const QString& directory, bool demo) {
    if (!QDir().mkpath(directory)) {
        QTextStream(stderr) << "Cannot create " << directory << '\n';
        return 1;
    }
    Preferences preferences(
        PreferencesDomain{demo ? QStringLiteral("Rallyline Demo") : QStringLiteral("Rallyline")});
    registerStandardDefaults(preferences);
    if (demo)
        preferences.registerDefaults(Demo::defaults());
    KeychainSecretStore secrets;
    APIKeyStore keys(secrets);
    StoreServices services{preferences};
    if (!demo)
        services.keys = &keys;
    std::unique_ptr<ScoreStore> store =
        demo ? std::make_unique<ScoreStore>(services, std::make_shared<DemoFeed>())
             : std::make_unique<ScoreStore>(services);
    StatusLabel label(*store, preferences);
    const auto finish = [&] {
        store->stopPolling();
        label.recompute();
        const bool ok = render(directory, label);
        if (!ok)
            QTextStream(stderr) << "Could not write the pictures to " << directory << '\n';
        return ok ? 0 : 1;
    };
    int code = 1;
    const auto finishAndQuit = [&] {
        code = finish();
        // A moment for the stopped loop to end its wait before everything goes.
        QTimer::singleShot(50, [&code] { QCoreApplication::exit(code); });
    };
    if (demo) {
        QTimer::singleShot(0, finishAndQuit); // the demo's first list is there at once
    } else {
        QObject::connect(store.get(), &ScoreStore::refreshFinished, store.get(), finishAndQuit,
                         Qt::SingleShotConnection);
        store->start();
    }
    QCoreApplication::exec();
    return code;
}

} // namespace rl
