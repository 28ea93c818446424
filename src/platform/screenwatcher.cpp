#include "platform/screenwatcher.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace rl {

namespace {

const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");

} // namespace

ScreenWatcher::ScreenWatcher(QDBusConnection session, QDBusConnection system, QObject* parent)
    : QObject(parent), m_session(std::move(session)), m_system(std::move(system)) {
    if (m_session.isConnected()) {
        // Bound to the screen savers' names, so that the bus delivers only what their current
        // owners send: any client of the session bus may emit an ActiveChanged. Desktops differ
        // in the name, interface and path they announce from (KDE uses both /ScreenSaver and
        // /org/freedesktop/ScreenSaver), so every pairing of the two is heard.
        const QStringList savers{QStringLiteral("org.freedesktop.ScreenSaver"),
                                 QStringLiteral("org.gnome.ScreenSaver")};
        for (const QString& service : savers)
            for (const QString& interface : savers)
                m_session.connect(service, QString(), interface, QStringLiteral("ActiveChanged"),
                                  this, SLOT(onScreenSaverActiveChanged(bool)));
    }
    if (m_system.isConnected()) {
        // Bound to the service's name: on the system bus, only logind itself speaks for logind.
        m_system.connect(login1, managerPath, managerInterface, QStringLiteral("PrepareForSleep"),
                         this, SLOT(onPrepareForSleep(bool)));
        findLogindSession(true);
    }
}

// Lock and Unlock go to one session's object, so ours has to be found first. A process
// started outside any session (a systemd user service) has none by its pid; logind's "auto"
// then names the user's graphical session.
void ScreenWatcher::findLogindSession(bool byPid) {
    QDBusMessage call = QDBusMessage::createMethodCall(login1, managerPath, managerInterface,
                                                       byPid ? QStringLiteral("GetSessionByPID")
                                                             : QStringLiteral("GetSession"));
    if (byPid)
        call << uint(QCoreApplication::applicationPid());
    else
        call << QStringLiteral("auto");
    // A watcher owned by this object, not a coroutine: an answer that never comes must not
    // keep anything alive past this object.
    auto* pending = new QDBusPendingCallWatcher(m_system.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, byPid](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                if (reply.isError()) {
                    if (byPid)
                        findLogindSession(false);
                    return;
                }
                m_logindSession = reply.value().path();
                m_system.connect(login1, m_logindSession, sessionInterface, QStringLiteral("Lock"),
                                 this, SLOT(onSessionLock()));
                m_system.connect(login1, m_logindSession, sessionInterface,
                                 QStringLiteral("Unlock"), this, SLOT(onSessionUnlock()));
                // Lock and Unlock are requests; lockers such as swaylock unlock without one.
                // The session's LockedHint says what the screen really is.
                m_system.connect(
                    login1, m_logindSession, QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("PropertiesChanged"), this,
                    SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
                readLockedHint();
            });
}

// Started while the screen is locked (autostart behind a locker), nothing would announce it.
void ScreenWatcher::readLockedHint() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        login1, m_logindSession, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << sessionInterface << QStringLiteral("LockedHint");
    const int changesBefore = m_lockChanges;
    auto* pending = new QDBusPendingCallWatcher(m_system.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, changesBefore](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                // A lock or unlock announced meanwhile is newer than this answer.
                if (!reply.isError() && m_lockChanges == changesBefore)
                    setScreenLocked(reply.value().variant().toBool());
            });
}

void ScreenWatcher::onScreenSaverActiveChanged(bool active) {
    setScreenLocked(active);
}

void ScreenWatcher::onPrepareForSleep(bool sleeping) {
    setDisplayAsleep(sleeping);
}

void ScreenWatcher::onSessionLock() {
    setScreenLocked(true);
}

void ScreenWatcher::onSessionUnlock() {
    setScreenLocked(false);
}

void ScreenWatcher::onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                               const QStringList&) {
    const auto hint = changed.constFind(QStringLiteral("LockedHint"));
    if (interface == sessionInterface && hint != changed.cend())
        setScreenLocked(hint->toBool());
}

void ScreenWatcher::setDisplayAsleep(bool asleep) {
    if (asleep == m_displayAsleep)
        return;
    m_displayAsleep = asleep;
    Q_EMIT displaySleepChanged(asleep);
}

void ScreenWatcher::setScreenLocked(bool locked) {
    ++m_lockChanges;
    if (locked == m_screenLocked)
        return;
    m_screenLocked = locked;
    Q_EMIT screenLockChanged(locked);
}

} // namespace rl
