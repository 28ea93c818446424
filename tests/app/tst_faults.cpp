#include "feeds/apikeystore.h"
#include "model/datecontext.h"
#include "model/preferencekeys.h"
#include "platform/secretstore.h"
#include "settings/settingstext.h"
#include "store/scorestore.h"
#include "support/appharness.h"
#include "support/fakenetworkmanager.h"
#include "support/fakenotificationserver.h"
#include "support/fakepanel.h"
#include "support/fakescreenlock.h"
#include "support/faultyhttpserver.h"
#include "support/fixtures.h"
#include "support/keyringcontrol.h"
#include "support/storeharness.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <QCoroTask>

using namespace rl;
using namespace rl::test;
using Fault = FaultyHttpServer::Fault;

namespace {

// Live on the US Open qualifying day: Gorzny v Hewitt, in the third set.
const QString usOpenPinned = QStringLiteral("atp-184503");
const QString relayToken = QStringLiteral("fault-test-relay-token");
const QString followedPlayer = QStringLiteral("Carlo Example");
constexpr int appStart = 60000; // ASan build, two cores shared with other work

// The US Open day for "/atp/" paths (behind the relay's "/espn" too), the WTA one otherwise.
FaultyHttpServer::Router usOpenDocuments() {
    const QByteArray atp = espnFixture(QStringLiteral("atp-2026-08-24-us-open-qualifying.json"));
    const QByteArray wta = espnFixture(QStringLiteral("wta-2026-08-24-us-open-qualifying.json"));
    return [=](const FaultyHttpServer::Request& request) {
        return FaultyHttpServer::Answer{
            200, request.target.contains(QStringLiteral("/atp/")) ? atp : wta, {}};
    };
}

// What the app's own relay speaks: the scoreboards under "/espn", the followed players, and no
// Live Tennis API key of its own; anything without the token is refused.
FaultyHttpServer::Router relayAnswers() {
    const auto espn = usOpenDocuments();
    return [=](const FaultyHttpServer::Request& request) -> FaultyHttpServer::Answer {
        if (request.headers.value("authorization") != "Bearer " + relayToken.toUtf8())
            return {401, R"({"error":"unauthorized"})", {}};
        if (request.target.startsWith(QStringLiteral("/espn/")))
            return espn(request);
        if (request.target.startsWith(QStringLiteral("/follows")))
            return {200, R"({"players":[],"updatedAt":0,"phoneAlerts":false})", {}};
        if (request.target.startsWith(QStringLiteral("/lta/")))
            return {501, R"({"error":"This relay has no Live Tennis API key."})", {}};
        return {404, R"({"error":"not found"})", {}};
    };
}

// One ATP match of the followed player, as ESPN writes it; the WTA scoreboard is empty.
FaultyHttpServer::Router followedMatch(const QString& id, const QString& state,
                                       const QString& score) {
    const QByteArray atp =
        scoreboard({EspnMatch(id, state, followedPlayer, QStringLiteral("Dan Sample"), score)});
    return [=](const FaultyHttpServer::Request& request) {
        return FaultyHttpServer::Answer{
            200, request.target.contains(QStringLiteral("/atp/")) ? atp : R"({"events":[]})", {}};
    };
}

} // namespace

// The real `rallyline` on a private X server, session bus (with an unlocked gnome-keyring) and
// system bus (x-session.sh --system-bus, with-keyring.sh), while the services and the desktop
// around it fail: what the user sees through the panel, the popover, `--print --json` and the
// notifications, and whether the last good list stays. One app run serves all rows of a table.
// The app has no hooks for tests: refreshes come from what the desktop does (the screen
// unlocking, a resume, the network coming back each refresh once) or from the 30 s poll of a
// live match. A new kind of fault is a table whose rows share ensureApp()'s run.
class TestFaults : public QObject {
    Q_OBJECT

    FaultyHttpServer m_espn;
    FaultyHttpServer m_relay;
    FaultyHttpServer m_liveTennis;
    std::unique_ptr<FakePanel> m_panel;
    std::unique_ptr<FakeScreenLock> m_screen;
    std::unique_ptr<FakeNetworkManager> m_network;
    std::unique_ptr<FakeNotificationServer> m_notifications;
    int m_daemons = 0;
    int m_rows = 0;
    std::unique_ptr<AppUnderTest> m_app;
    QString m_appFor; // the test function the running app was started for
    AppSetup m_setup;
    QString m_goodLabel;
    QString m_goodToolTip;
    QElapsedTimer m_sincePoll; // since a poll of the running app was seen to start

    AppSetup setup(QVariantMap preferences) const {
        return {m_espn.base(), m_liveTennis.base(), std::move(preferences)};
    }

    // The app of this test function, started on its first row; waits until the panel shows it
    // with a headline, which becomes the label every fault must leave in place.
    void ensureApp(const AppSetup& setup) {
        const QString function = QString::fromLatin1(QTest::currentTestFunction());
        if (m_app && m_appFor == function) {
            QVERIFY2(m_app->isRunning(), "the app has ended");
            return;
        }
        m_app.reset();
        m_appFor = function;
        m_setup = setup;
        m_panel->items.clear();
        m_sincePoll.invalidate();
        m_app = std::make_unique<AppUnderTest>(QStringLiteral(RALLYLINE_EXECUTABLE), setup);
        QVERIFY(m_app->process().waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!m_panel->items.isEmpty(), appStart);
        QTRY_VERIFY_WITH_TIMEOUT(m_panel->label().contains(QStringLiteral(" │ ")), appStart);
        m_goodLabel = m_panel->label();
        m_goodToolTip = m_panel->toolTip();
        m_sincePoll.start(); // the first poll started a little earlier
    }

    // The app is alive, its item answers the panel, and it shows the last good headline.
    void showsLastGoodHeadline() {
        QVERIFY2(m_app->isRunning(), "the app has ended");
        QCOMPARE(m_panel->label(), m_goodLabel);
        QCOMPARE(m_panel->toolTip(), m_goodToolTip);
    }

    // The popover, opened from the panel if it is not open.
    WId popover() {
        if (rallylineWindows().isEmpty())
            m_panel->activate();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!rallylineWindows().isEmpty(), 20000); }();
        return rallylineWindows().value(0);
    }
    void closePopover() {
        if (!rallylineWindows().isEmpty())
            m_panel->activate();
        QTRY_VERIFY_WITH_TIMEOUT(rallylineWindows().isEmpty(), 20000);
    }

    // The user locks the screen and unlocks it: the app refreshes once.
    void lockAndUnlock(int announcers = FakeScreenLock::FreedesktopSaver) {
        m_screen->setLocked(true, announcers);
        m_screen->setLocked(false, announcers);
    }

    // Direct scoreboard refreshes so far (each asks for the ATP day once).
    qsizetype espnRefreshes() const { return m_espn.count(QStringLiteral("/atp/")); }

    // Waits for the live poll to start, unless one started recently enough that the next is
    // well away: a row that counts refreshes must not meet one.
    void awayFromPolls() {
        if (m_sincePoll.isValid() && m_sincePoll.elapsed() < 12000)
            return;
        const qsizetype before = espnRefreshes();
        QTRY_VERIFY_WITH_TIMEOUT(espnRefreshes() > before, 60000);
        m_sincePoll.start();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(QDir::tempPath()),
                 "runs only inside a private session (x-session.sh)");
        m_espn.setRouter(usOpenDocuments());
        m_relay.setRouter(relayAnswers());
        m_liveTennis.setRouter([](const FaultyHttpServer::Request&) {
            return FaultyHttpServer::Answer{401, R"({"error":"no key"})", {}};
        });
        m_panel = std::make_unique<FakePanel>();
        m_screen = std::make_unique<FakeScreenLock>();
        QVERIFY(m_screen->hasLogin1());
        m_network = std::make_unique<FakeNetworkManager>();
        QVERIFY(m_network->registered());
        m_notifications = std::make_unique<FakeNotificationServer>(
            QStringList{QStringLiteral("actions"), QStringLiteral("body")}, 2,
            QStringLiteral("fake-notifications-") + QString::number(++m_daemons));
        QVERIFY(m_notifications->registered());
    }
    void cleanupTestCase() {
        m_app.reset();
        m_notifications.reset();
        m_network.reset();
        m_screen.reset();
        m_panel.reset();
    }
    void cleanup() {
        if (QTest::currentTestFailed() && m_app && !m_app->isRunning())
            qWarning() << "the app ended with" << m_app->process().exitCode();
    }

    // The scoreboard fails one way, then answers again: the failed refresh shows the warning
    // sign in the popover's header and keeps the last good list in the tray; a one-shot
    // `--print --json` at the same moment has nothing to keep and says why. The next refresh
    // that gets an answer takes the warning away.
    void scoreboardFaults_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::addColumn<QString>("message"); // empty: the network stack's own words
        QTest::addColumn<bool>("recoverOnPoll");
        QTest::newRow("500") << int(Fault::Status) << 500 << QByteArray() << "Server error 500"
                             << true;
        QTest::newRow("429 with Retry-After")
            << int(Fault::Status) << 429 << QByteArray("1") << "Server error 429" << false;
        QTest::newRow("no answer")
            << int(Fault::Silent) << 0 << QByteArray() << "The request timed out." << false;
        QTest::newRow("stalls mid-body")
            << int(Fault::StallMidBody) << 0 << QByteArray() << "The request timed out." << false;
        QTest::newRow("connection reset")
            << int(Fault::Reset) << 0 << QByteArray() << QString() << false;
    }
    void scoreboardFaults() {
        QFETCH(int, fault);
        QFETCH(int, status);
        QFETCH(QByteArray, retryAfter);
        QFETCH(QString, message);
        QFETCH(bool, recoverOnPoll);
        m_espn.setFault(Fault::None);
        ensureApp(setup({{Keys::pinnedMatchID, usOpenPinned}}));
        if (QTest::currentTestFailed())
            return;
        const WId window = popover();
        QVERIFY(window);
        if (showsWarningSign(window)) { // a row before failed halfway: its fault is gone now
            lockAndUnlock();
            QTRY_VERIFY_WITH_TIMEOUT(!showsWarningSign(window), 45000);
        }

        const qsizetype faulted = m_espn.count(QStringLiteral("/atp/"), Fault(fault));
        QMap<QByteArray, QByteArray> headers;
        if (!retryAfter.isEmpty())
            headers.insert("Retry-After", retryAfter);
        m_espn.setFault(Fault(fault), status, headers);
        PrintRun print(QStringLiteral(RALLYLINE_EXECUTABLE), m_setup);
        lockAndUnlock();
        QTRY_VERIFY_WITH_TIMEOUT(m_espn.count(QStringLiteral("/atp/"), Fault(fault)) > faulted,
                                 30000);
        QTRY_VERIFY_WITH_TIMEOUT(showsWarningSign(window), 45000);
        showsLastGoodHeadline();

        const auto [code, printed] = print.result();
        QCOMPARE(code, 1);
        const QString error = printed.value(QStringLiteral("errorMessage")).toString();
        if (message.isEmpty())
            QVERIFY(!error.isEmpty());
        else
            QCOMPARE(error, message);
        QVERIFY(printed.value(QStringLiteral("matches")).toArray().isEmpty());

        m_espn.setFault(Fault::None);
        const qsizetype answered = m_espn.count(QStringLiteral("/atp/"), Fault::None);
        if (!recoverOnPoll)
            lockAndUnlock();
        QTRY_VERIFY_WITH_TIMEOUT(m_espn.count(QStringLiteral("/atp/"), Fault::None) > answered,
                                 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!showsWarningSign(window), 30000);
        showsLastGoodHeadline();
    }

    // The screen locks and unlocks, or the machine suspends and resumes, while the pinned match
    // is live, announced the ways desktops announce it (some in more than one way at once):
    // nothing while away, exactly one refresh on coming back.
    void comingBackRefreshesOnce_data() {
        QTest::addColumn<int>("lock"); // how the lock is announced; 0: no lock
        QTest::addColumn<bool>("suspend");
        QTest::addColumn<bool>("offline"); // the network drops while away
        using S = FakeScreenLock;
        QTest::newRow("freedesktop screen saver") << int(S::FreedesktopSaver) << false << false;
        QTest::newRow("logind Lock and Unlock") << int(S::Login1LockSignals) << false << false;
        QTest::newRow("logind LockedHint") << int(S::Login1LockedHint) << false << false;
        QTest::newRow("GNOME: its screen saver and LockedHint")
            << int(S::GnomeSaver | S::Login1LockedHint) << false << false;
        QTest::newRow("KDE: screen saver, Lock and Unlock, LockedHint")
            << int(S::FreedesktopSaver | S::Login1LockSignals | S::Login1LockedHint) << false
            << false;
        QTest::newRow("suspend and resume") << 0 << true << false;
        QTest::newRow("suspend behind the lock screen, resume, unlock")
            << int(S::GnomeSaver | S::Login1LockedHint) << true << false;
        QTest::newRow("network drops and comes back") << 0 << false << true;
        QTest::newRow("suspend, resume offline, network back") << 0 << true << true;
        QTest::newRow("network back behind the lock screen, then unlock")
            << int(S::FreedesktopSaver) << false << true;
    }

    void comingBackRefreshesOnce() {
        QFETCH(int, lock);
        QFETCH(bool, suspend);
        QFETCH(bool, offline);
        m_espn.setFault(Fault::None);
        ensureApp(setup({{Keys::pinnedMatchID, usOpenPinned}}));
        if (QTest::currentTestFailed())
            return;
        closePopover();
        awayFromPolls();
        if (QTest::currentTestFailed())
            return;
        const qsizetype before = espnRefreshes();
        // Going away fetches nothing: a bus round trip to the app, then a while for any refresh
        // it might start.
        const auto nothingYet = [&] {
            QVERIFY(!m_panel->properties().isEmpty());
            QTest::qWait(1000);
            QCOMPARE(espnRefreshes(), before);
        };
        if (lock)
            m_screen->setLocked(true, lock);
        if (suspend)
            m_screen->prepareForSleep(true);
        if (offline)
            m_network->setOnline(false);
        nothingYet();
        if (suspend) {
            m_screen->prepareForSleep(false);
            if (lock || offline) // resumed to the lock screen, or without a network
                nothingYet();
        }
        if (offline) {
            m_network->setOnline(true);
            if (lock) // back online behind the lock screen: still nobody looking
                nothingYet();
        }
        if (lock)
            m_screen->setLocked(false, lock);
        QTRY_COMPARE_WITH_TIMEOUT(espnRefreshes(), before + 1, 20000);
        QTest::qWait(1500); // a second refresh for the same return would come at once
        QCOMPARE(espnRefreshes(), before + 1);
        showsLastGoodHeadline();
    }

    // The relay goes down during a run and comes back: the app fetches ESPN directly meanwhile
    // (the settings window words it "….. Fetching directly."), the tray keeps its headline, and
    // once the relay answers again the direct fetches stop.
    void relayOutage_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("relay answers") << "answers";
        QTest::newRow("relay goes down") << "down";
        QTest::newRow("relay comes back") << "back";
    }
    void relayOutage() {
        QFETCH(QString, step);
        m_espn.setFault(Fault::None);
        if (m_appFor != QString::fromLatin1(QTest::currentTestFunction())) {
            KeychainSecretStore secrets;
            APIKeyStore keys(secrets);
            QVERIFY(QCoro::waitFor(keys.save(relayToken, APIKeyStore::relayTokenAccount)));
            QCOMPARE(QCoro::waitFor(keys.load(APIKeyStore::relayTokenAccount)), relayToken);
        }
        ensureApp(setup({{Keys::pinnedMatchID, usOpenPinned}, {Keys::relayURL, m_relay.base()}}));
        if (QTest::currentTestFailed())
            return;
        const QString relayed = QStringLiteral("/espn/atp/");
        std::optional<ScoreStore::RelayStatus> expected;

        if (step == u"answers") {
            QTRY_VERIFY_WITH_TIMEOUT(m_relay.count(relayed) > 0, 30000);
            const auto first = m_relay.requests().first();
            QCOMPARE(first.headers.value("authorization"), "Bearer " + relayToken.toUtf8());
        } else if (step == u"down") {
            m_relay.stop();
            const qsizetype direct = espnRefreshes();
            lockAndUnlock();
            QTRY_VERIFY_WITH_TIMEOUT(espnRefreshes() > direct, 30000);
            expected = ScoreStore::RelayStatus::unreachable({});
        } else {
            m_relay.start();
            const qsizetype before = m_relay.count(relayed);
            lockAndUnlock();
            QTRY_VERIFY_WITH_TIMEOUT(m_relay.count(relayed) > before, 30000);
            // Any refresh from now on goes through the relay alone.
            const qsizetype direct = espnRefreshes();
            const qsizetype through = m_relay.count(relayed);
            lockAndUnlock();
            QTRY_VERIFY_WITH_TIMEOUT(m_relay.count(relayed) > through, 30000);
            QTest::qWait(500);
            QCOMPARE(espnRefreshes(), direct);
        }
        showsLastGoodHeadline();

        PrintRun print(QStringLiteral(RALLYLINE_EXECUTABLE), m_setup);
        const auto [code, printed] = print.result();
        QCOMPARE(code, 0);
        QVERIFY(printed.value(QStringLiteral("errorMessage")).isNull());
        QVERIFY(!printed.value(QStringLiteral("matches")).toArray().isEmpty());
        QCOMPARE(printed.value(QStringLiteral("headline")).toString(), usOpenPinned);
        const QJsonObject relayStatus = printed.value(QStringLiteral("relayStatus")).toObject();
        if (step == u"down") {
            const QString reason = relayStatus.value(QStringLiteral("unreachable")).toString();
            QVERIFY2(!reason.isEmpty(), QJsonDocument(relayStatus).toJson());
            QCOMPARE(printed.value(QStringLiteral("sourceLabel")).toString(),
                     QStringLiteral("ESPN"));
            const auto line =
                SettingsText::relayStatusLine(ScoreStore::RelayStatus::unreachable(reason),
                                              m_relay.base(), DateContext::system());
            QCOMPARE(line.text, reason + QStringLiteral(". Fetching directly."));
        } else {
            QVERIFY2(relayStatus.contains(QStringLiteral("connected")),
                     QJsonDocument(relayStatus).toJson());
            QCOMPARE(printed.value(QStringLiteral("sourceLabel")).toString(),
                     QStringLiteral("Relay"));
        }
    }

    // The keyring is locked when the app starts (autostart before the login keyring opens):
    // the app polls ESPN directly all the same, and once the keyring unlocks it reads the relay
    // token and refreshes once, through the relay.
    void keyringLockedAtStart() {
        m_espn.setFault(Fault::None);
        m_relay.start();
        m_app.reset();
        {
            KeychainSecretStore secrets;
            APIKeyStore keys(secrets);
            QVERIFY(QCoro::waitFor(keys.save(relayToken, APIKeyStore::relayTokenAccount)));
        }
        QVERIFY(KeyringControl::lockDefault());
        QCOMPARE(KeyringControl::defaultLocked(), std::optional(true));
        const auto unlockAtEnd = qScopeGuard([] { KeyringControl::unlockDefault(); });
        const QString relayed = QStringLiteral("/espn/atp/");
        const qsizetype relayedBefore = m_relay.count(relayed);
        const qsizetype directBefore = espnRefreshes();

        ensureApp(setup({{Keys::pinnedMatchID, usOpenPinned}, {Keys::relayURL, m_relay.base()}}));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(espnRefreshes() > directBefore);
        QCOMPARE(m_relay.count(relayed), relayedBefore);

        QVERIFY(KeyringControl::unlockDefault());
        QCOMPARE(KeyringControl::defaultLocked(), std::optional(false));
        QTRY_COMPARE_WITH_TIMEOUT(m_relay.count(relayed), relayedBefore + 1, 30000);
        QTest::qWait(1500); // a second refresh for the same unlock would come at once
        QCOMPARE(m_relay.count(relayed), relayedBefore + 1);
        showsLastGoodHeadline();
    }

    // The notification daemon stops and starts again between two alerts of a followed player's
    // match: the second alert reaches the new daemon; the first one's action, invoked after the
    // restart, is answered only if the new daemon's number for it is one the app gave out
    // since, and the second one's opens the popover. The app survives all of it.
    void notificationDaemonRestarts_data() {
        QTest::addColumn<bool>("idsStartOver");
        QTest::newRow("new daemon numbers on") << false;
        QTest::newRow("new daemon numbers from the start") << true;
    }
    void notificationDaemonRestarts() {
        QFETCH(bool, idsStartOver);
        m_espn.setFault(Fault::None);
        const QString id = QString::number(700 + ++m_rows); // a new match for every row
        // The scoreboard moves on, and a refresh reads it: the one that asks next is answered
        // with it. The tray's tooltip shows when the app has taken it, if it differs.
        const auto stepTo = [&](const QString& state, const QString& score, bool shows = true) {
            const QString before = m_panel->toolTip();
            const qsizetype asked = espnRefreshes();
            m_espn.setRouter(followedMatch(id, state, score));
            lockAndUnlock();
            QTRY_VERIFY_WITH_TIMEOUT(espnRefreshes() > asked, 30000);
            if (shows)
                QTRY_VERIFY_WITH_TIMEOUT(m_panel->toolTip() != before, 30000);
        };
        m_espn.setRouter(followedMatch(id, QStringLiteral("in"), QStringLiteral("6-4 3-2")));
        ensureApp(setup({{Keys::followedPlayers, followedPlayer}}));
        if (QTest::currentTestFailed())
            return;
        closePopover();
        stepTo(QStringLiteral("in"), QStringLiteral("6-4 3-2"), false); // first seen: no alert
        if (QTest::currentTestFailed())
            return;

        const qsizetype shownBefore = m_notifications->shown.size();
        stepTo(QStringLiteral("in"), QStringLiteral("6-4 6-3 0-0")); // the second set won
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications->shown.size(), shownBefore + 1, 20000);
        const auto first = m_notifications->shown.last();
        QVERIFY2(first.summary.contains(QStringLiteral("Example")) ||
                     first.body.contains(QStringLiteral("Example")),
                 qPrintable(first.summary + u'|' + first.body));
        QVERIFY(first.actions.contains(QStringLiteral("default")));

        m_notifications.reset();
        m_notifications = std::make_unique<FakeNotificationServer>(
            QStringList{QStringLiteral("actions"), QStringLiteral("body")},
            idsStartOver ? first.id : first.id + 1000,
            QStringLiteral("fake-notifications-") + QString::number(++m_daemons));
        QVERIFY(m_notifications->registered());
        stepTo(QStringLiteral("post"), QStringLiteral("6-4 6-3 6-2")); // the match ends
        QTRY_COMPARE_WITH_TIMEOUT(m_notifications->shown.size(), 1, 20000);
        const auto second = m_notifications->shown.first();
        QCOMPARE(second.id == first.id, idsStartOver);

        m_notifications->click(first.id, QStringLiteral("default"));
        if (idsStartOver) {
            // The same number now stands for the second alert, of the same match.
            QTRY_VERIFY_WITH_TIMEOUT(!rallylineWindows().isEmpty(), 20000);
            closePopover();
        } else {
            QVERIFY(!m_panel->properties().isEmpty());
            QTest::qWait(1000); // the popover would be on its way by now
            QVERIFY(rallylineWindows().isEmpty());
        }
        m_notifications->click(second.id, QStringLiteral("default"));
        QTRY_VERIFY_WITH_TIMEOUT(!rallylineWindows().isEmpty(), 20000);
        QVERIFY(m_app->isRunning());
        QVERIFY(!m_panel->properties().isEmpty());
        closePopover();
    }

    // Faults whose handling is still being built; each row says what it will check.
    void pendingFaults_data() {
        QTest::addColumn<QString>("reason");
        QTest::newRow("suspend and resume with the clock two hours on")
            << "one refresh at the resume and the day sections right: moving a running app's "
               "clock needs libfaketime (not installed), and the sections show only in the "
               "popover's picture";
    }
    // While the tray app runs, `--bar` and `--watch` print what it shows and ask nothing of
    // the services themselves (two pollers would spend the Live Tennis calls twice); once it
    // quits they go on with a store of their own.
    void barAndWatchFollowTheApp() {
        m_espn.setFault(Fault::None);
        m_espn.setRouter(usOpenDocuments());
        ensureApp(setup({{Keys::pinnedMatchID, usOpenPinned}}));
        awayFromPolls();
        const qsizetype before = espnRefreshes();
        const auto start = [this](const QStringList& arguments) {
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(appEnvironment(m_setup));
            process->start(QStringLiteral(RALLYLINE_EXECUTABLE), arguments);
            return process;
        };
        const auto stop = [](QProcess& process) {
            process.kill();
            process.waitForFinished();
        };
        const auto bar = start({QStringLiteral("--bar")});
        const auto watch = start({QStringLiteral("--watch"), QStringLiteral("--json")});
        const auto stopBoth = qScopeGuard([&] {
            stop(*bar);
            stop(*watch);
        });
        QTRY_VERIFY_WITH_TIMEOUT(bar->canReadLine() && watch->canReadLine(), 10000);
        QCOMPARE(QString::fromUtf8(bar->readLine()).chopped(1), m_panel->label());
        const QJsonObject update = QJsonDocument::fromJson(watch->readLine()).object();
        QCOMPARE(update.value(QStringLiteral("type")).toString(), QStringLiteral("update"));
        QCOMPARE(update.value(QStringLiteral("headline")).toString(), usOpenPinned);
        QTest::qWait(2000);
        QCOMPARE(espnRefreshes(), before);

        m_app.reset();
        QTRY_VERIFY_WITH_TIMEOUT(espnRefreshes() >= before + 2, 20000);
        QCOMPARE(bar->state(), QProcess::Running);
        QCOMPARE(watch->state(), QProcess::Running);
        QTRY_VERIFY_WITH_TIMEOUT(watch->canReadLine(), 20000);
        QCOMPARE(QJsonDocument::fromJson(watch->readLine())
                     .object()
                     .value(QStringLiteral("headline"))
                     .toString(),
                 usOpenPinned);
    }

    void pendingFaults() {
        QFETCH(QString, reason);
        QSKIP(qPrintable(reason));
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
