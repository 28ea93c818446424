#pragma once

#include "model/match.h"

namespace rl {

class Preferences;

// Surfaces learned from the point feed, kept per tournament under "apiSurfaces".
namespace SurfaceMemory {

void remember(const QList<Match>& matches, Preferences& preferences);
void applyRemembered(QList<Match>& matches, const Preferences& preferences);

} // namespace SurfaceMemory
} // namespace rl
