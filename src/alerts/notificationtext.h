#pragma once

#include "alerts/matchevents.h"

#include <QTime>

namespace rl {

// The words of one alert and the identifier that collapses repeats of the same situation.
struct NotificationText {
    QString kind;
    QString title;
    QString body;
    bool operator==(const NotificationText&) const = default;
};

namespace NotificationTexts {

NotificationText forEvent(const MatchEvent& event, const Match& match);
// "6-4 7-6(5)" from `first`'s view.
QString setsLine(const Match& match, int first = 0);
QString gamesLine(const Match& match);
// Non-empty parts joined with " · ".
QString join(const QList<std::optional<QString>>& parts);
// Quiet hours in minutes after midnight; start == end means never quiet.
bool isQuiet(int minutesNow, int start, int end);

} // namespace NotificationTexts
} // namespace rl
