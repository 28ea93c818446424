#include "list/listrules.h"

#include "alerts/notificationtext.h"
#include "model/scoregrid.h"
#include "model/scoring.h"
#include "platform/translations.h"
#include "store/matchlists.h"

namespace rl::ListRules {

QString tabText(ListTab tab) {
    switch (tab) {
    case ListTab::Live:
        return translate("ListRules", "Live");
    case ListTab::Upcoming:
        return translate("ListRules", "Upcoming");
    case ListTab::Past:
        return translate("ListRules", "Past");
    }
    return QString();
}

bool isFiltering(ListFilter filter, const QString& search) {
    if (filter != ListFilter::All)
        return true;
    // Spaces and tabs only: other white space is something the user typed.
    return std::any_of(search.cbegin(), search.cend(),
                       [](QChar c) { return c != u' ' && c != u'\t'; });
}

QList<Match> visible(const QList<Match>& matches, const Filtering& f) {
    QList<Match> result;
    for (const Match& match : matches) {
        if (match.isDoubles && !f.showDoubles)
            continue;
        if (f.headlineID && match.id == *f.headlineID)
            continue;
        if (!includes(f.filter, match, f.followed, f.pinnedID))
            continue;
        if (!matchesSearch(match, f.search))
            continue;
        result << match;
    }
    return result;
}

QList<Match> nextUp(const QList<Match>& visibleUpcoming, const Filtering& f) {
    QList<Match> result;
    for (const Match& match : visibleUpcoming) {
        if (result.size() == 3)
            break;
        if (match.id == f.pinnedID || involves(match, f.followed))
            result << match;
    }
    return result;
}

QList<Section> liveSections(const QList<Match>& visibleLive, const QSet<QString>& collapsed) {
    QList<Section> result;
    for (TournamentGroup& group : MatchLists::groupByTournament(visibleLive)) {
        const bool isCollapsed = collapsed.contains(group.id());
        result << Section{std::move(group), isCollapsed};
    }
    return result;
}

QList<Section> pastSections(const QList<Match>& visibleFinished, const Filtering& f,
                            const QSet<QString>& expanded) {
    const auto sortDate = [](const TournamentGroup& group) {
        if (group.matches.isEmpty() || !group.matches.first().startDate)
            return QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::min() / 2);
        return *group.matches.first().startDate;
    };
    const bool filtering = isFiltering(f.filter, f.search);
    QList<Section> result;
    for (TournamentGroup& group : MatchLists::groupByTournament(
             visibleFinished, [&sortDate](const TournamentGroup&a, const TournamentGroup&b) {
                 return sortDate(a) > sortDate(b);
             })) {
        const bool interesting =
            std::any_of(group.matches.cbegin(), group.matches.cend(), [&f](const Match& m) {
                return m.id == f.pinnedID || involves(m, f.followed);
            });
        const bool collapsedByDefault = !filtering && !interesting;
        const bool collapsed = collapsedByDefault != expanded.contains(group.id());
        result << Section{std::move(group), collapsed};
    }
    return result;
}

QSet<QString> toggled(QSet<QString> ids, const QString& id) {
    if (!ids.remove(id))
        ids.insert(id);
    return ids;
}

QString dayTitle(const QDateTime& day, const DateContext& context) {
    if (!day.isValid())
        return translate("ListRules", "Today");
    const qint64 d = context.today().daysTo(context.localDate(day));
    if (d == 0)
        return translate("ListRules", "Today");
    if (d == 1)
        return translate("ListRules", "Tomorrow");
    if (d == -1)
        return translate("ListRules", "Yesterday");
    if (d <= -2)
        return translate("ListRules", "Earlier");
    const QString weekday =
        context.locale.dayName(context.localDate(day).dayOfWeek(), QLocale::LongFormat);
    return d >= 7 ? translate("ListRules", "Next %1", "a weekday a week or more ahead").arg(weekday)
                  : weekday;
}

QList<DaySection> daySections(const QList<Match>& visibleUpcoming, const DateContext& context) {
    QList<DaySection> result;
    for (MatchLists::DayGroup& group : MatchLists::groupByDay(visibleUpcoming, context)) {
        const qsizetype n = group.matches.size();
        result << DaySection{
            group.day, dayTitle(group.day, context),
            group.day.isValid() ? monthAndDay(context.localDate(group.day), context) : QString(),
            translate("ListRules", "%n match(es)", nullptr, int(n)), std::move(group.matches)};
    }
    return result;
}

EmptyState emptyState(ListTab tab, bool filtering, bool followsSomebody, bool loaded,
                      const QString& failure) {
    if (!loaded && !failure.isEmpty())
        return {translate("ListRules", "Couldn’t load matches"), failure, true};
    if (!loaded)
        return {translate("ListRules", "Loading matches…"), QString()};
    switch (tab) {
    case ListTab::Live:
        return {
            filtering ? translate("ListRules", "No live matches match")
                      : translate("ListRules", "No live matches"),
            followsSomebody
                ? translate("ListRules", "Followed players' next matches show above.")
                : translate("ListRules", "Right-click a player to follow them and get alerts.")};
    case ListTab::Upcoming:
        return {filtering ? translate("ListRules", "No upcoming matches match")
                          : translate("ListRules", "Nothing scheduled"),
                filtering ? translate("ListRules", "Try All, or clear the search.")
                          : translate("ListRules", "No matches in the next 7 days.")};
    case ListTab::Past:
        return {filtering ? translate("ListRules", "No results match")
                          : translate("ListRules", "No results yet"),
                filtering
                    ? translate("ListRules", "Try All, or clear the search.")
                    : translate("ListRules", "Finished matches from the last 7 days show here.")};
    }
    return {};
}

ListTab tabOnShow(ListTab tab, bool anyVisibleLive) {
    return tab == ListTab::Live && !anyVisibleLive ? ListTab::Upcoming : tab;
}

QString pinAfterClick(const QString& pinnedID, const QString& matchID) {
    return pinnedID == matchID ? QString() : matchID;
}

QList<MenuItem> matchMenu(const Match& match, const MenuContext& c) {
    using Action = MenuItem::Action;
    QList<MenuItem> items;
    for (const Side& side : match.sides)
        for (const QString& player : side.players) {
            const bool followed = c.followed.contains(player);
            items << MenuItem{Action::Follow,
                              (followed ? translate("ListRules", "Unfollow %1")
                                        : translate("ListRules", "Follow %1"))
                                  .arg(player),
                              followed ? QStringLiteral("star.slash") : QStringLiteral("star"),
                              player};
        }
    items << MenuItem{};
    items << MenuItem{Action::Pin,
                      match.id == c.pinnedID ? translate("ListRules", "Unpin from Tray")
                                             : translate("ListRules", "Show in Tray"),
                      {},
                      {}};
    if (match.state != MatchState::Finished) {
        if (c.hasLiveAPIKey)
            items << MenuItem{Action::LivePoints,
                              c.livePointsOff.contains(match.id)
                                  ? translate("ListRules", "Turn On Live Points")
                                  : translate("ListRules", "Turn Off Live Points"),
                              c.livePointsOff.contains(match.id) ? QStringLiteral("bolt.fill")
                                                                 : QStringLiteral("bolt.slash"),
                              {}};
        items << MenuItem{Action::Mute,
                          c.muted.contains(match.id) ? translate("ListRules", "Unmute Alerts")
                                                     : translate("ListRules", "Mute Alerts"),
                          {},
                          {}};
    }
    if (match.state == MatchState::Scheduled && match.startDate) {
        items << MenuItem{};
        items << MenuItem{Action::Calendar,
                          translate("ListRules", "Add to Calendar"),
                          QStringLiteral("calendar"),
                          {}};
    }
    return items;
}

std::optional<LivePointsControl> livePointsControl(const Match& match,
                                                   const std::optional<QString>& headlineID,
                                                   const MenuContext& c) {
    if (!c.hasLiveAPIKey || match.state == MatchState::Finished || headlineID != match.id)
        return std::nullopt;
    return LivePointsControl{!c.livePointsOff.contains(match.id)};
}

std::optional<FinishedScore> finishedScore(const Match& match) {
    if (match.sides.size() != 2)
        return std::nullopt;
    if (match.ending == Ending::Cancelled)
        return FinishedScore{
            0, translate("ListRules", "v", "between the players of a cancelled match"), true};
    const int winner = match.sides[0].isWinner ? 0 : match.sides[1].isWinner ? 1 : -1;
    if (winner < 0)
        return std::nullopt;
    // The same line the alerts use: the sets seen from the winner, a tiebreak count after its
    // set, and how it ended when not played out.
    return FinishedScore{winner, ScoreGrid::resultLine(match, winner)};
}

QString remaining(const QDateTime& from, const QDateTime& to) {
    const qint64 m = from.secsTo(to) / 60;
    if (m < 1)
        return translate("ListRules", "soon");
    if (m < 60)
        return translate("ListRules", "%1m", "minutes").arg(m);
    if (m < 1440)
        return translate("ListRules", "%1h %2m", "hours and minutes").arg(m / 60).arg(m % 60);
    return translate("ListRules", "%1d %2h", "days and hours").arg(m / 1440).arg((m / 60) % 24);
}

QString trailing(const Match& match, bool showsTournament) {
    QStringList parts;
    if (showsTournament && !match.tournament.isEmpty())
        parts << match.tournament;
    if (match.round && !match.round->isEmpty())
        parts << *match.round;
    return parts.join(QStringLiteral(" · "));
}

RowView rowView(MatchState state, bool compactDensity) {
    switch (state) {
    case MatchState::Live:
        return RowView::Full;
    case MatchState::Finished:
        return RowView::Finished;
    case MatchState::Scheduled:
        break;
    }
    return compactDensity ? RowView::Compact : RowView::Full;
}

QString rowTooltip(RowView view, bool pinned) {
    if (view == RowView::Compact)
        return translate("ListRules", "Click to show in tray. Right-click for more.");
    if (view == RowView::Full && pinned)
        return translate("ListRules", "Click to unpin from tray. Right-click to follow.");
    return translate("ListRules", "Click to show in tray. Right-click to follow.");
}

namespace {

QString joinPresent(std::initializer_list<std::optional<QString>> parts) {
    QStringList present;
    for (const auto& part : parts)
        if (part && !part->isEmpty())
            present << *part;
    return present.join(QStringLiteral(" · "));
}

} // namespace

QString contextLine(const Match& match, bool showsTournament) {
    if (showsTournament)
        return joinPresent({tourText(match.tour).toUpper(), match.tournament, match.round});
    return joinPresent({match.round, match.court});
}

QString liveText(const Match& match) {
    if (match.sides.isEmpty() || match.sides.first().sets.isEmpty())
        return translate("ListRules", "LIVE");
    const auto set = match.sides.first().sets.size();
    return isInTiebreak(match) ? translate("ListRules", "LIVE · Set %1 TB", "TB: tiebreak").arg(set)
                               : translate("ListRules", "LIVE · Set %1").arg(set);
}

QString statusText(const Match& match, const DateContext& context) {
    switch (match.state) {
    case MatchState::Live:
        return liveText(match);
    case MatchState::Finished:
        return match.detail;
    case MatchState::Scheduled:
        break;
    }
    return startText(match, context).value_or(match.detail);
}

std::optional<QString> bigPointText(const Match& match) {
    const auto big = bigPoint(match);
    if (!big || big->side < 0 || big->side >= match.sides.size())
        return std::nullopt;
    QString kind;
    switch (big->kind) {
    case BigPoint::Kind::MatchPoint:
        kind = translate("ListRules", "Match point %1", "%1: the player");
        break;
    case BigPoint::Kind::SetPoint:
        kind = translate("ListRules", "Set point %1", "%1: the player");
        break;
    case BigPoint::Kind::BreakPoint:
        kind = translate("ListRules", "Break point %1", "%1: the player");
        break;
    }
    return kind.arg(match.sides[big->side].shortName);
}

QString sectionCount(const TournamentGroup& group, const DateContext& context) {
    if (const int live = group.liveCount(); live > 0)
        return translate("ListRules", "%n live", nullptr, live);
    if (const int today = group.todayCount(context); today > 0)
        return translate("ListRules", "%n today", nullptr, today);
    return translate("ListRules", "%n match(es)", nullptr, int(group.matches.size()));
}

std::optional<LocationLine> locationLine(const TournamentGroup& group) {
    if (group.matches.isEmpty())
        return std::nullopt;
    const Match& first = group.matches.first();
    LocationLine line{first.surface ? first.surface->label() : QString(),
                      first.venue.value_or(QString())};
    if (line.surface.isEmpty() && line.venue.isEmpty())
        return std::nullopt;
    return line;
}

QString surfaceColor(CourtSurface::Kind kind) {
    switch (kind) {
    case CourtSurface::Kind::Hard:
        return QStringLiteral("#4080d9");
    case CourtSurface::Kind::Clay:
        return QStringLiteral("#cc6b3d");
    case CourtSurface::Kind::Grass:
        return QStringLiteral("#4d9e4d");
    }
    return QString();
}

} // namespace rl::ListRules
