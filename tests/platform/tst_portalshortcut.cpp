#include "platform/portalshortcut.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QTest>
#include <QTimer>

using namespace rl;

namespace {

const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString desktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

using Shortcut = PortalShortcutEntry;

// The portal's sessions, one object at every session path: which of them were closed.
class FakeSession : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")

public:
    int closed = 0;
    QStringList closedPaths;

public Q_SLOTS:
    void Close() {
        ++closed;
        closedPaths << message().path();
    }
};

// xdg-desktop-portal's GlobalShortcuts as the real one answers: a request object path at once,
// the result later as that request's Response. Messages are taken as they come, so the list of
// shortcuts is read as the portal reads it.
class FakePortal : public QDBusVirtualObject {
    Q_OBJECT

public:
    static inline const QString connection = QStringLiteral("fake-portal");
    uint bindResponse = 0;    // 1: the user cancelled
    bool bindResults = false; // the bound shortcuts come with the answer
    QList<Shortcut> bound;
    QString session;      // the last one made
    QStringList requests; // every request's path, in order
    int bindCalls = 0;
    FakeSession sessionObject;
    bool hasRegistry = true;  // xdg-desktop-portal 1.19 and later
    bool hasShortcuts = true; // not on GNOME 43's or the wlroots portals
    QStringList calls;        // every method, in order
    QStringList registered;   // the app ids given to the registry
    QList<Shortcut> kept;     // what the desktop lists for the app from earlier runs
    uint listResponse = 0;

    FakePortal() : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection)) {
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<QList<Shortcut>>();
        m_bus.registerVirtualObject(desktopPath, this);
        m_bus.registerService(portalName);
    }
    ~FakePortal() override {
        m_bus.unregisterService(portalName);
        QDBusConnection::disconnectFromBus(connection);
    }

    static void activate(QDBusConnection from, const QString& session, const QString& id,
                         const QString& token = QString()) {
        QDBusMessage signal = QDBusMessage::createSignal(desktopPath, shortcutsInterface,
                                                         QStringLiteral("Activated"));
        QVariantMap options;
        if (!token.isEmpty())
            options.insert(QStringLiteral("activation_token"), token);
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1) << options;
        QVERIFY(from.send(signal));
    }
    QDBusConnection bus() const { return m_bus; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        if (message.type() == QDBusMessage::MethodCallMessage)
            calls << message.member();
        if (message.interface() == u"org.freedesktop.host.portal.Registry" && hasRegistry &&
            message.member() == u"Register") {
            // As the real one: an app id only as a connection's first call.
            const bool first = calls.size() == 1 || !registered.isEmpty();
            registered << message.arguments().value(0).toString();
            bus.send(first ? message.createReply()
                           : message.createErrorReply(
                                 QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                 QStringLiteral("Connection already associated")));
            return true;
        }
        if (message.interface() != shortcutsInterface || message.arguments().isEmpty() ||
            !hasShortcuts)
            return false;
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const auto options = qdbus_cast<QVariantMap>(message.arguments().last());
        uint response = 0;
        QVariantMap results;
        if (message.member() == u"CreateSession") {
            const QString path = desktopPath + QStringLiteral("/session/") + sender + u'/' +
                                 options.value(QStringLiteral("session_handle_token")).toString();
            // As the real portal: a handle still open cannot be made again.
            if (!m_bus.registerObject(path, &sessionObject, QDBusConnection::ExportAllSlots)) {
                bus.send(
                    message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.Failed"),
                                             QStringLiteral("session exists")));
                return true;
            }
            session = path;
            results.insert(QStringLiteral("session_handle"), session);
        } else if (message.member() == u"ListShortcuts") {
            response = listResponse;
            results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(kept));
        } else if (message.member() == u"BindShortcuts") {
            ++bindCalls;
            if (message.arguments().at(0).value<QDBusObjectPath>().path() == session)
                message.arguments().at(1).value<QDBusArgument>() >> bound;
            response = bindResponse;
            if (bindResults)
                results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(bound));
        } else {
            return false;
        }
        const QString request = desktopPath + QStringLiteral("/request/") + sender + u'/' +
                                options.value(QStringLiteral("handle_token")).toString();
        requests << request;
        bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QTimer::singleShot(
            10, this, [this, request, response, results] { respond(request, response, results); });
        return true;
    }

    void respond(const QString& request, uint response, const QVariantMap& results = {}) {
        QDBusMessage signal = QDBusMessage::createSignal(
            request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        signal << response << results;
        QVERIFY(m_bus.send(signal));
    }

private:
    QDBusConnection m_bus;
};

} // namespace

// Runs on a private session bus (private-session.sh).
class TestPortalShortcut : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Bound with the suggested keys; only the portal's activation of our shortcut in our
    // session acts; the session is closed with the object.
    void bindsAndActs() {
        FakePortal portal;
        int presses = 0;
        QByteArray token;
        qunsetenv("XDG_ACTIVATION_TOKEN");
        auto shortcut = std::make_unique<PortalShortcut>(QDBusConnection::sessionBus(), [&] {
            ++presses;
            token = qgetenv("XDG_ACTIVATION_TOKEN");
        });
        QTRY_VERIFY(shortcut->isBound());
        QCOMPARE(portal.bound.size(), 1);
        QCOMPARE(portal.bound.first().id, PortalShortcut::shortcutID);
        QCOMPARE(portal.bound.first().properties.value(QStringLiteral("preferred_trigger")),
                 QStringLiteral("CTRL+ALT+t"));

        // The portal's activation token is there for the window the action shows.
        FakePortal::activate(portal.bus(), portal.session, PortalShortcut::shortcutID,
                             QStringLiteral("t0ken"));
        QTRY_COMPARE(presses, 1);
        QCOMPARE(token, QByteArray("t0ken"));
        qunsetenv("XDG_ACTIVATION_TOKEN");
        FakePortal::activate(portal.bus(), portal.session, QStringLiteral("other"));
        FakePortal::activate(portal.bus(), desktopPath + QStringLiteral("/session/x/y"),
                             PortalShortcut::shortcutID);
        // The same signal from anyone but the portal.
        const QString forger = QStringLiteral("forger");
        QDBusConnection forged = QDBusConnection::connectToBus(QDBusConnection::SessionBus, forger);
        FakePortal::activate(forged, portal.session, PortalShortcut::shortcutID);
        FakePortal::activate(portal.bus(), portal.session, PortalShortcut::shortcutID);
        QTRY_COMPARE(presses, 2);
        QTest::qWait(50);
        QCOMPARE(presses, 2);
        QDBusConnection::disconnectFromBus(forger);

        shortcut.reset();
        QTRY_COMPARE(portal.sessionObject.closed, 1);
    }

    // The app id goes to the portal's registry before anything else, so that the desktop names
    // the shortcut after the app; a portal without a registry binds it all the same.
    void registersTheAppFirst_data() {
        QTest::addColumn<bool>("hasRegistry");
        QTest::newRow("portal 1.20") << true;
        QTest::newRow("portal 1.16, no registry") << false;
    }
    void registersTheAppFirst() {
        QFETCH(bool, hasRegistry);
        FakePortal portal;
        portal.hasRegistry = hasRegistry;
        const QString name = QStringLiteral("own-connection");
        {
            PortalShortcut shortcut(
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, name), [] {},
                QStringLiteral("rallyline"));
            QTRY_VERIFY(shortcut.isBound());
        }
        QDBusConnection::disconnectFromBus(name);
        QCOMPARE(portal.calls.value(0), QStringLiteral("Register"));
        QCOMPARE(portal.calls.mid(1, 3),
                 (QStringList{QStringLiteral("CreateSession"), QStringLiteral("ListShortcuts"),
                              QStringLiteral("BindShortcuts")}));
        QCOMPARE(portal.registered,
                 hasRegistry ? QStringList{QStringLiteral("rallyline")} : QStringList());
    }

    // Each request is answered once: a second Response on an answered request's path (a stray
    // or replayed signal) neither rebinds nor unbinds.
    void answeredRequestsAreForgotten() {
        FakePortal portal;
        PortalShortcut shortcut(QDBusConnection::sessionBus(), [] {});
        QTRY_VERIFY(shortcut.isBound());
        QCOMPARE(portal.requests.size(), 3); // CreateSession, ListShortcuts, BindShortcuts
        const QString session = shortcut.session();

        portal.respond(
            portal.requests[0], 0,
            {{QStringLiteral("session_handle"), desktopPath + QStringLiteral("/session/x/other")}});
        portal.respond(portal.requests[1], 0);
        portal.respond(portal.requests[2], 1);
        QTest::qWait(100);
        QVERIFY(shortcut.isBound());
        QCOMPARE(shortcut.session(), session);
        QCOMPARE(portal.bindCalls, 1);
        QCOMPARE(portal.requests.size(), 3);
    }

    // Switched off while the portal is still making the session, and on again: the session made
    // for the first object is closed when it arrives, and the second object binds its own.
    void droppedWhileTheSessionIsMade() {
        FakePortal portal;
        int presses = 0;
        auto first = std::make_unique<PortalShortcut>(QDBusConnection::sessionBus(),
                                                      [&presses] { ++presses; });
        first.reset(); // before the portal's answer
        QTRY_COMPARE(portal.sessionObject.closed, 1);
        const QString orphan = portal.session;
        QCOMPARE(portal.sessionObject.closedPaths, QStringList{orphan});
        QCOMPARE(portal.bindCalls, 0);

        auto second = std::make_unique<PortalShortcut>(QDBusConnection::sessionBus(),
                                                       [&presses] { ++presses; });
        QTRY_VERIFY(second->isBound());
        QVERIFY(second->session() != orphan);
        FakePortal::activate(portal.bus(), second->session(), PortalShortcut::shortcutID);
        QTRY_COMPARE(presses, 1);
        FakePortal::activate(portal.bus(), orphan, PortalShortcut::shortcutID);
        QTest::qWait(50);
        QCOMPARE(presses, 1);

        const QString session = second->session();
        second.reset();
        QTRY_COMPARE(portal.sessionObject.closed, 2);
        QCOMPARE(portal.sessionObject.closedPaths, QStringList({orphan, session}));
    }

    // What the desktop kept for the app from an earlier run is used as it stands: binding it
    // again would open the desktop's shortcut settings at every start (Plasma 6).
    void keptFromAnEarlierRun_data() {
        QTest::addColumn<QList<Shortcut>>("kept");
        QTest::addColumn<uint>("listResponse");
        QTest::addColumn<int>("bindCalls");
        const Shortcut ours{
            PortalShortcut::shortcutID,
            {{QStringLiteral("trigger_description"), QStringLiteral("Ctrl+Alt+T")}}};
        const Shortcut cleared{PortalShortcut::shortcutID, {}}; // the user took its keys away
        const Shortcut other{QStringLiteral("something-else"), {}};
        QTest::newRow("first run") << QList<Shortcut>{} << 0u << 1;
        QTest::newRow("kept") << QList<Shortcut>{other, ours} << 0u << 0;
        QTest::newRow("kept without keys") << QList<Shortcut>{cleared} << 0u << 0;
        QTest::newRow("only another id") << QList<Shortcut>{other} << 0u << 1;
        QTest::newRow("list refused") << QList<Shortcut>{ours} << 2u << 1;
    }
    void keptFromAnEarlierRun() {
        QFETCH(QList<Shortcut>, kept);
        QFETCH(uint, listResponse);
        QFETCH(int, bindCalls);
        FakePortal portal;
        portal.kept = kept;
        portal.listResponse = listResponse;
        int presses = 0;
        PortalShortcut shortcut(QDBusConnection::sessionBus(), [&presses] { ++presses; });
        QTRY_VERIFY(shortcut.isBound());
        QTest::qWait(50);
        QCOMPARE(portal.bindCalls, bindCalls);
        FakePortal::activate(portal.bus(), portal.session, PortalShortcut::shortcutID);
        QTRY_COMPARE(presses, 1);
    }

    // Turned down, or answered as failed with the shortcut bound all the same (GNOME 48's
    // portal, after the user pressed Add): only the answer's list says which.
    void bindAnswered_data() {
        QTest::addColumn<uint>("response");
        QTest::addColumn<bool>("withResults");
        QTest::addColumn<bool>("bound");
        QTest::newRow("added") << 0u << false << true;
        QTest::newRow("cancelled") << 1u << false << false;
        QTest::newRow("failed") << 2u << false << false;
        QTest::newRow("failed, yet bound (GNOME 48)") << 2u << true << true;
    }
    void bindAnswered() {
        QFETCH(uint, response);
        QFETCH(bool, withResults);
        QFETCH(bool, bound);
        FakePortal portal;
        portal.bindResponse = response;
        portal.bindResults = withResults;
        int presses = 0;
        PortalShortcut shortcut(QDBusConnection::sessionBus(), [&presses] { ++presses; });
        QTRY_VERIFY(shortcut.state() != PortalShortcut::State::Asking);
        QCOMPARE(portal.bound.size(), 1);
        QCOMPARE(shortcut.state(),
                 bound ? PortalShortcut::State::Bound : PortalShortcut::State::Refused);
        FakePortal::activate(portal.bus(), portal.session, PortalShortcut::shortcutID);
        QTest::qWait(50);
        QCOMPARE(presses, bound ? 1 : 0);
    }

    // Nobody to ask, or a portal without GlobalShortcuts (GNOME 43, wlroots desktops): the
    // shortcut says it cannot be had, so Settings can say what to do instead.
    void withoutAPortal() {
        PortalShortcut shortcut(QDBusConnection::sessionBus(), [] { QFAIL("no portal"); });
        QTRY_COMPARE(shortcut.state(), PortalShortcut::State::Unavailable);
        QVERIFY(!shortcut.isBound());
        PortalShortcut disconnected(QDBusConnection(QString()), [] {});
        QCOMPARE(disconnected.state(), PortalShortcut::State::Unavailable);

        FakePortal portal;
        portal.hasShortcuts = false;
        PortalShortcut unanswered(
            QDBusConnection::sessionBus(), [] {}, QStringLiteral("rallyline"));
        QTRY_COMPARE(unanswered.state(), PortalShortcut::State::Unavailable);
        QCOMPARE(portal.registered, QStringList{QStringLiteral("rallyline")});
    }
};

QTEST_GUILESS_MAIN(TestPortalShortcut)
#include "tst_portalshortcut.moc"
