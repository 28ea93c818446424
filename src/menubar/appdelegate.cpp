#include "menubar/appdelegate.h"

#include "platform/translations.h"

#include "alerts/notifier.h"
#include "cli/outputservice.h"
#include "demo/demofeed.h"
#include "feeds/apikeystore.h"
#include "menubar/statusitemcontroller.h"
#include "model/preferencekeys.h"
#include "platform/bundleinfo.h"
#include "platform/notificationcenter.h"
#include "platform/preferences.h"
#include "platform/secretstore.h"
#include "platform/singleinstance.h"
#include "store/scorestore.h"

#include <QApplication>
#include <QDBusConnection>
#include <QPointer>
#include <QQuickWindow>
#include <QTextStream>

namespace rl {

AppDelegate::AppDelegate(bool demo) : m_demo(demo) {
    m_preferences = std::make_unique<Preferences>(
        PreferencesDomain{demo ? QStringLiteral("Rallyline Demo") : QStringLiteral("Rallyline")});
    m_secrets = std::make_unique<KeychainSecretStore>();
    m_keys = std::make_unique<APIKeyStore>(*m_secrets);
    m_center = std::make_unique<NotificationCenter>();
    m_notifier = std::make_unique<Notifier>(*m_preferences, m_center.get());
    StoreServices services{*m_preferences};
    services.notifier = m_notifier.get();
    if (demo) {
        m_store = std::make_unique<ScoreStore>(services, std::make_shared<DemoFeed>());
    } else {
        services.keys = m_keys.get();
        m_store = std::make_unique<ScoreStore>(services);
        m_store->start();
    }
}

AppDelegate::~AppDelegate() {
    m_output.reset();
    m_statusItem.reset();
    m_store->stopPolling();
}

void AppDelegate::applicationDidFinishLaunching(SingleInstance* instance) {
    registerStandardDefaults(*m_preferences);
    if (m_demo)
        m_preferences->registerDefaults(Demo::defaults());
    m_statusItem = std::make_unique<StatusItemController>(
        *m_store, *m_preferences,
        StatusItemController::Buses{QDBusConnection::sessionBus(), QDBusConnection::systemBus()});
    m_statusItem->setNotifier(m_notifier.get());
    m_statusItem->setNotificationCenter(m_center.get());
    // Long enough for a panel started with the session to come up first.
    m_statusItem->watchForTray(std::chrono::seconds(3));
    QPointer<StatusItemController> controller(m_statusItem.get());
    m_notifier->onOpenMatch = [controller](const QString& matchID) {
        if (controller)
            controller->openMatch(matchID);
    };
    if (instance) {
        // Status bars and terminals (`--bar`, `--watch`) print what the tray shows from here.
        m_output =
            std::make_unique<OutputService>(*m_store, m_statusItem->label(), m_notifier.get());
        m_output->exportOn(QDBusConnection::sessionBus());
        QObject::connect(instance, &SingleInstance::toggleRequested, m_statusItem.get(),
                         [controller] {
                             if (controller)
                                 controller->togglePopover();
                         });
    }
}

int runTrayApp(bool demo) {
    QApplication::setQuitOnLastWindowClosed(false);
    // A small 2D list needs no GL stack, which would cost about 100 MB once the popover
    // opened; a user's QT_QUICK_BACKEND ("rhi" for the GPU) or QSG_RHI_BACKEND still wins.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") &&
        qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE") &&
        qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    SingleInstance instance(QDBusConnection::sessionBus(), SingleInstance::serviceName(demo));
    // Without a session bus there is nobody to ask, and the app runs on its own.
    if (QDBusConnection::sessionBus().isConnected() && !instance.claim()) {
        // Another copy runs: it opens or closes its popover instead.
        if (SingleInstance::toggleRunning(QDBusConnection::sessionBus(),
                                          SingleInstance::serviceName(demo)))
            return 0;
        QTextStream(stderr) << translate("CommandLine",
                                         "%1 is already running but does not answer.")
                                   .arg(BundleInfo::displayName())
                            << '\n';
        return 1;
    }
    AppDelegate delegate(demo);
    delegate.applicationDidFinishLaunching(&instance);
    return QApplication::exec();
}

} // namespace rl
