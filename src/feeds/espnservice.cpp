#include "feeds/espnservice.h"

#include "feeds/livetennisservice.h"

#include "model/surfacetable.h"

#include <QSet>
#include <QTimeZone>
#include <QVarLengthArray>

#include <cmath>
#include <string>
#include <unordered_map>

namespace rl {

namespace {

QString qt(Utf8 text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Short texts that recur across a scoreboard (countries, rounds, courts, status lines) are
// converted once and shared: a refresh maps thousands of matches.
QString shared(Utf8 text) {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
    };
    thread_local std::unordered_map<std::string, QString, Hash, std::equal_to<>> cache;
    if (text.size() > 32)
        return qt(text);
    if (const auto hit = cache.find(text); hit != cache.end())
        return hit->second;
    if (cache.size() >= 4096)
        cache.clear();
    return cache.emplace(std::string(text), qt(text)).first->second;
}

// A draw's sex is in its slug; mixed draws and missing slugs keep the feed's tour. Combined
// events list the same competitions in both feeds, so the slug, not the feed, decides.
std::optional<Tour> tourOfDraw(const std::optional<Utf8>& slug) {
    if (!slug)
        return std::nullopt;
    if (slug->starts_with("mens-"))
        return Tour::Atp;
    if (slug->starts_with("womens-"))
        return Tour::Wta;
    return std::nullopt;
}

// "C. Example" -> "Example": an initial before the surname is dropped, spaces normalised.
QString shortNameOf(const EspnAthlete& athlete) {
    const Utf8 text = athlete.shortName.value_or(athlete.displayName.value_or(Utf8()));
    const size_t begin = text.find_first_not_of(' ');
    const size_t end = begin == Utf8::npos ? Utf8::npos : text.find(' ', begin);
    if (end == Utf8::npos || text[end - 1] != '.' || text.find_first_not_of(' ', end) == Utf8::npos)
        return qt(text);
    QString rest;
    size_t at = end;
    while ((at = text.find_first_not_of(' ', at)) != Utf8::npos) {
        const size_t stop = std::min(text.find(' ', at), text.size());
        if (!rest.isEmpty())
            rest += u' ';
        rest += qt(text.substr(at, stop - at));
        at = stop;
    }
    return rest;
}

// ".../countries/500/esp.png" -> "esp"; any other last component gives nothing.
std::optional<QString> countryOf(Utf8 href) {
    while (href.ends_with('/'))
        href.remove_suffix(1);
    const Utf8 last = href.substr(href.rfind('/') + 1);
    if (!last.ends_with(".png"))
        return std::nullopt;
    return shared(last.substr(0, last.size() - 4));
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
    context.tournament = qt(event.name.value_or(Utf8()));
    if (event.venue) {
        const QString venue = qt(*event.venue);
        context.venue = SurfaceTable::venueNames().value(venue.toLower(), venue);
        context.surface = SurfaceTable::surface(context.tournament, venue);
    } else {
        context.surface = SurfaceTable::surface(context.tournament, std::nullopt);
    }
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

std::optional<QDateTime> EspnService::parseDate(std::string_view text) {
    // yyyy-MM-ddTHH:mm then Z, ±hh or ±hhmm; read by hand, this runs for every match.
    const qsizetype n = qsizetype(text.size());
    if (n != 17 && n != 19 && n != 21)
        return std::nullopt;
    const auto digits = [&](qsizetype at, qsizetype count) -> int {
        int value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char c = text[size_t(i)];
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
        return std::nullopt;
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const int hour = digits(11, 2), minute = digits(14, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0)
        return std::nullopt;
    int offset = 0;
    const char zone = text[16];
    if (zone == 'Z') {
        if (n != 17)
            return std::nullopt;
    } else if (zone == '+' || zone == '-') {
        const int hours = n >= 19 ? digits(17, 2) : -1;
        const int minutes = n == 21 ? digits(19, 2) : 0;
        if (n == 17 || hours < 0 || hours > 18 || minutes < 0 || minutes > 59)
            return std::nullopt;
        offset = (hours * 3600 + minutes * 60) * (zone == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc()).addSecs(-offset);
}

std::optional<QDateTime> EspnService::parseDate(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return parseDate(std::string_view(utf8.constData(), size_t(utf8.size())));
}

Side EspnService::makeSide(const EspnCompetitor& competitor) {
    QVarLengthArray<const EspnAthlete*, 2> athletes;
    if (competitor.athlete)
        athletes.append(&*competitor.athlete);
    else if (competitor.roster && competitor.roster->athletes)
        for (const EspnAthlete& athlete : *competitor.roster->athletes)
            athletes.append(&athlete);

    Side side;
    side.players.reserve(athletes.size());
    QString shortName;
    for (const EspnAthlete* athlete : athletes) {
        if (!shortName.isEmpty() || athlete != athletes.front())
            shortName += u'/';
        shortName += shortNameOf(*athlete);
        if (athlete->displayName)
            side.players << qt(*athlete->displayName);
        if (athlete->flagHref) {
            if (auto country = countryOf(*athlete->flagHref))
                side.countries << *country;
        }
    }

    if (competitor.athlete && competitor.athlete->displayName)
        side.name = side.players.front(); // the same text, shared
    else if (competitor.roster && competitor.roster->displayName)
        side.name = qt(*competitor.roster->displayName);
    else
        side.name = QStringLiteral("TBD");
    side.shortName = shortName.isEmpty() ? side.name : shortName;

    side.rank = competitor.rank;
    if (competitor.linescores) {
        side.sets.reserve(competitor.linescores->size());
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
    if (competition.state == "in")
        match.state = MatchState::Live;
    else if (competition.state == "post")
        match.state = MatchState::Finished;

    if (competition.competitors) {
        QVarLengthArray<const EspnCompetitor*, 2> order;
        for (const EspnCompetitor& competitor : *competition.competitors)
            order.append(&competitor);
        std::ranges::stable_sort(order, {},
                                 [](const EspnCompetitor* c) { return c->order.value_or(0); });
        match.sides.reserve(order.size());
        for (const EspnCompetitor* competitor : order)
            match.sides << makeSide(*competitor);
    }

    if (match.state == MatchState::Finished) {
        const std::string_view name = competition.statusName.value_or(std::string_view());
        if (name == "STATUS_RETIRED") {
            match.ending = Ending::Retired;
        } else if (name == "STATUS_WALKOVER") {
            match.ending = Ending::Walkover;
        } else if (name.find("CANCEL") != std::string_view::npos) {
            // Called off: ESPN marks no winner, and side 0 must not read as one.
            match.ending = Ending::Cancelled;
            for (Side& side : match.sides)
                side.isWinner = false;
        } else if (competition.completed == false) {
            // Postponed or suspended: not over.
            const bool started = std::ranges::any_of(
                match.sides, [](const Side& side) { return !side.sets.isEmpty(); });
            match.state = started ? MatchState::Live : MatchState::Scheduled;
        }
    }

    match.id = tourText(context.tour) + u'-' + qt(competition.id);
    match.tour = context.tour;
    match.tournament = context.tournament;
    match.venue = context.venue;
    match.surface = context.surface;
    match.isDoubles = isDoubles;
    if (competition.round)
        match.round = shared(*competition.round);
    if (competition.court)
        match.court = shared(*competition.court);
    if (competition.shortDetail)
        match.detail = shared(*competition.shortDetail);
    if (competition.date)
        match.startDate = parseDate(*competition.date);
    return match;
}

QList<Match> EspnService::matches(const EspnScoreboard& scoreboard, Tour tour) {
    QList<Match> result;
    if (!scoreboard.events)
        return result;
    qsizetype count = 0;
    for (const EspnEvent& event : *scoreboard.events)
        for (const EspnGrouping& grouping : event.groupings.value_or(QList<EspnGrouping>()))
            count += grouping.competitions ? grouping.competitions->size() : 0;
    result.reserve(count);

    for (const EspnEvent& event : *scoreboard.events) {
        if (!event.groupings)
            continue;
        const EventContext context = EventContext::make(event, tour);
        for (const EspnGrouping& grouping : *event.groupings) {
            if (!grouping.competitions)
                continue;
            const bool isDoubles = grouping.slug && grouping.slug->find("doubles") != Utf8::npos;
            EventContext drawContext = context;
            drawContext.tour = tourOfDraw(grouping.slug).value_or(tour);
            for (const EspnCompetition& competition : *grouping.competitions)
                result.append(makeMatch(competition, drawContext, isDoubles));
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

QStringList EspnService::monthPaths(Tour tour, const QDateTime& now) {
    const QDate first = now.addSecs(-604800).toUTC().date();
    const QDate last = now.addSecs(604800).toUTC().date();
    QStringList paths;
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1))
        paths << u'/' + tourText(tour) + QStringLiteral("/scoreboard?dates=") +
                     month.toString(QStringLiteral("yyyyMM"));
    return paths;
}

bool EspnService::inWindow(const Match& match, const QDateTime& now) {
    if (!match.startDate)
        return true;
    const QDate day = match.startDate->toUTC().date();
    return day >= now.addSecs(-604800).toUTC().date() && day <= now.addSecs(604800).toUTC().date();
}

QCoro::Task<Result<QList<Match>>> EspnService::fetchPath(Tour tour, const Endpoint& endpoint,
                                                         QString path, Cancellation* cancellation) {
    const auto response =
        co_await m_http.send(endpoint.request(path), QByteArrayLiteral("GET"), {}, cancellation);
    if (!response)
        co_return response.error();
    const HttpResponse& answer = response.value();
    if (answer.status == 429) {
        FeedError error = FeedError::relayHttp(429);
        error.retryAfter = LiveTennisService::retryAfter(answer.header("Retry-After"));
        co_return error;
    }
    if (answer.status != 0 && (answer.status < 200 || answer.status > 299))
        co_return answer.status == 401 ? FeedError::relayUnauthorized()
                                       : FeedError::relayHttp(answer.status);
    const auto document = EspnScoreboard::decode(answer.body);
    if (!document)
        co_return document.error();
    co_return matches(document.value(), tour);
}

QCoro::Task<Result<QList<Match>>> EspnService::fetch(Tour tour, Endpoint endpoint,
                                                     Cancellation* cancellation) {
    const QDateTime now = m_clock();
    const bool rangesRefused =
        m_rangeRefusedAt && *m_rangeRefusedAt <= now &&
        now < m_rangeRefusedAt->addSecs(std::chrono::seconds(rangeRefusalMemory).count());
    if (!rangesRefused) {
        auto result = co_await fetchPath(tour, endpoint, scoreboardPath(tour, now), cancellation);
        if (result || result.error() != FeedError::relayHttp(400))
            co_return result;
        // ESPN's site API has been seen refusing date ranges (400) while single months still
        // answer; months cover the same window, so the app keeps working until ranges return.
        m_rangeRefusedAt = now;
    }
    co_return co_await fetchMonths(tour, std::move(endpoint), now, cancellation);
}

QCoro::Task<Result<QList<Match>>>
EspnService::fetchMonths(Tour tour, Endpoint endpoint, QDateTime now, Cancellation* cancellation) {
    QList<Match> all;
    for (const QString& path : monthPaths(tour, now)) {
        auto month = co_await fetchPath(tour, endpoint, path, cancellation);
        if (!month)
            co_return month.error();
        all.append(std::move(month).value());
    }
    all.removeIf([&now](const Match& match) { return !inWindow(match, now); });
    co_return withoutRepeats(std::move(all));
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
