#include "alerts/alertmemory.h"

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

QList<MatchEvent> AlertMemory::step(const Match& match, const QDateTime& now) {
    const int state = rank(match.state);
    const int sets = int(MatchEvents::completedSets(match).size());
    const auto found = m_matches.find(match.id);
    if (found == m_matches.end()) {
        m_matches.insert(match.id, Seen{match, now, state, sets});
        return {};
    }
    Seen& seen = found.value();
    QList<MatchEvent> events = MatchEvents::detect(seen.last, match);
    events.removeIf([&seen](const MatchEvent& event) {
        switch (event.kind) {
        case MatchEvent::Kind::Started:
            return seen.furthestState >= 1;
        case MatchEvent::Kind::Ended:
            return seen.furthestState >= 2;
        case MatchEvent::Kind::SetWon:
            return event.setNumber <= seen.setsDone;
        case MatchEvent::Kind::BreakOfServe:
        case MatchEvent::Kind::MatchPoint:
            return seen.furthestState >= 2;
        }
        return false;
    });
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
