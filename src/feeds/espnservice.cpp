#include "feeds/espnservice.h"

#include "model/surfacetable.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <cmath>

namespace rl {

namespace {

// A draw's sex is in its slug; mixed draws and missing slugs keep the feed's tour. Combined
// events list the same competitions in both feeds, so the slug, not the feed, decides.
std::optional<Tour> tourOfDraw(const std::optional<QString>& slug) {
    if (!slug)
        return std::nullopt;
    if (slug->startsWith(u"mens-"))
        return Tour::Atp;
    if (slug->startsWith(u"womens-"))
        return Tour::Wta;
    return std::nullopt;
}

QString shortNameOf(const EspnAthlete& athlete) {
    const QString text = athlete.shortName.value_or(athlete.displayName.value_or(QString()));
    const QStringList pieces = text.split(u' ', Qt::SkipEmptyParts);
    if (pieces.size() >= 2 && pieces.first().endsWith(u'.'))
        return pieces.mid(1).join(u' ');
    return text;
}

std::int64_t gamesOf(const std::optional<double>& value) {
    const double games = value.value_or(0.0);
    if (!std::isfinite(games) || games < -9.2e18 || games > 9.2e18)
        return 0;
    return std::int64_t(std::trunc(games));
}

QString competitionID(const QString& matchID) {
    return matchID.mid(matchID.indexOf(u'-') + 1);
}

} // namespace

EspnService::EventContext EspnService::EventContext::make(const EspnEvent& event, Tour tour) {
    EventContext context;
    context.tour = tour;
    context.tournament = event.name.value_or(QString());
    if (event.venue)
        context.venue = SurfaceTable::venueNames().value(event.venue->toLower(), *event.venue);
    context.surface = SurfaceTable::surface(context.tournament, event.venue);
    return context;
}

EspnService::EspnService(Clock clock, std::chrono::milliseconds timeout)
    : m_clock(std::move(clock)), m_http(timeout) {}

QString EspnService::scoreboardPath(Tour tour, const QDateTime& now) {
    const auto day = [](const QDateTime& instant) {
        return instant.toUTC().date().toString(QStringLiteral("yyyyMMdd"));
    };
    return u'/' + tourText(tour) + QStringLiteral("/scoreboard?dates=") +
           day(now.addSecs(-604800)) + u'-' + day(now.addSecs(604800));
}

std::optional<QDateTime> EspnService::parseDate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2})(?:(Z)|([+-])(\\d{2})(\\d{2})?)$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                     match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    int offset = 0;
    if (match.captured(6).isEmpty()) {
        const int hours = match.captured(8).toInt();
        const int minutes = match.captured(9).isEmpty() ? 0 : match.captured(9).toInt();
        if (hours > 18 || minutes > 59)
            return std::nullopt;
        offset = (hours * 3600 + minutes * 60) * (match.captured(7) == u"-" ? -1 : 1);
    }
    return QDateTime(date, time, QTimeZone::utc()).addSecs(-offset);
}

Side EspnService::makeSide(const EspnCompetitor& competitor) {
    QList<EspnAthlete> athletes;
    if (competitor.athlete)
        athletes = {*competitor.athlete};
    else if (competitor.roster && competitor.roster->athletes)
        athletes = *competitor.roster->athletes;

    Side side;
    if (competitor.athlete && competitor.athlete->displayName)
        side.name = *competitor.athlete->displayName;
    else if (competitor.roster && competitor.roster->displayName)
        side.name = *competitor.roster->displayName;
    else
        side.name = QStringLiteral("TBD");

    QStringList shortNames;
    for (const EspnAthlete& athlete : athletes) {
        shortNames << shortNameOf(athlete);
        if (athlete.displayName)
            side.players << *athlete.displayName;
        if (athlete.flagHref) {
            const QStringList parts = athlete.flagHref->split(u'/', Qt::SkipEmptyParts);
            if (!parts.isEmpty() && parts.last().endsWith(QStringLiteral(".png")))
                side.countries << parts.last().chopped(4);
        }
    }
    side.shortName = shortNames.join(u'/');
    if (side.shortName.isEmpty())
        side.shortName = side.name;

    side.rank = competitor.rank;
    if (competitor.linescores) {
        for (const EspnLinescore& line : *competitor.linescores)
            side.sets << SetScore{gamesOf(line.value), line.tiebreak, line.winner.value_or(false)};
    }
    side.isWinner = competitor.winner.value_or(false);
    side.isServing = competitor.possession.value_or(false);
    return side;
}

Match EspnService::makeMatch(const EspnCompetition& competition, const EventContext& context,
                             bool isDoubles) {
    Match match;
    if (competition.state == u"in")
        match.state = MatchState::Live;
    else if (competition.state == u"post")
        match.state = MatchState::Finished;

    QList<EspnCompetitor> competitors = competition.competitors.value_or(QList<EspnCompetitor>());
    std::ranges::stable_sort(competitors, {},
                             [](const EspnCompetitor& c) { return c.order.value_or(0); });
    for (const EspnCompetitor& competitor : competitors)
        match.sides << makeSide(competitor);

    match.id = tourText(context.tour) + u'-' + competition.id;
    match.tour = context.tour;
    match.tournament = context.tournament;
    match.venue = context.venue;
    match.surface = context.surface;
    match.isDoubles = isDoubles;
    match.round = competition.round;
    match.court = competition.court;
    match.detail = competition.shortDetail.value_or(QString());
    if (competition.date)
        match.startDate = parseDate(*competition.date);
    return match;
}

QList<Match> EspnService::matches(const EspnScoreboard& scoreboard, Tour tour) {
    QList<Match> result;
    if (!scoreboard.events)
        return result;
    for (const EspnEvent& event : *scoreboard.events) {
        const EventContext context = EventContext::make(event, tour);
        if (!event.groupings)
            continue;
        for (const EspnGrouping& grouping : *event.groupings) {
            if (!grouping.competitions)
                continue;
            const bool isDoubles = grouping.slug && grouping.slug->contains(u"doubles");
            EventContext drawContext = context;
            drawContext.tour = tourOfDraw(grouping.slug).value_or(tour);
            for (const EspnCompetition& competition : *grouping.competitions)
                result << makeMatch(competition, drawContext, isDoubles);
        }
    }
    return result;
}

QList<Match> EspnService::withoutRepeats(QList<Match> matches) {
    QSet<QString> seen;
    seen.reserve(matches.size());
    matches.removeIf([&](const Match& m) {
        const QString id = competitionID(m.id);
        if (seen.contains(id))
            return true;
        seen.insert(id);
        return false;
    });
    return matches;
}

QCoro::Task<Result<QList<Match>>> EspnService::fetch(Tour tour, Endpoint endpoint,
                                                     Cancellation* cancellation) {
    const QString path = scoreboardPath(tour, m_clock());
    const auto response =
        co_await m_http.send(endpoint.request(path), QByteArrayLiteral("GET"), {}, cancellation);
    if (!response)
        co_return response.error();
    const HttpResponse& answer = response.value();
    if (answer.status != 0 && (answer.status < 200 || answer.status > 299))
        co_return answer.status == 401 ? FeedError::relayUnauthorized()
                                       : FeedError::relayHttp(answer.status);
    const auto document = EspnScoreboard::decode(answer.body);
    if (!document)
        co_return document.error();
    co_return matches(document.value(), tour);
}

QCoro::Task<Result<QList<Match>>> EspnService::fetchAll(Endpoint endpoint) {
    Cancellation cancelWta;
    auto atpTask = fetch(Tour::Atp, endpoint);
    auto wtaTask = fetch(Tour::Wta, endpoint, &cancelWta);
    auto atp = co_await std::move(atpTask);
    if (!atp) {
        cancelWta.cancel();
        co_await std::move(wtaTask);
        co_return atp.error();
    }
    auto wta = co_await std::move(wtaTask);
    if (!wta)
        co_return wta.error();
    QList<Match> all = std::move(atp).value();
    all.append(std::move(wta).value());
    co_return withoutRepeats(std::move(all));
}

} // namespace rl
