#include "alerts/matchevents.h"

#include "model/preferencekeys.h"
#include "model/scoring.h"

namespace rl {

QString MatchEvent::preferenceKey() const {
    switch (kind) {
    case Kind::SetWon:
        return Keys::alertSetWon;
    case Kind::BreakOfServe:
        return Keys::alertBreakOfServe;
    case Kind::MatchPoint:
        return Keys::alertMatchPoint;
    case Kind::Started:
        return Keys::alertMatchStart;
    case Kind::Ended:
        return Keys::alertMatchEnd;
    }
    return {};
}

QList<std::pair<int, int>> MatchEvents::completedSets(const Match& match) {
    QList<std::pair<int, int>> sets;
    if (match.sides.size() < 2)
        return sets;
    const auto& first = match.sides[0].sets;
    const auto& second = match.sides[1].sets;
    for (qsizetype i = 0; i < std::min(first.size(), second.size()); ++i) {
        if (first[i].won)
            sets.append({int(i) + 1, 0});
        else if (second[i].won)
            sets.append({int(i) + 1, 1});
    }
    return sets;
}

std::optional<int> MatchEvents::breakOfServe(const Match& old, const Match& current) {
    if (old.state != MatchState::Live || old.sides.size() < 2 || current.sides.size() < 2)
        return std::nullopt;
    std::optional<int> server;
    if (old.gamePoints && old.gamePoints->serverIndex)
        server = old.gamePoints->serverIndex;
    else if (old.sides[0].isServing)
        server = 0;
    else if (old.sides[1].isServing)
        server = 1;
    if (!server)
        return std::nullopt;
    if (old.gamePoints && old.gamePoints->isTiebreak)
        return std::nullopt;

    const auto& old0 = old.sides[0].sets;
    const auto& new0 = current.sides[0].sets;
    const auto& old1 = old.sides[1].sets;
    const auto& new1 = current.sides[1].sets;
    if (old0.isEmpty() || old0.size() != new0.size() || old1.isEmpty() || new1.isEmpty())
        return std::nullopt;
    const std::int64_t gain0 = new0.last().games - old0.last().games;
    const std::int64_t gain1 = new1.last().games - old1.last().games;
    if (gain0 == 0 && gain1 == 1 && *server != 1)
        return 1;
    if (gain0 == 1 && gain1 == 0 && *server != 0)
        return 0;
    return std::nullopt;
}

QList<MatchEvent> MatchEvents::detect(const Match& old, const Match& current) {
    if (old.id != current.id || old.sides.size() != 2 || current.sides.size() != 2)
        return {};
    if (old.state == MatchState::Finished)
        return {};
    if (current.state == MatchState::Finished)
        return {MatchEvent::ended()};
    if (old.state == MatchState::Live && current.state == MatchState::Live) {
        QList<MatchEvent> events;
        const auto oldSets = completedSets(old);
        const auto newSets = completedSets(current);
        if (newSets.size() > oldSets.size())
            events.append(MatchEvent::setWon(newSets.last().first, newSets.last().second));
        if (const auto breaker = breakOfServe(old, current))
            events.append(MatchEvent::breakOfServe(*breaker));
        const auto point = bigPoint(current);
        if (point && point->kind == BigPoint::Kind::MatchPoint && bigPoint(old) != point)
            events.append(MatchEvent::matchPoint(point->side));
        return events;
    }
    if (old.state == MatchState::Scheduled && current.state == MatchState::Live)
        return {MatchEvent::started()};
    return {};
}

} // namespace rl
