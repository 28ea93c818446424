#include "demo/simulatedmatch.h"

#include <algorithm>

namespace rl {

bool SimulatedMatch::isTiebreak() const {
    return !games.isEmpty() && games.last() == std::array<int, 2>{6, 6};
}

void SimulatedMatch::playPoint(int side) {
    if (winner)
        return;
    points[side] += 1;
    const int mine = points[side];
    const int theirs = points[1 - side];
    if (isTiebreak()) {
        // The first server serves one point, then the sides alternate every two.
        const int total = points[0] + points[1];
        server = ((total + 1) / 2) % 2 == 0 ? tiebreakFirstServer : 1 - tiebreakFirstServer;
        if (mine >= 7 && mine - theirs >= 2) {
            tiebreakLoserPoints.last() = theirs;
            winGame(side);
        }
        return;
    }
    if (mine >= 4 && mine - theirs >= 2)
        winGame(side);
}

void SimulatedMatch::winGame(int side) {
    const bool wasTiebreak = isTiebreak();
    games.last()[side] += 1;
    points = {0, 0};
    server = wasTiebreak ? 1 - tiebreakFirstServer : 1 - server;

    const int g = games.last()[side];
    const int h = games.last()[1 - side];
    if (g >= 6 && (g == 7 || g - h >= 2)) {
        setWinners.last() = side;
        if (std::ranges::count(setWinners, std::optional(side)) == 2) {
            winner = side;
            return;
        }
        games.append({0, 0});
        setWinners.append(std::nullopt);
        tiebreakLoserPoints.append(std::nullopt);
        return;
    }
    if (isTiebreak())
        tiebreakFirstServer = server;
}

QStringList SimulatedMatch::pointLabels() const {
    if (isTiebreak())
        return {QString::number(points[0]), QString::number(points[1])};
    if (points[0] >= 3 && points[1] >= 3) {
        if (points[0] == points[1])
            return {QStringLiteral("40"), QStringLiteral("40")};
        return points[0] > points[1] ? QStringList{QStringLiteral("AD"), QStringLiteral("40")}
                                     : QStringList{QStringLiteral("40"), QStringLiteral("AD")};
    }
    static const char* table[] = {"0", "15", "30", "40"};
    return {QLatin1String(table[std::min(points[0], 3)]),
            QLatin1String(table[std::min(points[1], 3)])};
}

QString SimulatedMatch::surname(const QString& name) {
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last();
}

Side demoSide(const SimulatedMatch::Player& player) {
    Side side;
    side.name = player.name;
    side.players = {player.name};
    side.shortName = SimulatedMatch::surname(player.name);
    side.rank = player.seed;
    side.countries = {player.ioc};
    return side;
}

Match SimulatedMatch::match(const QDateTime& now) const {
    Match m;
    m.id = id;
    m.tour = tour;
    m.tournament = tournament;
    m.round = round;
    m.venue = venue;
    m.court = QStringLiteral("Center Court");
    m.surface = surface;
    m.state = winner ? MatchState::Finished
                     : (startDate <= now ? MatchState::Live : MatchState::Scheduled);
    m.detail = winner ? QStringLiteral("Final") : QString();
    m.startDate = startDate;
    for (int k = 0; k < 2; ++k) {
        Side side = demoSide(players[k]);
        if (m.state != MatchState::Scheduled) {
            for (qsizetype j = 0; j < games.size(); ++j) {
                const std::optional<int> setWinner = setWinners[j];
                side.sets.append(SetScore{games[j][k],
                                          setWinner == 1 - k
                                              ? std::optional<std::int64_t>(tiebreakLoserPoints[j])
                                              : std::nullopt,
                                          setWinner == k});
            }
        }
        side.isWinner = winner == k;
        side.isServing = m.state == MatchState::Live && server == k;
        m.sides.append(side);
    }
    if (m.state == MatchState::Live)
        m.gamePoints = GamePoints{pointLabels(), server, isTiebreak(), false};
    return m;
}

} // namespace rl
