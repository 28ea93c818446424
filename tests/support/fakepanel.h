#pragma once

#include "platform/statusnotifieritem.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace rl::test {

// A panel on its own connection to the session bus: it owns org.kde.StatusNotifierWatcher,
// takes the items that register, and reads an item's properties as a panel draws them.
class FakePanel : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    explicit FakePanel(const QString& connection = QStringLiteral("fake-panel"))
        : m_name(connection),
          m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection)) {
        m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                             QDBusConnection::ExportAllSlots |
                                 QDBusConnection::ExportAllProperties);
        m_bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
    ~FakePanel() override {
        m_bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        QDBusConnection::disconnectFromBus(m_name);
    }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

    // Bus names of the items registered so far, the latest last.
    QStringList items;

    // The latest item's properties; empty when it does not answer (gone, or hung).
    QVariantMap properties() const {
        if (items.isEmpty())
            return {};
        QDBusMessage call = QDBusMessage::createMethodCall(
            items.last(), QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
        call << QStringLiteral("org.kde.StatusNotifierItem");
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, 10000);
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    }
    QString label() const { return properties().value(QStringLiteral("XAyatanaLabel")).toString(); }
    QString toolTip() const {
        return qdbus_cast<SniToolTip>(properties().value(QStringLiteral("ToolTip"))).text;
    }
    // A click on the item, as the panel reports it.
    bool activate(int x = 1200, int y = 10) const {
        QDBusMessage call = QDBusMessage::createMethodCall(
            items.last(), QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
        call << x << y;
        return m_bus.call(call, QDBus::Block, 10000).type() == QDBusMessage::ReplyMessage;
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service) { items << service; }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QString m_name;
    QDBusConnection m_bus;
};

} // namespace rl::test
