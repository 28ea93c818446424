#pragma once

#include "demo/simulatedmatch.h"

namespace rl::Roster {

// Invented players; keys M1..M8 and W1..W9. The same key is the same person everywhere.
SimulatedMatch::Player player(const char* key);

} // namespace rl::Roster
