#include "list/matchactions.h"

#include "list/listrules.h"
#include "model/calendarexport.h"
#include "model/preferencekeys.h"
#include "model/storedset.h"
#include "platform/preferences.h"
#include "platform/privatefile.h"
#include "store/scorestore.h"

namespace rl {

MatchActions::MatchActions(ScoreStore& store, Preferences& preferences, Workspace& workspace,
                           QObject* parent)
    : QObject(parent), m_store(store), m_preferences(preferences), m_workspace(workspace) {}

void MatchActions::toggleFollowed(const QString& player) {
    StoredSet::toggle(m_preferences, Keys::followedPlayers, player);
}

void MatchActions::togglePinned(const QString& matchID) {
    m_preferences.set(Keys::pinnedMatchID,
                      ListRules::pinAfterClick(m_preferences.string(Keys::pinnedMatchID), matchID));
}

void MatchActions::toggleLivePoints(const QString& matchID) {
    StoredSet::toggle(m_preferences, Keys::livePointsOffMatchIDs, matchID);
    m_store.refresh();
}

void MatchActions::toggleMuted(const QString& matchID) {
    MutedMatches::toggle(m_preferences, matchID);
}

void MatchActions::addToCalendar(const QString& matchID) {
    for (const Match& match : m_store.matches())
        if (match.id == matchID) {
            CalendarExport::add(match, m_workspace,
                                m_calendarDirectory.isEmpty() ? PrivateFile::directory()
                                                              : m_calendarDirectory,
                                QDateTime::currentDateTimeUtc());
            return;
        }
}

} // namespace rl
