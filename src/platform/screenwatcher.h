#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

namespace rl {

// Whether the display sleeps and whether the screen is locked, as the desktop announces them:
// screen savers on the session bus (ActiveChanged), logind on the system bus (Lock and Unlock
// of our session, its LockedHint, PrepareForSleep). Both start false until the session's
// LockedHint is read; a bus that is not connected adds nothing.
class ScreenWatcher : public QObject {
    Q_OBJECT

public:
    ScreenWatcher(QDBusConnection session, QDBusConnection system, QObject* parent = nullptr);

    bool isDisplayAsleep() const { return m_displayAsleep; }
    bool isScreenLocked() const { return m_screenLocked; }
    // The logind session whose Lock and Unlock count; empty until it is known, or if none is.
    QString logindSession() const { return m_logindSession; }

Q_SIGNALS:
    void displaySleepChanged(bool asleep);
    void screenLockChanged(bool locked);

private Q_SLOTS:
    void onScreenSaverActiveChanged(bool active);
    void onPrepareForSleep(bool sleeping);
    void onSessionLock();
    void onSessionUnlock();
    void onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated);

private:
    void findLogindSession(bool byPid);
    void readLockedHint();
    void setDisplayAsleep(bool asleep);
    void setScreenLocked(bool locked);

    QDBusConnection m_session;
    QDBusConnection m_system;
    QString m_logindSession;
    bool m_displayAsleep = false;
    bool m_screenLocked = false;
    int m_lockChanges = 0; // every lock or unlock heard, to tell a stale answer
};

} // namespace rl
