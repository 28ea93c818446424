#include "demo/simulatedmatch.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;

namespace {

SimulatedMatch startingAt(QList<std::array<int, 2>> games, int server = 0) {
    SimulatedMatch m;
    m.id = QStringLiteral("demo-x");
    m.startDate = test::utc(2026, 1, 1);
    m.players = {SimulatedMatch::Player{QStringLiteral("Ann Able"), QStringLiteral("ita"), 1},
                 SimulatedMatch::Player{QStringLiteral("Bea Maria Baker"), QStringLiteral("esp"),
                                        std::nullopt}};
    m.games = games;
    m.setWinners.clear();
    m.tiebreakLoserPoints.clear();
    for (qsizetype i = 0; i < games.size(); ++i) {
        const bool over = i + 1 < games.size();
        m.setWinners.append(over ? std::optional(games[i][0] > games[i][1] ? 0 : 1) : std::nullopt);
        m.tiebreakLoserPoints.append(std::nullopt);
    }
    m.server = server;
    return m;
}

// "0101": side 0, side 1, side 0, side 1 win the next points.
void play(SimulatedMatch& m, const char* winners) {
    for (const char* c = winners; *c; ++c)
        m.playPoint(*c - '0');
}

QString games(const SimulatedMatch& m) {
    QStringList sets;
    for (const auto& g : m.games)
        sets << QStringLiteral("%1-%2").arg(g[0]).arg(g[1]);
    return sets.join(u' ');
}

} // namespace

class TestSimulatedMatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pointLabels_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QString>("score");
        QTest::newRow("love-fifteen") << "1"
                                      << "0 15"
                                      << "0-0";
        QTest::newRow("thirty-forty") << "00111"
                                      << "30 40"
                                      << "0-0";
        QTest::newRow("deuce") << "000111"
                               << "40 40"
                               << "0-0";
        QTest::newRow("advantage side 0") << "0001110"
                                          << "AD 40"
                                          << "0-0";
        QTest::newRow("back to deuce") << "00011101"
                                       << "40 40"
                                       << "0-0";
        QTest::newRow("advantage side 1") << "000111011"
                                          << "40 AD"
                                          << "0-0";
        QTest::newRow("game from advantage") << "00011100"
                                             << "0 0"
                                             << "1-0";
        QTest::newRow("love game") << "1111"
                                   << "0 0"
                                   << "0-1";
    }
    void pointLabels() {
        QFETCH(QString, points);
        QFETCH(QString, labels);
        QFETCH(QString, score);
        SimulatedMatch m = startingAt({{0, 0}});
        play(m, points.toLatin1().constData());
        QCOMPARE(m.pointLabels().join(u' '), labels);
        QCOMPARE(games(m), score);
    }

    void setsAndServe() {
        SimulatedMatch m = startingAt({{5, 5}}, 0);
        play(m, "0000");
        QCOMPARE(games(m), QStringLiteral("6-5")); // 6-5 is no set
        QCOMPARE(m.server, 1);                     // serve alternates every game
        QVERIFY(!m.setWinners.last());
        play(m, "0000");
        QCOMPARE(games(m), QStringLiteral("7-5 0-0"));
        QCOMPARE(m.setWinners.first(), 0);
        QCOMPARE(m.server, 0);
    }

    void tiebreak() {
        SimulatedMatch m = startingAt({{6, 5}}, 0);
        play(m, "1111"); // side 1 holds... side 0 served and lost: 6-6
        QCOMPARE(games(m), QStringLiteral("6-6"));
        QVERIFY(m.isTiebreak());
        QCOMPARE(m.tiebreakFirstServer, 1); // the next server serves first
        QCOMPARE(m.server, 1);

        // After 1 point side 0 serves, after 3 side 1, after 5 side 0.
        play(m, "0");
        QCOMPARE(m.server, 0);
        play(m, "00");
        QCOMPARE(m.server, 1);
        play(m, "00");
        QCOMPARE(m.server, 0);
        QCOMPARE(m.pointLabels().join(u' '), QStringLiteral("5 0"));
        play(m, "111111"); // 5-6
        play(m, "0");      // 6-6 goes on
        play(m, "0");      // 7-6: no two-point lead yet
        QVERIFY(m.isTiebreak());
        play(m, "0"); // 8-6 takes it
        QCOMPARE(games(m), QStringLiteral("7-6 0-0"));
        QCOMPARE(m.tiebreakLoserPoints.first(), 6);
        QCOMPARE(m.server, 0); // the side that received first serves the next game

        const Match view = m.match(test::utc(2026, 1, 2));
        QCOMPARE(view.sides[0].sets.first(), (SetScore{7, std::nullopt, true}));
        QCOMPARE(view.sides[1].sets.first(), (SetScore{6, 6, false}));
        QCOMPARE(view.sides[0].sets.last(), (SetScore{0, std::nullopt, false}));
    }

    void matchEndsAtTwoSets() {
        SimulatedMatch m = startingAt({{6, 4}, {5, 3}}, 0);
        play(m, "0000");
        QCOMPARE(m.winner, 0);
        QCOMPARE(games(m), QStringLiteral("6-4 6-3"));
        const SimulatedMatch frozen = m;
        play(m, "1111");
        QCOMPARE(m, frozen);

        const Match view = m.match(test::utc(2026, 1, 2));
        QCOMPARE(view.state, MatchState::Finished);
        QCOMPARE(view.detail, QStringLiteral("Final"));
        QVERIFY(!view.gamePoints);
        QVERIFY(view.sides[0].isWinner);
        QVERIFY(!view.sides[0].isServing);
    }

    void matchViews() {
        SimulatedMatch m = startingAt({{2, 1}}, 1);
        play(m, "01");
        const Match live = m.match(test::utc(2026, 1, 2));
        QCOMPARE(live.state, MatchState::Live);
        QCOMPARE(live.court, QStringLiteral("Center Court"));
        QCOMPARE(live.gamePoints, (GamePoints{{"15", "15"}, 1, false, false}));
        QCOMPARE(live.sides[1].shortName, QStringLiteral("Baker"));
        QCOMPARE(live.sides[1].rank, std::nullopt);
        QCOMPARE(live.sides[0].countries, QStringList{"ita"});
        QVERIFY(live.sides[1].isServing);

        const Match before = m.match(test::utc(2025, 12, 31));
        QCOMPARE(before.state, MatchState::Scheduled);
        QVERIFY(before.sides[0].sets.isEmpty());
        QVERIFY(!before.sides[1].isServing);
        QVERIFY(!before.gamePoints);

        QCOMPARE(SimulatedMatch::surname(QStringLiteral("  ")), QString());
    }
};

QTEST_GUILESS_MAIN(TestSimulatedMatch)
#include "tst_simulatedmatch.moc"
