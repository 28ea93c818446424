#include "list/listcontroller.h"

#include "platform/translations.h"

#include "list/matchactions.h"
#include "model/preferencekeys.h"
#include "model/scoring.h"
#include "model/storedset.h"
#include "model/tournamenttier.h"
#include "platform/preferences.h"
#include "store/dayclock.h"
#include "store/scorestore.h"

#include <utility>

namespace rl {

namespace {

using ListRules::ListTab;

// The court's colour for a section's stripe; none without a surface.
QString stripe(const TournamentGroup& group) {
    if (group.matches.isEmpty() || !group.matches.first().surface)
        return QString();
    return ListRules::surfaceColor(group.matches.first().surface->kind);
}

// The tier badge ("Grand Slam", "1000"…) from the section's first match's venue.
QString sectionBadge(const TournamentGroup& group) {
    const std::optional<QString> venue =
        group.matches.isEmpty() ? std::nullopt : group.matches.first().venue;
    return TournamentTier::badge(group.tour, group.name, venue).value_or(QString());
}

} // namespace

ListController::ListController(ScoreStore& store, Preferences& preferences, MatchActions& actions,
                               DayClock* day, QObject* parent)
    : QObject(parent), m_store(store), m_preferences(preferences),
      m_day(day ? day : DayClock::shared()), m_actions(actions) {
    connect(&store, &ScoreStore::matchesChanged, this, &ListController::recompute);
    // Only the footer and the first list's arrival (empty states) depend on the time of the last
    // update; a publication already recomputes the rows.
    connect(&store, &ScoreStore::lastUpdatedChanged, this, [this] {
        if (m_loaded != m_store.lastUpdated().has_value())
            recompute();
        else
            Q_EMIT changed();
    });
    connect(&store, &ScoreStore::liveUsageChanged, this, &ListController::changed);
    // Before the first list, a failure is what the empty list says.
    connect(&store, &ScoreStore::errorMessageChanged, this, [this] {
        if (!m_loaded)
            recompute();
        else
            Q_EMIT changed();
    });
    connect(&store, &ScoreStore::livePointsErrorChanged, this, &ListController::changed);
    connect(&preferences, &Preferences::changed, this, &ListController::recompute);
    // "Today", "Tomorrow" and the day sections turn at local midnight, also without a poll.
    if (m_day)
        connect(m_day, &DayClock::calendarChanged, this, &ListController::recompute);
    recompute();
}

ListRules::Filtering ListController::filtering() const {
    ListRules::Filtering f;
    f.showDoubles = m_preferences.boolean(Keys::showDoubles);
    f.filter = listFilterFromText(m_preferences.string(Keys::listFilter)).value_or(ListFilter::All);
    f.search = m_search;
    f.followed = StoredSet::read(m_preferences, Keys::followedPlayers);
    f.pinnedID = m_preferences.string(Keys::pinnedMatchID);
    if (const auto headline = m_store.headline(f.pinnedID, f.followed))
        f.headlineID = headline->id;
    return f;
}

ListRules::MenuContext ListController::menuContext() const {
    return {StoredSet::read(m_preferences, Keys::followedPlayers),
            m_preferences.string(Keys::pinnedMatchID),
            StoredSet::read(m_preferences, Keys::livePointsOffMatchIDs),
            StoredSet::read(m_preferences, Keys::mutedMatchIDs), m_store.hasLiveAPIKey()};
}

QVariantMap ListController::rowData(const Match& match, const RowContext& row,
                                    const DateContext& context) {
    using ListRules::RowView;
    const QSet<QString>& followed = row.followed;
    QVariantList sides;
    const auto finished = ListRules::finishedScore(match);
    const auto serving = servingIndex(match);
    const auto big = bigPoint(match);
    const bool live = match.state == MatchState::Live;
    bool hasRank = false;
    bool serveInfo = false;
    for (const Side& side : match.sides) {
        hasRank = hasRank || side.rank.has_value();
        serveInfo = serveInfo || side.isServing;
    }
    serveInfo = live && (serveInfo || (match.gamePoints && match.gamePoints->serverIndex));
    for (qsizetype i = 0; i < match.sides.size(); ++i) {
        const Side& side = match.sides[i];
        QVariantList sets;
        for (qsizetype j = 0; j < side.sets.size(); ++j) {
            const SetScore& set = side.sets[j];
            sets << QVariantMap{{QStringLiteral("games"), qint64(set.games)},
                                {QStringLiteral("tiebreak"),
                                 set.tiebreak ? QVariant(qint64(*set.tiebreak)) : QVariant()},
                                {QStringLiteral("won"), set.won},
                                {QStringLiteral("current"), live && j == side.sets.size() - 1}};
        }
        sides << QVariantMap{
            {QStringLiteral("name"), side.name},
            {QStringLiteral("shortName"), side.shortName},
            {QStringLiteral("flags"), flags(side)},
            {QStringLiteral("rank"), side.rank ? QVariant(qint64(*side.rank)) : QVariant()},
            {QStringLiteral("winner"), side.isWinner},
            {QStringLiteral("serving"), serving == i},
            {QStringLiteral("followed"), involves(side, followed)},
            {QStringLiteral("sets"), sets},
            {QStringLiteral("points"), match.gamePoints && i < match.gamePoints->points.size()
                                           ? QVariant(match.gamePoints->points[i])
                                           : QVariant()},
            {QStringLiteral("bigPoint"), big && big->side == i}};
    }
    const RowView view = ListRules::rowView(match.state, row.compactDensity);
    const bool pinned = match.id == row.pinnedID;
    const QString tbd = translate("ListController", "TBD", "a start time to be decided");
    QString startColumn;
    if (row.showsDay)
        startColumn = startText(match, context).value_or(tbd);
    else
        startColumn = match.startDate ? shortTime(*match.startDate, context) : tbd;
    QVariantMap data{
        {QStringLiteral("id"), match.id},
        {QStringLiteral("state"), stateText(match.state)},
        {QStringLiteral("view"), view == RowView::Full      ? QStringLiteral("full")
                                 : view == RowView::Compact ? QStringLiteral("compact")
                                                            : QStringLiteral("finished")},
        {QStringLiteral("compact"), row.compactDensity},
        {QStringLiteral("showsTournament"), row.showsTournament},
        {QStringLiteral("tournament"), match.tournament},
        {QStringLiteral("round"), match.round.value_or(QString())},
        {QStringLiteral("context"), ListRules::contextLine(match, row.showsTournament)},
        {QStringLiteral("status"), ListRules::statusText(match, context)},
        {QStringLiteral("bigPoint"), ListRules::bigPointText(match).value_or(QString())},
        {QStringLiteral("startColumn"), startColumn},
        {QStringLiteral("day"), startDay(match, context).value_or(tbd)},
        {QStringLiteral("time"),
         match.startDate ? shortTime(*match.startDate, context) : QString()},
        {QStringLiteral("score"), compactScore(match)},
        {QStringLiteral("stale"), match.gamePoints && match.gamePoints->stale},
        {QStringLiteral("pinned"), pinned},
        {QStringLiteral("highlighted"), pinned || involves(match, followed)},
        {QStringLiteral("tooltip"), ListRules::rowTooltip(view, pinned)},
        {QStringLiteral("accessible"), accessibilitySummary(match, context)},
        {QStringLiteral("finished"),
         finished ? QVariant(QVariantMap{{QStringLiteral("winner"), finished->winner},
                                         {QStringLiteral("text"), finished->text},
                                         {QStringLiteral("cancelled"), finished->cancelled}})
                  : QVariant()},
        {QStringLiteral("trailing"), ListRules::trailing(match, row.showsTournament)},
        {QStringLiteral("startDate"), match.startDate ? QVariant(*match.startDate) : QVariant()},
        {QStringLiteral("tour"), tourText(match.tour).toUpper()},
        {QStringLiteral("surfaceColor"),
         match.surface ? ListRules::surfaceColor(match.surface->kind) : QString()},
        {QStringLiteral("surfaceLabel"), match.surface ? match.surface->label() : QString()},
        {QStringLiteral("serveInfo"), serveInfo},
        {QStringLiteral("hasRank"), hasRank},
        {QStringLiteral("sides"), sides}};
    if (const auto control = ListRules::livePointsControl(match, row.headlineID, row.menu))
        data.insert(QStringLiteral("livePoints"), control->isOn);
    return data;
}

QVariantMap ListController::cachedRow(const Match& match, const RowContext& row,
                                      const DateContext& context) {
    auto it = m_rowCache.find(match.id);
    if (it != m_rowCache.end() && it->match == match)
        return it->data;
    QVariantMap data = rowData(match, row, context);
    m_rowCache.insert(match.id, CachedRow{match, data});
    return data;
}

DateContext ListController::dateContext() const {
    return m_day ? m_day->context() : DateContext::system();
}

void ListController::recompute() {
    const DateContext context = dateContext();
    const ListRules::Filtering f = filtering();
    const bool filtering = ListRules::isFiltering(f.filter, f.search);
    const auto liveVisible = ListRules::visible(m_store.live(), f);
    const auto upcomingVisible = ListRules::visible(m_store.upcoming(), f);

    m_tabLabels = {liveVisible.isEmpty()
                       ? translate("ListController", "Live", "a tab")
                       : translate("ListController", "Live %n", "a tab", int(liveVisible.size())),
                   upcomingVisible.isEmpty() ? translate("ListController", "Upcoming", "a tab")
                                             : translate("ListController", "Upcoming %n", "a tab",
                                                         int(upcomingVisible.size())),
                   translate("ListController", "Past", "a tab")};
    RowContext row{f.pinnedID,
                   f.followed,
                   f.headlineID,
                   menuContext(),
                   compact(),
                   m_tab == ListTab::Upcoming,
                   m_tab != ListTab::Upcoming};
    // A row's data depends on its match and on this context (and on the day, for "Today"):
    // rows of unchanged matches are reused while neither changes.
    const QString dateKey = context.today().toString(Qt::ISODate) + u' ' +
                            QString::fromUtf8(context.timeZone.id()) + u' ' + context.locale.name();
    if (!(row == m_rowCacheContext) || dateKey != m_rowCacheDate) {
        m_rowCache.clear();
        m_rowCacheContext = row;
        m_rowCacheDate = dateKey;
    }
    m_featured.clear();
    if (f.headlineID)
        if (const Match* headline = find(*f.headlineID))
            m_featured = rowData(*headline, row, context);

    QList<MatchListModel::Row> rows;
    const QHash<QString, QVariantMap> previousSections = std::exchange(m_sections, {});
    m_nextUp.clear();
    const auto addSections = [&](const QList<ListRules::Section>& sections, const QString& kind) {
        for (const ListRules::Section& s : sections) {
            const QString id = s.group.id();
            const auto location = ListRules::locationLine(s.group);
            m_sections.insert(
                id, QVariantMap{
                        {QStringLiteral("id"), id},
                        {QStringLiteral("kind"), kind},
                        {QStringLiteral("title"), s.group.name},
                        {QStringLiteral("tour"), tourText(s.group.tour).toUpper()},
                        {QStringLiteral("live"), s.group.liveCount()},
                        {QStringLiteral("countText"), ListRules::sectionCount(s.group, context)},
                        {QStringLiteral("badge"), sectionBadge(s.group)},
                        {QStringLiteral("surface"), location ? location->surface : QString()},
                        {QStringLiteral("venue"), location ? location->venue : QString()},
                        {QStringLiteral("collapsed"), s.collapsed},
                        {QStringLiteral("stripe"), stripe(s.group)}});
            if (s.collapsed) {
                rows << MatchListModel::Row{
                    QStringLiteral("section:") + id, id, {{QStringLiteral("placeholder"), true}}};
                continue;
            }
            for (const Match& match : s.group.matches)
                rows << MatchListModel::Row{match.id, id, cachedRow(match, row, context)};
        }
    };
    switch (m_tab) {
    case ListTab::Live:
        for (const Match& match : ListRules::nextUp(upcomingVisible, f))
            m_nextUp << rowData(match, row, context);
        addSections(ListRules::liveSections(
                        liveVisible, StoredSet::read(m_preferences, Keys::collapsedTournaments)),
                    QStringLiteral("live"));
        break;
    case ListTab::Past:
        addSections(
            ListRules::pastSections(ListRules::visible(m_store.finished(), f), f, m_expandedPast),
            QStringLiteral("past"));
        break;
    case ListTab::Upcoming:
        for (const ListRules::DaySection& day : ListRules::daySections(upcomingVisible, context)) {
            const QString id = QStringLiteral("day:") + day.day.toString(Qt::ISODate);
            m_sections.insert(id, {{QStringLiteral("id"), id},
                                   {QStringLiteral("kind"), QStringLiteral("day")},
                                   {QStringLiteral("title"), day.title},
                                   {QStringLiteral("date"), day.date},
                                   {QStringLiteral("countText"), day.count},
                                   {QStringLiteral("collapsed"), false}});
            for (const Match& match : day.matches)
                rows << MatchListModel::Row{match.id, id, cachedRow(match, row, context)};
        }
        break;
    }
    m_model.setRows(std::move(rows));
    if (m_sections != previousSections) {
        ++m_sectionsRevision;
        Q_EMIT sectionsChanged();
    }
    m_loaded = m_store.lastUpdated().has_value();
    m_empty = ListRules::emptyState(m_tab, filtering, !f.followed.isEmpty(), m_loaded,
                                    m_store.errorMessage().value_or(QString()));
    Q_EMIT changed();
}

const Match* ListController::find(const QString& matchID) const {
    for (const Match& match : m_store.matches())
        if (match.id == matchID)
            return &match;
    return nullptr;
}

void ListController::setTab(int tab) {
    if (tab == int(m_tab) || tab < 0 || tab > 2)
        return;
    m_tab = ListTab(tab);
    recompute();
}

void ListController::setSearch(const QString& search) {
    if (search == m_search)
        return;
    m_search = search;
    recompute();
}

QString ListController::filter() const {
    return listFilterText(
        listFilterFromText(m_preferences.string(Keys::listFilter)).value_or(ListFilter::All));
}

void ListController::setFilter(const QString& filter) {
    m_preferences.set(Keys::listFilter, filter);
}

void ListController::showing() {
    const auto liveVisible = ListRules::visible(m_store.live(), filtering());
    setTab(int(ListRules::tabOnShow(m_tab, !liveVisible.isEmpty())));
    m_store.refreshUsage();
}

void ListController::toggleSection(const QString& sectionID) {
    if (m_tab == ListTab::Past) {
        m_expandedPast = ListRules::toggled(m_expandedPast, sectionID);
        recompute();
    } else {
        StoredSet::toggle(m_preferences, Keys::collapsedTournaments, sectionID);
    }
}

QVariantMap ListController::sectionInfo(const QString& section) const {
    return m_sections.value(section);
}

void ListController::click(const QString& matchID) {
    m_actions.togglePinned(matchID);
}

QVariantList ListController::menu(const QString& matchID) const {
    const Match* match = find(matchID);
    if (!match)
        return {};
    QVariantList items;
    for (const ListRules::MenuItem& item : ListRules::matchMenu(*match, menuContext())) {
        static const char* actions[] = {"separator",  "follow", "pin",
                                        "livePoints", "mute",   "calendar"};
        items << QVariantMap{
            {QStringLiteral("text"), item.text},
            {QStringLiteral("icon"), item.icon},
            {QStringLiteral("action"), QString::fromLatin1(actions[int(item.action)])},
            {QStringLiteral("player"), item.player}};
    }
    return items;
}

void ListController::trigger(const QString& matchID, const QString& action, const QString& player) {
    if (action == u"follow")
        m_actions.toggleFollowed(player);
    else if (action == u"pin")
        m_actions.togglePinned(matchID);
    else if (action == u"livePoints")
        m_actions.toggleLivePoints(matchID);
    else if (action == u"mute")
        m_actions.toggleMuted(matchID);
    else if (action == u"calendar")
        m_actions.addToCalendar(matchID);
}

QString ListController::footerStatus() const {
    if (!m_store.lastUpdated())
        return QString();
    return translate("ListController", "Updated %1 · %2", "a time, then where scores come from")
        .arg(shortTime(*m_store.lastUpdated(), dateContext()), m_store.sourceLabel());
}

QString ListController::usageText() const {
    const auto& usage = m_store.liveUsage();
    if (!usage)
        return QString();
    return translate("ListController", "%1 of %n live-point call(s) left", nullptr,
                     int(usage->perDay))
        .arg(usage->remainingToday);
}

bool ListController::usageLow() const {
    return m_store.liveUsage() && m_store.liveUsage()->remainingToday <= 20;
}

QString ListController::usageTooltip() const {
    return m_store.livePointsError().value_or(
        translate("ListController", "Live Tennis API calls remaining today"));
}

bool ListController::usageWarning() const {
    return m_store.livePointsError().has_value();
}

double ListController::maxListHeight() const {
    return m_preferences.contains(Keys::listMaxHeight) ? m_preferences.real(Keys::listMaxHeight)
                                                       : 440.0;
}

bool ListController::compact() const {
    return m_preferences.string(Keys::listDensity) == u"compact";
}

QString ListController::remaining(const QDateTime& from, const QDateTime& to) const {
    return ListRules::remaining(from, to);
}

bool ListController::followsNobody() const {
    return StoredSet::read(m_preferences, Keys::followedPlayers).isEmpty();
}

} // namespace rl
