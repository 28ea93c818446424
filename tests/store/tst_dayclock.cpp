#include "store/dayclock.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace rl;

namespace {

QDateTime at(const char* iso, const QTimeZone& zone) {
    QDateTime local = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
    local.setTimeZone(zone);
    return local;
}

} // namespace

class TestDayClock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Where the next day starts, also across the zones' skipped and doubled hours.
    void nextDayStart_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("expected"); // UTC
        QTest::newRow("plain") << QByteArray("Europe/Paris") << "2026-12-16T15:00:00"
                               << "2026-12-16T23:00:00Z";
        QTest::newRow("a second before") << QByteArray("Europe/Paris") << "2026-12-16T23:59:59"
                                         << "2026-12-16T23:00:00Z";
        QTest::newRow("at midnight itself") << QByteArray("Europe/Paris") << "2026-12-17T00:00:00"
                                            << "2026-12-17T23:00:00Z";
        QTest::newRow("23-hour day") << QByteArray("Europe/London") << "2026-03-29T00:30:00"
                                     << "2026-03-29T23:00:00Z";
        QTest::newRow("25-hour day") << QByteArray("Europe/London") << "2026-10-25T00:30:00"
                                     << "2026-10-26T00:00:00Z";
        // Clocks went from 00:00 to 01:00: that day began at 01:00.
        QTest::newRow("no midnight") << QByteArray("America/Sao_Paulo") << "2018-11-03T12:00:00"
                                     << "2018-11-04T03:00:00Z";
        QTest::newRow("east of UTC") << QByteArray("Pacific/Auckland") << "2026-12-16T08:00:00"
                                     << "2026-12-16T11:00:00Z";
    }
    void nextDayStart() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, now);
        QFETCH(QString, expected);
        const QTimeZone timeZone(zone);
        QVERIFY(timeZone.isValid());
        const DateContext context{at(now.toLatin1().constData(), timeZone), timeZone, {}};
        QCOMPARE(context.nextDayStart().toUTC(), QDateTime::fromString(expected, Qt::ISODate));
    }

    // A step of the clock or a change of zone is announced once, and only when the calendar
    // reads differently; the timer is aimed at the new next day.
    void recheck() {
        QTimeZone zone("Europe/Paris");
        QDateTime now = at("2026-12-16T22:00:00", zone);
        DayClock day([&now] { return now; }, [&zone] { return zone; });
        QSignalSpy changed(&day, &DayClock::calendarChanged);
        QCOMPARE(day.today(), QDate(2026, 12, 16));
        QCOMPARE(day.untilNextDay(), std::chrono::hours(2) + std::chrono::milliseconds(500));

        now = now.addSecs(60 * 60); // the same day still
        day.recheck();
        QCOMPARE(changed.size(), 0);
        QCOMPARE(day.untilNextDay(), std::chrono::hours(1) + std::chrono::milliseconds(500));

        now = now.addSecs(2 * 60 * 60); // a suspend, or the clock set forward
        day.recheck();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(day.today(), QDate(2026, 12, 17));
        day.recheck();
        QCOMPARE(changed.size(), 1);

        zone = QTimeZone("America/New_York"); // back to the 16th there
        day.recheck();
        QCOMPARE(changed.size(), 2);
        QCOMPARE(day.today(), QDate(2026, 12, 16));

        zone = QTimeZone("America/Toronto"); // same date, other zone: times may read otherwise
        day.recheck();
        QCOMPARE(changed.size(), 3);

        // Far from midnight the timer wakes early and looks again, so that a drift between the
        // monotonic and the wall clock is caught within hours.
        now = at("2026-12-16T00:00:01", zone);
        day.recheck();
        QCOMPARE(day.untilNextDay(), std::chrono::hours(6));
    }

    // Without any poll or recheck, the day turns by the clock's own timer.
    void turnsAtMidnight() {
        const QTimeZone zone("Asia/Tokyo");
        const QDateTime start = at("2026-12-16T23:59:59.700", zone);
        QElapsedTimer elapsed;
        elapsed.start();
        DayClock day([&] { return start.addMSecs(elapsed.elapsed()); }, [&zone] { return zone; });
        QSignalSpy changed(&day, &DayClock::calendarChanged);
        QCOMPARE(day.today(), QDate(2026, 12, 16));
        QVERIFY(changed.wait(10000));
        QCOMPARE(day.today(), QDate(2026, 12, 17));
        QCOMPARE(changed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDayClock)
#include "tst_dayclock.moc"
