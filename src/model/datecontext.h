#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace rl {

// The user's clock, time zone and locale, passed in so every date text can be tested
// without touching the machine's settings.
struct DateContext {
    QDateTime now;
    QTimeZone timeZone;
    QLocale locale;

    // Now, the machine's zone as the platform keeps it (read once, followed when it changes)
    // and the system locale.
    static DateContext system();

    QDate today() const { return now.toTimeZone(timeZone).date(); }
    QDate localDate(const QDateTime& instant) const { return instant.toTimeZone(timeZone).date(); }
    // The first instant of the local day after today; where a zone skips midnight, the first
    // instant that day has.
    QDateTime nextDayStart() const { return today().addDays(1).startOfDay(timeZone); }
};

} // namespace rl

#include <functional>

namespace rl {

// The current instant; injected wherever a rule depends on "now".
using Clock = std::function<QDateTime()>;
inline QDateTime systemNow() {
    return QDateTime::currentDateTimeUtc();
}

} // namespace rl
