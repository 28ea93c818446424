#include "alerts/notifier.h"

#include "alerts/notificationtext.h"
#include "model/preferencekeys.h"
#include "model/storedset.h"
#include "platform/notificationcenter.h"
#include "platform/preferences.h"
#include "platform/systemtimezone.h"

#include <QPointer>

namespace rl {

Notifier::Notifier(Preferences& preferences, NotificationCenter* center, Clock clock,
                   std::optional<QTimeZone> timeZone, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_center(center), m_clock(std::move(clock)),
      m_timeZone(std::move(timeZone)) {
    if (m_center)
        connect(m_center, &NotificationCenter::actionInvoked, this, &Notifier::handleAction);
}

bool Notifier::isQuietNow() const {
    if (!m_preferences.boolean(Keys::alertQuietHours))
        return false;
    const QTime time =
        m_clock().toTimeZone(m_timeZone.value_or(SystemTimeZone::current())).time();
    return NotificationTexts::isQuiet(time.hour() * 60 + time.minute(),
                                      int(m_preferences.integer(Keys::alertQuietStart)),
                                      int(m_preferences.integer(Keys::alertQuietEnd)));
}

void Notifier::notify(const MatchEvent& event, const Match& match, bool force) {
    if (match.sides.size() != 2)
        return;
    if (!force && isQuietNow())
        return; // dropped, not delayed
    const NotificationText text = NotificationTexts::forEvent(event, match);
    const QString identifier = match.id + u'-' + text.kind;
    const bool sound = m_preferences.boolean(Keys::alertSound);
    if (m_center)
        m_center->post({identifier, text.title, text.body, sound, match.id});
    Q_EMIT posted(identifier, match.id, text.title, text.body, sound);
}

void Notifier::handleAction(const QString& action, const QString& matchID) {
    if (matchID.isEmpty())
        return;
    if (action == u"pin") {
        m_preferences.set(Keys::pinnedMatchID, matchID);
    } else if (action == u"mute") {
        if (!StoredSet::read(m_preferences, Keys::mutedMatchIDs).contains(matchID))
            MutedMatches::toggle(m_preferences, matchID);
    } else if (action == u"default") {
        // Answer the desktop first; open the match from the event loop.
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<Notifier>(this), matchID] {
                if (self && self->onOpenMatch)
                    self->onOpenMatch(matchID);
            },
            Qt::QueuedConnection);
    }
}

} // namespace rl
