#pragma once

#include "model/datecontext.h"
#include "model/match.h"

#include <QSet>

#include <functional>

namespace rl::MatchLists {

// The tab lists, cut from the feed-ordered list against `now`.
QList<Match> live(const QList<Match>& matches);
// Scheduled within seven days (or already due), soonest first, undated last.
QList<Match> upcoming(const QList<Match>& matches, const QDateTime& now);
// Finished within the last seven days, most recent first, undated last.
QList<Match> finished(const QList<Match>& matches, const QDateTime& now);

using GroupOrder = std::function<bool(const TournamentGroup&, const TournamentGroup&)>;
bool byName(const TournamentGroup& a, const TournamentGroup& b);
// ATP before WTA, groups with live matches first, then `order`.
QList<TournamentGroup> groupByTournament(const QList<Match>& matches,
                                         const GroupOrder& order = byName);

struct DayGroup {
    QDateTime day; // start of the calendar day in the user's zone
    QList<Match> matches;
    bool operator==(const DayGroup&) const = default;
};
QList<DayGroup> groupByDay(const QList<Match>& matches, const DateContext& context);

// The pinned match in any state, else the first live match of a followed player.
std::optional<Match> headline(const QList<Match>& matches, const QString& pinnedID,
                              const QSet<QString>& followed);

} // namespace rl::MatchLists
