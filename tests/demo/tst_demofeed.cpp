#include "alerts/notifier.h"
#include "demo/demofeed.h"
#include "demo/roster.h"
#include "model/preferencekeys.h"
#include "platform/preferences.h"
#include "store/scorestore.h"
#include "support/matchbuilder.h"
#include "support/storeharness.h"

#include <QSignalSpy>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <random>

using namespace rl;
using namespace rl::test;
using namespace std::chrono_literals;

namespace {

QString score(const Match& m) {
    QStringList sets;
    for (qsizetype i = 0; i < m.sides[0].sets.size(); ++i)
        sets << QStringLiteral("%1-%2").arg(m.sides[0].sets[i].games).arg(m.sides[1].sets[i].games);
    return sets.join(u' ');
}

} // namespace

class TestDemoFeed : public QObject {
    Q_OBJECT

    QDateTime m_now = test::utc(2026, 11, 15, 14);
    double m_draw = 0; // every point to the server: every game a hold
    std::optional<std::mt19937> m_seeded;

    // A fixed draw, or a seeded generator when one is set.
    DemoFeed feed() {
        return DemoFeed([this] { return m_now; },
                        [this] {
                            return m_seeded
                                       ? std::uniform_real_distribution<double>(0, 1)(*m_seeded)
                                       : m_draw;
                        });
    }

private Q_SLOTS:
    void init() {
        m_now = test::utc(2026, 11, 15, 14);
        m_draw = 0;
        m_seeded.reset();
    }

    void initialSnapshot() {
        const auto list = feed().snapshot();
        QCOMPARE(list.size(), 10);
        const Match* final = find(list, QStringLiteral("demo-atp-final"));
        QCOMPARE(final->state, MatchState::Live);
        QCOMPARE(score(*final), QStringLiteral("6-4 5-5"));
        QCOMPARE(final->gamePoints, (GamePoints{{"0", "0"}, 0, false, false}));
        QCOMPARE(final->sides[0].name, Roster::player("M1").name);
        QCOMPARE(final->surface, (CourtSurface{CourtSurface::Kind::Hard, true}));
        const Match* second = find(list, QStringLiteral("demo-wta-colina"));
        QCOMPARE(score(*second), QStringLiteral("2-2"));
        QVERIFY(second->sides[1].isServing);
        const Match* exhibition = find(list, QStringLiteral("demo-atp-exhibition"));
        QCOMPARE(exhibition->state, MatchState::Scheduled);
        QCOMPARE(exhibition->startDate, m_now.addSecs(45));

        QStringList ids;
        for (const Match& m : list)
            ids << m.id;
        QCOMPARE(ids.mid(3), (QStringList{"demo-up-1", "demo-up-2", "demo-up-3", "demo-up-4",
                                          "demo-past-1", "demo-past-2", "demo-past-3"}));
        const Match* past = find(list, QStringLiteral("demo-past-2"));
        QCOMPARE(score(*past), QStringLiteral("6-4 3-6 6-2"));
        QVERIFY(past->sides[0].isWinner && !past->sides[1].isWinner);
        QCOMPARE(past->sides[1].sets[1].won, true);
        QCOMPARE(find(list, QStringLiteral("demo-up-1"))->startDate, m_now.addSecs(3 * 3600));
    }

    void fixturesMoveWithTheClock() {
        const auto later = DemoFeed::past(m_now.addDays(3));
        QCOMPARE(later.first().startDate, m_now.addDays(2));
        QCOMPARE(DemoFeed::upcoming(m_now).last().startDate, m_now.addSecs(120 * 3600));
    }

    // A scheduled match keeps its start time from one step to the next (read at 14:59:59 and
    // 15:00:01, a time following the clock would show two minutes), until the demo starts over.
    void fixturesStandStill() {
        m_now = m_now.addSecs(-1);
        DemoFeed demo = feed();
        const auto start = [](const QList<Match>& list) {
            return find(list, QStringLiteral("demo-up-1"))->startDate;
        };
        const std::optional<QDateTime> first = start(demo.snapshot());
        QCOMPARE(first, test::utc(2026, 11, 15, 16).addSecs(59 * 60));
        m_now = m_now.addSecs(2);
        QCOMPARE(start(demo.advance()), first);
        m_now = m_now.addSecs(3600);
        demo.reset();
        QCOMPARE(start(demo.snapshot()), test::utc(2026, 11, 15, 18));
    }

    void exhibitionStartsWithItsFirstPoint() {
        DemoFeed demo = feed();
        m_now = m_now.addSecs(40);
        const auto before = demo.advance();
        QCOMPARE(find(before, QStringLiteral("demo-atp-exhibition"))->state, MatchState::Scheduled);
        m_now = m_now.addSecs(5);
        const auto after = demo.advance();
        const Match* exhibition = find(after, QStringLiteral("demo-atp-exhibition"));
        QCOMPARE(exhibition->state, MatchState::Live);
        QCOMPARE(exhibition->gamePoints->points, (QStringList{"15", "0"})); // M3 served and won
    }

    void finalPlaysToItsEndAndTheDemoRestarts() {
        // Holds alone would make a tiebreak without end; a seeded generator plays a real match.
        m_seeded.emplace(2026);
        DemoFeed demo = feed();
        int steps = 0;
        while (!demo.restartAt() && steps < 500) {
            m_now = m_now.addMSecs(2500);
            demo.advance();
            ++steps;
        }
        QVERIFY(demo.restartAt());
        const auto ended = demo.snapshot();
        const Match* final = find(ended, QStringLiteral("demo-atp-final"));
        QCOMPARE(final->state, MatchState::Finished);
        QCOMPARE(final->detail, QStringLiteral("Final"));

        // Finished for 30 s, then everything starts over.
        m_now = *demo.restartAt() - std::chrono::milliseconds(1);
        const auto stillFinished = demo.advance();
        QCOMPARE(find(stillFinished, QStringLiteral("demo-atp-final"))->state,
                 MatchState::Finished);
        m_now = *demo.restartAt();
        const auto restarted = demo.advance();
        QCOMPARE(score(*find(restarted, QStringLiteral("demo-atp-final"))),
                 QStringLiteral("6-4 5-5"));
        QCOMPARE(score(*find(restarted, QStringLiteral("demo-wta-colina"))), QStringLiteral("2-2"));
        QCOMPARE(find(restarted, QStringLiteral("demo-atp-exhibition"))->state,
                 MatchState::Scheduled);
    }

    void receiverWinsEveryPointWithAHighDraw() {
        m_draw = 0.99;
        DemoFeed demo = feed();
        for (int i = 0; i < 4; ++i) {
            m_now = m_now.addMSecs(2500);
            demo.advance();
        }
        // M1 served at 5-5 and lost four points: a break.
        QCOMPARE(score(*find(demo.snapshot(), QStringLiteral("demo-atp-final"))),
                 QStringLiteral("6-4 5-6"));
    }

    void demoDefaultsAndSwitch() {
        const QVariantMap defaults = Demo::defaults();
        QCOMPARE(defaults.value(Keys::pinnedMatchID).toString(), QStringLiteral("demo-atp-final"));
        QCOMPARE(defaults.value(Keys::followedPlayers).toString(), Roster::player("M2").name);
        QCOMPARE(defaults.value(Keys::globalShortcut).toBool(), false);
        QVERIFY(defaults.value(Keys::alertBreakOfServe).toBool());
        QVERIFY(!Demo::isEnabled()); // this test executable carries no bundle information
    }

    void onlyABooleanSwitchesTheDemoOn_data() {
        QTest::addColumn<QByteArray>("bundle");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("true") << QByteArray(R"({"RLDemoMode":true})") << true;
        QTest::newRow("false") << QByteArray(R"({"RLDemoMode":false})") << false;
        QTest::newRow("text") << QByteArray(R"({"RLDemoMode":"true"})") << false;
        QTest::newRow("number") << QByteArray(R"({"RLDemoMode":1})") << false;
        QTest::newRow("absent") << QByteArray("{}") << false;
    }
    void onlyABooleanSwitchesTheDemoOn() {
        QFETCH(QByteArray, bundle);
        QFETCH(bool, enabled);
        const QJsonObject info = QJsonDocument::fromJson(bundle).object();
        QCOMPARE(Demo::isEnabled(info.value(QStringLiteral("RLDemoMode")).toVariant()), enabled);
    }

    void storeRunsOnTheFeed() {
        QTemporaryDir dir;
        Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
        registerStandardDefaults(prefs);
        prefs.registerDefaults(Demo::defaults());
        test::ManualSleeper sleeper;
        Notifier notifier(prefs, nullptr, [this] { return m_now; });
        StoreServices services{prefs};
        services.sleeper = &sleeper;
        services.notifier = &notifier;
        services.clock = [this] { return m_now; };
        m_draw = 0.99; // breaks everywhere: alerts to show
        ScoreStore store(services, std::make_shared<DemoFeed>([this] { return m_now; },
                                                              [this] { return m_draw; }));
        QVERIFY(store.isDemo());
        QCOMPARE(store.sourceLabel(), QStringLiteral("Simulated"));
        QCOMPARE(store.liveUsage(),
                 (LiveTennisService::Usage{23, 77, 100, QStringLiteral("demo")}));
        QVERIFY(store.hasLiveAPIKey());
        QCOMPARE(store.matches().size(), 10);
        QCOMPARE(store.headline()->id, QStringLiteral("demo-atp-final"));

        QSignalSpy posted(&notifier, &Notifier::posted);
        QSignalSpy changed(&store, &ScoreStore::matchesChanged);
        for (int i = 0; i < 4; ++i) {
            m_now = m_now.addMSecs(2500);
            sleeper.wake();
            QTRY_COMPARE(changed.size(), i + 1);
        }
        QCOMPARE(sleeper.delays.first(), std::chrono::milliseconds(2500));
        QCOMPARE(store.lastUpdated(), m_now);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted[0][2].toString(), QStringLiteral("Break: ") + Roster::player("M2").name);

        QCoro::waitFor(store.refresh()); // nothing but the feed touches the list
        QCoro::waitFor(store.setLiveAPIKey(QStringLiteral("k")));
        QCOMPARE(changed.size(), 4);
        store.stopPolling();
        QTest::qWait(20); // the loop ends before the sleeper goes
    }
};

QTEST_GUILESS_MAIN(TestDemoFeed)
#include "tst_demofeed.moc"
