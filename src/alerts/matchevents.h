#pragma once

#include "model/match.h"

#include <QList>

#include <optional>
#include <utility>

namespace rl {

struct MatchEvent {
    enum class Kind { SetWon, BreakOfServe, MatchPoint, Started, Ended };

    Kind kind = Kind::Started;
    int setNumber = 0; // SetWon: 1 for the first set
    int side = 0;      // SetWon: winner; BreakOfServe: breaker; MatchPoint: side

    static MatchEvent setWon(int setNumber, int winner) {
        return {Kind::SetWon, setNumber, winner};
    }
    static MatchEvent breakOfServe(int breaker) { return {Kind::BreakOfServe, 0, breaker}; }
    static MatchEvent matchPoint(int side) { return {Kind::MatchPoint, 0, side}; }
    static MatchEvent started() { return {Kind::Started, 0, 0}; }
    static MatchEvent ended() { return {Kind::Ended, 0, 0}; }

    // The Boolean preference that switches this kind of alert on.
    QString preferenceKey() const;

    bool operator==(const MatchEvent&) const = default;
};

// What changed between two snapshots of one match.
namespace MatchEvents {

QList<MatchEvent> detect(const Match& old, const Match& current);
// (set number, winner) of every set marked won, in set order.
QList<std::pair<int, int>> completedSets(const Match& match);
// The side that won a game the other side served, judged from the old snapshot's server.
std::optional<int> breakOfServe(const Match& old, const Match& current);

} // namespace MatchEvents
} // namespace rl
