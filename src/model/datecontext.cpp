#include "model/datecontext.h"

namespace rl {

DateContext DateContext::system() {
    return {QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone(), QLocale::system()};
}

} // namespace rl
