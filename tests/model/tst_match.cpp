/*
 * Checks how a tournament group counts its matches and forms its id, and how a court surface is
 * put into words. The day count depends on the DateContext handed in, so one group is counted
 * twice at the same instant in two time zones. The surface labels are table-driven: Qt Test calls
 * the test function once for each row that its _data function adds.
 */
#include "model/datecontext.h"
#include "model/match.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;
using namespace rl::test;

class TestMatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void groupCountsUseTheUsersDay() {
        // 23:30 in Berlin is already tomorrow there, but still today in UTC.
        const DateContext berlin{utc(2026, 3, 10, 12), QTimeZone("Europe/Berlin"), QLocale::c()};
        auto scheduled = [](QString id, std::optional<QDateTime> start) {
            Match m;
            m.id = id;
            m.startDate = start;
            return m;
        };
        TournamentGroup group{Tour::Atp, QStringLiteral("Indian Wells"), {}};
        group.matches << scheduled(QStringLiteral("yesterday"), utc(2026, 3, 9, 18))
                      << scheduled(QStringLiteral("today"), utc(2026, 3, 10, 18))
                      << scheduled(QStringLiteral("late UTC"), utc(2026, 3, 10, 23, 30))
                      << scheduled(QStringLiteral("no date"), std::nullopt);
        Match live = liveMatch(QStringLiteral("3-2"));
        // This is 12:00 in Berlin on the current day, yet the today count below stays at 1: a live
        // match is counted as live and not as one of today's.
        live.startDate = utc(2026, 3, 10, 11);
        group.matches << live;

        QCOMPARE(group.todayCount(berlin), 1);
        QCOMPARE(group.liveCount(), 1);
        // Only the zone changes. 23:30 UTC on the 10th is 00:30 on the 11th in Berlin, so that
        // match joins the count here and 1 becomes 2.
        const DateContext utcContext{berlin.now, QTimeZone::utc(), QLocale::c()};
        QCOMPARE(group.todayCount(utcContext), 2);
    }

    void groupIdSeparatesTours() {
        // The same event name can occur on both tours, so the id needs the tour in front to stay
        // unique.
        const TournamentGroup atp{Tour::Atp, QStringLiteral("United Cup"), {}};
        const TournamentGroup wta{Tour::Wta, QStringLiteral("United Cup"), {}};
        QCOMPARE(atp.id(), QStringLiteral("atp|United Cup"));
        QCOMPARE(wta.id(), QStringLiteral("wta|United Cup"));
    }

    void surfaceLabels_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("indoor");
        QTest::addColumn<QString>("label");
        QTest::newRow("hard") << int(CourtSurface::Kind::Hard) << false << "Hard";
        QTest::newRow("grass") << int(CourtSurface::Kind::Grass) << false << "Grass";
        QTest::newRow("indoor hard") << int(CourtSurface::Kind::Hard) << true << "Indoor hard";
        QTest::newRow("indoor clay") << int(CourtSurface::Kind::Clay) << true << "Indoor clay";
    }
    void surfaceLabels() {
        QFETCH(int, kind);
        QFETCH(bool, indoor);
        QFETCH(QString, label);
        QCOMPARE((CourtSurface{CourtSurface::Kind(kind), indoor}.label()), label);
    }
};

QTEST_GUILESS_MAIN(TestMatch)
#include "tst_match.moc"
