#include "alerts/notifier.h"
#include "model/preferencekeys.h"
#include "platform/notificationcenter.h"
#include "platform/preferences.h"
#include "support/fakenotificationserver.h"
#include "support/matchbuilder.h"

#include <QDBusMessage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

// Also keeps who each notification came from, which the shared fake does not record.
class SenderRecordingServer : public FakeNotificationServer {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList appNames;
    QStringList appIcons;

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout) {
        appNames << appName;
        appIcons << appIcon;
        return FakeNotificationServer::Notify(appName, replacesId, appIcon, summary, body, actions,
                                              hints, timeout);
    }
};

} // namespace

// Runs in a private session bus where a fake server owns org.freedesktop.Notifications.
class TestNotifier : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QDateTime m_now = utc(2026, 3, 10, 12); // 13:00 in Berlin

    Match breakMatch() const {
        Match m = liveMatch(QStringLiteral("6-4 2-3"));
        m.id = QStringLiteral("atp-77");
        m.tournament = QStringLiteral("Open 13 Provence & Co");
        return m;
    }

private Q_SLOTS:
    void postsReplacesAndAnswers() {
        FakeNotificationServer server;
        QVERIFY(server.registered());
        Preferences prefs(m_dir.filePath(QStringLiteral("a.ini")));
        registerStandardDefaults(prefs);
        NotificationCenter center;
        Notifier notifier(
            prefs, &center, [this] { return m_now; }, QTimeZone("Europe/Berlin"));
        QStringList opened;
        notifier.onOpenMatch = [&](const QString& id) { opened << id; };
        QSignalSpy posted(&notifier, &Notifier::posted);

        notifier.notify(MatchEvent::breakOfServe(1), breakMatch(), false);
        QTRY_COMPARE(server.shown.size(), 1);
        const auto first = server.shown[0];
        QCOMPARE(first.summary, QStringLiteral("Break: Jannik Sinner"));
        QCOMPARE(first.body, QStringLiteral("6-4 2-3 · Open 13 Provence & Co"));
        QCOMPARE(first.replaces, 0u);
        QCOMPARE(first.actions,
                 (QStringList{"default", "Open", "pin", "Pin to Tray", "mute", "Mute This Match"}));
        QCOMPARE(first.hints.value(QStringLiteral("sound-name")).toString(),
                 QStringLiteral("message-new-instant"));
        QCOMPARE(first.hints.value(QStringLiteral("category")).toString(),
                 QStringLiteral("x-rallyline.match"));
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted[0][0].toString(), QStringLiteral("atp-77-break-2-2-3"));
        QCOMPARE(posted[0][1].toString(), QStringLiteral("atp-77"));

        // The same break detected again replaces the first notification.
        prefs.set(Keys::alertSound, false);
        notifier.notify(MatchEvent::breakOfServe(1), breakMatch(), false);
        QTRY_COMPARE(server.shown.size(), 2);
        QCOMPARE(server.shown[1].replaces, first.id);
        QVERIFY(server.shown[1].hints.value(QStringLiteral("suppress-sound")).toBool());
        QVERIFY(!server.shown[1].hints.contains(QStringLiteral("sound-name")));

        server.click(first.id, QStringLiteral("pin"));
        QTRY_COMPARE(prefs.string(Keys::pinnedMatchID), QStringLiteral("atp-77"));
        server.click(first.id, QStringLiteral("mute"));
        QTRY_COMPARE(prefs.string(Keys::mutedMatchIDs), QStringLiteral("atp-77"));
        server.click(first.id, QStringLiteral("mute")); // a second mute never unmutes
        server.click(first.id, QStringLiteral("default"));
        QTRY_COMPARE(opened, QStringList{QStringLiteral("atp-77")});
        QCOMPARE(prefs.string(Keys::mutedMatchIDs), QStringLiteral("atp-77"));

        QSignalSpy actions(&center, &NotificationCenter::actionInvoked);
        server.click(9999, QStringLiteral("pin")); // not ours: nothing happens
        server.click(first.id, QStringLiteral("default"));
        QTRY_COMPARE(actions.size(), 1);
        QCOMPARE(actions[0][1].toString(), QStringLiteral("atp-77"));
    }

    // The second post of an identifier goes out before the server answered the first.
    void repeatsBeforeTheAnswerStillReplace() {
        FakeNotificationServer server;
        NotificationCenter center;
        const NotificationCenter::Request request{QStringLiteral("test"), QStringLiteral("t"),
                                                  QStringLiteral("b"), true, QStringLiteral("m")};
        center.post(request);
        center.post(request);
        center.post({QStringLiteral("other"), QStringLiteral("t"), QStringLiteral("b"), true,
                     QStringLiteral("m")});
        QTRY_COMPARE(server.shown.size(), 3);
        QCOMPARE(server.shown[0].replaces, 0u);
        QCOMPARE(server.shown[1].replaces, server.shown[0].id);
        QCOMPARE(server.shown[2].replaces, 0u);
    }

    // Only the server that showed a notification speaks for it, and only while it is shown.
    void actionsOnlyFromTheCurrentServer() {
        auto server = std::make_unique<FakeNotificationServer>();
        NotificationCenter center;
        QSignalSpy actions(&center, &NotificationCenter::actionInvoked);
        const auto post = [&center](const QString& identifier) {
            center.post({identifier, QStringLiteral("t"), QStringLiteral("b"), true,
                         QStringLiteral("atp-") + identifier});
        };
        post(QStringLiteral("1"));
        post(QStringLiteral("2"));
        QTRY_COMPARE(server->shown.size(), 2);
        const uint first = server->shown[0].id;
        const uint second = server->shown[1].id;

        QDBusConnection impostor =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("impostor"));
        QDBusMessage forged = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        forged << first << QStringLiteral("pin");
        QVERIFY(impostor.send(forged));
        server->close(second);
        server->click(second, QStringLiteral("pin")); // closed: forgotten
        server->click(first, QStringLiteral("mute"));
        QTRY_COMPARE(actions.size(), 1);
        QCOMPARE(actions[0][0].toString(), QStringLiteral("mute"));
        QCOMPARE(actions[0][1].toString(), QStringLiteral("atp-1"));

        // A restarted server hands out the same numbers for its own notifications.
        server.reset();
        server = std::make_unique<FakeNotificationServer>();
        QTest::qWait(100); // the owner change reaches the center
        server->click(first, QStringLiteral("pin"));
        post(QStringLiteral("1")); // a repeat after the restart is new to this server
        QTRY_COMPARE(server->shown.size(), 1);
        QCOMPARE(server->shown[0].replaces, 0u);
        server->click(server->shown[0].id, QStringLiteral("default"));
        QTRY_COMPARE(actions.size(), 2);
        QCOMPARE(actions[1][0].toString(), QStringLiteral("default"));
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
    }

    void quietHoursDropUnlessForced() {
        FakeNotificationServer server;
        Preferences prefs(m_dir.filePath(QStringLiteral("b.ini")));
        registerStandardDefaults(prefs);
        prefs.set(Keys::alertQuietHours, true);
        prefs.set(Keys::alertQuietStart, 12 * 60 + 30); // 12:30 to 13:30 Berlin time
        prefs.set(Keys::alertQuietEnd, 13 * 60 + 30);
        NotificationCenter center;
        Notifier notifier(
            prefs, &center, [this] { return m_now; }, QTimeZone("Europe/Berlin"));
        QSignalSpy posted(&notifier, &Notifier::posted);

        notifier.notify(MatchEvent::started(), breakMatch(), false);
        QCOMPARE(posted.size(), 0);
        notifier.notify(MatchEvent::started(), breakMatch(), true);
        QCOMPARE(posted.size(), 1);
        prefs.set(Keys::alertQuietEnd, 12 * 60 + 30); // start == end: never quiet
        notifier.notify(MatchEvent::ended(), breakMatch(), false);
        QCOMPARE(posted.size(), 2);
        QTRY_COMPARE(server.shown.size(), 2);

        Match oneSide = breakMatch();
        oneSide.sides.removeLast();
        notifier.notify(MatchEvent::started(), oneSide, true);
        QCOMPARE(posted.size(), 2);
    }

    void markupIsEscapedWhereTheServerReadsIt() {
        FakeNotificationServer server(
            {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")});
        Preferences prefs(m_dir.filePath(QStringLiteral("c.ini")));
        NotificationCenter center;
        Notifier notifier(prefs, &center, [this] { return m_now; });
        notifier.notify(MatchEvent::started(), breakMatch(), false);
        QTRY_COMPARE(server.shown.size(), 1);
        QCOMPARE(server.shown[0].body, QStringLiteral("Open 13 Provence &amp; Co"));
    }

    // The desktop finds the program's settings and icon through the desktop entry the
    // notification names: the demo build's own, not the app's.
    void sentAsTheRunningProgram_data() {
        QTest::addColumn<QString>("desktopFileName"); // as the application set it
        QTest::addColumn<QString>("entry");
        QTest::newRow("the demo build") << "local.rallyline.RallylineDemo"
                                        << "local.rallyline.RallylineDemo";
        QTest::newRow("the app") << "local.rallyline.Rallyline"
                                 << "local.rallyline.Rallyline";
        QTest::newRow("none set: the executable") << ""
                                                  << "tst_notifier";
    }
    void sentAsTheRunningProgram() {
        QFETCH(QString, desktopFileName);
        QFETCH(QString, entry);
        SenderRecordingServer server;
        QVERIFY(server.registered());
        qApp->setProperty("desktopFileName", desktopFileName);
        NotificationCenter center;
        qApp->setProperty("desktopFileName", QVariant());
        center.post({QStringLiteral("x"), QStringLiteral("t"), QStringLiteral("b"), true,
                     QStringLiteral("m")});
        QTRY_COMPARE(server.shown.size(), 1);
        QCOMPARE(server.shown[0].hints.value(QStringLiteral("desktop-entry")).toString(), entry);
        QCOMPARE(server.appIcons, QStringList{QStringLiteral("rallyline")});
        QCOMPARE(server.appNames, QStringList{QCoreApplication::applicationName()});
    }

    void withoutAServerNothingBreaks() {
        Preferences prefs(m_dir.filePath(QStringLiteral("d.ini")));
        NotificationCenter center;
        Notifier notifier(prefs, &center, [this] { return m_now; });
        QSignalSpy posted(&notifier, &Notifier::posted);
        notifier.notify(MatchEvent::started(), breakMatch(), false);
        QCOMPARE(posted.size(), 1);
        QTest::qWait(100); // the dropped request's answer arrives and is ignored

        // A server started later is asked afresh and shows the next alert.
        FakeNotificationServer server;
        notifier.notify(MatchEvent::ended(), breakMatch(), false);
        QTRY_COMPARE(server.shown.size(), 1);
        QCOMPARE(server.shown[0].replaces, 0u);
    }
};

QTEST_GUILESS_MAIN(TestNotifier)
#include "tst_notifier.moc"
