#include "menubar/statusitemcontroller.h"

#include "list/listcontroller.h"
#include "list/matchactions.h"
#include "menubar/notraynotice.h"
#include "menubar/popoverwindow.h"
#include "menubar/statuslabel.h"
#include "menubar/trayrenderer.h"
#include "menubar/wakepolicy.h"
#include "model/matchtexts.h"
#include "model/preferencekeys.h"
#include "platform/bundleinfo.h"
#include "platform/desktopappearance.h"
#include "platform/desktopworkspace.h"
#include "platform/hotkey.h"
#include "platform/networkwatcher.h"
#include "platform/notificationcenter.h"
#include "platform/portalshortcut.h"
#include "platform/preferences.h"
#include "platform/screenwatcher.h"
#include "platform/trayitem.h"
#include "settings/settingsmodel.h"
#include "settings/settingswindow.h"
#include "store/dayclock.h"
#include "store/scorestore.h"

#include <QCoreApplication>

#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <algorithm>

namespace rl {

namespace {

bool waylandSession() {
    return qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
}

} // namespace

StatusItemController::StatusItemController(ScoreStore& store, Preferences& preferences, Buses buses,
                                           QObject* parent)
    : QObject(parent), m_store(store), m_preferences(preferences), m_sessionBus(buses.session) {
    m_tray = std::make_unique<TrayItem>(buses.session, this);
    updateHotKey();
    // Every preference change, the app's own writes included: the call is idempotent.
    connect(&preferences, &Preferences::changed, this, [this] { updateHotKey(); });

    m_appearance = std::make_unique<DesktopAppearance>(buses.session);
    m_popoverPulse = std::make_unique<PulseClock>(&m_popoverVisibility);
    m_popoverPulse->setReduceMotion(m_appearance->reduceMotion());
    connect(m_appearance.get(), &DesktopAppearance::changed, this, [this] {
        m_popoverPulse->setReduceMotion(m_appearance->reduceMotion());
        redraw();
    });
    m_workspace = std::make_unique<DesktopWorkspace>();
    m_actions = std::make_unique<MatchActions>(store, preferences, *m_workspace);
    m_list = std::make_unique<ListController>(store, preferences, *m_actions);
    connect(&store, &ScoreStore::errorMessageChanged, this, &StatusItemController::labelChanged);
    const auto setup = [this](QQmlEngine& engine) {
        engine.rootContext()->setContextProperty(QStringLiteral("tray"), this);
        engine.rootContext()->setContextProperty(QStringLiteral("list"), m_list.get());
        engine.rootContext()->setContextProperty(QStringLiteral("appearance"), m_appearance.get());
        engine.rootContext()->setContextProperty(QStringLiteral("pulse"), m_popoverPulse.get());
    };
    m_popover = std::make_unique<PopoverWindow>(m_popoverVisibility, setup, this);

    m_screenWatcher = std::make_unique<ScreenWatcher>(buses.session, buses.system, this);
    m_wakePolicy = std::make_unique<WakePolicy>(*m_screenWatcher, store, m_trayVisibility, this);
    // Qt's reading covers every platform, but speaks only to the process's own system bus.
    m_network = std::make_unique<NetworkWatcher>(
        buses.system, buses.system.name() == QDBusConnection::systemBus().name()
                          ? NetworkWatcher::Source::Qt
                          : NetworkWatcher::Source::NetworkManager);
    m_wakePolicy->setNetwork(m_network.get());
    m_wakePolicy->setDayClock(DayClock::shared());

    m_label = std::make_unique<StatusLabel>(store, preferences);
    connect(m_label.get(), &StatusLabel::changed, this, &StatusItemController::redraw);
    connect(m_label.get(), &StatusLabel::flashingChanged, this, &StatusItemController::redraw);
    connect(m_tray.get(), &TrayItem::activated, this, [this](QRect at) {
        if (!m_popover->isShown() && m_popover->justClosed())
            return;
        togglePopover(at.isNull() ? std::nullopt : std::optional(at));
    });
    connect(m_tray.get(), &TrayItem::menuTriggered, this, [this](int entry) {
        switch (entry) {
        case TrayItem::ShowMatches:
            if (!m_popover->isShown())
                showPopover(std::nullopt);
            break;
        case TrayItem::Settings:
            showSettings();
            break;
        case TrayItem::Quit:
            quit();
            break;
        }
    });
    redraw();
}

StatusItemController::~StatusItemController() = default;

void StatusItemController::togglePopover(std::optional<QRect> at) {
    // The window of a desktop without a tray is the app's only face: a toggle brings it back.
    if (m_popover->isShown() && !m_popover->framed()) {
        m_popover->close();
        return;
    }
    showPopover(at);
}

void StatusItemController::showPopover(std::optional<QRect> at) {
    if (!m_popover->isShown())
        m_list->showing();
    m_popover->show(at);
}

void StatusItemController::openMatch(const QString& matchID) {
    m_preferences.set(Keys::pinnedMatchID, matchID);
    if (!m_popover->isShown())
        showPopover(std::nullopt);
}

void StatusItemController::setNotificationCenter(NotificationCenter* center) {
    if (m_center)
        disconnect(m_center, nullptr, this, nullptr);
    m_center = center;
    if (m_center)
        connect(m_center, &NotificationCenter::showMatchesRequested, this,
                [this] { showPopover(std::nullopt); });
}

void StatusItemController::watchForTray(std::chrono::milliseconds grace) {
    m_trayCheck.setSingleShot(true);
    m_trayCheck.setInterval(grace);
    connect(&m_trayCheck, &QTimer::timeout, this, &StatusItemController::checkForTray,
            Qt::UniqueConnection);
    m_trayCheck.start();
}

void StatusItemController::checkForTray() {
    if (m_tray->hasTray()) {
        // The window of a trayless start turns back into the popover once the user closed it.
        if (m_popover->framed() && !m_popover->isShown())
            m_popover->setFramed(false);
        if (m_popover->framed())
            m_trayCheck.start(std::chrono::seconds(2));
        return;
    }
    if (!m_popover->framed()) {
        m_popover->setFramed(true);
        m_popover->close();
        showPopover(std::nullopt);
    }
    if (!m_noticePosted && m_center) {
        m_noticePosted = true;
        const NoTrayNotice notice =
            noTrayNotice(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                         m_preferences.boolean(Keys::globalShortcut), BundleInfo::displayName());
        m_center->post({QStringLiteral("no-tray"), notice.title, notice.body, false, QString(),
                        NotificationCenter::Request::Actions::ShowMatches});
    }
    // A panel started later (or a tray added to it) takes the app back.
    m_trayCheck.start(std::chrono::seconds(2));
}

void StatusItemController::showSettings() {
    m_popover->close();
    if (!m_settings) {
        m_settingsModel =
            std::make_unique<SettingsModel>(m_store, m_preferences, m_notifier, m_store.isDemo());
        m_settingsModel->setShortcutReach(shortcutReach());
        m_settings = std::make_unique<SettingsWindow>(
            [this](QQmlEngine& engine) {
                engine.rootContext()->setContextProperty(QStringLiteral("tray"), this);
                engine.rootContext()->setContextProperty(QStringLiteral("appearance"),
                                                         m_appearance.get());
                engine.rootContext()->setContextProperty(QStringLiteral("settings"),
                                                         m_settingsModel.get());
            },
            this);
    }
    m_settings->show();
}

void StatusItemController::refresh() {
    m_store.refresh();
}

void StatusItemController::quit() {
    QCoreApplication::quit();
}

void StatusItemController::updateHotKey() {
    if (!m_preferences.boolean(Keys::globalShortcut)) {
        m_hotKey.reset();
        m_portalShortcut.reset();
        return;
    }
    if (m_hotKey)
        return;
    QPointer<StatusItemController> self(this);
    const auto toggle = [self] {
        if (self)
            self->togglePopover();
    };
    // Refused (another client holds the keys, or no X11): tried again at the next change. In a
    // Wayland session an X11 grab would only see keys typed into X11 windows.
    if (!waylandSession())
        m_hotKey = HotKey::create(toggle);
    // Without a key grab of our own (Wayland), the desktop may bind it through its portal.
    // The portal ties an app id to a connection at its first call, which Qt's own theme may
    // already have made on the shared one: the shortcut speaks on a connection of its own.
    if (!m_hotKey && !m_portalShortcut) {
        m_portalShortcut = std::make_unique<PortalShortcut>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                          QStringLiteral("rallyline-shortcut")),
            toggle, QGuiApplication::desktopFileName());
        connect(m_portalShortcut.get(), &PortalShortcut::stateChanged, this,
                &StatusItemController::updateShortcutReach);
    } else if (m_hotKey) {
        m_portalShortcut.reset();
    }
    updateShortcutReach();
}

void StatusItemController::updateShortcutReach() {
    if (m_settingsModel)
        m_settingsModel->setShortcutReach(shortcutReach());
}

SettingsText::ShortcutReach StatusItemController::shortcutReach() const {
    using Reach = SettingsText::ShortcutReach;
    if (m_hotKey || !m_portalShortcut)
        return Reach::Everywhere;
    switch (m_portalShortcut->state()) {
    case PortalShortcut::State::Asking:
        return Reach::Asking;
    case PortalShortcut::State::Bound:
        return Reach::Everywhere;
    case PortalShortcut::State::Refused:
        return Reach::Refused;
    case PortalShortcut::State::Unavailable:
        break;
    }
    // An X11 session tries the portal only when its own grab was refused.
    return waylandSession() ? Reach::Nowhere : Reach::Taken;
}

bool StatusItemController::hasHotKey() const {
    return m_hotKey || (m_portalShortcut && m_portalShortcut->isBound());
}

QString StatusItemController::summary() const {
    return m_label->summary();
}

QStringList StatusItemController::liveLines() const {
    QStringList lines;
    for (const Match& match : m_store.live())
        lines << compactScore(match);
    return lines;
}

QString StatusItemController::errorMessage() const {
    return m_store.errorMessage().value_or(QString());
}

bool StatusItemController::isDemo() const {
    return m_store.isDemo();
}

void StatusItemController::redraw() {
    const LabelContent& content = m_label->content();
    const bool tint = m_label->isFlashing();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 1.0;
    // Hosts pick the size nearest their slot (GNOME's is 16, drawn apart: shrunk, the 22's
    // digits blur); HiDPI slots get sharper copies, up to the 64 pixels hosts accept.
    QList<int> sizes{16, 22, 24, 32, 48};
    if (ratio > 1)
        for (int size : {16, 22, 24, 32})
            if (const int scaled = int(size * ratio + 0.5); scaled <= 64 && !sizes.contains(scaled))
                sizes << scaled;
    std::sort(sizes.begin(), sizes.end());
    QList<QImage> icons;
    for (int size : sizes)
        icons << TrayRenderer::icon(content, size, 1, tint);
    const bool dark = m_appearance->isDark();
    const QImage picture =
        TrayRenderer::label(content, m_label->style(), m_label->showFlags(),
                            m_label->heldFlashOpacity(), dark, ratio > 1 ? ratio : 1);
    // The tooltip's text is for the eye (Plasma shows nothing else); the summary stays the
    // accessible name.
    m_tray->update(icons, m_label->toolTip(), m_label->summary(), m_label->text(), picture);
    Q_EMIT labelChanged();
}

} // namespace rl
