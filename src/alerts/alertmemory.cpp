#include "alerts/alertmemory.h"

#include <algorithm>

namespace rl {

namespace {

int rank(MatchState state) {
    switch (state) {
    case MatchState::Scheduled:
        return 0;
    case MatchState::Live:
        return 1;
    case MatchState::Finished:
        return 2;
    }
    return 0;
}

} // namespace

namespace {

// What tells one match point from the next: the games and the points.
QString matchPointScore(const Match& match) {
    QString score;
    for (const Side& side : match.sides)
        for (const SetScore& set : side.sets)
            score += QString::number(set.games) + u' ';
    if (match.gamePoints)
        score += match.gamePoints->points.join(u'-');
    return score;
}

} // namespace

QList<MatchEvent> AlertMemory::step(const Match& match, const QDateTime& now, bool announce) {
    const int state = rank(match.state);
    const int sets = int(MatchEvents::completedSets(match).size());
    const auto found = m_matches.find(match.id);
    if (found == m_matches.end()) {
        m_matches.insert(match.id, Seen{match, now, state, sets, QString()});
        return {};
    }
    Seen& seen = found.value();
    QList<MatchEvent> events =
        announce ? MatchEvents::detect(seen.last, match) : QList<MatchEvent>();
    // A match point comes again after deuce (a new score), but the same one seen twice (its
    // points missing from one answer) is one event.
    const auto isMatchPoint = [](const MatchEvent& event) {
        return event.kind == MatchEvent::Kind::MatchPoint;
    };
    const QString score =
        std::ranges::any_of(events, isMatchPoint) ? matchPointScore(match) : QString();
    events.removeIf([&seen, &score](const MatchEvent& event) {
        switch (event.kind) {
        case MatchEvent::Kind::Started:
            return seen.furthestState >= 1;
        case MatchEvent::Kind::Ended:
            return seen.furthestState >= 2;
        case MatchEvent::Kind::SetWon:
            return event.setNumber <= seen.setsDone;
        case MatchEvent::Kind::MatchPoint:
            return seen.furthestState >= 2 || score == seen.matchPoint;
        case MatchEvent::Kind::BreakOfServe:
            return seen.furthestState >= 2;
        }
        return false;
    });
    if (std::ranges::any_of(events, isMatchPoint))
        seen.matchPoint = score;
    seen.last = match;
    seen.at = now;
    seen.furthestState = std::max(seen.furthestState, state);
    seen.setsDone = std::max(seen.setsDone, sets);
    return events;
}

void AlertMemory::prune(const QDateTime& now) {
    const qint64 limit = std::chrono::seconds(keep).count();
    m_matches.removeIf([&](const auto& entry) { return entry.value().at.secsTo(now) > limit; });
}

} // namespace rl
