#include "cli/snapshot.h"

#include "platform/translations.h"

#include "demo/demofeed.h"
#include "feeds/apikeystore.h"
#include "list/listcontroller.h"
#include "menubar/popoverwindow.h"
#include "menubar/statusitemcontroller.h"
#include "menubar/statuslabel.h"
#include "menubar/trayrenderer.h"
#include "model/preferencekeys.h"
#include "platform/preferences.h"
#include "platform/secretstore.h"
#include "settings/settingsmodel.h"
#include "store/scorestore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTextStream>
#include <QTimer>

namespace rl {

namespace {

bool render(const QString& directory, const StatusLabel& label) {
    QDir dir(directory);
    bool ok = true;
    for (int size : {16, 22, 24, 48})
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

// A QML view rendered offscreen at `size`, with `name` bound to `object` in its context.
QImage renderView(const QString& source, QSize size, const QString& name, QObject* object) {
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral("qrc:/"));
    view->engine()->rootContext()->setContextProperty(name, object);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    view->setSource(QUrl(source));
    view->show();
    QCoreApplication::processEvents();
    const QImage image = view->grabWindow();
    view.reset();
    // The scene graph frees its textures through deferred deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 40, 43));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 235));
    palette.setColor(QPalette::Base, QColor(30, 30, 32));
    palette.setColor(QPalette::AlternateBase, QColor(48, 48, 52));
    palette.setColor(QPalette::Text, QColor(235, 235, 235));
    palette.setColor(QPalette::Button, QColor(58, 58, 62));
    palette.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Mid, QColor(80, 80, 84));
    palette.setColor(QPalette::Dark, QColor(20, 20, 22));
    palette.setColor(QPalette::Light, QColor(90, 90, 94));
    palette.setColor(QPalette::PlaceholderText, QColor(150, 150, 156));
    return palette;
}

// The settings window, light and dark.
bool renderSettings(const QString& directory, ScoreStore& store, Preferences& preferences,
                    bool demo) {
    SettingsModel settings(store, preferences, nullptr, demo);
    const QDir dir(directory);
    const QString source = QStringLiteral("qrc:/Rallyline/Settings.qml");
    const QPalette light = QGuiApplication::palette();
    bool ok = renderView(source, QSize(440, 1180), QStringLiteral("settings"), &settings)
                  .save(dir.filePath(QStringLiteral("settings.png")));
    QGuiApplication::setPalette(darkPalette());
    ok = renderView(source, QSize(440, 1180), QStringLiteral("settings"), &settings)
             .save(dir.filePath(QStringLiteral("settings-dark.png"))) &&
         ok;
    QGuiApplication::setPalette(light);
    return ok;
}

// Waits until the popover has taken the height its content gives it (the window follows its
// root item a turn of the loop later, the list measures its rows over a few turns) and has
// stayed so for a moment, as a user would see it.
void settle(QQuickView& view) {
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer steady;
    steady.start();
    QSize last;
    while (waited.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QQuickItem* root = view.rootObject();
        const QSize wanted = root ? root->size().toSize() : view.size();
        if (view.size() != wanted || wanted != last) {
            last = wanted;
            steady.restart();
        } else if (steady.elapsed() >= 150) {
            return;
        }
    }
}

// The popover with each tab selected, light and dark: popover-live.png, popover-upcoming.png,
// popover-past.png and the same ending in -dark.png; then the tray pictures of the same moment.
bool renderPopoverAndTray(const QString& directory, ScoreStore& store, Preferences& preferences) {
    // No bus: nothing of this controller reaches the desktop.
    StatusItemController tray(store, preferences,
                              {QDBusConnection(QString()), QDBusConnection(QString())});
    const QDir dir(directory);
    const QStringList names{QStringLiteral("live"), QStringLiteral("upcoming"),
                            QStringLiteral("past")};
    const QPalette light = QGuiApplication::palette();
    bool ok = true;
    for (const bool dark : {false, true}) {
        QGuiApplication::setPalette(dark ? darkPalette() : light);
        for (int tab = 0; tab < 3; ++tab) {
            tray.list().setTab(tab);
            if (!tray.popover().isShown())
                tray.popover().show();
            settle(*tray.popover().view());
            const QImage image = tray.popover().view()->grabWindow();
            ok = image.save(dir.filePath(
                     QStringLiteral("popover-%1%2.png")
                         .arg(names[tab], dark ? QStringLiteral("-dark") : QString()))) &&
                 ok;
        }
    }
    QGuiApplication::setPalette(light);
    tray.popover().close();
    tray.label().recompute();
    return render(directory, tray.label()) && ok;
}

} // namespace

int runSnapshot(const QString& directory, bool demo) {
    if (!QDir().mkpath(directory)) {
        QTextStream(stderr) << translate("CommandLine", "Cannot create %1").arg(directory) << '\n';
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
    const auto finish =
        [&] {
            // From here on the list stays as it is: every picture shows the same moment.
            store->stopPolling();
            bool ok = renderSettings(directory, *store, preferences, demo);
            ok = renderPopoverAndTray(directory, *store, preferences) && ok;
            if (!ok)
                QTextStream(stderr)
                    << translate("CommandLine", "Could not write the pictures to %1").arg(directory)
                    << '\n';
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
