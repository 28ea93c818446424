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
    // Quiet hours follow `timeZone`, or the system's zone of the moment when none is given.
    Notifier(Preferences& preferences, NotificationCenter* center, Clock clock = systemNow,
             std::optional<QTimeZone> timeZone = std::nullopt, QObject* parent = nullptr);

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
    std::optional<QTimeZone> m_timeZone;
};

} // namespace rl
