#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

#include <functional>

class QDBusArgument;

namespace rl {

// One entry of the portal's shortcut lists, a(sa{sv}): an id and its properties.
struct PortalShortcutEntry {
    QString id;
    QVariantMap properties;
};
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcutEntry& entry);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcutEntry& entry);

// The show/hide shortcut through xdg-desktop-portal's GlobalShortcuts, where no program may grab
// keys itself (Wayland): a session with one shortcut, Control+Alt+T suggested, which the desktop
// may let the user change or refuse. Held as long as the object lives.
class PortalShortcut : public QObject {
    Q_OBJECT

public:
    static inline const QString shortcutID = QStringLiteral("toggle-popover");

    // Unavailable: no portal, or one without GlobalShortcuts (GNOME 43, wlroots desktops).
    // Refused: the user turned it down, or the desktop could not bind it.
    enum class State { Asking, Bound, Refused, Unavailable };

    // Asks at once; without a portal (or without GlobalShortcuts) nothing happens and
    // `isBound()` stays false. The action runs once per activation. `appId`, the base name of
    // the app's desktop file, is registered with the portal first (where it has a registry),
    // so that the desktop names the shortcut after the app; the portal takes that only as the
    // first call on `bus`, so a connection of the shortcut's own is best. A shortcut the
    // desktop kept from an earlier run is taken as it stands (the user may have changed or
    // cleared its keys), not bound again.
    PortalShortcut(QDBusConnection bus, std::function<void()> action, const QString& appId = {},
                   QObject* parent = nullptr);
    ~PortalShortcut() override;

    bool isBound() const { return m_state == State::Bound; }
    State state() const { return m_state; }
    QString session() const { return m_session; }

Q_SIGNALS:
    void stateChanged(rl::PortalShortcut::State state);

private Q_SLOTS:
    void onSessionCreated(uint answer, const QVariantMap& results);
    void onListed(uint answer, const QVariantMap& results);
    void onBound(uint answer, const QVariantMap& results);
    // (session, shortcut id, timestamp, options)
    void onActivated(const QDBusMessage& message);

private:
    void createSession();
    void bind();
    // Calls `method` with a fresh request token and routes the request's Response to `slot`.
    void request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                 const char* slot);
    void stopListening();
    void setState(State state);

    QDBusConnection m_bus;
    std::function<void()> m_action;
    QString m_session;
    QString m_requestPath;
    const char* m_requestSlot = nullptr; // while the request at m_requestPath is unanswered
    State m_state = State::Asking;
};

} // namespace rl

Q_DECLARE_METATYPE(rl::PortalShortcutEntry)
