#include "store/matchlists.h"

#include "model/matchtexts.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace rl::MatchLists {

namespace {

constexpr qint64 week = 604800;

} // namespace

QList<Match> live(const QList<Match>& matches) {
    QList<Match> result;
    std::ranges::copy_if(matches, std::back_inserter(result),
                         [](const Match& m) { return m.state == MatchState::Live; });
    return result;
}

QList<Match> upcoming(const QList<Match>& matches, const QDateTime& now) {
    const QDateTime horizon = now.addSecs(week);
    QList<Match> result;
    std::ranges::copy_if(matches, std::back_inserter(result), [&](const Match& m) {
        return m.state == MatchState::Scheduled && (!m.startDate || *m.startDate <= horizon);
    });
    // Undated matches sort last.
    std::ranges::stable_sort(result, [](const Match& a, const Match& b) {
        if (!a.startDate || !b.startDate)
            return a.startDate.has_value() && !b.startDate.has_value();
        return *a.startDate < *b.startDate;
    });
    return result;
}

QList<Match> finished(const QList<Match>& matches, const QDateTime& now) {
    const QDateTime horizon = now.addSecs(-week);
    QList<Match> result;
    std::ranges::copy_if(matches, std::back_inserter(result), [&](const Match& m) {
        return m.state == MatchState::Finished && (!m.startDate || *m.startDate >= horizon);
    });
    // Most recent first; undated matches sort last.
    std::ranges::stable_sort(result, [](const Match& a, const Match& b) {
        if (!a.startDate || !b.startDate)
            return a.startDate.has_value() && !b.startDate.has_value();
        return *a.startDate > *b.startDate;
    });
    return result;
}

bool byName(const TournamentGroup& a, const TournamentGroup& b) {
    return a.name < b.name;
}

QList<TournamentGroup> groupByTournament(const QList<Match>& matches, const GroupOrder& order) {
    QList<TournamentGroup> groups;
    QHash<QString, qsizetype> index; // TournamentGroup id -> position in `groups`
    for (const Match& match : matches) {
        const QString key = tournamentKey(match.tour, match.tournament);
        auto found = index.constFind(key);
        if (found == index.cend()) {
            found = index.insert(key, groups.size());
            groups.append(TournamentGroup{match.tour, match.tournament, {}});
        }
        groups[*found].matches.append(match);
    }
    std::ranges::stable_sort(groups, [&](const TournamentGroup& a, const TournamentGroup& b) {
        if (a.tour != b.tour)
            return a.tour == Tour::Atp;
        const bool aLive = a.liveCount() > 0;
        const bool bLive = b.liveCount() > 0;
        if (aLive != bLive)
            return aLive;
        return order(a, b);
    });
    return groups;
}

QList<DayGroup> groupByDay(const QList<Match>& matches, const DateContext& context) {
    std::map<QDate, QList<Match>> days;
    for (const Match& match : matches)
        days[context.localDate(match.startDate.value_or(context.now))].append(match);
    QList<DayGroup> groups;
    for (auto& [date, dayMatches] : days)
        groups.append(DayGroup{date.startOfDay(context.timeZone), std::move(dayMatches)});
    return groups;
}

std::optional<Match> headline(const QList<Match>& matches, const QString& pinnedID,
                              const QSet<QString>& followed) {
    if (const auto pinned = std::ranges::find(matches, pinnedID, &Match::id);
        pinned != matches.end())
        return *pinned;
    const auto followedLive = std::ranges::find_if(matches, [&](const Match& m) {
        return m.state == MatchState::Live && involves(m, followed);
    });
    if (followedLive != matches.end())
        return *followedLive;
    return std::nullopt;
}

} // namespace rl::MatchLists
