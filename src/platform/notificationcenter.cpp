#include "platform/notificationcenter.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>

#include <QCoroDBusPendingCall>
#include <QCoroTask>

namespace rl {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

QString escapeMarkup(QString text) {
    return text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

} // namespace

NotificationCenter::NotificationCenter(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {
    if (!m_bus.isConnected())
        return;
    m_bus.connect(QString(), path, interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
}

void NotificationCenter::post(const Request& request) {
    if (!m_bus.isConnected())
        return;
    // Fire and forget: the coroutine keeps itself alive until the server answers.
    [](QPointer<NotificationCenter> self, Request request) -> QCoro::Task<> {
        if (!self->m_bodyMarkup) {
            const QDBusMessage ask = QDBusMessage::createMethodCall(
                service, path, interface, QStringLiteral("GetCapabilities"));
            const QDBusPendingReply<QStringList> capabilities = co_await self->m_bus.asyncCall(ask);
            if (!self)
                co_return;
            if (capabilities.isError())
                co_return; // no notification server: drop
            self->m_bodyMarkup = capabilities.value().contains(QStringLiteral("body-markup"));
        }

        QVariantMap hints{{QStringLiteral("category"), QStringLiteral("x-rallyline.match")},
                          {QStringLiteral("desktop-entry"), QStringLiteral("rallyline")}};
        if (request.sound)
            hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
        else
            hints.insert(QStringLiteral("suppress-sound"), true);

        QDBusMessage notify =
            QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
        notify << QStringLiteral("Rallyline") << self->m_serverIDs.value(request.identifier, 0u)
               << QString() << request.title
               << (*self->m_bodyMarkup ? escapeMarkup(request.body) : request.body)
               << QStringList{QStringLiteral("default"), QStringLiteral("Open"),
                              QStringLiteral("pin"),     QStringLiteral("Pin to Menubar"),
                              QStringLiteral("mute"),    QStringLiteral("Mute This Match")}
               << hints << qint32(-1);
        const QDBusPendingReply<uint> reply = co_await self->m_bus.asyncCall(notify);
        if (!self || reply.isError())
            co_return;
        const uint id = reply.value();
        self->m_serverIDs.insert(request.identifier, id);
        self->m_matchIDs.insert(id, request.matchID);
    }(this, request);
}

void NotificationCenter::onActionInvoked(uint id, const QString& action) {
    const auto matchID = m_matchIDs.constFind(id);
    if (matchID != m_matchIDs.cend())
        Q_EMIT actionInvoked(action, *matchID);
}

} // namespace rl
