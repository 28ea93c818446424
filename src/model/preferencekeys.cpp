#include "model/preferencekeys.h"

#include "platform/preferences.h"

namespace rl {

QVariantMap AlertPrefs::defaults() {
    return {
        {Keys::alertMatchStart, true},  {Keys::alertMatchEnd, true},
        {Keys::alertSetWon, true},      {Keys::alertBreakOfServe, false},
        {Keys::alertMatchPoint, false}, {Keys::alertSound, true},
        {Keys::alertQuietHours, false}, {Keys::alertQuietStart, 1320},
        {Keys::alertQuietEnd, 420},
    };
}

void registerStandardDefaults(Preferences& preferences) {
    QVariantMap defaults = AlertPrefs::defaults();
    defaults.insert(Keys::livePointsInterval, 90.0);
    defaults.insert(Keys::globalShortcut, true);
    defaults.insert(Keys::listMaxHeight, 440.0);
    preferences.registerDefaults(defaults);
    preferences.remove(Keys::favoritePlayer);
}

} // namespace rl
