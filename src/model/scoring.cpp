#include "model/scoring.h"

#include "model/tournamenttier.h"

#include <QRegularExpression>

#include <algorithm>

namespace rl {

namespace {

bool isSlam(Tour tour, const Match& match) {
    return TournamentTier::badge(tour, match.tournament, match.venue) == u"Slam";
}

std::optional<std::int64_t> wholeNumber(const QString& text) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const std::int64_t value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

int setsWon(const Side& side) {
    return int(std::ranges::count_if(side.sets, &SetScore::won));
}

} // namespace

int setsToWin(const Match& match) {
    if (match.tour == Tour::Wta)
        return 2;
    return isSlam(Tour::Atp, match) ? 3 : 2;
}

bool isInTiebreak(const Match& match) {
    if (match.state != MatchState::Live || match.sides.size() != 2)
        return false;
    if (match.gamePoints && match.gamePoints->isTiebreak)
        return true;
    const auto& a = match.sides[0].sets;
    const auto& b = match.sides[1].sets;
    return !a.isEmpty() && !b.isEmpty() && a.last().games == 6 && b.last().games == 6;
}

std::optional<int> servingIndex(const Match& match) {
    if (match.state != MatchState::Live)
        return std::nullopt;
    if (match.gamePoints && match.gamePoints->serverIndex)
        return match.gamePoints->serverIndex;
    for (int i = 0; i < match.sides.size(); ++i) {
        if (match.sides[i].isServing)
            return i;
    }
    return std::nullopt;
}

bool winsGameWithNextPoint(int side, const QStringList& points, bool tiebreak, int tiebreakTarget) {
    const QString mine = points.value(side).toUpper();
    const QString theirs = points.value(1 - side).toUpper();
    if (!tiebreak) {
        if (mine == u"AD" || mine == u"A")
            return true;
        if (mine == u"40")
            return theirs == u"0" || theirs == u"00" || theirs == u"15" || theirs == u"30";
        return false;
    }
    const auto m = wholeNumber(mine);
    const auto t = wholeNumber(theirs);
    if (!m || !t)
        return false;
    // Wide arithmetic: feed texts may hold numbers at the edge of 64 bits.
    const __int128 next = __int128(*m) + 1;
    return next >= tiebreakTarget && next - __int128(*t) >= 2;
}

std::optional<BigPoint> bigPoint(const Match& match) {
    if (match.state != MatchState::Live || match.isDoubles || match.sides.size() != 2)
        return std::nullopt;
    if (!match.gamePoints || match.gamePoints->stale || match.gamePoints->points.size() != 2)
        return std::nullopt;
    const Side& side0 = match.sides[0];
    const Side& side1 = match.sides[1];
    if (side0.sets.isEmpty() || side1.sets.isEmpty())
        return std::nullopt;

    const std::int64_t games[2] = {side0.sets.last().games, side1.sets.last().games};
    const int won[2] = {setsWon(side0), setsWon(side1)};
    const bool tiebreak = isInTiebreak(match);
    const int toWin = setsToWin(match);
    const bool deciding = won[0] == toWin - 1 && won[1] == toWin - 1;
    const int target = deciding && isSlam(match.tour, match) ? 10 : 7;
    const QStringList& points = match.gamePoints->points;

    for (int side = 0; side < 2; ++side) {
        if (!winsGameWithNextPoint(side, points, tiebreak, target))
            continue;
        const std::int64_t g = games[side];
        const std::int64_t o = games[1 - side];
        if (tiebreak || (g + 1 >= 6 && (g + 1) - o >= 2)) {
            const auto kind =
                won[side] + 1 >= toWin ? BigPoint::Kind::MatchPoint : BigPoint::Kind::SetPoint;
            return BigPoint{kind, side};
        }
    }

    if (tiebreak)
        return std::nullopt;
    const auto server =
        match.gamePoints->serverIndex ? match.gamePoints->serverIndex : servingIndex(match);
    if (!server)
        return std::nullopt;
    const int receiver = 1 - *server;
    if (winsGameWithNextPoint(receiver, points, false, target))
        return BigPoint{BigPoint::Kind::BreakPoint, receiver};
    return std::nullopt;
}

} // namespace rl
