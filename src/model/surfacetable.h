#pragma once

#include "model/match.h"

#include <QHash>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace rl::SurfaceTable {

// Court surface inferred from tournament and (raw feed) venue names; first hit wins.
std::optional<CourtSurface> surface(const QString& tournament, const std::optional<QString>& venue);

// Fuller display names for venues whose feed name is too short; keyed by the lower-cased name.
const QHash<QString, QString>& venueNames();

// Memory of surfaces learned from the point feed, as stored under "apiSurfaces":
// "<tour>|<tournament>" -> "<kind>|indoor" or "<kind>|outdoor".
QString memoryKey(const Match& match);
QString memoryValue(const CourtSurface& surface);

// The stored value as a map of texts, or nothing when it is absent or not such a map.
std::optional<QVariantMap> readMemory(const QVariant& stored);

// The memory after learning from these matches, or nothing when it is unchanged.
std::optional<QVariantMap> remember(const QList<Match>& matches, const QVariant& stored);

// Replaces each match's surface with a well-formed remembered one.
void applyRemembered(QList<Match>& matches, const QVariant& stored);

} // namespace rl::SurfaceTable
