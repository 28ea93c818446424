#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>

#include <QPointer>
#include <QSet>

#include <QCoroTask>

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
        // A match's alert offers Pin and Mute; the app's own notices only bring its window up.
        enum class Actions { Match, ShowMatches };
        Actions actions = Actions::Match;
    };

    // Who the notifications come from: the desktop finds the program's name, icon and
    // notification settings through its desktop entry.
    struct Sender {
        QString appName;
        QString desktopEntry;
        QString icon;

        // The running program: "rallyline" or "rallyline-demo" as the application set its
        // desktop file name, else as its executable is called; both entries share one icon.
        static Sender thisProgram();
        bool operator==(const Sender&) const = default;
    };

    explicit NotificationCenter(QDBusConnection bus = QDBusConnection::sessionBus(),
                                Sender sender = Sender::thisProgram(), QObject* parent = nullptr);

    const Sender& sender() const { return m_sender; }

    void post(const Request& request);

Q_SIGNALS:
    // "pin", "mute" or "default" (the notification itself was clicked), with the match it
    // was posted for.
    void actionInvoked(const QString& action, const QString& matchID);
    // A notice of the app's own (not a match's) was clicked or its button pressed.
    void showMatchesRequested();

private Q_SLOTS:
    // Connected with the service's name, so D-Bus delivers them only from its current owner.
    void onActionInvoked(uint id, const QString& action);
    void onNotificationClosed(uint id, uint reason);

private:
    void forgetServer();
    static QCoro::Task<> drain(QPointer<NotificationCenter> self);

    QDBusConnection m_bus;
    Sender m_sender;
    std::optional<bool> m_bodyMarkup;
    // Posts go out one at a time: a repeated identifier must find the server's id of the one
    // before it, which is known only once the server has answered.
    QList<Request> m_queue;
    bool m_draining = false;
    quint64 m_serverGeneration = 0;   // counts owner changes of the service
    QHash<QString, uint> m_serverIDs; // our identifier -> the server's id
    QHash<uint, QString> m_matchIDs;  // the server's id -> match id
    QSet<uint> m_appNotices;          // the server's ids of notices with Actions::ShowMatches
};

} // namespace rl
