#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace rl {

struct DateContext;

enum class Tour { Atp, Wta };

QString tourText(Tour tour);
// "atp|Name": one tournament of one tour, as sections, collapsed sections and the surface
// memory name it.
QString tournamentKey(Tour tour, const QString& tournament);
std::optional<Tour> tourFromText(const QString& text);
inline constexpr Tour allTours[] = {Tour::Atp, Tour::Wta};

enum class MatchState { Scheduled, Live, Finished };
// "scheduled", "live", "finished": the state as the JSON outputs and the views name it.
QString stateText(MatchState state);

struct CourtSurface {
    enum class Kind { Hard, Clay, Grass };

    Kind kind = Kind::Hard;
    bool indoor = false;

    static QString kindText(Kind kind);
    static std::optional<Kind> kindFromText(const QString& text);
    QString label() const;

    bool operator==(const CourtSurface&) const = default;
};

struct SetScore {
    std::int64_t games = 0;
    std::optional<std::int64_t> tiebreak;
    bool won = false;

    bool operator==(const SetScore&) const = default;
};

struct GamePoints {
    QStringList points;
    std::optional<int> serverIndex;
    bool isTiebreak = false;
    bool stale = false;

    bool operator==(const GamePoints&) const = default;
};

struct Side {
    QString name;
    QStringList players;
    QString shortName;
    std::optional<std::int64_t> rank;
    QList<SetScore> sets;
    bool isWinner = false;
    bool isServing = false;
    QStringList countries;

    bool operator==(const Side&) const = default;
};

// How a finished match ended.
enum class Ending {
    Played,    // to the last point
    Retired,   // a player gave up during the match: the winner goes on
    Walkover,  // a player did not start: the winner goes on
    Cancelled, // called off: nobody won
};

struct Match {
    QString id;
    Tour tour = Tour::Atp;
    QString tournament;
    bool isDoubles = false;
    std::optional<QString> round;
    std::optional<QString> venue;
    std::optional<QString> court;
    std::optional<CourtSurface> surface;
    MatchState state = MatchState::Scheduled;
    Ending ending = Ending::Played; // what `Finished` means
    QString detail;
    std::optional<QDateTime> startDate;
    QList<Side> sides;
    std::optional<GamePoints> gamePoints;

    bool operator==(const Match&) const = default;
};

struct BigPoint {
    enum class Kind { MatchPoint, SetPoint, BreakPoint };

    Kind kind = Kind::MatchPoint;
    int side = 0;

    bool operator==(const BigPoint&) const = default;
};

struct TournamentGroup {
    Tour tour = Tour::Atp;
    QString name;
    QList<Match> matches;

    // Section identity and key of collapsed sections.
    QString id() const;
    int liveCount() const;
    int todayCount(const DateContext& context) const;

    bool operator==(const TournamentGroup&) const = default;
};

} // namespace rl
