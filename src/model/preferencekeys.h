#pragma once

#include <QString>
#include <QVariantMap>

namespace rl {

class Preferences;

// Every preference key the application uses.
namespace Keys {
inline const QString pinnedMatchID = QStringLiteral("pinnedMatchID");
inline const QString followedPlayers = QStringLiteral("followedPlayers");
inline const QString showDoubles = QStringLiteral("showDoubles");
inline const QString collapsedTournaments = QStringLiteral("collapsedTournaments");
inline const QString livePointsOffMatchIDs = QStringLiteral("livePointsOffMatchIDs");
inline const QString mutedMatchIDs = QStringLiteral("mutedMatchIDs");
inline const QString listDensity = QStringLiteral("listDensity");
inline const QString listFilter = QStringLiteral("listFilter");
inline const QString listMaxHeight = QStringLiteral("listMaxHeight");
inline const QString menubarFlags = QStringLiteral("menubarFlags");
inline const QString globalShortcut = QStringLiteral("globalShortcut");
inline const QString menubarScoreStyle = QStringLiteral("menubarScoreStyle");
inline const QString livePointsInterval = QStringLiteral("livePointsInterval");
inline const QString alertMatchStart = QStringLiteral("alertMatchStart");
inline const QString alertMatchEnd = QStringLiteral("alertMatchEnd");
inline const QString alertSetWon = QStringLiteral("alertSetWon");
inline const QString alertBreakOfServe = QStringLiteral("alertBreakOfServe");
inline const QString alertMatchPoint = QStringLiteral("alertMatchPoint");
inline const QString alertSound = QStringLiteral("alertSound");
inline const QString alertQuietHours = QStringLiteral("alertQuietHours");
inline const QString alertQuietStart = QStringLiteral("alertQuietStart");
inline const QString alertQuietEnd = QStringLiteral("alertQuietEnd");
inline const QString relayURL = QStringLiteral("relayURL");
inline const QString followsSyncedList = QStringLiteral("followsSyncedList");
inline const QString followsSyncedAt = QStringLiteral("followsSyncedAt");
inline const QString apiSurfaces = QStringLiteral("apiSurfaces");
inline const QString favoritePlayer = QStringLiteral("favoritePlayer"); // obsolete
} // namespace Keys

namespace AlertPrefs {
// The alert switches and quiet hours as shipped.
QVariantMap defaults();
} // namespace AlertPrefs

// Registers the shipped defaults and drops the obsolete key; done at every start.
void registerStandardDefaults(Preferences& preferences);

} // namespace rl
