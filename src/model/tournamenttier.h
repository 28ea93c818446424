#pragma once

#include "model/match.h"

#include <optional>

namespace rl::TournamentTier {

// "Slam", "Finals" or "1000", inferred from names because the scoreboard carries no category.
std::optional<QString> badge(Tour tour, const QString& tournament,
                             const std::optional<QString>& venue);

} // namespace rl::TournamentTier
