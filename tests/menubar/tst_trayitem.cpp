#include "demo/demofeed.h"
#include "list/listcontroller.h"
#include "menubar/popoverwindow.h"
#include "menubar/statusitemcontroller.h"
#include "menubar/statuslabel.h"
#include "model/preferencekeys.h"
#include "platform/dbusmenu.h"
#include "platform/desktopappearance.h"
#include "platform/notificationcenter.h"
#include "platform/preferences.h"
#include "platform/statusnotifieritem.h"
#include "platform/trayitem.h"
#include "settings/settingswindow.h"
#include "store/scorestore.h"
#include "support/fakenotificationserver.h"
#include "support/fakepanel.h"
#include "support/storeharness.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace rl;
using namespace rl::test;

namespace {

// xdg-desktop-portal's Settings, answering as the real one does (Read wraps twice).
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    FakePortal()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                              QStringLiteral("fake-portal"))) {
        m_bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), this,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~FakePortal() override {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }
    QVariantMap values{{QStringLiteral("color-scheme"), 1u},
                       {QStringLiteral("enable-animations"), true}};
    void change(const QString& group, const QString& key, const QVariant& value) {
        values.insert(key, value);
        Q_EMIT SettingChanged(group, key, QDBusVariant(value));
    }

public Q_SLOTS:
    QDBusVariant Read(const QString&, const QString& key) {
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values.value(key))));
    }

Q_SIGNALS:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QDBusConnection m_bus;
};

// What a panel reads from the item.
struct Host {
    QDBusConnection bus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-host"));
    QString service;
    QStringList labels;

    ~Host() { QDBusConnection::disconnectFromBus(QStringLiteral("fake-host")); }

    qint64 pid = 0; // the item's process when it is not this one, for a backtrace

    QVariantMap properties() const {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
        call << QStringLiteral("org.kde.StatusNotifierItem");
        const QDBusMessage reply = send(call);
        if (reply.type() != QDBusMessage::ReplyMessage)
            qWarning() << "GetAll:" << reply.errorName() << reply.errorMessage();
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    }
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments) const {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        return send(message);
    }
    // Bounded by the test's own clock: a blocking call once waited forever for an answer
    // that never came, and nothing then showed what the app was doing.
    QDBusMessage send(const QDBusMessage& message) const {
        const QDBusPendingCall pending = bus.asyncCall(message, 10000);
        if (QTest::qWaitFor([&pending] { return pending.isFinished(); }, 12000))
            return pending.reply();
        qWarning() << "no answer to" << message.member() << "within 12 s";
        if (pid > 0)
            QProcess::execute(QStringLiteral("gdb"),
                              {QStringLiteral("-batch"), QStringLiteral("-ex"),
                               QStringLiteral("thread apply all bt"), QStringLiteral("-p"),
                               QString::number(pid)});
        return {};
    }
};

// A real XEmbed tray (trayer) along the top of the private X server, its icons at the right;
// stopped when the returned process goes.
std::unique_ptr<QProcess, void (*)(QProcess*)> startTrayer() {
    std::unique_ptr<QProcess, void (*)(QProcess*)> trayer(new QProcess, [](QProcess* process) {
        process->kill();
        process->waitForFinished();
        delete process;
    });
    trayer->start(QStringLiteral("trayer"),
                  {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                   QStringLiteral("right"), QStringLiteral("--widthtype"),
                   QStringLiteral("request"), QStringLiteral("--height"), QStringLiteral("24")});
    return trayer;
}

// The ids of the visible windows titled "Rallyline" (the popover, or the app's own window), as
// xdotool finds them; empty when there is none.
QByteArray rallylineWindows() {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), QStringLiteral("^Rallyline( Demo)?$")});
    search.waitForFinished();
    return search.readAllStandardOutput().trimmed();
}

} // namespace

// How often the desktop was told that no tray shows the app (alerts of the demo's matches
// may come too).
static qsizetype noticesIn(const FakeNotificationServer& server) {
    return std::count_if(server.shown.begin(), server.shown.end(), [](const auto& shown) {
        return shown.summary.endsWith(u"has no tray icon");
    });
}

// The names of the window's _NET_WM_STATE atoms, as a window manager reads them.
QStringList netWmState(WId window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, false, std::strlen(name), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    QStringList names;
    xcb_get_property_reply_t* state =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, false, xcb_window_t(window),
                                                atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
                               nullptr);
    if (state && state->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(state));
        for (int i = 0; i < xcb_get_property_value_length(state) / 4; ++i) {
            xcb_get_atom_name_reply_t* name = xcb_get_atom_name_reply(
                connection, xcb_get_atom_name(connection, atoms[i]), nullptr);
            if (name)
                names << QString::fromLatin1(xcb_get_atom_name_name(name),
                                             xcb_get_atom_name_name_length(name));
            std::free(name);
        }
    }
    std::free(state);
    return names;
}
// A compositing manager as far as clients can tell: the owner of _NET_WM_CM_S0, on a
// connection of its own, for as long as it lives.
class FakeCompositor {
public:
    FakeCompositor() : m_connection(xcb_connect(nullptr, nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char name[] = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, std::strlen(name), name), nullptr);
        xcb_set_selection_owner(m_connection, m_window, atom->atom, XCB_CURRENT_TIME);
        std::free(atom);
        xcb_flush(m_connection);
    }
    ~FakeCompositor() { xcb_disconnect(m_connection); }
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};

// How many different colours the X server holds for the window: 1 for a window that draws
// nothing.
qsizetype coloursOnScreen(const QWindow* window) {
    const QImage image = window->screen()->grabWindow(window->winId()).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

bool outOfTaskLists(WId window) {
    const QStringList states = netWmState(window);
    return states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")) &&
           states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")) &&
           states.contains(QStringLiteral("_KDE_NET_WM_STATE_SKIP_SWITCHER"));
}

// Runs on a private X server and session bus (x-session.sh): the item against a fake panel,
// and the XEmbed fallback against a real XEmbed tray (trayer).
class TestTrayItem : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Preferences> m_prefs;
    ManualSleeper m_sleeper;
    QDateTime m_now = QDateTime(QDate(2026, 11, 15), QTime(14, 0), QTimeZone::utc());
    std::unique_ptr<ScoreStore> m_store;

    std::unique_ptr<StatusItemController> controller() {
        return std::make_unique<StatusItemController>(
            *m_store, *m_prefs,
            StatusItemController::Buses{QDBusConnection::sessionBus(),
                                        QDBusConnection::sessionBus()});
    }

private Q_SLOTS:
    void init() {
        m_prefs = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("p.ini")));
        registerStandardDefaults(*m_prefs);
        m_prefs->registerDefaults(Demo::defaults());
        StoreServices services{*m_prefs};
        services.sleeper = &m_sleeper;
        services.clock = [this] { return m_now; };
        m_store = std::make_unique<ScoreStore>(
            services, std::make_shared<DemoFeed>([this] { return m_now; }, [] { return 0.5; }));
    }
    void cleanup() {
        m_store->stopPolling();
        QTest::qWait(20);
        m_store.reset();
        m_prefs.reset();
    }

    void itemServesThePanel() {
        FakePanel watcher(QStringLiteral("watcher-1"));
        auto tray = controller();
        QVERIFY(tray->tray().usesStatusNotifierItem());
        QVERIFY(!tray->tray().hasFallbackIcon());
        QTRY_COMPARE(watcher.items, QStringList{QDBusConnection::sessionBus().baseService()});

        Host host;
        host.service = watcher.items.first();
        const QVariantMap properties = host.properties();
        QCOMPARE(properties.value(QStringLiteral("Id")).toString(), QStringLiteral("rallyline"));
        QCOMPARE(properties.value(QStringLiteral("Title")).toString(), QStringLiteral("Rallyline"));
        QCOMPARE(properties.value(QStringLiteral("Category")).toString(),
                 QStringLiteral("ApplicationStatus"));
        QCOMPARE(properties.value(QStringLiteral("ItemIsMenu")).toBool(), false);
        // AppIndicator hosts read these with every icon: the score as spoken.
        QCOMPARE(properties.value(QStringLiteral("IconAccessibleDesc")).toString(),
                 tray->label().summary());
        QCOMPARE(properties.value(QStringLiteral("AttentionAccessibleDesc")).toString(),
                 tray->label().summary());
        QVERIFY(tray->label().summary().startsWith(u"Rallyline: "));
        QCOMPARE(properties.value(QStringLiteral("IconName")).toString(), QString());
        QCOMPARE(properties.value(QStringLiteral("Menu")).value<QDBusObjectPath>().path(),
                 QStringLiteral("/MenuBar"));
        QCOMPARE(properties.value(QStringLiteral("XAyatanaLabel")).toString(),
                 tray->label().text());
        QVERIFY(tray->label().text().contains(QStringLiteral(" │ ")));
        QList<int> sizes;
        for (const SniPixmap& pixmap :
             qdbus_cast<SniPixmaps>(properties.value(QStringLiteral("IconPixmap"))))
            sizes << pixmap.width;
        QCOMPARE(sizes, (QList<int>{16, 22, 24, 32, 48}));
        const auto toolTip = qdbus_cast<SniToolTip>(properties.value(QStringLiteral("ToolTip")));
        QCOMPARE(toolTip.title, QStringLiteral("Rallyline"));
        QCOMPARE(toolTip.text, tray->label().toolTip());
        QCOMPARE(toolTip.icon.size(), 1);
        QCOMPARE(toolTip.icon.first().height, 22);

        // One new label per change of the label.
        QVERIFY(host.bus.connect(host.service, QStringLiteral("/StatusNotifierItem"),
                                 QStringLiteral("org.kde.StatusNotifierItem"),
                                 QStringLiteral("XAyatanaNewLabel"), this,
                                 SLOT(labelArrived(QString, QString))));
        m_labels.clear();
        m_prefs->set(Keys::pinnedMatchID, QStringLiteral("demo-wta-colina"));
        QTRY_COMPARE(m_labels.size(), 1);
        QCOMPARE(m_labels.first(), tray->label().text());
        m_prefs->set(Keys::showDoubles, true); // not the label's business
        QTest::qWait(100);
        QCOMPARE(m_labels.size(), 1);

        // A click toggles the popover; the menu's first entry opens it.
        host.call(QStringLiteral("/StatusNotifierItem"),
                  QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"),
                  {100, 10});
        QTRY_VERIFY(tray->popover().isShown());
        QVERIFY(tray->popoverVisibility().isVisible());
        tray->popover().close();
        QVERIFY(!tray->popoverVisibility().isVisible());
        // The tray click that closed it arrives as an Activate just after: ignored. Any other
        // way to open it works at once.
        host.call(QStringLiteral("/StatusNotifierItem"),
                  QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"),
                  {100, 10});
        QTest::qWait(50);
        QVERIFY(!tray->popover().isShown());
        tray->openMatch(QStringLiteral("demo-atp-final"));
        QVERIFY(tray->popover().isShown());
        QCOMPARE(m_prefs->string(Keys::pinnedMatchID), QStringLiteral("demo-atp-final"));
        tray->openMatch(QStringLiteral("demo-wta-colina")); // open: only pins again
        QVERIFY(tray->popover().isShown());
        QCOMPARE(m_prefs->string(Keys::pinnedMatchID), QStringLiteral("demo-wta-colina"));
        // Hidden by the window manager: the pulses under it stop all the same.
        tray->popover().view()->hide();
        QVERIFY(!tray->popoverVisibility().isVisible());
        QTest::qWait(350);

        const QDBusMessage layout =
            host.call(QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                      QStringLiteral("GetLayout"), {0, -1, QStringList()});
        QCOMPARE(layout.type(), QDBusMessage::ReplyMessage);
        const auto root = qdbus_cast<DBusMenuLayoutItem>(layout.arguments().value(1));
        QStringList labels;
        for (const auto& child : root.children)
            labels << child.properties.value(QStringLiteral("label")).toString();
        QCOMPARE(labels, (QStringList{"Show Matches", "Settings…", "Quit"}));
        host.call(QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"),
                  QStringLiteral("Event"),
                  {root.children.first().id, QStringLiteral("clicked"),
                   QVariant::fromValue(QDBusVariant(QString())), 0u});
        QTRY_VERIFY(tray->popover().isShown());

        // Settings closes the popover first; a second call shows the same window.
        tray->showSettings();
        QVERIFY(!tray->popover().isShown());
        QVERIFY(tray->settingsWindow()->isShown());
        const auto* window = tray->settingsWindow();
        tray->showSettings();
        QCOMPARE(tray->settingsWindow(), window);
    }

    // The panel restarts: a new watcher gets the item again.
    void watcherRestartRegistersAgain() {
        auto first = std::make_unique<FakePanel>(QStringLiteral("watcher-2"));
        auto tray = controller();
        QTRY_COMPARE(first->items.size(), 1);
        first.reset();
        QTRY_VERIFY(!tray->tray().usesStatusNotifierItem());
        FakePanel second(QStringLiteral("watcher-3"));
        QTRY_COMPARE(second.items, QStringList{QDBusConnection::sessionBus().baseService()});
        QVERIFY(tray->tray().usesStatusNotifierItem());
        QVERIFY(!tray->tray().hasFallbackIcon());
    }

    // No watcher: an XEmbed icon docks in the tray; it goes when a watcher appears.
    void fallbackDocksInAnXEmbedTray() {
        auto trayer = startTrayer();
        QVERIFY(trayer->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 5000);
        auto tray = controller();
        QVERIFY(!tray->tray().usesStatusNotifierItem());
        QVERIFY(tray->tray().hasFallbackIcon());
        QTRY_VERIFY_WITH_TIMEOUT(tray->tray().fallbackGeometry().width() > 0, 5000);

        FakePanel watcher(QStringLiteral("watcher-4"));
        QTRY_VERIFY(tray->tray().usesStatusNotifierItem());
        QVERIFY(!tray->tray().hasFallbackIcon());
    }

    // Ctrl+Alt+T toggles the popover while the preference is on; other changes leave it be.
    void hotKeyFollowsThePreference() {
        const auto press = [] {
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("key"), QStringLiteral("ctrl+alt+t")});
        };
        m_prefs->set(Keys::globalShortcut, true);
        auto tray = controller();
        QVERIFY(tray->hasHotKey());
        press();
        QTRY_VERIFY(tray->popover().isShown());
        QTest::qWait(350);
        press();
        QTRY_VERIFY(!tray->popover().isShown());
        QTest::qWait(350);

        m_prefs->set(Keys::showDoubles, true);
        QVERIFY(tray->hasHotKey());
        press();
        QTRY_VERIFY(tray->popover().isShown());
        tray->popover().close();

        m_prefs->set(Keys::globalShortcut, false);
        QVERIFY(!tray->hasHotKey());
        QTest::qWait(350);
        press();
        QTest::qWait(300);
        QVERIFY(!tray->popover().isShown());
    }

    // A Wayland session whose desktop offers no global shortcuts (GNOME 43, sway): the switch
    // stays as set, and Settings says beside it what to do instead.
    void shortcutNoteWhereNoWayWorks() {
        const QByteArray session = qgetenv("XDG_SESSION_TYPE");
        qputenv("XDG_SESSION_TYPE", "wayland");
        const auto restore = qScopeGuard([&session] { qputenv("XDG_SESSION_TYPE", session); });
        m_prefs->set(Keys::globalShortcut, true);
        auto tray = controller();
        QVERIFY(!tray->hasHotKey());
        QTRY_COMPARE(tray->shortcutReach(), SettingsText::ShortcutReach::Nowhere);
        tray->showSettings();
        QQuickItem* root = tray->settingsWindow()->view()->rootObject();
        auto* note = root->findChild<QQuickItem*>(QStringLiteral("shortcutNote"));
        QVERIFY(note);
        QTRY_VERIFY(note->isVisible());
        QVERIFY(note->property("text").toString().contains(u"“rallyline-demo --toggle”") ||
                note->property("text").toString().contains(u"“rallyline --toggle”"));

        m_prefs->set(Keys::globalShortcut, false);
        QTRY_VERIFY(!note->isVisible());
        tray->settingsWindow()->view()->close();
    }

    void appearanceFollowsThePortal() {
        QCOMPARE(DesktopAppearance::darkFromColorScheme(0), std::nullopt);
        QCOMPARE(DesktopAppearance::darkFromColorScheme(1), std::optional(true));
        QCOMPARE(DesktopAppearance::darkFromColorScheme(2), std::optional(false));

        FakePortal portal;
        DesktopAppearance appearance(QDBusConnection::sessionBus());
        QTRY_VERIFY(appearance.isDark());
        QVERIFY(!appearance.reduceMotion());
        QSignalSpy changed(&appearance, &DesktopAppearance::changed);
        portal.change(QStringLiteral("org.gnome.desktop.interface"),
                      QStringLiteral("enable-animations"), false);
        QTRY_VERIFY(appearance.reduceMotion());
        portal.change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                      2u);
        QTRY_VERIFY(!appearance.isDark());
        QCOMPARE(changed.size(), 2);
    }

    // A press anywhere outside closes the popover, also on the empty desktop or a panel, which
    // take no focus from it; presses inside work as usual.
    void pressOutsideCloses() {
        auto tray = controller();
        const auto click = [](int x, int y) {
            QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                               QStringLiteral("click"), QStringLiteral("1")});
        };
        tray->togglePopover(QRect(600, 10, 1, 1));
        QQuickView* view = tray->popover().view();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTest::qWait(300);
        const QPoint inside = view->geometry().center();
        click(inside.x(), inside.y());
        QTest::qWait(300);
        QVERIFY(tray->popover().isShown());
        click(60, 700); // the bare root window
        QTRY_VERIFY(!tray->popover().isShown());
    }

    // A popover that opens under a still pointer hovers nothing (no tooltip shows by itself)
    // until the pointer moves.
    void noHoverUntilThePointerMoves() {
        auto tray = controller();
        // Hover handlers and buttons, through the visual tree (list rows have no QObject
        // parent).
        const std::function<qsizetype(const QQuickItem*)> hoveredUnder =
            [&hoveredUnder](const QQuickItem* item) {
                qsizetype count =
                    item->inherits("QQuickAbstractButton") && item->property("hovered").toBool();
                for (const QObject* child : item->children())
                    count += child->inherits("QQuickHoverHandler") &&
                             child->property("hovered").toBool();
                for (const QQuickItem* child : item->childItems())
                    count += hoveredUnder(child);
                return count;
            };
        const auto hovered = [&] { return hoveredUnder(tray->popover().view()->contentItem()); };
        const auto pointerTo = [](int x, int y) {
            QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"),
                                                          QString::number(x), QString::number(y)});
        };
        // Open once to find a button, then again with the pointer resting on it.
        tray->togglePopover(QRect(600, 10, 1, 1));
        QVERIFY(QTest::qWaitForWindowExposed(tray->popover().view()));
        const std::function<QQuickItem*(QQuickItem*)> button =
            [&button](QQuickItem* item) -> QQuickItem* {
            if (item->inherits("QQuickToolButton") && item->isVisible())
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = button(child))
                    return found;
            return nullptr;
        };
        QQuickItem* target = button(tray->popover().view()->contentItem());
        QVERIFY(target);
        const QPoint over = target->mapToGlobal(target->boundingRect().center()).toPoint();
        tray->popover().close();
        QTest::qWait(350);
        pointerTo(over.x(), over.y());
        QTest::qWait(100);
        tray->togglePopover(QRect(600, 10, 1, 1));
        QVERIFY(QTest::qWaitForWindowExposed(tray->popover().view()));
        QTest::qWait(600);
        QCOMPARE(hovered(), 0);
        pointerTo(over.x() + 2, over.y() + 1);
        QTRY_VERIFY(hovered() > 0);
        tray->popover().close();
    }

    // The popover as a user meets it: its tabs answer clicks, a row's click pins its match, and
    // following a player from the menu moves the tray's headline.
    void popoverDrivenByMouse() {
        auto tray = controller();
        m_prefs->set(Keys::pinnedMatchID, QString());
        m_prefs->set(Keys::followedPlayers, QString());
        tray->togglePopover();
        QVERIFY(tray->popover().isShown());
        QQuickView* view = tray->popover().view();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // Repeater items are found through the visual tree, not the object tree.
        const std::function<QQuickItem*(QQuickItem*, const QString&)> find =
            [&find](QQuickItem* under, const QString& name) -> QQuickItem* {
            for (QQuickItem* child : under->childItems()) {
                if (child->objectName() == name)
                    return child;
                if (QQuickItem* found = find(child, name))
                    return found;
            }
            return nullptr;
        };
        const auto click = [&](const char* name, Qt::MouseButton button = Qt::LeftButton) {
            QQuickItem* item = find(view->rootObject(), QString::fromLatin1(name));
            QVERIFY2(item, name);
            const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
            QTest::mouseClick(view, button, {}, centre.toPoint());
        };
        click("tab2");
        QTRY_COMPARE(tray->list().tab(), 2);
        click("tab0");
        QTRY_COMPARE(tray->list().tab(), 0);

        // Nothing pinned or followed: no headline, the racket and the live count in the tray.
        QCOMPARE(tray->label().content().kind, LabelContent::Kind::LiveCount);
        const QString first = tray->list().model().rows().first().key;
        const QString player = tray->list()
                                   .model()
                                   .rows()
                                   .first()
                                   .data.value(QStringLiteral("sides"))
                                   .toList()
                                   .first()
                                   .toMap()
                                   .value(QStringLiteral("name"))
                                   .toString();
        // Right-click the row, then choose the menu's first item: follow its first player.
        click(qPrintable(QStringLiteral("row:") + first), Qt::RightButton);
        auto* menu = view->rootObject()->findChild<QObject*>(QStringLiteral("rowMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem* item = nullptr;
        QVERIFY(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item),
                                          Q_ARG(int, 0)));
        QVERIFY(item);
        QCOMPARE(item->property("text").toString(), QStringLiteral("Follow ") + player);
        QTest::mouseClick(
            view, Qt::LeftButton, {},
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QTRY_COMPARE(tray->label().content().kind, LabelContent::Kind::Scoreboard);
        QCOMPARE(tray->label().content().match->id, first);
        // The headline left the rows for the featured card.
        QCOMPARE(tray->list().featured().value(QStringLiteral("id")).toString(), first);
        for (const auto& row : tray->list().model().rows())
            QVERIFY(row.key != first);

        // Escape closes an open menu, not the popover; a hidden popover takes its menus along.
        const QString second = tray->list().model().rows().first().key;
        click(qPrintable(QStringLiteral("row:") + second), Qt::RightButton);
        QTRY_VERIFY(menu->property("opened").toBool());
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QVERIFY(tray->popover().isShown());
        click(qPrintable(QStringLiteral("row:") + second), Qt::RightButton);
        QTRY_VERIFY(menu->property("opened").toBool());
        tray->popover().close();
        QTest::qWait(350);
        tray->togglePopover();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QVERIFY(!menu->property("visible").toBool());
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!tray->popover().isShown());
    }

    // A second launch and `--toggle` reach the running app instead of starting another.
    void oneInstance() {
        FakePanel watcher(QStringLiteral("watcher-one"));
        QProcess app;
        app.start(QStringLiteral(RALLYLINE_DEMO_EXECUTABLE), QStringList());
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(
                                     QStringLiteral("local.rallyline.RallylineDemo")),
                                 10000);
        // The name comes first; the item once the app is up and answers.
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.items.isEmpty(), 10000);
        QVERIFY(rallylineWindows().isEmpty());
        QCOMPARE(QProcess::execute(QStringLiteral(RALLYLINE_DEMO_EXECUTABLE),
                                   {QStringLiteral("--toggle")}),
                 0);
        QTRY_VERIFY_WITH_TIMEOUT(!rallylineWindows().isEmpty(), 5000);
        QTest::qWait(400);
        QCOMPARE(QProcess::execute(QStringLiteral(RALLYLINE_DEMO_EXECUTABLE), QStringList()), 0);
        QTRY_VERIFY_WITH_TIMEOUT(rallylineWindows().isEmpty(), 5000);
        app.terminate();
        QVERIFY(app.waitForFinished(5000));

        QProcess toggle;
        toggle.start(QStringLiteral(RALLYLINE_DEMO_EXECUTABLE), {QStringLiteral("--toggle")});
        QVERIFY(toggle.waitForFinished(10000));
        QCOMPARE(toggle.exitCode(), 1);
        QCOMPARE(toggle.readAllStandardError().trimmed(),
                 QByteArray("Rallyline Demo is not running."));
    }

    // The demo build as a user drives it: the panel opens the popover, the tabs and a row's
    // menu are used from the keyboard, and following a player moves the tray's headline.
    void demoEndToEnd() {
        {
            // Nothing pinned or followed: the tray starts on the live count.
            QSettings stored(QStringLiteral("Rallyline"), QStringLiteral("Rallyline Demo"));
            stored.setValue(Keys::pinnedMatchID, QString());
            stored.setValue(Keys::followedPlayers, QString());
        }
        FakePanel watcher(QStringLiteral("watcher-e2e"));
        QProcess app;
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        // The app at full speed: leak checks with full stacks make every allocation slow, and
        // this test is about what the keys do.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(RALLYLINE_DEMO_EXECUTABLE), QStringList());
        QVERIFY(app.waitForStarted());
        const auto stop = qScopeGuard([&app] {
            app.terminate();
            app.waitForFinished(5000);
        });
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.items.isEmpty(), 10000);
        Host host;
        host.service = watcher.items.first();
        host.pid = app.processId();
        const auto label = [&host] {
            return host.properties().value(QStringLiteral("XAyatanaLabel")).toString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!label().isEmpty(), 5000);
        QVERIFY2(!label().contains(QStringLiteral(" │ ")), qPrintable(label()));
        // The demo names itself everywhere, so that it can run beside the real app.
        QCOMPARE(host.properties().value(QStringLiteral("Id")).toString(),
                 QStringLiteral("rallyline-demo"));
        QCOMPARE(host.properties().value(QStringLiteral("Title")).toString(),
                 QStringLiteral("Rallyline Demo"));

        const QDBusMessage activated = host.call(QStringLiteral("/StatusNotifierItem"),
                                                 QStringLiteral("org.kde.StatusNotifierItem"),
                                                 QStringLiteral("Activate"), {10, 10});
        QCOMPARE(activated.type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(!rallylineWindows().isEmpty(), 5000);
        const QString window = QString::fromLatin1(rallylineWindows().split('\n').first());
        const auto keys = [&window](const QStringList& keys) {
            QStringList arguments{QStringLiteral("key"), QStringLiteral("--window"), window,
                                  QStringLiteral("--delay"), QStringLiteral("150")};
            QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments + keys), 0);
        };
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), window});
        keys({QStringLiteral("ctrl+3"), QStringLiteral("ctrl+2"), QStringLiteral("ctrl+1")});
        // The first live row, its menu, its first item: follow that row's first player.
        // Each step waits for the one before: keys meant for the menu that arrive before it
        // opens would walk and click the list instead.
        QTest::qWait(500);
        keys({QStringLiteral("Down"), QStringLiteral("shift+F10")});
        QTest::qWait(1500);
        keys({QStringLiteral("Down"), QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(label().contains(QStringLiteral(" │ ")), 5000);
        // The app writes its preferences to disk when its event loop gets round to it.
        const auto followed = [] {
            QSettings stored(QStringLiteral("Rallyline"), QStringLiteral("Rallyline Demo"));
            stored.sync();
            return stored.value(Keys::followedPlayers).toString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!followed().isEmpty(), 5000);
    }

    // Where the popover opens: below an XEmbed icon, not over it; at the point the panel gave
    // last when opened without a click; attached to a bottom panel while its content shrinks.
    // Xvfb runs no compositor, so the popover is square and opaque.
    void popoverOpensBesideTheTray() {
        auto trayer = startTrayer();
        QVERIFY(trayer->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 5000);
        auto tray = controller();
        // trayer docks the icon at the right end of its panel.
        QTRY_VERIFY_WITH_TIMEOUT(tray->tray().fallbackGeometry().x() > 640, 5000);
        const QRect icon = tray->tray().fallbackGeometry();
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(icon.center().x()),
                           QString::number(icon.center().y()), QStringLiteral("click"),
                           QStringLiteral("1")});
        QTRY_VERIFY(tray->popover().isShown());
        QQuickView* view = tray->popover().view();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QVERIFY2(
            view->y() > icon.bottom(),
            qPrintable(
                QStringLiteral("popover at %1, icon to %2").arg(view->y()).arg(icon.bottom())));
        QVERIFY(!tray->popover().composited());
        QCOMPARE(view->color().alpha(), 255);
        QVERIFY2(outOfTaskLists(view->winId()), qPrintable(netWmState(view->winId()).join(u' ')));
        tray->popover().close();

        // Opened from the keyboard, it goes where the panel was last clicked.
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"),
                                                      QStringLiteral("10"), QStringLiteral("400")});
        QTest::qWait(350);
        tray->togglePopover();
        QTRY_VERIFY(tray->popover().isShown());
        QVERIFY(outOfTaskLists(view->winId()));
        QVERIFY(view->y() > icon.bottom());
        QVERIFY(view->geometry().right() >= icon.center().x());
        tray->popover().close();
        QTest::qWait(350);

        // A bottom panel: the popover's lower edge stays above the item as the content shrinks.
        tray->togglePopover(QRect(600, 790, 1, 1));
        QTRY_VERIFY(tray->popover().isShown());
        QCOMPARE(view->geometry().bottom(), 790 - 4 - 1);
        view->rootObject()->setHeight(view->height() - 120);
        QTRY_COMPARE(view->geometry().bottom(), 790 - 4 - 1);
        tray->popover().close();
    }

    // Without a panel to show the item, the popover becomes the app's window at start, and one
    // notification says why; with a tray there from the start nothing of this happens.
    void noTrayOpensAWindow_data() {
        QTest::addColumn<bool>("composited");
        QTest::newRow("no compositor") << false;
        QTest::newRow("compositor") << true;
    }
    void noTrayOpensAWindow() {
        QFETCH(bool, composited);
        std::optional<FakeCompositor> compositor;
        if (composited)
            compositor.emplace();
        FakeNotificationServer notifications;
        const auto notices = [&notifications] { return noticesIn(notifications); };
        NotificationCenter center;
        auto tray = controller();
        tray->setNotificationCenter(&center);
        tray->watchForTray(std::chrono::milliseconds(100));
        QTRY_VERIFY(tray->popover().isShown());
        QVERIFY(tray->popover().framed());
        QQuickView* view = tray->popover().view();
        QCOMPARE(view->flags() & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(!(view->flags() & Qt::FramelessWindowHint));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTRY_VERIFY(coloursOnScreen(view) > 1);
        QTRY_COMPARE(notices(), 1);

        // The notice offers the matches and nothing that acts on a match; its button and a click
        // on it bring the window back.
        const auto notice = *std::find_if(
            notifications.shown.begin(), notifications.shown.end(),
            [](const auto& shown) { return shown.summary.endsWith(u"has no tray icon"); });
        QCOMPARE(notice.actions, (QStringList{"default", "Show Matches", "show", "Show Matches"}));
        for (const QString action : {"show", "default"}) {
            tray->popover().close();
            notifications.click(notice.id, action);
            QTRY_VERIFY(tray->popover().isShown());
        }

        // Launching again, or the hot key, brings the window back and never hides it.
        tray->togglePopover();
        QVERIFY(tray->popover().isShown());
        tray->popover().close();
        tray->togglePopover();
        QVERIFY(tray->popover().isShown());
        QTest::qWait(300);
        QCOMPARE(notices(), 1);

        // A panel comes up: the item docks, and once closed the window is the popover again.
        FakePanel watcher(QStringLiteral("watcher-late"));
        QTRY_COMPARE(watcher.items.size(), 1);
        QVERIFY(tray->popover().isShown());
        tray->popover().close();
        QTRY_VERIFY_WITH_TIMEOUT(!tray->popover().framed(), 5000);
        QTest::qWait(350);
        tray->togglePopover(QRect(600, 10, 1, 1));
        QVERIFY(tray->popover().isShown());
        view = tray->popover().view();
        QVERIFY(view->flags() & Qt::FramelessWindowHint);
        QCOMPARE(tray->popover().composited(), composited);
        // What the X server holds for the window, not what Qt would draw into a picture: after
        // the switch it once held nothing but transparent pixels.
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTRY_VERIFY(coloursOnScreen(view) > 1);
        tray->togglePopover();
        QVERIFY(!tray->popover().isShown());
        QCOMPARE(notices(), 1);
    }
    void trayPresentKeepsThePopover_data() {
        QTest::addColumn<bool>("xembed");
        QTest::newRow("StatusNotifierWatcher") << false;
        QTest::newRow("XEmbed tray") << true;
    }
    void trayPresentKeepsThePopover() {
        QFETCH(bool, xembed);
        FakeNotificationServer notifications;
        std::unique_ptr<FakePanel> watcher;
        std::optional<decltype(startTrayer())> trayer;
        if (xembed) {
            trayer.emplace(startTrayer());
            QVERIFY((*trayer)->waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 5000);
        } else {
            watcher = std::make_unique<FakePanel>(QStringLiteral("watcher-start"));
        }
        NotificationCenter center;
        auto tray = controller();
        tray->setNotificationCenter(&center);
        tray->watchForTray(std::chrono::milliseconds(100));
        QTest::qWait(400);
        QVERIFY(!tray->popover().isShown());
        QVERIFY(!tray->popover().framed());
        QCOMPARE(noticesIn(notifications), 0);
    }

    // The real program on a desktop without any tray: its window comes up by itself, and a
    // second launch (the app grid's icon) raises it instead of starting another copy.
    void noTrayEndToEnd() {
        FakeNotificationServer notifications;
        QProcess app;
        app.start(QStringLiteral(RALLYLINE_DEMO_EXECUTABLE), QStringList());
        QVERIFY(app.waitForStarted());
        const auto stop = qScopeGuard([&app] {
            app.terminate();
            app.waitForFinished(5000);
        });
        QTRY_VERIFY_WITH_TIMEOUT(!rallylineWindows().isEmpty(), 10000);
        QTRY_COMPARE(noticesIn(notifications), 1);
        QCOMPARE(QProcess::execute(QStringLiteral(RALLYLINE_DEMO_EXECUTABLE), QStringList()), 0);
        QTest::qWait(500);
        QVERIFY(!rallylineWindows().isEmpty());
        QCOMPARE(noticesIn(notifications), 1);
    }

public Q_SLOTS:
    void labelArrived(const QString& label, const QString&) { m_labels << label; }

private:
    QStringList m_labels;
};

QTEST_MAIN(TestTrayItem)
#include "tst_trayitem.moc"
