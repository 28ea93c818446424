#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

namespace rl::test {

// A logind session's one property a screen watcher reads.
class FakeLogin1Session : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool LockedHint MEMBER lockedHint)

public:
    bool lockedHint = false;
};

// How desktops announce that the screen locks and unlocks: a screen saver's ActiveChanged on
// the session bus (freedesktop's name, or GNOME's), and logind on the system bus, which puts
// every process in one session, sends that session's Lock and Unlock and changes its
// LockedHint. Without a system bus only the screen savers speak.
class FakeScreenLock : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    enum Announcer {
        FreedesktopSaver = 1,
        GnomeSaver = 2,
        Login1LockSignals = 4, // Lock / Unlock
        Login1LockedHint = 8,  // PropertiesChanged of LockedHint
    };
    static inline const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");

    FakeScreenLock()
        : m_session(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                  QStringLiteral("fake-screensaver"))),
          m_system(QDBusConnection::connectToBus(QDBusConnection::SystemBus,
                                                 QStringLiteral("fake-login1"))) {
        m_session.registerService(QStringLiteral("org.freedesktop.ScreenSaver"));
        m_session.registerService(QStringLiteral("org.gnome.ScreenSaver"));
        if (m_system.isConnected()) {
            m_system.registerObject(QStringLiteral("/org/freedesktop/login1"), this,
                                    QDBusConnection::ExportAllSlots |
                                        QDBusConnection::ExportAllSignals);
            m_system.registerObject(sessionPath, &m_lockedHint,
                                    QDBusConnection::ExportAllProperties);
            m_system.registerService(QStringLiteral("org.freedesktop.login1"));
        }
    }
    ~FakeScreenLock() override {
        m_session.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        m_session.unregisterService(QStringLiteral("org.gnome.ScreenSaver"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-screensaver"));
        if (m_system.isConnected())
            m_system.unregisterService(QStringLiteral("org.freedesktop.login1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-login1"));
    }

    bool hasLogin1() const { return m_system.isConnected(); }
    // How many processes asked which session they are in.
    int sessionQueries = 0;

    // The screen locks (true) or unlocks, told by every announcer in `announcers`.
    void setLocked(bool locked, int announcers) {
        const auto saver = [&](const QString& name) {
            QDBusMessage signal =
                QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"), name,
                                           QStringLiteral("ActiveChanged"));
            signal << locked;
            m_session.send(signal);
        };
        if (announcers & FreedesktopSaver)
            saver(QStringLiteral("org.freedesktop.ScreenSaver"));
        if (announcers & GnomeSaver)
            saver(QStringLiteral("org.gnome.ScreenSaver"));
        if (!hasLogin1())
            return;
        if (announcers & Login1LockSignals)
            m_system.send(QDBusMessage::createSignal(
                sessionPath, QStringLiteral("org.freedesktop.login1.Session"),
                locked ? QStringLiteral("Lock") : QStringLiteral("Unlock")));
        if (announcers & Login1LockedHint) {
            m_lockedHint.lockedHint = locked;
            QDBusMessage signal = QDBusMessage::createSignal(
                sessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"));
            signal << QStringLiteral("org.freedesktop.login1.Session")
                   << QVariantMap{{QStringLiteral("LockedHint"), locked}} << QStringList();
            m_system.send(signal);
        }
    }
    // The machine suspends (true) or resumes.
    void prepareForSleep(bool sleeping) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        signal << sleeping;
        m_system.send(signal);
    }

public Q_SLOTS:
    QDBusObjectPath GetSessionByPID(uint) {
        ++sessionQueries;
        return QDBusObjectPath(sessionPath);
    }
    QDBusObjectPath GetSession(const QString&) {
        ++sessionQueries;
        return QDBusObjectPath(sessionPath);
    }

private:
    QDBusConnection m_session;
    QDBusConnection m_system;
    FakeLogin1Session m_lockedHint;
};

} // namespace rl::test
