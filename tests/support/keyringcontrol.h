#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <optional>

namespace rl::test {

// The private session's gnome-keyring (with-keyring.sh, password "pw") locked and unlocked the
// way the desktop does it, without a prompt: the lock screen locks the default collection, and
// logging in unlocks it with the user's password.
struct KeyringSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

inline QDBusArgument& operator<<(QDBusArgument& argument, const KeyringSecret& secret) {
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}
inline const QDBusArgument& operator>>(const QDBusArgument& argument, KeyringSecret& secret) {
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

class KeyringControl {
public:
    static inline const QString service = QStringLiteral("org.freedesktop.secrets");
    static inline const QString path = QStringLiteral("/org/freedesktop/secrets");

    // The default collection, locked (true) or not; nothing without a Secret Service.
    static std::optional<bool> defaultLocked() {
        const QString collection = defaultCollection();
        if (collection.isEmpty())
            return std::nullopt;
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, collection, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        call << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return std::nullopt;
        return qvariant_cast<QDBusVariant>(reply.arguments().value(0)).variant().toBool();
    }

    static bool lockDefault() {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.Secret.Service"),
            QStringLiteral("Lock"));
        call << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(defaultCollection())});
        return QDBusConnection::sessionBus().call(call).type() == QDBusMessage::ReplyMessage;
    }

    // gnome-keyring's own call for unlocking with the password, as its PAM module does.
    static bool unlockDefault(const QByteArray& password = QByteArrayLiteral("pw")) {
        qDBusRegisterMetaType<KeyringSecret>();
        QDBusMessage open = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.Secret.Service"),
            QStringLiteral("OpenSession"));
        open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
        const QDBusMessage opened = QDBusConnection::sessionBus().call(open);
        if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2)
            return false;
        const auto session = qvariant_cast<QDBusObjectPath>(opened.arguments().at(1));
        QDBusMessage unlock = QDBusMessage::createMethodCall(
            service, path,
            QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
            QStringLiteral("UnlockWithMasterPassword"));
        unlock << QVariant::fromValue(QDBusObjectPath(defaultCollection()))
               << QVariant::fromValue(
                      KeyringSecret{session, {}, password, QStringLiteral("text/plain")});
        return QDBusConnection::sessionBus().call(unlock).type() == QDBusMessage::ReplyMessage;
    }

private:
    static QString defaultCollection() {
        QDBusMessage call = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.Secret.Service"),
            QStringLiteral("ReadAlias"));
        call << QStringLiteral("default");
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        const QString collection =
            qvariant_cast<QDBusObjectPath>(reply.arguments().value(0)).path();
        return collection == u"/" ? QString() : collection;
    }
};

} // namespace rl::test

Q_DECLARE_METATYPE(rl::test::KeyringSecret)
