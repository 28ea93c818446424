#include "platform/portalshortcut.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace rl {

namespace {

const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString desktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcutEntry& entry) {
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcutEntry& entry) {
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

PortalShortcut::PortalShortcut(QDBusConnection bus, std::function<void()> action, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_action(std::move(action)) {
    if (!m_bus.isConnected())
        return;
    qDBusRegisterMetaType<PortalShortcutEntry>();
    qDBusRegisterMetaType<QList<PortalShortcutEntry>>();
    // Bound to the portal's name: only the portal speaks for the shortcut.
    m_bus.connect(portal, desktopPath, shortcuts, QStringLiteral("Activated"), this,
                  SLOT(onActivated(QDBusMessage)));
    request(QStringLiteral("CreateSession"), {},
            {{QStringLiteral("session_handle_token"), QStringLiteral("rallyline")}},
            SLOT(onSessionCreated(uint, QVariantMap)));
}

PortalShortcut::~PortalShortcut() {
    if (m_session.isEmpty())
        return;
    m_bus.call(QDBusMessage::createMethodCall(portal, m_session,
                                              QStringLiteral("org.freedesktop.portal.Session"),
                                              QStringLiteral("Close")),
               QDBus::NoBlock);
}

void PortalShortcut::request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                             const char* slot) {
    // The portal answers on a request object named after our bus name and the token; listening
    // before asking leaves no gap for the answer to slip through.
    const QString token = QStringLiteral("rallyline%1").arg(++m_tokens);
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    const QString path = desktopPath + QStringLiteral("/request/") + sender + u'/' + token;
    if (!m_requestPath.isEmpty())
        m_bus.disconnect(portal, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                         nullptr);
    m_requestPath = path;
    m_bus.connect(portal, path, requestInterface, QStringLiteral("Response"), this, slot);
    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage call = QDBusMessage::createMethodCall(portal, desktopPath, shortcuts, method);
    arguments << options;
    call.setArguments(arguments);
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher* w) {
        // No portal, or one without GlobalShortcuts: the shortcut stays unbound.
        w->deleteLater();
    });
}

void PortalShortcut::onSessionCreated(uint response, const QVariantMap& results) {
    if (response != 0)
        return;
    m_session = results.value(QStringLiteral("session_handle")).toString();
    if (m_session.isEmpty())
        return;
    const QList<PortalShortcutEntry> list{
        {shortcutID,
         {{QStringLiteral("description"), QStringLiteral("Show or hide Rallyline's matches")},
          {QStringLiteral("preferred_trigger"), QStringLiteral("CTRL+ALT+t")}}}};
    request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(list), QString()},
            {}, SLOT(onBound(uint, QVariantMap)));
}

void PortalShortcut::onBound(uint response, const QVariantMap&) {
    const bool bound = response == 0;
    if (bound == m_bound)
        return;
    m_bound = bound;
    Q_EMIT boundChanged(bound);
}

void PortalShortcut::onActivated(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2)
        return;
    const QString session = arguments.at(0).value<QDBusObjectPath>().path();
    if (!m_bound || session != m_session || arguments.at(1).toString() != shortcutID || !m_action)
        return;
    // Wayland lets a window take the focus only with the token the portal passes on; Qt's
    // activation of the next window reads it from here.
    const auto options = qdbus_cast<QVariantMap>(arguments.value(3));
    const QString token = options.value(QStringLiteral("activation_token")).toString();
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    m_action();
}

} // namespace rl
