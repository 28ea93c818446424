#pragma once

#include "model/datecontext.h"
#include "model/match.h"
#include "model/matchtexts.h"

#include <QSet>

#include <optional>

// The popover list's rules, free of any view: what each tab lists, in which sections, which are
// collapsed, and the texts around them.
namespace rl::ListRules {

enum class ListTab { Live, Upcoming, Past };
QString tabText(ListTab tab); // "Live", "Upcoming", "Past"

// What the list filters by at one moment.
struct Filtering {
    bool showDoubles = false;
    ListFilter filter = ListFilter::All;
    QString search; // as typed
    QSet<QString> followed;
    QString pinnedID;
    std::optional<QString> headlineID; // shown by the featured card, never in a tab
};

// A filter other than All, or a search with more than spaces and tabs.
bool isFiltering(ListFilter filter, const QString& search);
// In input order: doubles only when shown, never the headline, the filter, the search.
QList<Match> visible(const QList<Match>& matches, const Filtering& filtering);
// The pinned and followed players' next matches among the visible upcoming ones, at most three.
QList<Match> nextUp(const QList<Match>& visibleUpcoming, const Filtering& filtering);

struct Section {
    TournamentGroup group;
    bool collapsed = false;
    bool operator==(const Section&) const = default;
};
// Live: by tournament in the store's order; collapsed as the user left them.
QList<Section> liveSections(const QList<Match>& visibleLive, const QSet<QString>& collapsed);
// Past: latest tournaments first; collapsed unless filtering or holding a pinned or followed
// player's match, flipped for the ids in `expanded`.
QList<Section> pastSections(const QList<Match>& visibleFinished, const Filtering& filtering,
                            const QSet<QString>& expanded);
// A section's id added or removed.
QSet<QString> toggled(QSet<QString> ids, const QString& id);

// "Today", "Tomorrow", "Yesterday", "Earlier", a weekday, or "Next " and a weekday.
QString dayTitle(const QDateTime& day, const DateContext& context);
struct DaySection {
    QDateTime day;
    QString title;
    QString date;  // "Mar 5"
    QString count; // "1 match", "3 matches"
    QList<Match> matches;
    bool operator==(const DaySection&) const = default;
};
QList<DaySection> daySections(const QList<Match>& visibleUpcoming, const DateContext& context);

struct EmptyState {
    QString title;
    QString detail;       // none while the first list is on its way
    bool refresh = false; // offer to try again
    bool operator==(const EmptyState&) const = default;
};
// `failure`: why the last fetch failed, if it did; before the first list it is what the tab says.
EmptyState emptyState(ListTab tab, bool filtering, bool followsSomebody, bool loaded,
                      const QString& failure = QString());

// Each time the list shows: an empty Live tab gives way to Upcoming.
ListTab tabOnShow(ListTab tab, bool anyVisibleLive);
// A click on a row pins its match, or unpins it when it is the pinned one.
QString pinAfterClick(const QString& pinnedID, const QString& matchID);

struct MenuItem {
    enum class Action { Separator, Follow, Pin, LivePoints, Mute, Calendar };
    Action action = Action::Separator;
    QString text;
    QString icon;   // "star", "star.slash", "calendar", or none
    QString player; // Follow: the name
    bool operator==(const MenuItem&) const = default;
};
// What a match's right-click menu offers, in order: follow or unfollow each player, pin,
// live points (with a key, not finished), mute (not finished), add to calendar (scheduled,
// dated).
struct MenuContext {
    QSet<QString> followed;
    QString pinnedID;
    QSet<QString> livePointsOff;
    QSet<QString> muted;
    bool hasLiveAPIKey = false;
    bool operator==(const MenuContext&) const = default;
};
QList<MenuItem> matchMenu(const Match& match, const MenuContext& context);

// The live-points switch of the headline match's card: present only with a key, for a match
// not finished that is the headline; on unless switched off for it.
struct LivePointsControl {
    bool isOn = true;
    bool operator==(const LivePointsControl&) const = default;
};
std::optional<LivePointsControl> livePointsControl(const Match& match,
                                                   const std::optional<QString>& headlineID,
                                                   const MenuContext& context);

// A finished match's line: the winner's index and the sets from the winner's side, a set's
// tiebreak count after it ("6-4 7-6(5)"); none without exactly two sides and a winner.
struct FinishedScore {
    int winner = 0;
    QString text;
    bool cancelled = false; // nobody won: "A v B cancelled"
    bool operator==(const FinishedScore&) const = default;
};
std::optional<FinishedScore> finishedScore(const Match& match);

// Time to a start, in whole minutes: "soon", "45m", "2h 5m", "3d 4h".
QString remaining(const QDateTime& from, const QDateTime& to);

// A compact row's trailing text: tournament (on the Upcoming tab) and round, joined by " · ".
QString trailing(const Match& match, bool showsTournament);

// Which view draws a match: live rows always full, finished rows on one line, scheduled ones
// full or on one line by density.
enum class RowView { Full, Compact, Finished };
RowView rowView(MatchState state, bool compactDensity);
// What hovering a row says it does.
QString rowTooltip(RowView view, bool pinned);

// A full row's header: tour, tournament and round when the row stands outside a tournament
// section, else round and court; absent parts left out, joined by " · ".
QString contextLine(const Match& match, bool showsTournament);
// "LIVE · Set 3 TB" while side 0 has sets (the last one in play), else "LIVE".
QString liveText(const Match& match);
// A row's status: the live text, the finish detail, or when it starts (the detail without a date).
QString statusText(const Match& match, const DateContext& context);
// "Break point Sinner": the kind and the short name of the side it belongs to; none without a
// big point on a side of the match.
std::optional<QString> bigPointText(const Match& match);

// A tournament header's count: "2 live", else "3 today", else "1 match" / "5 matches".
QString sectionCount(const TournamentGroup& group, const DateContext& context);
// The surface and venue of the section's first match, under its title; none when neither is known.
struct LocationLine {
    QString surface; // "Hard", "Clay (indoor)"; empty when unknown
    QString venue;
    bool operator==(const LocationLine&) const = default;
};
std::optional<LocationLine> locationLine(const TournamentGroup& group);
// A surface's colour, shared by section stripes, the card's band and the row's dot: "#4080d9".
QString surfaceColor(CourtSurface::Kind kind);

} // namespace rl::ListRules
