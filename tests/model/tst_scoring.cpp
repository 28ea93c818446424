/*
 * Exercises the tennis rules that are worked out from a match: sets needed to win, whether a
 * tiebreak is on, who serves, and whether the next point would decide a game, set or match. Each
 * case builds a live match from a score string, adjusts a few fields and compares the result. Big
 * points are flattened to short strings such as break0, made of the kind and the side that would
 * win the point, so a table row can state them. Sides are counted from 0, and scores and points
 * list side 0 first.
 */
#include "model/scoring.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

QString describe(const std::optional<BigPoint>& point) {
    if (!point)
        return QStringLiteral("none");
    // The kind's numeric value is the index, so this order has to follow the order of the
    // enumerators in BigPoint. A new kind needs an entry here, or the lookup runs past the end.
    static const char* kinds[] = {"match", "set", "break"};
    return QString::fromLatin1(kinds[int(point->kind)]) + QString::number(point->side);
}

} // namespace

class TestScoring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void setsToWin_data() {
        QTest::addColumn<bool>("wta");
        QTest::addColumn<QString>("tournament");
        QTest::addColumn<QString>("venue");
        QTest::addColumn<int>("sets");
        QTest::newRow("men's slam") << false << "Wimbledon"
                                    << "London" << 3;
        // The tournament name alone is enough, in any letter case; the venue is empty here.
        QTest::newRow("men's slam, any case") << false << "US OPEN"
                                              << "" << 3;
        // Best of five needs both a slam and the men's tour, so the same tournament gives 2 for
        // women.
        QTest::newRow("women's slam") << true << "Wimbledon"
                                      << "London" << 2;
        QTest::newRow("men's 1000") << false << "Miami Open"
                                    << "Miami, FL" << 2;
        QTest::newRow("men's finals") << false << "Nitto ATP Finals"
                                      << "Turin" << 2;
        QTest::newRow("no badge") << false << "Stockholm Open"
                                  << "Stockholm" << 2;
    }
    void setsToWin() {
        QFETCH(bool, wta);
        QFETCH(QString, tournament);
        QFETCH(QString, venue);
        QFETCH(int, sets);
        Match m = liveMatch(QStringLiteral("1-0"), {}, {}, wta ? Tour::Wta : Tour::Atp, tournament);
        m.venue = venue;
        // The qualifier reaches the free function, which the test function of the same name would
        // otherwise hide.
        QCOMPARE(rl::setsToWin(m), sets);
    }

    void tiebreakAndServer_data() {
        QTest::addColumn<QString>("score");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("feedTiebreak"); // -1: no point score, 0/1: its isTiebreak flag
        QTest::addColumn<int>("feedServer");   // -1: absent
        QTest::addColumn<int>("markedServer"); // -1: no side marked serving
        QTest::addColumn<int>("extraSides");
        QTest::addColumn<bool>("tiebreak");
        QTest::addColumn<int>("server"); // -1: absent

        const int live = int(MatchState::Live);
        // Without a point score, the games of the last set reveal the tiebreak and the mark on
        // side 1 reveals the server.
        QTest::newRow("6-6 without points") << "6-4 6-6" << live << -1 << -1 << 1 << 0 << true << 1;
        // Here the feed's flag is enough although the games say 3-2. The feed's server 0 also wins
        // over the mark on side 1.
        QTest::newRow("feed says tiebreak at 3-2")
            << "3-2" << live << 1 << 0 << 1 << 0 << true << 0;
        // Either sign of a tiebreak suffices: 6-6 counts even when the flag is false. With no
        // server in the feed, the mark on side 0 is used.
        QTest::newRow("6-6 although feed says no")
            << "6-6" << live << 0 << -1 << 0 << 0 << true << 0;
        QTest::newRow("6-5") << "6-5" << live << -1 << -1 << -1 << 0 << false << -1;
        // Outside live play neither question has a positive answer, whatever the flag, the feed's
        // server or the marks say.
        QTest::newRow("scheduled 6-6")
            << "6-6" << int(MatchState::Scheduled) << 1 << 0 << 0 << 0 << false << -1;
        QTest::newRow("finished keeps no server")
            << "6-6" << int(MatchState::Finished) << 0 << 1 << 1 << 0 << false << -1;
        // A third side rules out the tiebreak, but the server is still found from its mark.
        QTest::newRow("three sides") << "6-6" << live << -1 << -1 << 1 << 1 << false << 1;
    }
    void tiebreakAndServer() {
        QFETCH(QString, score);
        QFETCH(int, state);
        QFETCH(int, feedTiebreak);
        QFETCH(int, feedServer);
        QFETCH(int, markedServer);
        QFETCH(int, extraSides);
        QFETCH(bool, tiebreak);
        QFETCH(int, server);

        Match m = liveMatch(score);
        m.state = MatchState(state);
        // With -1 the match keeps no point score at all, which differs from a point score whose
        // flag is false.
        if (feedTiebreak >= 0) {
            m.gamePoints = GamePoints{{QStringLiteral("1"), QStringLiteral("0")},
                                      feedServer >= 0 ? std::optional(feedServer) : std::nullopt,
                                      feedTiebreak == 1,
                                      true};
        }
        if (markedServer >= 0)
            m.sides[markedServer].isServing = true;
        for (int i = 0; i < extraSides; ++i)
            m.sides << m.sides[0];
        QCOMPARE(isInTiebreak(m), tiebreak);
        QCOMPARE(servingIndex(m).value_or(-1), server);
    }

    void bigPoint_data() {
        QTest::addColumn<QString>("tournament");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("points");
        QTest::addColumn<int>("server"); // -1: not in the point score
        QTest::addColumn<QString>("expected");

        const QString basel = QStringLiteral("Swiss Indoors Basel");
        const QString slam = QStringLiteral("Wimbledon");
        // Side 1 serves at 30-40 down, so the next point would give side 0 the game. The following
        // row swaps the points: the server would merely hold, and 4-5 wins no set.
        QTest::newRow("break point") << basel << "4-4"
                                     << "40 30" << 1 << "break0";
        QTest::newRow("server at game point") << basel << "4-4"
                                              << "30 40" << 1 << "none";
        // The advantage counts as one point from the game even beside a 15, a pairing that regular
        // scoring does not produce.
        QTest::newRow("advantage receiver") << basel << "2-3"
                                            << "15 A" << 0 << "break1";
        QTest::newRow("lower-case ad") << basel << "2-3"
                                       << "ad 40" << 1 << "break0";
        // Winning this game makes the set 6-4, and with 6-3 already won that is the second of two
        // sets. The next row lacks the first set, so the same points give only a set point.
        QTest::newRow("match point") << basel << "6-3 5-4"
                                     << "AD 40" << 0 << "match0";
        QTest::newRow("set point at sets 0-0") << basel << "5-4"
                                               << "AD 40" << 0 << "set0";
        // Side 0 would break serve and take the set 6-4 with the same point. Only the weightier
        // result is reported.
        QTest::newRow("set point beats break point") << basel << "5-4"
                                                     << "40 15" << 1 << "set0";
        QTest::newRow("deuce") << basel << "5-4"
                               << "40 40" << 0 << "none";
        // From 6-5 the game makes it 7-5, a two-game lead. From 5-5 in the next rows it makes 6-5,
        // which ends no set, so all that can remain is a break.
        QTest::newRow("7-5 set point") << basel << "6-5"
                                       << "40 15" << 0 << "set0";
        QTest::newRow("5-5 only a break") << basel << "5-5"
                                          << "40 15" << 1 << "break0";
        QTest::newRow("5-5 holding serve") << basel << "5-5"
                                           << "40 15" << 0 << "none";
        QTest::newRow("side 1 set point") << basel << "3-5"
                                          << "0 40" << 1 << "set1";
        // The next point makes it 7-5, which reaches 7 with a lead of two. At 6-6 it would make
        // 7-6, one short of that lead.
        QTest::newRow("tiebreak 6-5") << basel << "6-6"
                                      << "6 5" << 0 << "set0";
        QTest::newRow("tiebreak 6-6") << basel << "6-6"
                                      << "6 6" << 0 << "none";
        QTest::newRow("tiebreak with sign") << basel << "6-6"
                                            << "+6 4" << 0 << "set0";
        QTest::newRow("tiebreak not a number") << basel << "6-6"
                                               << "AD 5" << 0 << "none";
        // The line break makes the text invalid as a number, so it must not be dropped silently
        // and read as 6.
        QTest::newRow("tiebreak trailing line break") << basel << "6-6"
                                                      << "6\n 4" << 0 << "none";
        // Splitting at the space gives an empty first entry and 5 as the second, so the list still
        // has two entries.
        QTest::newRow("tiebreak empty text") << basel << "6-6"
                                             << " 5" << 0 << "none";
        // The first value is the largest signed 64-bit integer. Adding a point to it, or
        // subtracting the negative second value, would overflow in that type, so the comparison
        // has to avoid both.
        QTest::newRow("tiebreak huge number")
            << basel << "6-6"
            << "9223372036854775807 -9223372036854775807" << 0 << "set0";
        QTest::newRow("no break point in tiebreak") << basel << "6-6"
                                                    << "3 AD" << 0 << "none";
        // At two sets all this is the deciding set, whose tiebreak goes to 10 at a slam: 9-8 can
        // become 10-8, while 6-4 in the next row can only become 7-4.
        QTest::newRow("slam 5th set tb to 10") << slam << "6-4 4-6 6-3 3-6 6-6"
                                               << "9 8" << 0 << "match0";
        QTest::newRow("slam 5th set tb 6-4") << slam << "6-4 4-6 6-3 3-6 6-6"
                                             << "6 4" << 0 << "none";
        // This is the fourth set, so 7 points are enough. Side 0 leads by two sets to one and
        // would win the match.
        QTest::newRow("slam 4th set tb to 7") << slam << "6-4 4-6 6-3 6-6"
                                              << "6 4" << 0 << "match0";
        QTest::newRow("no server, no break") << basel << "4-4"
                                             << "40 30" << -1 << "none";
    }
    void bigPoint() {
        QFETCH(QString, tournament);
        QFETCH(QString, score);
        QFETCH(QString, points);
        QFETCH(int, server);
        QFETCH(QString, expected);
        Match m =
            liveMatch(score, points.split(u' '), server >= 0 ? std::optional(server) : std::nullopt,
                      Tour::Atp, tournament);
        QCOMPARE(describe(rl::bigPoint(m)), expected);
    }

    void bigPointNeedsCleanSinglesData_data() {
        QTest::addColumn<int>("variant");
        // Proves that the unchanged match does have a break point, so each none in the other rows
        // comes from the one thing changed there.
        QTest::newRow("reference: break point") << 0;
        QTest::newRow("stale points") << 1;
        QTest::newRow("doubles") << 2;
        QTest::newRow("one side without sets") << 3;
        QTest::newRow("finished") << 4;
        QTest::newRow("three point entries") << 5;
    }
    void bigPointNeedsCleanSinglesData() {
        QFETCH(int, variant);
        Match m = liveMatch(QStringLiteral("4-4"), {QStringLiteral("40"), QStringLiteral("0")}, 1);
        switch (variant) {
        case 1:
            m.gamePoints->stale = true;
            break;
        case 2:
            m.isDoubles = true;
            break;
        case 3:
            m.sides[1].sets.clear();
            break;
        case 4:
            m.state = MatchState::Finished;
            break;
        case 5:
            m.gamePoints->points << QStringLiteral("0");
            break;
        }
        QCOMPARE(describe(rl::bigPoint(m)),
                 variant == 0 ? QStringLiteral("break0") : QStringLiteral("none"));
    }

    void breakPointFallsBackToTheMarkedServer() {
        Match m = liveMatch(QStringLiteral("4-4"), {QStringLiteral("15"), QStringLiteral("40")});
        // The point score names no server and no side is marked, so it is unknown whether 15-40 is
        // a break point. Marking side 0 below makes side 1 the receiver.
        QCOMPARE(describe(rl::bigPoint(m)), QStringLiteral("none"));
        m.sides[0].isServing = true;
        QCOMPARE(describe(rl::bigPoint(m)), QStringLiteral("break1"));
    }

    void womensSlamDecidingSetPlaysToTen() {
        Match m =
            liveMatch(QStringLiteral("6-4 4-6 6-6"), {QStringLiteral("6"), QStringLiteral("3")}, 0,
                      Tour::Wta, QStringLiteral("Australian Open"));
        // A lead of 6-3 would win an ordinary tiebreak with the next point, but the third set
        // decides here and is played to 10.
        QCOMPARE(describe(rl::bigPoint(m)), QStringLiteral("none"));
        m.gamePoints->points = {QStringLiteral("9"), QStringLiteral("3")};
        QCOMPARE(describe(rl::bigPoint(m)), QStringLiteral("match0"));
    }
};

QTEST_GUILESS_MAIN(TestScoring)
#include "tst_scoring.moc"
