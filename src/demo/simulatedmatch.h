#pragma once

#include "model/match.h"

#include <array>

namespace rl {

// A made-up singles match that plays itself point by point: best of three sets, a tiebreak to
// 7 at six all in every set.
struct SimulatedMatch {
    struct Player {
        QString name;
        QString ioc;
        std::optional<std::int64_t> seed;
        bool operator==(const Player&) const = default;
    };

    QString id;
    Tour tour = Tour::Atp;
    QString tournament;
    QString round;
    QString venue;
    CourtSurface surface;
    QDateTime startDate;
    std::array<Player, 2> players;
    QList<std::array<int, 2>> games{{0, 0}};
    QList<std::optional<int>> setWinners{std::nullopt};
    QList<std::optional<int>> tiebreakLoserPoints{std::nullopt};
    std::array<int, 2> points{0, 0};
    int server = 0;
    std::optional<int> winner;
    int tiebreakFirstServer = 0;

    bool isTiebreak() const;
    void playPoint(int side);
    QStringList pointLabels() const;
    Match match(const QDateTime& now) const;
    static QString surname(const QString& name);

    bool operator==(const SimulatedMatch&) const = default;

private:
    void winGame(int side);
};

// A side built like a simulated one: the fixtures use it too.
Side demoSide(const SimulatedMatch::Player& player);

} // namespace rl
