#include "alerts/notifier.h"
#include "platform/notificationcenter.h"
#include "platform/preferences.h"
#include "store/preferencekeys.h"
#include "support/fakenotificationserver.h"
#include "support/matchbuilder.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace rl;
using namespace rl::test;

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
        QCOMPARE(first.actions, (QStringList{"default", "Open", "pin", "Pin to Menubar", "mute",
                                             "Mute This Match"}));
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
        server.click(9999, QStringLiteral("pin")); // not ours: nothing happens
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

    void withoutAServerNothingBreaks() {
        Preferences prefs(m_dir.filePath(QStringLiteral("d.ini")));
        NotificationCenter center;
        Notifier notifier(prefs, &center, [this] { return m_now; });
        QSignalSpy posted(&notifier, &Notifier::posted);
        notifier.notify(MatchEvent::started(), breakMatch(), false);
        QCOMPARE(posted.size(), 1);
        QTest::qWait(100); // the dropped request's answer arrives and is ignored
    }
};

QTEST_GUILESS_MAIN(TestNotifier)
#include "tst_notifier.moc"
