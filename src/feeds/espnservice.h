#pragma once

#include "feeds/endpoint.h"
#include "feeds/espndocument.h"
#include "feeds/httpclient.h"
#include "model/datecontext.h"
#include "model/match.h"

namespace rl {

// Both tours' scoreboards for the fourteen days around now, as one list of matches.
class EspnService {
public:
    // What one tournament event gives each of its matches.
    struct EventContext {
        Tour tour = Tour::Atp;
        QString tournament;
        std::optional<QString> venue;
        std::optional<CourtSurface> surface;

        static EventContext make(const EspnEvent& event, Tour tour);
        bool operator==(const EventContext&) const = default;
    };

    explicit EspnService(Clock clock = systemNow,
                         std::chrono::milliseconds timeout = std::chrono::seconds(15));

    // ATP then WTA, fetched in parallel; a competition listed in both feeds appears once.
    QCoro::Task<Result<QList<Match>>> fetchAll(Endpoint endpoint);
    QCoro::Task<Result<QList<Match>>> fetch(Tour tour, Endpoint endpoint,
                                            Cancellation* cancellation = nullptr);

    // How long a refused date range is remembered before the range is asked for again.
    static constexpr std::chrono::hours rangeRefusalMemory{6};

    static QString scoreboardPath(Tour tour, const QDateTime& now);
    // The same window as calendar months (UTC): "dates=yyyyMM" for each month it touches.
    static QStringList monthPaths(Tour tour, const QDateTime& now);
    // Whether a match of a month document lies in the window a range would have covered.
    static bool inWindow(const Match& match, const QDateTime& now);
    // The matches of one tour's document, in document order.
    static QList<Match> matches(const EspnScoreboard& scoreboard, Tour tour);
    static Match makeMatch(const EspnCompetition& competition, const EventContext& context,
                           bool isDoubles);
    static Side makeSide(const EspnCompetitor& competitor);
    // "yyyy-MM-dd'T'HH:mm" and a zone of "Z", "+hh" or "+hhmm"; nothing else parses.
    static std::optional<QDateTime> parseDate(std::string_view utf8);
    static std::optional<QDateTime> parseDate(const QString& text);

    // Keeps the first match of every competition id, in list order.
    static QList<Match> withoutRepeats(QList<Match> matches);

private:
    QCoro::Task<Result<QList<Match>>> fetchPath(Tour tour, const Endpoint& endpoint, QString path,
                                                Cancellation* cancellation);
    QCoro::Task<Result<QList<Match>>> fetchMonths(Tour tour, Endpoint endpoint, QDateTime now,
                                                  Cancellation* cancellation);

    Clock m_clock;
    HttpClient m_http;
    std::optional<QDateTime> m_rangeRefusedAt;
};

} // namespace rl
