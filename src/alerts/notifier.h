#pragma once

#include "alerts/matchevents.h"
#include "model/datecontext.h"

#include <QObject>
#include <QTimeZone>

#include <functional>

namespace rl {

class NotificationCenter;
class Preferences;

// Words alerts, applies quiet hours and the sound switch, and answers the notifications'
// actions: "pin" pins the match, "mute" mutes it, a click opens it.
class Notifier : public QObject {
    Q_OBJECT

public:
    Notifier(Preferences& preferences, NotificationCenter* center, Clock clock = systemNow,
             QTimeZone timeZone = QTimeZone::systemTimeZone(), QObject* parent = nullptr);

    std::function<void(const QString& matchID)> onOpenMatch;

    // `force` ignores quiet hours (the settings window's test notification).
    void notify(const MatchEvent& event, const Match& match, bool force);

    void handleAction(const QString& action, const QString& matchID);

Q_SIGNALS:
    void posted(const QString& identifier, const QString& matchID, const QString& title,
                const QString& body, bool sound);

private:
    bool isQuietNow() const;

    Preferences& m_preferences;
    NotificationCenter* m_center;
    Clock m_clock;
    QTimeZone m_timeZone;
};

} // namespace rl
