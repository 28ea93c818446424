#include "platform/notificationcenter.h"

#include "platform/translations.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QFileInfo>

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

NotificationCenter::Sender NotificationCenter::Sender::thisProgram() {
    QString name = QCoreApplication::applicationName();
    // QGuiApplication's, when the program has one (the tray app sets it); a plain
    // QCoreApplication (the headless modes) has no such property.
    QString entry = qApp ? qApp->property("desktopFileName").toString() : QString();
    if (entry.isEmpty())
        entry = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return {name.isEmpty() ? QStringLiteral("Rallyline") : name,
            entry.isEmpty() ? QStringLiteral("rallyline") : entry, QStringLiteral("rallyline")};
}

NotificationCenter::NotificationCenter(QDBusConnection bus, Sender sender, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_sender(std::move(sender)) {
    if (!m_bus.isConnected())
        return;
    m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
    // Another server numbers its notifications anew: ids of the old one mean nothing now.
    auto* watcher =
        new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &NotificationCenter::forgetServer);
}

void NotificationCenter::forgetServer() {
    ++m_serverGeneration;
    m_bodyMarkup.reset();
    m_serverIDs.clear();
    m_matchIDs.clear();
    m_appNotices.clear();
}

void NotificationCenter::post(const Request& request) {
    if (!m_bus.isConnected())
        return;
    m_queue.append(request);
    if (!m_draining)
        drain(this);
}

QCoro::Task<> NotificationCenter::drain(QPointer<NotificationCenter> self) {
    self->m_draining = true;
    while (self && !self->m_queue.isEmpty()) {
        const Request request = self->m_queue.takeFirst();
        const quint64 generation = self->m_serverGeneration;
        if (!self->m_bodyMarkup) {
            const QDBusMessage ask = QDBusMessage::createMethodCall(
                service, path, interface, QStringLiteral("GetCapabilities"));
            const QDBusPendingReply<QStringList> capabilities = co_await self->m_bus.asyncCall(ask);
            if (!self)
                co_return;
            if (capabilities.isError())
                continue; // no notification server: drop
            self->m_bodyMarkup = capabilities.value().contains(QStringLiteral("body-markup"));
        }

        QVariantMap hints{{QStringLiteral("category"), QStringLiteral("x-rallyline.match")},
                          {QStringLiteral("desktop-entry"), self->m_sender.desktopEntry}};
        if (request.sound)
            hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
        else
            hints.insert(QStringLiteral("suppress-sound"), true);

        QDBusMessage notify =
            QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
        notify << self->m_sender.appName << self->m_serverIDs.value(request.identifier, 0u)
               << self->m_sender.icon << request.title
               << (*self->m_bodyMarkup ? escapeMarkup(request.body) : request.body)
               << (request.actions == Request::Actions::Match
                       ? QStringList{QStringLiteral("default"),
                                     translate("NotificationCenter", "Open"), QStringLiteral("pin"),
                                     translate("NotificationCenter", "Pin to Tray"),
                                     QStringLiteral("mute"),
                                     translate("NotificationCenter", "Mute This Match")}
                       : QStringList{QStringLiteral("default"),
                                     translate("NotificationCenter", "Show Matches"),
                                     QStringLiteral("show"),
                                     translate("NotificationCenter", "Show Matches")})
               << hints << qint32(-1);
        const QDBusPendingReply<uint> reply = co_await self->m_bus.asyncCall(notify);
        if (!self)
            co_return;
        // An id handed out by a server that has since gone would name another notification.
        if (reply.isError() || generation != self->m_serverGeneration)
            continue;
        const uint id = reply.value();
        self->m_serverIDs.insert(request.identifier, id);
        if (request.actions == Request::Actions::Match) {
            self->m_matchIDs.insert(id, request.matchID);
            self->m_appNotices.remove(id);
        } else {
            self->m_appNotices.insert(id);
            self->m_matchIDs.remove(id);
        }
    }
    if (self)
        self->m_draining = false;
}

void NotificationCenter::onActionInvoked(uint id, const QString& action) {
    if (m_appNotices.contains(id)) {
        Q_EMIT showMatchesRequested();
        return;
    }
    const auto matchID = m_matchIDs.constFind(id);
    if (matchID != m_matchIDs.cend())
        Q_EMIT actionInvoked(action, *matchID);
}

void NotificationCenter::onNotificationClosed(uint id, uint) {
    m_matchIDs.remove(id);
    m_appNotices.remove(id);
    m_serverIDs.removeIf([id](const auto& entry) { return entry.value() == id; });
}

} // namespace rl
