#include "store/surfacememory.h"

#include "model/surfacetable.h"
#include "platform/preferences.h"

namespace rl::SurfaceMemory {

void remember(const QList<Match>& matches, Preferences& preferences) {
    const QString name = QString::fromLatin1(key);
    if (auto updated = SurfaceTable::remember(matches, preferences.value(name)))
        preferences.set(name, *updated);
}

void applyRemembered(QList<Match>& matches, const Preferences& preferences) {
    SurfaceTable::applyRemembered(matches, preferences.value(QString::fromLatin1(key)));
}

} // namespace rl::SurfaceMemory
