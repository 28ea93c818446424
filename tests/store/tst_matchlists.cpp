#include "store/matchlists.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

const QDateTime now = utc(2026, 3, 10, 12);

Match make(const QString& id, MatchState state, std::optional<QDateTime> start = std::nullopt,
           Tour tour = Tour::Atp, const QString& tournament = QStringLiteral("Open")) {
    Match m = liveMatch(QString(), {}, {}, tour, tournament);
    m.id = id;
    m.state = state;
    m.startDate = start;
    return m;
}

} // namespace

class TestMatchLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void upcomingWindowAndOrder() {
        const QList<Match> matches{
            make("undated", MatchState::Scheduled),
            make("week+1s", MatchState::Scheduled, now.addSecs(604801)),
            make("week", MatchState::Scheduled, now.addSecs(604800)),
            make("due", MatchState::Scheduled, now.addSecs(-3600)),
            make("soon-a", MatchState::Scheduled, now.addSecs(60)),
            make("soon-b", MatchState::Scheduled, now.addSecs(60)),
            make("live", MatchState::Live, now),
        };
        QCOMPARE(ids(MatchLists::upcoming(matches, now)),
                 (QStringList{"due", "soon-a", "soon-b", "week", "undated"}));
    }

    void finishedWindowAndOrder() {
        const QList<Match> matches{
            make("undated", MatchState::Finished),
            make("week-1s", MatchState::Finished, now.addSecs(-604801)),
            make("week", MatchState::Finished, now.addSecs(-604800)),
            make("today", MatchState::Finished, now.addSecs(-60)),
            make("yesterday", MatchState::Finished, now.addSecs(-86400)),
        };
        QCOMPARE(ids(MatchLists::finished(matches, now)),
                 (QStringList{"today", "yesterday", "week", "undated"}));
        QCOMPARE(ids(MatchLists::live(matches)), QStringList{});
    }

    void groupsByTournament() {
        const QList<Match> matches{
            make("w-live", MatchState::Live, now, Tour::Wta, "Zeta Open"),
            make("a-b1", MatchState::Finished, now, Tour::Atp, "Beta Open"),
            make("a-z", MatchState::Scheduled, now, Tour::Atp, "Zulu Cup"),
            make("a-a", MatchState::Scheduled, now, Tour::Atp, "Alpha Cup"),
            make("a-b2", MatchState::Live, now, Tour::Atp, "Beta Open"),
            make("w-a", MatchState::Scheduled, now, Tour::Wta, "Alpha Cup"),
        };
        QStringList order;
        for (const TournamentGroup& g : MatchLists::groupByTournament(matches))
            order << g.id() + u':' + ids(g.matches).join(u',');
        QCOMPARE(order,
                 (QStringList{"atp|Beta Open:a-b1,a-b2", "atp|Alpha Cup:a-a", "atp|Zulu Cup:a-z",
                              "wta|Zeta Open:w-live", "wta|Alpha Cup:w-a"}));
        // A caller's order applies after tour and live.
        const auto reversed = MatchLists::groupByTournament(
            matches,
            [](const TournamentGroup& a, const TournamentGroup& b) { return a.name > b.name; });
        QCOMPARE(reversed[1].name, QStringLiteral("Zulu Cup"));
        QVERIFY(MatchLists::groupByTournament({}).isEmpty());
    }

    void groupsByDayInTheUsersZone() {
        const DateContext tokyo{now, QTimeZone("Asia/Tokyo"), QLocale::c()};
        const QList<Match> matches{
            make("late-utc", MatchState::Scheduled, utc(2026, 3, 11, 16)), // 12 Mar in Tokyo
            make("undated", MatchState::Scheduled),                        // today
            make("morning", MatchState::Scheduled, utc(2026, 3, 11, 1)),   // 11 Mar
            make("evening", MatchState::Scheduled, utc(2026, 3, 11, 14)),  // 11 Mar
        };
        const auto days = MatchLists::groupByDay(matches, tokyo);
        QCOMPARE(days.size(), 3);
        QCOMPARE(ids(days[0].matches), QStringList{"undated"});
        QCOMPARE(ids(days[1].matches), (QStringList{"morning", "evening"}));
        QCOMPARE(ids(days[2].matches), QStringList{"late-utc"});
        QCOMPARE(days[1].day, QDateTime(QDate(2026, 3, 11), QTime(0, 0), QTimeZone("Asia/Tokyo")));
        QVERIFY(MatchLists::groupByDay({}, tokyo).isEmpty());
    }

    void headline_data() {
        QTest::addColumn<QString>("pinned");
        QTest::addColumn<QStringList>("followed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pinned finished match") << "done" << QStringList{"Jannik Sinner"} << "done";
        QTest::newRow("first live followed") << "" << QStringList{"Jannik Sinner"} << "live-1";
        QTest::newRow("pin gone from the feed") << "gone" << QStringList{"Iga Swiatek"} << "live-2";
        QTest::newRow("nobody followed is playing") << "" << QStringList{"Roger Federer"} << "-";
        QTest::newRow("scheduled followed match is no headline")
            << "" << QStringList{"Coco Gauff"} << "-";
    }
    void headline() {
        QFETCH(QString, pinned);
        QFETCH(QStringList, followed);
        QFETCH(QString, expected);
        Match done = make("done", MatchState::Finished, now);
        Match live1 = make("live-1", MatchState::Live, now);
        Match live2 = make("live-2", MatchState::Live, now);
        live2.sides = scoredSides(QString(), false, QStringLiteral("Iga Swiatek"),
                                  QStringLiteral("Jannik Sinner"));
        Match later = make("later", MatchState::Scheduled, now);
        later.sides =
            scoredSides(QString(), false, QStringLiteral("Coco Gauff"), QStringLiteral("X Y"));
        const auto headline = MatchLists::headline({done, later, live1, live2}, pinned,
                                                   QSet<QString>(followed.begin(), followed.end()));
        QCOMPARE(headline ? headline->id : QStringLiteral("-"), expected);
    }
};

QTEST_GUILESS_MAIN(TestMatchLists)
#include "tst_matchlists.moc"
