#pragma once

#include "model/datecontext.h"
#include "model/match.h"

#include <optional>

namespace rl::StatusText {

// The tray item's one-line summary, also its accessible name.
QString summary(const std::optional<Match>& headline, qsizetype liveCount,
                const DateContext& context);

// The tray label as plain text: the racket and the live count, the headline's score, or its
// start time when it is an hour or more away.
QString label(const std::optional<Match>& headline, qsizetype liveCount,
              const DateContext& context);

// Compact score, then " · " and the start text when there is one.
QString matchText(const Match& match, const DateContext& context);

} // namespace rl::StatusText
