#include "platform/clockwatcher.h"

#include <QSignalSpy>
#include <QTest>

#include <cstdint>
#include <ctime>
#include <limits>

using namespace rl;

class TestClockWatcher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expiry lies ahead on every time_t: half a 32-bit range (2004) would be past, fire at
    // once and be aimed again forever.
    void expiryAhead_data() {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("latest");
        QTest::addColumn<qint64>("expiry");
        const qint64 year2026 = 1797000000; // December 2026
        const qint64 tenYears = 10 * 365 * 24 * 3600LL;
        const qint64 max32 = std::numeric_limits<std::int32_t>::max();
        const qint64 max64 = std::numeric_limits<std::int64_t>::max();
        QTest::newRow("64-bit") << year2026 << max64 << year2026 + tenYears;
        QTest::newRow("32-bit, 2026") << year2026 << max32 << year2026 + tenYears;
        QTest::newRow("32-bit, 2030: the last second it has")
            << year2026 + 4 * 365 * 86400LL << max32 << max32;
    }
    void expiryAhead() {
        QFETCH(qint64, now);
        QFETCH(qint64, latest);
        QFETCH(qint64, expiry);
        QCOMPARE(farExpiry(now, latest), expiry);
        QVERIFY(farExpiry(now, latest) > now);
    }

    // An expiry that comes is not a step of the clock: no signal, and the timer is aimed again
    // further on instead of firing in a loop.
    void expiryIsNoClockStep() {
        int armed = 0;
        ClockWatcher watcher(
            [&armed]() -> std::int64_t {
                ++armed;
                const std::int64_t now = std::time(nullptr);
                return armed == 1 ? now - 10 : farExpiry(now, std::numeric_limits<time_t>::max());
            },
            nullptr);
        if (!watcher.isWatching())
            QSKIP("no timerfd here");
        QSignalSpy set(&watcher, &ClockWatcher::clockSet);
        QTRY_COMPARE(armed, 2);
        QTest::qWait(200);
        QCOMPARE(armed, 2);
        QCOMPARE(set.size(), 0);
        QVERIFY(watcher.isWatching());
    }
};

QTEST_GUILESS_MAIN(TestClockWatcher)
#include "tst_clockwatcher.moc"
