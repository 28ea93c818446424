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

    static DateContext system();

    QDate today() const { return now.toTimeZone(timeZone).date(); }
    QDate localDate(const QDateTime& instant) const { return instant.toTimeZone(timeZone).date(); }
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
