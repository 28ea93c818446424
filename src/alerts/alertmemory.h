#pragma once

#include "alerts/matchevents.h"
#include "model/match.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <chrono>

namespace rl {

// What each match has shown so far, across publications: its events are found against the
// last version seen of it, also when the answer before left it out, and a match never gives
// again what it already gave (ESPN can go back a step for one answer: a set's winner flag
// missing, "in" back to "pre").
class AlertMemory {
public:
    // A match left out of every answer this long is forgotten (its day is over).
    static constexpr std::chrono::hours keep{12};

    // The events of `match` since it was last seen, then remembers it. Nothing for a match seen
    // for the first time: there is nothing to compare with. A match nobody wants alerts of is
    // only remembered (`announce` false), for when somebody follows it.
    QList<MatchEvent> step(const Match& match, const QDateTime& now, bool announce = true);
    // Forgets the matches not seen for `keep`.
    void prune(const QDateTime& now);

private:
    struct Seen {
        Match last;
        QDateTime at;
        int furthestState = 0; // 0 scheduled, 1 live, 2 finished
        int setsDone = 0;      // the most sets ever seen decided
        QString matchPoint;    // the score of the last match point given: never given twice
    };
    QHash<QString, Seen> m_matches;
};

} // namespace rl
