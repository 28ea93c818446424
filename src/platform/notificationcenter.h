#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <optional>

namespace rl {

// Desktop notifications over org.freedesktop.Notifications. Our identifiers are strings; the
// server hands out numbers, so a repeated identifier is sent as a replacement of the earlier
// notification. Without a server on the bus every notification is dropped silently.
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    struct Request {
        QString identifier;
        QString title;
        QString body;
        bool sound = true;
        QString matchID;
    };

    explicit NotificationCenter(QDBusConnection bus = QDBusConnection::sessionBus(),
                                QObject* parent = nullptr);

    void post(const Request& request);

Q_SIGNALS:
    // "pin", "mute" or "default" (the notification itself was clicked), with the match it
    // was posted for.
    void actionInvoked(const QString& action, const QString& matchID);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& action);

private:
    QDBusConnection m_bus;
    std::optional<bool> m_bodyMarkup;
    QHash<QString, uint> m_serverIDs; // our identifier -> the server's id
    QHash<uint, QString> m_matchIDs;  // the server's id -> match id
};

} // namespace rl
