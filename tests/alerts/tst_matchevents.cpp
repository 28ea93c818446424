#include "alerts/alertmemory.h"
#include "alerts/matchevents.h"
#include "alerts/notificationtext.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

QString describe(const QList<MatchEvent>& events) {
    QStringList parts;
    for (const MatchEvent& e : events) {
        switch (e.kind) {
        case MatchEvent::Kind::SetWon:
            parts << QStringLiteral("set%1:%2").arg(e.setNumber).arg(e.side);
            break;
        case MatchEvent::Kind::BreakOfServe:
            parts << QStringLiteral("break:%1").arg(e.side);
            break;
        case MatchEvent::Kind::MatchPoint:
            parts << QStringLiteral("mp:%1").arg(e.side);
            break;
        case MatchEvent::Kind::Started:
            parts << QStringLiteral("started");
            break;
        case MatchEvent::Kind::Ended:
            parts << QStringLiteral("ended");
            break;
        }
    }
    return parts.join(u' ');
}

Match snapshot(MatchState state, const QString& score, int serving = -1, bool lastSetOver = false) {
    Match m = liveMatch(QString());
    m.state = state;
    m.sides = scoredSides(score, lastSetOver);
    if (serving >= 0)
        m.sides[serving].isServing = true;
    return m;
}

} // namespace

class TestMatchEvents : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void detect_data() {
        QTest::addColumn<Match>("old");
        QTest::addColumn<Match>("current");
        QTest::addColumn<QString>("events");
        const auto live = MatchState::Live;

        QTest::newRow("started") << snapshot(MatchState::Scheduled, "") << snapshot(live, "")
                                 << "started";
        QTest::newRow("still live, nothing new")
            << snapshot(live, "1-0", 1) << snapshot(live, "1-0", 0) << "";
        QTest::newRow("break by side 0")
            << snapshot(live, "3-2", 1) << snapshot(live, "4-2", 0) << "break:0";
        QTest::newRow("hold by side 0")
            << snapshot(live, "3-2", 0) << snapshot(live, "4-2", 1) << "";
        QTest::newRow("break by side 1")
            << snapshot(live, "6-4 2-2", 0) << snapshot(live, "6-4 2-3", 1) << "break:1";
        QTest::newRow("no server known") << snapshot(live, "3-2") << snapshot(live, "4-2") << "";
        QTest::newRow("set won with a break")
            << snapshot(live, "5-4", 1) << snapshot(live, "6-4", 0, true) << "set1:0 break:0";
        QTest::newRow("two sets between polls")
            << snapshot(live, "5-4", 1) << snapshot(live, "6-4 6-0 1-0", 0) << "set2:0";
        QTest::newRow("new set begun: no break")
            << snapshot(live, "6-4 5-4", 1) << snapshot(live, "6-4 6-4 0-0", 0, false) << "set2:0";
        QTest::newRow("ended") << snapshot(live, "6-4 5-4")
                               << snapshot(MatchState::Finished, "6-4 6-4", -1, true) << "ended";
        QTest::newRow("scheduled to finished")
            << snapshot(MatchState::Scheduled, "")
            << snapshot(MatchState::Finished, "6-0 6-0", -1, true) << "ended";
        QTest::newRow("finished stays quiet")
            << snapshot(MatchState::Finished, "6-0") << snapshot(MatchState::Finished, "6-1") << "";
        QTest::newRow("live back to scheduled")
            << snapshot(live, "1-0") << snapshot(MatchState::Scheduled, "") << "";

        Match other = snapshot(live, "4-2", 0);
        other.id = QStringLiteral("other");
        QTest::newRow("different ids") << snapshot(live, "3-2", 1) << other << "";
        Match threeSides = snapshot(live, "4-2", 0);
        threeSides.sides << threeSides.sides[0];
        QTest::newRow("three sides") << snapshot(live, "3-2", 1) << threeSides << "";

        Match tiebreakOld = snapshot(live, "6-6");
        tiebreakOld.gamePoints = GamePoints{{"3", "2"}, 1, true, false};
        QTest::newRow("tiebreak is no break")
            << tiebreakOld << snapshot(live, "7-6", -1, true) << "set1:0";

        Match mpOld = snapshot(live, "6-3 5-4", 0);
        Match mp1 = snapshot(live, "6-3 4-5", 1);
        mp1.gamePoints = GamePoints{{"15", "40"}, 1, false, false};
        Match mpNone = mp1;
        mpNone.gamePoints->points = {"30", "40"};
        QTest::newRow("set point is no match point") << mpOld << mp1 << "";
        Match mp0old = snapshot(live, "6-3 5-4", 0);
        Match mp0 = mp0old;
        mp0.gamePoints = GamePoints{{"40", "15"}, 0, false, false};
        QTest::newRow("match point for side 0") << mp0old << mp0 << "mp:0";
        QTest::newRow("same match point again") << mp0 << mp0 << "";
        Match mp0Later = mp0;
        mp0Later.gamePoints->points = {"40", "30"};
        QTest::newRow("still match point, other points") << mp0 << mp0Later << "";
        Match mpFor1 = snapshot(live, "5-6 6-3 5-4", 0);
        mpFor1.gamePoints = GamePoints{{"15", "40"}, 0, false, false};
        Match mpFor0 = mpFor1;
        mpFor0.gamePoints = GamePoints{{"AD", "40"}, 0, false, false};
        QTest::newRow("match point changes sides") << mpFor1 << mpFor0 << "mp:0";

        // The point feed knows the server better than ESPN's serving flag.
        Match pointServer = snapshot(live, "3-2", 0);
        pointServer.gamePoints = GamePoints{{"0", "40"}, 1, false, false};
        QTest::newRow("point feed's server decides")
            << pointServer << snapshot(live, "4-2", 1) << "break:0";
        Match pointServerHolds = snapshot(live, "3-2", 1);
        pointServerHolds.gamePoints = GamePoints{{"40", "0"}, 0, false, false};
        QTest::newRow("point feed's server holds")
            << pointServerHolds << snapshot(live, "4-2", 1) << "";
    }
    void detect() {
        QFETCH(Match, old);
        QFETCH(Match, current);
        QFETCH(QString, events);
        QCOMPARE(describe(MatchEvents::detect(old, current)), events);
    }

    // What one match gives over a run of answers: "pre", "live:SCORE", "mp:SCORE:POINTS" (live,
    // side 0 serving with those points), "noflag:SCORE" (live, its
    // sets' winner flags missing), "post:SCORE" (won by side 0), "gap" (the answer leaves it
    // out), "later" (13 hours without it). Events per answer, joined by "|".
    void memory_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("events");
        QTest::newRow("one answer without the match loses nothing")
            << QStringList{"live:6-4 5-2", "gap", "post:6-4 6-2"} << "||ended";
        QTest::newRow("a start after a gap")
            << QStringList{"pre", "gap", "gap", "live:1-0"} << "|||started";
        QTest::newRow("back to pre for one answer: one start")
            << QStringList{"pre", "live:", "pre", "live:1-0"} << "|started||";
        QTest::newRow("a set's flag missing for one answer: one set alert")
            << QStringList{"live:5-4", "live:6-4 0-0", "noflag:6-4 0-0", "live:6-4 1-0"}
            << "|set1:0||";
        QTest::newRow("the next set still counts")
            << QStringList{"live:6-4 5-4", "noflag:6-4 5-4", "live:6-4 6-4 0-0"} << "||set2:0";
        QTest::newRow("finished stays finished")
            << QStringList{"live:6-4 5-2", "post:6-4 6-2", "live:6-4 5-2", "post:6-4 6-2"}
            << "|ended||";
        QTest::newRow("a match point seen again after its points went missing: once")
            << QStringList{"live:6-3 5-4", "mp:6-3 5-4:40-15", "live:6-3 5-4", "mp:6-3 5-4:40-15"}
            << "|mp:0||";
        QTest::newRow("a new match point after deuce: again")
            << QStringList{"live:6-3 5-4", "mp:6-3 5-4:40-30", "mp:6-3 5-4:40-40",
                           "mp:6-3 5-4:A-40"}
            << "|mp:0||mp:0";
        QTest::newRow("forgotten once its day is over")
            << QStringList{"live:6-4 5-2", "later", "post:6-4 6-2"} << "||";
    }
    void memory() {
        QFETCH(QStringList, answers);
        QFETCH(QString, events);
        AlertMemory memory;
        QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc());
        QStringList seen;
        for (const QString& answer : answers) {
            now = now.addSecs(30);
            const QString kind = answer.section(u':', 0, 0);
            const QString score = answer.section(u':', 1);
            if (kind == u"gap") {
                memory.prune(now);
                seen << QString();
                continue;
            }
            if (kind == u"later") {
                now = now.addSecs(13 * 3600);
                memory.prune(now);
                seen << QString();
                continue;
            }
            Match m = kind == u"pre"    ? snapshot(MatchState::Scheduled, QString())
                      : kind == u"post" ? snapshot(MatchState::Finished, score, -1, true)
                                        : snapshot(MatchState::Live, score.section(u':', 0, 0));
            if (kind == u"mp") // side 0 serving for the match, points from the third field
                m.gamePoints = GamePoints{score.section(u':', 1).split(u'-'), 0, false, false};
            if (kind == u"post")
                m.sides[0].isWinner = true;
            if (kind == u"noflag")
                for (Side& side : m.sides)
                    for (SetScore& set : side.sets)
                        set.won = false;
            seen << describe(memory.step(m, now));
            memory.prune(now);
        }
        QCOMPARE(seen.join(u'|'), events);
    }

    void texts_data() {
        QTest::addColumn<Match>("match");
        QTest::addColumn<int>("event"); // MatchEvent::Kind
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");

        Match m = snapshot(MatchState::Live, "6-4 2-3", 1);
        m.tournament = QStringLiteral("Swiss Indoors Basel");
        m.round = QStringLiteral("Final");
        QTest::newRow("break in the second set")
            << m << int(MatchEvent::Kind::BreakOfServe) << 1 << "break-2-2-3"
            << "Break: Jannik Sinner"
            << "6-4 2-3 · Swiss Indoors Basel · Final";
        QTest::newRow("start") << m << int(MatchEvent::Kind::Started) << 0 << "start"
                               << "Underway: Carlos Alcaraz v Jannik Sinner"
                               << "Swiss Indoors Basel · Final";

        Match tb = snapshot(MatchState::Live, "6-4 7-6", 0, true);
        tb.sides[1].sets[1].tiebreak = 5;
        tb.round.reset();
        QTest::newRow("set with tiebreak") << tb << int(MatchEvent::Kind::SetWon) << 0 << "set2"
                                           << "Carlos Alcaraz takes set 2"
                                           << "6-4 7-6(5) · Swiss Indoors Basel";

        Match ended = snapshot(MatchState::Finished, "6-4 3-6 4-6", -1, true);
        ended.sides[1].isWinner = true;
        QTest::newRow("ended, side 1 won") << ended << int(MatchEvent::Kind::Ended) << 0 << "end"
                                           << "Jannik Sinner def. Carlos Alcaraz"
                                           << "4-6 6-3 6-4 · Swiss Indoors Basel";

        // Matches not played out are written as tennis writes them, never as a plain win.
        Match retired = snapshot(MatchState::Finished, "6-4 1-2", -1, true);
        retired.ending = Ending::Retired;
        retired.sides[0].isWinner = true;
        QTest::newRow("retired") << retired << int(MatchEvent::Kind::Ended) << 0 << "end"
                                 << "Carlos Alcaraz def. Jannik Sinner"
                                 << "6-4 1-2 ret. · Swiss Indoors Basel";
        Match walkover = snapshot(MatchState::Finished, "", -1, true);
        walkover.ending = Ending::Walkover;
        walkover.sides[1].isWinner = true;
        QTest::newRow("walkover") << walkover << int(MatchEvent::Kind::Ended) << 0 << "end"
                                  << "Jannik Sinner def. Carlos Alcaraz"
                                  << "w/o · Swiss Indoors Basel";
        Match cancelled = snapshot(MatchState::Finished, "", -1, true);
        cancelled.ending = Ending::Cancelled;
        QTest::newRow("cancelled") << cancelled << int(MatchEvent::Kind::Ended) << 0 << "end"
                                   << "Carlos Alcaraz v Jannik Sinner cancelled"
                                   << "Swiss Indoors Basel";

        Match mp = snapshot(MatchState::Live, "6-3 5-4", 0);
        mp.gamePoints = GamePoints{{"40", "15"}, 0, false, false};
        QTest::newRow("match point")
            << mp << int(MatchEvent::Kind::MatchPoint) << 0 << "mp-5-4-40-15"
            << "Match point: Carlos Alcaraz"
            << "6-3 5-4 · 40-15 · Swiss Indoors Basel";

        Match bare = snapshot(MatchState::Live, "");
        bare.tournament.clear();
        QTest::newRow("start without tournament")
            << bare << int(MatchEvent::Kind::Started) << 0 << "start"
            << "Underway: Carlos Alcaraz v Jannik Sinner"
            << "";
        QTest::newRow("break before any set")
            << bare << int(MatchEvent::Kind::BreakOfServe) << 0 << "break-0-0-0"
            << "Break: Carlos Alcaraz"
            << "";
    }
    void texts() {
        QFETCH(Match, match);
        QFETCH(int, event);
        QFETCH(int, side);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, body);
        const auto text = NotificationTexts::forEvent(
            MatchEvent{MatchEvent::Kind(event), match.sides[0].sets.size() > 1 ? 2 : 1, side},
            match);
        QCOMPARE(text.kind, kind);
        QCOMPARE(text.title, title);
        QCOMPARE(text.body, body);
    }

    void quietHours_data() {
        QTest::addColumn<int>("now");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("quiet");
        QTest::newRow("23:30 overnight") << 23 * 60 + 30 << 1320 << 420 << true;
        QTest::newRow("06:59 overnight") << 6 * 60 + 59 << 1320 << 420 << true;
        QTest::newRow("07:00 overnight") << 7 * 60 << 1320 << 420 << false;
        QTest::newRow("21:59 overnight") << 21 * 60 + 59 << 1320 << 420 << false;
        QTest::newRow("22:00 overnight") << 22 * 60 << 1320 << 420 << true;
        QTest::newRow("13:30 lunch") << 13 * 60 + 30 << 780 << 840 << true;
        QTest::newRow("14:00 lunch") << 14 * 60 << 780 << 840 << false;
        QTest::newRow("start equals end") << 600 << 600 << 600 << false;
    }
    void quietHours() {
        QFETCH(int, now);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, quiet);
        QCOMPARE(NotificationTexts::isQuiet(now, start, end), quiet);
    }
};

QTEST_GUILESS_MAIN(TestMatchEvents)
#include "tst_matchevents.moc"
