#include "model/datecontext.h"

#include "platform/systemtimezone.h"

namespace rl {

DateContext DateContext::system() {
    return {QDateTime::currentDateTimeUtc(), SystemTimeZone::current(), QLocale::system()};
}

} // namespace rl
