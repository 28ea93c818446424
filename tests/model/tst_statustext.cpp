#include "model/statustext.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

const DateContext context{utc(2026, 3, 10, 12), QTimeZone::utc(), QLocale(QStringLiteral("en_GB"))};

Match scheduledIn(qint64 seconds) {
    Match m = liveMatch(QString());
    m.state = MatchState::Scheduled;
    m.startDate = context.now.addSecs(seconds);
    return m;
}

} // namespace

class TestStatusText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void labelAndSummary_data() {
        QTest::addColumn<std::optional<Match>>("headline");
        QTest::addColumn<int>("live");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("summary");

        const QString racket = QStringLiteral("\U0001F3BE");
        QTest::newRow("nothing at all") << std::optional<Match>() << 0 << racket << "Rallyline";
        QTest::newRow("three live, none followed") << std::optional<Match>() << 3 << racket + " 3"
                                                   << "Rallyline: 3 live matches";
        QTest::newRow("one live still plural") << std::optional<Match>() << 1 << racket + " 1"
                                               << "Rallyline: 1 live matches";

        Match live =
            liveMatch(QStringLiteral("6-4 3-2"), {QStringLiteral("15"), QStringLiteral("30")}, 0);
        QTest::newRow("live headline with points")
            << std::optional(live) << 1 << "Alcaraz v Sinner 6-4 3-2 · 15-30"
            << "Rallyline: Carlos Alcaraz versus Jannik Sinner, live, set 2. Sets 6-4, 3-2. Game "
               "15-30. "
               "Carlos Alcaraz serving";
        Match finished = liveMatch(QStringLiteral("6-4 6-2"));
        finished.state = MatchState::Finished;
        QTest::newRow("pinned finished")
            << std::optional(finished) << 0 << "Alcaraz v Sinner 6-4 6-2"
            << "Rallyline: Carlos Alcaraz defeated Jannik Sinner, 6-4, 6-2, Swiss Indoors Basel";
        QTest::newRow("starts in 30 minutes")
            << std::optional(scheduledIn(1800)) << 0 << "Alcaraz v Sinner · Today 12:30"
            << "Rallyline: Carlos Alcaraz versus Jannik Sinner, Today 12:30, Swiss Indoors Basel";
        QTest::newRow("start passed, still scheduled")
            << std::optional(scheduledIn(-600)) << 0 << "Alcaraz v Sinner · Today 11:50"
            << "Rallyline: Carlos Alcaraz versus Jannik Sinner, Today 11:50, Swiss Indoors Basel";
        QTest::newRow("starts in two hours")
            << std::optional(scheduledIn(7200)) << 0 << racket + " 14:00"
            << "Rallyline: Carlos Alcaraz versus Jannik Sinner, Today 14:00, Swiss Indoors Basel";
        QTest::newRow("starts tomorrow")
            << std::optional(scheduledIn(86400)) << 0 << racket + " Wed 12:00"
            << "Rallyline: Carlos Alcaraz versus Jannik Sinner, Tomorrow 12:00, Swiss Indoors "
               "Basel";
        Match undated = scheduledIn(0);
        undated.startDate.reset();
        QTest::newRow("no start time") << std::optional(undated) << 0 << racket
                                       << "Rallyline: Carlos Alcaraz versus Jannik Sinner, time to "
                                          "be announced, Swiss Indoors Basel";
    }
    void labelAndSummary() {
        QFETCH(std::optional<Match>, headline);
        QFETCH(int, live);
        QFETCH(QString, label);
        QFETCH(QString, summary);
        QCOMPARE(StatusText::label(headline, live, context), label);
        QCOMPARE(StatusText::summary(headline, live, context), summary);
    }
};

QTEST_GUILESS_MAIN(TestStatusText)
#include "tst_statustext.moc"
