#pragma once

#include "model/match.h"

#include <QTimeZone>

namespace rl::test {

// Two singles sides from a score such as "6-4 3-2": every set but the last is won by the side
// with more games; the last one too when `lastSetOver` is set.
inline QList<Side> scoredSides(const QString& score, bool lastSetOver = false,
                               const QString& a = QStringLiteral("Carlos Alcaraz"),
                               const QString& b = QStringLiteral("Jannik Sinner")) {
    QList<Side> sides{
        Side{a, {a}, a.section(u' ', -1), std::nullopt, {}, false, false, {}},
        Side{b, {b}, b.section(u' ', -1), std::nullopt, {}, false, false, {}},
    };
    const QStringList sets = score.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < sets.size(); ++i) {
        const QStringList games = sets[i].split(u'-');
        const qint64 g0 = games.value(0).toLongLong();
        const qint64 g1 = games.value(1).toLongLong();
        const bool over = i + 1 < sets.size() || lastSetOver;
        sides[0].sets << SetScore{g0, std::nullopt, over && g0 > g1};
        sides[1].sets << SetScore{g1, std::nullopt, over && g1 > g0};
    }
    return sides;
}

inline Match liveMatch(const QString& score, const QStringList& points = {},
                       std::optional<int> server = std::nullopt, Tour tour = Tour::Atp,
                       const QString& tournament = QStringLiteral("Swiss Indoors Basel")) {
    Match m;
    m.id = tourText(tour) + QStringLiteral("-1");
    m.tour = tour;
    m.tournament = tournament;
    m.state = MatchState::Live;
    m.sides = scoredSides(score);
    if (!points.isEmpty())
        m.gamePoints = GamePoints{points, server, false, false};
    return m;
}

inline QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc());
}

inline QStringList ids(const QList<Match>& matches) {
    QStringList list;
    for (const Match& m : matches)
        list << m.id;
    return list;
}

inline const Match* find(const QList<Match>& matches, const QString& id) {
    const auto it = std::ranges::find(matches, id, &Match::id);
    return it == matches.end() ? nullptr : &*it;
}

} // namespace rl::test
