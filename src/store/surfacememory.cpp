#include "store/surfacememory.h"

#include "model/preferencekeys.h"
#include "model/surfacetable.h"
#include "platform/preferences.h"

namespace rl::SurfaceMemory {

void remember(const QList<Match>& matches, Preferences& preferences) {
    const QString& name = Keys::apiSurfaces;
    if (auto updated = SurfaceTable::remember(matches, preferences.value(name)))
        preferences.set(name, *updated);
}

void applyRemembered(QList<Match>& matches, const Preferences& preferences) {
    SurfaceTable::applyRemembered(matches, preferences.value(Keys::apiSurfaces));
}

} // namespace rl::SurfaceMemory
