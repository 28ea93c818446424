#pragma once

#include "model/match.h"

#include <optional>

namespace rl {

// Format of play inferred from tour and badge: men's Slams are best of five.
int setsToWin(const Match& match);
bool isInTiebreak(const Match& match);
std::optional<int> servingIndex(const Match& match);
std::optional<BigPoint> bigPoint(const Match& match);

// Whether `side` wins the current game (or tiebreak) by taking the next point.
bool winsGameWithNextPoint(int side, const QStringList& points, bool tiebreak, int tiebreakTarget);

} // namespace rl
