#pragma once

#include <QObject>

namespace rl {

class Preferences;
class ScoreStore;
class Workspace;

// What a row's click and its right-click menu do: each writes its preference at once, and the
// tray label, the list and the store follow the preference.
class MatchActions : public QObject {
    Q_OBJECT

public:
    MatchActions(ScoreStore& store, Preferences& preferences, Workspace& workspace,
                 QObject* parent = nullptr);

    Q_INVOKABLE void toggleFollowed(const QString& player);
    // Click-to-pin and the menu's pin item alike.
    Q_INVOKABLE void togglePinned(const QString& matchID);
    // Then one refresh, so the store applies the choice now rather than at the next poll.
    Q_INVOKABLE void toggleLivePoints(const QString& matchID);
    Q_INVOKABLE void toggleMuted(const QString& matchID);
    // The .ics file in a directory only this user can enter, opened with the default calendar
    // application.
    Q_INVOKABLE void addToCalendar(const QString& matchID);
    // Where calendar files go; by default the session's private runtime directory.
    void setCalendarDirectory(const QString& directory) { m_calendarDirectory = directory; }

private:
    ScoreStore& m_store;
    Preferences& m_preferences;
    Workspace& m_workspace;
    QString m_calendarDirectory;
};

} // namespace rl
