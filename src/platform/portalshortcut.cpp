#include "platform/portalshortcut.h"

#include "platform/translations.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace rl {

namespace {

const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString desktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString response = QStringLiteral("Response");

// Request and session handles are named by our bus name and a token: tokens are unique for the
// whole process, so that a shortcut made after another was dropped never meets its leftovers.
int lastToken = 0;

QString nextToken() {
    return QStringLiteral("rallyline%1").arg(++lastToken);
}

void closeSession(const QDBusConnection& bus, const QString& session) {
    bus.call(QDBusMessage::createMethodCall(portal, session,
                                            QStringLiteral("org.freedesktop.portal.Session"),
                                            QStringLiteral("Close")),
             QDBus::NoBlock);
}

// The portal documents a string; an object path is taken too.
QString sessionHandle(const QVariantMap& results) {
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    if (handle.canConvert<QDBusObjectPath>() && handle.metaType() != QMetaType::fromType<QString>())
        return handle.value<QDBusObjectPath>().path();
    return handle.toString();
}

// A shortcut dropped while its CreateSession is under way: the portal still makes the session
// and answers, and nobody would close it. This waits for the answer in the shortcut's place,
// closes what it names, and goes; it lives with the application, not with the shortcut.
class OrphanedSession : public QObject {
    Q_OBJECT

public:
    OrphanedSession(QDBusConnection bus, QString requestPath)
        : QObject(QCoreApplication::instance()), m_bus(std::move(bus)),
          m_requestPath(std::move(requestPath)) {
        m_bus.connect(portal, m_requestPath, requestInterface, response, this,
                      SLOT(onResponse(uint, QVariantMap)));
        // A portal that never answers (it crashed, the request was lost) leaves nothing to close.
        QTimer::singleShot(std::chrono::minutes(2), this, &QObject::deleteLater);
    }
private Q_SLOTS:
    void onResponse(uint answer, const QVariantMap& results) {
        if (const QString session = sessionHandle(results); answer == 0 && !session.isEmpty())
            closeSession(m_bus, session);
        deleteLater();
    }

private:
    QDBusConnection m_bus;
    QString m_requestPath;
};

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

PortalShortcut::PortalShortcut(QDBusConnection bus, std::function<void()> action,
                               const QString& appId, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_action(std::move(action)) {
    if (!m_bus.isConnected()) {
        m_state = State::Unavailable;
        return;
    }
    qDBusRegisterMetaType<PortalShortcutEntry>();
    qDBusRegisterMetaType<QList<PortalShortcutEntry>>();
    // Bound to the portal's name: only the portal speaks for the shortcut.
    m_bus.connect(portal, desktopPath, shortcuts, QStringLiteral("Activated"), this,
                  SLOT(onActivated(QDBusMessage)));
    if (appId.isEmpty()) {
        createSession();
        return;
    }
    // Without it a portal names an app outside a sandbox by a guess (KDE: after the request
    // token). Portals before 1.19 have no registry, and a connection registers once: the
    // session is asked for whatever the answer.
    QDBusMessage call = QDBusMessage::createMethodCall(
        portal, desktopPath, QStringLiteral("org.freedesktop.host.portal.Registry"),
        QStringLiteral("Register"));
    call << appId << QVariantMap();
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                createSession();
            });
}

void PortalShortcut::createSession() {
    request(QStringLiteral("CreateSession"), {},
            {{QStringLiteral("session_handle_token"), nextToken()}},
            SLOT(onSessionCreated(uint, QVariantMap)));
}

PortalShortcut::~PortalShortcut() {
    if (!m_session.isEmpty())
        closeSession(m_bus, m_session);
    else if (m_requestSlot) // only CreateSession is asked without a session
        new OrphanedSession(m_bus, m_requestPath);
    stopListening();
}

void PortalShortcut::request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                             const char* slot) {
    // The portal answers on a request object named after our bus name and the token; listening
    // before asking leaves no gap for the answer to slip through.
    const QString token = nextToken();
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    stopListening();
    m_requestPath = desktopPath + QStringLiteral("/request/") + sender + u'/' + token;
    m_requestSlot = slot;
    m_bus.connect(portal, m_requestPath, requestInterface, response, this, slot);
    options.insert(QStringLiteral("handle_token"), token);
    QDBusMessage call = QDBusMessage::createMethodCall(portal, desktopPath, shortcuts, method);
    arguments << options;
    call.setArguments(arguments);
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, path = m_requestPath](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (path != m_requestPath || !m_requestSlot)
                    return; // answered already, or superseded
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                // No portal, or one without GlobalShortcuts: no answer will come and the
                // shortcut stays unbound.
                if (reply.isError()) {
                    stopListening();
                    setState(State::Unavailable);
                    return;
                }
                // Portals before 0.9 named the request object their own way.
                if (const QString handle = reply.value().path(); handle != m_requestPath) {
                    const char* slot = m_requestSlot;
                    stopListening();
                    m_requestPath = handle;
                    m_requestSlot = slot;
                    m_bus.connect(portal, m_requestPath, requestInterface, response, this, slot);
                }
            });
}

// A request is answered once; whatever else arrives on its path is not ours to act on.
void PortalShortcut::stopListening() {
    if (m_requestSlot)
        m_bus.disconnect(portal, m_requestPath, requestInterface, response, this, m_requestSlot);
    m_requestSlot = nullptr;
}

void PortalShortcut::onSessionCreated(uint answer, const QVariantMap& results) {
    stopListening();
    if (answer != 0) {
        setState(answer == 1 ? State::Refused : State::Unavailable);
        return;
    }
    m_session = sessionHandle(results);
    if (m_session.isEmpty()) {
        setState(State::Unavailable);
        return;
    }
    // A desktop keeps what was bound for the app from one run to the next, and binding it
    // again makes some of them (Plasma 6) open their shortcut settings at every start.
    request(QStringLiteral("ListShortcuts"), {QVariant::fromValue(QDBusObjectPath(m_session))}, {},
            SLOT(onListed(uint, QVariantMap)));
}

namespace {

bool listsOurs(const QVariantMap& results) {
    const auto listed =
        qdbus_cast<QList<PortalShortcutEntry>>(results.value(QStringLiteral("shortcuts")));
    return std::ranges::any_of(
        listed, [](const auto& entry) { return entry.id == PortalShortcut::shortcutID; });
}

} // namespace

void PortalShortcut::onListed(uint answer, const QVariantMap& results) {
    stopListening();
    if (answer == 0 && listsOurs(results)) {
        setState(State::Bound);
        return;
    }
    bind();
}

void PortalShortcut::bind() {
    const QList<PortalShortcutEntry> list{
        {shortcutID,
         {{QStringLiteral("description"),
           translate("PortalShortcut", "Show or hide Rallyline's matches")},
          {QStringLiteral("preferred_trigger"), QStringLiteral("CTRL+ALT+t")}}}};
    request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(list), QString()},
            {}, SLOT(onBound(uint, QVariantMap)));
}

void PortalShortcut::onBound(uint answer, const QVariantMap& results) {
    stopListening();
    // GNOME 48 answers "failed" after the user added the shortcut, with the shortcut bound
    // among the results, and activates it from then on.
    setState(answer == 0 || listsOurs(results) ? State::Bound : State::Refused);
}

void PortalShortcut::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void PortalShortcut::onActivated(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() < 2)
        return;
    const QString session = arguments.at(0).value<QDBusObjectPath>().path();
    if (!isBound() || session != m_session || arguments.at(1).toString() != shortcutID || !m_action)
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

#include "portalshortcut.moc"
