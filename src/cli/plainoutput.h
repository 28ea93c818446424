#pragma once

#include "model/datecontext.h"

namespace rl {

class ScoreStore;

namespace PlainOutput {

// The whole list as a person reads it in a terminal: live, upcoming and past sections.
QString snapshot(const ScoreStore& store, const DateContext& context);

} // namespace PlainOutput
} // namespace rl
